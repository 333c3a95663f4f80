// The access section: privileges and aliases, users, enable passwords, the
// AAA lists, the RADIUS, DAS, TACACS+ and LDAP servers with their profiles,
// and the access lines, in ten groups, each closed by one empty line when
// it printed something.
#include <KVTconfig.h>

#include <cstdio>
#include <cstring>

#include "core/keys.h"
#include "services/access.h"
#include "services/service_print.h"

namespace {

using namespace tx;
using namespace tx::access;

// Only these two categories open every row of the steps table. For any other category, admits()
// decides row by row from the row's Admit value.
constexpr Ids whole_section{CATEGORY_ALL, CATEGORY_ACCESS};

// One call's arguments and the section's printed flag.
struct Section {
    // The switch printers, end_group and run_step print and log through this Out. The other
    // printers build their own from cb() and cookie().
    Out out;
    int num_space;
    int category;
    // Reaches only the radius-servers step; every other printer runs without it.
    const char *filter_ptr;
    // Worked out once in parse_access from the category and then only read, so all steps of one
    // call agree on it.
    bool all;
    // Shared by all steps of a group: printers set it to 1 and only end_group puts it back to 0. A
    // group whose first step printed and whose last block is absent therefore still gets its empty
    // line.
    int printed = 0;

    // The printers declared in access.h take the callback and its cookie as separate arguments, so
    // these two accessors take the Out apart for them.
    config_print_cb cb() const { return out.print_func; }
    void *cookie() const { return out.cookie; }
};

// The closing empty line of a group.
int end_group(Section &s)
{
    // A group without output adds no empty line, so several absent groups in a row leave no run of
    // empty lines behind.
    if (!s.printed)
        return 0;
    // Cleared here so that the next group starts from nothing printed; otherwise one printing
    // group would give every later group an empty line.
    s.printed = 0;
    return EMPTY_LINE(s.out, s.num_space);
}

// The mode (one word of at most 30 characters), one blank and the command
// (the rest of the key, at most 95 characters).
bool split_command_key(const char *key, char (&mode)[31], char (&command)[96])
{
    // The split is at the first blank, so the command may hold blanks of its own: "exec show
    // version" gives the mode "exec" and the command "show version".
    const char *blank = std::strchr(key, ' ');
    if (!blank)
        return false;
    const size_t mode_length = (size_t)(blank - key), command_length = std::strlen(blank + 1);
    // A length equal to the buffer size is refused because the closing null needs one byte: a mode
    // of 30 characters fills the 31 bytes, one of 31 fails. A key that starts with a blank has
    // mode length 0 and fails too, as does one with nothing after its blank.
    if (mode_length == 0 || mode_length >= sizeof mode || command_length == 0 || command_length >= sizeof command)
        return false;
    // In the key the mode ends at a blank, not at a null, so its null is written by hand. The
    // command runs to the end of the key, and the + 1 in its copy brings the key's own null along.
    std::memcpy(mode, key, mode_length);
    mode[mode_length] = '\0';
    std::memcpy(command, blank + 1, command_length + 1);
    // Both buffers are already filled when this check fails, so a caller may use them only after a
    // true result.
    return is_word(mode) && printable_text(command);
}

int parse_access_commands(Section &s, const cJSON *commands)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    const cJSON *command;
    cJSON_ArrayForEach(command, commands)
    {
        const cJSON *permission;
        // The order matters: the entry is confirmed to be an object before a member is looked up
        // in it, and || stops at the first check that fails.
        if (member_object(out, "commands", command) ||
            required_member(out, command, "permission", permission, "command"))
            return -1;
        char mode[31], text[96];
        if (!split_command_key(key_of(command), mode, text)) {
            LOG_ERR("invalid command name\n");
            return -1;
        }
        int level;
        if (read_int(out, permission, level))
            return -1;
        // The command is printed between double quotes, so it goes through Quoted first. The
        // object is a named local because the text from get() is used in the PRINT below.
        const Quoted quoted(text);
        TRY(PRINT(out, s.num_space, "privilege %s level %d \"%s\"", mode, level, quoted.get()));
        s.printed = 1;
    }
    return 0;
}

int parse_access_aliases(Section &s, const cJSON *aliases)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    const cJSON *alias;
    cJSON_ArrayForEach(alias, aliases)
    {
        const cJSON *command, *mode;
        // The alias name is printed bare, without quotes, so its key has to pass as a single word;
        // the command may be longer text because it is quoted.
        if (member_object(out, "aliases", alias) || required_member(out, alias, "command", command, "alias") ||
            required_member(out, alias, "mode", mode, "alias") || check_word_key(out, "aliases", alias))
            return -1;
        const char *command_text, *mode_text, *modifier_text;
        // The command and the mode are mandatory, the modifier is optional: when it is absent,
        // modifier_text is null and the call still succeeds.
        if (check_text(out, command, command_text) || check_text(out, mode, mode_text) ||
            get_string(out, alias, "modifier", modifier_text))
            return -1;
        const Quoted quoted_command(command_text);
        // The modifier shares one pair of quotes with the command, joined by a bar. The command
        // "show vlan" with the modifier "include 10" ends the line with "show vlan | include 10".
        // Each half is passed through Quoted separately, so the bar between them is added as it
        // stands.
        if (modifier_text) {
            const Quoted quoted_modifier(modifier_text);
            TRY(PRINT(out, s.num_space, "alias %s %s \"%s | %s\"", key_of(alias), mode_text, quoted_command.get(),
                      quoted_modifier.get()));
        } else {
            TRY(PRINT(out, s.num_space, "alias %s %s \"%s\"", key_of(alias), mode_text, quoted_command.get()));
        }
        s.printed = 1;
    }
    return 0;
}

int parse_access_enable_passwords(Section &s, const cJSON *passwords)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    const cJSON *password;
    cJSON_ArrayForEach(password, passwords)
    {
        if (member_object(out, "enable-passwords", password))
            return -1;
        int level;
        // The privilege level is not a member but the number in the key next to "enable". The
        // bounds passed are those of a 32-bit int, so no narrower range of levels is enforced
        // here.
        if (!scan_keyed_int(key_of(password), "enable", INT32_MIN, INT32_MAX, level)) {
            LOG_ERR("invalid enable password name - '%s'\n", key_of(password));
            return -1;
        }
        const char *hash;
        if (hash_text(out, password, hash))
            return -1;
        // An entry without a hash is no error: it prints nothing, leaves the flag alone and the
        // loop goes on to the next level.
        if (!hash)
            continue;
        TRY(PRINT(out, s.num_space, "enable password encrypted %s privilege %d", hash, level));
        s.printed = 1;
    }
    return 0;
}

// The methods of an AAA list, each " %s" with its key, in a 32-byte buffer;
// a list that does not fit fails rather than print a cut command. -1 after
// the line naming `container` when a method (or the method object) is no
// object.
int method_list(const Out &out, const cJSON *methods, const char *container, char (&list)[32])
{
    // Emptied before anything else, so a method object without members yields an empty string,
    // which print_accounting takes as "no methods".
    list[0] = '\0';
    if (tx::member_object(out, container, methods))
        return -1;
    char *end = list;
    const cJSON *method;
    cJSON_ArrayForEach(method, methods)
    {
        // The line shows the type and key of the method object, not of the member.
        if (!cJSON_IsObject(method))
            return unknown_subelement(out, container, methods);
        if (check_word_key(out, container, method))
            return -1;
        // Each call appends at end and returns the new end, or null when the text no longer fits.
        // The keys "radius" and "local" give " radius local", 13 of the 31 characters available.
        // The leading blank of each method is the separator from whatever precedes it in the
        // command.
        end = KVTconfig_snprintf(list, sizeof list, end, " %s", key_of(method));
        if (!end) {
            ptr_is_null(out.func, __LINE__, "end");
            return -1;
        }
    }
    return 0;
}

// The named lists of AAA methods: login, enable and authorization.
struct AaaLists {
    // Goes into the Out of the shared printer, so that its log lines carry the name that belongs
    // to the kind of list.
    const char *func;
    const char *key;
    // Takes the list's key and then the text from method_list. There is no blank between the two
    // %s because that text brings its own.
    const char *format;
    const char *invalid;  // a list without "methods"
};

constexpr AaaLists login_lists{"parse_access_login_lists", "aaa-login-lists", "aaa authentication login %s%s",
                               "invalid login list in object(%d) - '%s'\n"};
constexpr AaaLists enable_lists{"parse_access_enable_lists", "aaa-enable-lists", "aaa authentication enable %s%s",
                                "invalid enable list in object(%d) - '%s'\n"};
constexpr AaaLists author_lists{"parse_access_author_lists", "aaa-author-lists", "aaa authorization commands %s%s",
                                "invalid authorization list in object(%d) - '%s'\n"};

int print_aaa_lists(Section &s, const cJSON *lists, const AaaLists &kind)
{
    // Built by hand instead of with TX_OUT, because the function name has to come from the kind
    // and not from this shared printer.
    const Out out{s.cb(), s.cookie(), kind.func};
    const cJSON *list;
    cJSON_ArrayForEach(list, lists)
    {
        if (member_object(out, kind.key, list))
            return -1;
        const cJSON *methods = find_member(list, "methods");
        // A list without "methods" ends the whole step with -1. The logging flag only decides
        // whether the message is built and written, not whether the list fails.
        if (!methods) {
            if (SYSLOG_flag_get(29, 0)) {
                char message[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
                // The format comes from the table and not from a literal, hence the diagnostic
                // switched off around this one call. The result is cut to 127 characters if need
                // be and then logged through "%s", so percent signs in a key are not read as a
                // format again.
                std::snprintf(message, sizeof message, kind.invalid, type_of(lists), key_of(lists));
#pragma GCC diagnostic pop
                TX_LOG_IN(out.func, "%s", message);
            }
            return -1;
        }
        if (check_word_key(out, kind.key, list))
            return -1;
        char methods_text[32];
        if (method_list(out, methods, "methods", methods_text))
            return -1;
        // With the key "default" and the methods " radius local", the login kind prints "aaa
        // authentication login default radius local". An empty methods object is accepted and
        // leaves just the list's name at the end.
        TRY(out.emit(__LINE__, s.num_space, kind.format, key_of(list), methods_text));
        s.printed = 1;
    }
    return 0;
}

// One accounting list: its start-stop (or stop-only) line with the methods,
// or the "no" form when it names none.
int print_accounting(const Out &out, const Section &s, const cJSON *methods, const char *container, const char *on,
                     const char *off)
{
    char methods_text[32];
    if (method_list(out, methods, container, methods_text))
        return -1;
    // The first character tells whether there are methods, since method_list starts each one with
    // a blank. " radius" gives "aaa accounting login start-stop radius"; an empty text selects the
    // "no" line.
    if (methods_text[0])
        return out.emit(__LINE__, s.num_space, on, methods_text);
    return out.emit(__LINE__, s.num_space, off);
}

int parse_access_accounting_login(Section &s, const cJSON *methods)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    return print_accounting(out, s, methods, "login-methods", "aaa accounting login start-stop%s",
                            "no aaa accounting login start-stop");
}

int parse_access_accounting_commands(Section &s, const cJSON *methods)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    return print_accounting(out, s, methods, "commands-method", "aaa accounting commands stop-only%s",
                            "no aaa accounting commands stop-only");
}

int parse_access_accounting(Section &s, const cJSON *accounting)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    const cJSON *methods;
    if (get_object(out, accounting, "login-methods", methods, Nl::yes))
        return -1;
    // Absent and empty differ: without the member nothing is printed, while a present but empty
    // object reaches print_accounting and prints the "no" line.
    if (methods) {
        CALL(parse_access_accounting_login(s, methods), "can't parse access accounting login\n");
        s.printed = 1;
    }
    if (get_object(out, accounting, "commands-methods", methods, Nl::yes))
        return -1;
    if (methods) {
        CALL(parse_access_accounting_commands(s, methods), "can't parse access accounting commands\n");
        s.printed = 1;
    }
    return 0;
}

int parse_access_attempts(Section &s, const cJSON *attempts)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    const cJSON *limit = find_member(attempts, "limit");
    const cJSON *unlock_time = find_member(attempts, "unlock-time");
    // The command always carries both numbers, so one member is enough to print it and only the
    // absence of both suppresses it.
    if (!limit && !unlock_time)
        return 0;
    // These stand in for the member that is absent, since read_int runs only for a present one. A
    // limit of 3 without an unlock time prints "max-fail 3 300"; an unlock time of 60 alone prints
    // "max-fail 5 60".
    int limit_value = 5, unlock_value = 300;
    if ((limit && read_int(out, limit, limit_value)) || (unlock_time && read_int(out, unlock_time, unlock_value)))
        return -1;
    TRY(PRINT(out, s.num_space, "aaa authentication attempts max-fail %d %d", limit_value, unlock_value));
    s.printed = 1;
    return 0;
}

int parse_access_radius_server_global(Section &s, const cJSON *global)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    int level = s.num_space;
    // A noting Block gets the address of the section's flag, so the rows it prints count for the
    // group's empty line without an assignment here.
    const Block b = Block::noting(out, &level, &s.printed);
    TRY(b.any_integer(global, "timeout", "radius-server timeout %d"));
    TRY(b.any_integer(global, "retransmit", "radius-server retransmit %d"));
    TRY(b.any_integer(global, "dscp", "radius-server dscp %d"));
    return 0;
}

int parse_access_tacacs_server_global(Section &s, const cJSON *global)
{
    const Out out = TX_OUT(s.cb(), s.cookie());
    int level = s.num_space;
    const Block b = Block::noting(out, &level, &s.printed);
    TRY(b.any_integer(global, "timeout", "tacacs-server timeout %d"));
    TRY(b.any_integer(global, "dscp", "tacacs-server dscp %d"));
    return 0;
}

// The switches and the remote users' privilege read from the section itself.
int print_authentication_switches(Section &s, const cJSON *access)
{
    // Two Blocks share this level, and only the first one is given the flag. When remote-perm-lvl
    // is all the group prints, the flag stays 0 and end_group adds nothing after it.
    int level = s.num_space;
    TRY(Block::noting(s.out, &level, &s.printed)
            .toggle(access, "auth-mode-break", "aaa authentication mode break", "no aaa authentication mode break"));
    // The default privilege of remote users does not count for the group's empty line.
    return Block(s.out, &level).any_integer(access, "remote-perm-lvl",
                                            "aaa authorization remote user default privilege %d");
}

int print_authorization_switches(Section &s, const cJSON *access)
{
    int level = s.num_space;
    const Block b = Block::noting(s.out, &level, &s.printed);
    TRY(b.toggle(access, "authorize-mode-break", "aaa authorization mode break", "no aaa authorization mode break"));
    return b.toggle(access, "authorize-control-cmds", "aaa authorization control-commands enable",
                    "no aaa authorization control-commands enable");
}

// Which categories enter a step: the whole section, or also the RADIUS
// servers alone (55, 165) and the VRF-bound servers (69).
enum class Admit { whole, radius, vrf };

// One step of the section: the block under `key` (an object; a step
// without a key reads the section itself), the printer and the line that
// follows its failure (none: the printer's own lines say it all).
struct Step {
    const char *key;
    Admit admit;
    int (*print)(Section &, const cJSON *);
    const char *failure;
    // Handed to get_object together with the key, so it has no effect in a step without one.
    Nl nl = Nl::yes;
    // Belongs on the last row of a group. A row added after it would fall into the next group and
    // share that group's empty line.
    bool ends_group = false;
};

// Wraps a printer call so that printers with different parameter lists fit the one signature in
// Step; the expression may use the names s and node. The lambda captures nothing, so it converts
// to a plain function pointer and the table can be constexpr.
#define STEP(...) [](Section & s, const cJSON *node) -> int { return __VA_ARGS__; }

// clang-format off
constexpr Step steps[] = {
    // 1: privileges and aliases
    {"commands", Admit::whole, STEP(parse_access_commands(s, node)), "can't parse access commands\n"},
    {"aliases", Admit::whole, STEP(parse_access_aliases(s, node)), "can't parse access aliases\n",
     Nl::yes, true},
    // 2: users
    {"users", Admit::whole, STEP(parse_access_users(s.num_space, node, s.cb(), s.cookie(), &s.printed)),
     "can't parse access users\n", Nl::yes, true},
    // 3: enable passwords
    {"enable-passwords", Admit::whole, STEP(parse_access_enable_passwords(s, node)),
     "can't parse access enable passwords\n", Nl::yes, true},
    // 4: authentication
    {nullptr, Admit::whole, STEP(print_authentication_switches(s, node)), nullptr},
    {"aaa-login-lists", Admit::whole, STEP(print_aaa_lists(s, node, login_lists)), "can't parse access login lists\n"},
    {"aaa-enable-lists", Admit::whole, STEP(print_aaa_lists(s, node, enable_lists)),
     "can't parse access enable lists\n"},
    {"aaa-accounting", Admit::whole, STEP(parse_access_accounting(s, node)), "can't parse access accounting\n"},
    {"aaa-attempts", Admit::whole, STEP(parse_access_attempts(s, node)), "can't parse access aaa attempts\n",
     Nl::yes, true},
    // 5: authorization
    {nullptr, Admit::whole, STEP(print_authorization_switches(s, node)), nullptr},
    {"aaa-author-lists", Admit::whole, STEP(print_aaa_lists(s, node, author_lists)), nullptr, Nl::yes, true},
    // 6: RADIUS
    {"radius-server-global", Admit::whole, STEP(parse_access_radius_server_global(s, node)),
     "can't parse access radius server global\n"},
    {"radius-servers", Admit::radius,
     STEP(parse_access_radius_servers(s.num_space, node, s.category, s.cb(), s.cookie(), s.filter_ptr, 0,
                                      &s.printed)),
     "can't parse access radius servers\n"},
    {"ldap-profiles", Admit::whole, STEP(parse_access_ldap_profiles(s.num_space, node, s.cb(), s.cookie())),
     "can't parse access radius servers\n", Nl::no},
    {"radius-profiles", Admit::whole,
     STEP(parse_access_radius_profiles(s.num_space, node, s.category, s.cb(), s.cookie(), &s.printed)),
     "can't parse access radius servers\n", Nl::no, true},
    // 7: DAS
    {"das-servers", Admit::vrf,
     STEP(parse_access_das_servers(s.num_space, node, s.category, s.cb(), s.cookie(), 0, &s.printed)),
     "can't parse access das servers\n"},
    {"das-profiles", Admit::whole,
     STEP(parse_access_das_profiles(s.num_space, node, s.category, s.cb(), s.cookie(), &s.printed)),
     "can't parse access das servers\n", Nl::no, true},
    // 8: TACACS+
    {"tacacs-server-global", Admit::whole, STEP(parse_access_tacacs_server_global(s, node)),
     "can't parse access tacacs server global\n"},
    {"tacacs-servers", Admit::vrf,
     STEP(parse_access_tacacs_servers(s.num_space, node, s.category, s.cb(), s.cookie(), &s.printed)),
     "can't parse access tacacs servers\n", Nl::yes, true},
    // 9: LDAP
    {"ldap-server-global", Admit::whole,
     STEP(parse_access_ldap_server_global(s.num_space, node, s.cb(), s.cookie(), &s.printed)),
     "can't parse access ldap server global\n"},
    {"ldap-servers", Admit::vrf,
     STEP(parse_access_ldap_servers(s.num_space, node, s.category, s.cb(), s.cookie(), &s.printed)),
     "can't parse access ldap servers\n", Nl::yes, true},
    // 10: lines
    {"lines", Admit::whole, STEP(parse_access_lines(s.num_space, node, s.cb(), s.cookie(), &s.printed)),
     "can't parse access lines\n", Nl::yes, true},
};
// clang-format on

bool admits(const Section &s, Admit admit)
{
    switch (admit) {
    case Admit::whole:
        return s.all;
    case Admit::radius:
        // CATEGORY_RADIUS_SERVERS and 165 thus reach the radius-servers row alone, while
        // CATEGORY_VRF reaches that row and the DAS, TACACS+ and LDAP server rows.
        return s.all || s.category == CATEGORY_VRF || s.category == CATEGORY_RADIUS_SERVERS || s.category == 165;
    case Admit::vrf:
        return s.all || s.category == CATEGORY_VRF;
    }
    // Each enumerator returns above; this line is left for a value outside the enum and admits
    // nothing.
    return false;
}

int run_step(Section &s, const cJSON *access, const Step &step)
{
    const cJSON *node = access;
    if (step.key) {
        // Failure and absence are kept apart: a nonzero result ends the section, while a null node
        // after success means the block is not configured and the step is skipped.
        if (get_object(s.out, access, step.key, node, step.nl))
            return -1;
        if (!node)
            return 0;
    }
    // Without a failure line the printer's result is passed on as it is, including a 1 that asks
    // to stop.
    if (!step.failure)
        return step.print(s, node);
    CALL_IN(s.out.func, step.print(s, node), "%s", step.failure);
    return 0;
}

}  // namespace

extern "C" int parse_access(int num_space, const cJSON *access, int category, config_print_cb print_func,
                            void *cookie, void *filter_ptr)
{
    REQUIRE_ARG(access, "access");
    // filter_ptr arrives untyped through the C interface and is read as a character string, so a
    // caller has to pass a null-terminated server key or null.
    Section s{TX_OUT(print_func, cookie), num_space, category, static_cast<const char *>(filter_ptr),
              whole_section.has(category)};
    // The table order is the order of the printed configuration, whatever the order of members in
    // the JSON.
    for (const Step &step : steps) {
        if (admits(s, step.admit))
            TRY(run_step(s, access, step));
        // Tested outside the admits() check on purpose: for CATEGORY_VRF the radius-servers row
        // prints, but its group is closed by the radius-profiles row, which is not admitted.
        // Inside the check, the flag would carry over into the DAS group and the empty line would
        // come too late.
        if (step.ends_group)
            TRY(end_group(s));
    }
    return 0;
}
