// Switch-wide settings: the MAC address table, error-disable recovery, the
// global backup-interface settings of dual homing and global port mirroring.
// Each is a few lines at the section level closed by an empty line.
#include <KVTfeatures.h>

#include "core/print.h"

namespace {

// Walks the children of "causes" and prints a line for an entry that has an "enabled" member: true
// gives the plain command, false the "no" form. A bad node ends the walk with -1, and the lines
// printed before it stay printed.
int print_recovery_causes(const tx::Block &sink, const cJSON *errdisable)
{
    const cJSON *causes;
    if (tx::get_object(sink.out(), errdisable, "causes", causes))
        return -1;
    const cJSON *cause;
    // The loop macro accepts a null list, so a section without "causes" prints nothing here and
    // still returns 0.
    cJSON_ArrayForEach(cause, causes)
    {
        // The key itself becomes the last word of the command, so it is checked before the line is
        // built.
        if (tx::check_object(sink.out(), cause) || tx::check_word_key(sink.out(), "causes", cause))
            return -1;
        const cJSON *enabled;
        if (tx::get_bool(sink.out(), cause, "enabled", enabled))
            return -1;
        // Without "enabled" there is nothing to state, so neither form is printed for this cause.
        if (!enabled)
            continue;
        TRY(cJSON_IsTrue(enabled) ? BLINE(sink, "errdisable recovery cause %s", tx::key_of(cause))
                                  : BLINE(sink, "no errdisable recovery cause %s", tx::key_of(cause)));
    }
    return 0;
}

}  // namespace

extern "C" {

// The sink holds pointers to the locals level and printed, so it must not outlive this call. The
// closing empty line depends on printed: a section with neither member leaves no output at all.
int parse_mac_table(int num_space, const cJSON *mac_table, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    int printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    TRY(sink.integer(mac_table, "aging-time", "mac address-table aging-time %d"));
    // Without the feature the member is not even read, so a bad value in it cannot fail the
    // conversion.
    if (feature_is_supported("SW-PORT-SECURITY"))
        TRY(sink.integer(mac_table, "save-secure-freq", "mac address-table save-secure-freq %d"));
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

// Unlike the other printers here, this one keeps no printed flag: an empty object still yields the
// closing empty line. The unnamed int parameter is ignored.
int parse_errdisable(int num_space, const cJSON *errdisable, config_print_cb print_func, int, void *cookie)
{
    if (!errdisable) {
        PTR_IS_NULL("json");
        return -1;
    }
    if (!cookie) {
        PTR_IS_NULL("cookie");
        return -1;
    }
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    const tx::Block sink(out, &level);
    TRY(sink.integer(errdisable, "interval", "errdisable recovery interval %d"));
    TRY(print_recovery_causes(sink, errdisable));
    return EMPTY_LINE(out, num_space);
}

// The three settings are independent, and one of them is enough to bring the closing empty line.
int parse_global_backup(int num_space, const cJSON *global_backup, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    int printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    TRY(sink.boolean(global_backup, "preemption", "backup-interface preemption", "no backup-interface preemption"));
    TRY(sink.integer(global_backup, "mac-duplicate", "backup-interface mac-duplicate %d"));
    TRY(sink.integer(global_backup, "mac-per-second", "backup-interface mac-per-second %d"));
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

// The two remote VLAN lines need the RSPAN feature, while the mode line is tried on every model.
int parse_global_monitor(int num_space, const cJSON *global_monitor, config_print_cb print_func, void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    int printed = 0;
    const tx::Block sink = tx::Block::noting(out, &level, &printed);
    if (feature_is_supported("SW-MIRROR-RSPAN")) {
        TRY(sink.integer(global_monitor, "remote-vlan-rx", "port monitor remote vlan %d rx"));
        TRY(sink.integer(global_monitor, "remote-vlan-tx", "port monitor remote vlan %d tx"));
    }
    TRY(sink.text(global_monitor, "mode", "port monitor mode %s"));
    return printed ? EMPTY_LINE(out, num_space) : 0;
}

}  // extern "C"
