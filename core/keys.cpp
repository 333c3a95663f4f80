#include "core/keys.h"

#include <network_ip.h>

#include <cstring>
#include <string_view>

namespace tx {

namespace {

constexpr bool is_hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_mac(const char *text)
{
    for (int pair = 0; pair < 6; ++pair, text += 3)
        if (!is_hex(text[0]) || !is_hex(text[1]) || text[2] != (pair < 5 ? ':' : '\0'))
            return false;
    return true;
}

// A word of the key copied into its field: not empty, no blank or control
// character, and not longer than the field holds.
bool copy_word(std::string_view word, char *field, std::size_t size)
{
    if (word.empty() || word.size() >= size)
        return false;
    std::memcpy(field, word.data(), word.size());
    field[word.size()] = '\0';
    return is_word(field);
}

}  // namespace

bool has_form(const char *text, Form form)
{
    if (!text)
        return false;
    switch (form) {
    case Form::address: return network_ip_version_is_valid(network_ip_parse_address_version(text)) != 0;
    case Form::ipv4: return network_ip_version_is_ip4(network_ip_parse_address_version(text)) != 0;
    case Form::ipv6: return network_ip_version_is_ip6(network_ip_parse_address_version(text)) != 0;
    case Form::prefix: return network_ip_version_is_valid(network_ip_parse_prefix_version(text)) != 0;
    case Form::mac: return is_mac(text);
    }
    return false;
}

int check_key_form(const Out &out, const char *container, const cJSON *node, Form form)
{
    return has_form(key_of(node), form) ? 0 : bad_key(out, container, node);
}

int check_value_form(const Out &out, const char *key, const char *text, Form form)
{
    if (has_form(text, form))
        return 0;
    TX_LOG_IN(out.func, "bad value '%s' for %s", text && printable_text(text) ? text : "?", key);
    return -1;
}

bool split_address_vrf(const char *key, const AddressVrfForm &form, AddressVrf &res)
{
    res = AddressVrf{};
    if (!key)
        return false;
    std::string_view address(key), vrf;
    if (const std::size_t blank = address.find(' '); blank != std::string_view::npos) {
        vrf = address.substr(blank + 1);
        address = address.substr(0, blank);
        if (form.at == AddressVrf::At::before)
            std::swap(address, vrf);
        else if (form.at == AddressVrf::At::after_word_vrf) {
            if (vrf.substr(0, 4) != "vrf ")
                return false;
            vrf.remove_prefix(4);
        }
        if (!copy_word(vrf, res.vrf, sizeof res.vrf))
            return false;
    } else if (form.vrf == AddressVrf::Vrf::required) {
        return false;
    }
    return copy_word(address, res.address, sizeof res.address) && has_form(res.address, form.address);
}

int check_address_vrf_key(const Out &out, const char *container, const cJSON *node, const AddressVrfForm &form,
                          AddressVrf &res)
{
    return split_address_vrf(key_of(node), form, res) ? 0 : bad_key(out, container, node);
}

}  // namespace tx
