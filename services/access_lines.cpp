// The access lines: console, Telnet and SSH terminals, then the auxiliary
// (serial) lines, each a block closed at its header's level.
#include "core/members.h"
#include "core/print.h"
#include "services/access.h"

namespace tx::access {

namespace {

// The console, Telnet and SSH lines share their rows; only the console
// can switch AAA off.
int print_terminal(const Out &out, int num_space, const cJSON *line, const char *header, bool console)
{
    // The header is passed as the format itself, so it must not contain a percent sign; the three
    // callers give fixed texts without one.
    TRY(out.emit(__LINE__, num_space, header));
    // The rows stand one level deeper than the header and the closing "exit". Block is given the
    // address of this variable, so it is declared before the Block and lives as long.
    int level = num_space + 1;
    const Block b(out, &level);
    TRY(b.any_integer(line, "exec-timeout", "exec-timeout %d"));
    TRY(b.text(line, "login-list", "login authentication %s"));
    TRY(b.text(line, "enable-list", "enable authentication %s"));
    TRY(b.text(line, "author-list", "commands authorization %s"));
    if (console)
        TRY(b.toggle(line, "aaa-disable", "aaa disable", "no aaa disable"));
    // Reached only when every row went through; a failure or a stop request returns earlier and
    // leaves the block without its "exit".
    return PRINT(out, num_space, "exit");
}

// This wrapper and the next two only fix the header and the console flag. They share one signature
// so that the terminals table can call them through a single function pointer type.
int parse_access_line_console(int num_space, const cJSON *line, config_print_cb print_func, void *cookie)
{
    return print_terminal(TX_OUT(print_func, cookie), num_space, line, "line console", true);
}

int parse_access_line_telnet(int num_space, const cJSON *line, config_print_cb print_func, void *cookie)
{
    return print_terminal(TX_OUT(print_func, cookie), num_space, line, "line telnet", false);
}

int parse_access_line_ssh(int num_space, const cJSON *line, config_print_cb print_func, void *cookie)
{
    return print_terminal(TX_OUT(print_func, cookie), num_space, line, "line ssh", false);
}

int parse_access_line_aux(int num_space, const cJSON *aux, config_print_cb print_func, void *cookie)
{
    const Out out = TX_OUT(print_func, cookie);
    // The key is printed bare as the line's name; parse_access_line_auxes has checked it as a word
    // before calling.
    TRY(PRINT(out, num_space, "line %s", key_of(aux)));
    int level = num_space + 1;
    const Block b(out, &level);
    TRY(b.description(aux));
    TRY(b.any_integer(aux, "exec-timeout", "exec-timeout %d"));
    const cJSON *login_enable = find_member(aux, "login-enable");
    // Only an explicit false prints "disable", and then login-list is not looked at, so the two
    // forms never appear together. An absent login-enable is a null pointer, for which
    // cJSON_IsFalse is false, and so takes the login-list branch, as a true one does.
    if (cJSON_IsFalse(login_enable))
        TRY(PRINT(out, level, "login authentication disable"));
    else
        TRY(b.text(aux, "login-list", "login authentication %s"));
    TRY(b.any_integer(aux, "speed", "speed %d"));
    TRY(b.any_integer(aux, "databits", "databits %d"));
    TRY(b.any_integer(aux, "stopbits", "stopbits %d"));
    TRY(b.text(aux, "parity", "parity %s"));
    TRY(b.text(aux, "flowcontrol", "flowcontrol %s"));
    TRY(b.toggle(aux, "modem-mode", "modem inout", "no modem inout"));
    TRY(b.any_integer(aux, "telnet-port", "transport telnet port %d"));
    return PRINT(out, num_space, "exit");
}

int parse_access_line_auxes(int num_space, const cJSON *auxes, config_print_cb print_func, void *cookie,
                            int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    const cJSON *aux;
    cJSON_ArrayForEach(aux, auxes)
    {
        if (tx::member_object(out, "auxes", aux, tx::MemberKey::hidden, tx::Nl::no))
            return -1;
        if (check_word_key(out, "auxes", aux))
            return -1;
        // The flag is raised after each finished block and not once at the end, so an empty
        // "auxes" object leaves it as it was.
        CALL(parse_access_line_aux(num_space, aux, print_func, cookie), "can't parse aux");
        *printed = 1;
    }
    return 0;
}

}  // namespace

int parse_access_lines(int num_space, const cJSON *lines, config_print_cb print_func, void *cookie, int *printed)
{
    const Out out = TX_OUT(print_func, cookie);
    // The rows fix the output order as console, telnet, ssh, independent of the order in the JSON.
    static constexpr struct {
        const char *key;
        int (*print)(int, const cJSON *, config_print_cb, void *);
        const char *failure;
    } terminals[] = {
        {"console", parse_access_line_console, "can't parse access line console\n"},
        {"telnet", parse_access_line_telnet, "can't parse access line telnet\n"},
        {"ssh", parse_access_line_ssh, "can't parse access line ssh\n"},
    };
    for (const auto &terminal : terminals) {
        const cJSON *line;
        if (get_object(out, lines, terminal.key, line, Nl::yes))
            return -1;
        // An absent terminal is skipped without raising the flag, and the remaining ones are still
        // tried.
        if (!line)
            continue;
        CALL(terminal.print(num_space, line, print_func, cookie), "%s", terminal.failure);
        *printed = 1;
    }
    const cJSON *auxes;
    // The auxiliary lines follow the three terminals. Their printer receives the flag itself,
    // because only it knows whether the object held any entries.
    if (get_object(out, lines, "auxes", auxes))
        return -1;
    if (auxes)
        CALL(parse_access_line_auxes(num_space, auxes, print_func, cookie, printed), "can't parse access lines aux");
    return 0;
}

}  // namespace tx::access
