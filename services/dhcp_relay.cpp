// The global DHCP relay settings: the IPv4 relay with its relay-agent
// information option, and the IPv6 relay. Each closes with its own empty line.
#include "core/print.h"

extern "C" {

// The block is given `printed` to note its lines in, which decides at the end whether the section
// gets its closing empty line.
int parse_dhcp_relay(int num_space, const cJSON *dhcp_relay, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(dhcp_relay, "dhcp_relay");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space, printed = 0;
    const tx::Block b = tx::Block::noting(out, &level, &printed);
    TRY(b.toggle(dhcp_relay, "enable", "ip dhcp-relay", "no ip dhcp-relay"));
    TRY(b.toggle(dhcp_relay, "information-option-enable", "ip dhcp information option",
                 "no ip dhcp information option"));
    const char *format, *delimiter;
    if (tx::get_string(out, dhcp_relay, "option-format", format) ||
        tx::get_string(out, dhcp_relay, "delimeter", delimiter))
        return -1;
    // The delimiter is only an addition to the format line: format and delimiter give one line
    // with both, the format alone gives the shorter line, and a delimiter alone gives none.
    if (format && delimiter)
        TRY(BLINE(b, "ip dhcp information option format-type option %s delimiter %s", format, delimiter));
    else if (format)
        TRY(BLINE(b, "ip dhcp information option format-type option %s", format));
    TRY(b.text(dhcp_relay, "format-type", "ip dhcp information option suboption-type %s"));
    TRY(b.text(dhcp_relay, "access-node-id", "ip dhcp information option format-type access-node-id %s"));
    TRY(b.text(dhcp_relay, "remote-id", "ip dhcp information option format-type remote-id %s"));
    // Without this test a relay object with no printable member would leave a stray empty line.
    if (printed)
        TRY(EMPTY_LINE(out, num_space));
    return 0;
}

int parse_dhcp6_relay(int num_space, const cJSON *dhcp6_relay, config_print_cb print_func, void *cookie)
{
    REQUIRE_ARG(dhcp6_relay, "dhcp6_relay");
    const tx::Out out = TX_OUT(print_func, cookie);
    int level = num_space;
    // This block notes nothing, so the member is looked up first: when "enable" is absent, neither
    // the toggle line nor the closing empty line may appear.
    if (!tx::find_member(dhcp6_relay, "enable"))
        return 0;
    TRY(tx::Block(out, &level).toggle(dhcp6_relay, "enable", "ipv6 dhcp-relay", "no ipv6 dhcp-relay"));
    return EMPTY_LINE(out, num_space);
}

}  // extern "C"
