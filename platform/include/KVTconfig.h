/* Platform configuration library: interface descriptors, the interface-name
 * grammar and a few small name and text parsers. */
#ifndef KVTCONFIG_H
#define KVTCONFIG_H

#include <stddef.h>
#include <stdint.h>

#include "network_ip.h"

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* Shared with include/tarnix.h, hence the guard. */
#ifndef TARNIX_IFACE_DESC_DEFINED
#define TARNIX_IFACE_DESC_DEFINED
typedef struct iface_desc {
    int32_t kind;
    uint16_t unit;
    uint16_t sub;
    uint16_t qinq;
    uint16_t number;
} iface_desc;
#endif

/* "No sub-interface" / "no QinQ" value of the sub and qinq fields. */
#define IFACE_DESC_NONE 4095
/* What callers store before parsing: no kind, no unit, no sub, no QinQ. */
#define IFACE_DESC_PRESET { -1, 0, IFACE_DESC_NONE, IFACE_DESC_NONE, 0 }

/* Kind codes of iface_desc.kind; a sub-interface keeps its parent's code. */
enum KVTconfig_iface_kind {
    KVTCONFIG_KIND_GI = 1,
    KVTCONFIG_KIND_TE = 2,
    KVTCONFIG_KIND_TWE = 3,
    KVTCONFIG_KIND_FO = 4,
    KVTCONFIG_KIND_FI = 5,
    KVTCONFIG_KIND_HU = 6,
    KVTCONFIG_KIND_OOB = 7,
    KVTCONFIG_KIND_PORT_CHANNEL = 8,
    KVTCONFIG_KIND_LOOPBACK = 9,
    KVTCONFIG_KIND_E1 = 10,
    KVTCONFIG_KIND_MULTILINK = 11,
    KVTCONFIG_KIND_SERVICE_PORT = 12,
    KVTCONFIG_KIND_MODEM = 13,
    KVTCONFIG_KIND_BRIDGE = 14,
    KVTCONFIG_KIND_GRE = 15,
    KVTCONFIG_KIND_IP4IP4 = 16,
    KVTCONFIG_KIND_L2TPV3 = 17,
    KVTCONFIG_KIND_VTI = 18,
    KVTCONFIG_KIND_LT = 19,
    KVTCONFIG_KIND_PPTP = 20,
    KVTCONFIG_KIND_PPPOE = 21,
    KVTCONFIG_KIND_L2TP = 22,
    KVTCONFIG_KIND_OPENVPN = 23,
    KVTCONFIG_KIND_WIREGUARD = 24,
    KVTCONFIG_KIND_SOFTGRE = 25
};

/* Names and descriptors. Port layout comes from TARNIX_PORT_LAYOUT, read at
 * every call. 0 on success, -1 on failure with *desc untouched. */
int KVTconfig_iface_parse_desc(const char *name, iface_desc *desc);
/* 0 when equal, 1 when different, -1 when a pointer is null. */
int KVTconfig_iface_desc_cmp(const iface_desc *a, const iface_desc *b);
/* Total order (-1, 0, 1): ports in slot order, a parent before its subs. */
int KVTconfig_compare_desc(const iface_desc *a, const iface_desc *b);
/* Canonical name into buffer; -1 (and an empty buffer) on failure. flags unused. */
int KVTconfig_iface_stringize_desc(const iface_desc *desc, int flags, char *buffer, size_t size);
/* Port slot index 0..99 to its descriptor; -1 when no port sits there. */
int KVTconfig_iface_port_to_desc(int index, iface_desc *desc);
/* TARNIX_PORTS_PER_UNIT when valid, else the layout's port total. */
int KVTinterfaces_ports_max_count_get(void);
/* 1 with *parent written for a sub (or QinQ) of a kind that has them, else 0. */
int KVTconfig_iface_sub_desc_to_parent_desc(const iface_desc *sub, iface_desc *parent);
int KVTconfig_iface_qinq_desc_to_parent_desc(const iface_desc *qinq, iface_desc *parent);

/* Classifiers: exactly 1 or 0; 0 for null and invalid descriptors. The tests
 * of a base (is_port_eth, is_port_channel, is_loopback, is_e1_link,
 * is_multilink, is_modem, is_bridge) answer 0 for subs and QinQs. */
int KVTconfig_iface_desc_is_port_eth(const iface_desc *desc);
int KVTconfig_iface_desc_is_port_channel(const iface_desc *desc);
int KVTconfig_iface_desc_is_loopback(const iface_desc *desc);
int KVTconfig_iface_desc_is_e1_link(const iface_desc *desc);
int KVTconfig_iface_desc_is_multilink(const iface_desc *desc);
int KVTconfig_iface_desc_is_modem(const iface_desc *desc);
int KVTconfig_iface_desc_is_bridge(const iface_desc *desc);
int KVTconfig_iface_desc_is_port_sub(const iface_desc *desc);
int KVTconfig_iface_desc_is_trunk_sub(const iface_desc *desc);
int KVTconfig_iface_desc_is_interfaces_sub(const iface_desc *desc);
int KVTconfig_iface_desc_is_port_qinq(const iface_desc *desc);
int KVTconfig_iface_desc_is_trunk_qinq(const iface_desc *desc);
int KVTconfig_iface_desc_is_qinq(const iface_desc *desc);
int KVTconfig_iface_desc_is_tunnel(const iface_desc *desc);
int KVTconfig_iface_desc_is_gre_sub(const iface_desc *desc);
int KVTconfig_iface_desc_is_softgre_sub(const iface_desc *desc);
int KVTconfig_iface_desc_has_secondary_addresses(const iface_desc *desc);
/* Other names for is_port_eth and is_port_channel. */
int KVTconfig_iface_desc_is_port(const iface_desc *desc);
int KVTconfig_iface_desc_is_trunk(const iface_desc *desc);
/* The model has no serial interface: always 0. */
int KVTconfig_iface_desc_is_serial(const iface_desc *desc);
/* The kind's name carries a unit (ports, their subs and QinQs). */
int KVTconfig_iface_desc_is_unit_slot(const iface_desc *desc);
/* A valid descriptor whose unit is 0 (none given). */
int KVTconfig_iface_desc_unit_is_unspec(const iface_desc *desc);

/* Slot indexes: -1 (0xFFFFFFFF for SoftGRE) unless a base of the kind. */
int KVTconfig_iface_desc_to_port(const iface_desc *desc);
int KVTconfig_iface_desc_to_trunk(const iface_desc *desc);
int KVTconfig_iface_desc_to_loopback(const iface_desc *desc);
int KVTconfig_iface_desc_to_e1_link(const iface_desc *desc);
int KVTconfig_iface_desc_to_multilink(const iface_desc *desc);
int KVTconfig_iface_desc_to_modem(const iface_desc *desc);
int KVTconfig_iface_desc_to_service_port(const iface_desc *desc);
int KVTconfig_iface_desc_to_gre(const iface_desc *desc);
unsigned int KVTconfig_iface_desc_to_softgre(const iface_desc *desc);

/* "u<unit> <name>" or a plain name. *name points into text; nothing is
 * allocated or modified. 0 on success, -1 with nothing written. */
int KVTobject_obj_name_with_unit_parse(const char *text, int *unit, char **name);
/* "[ipv6 ]vrrp <id> <interface>"; ip_version 1 or 2. flags unused. */
int KVTconfig_vrrp_name_parse(const char *name, int *ip_version, int *vrid, iface_desc *desc, int flags);
/* An IKE traffic selector key. */
typedef struct KVTconfig_ike_subnet {
    char gateway[64];
    int side;                   /* 1 local, 0 remote */
    network_ip_prefix_t prefix; /* zeroed unless any == 0 && dynamic == 0 */
    int any;                    /* 1 for "any" */
    int dynamic;                /* 1 for "dynamic" */
    char protocol[16];          /* "" when absent */
    int port;                   /* -1 when absent */
} KVTconfig_ike_subnet;
/* "<gateway> local|remote any|dynamic|<prefix>[ <protocol>[ <port>]]", single
 * blanks. 0 with every field written, or -1 with *rec untouched. */
int KVTconfig_ike_subnet_name_parse(const char *name, KVTconfig_ike_subnet *rec);
/* Bridge priority 0..61440 in steps of 4096; port priority 0..240 in steps of 16. */
int KVTconfig_stp_priority_parse(const char *text, int32_t *value);
int KVTconfig_interfaces_stp_priority_parse(const char *text, int32_t *value);
/* Formats at cursor inside buffer and returns the new end (its NUL), or null
 * when the piece does not fit (the piece is then cut off at cursor). */
char *KVTconfig_snprintf(char *buffer, size_t size, char *cursor, const char *format, ...)
    __attribute__((format(printf, 4, 5)));


/* Routing: dot-decimal values, OSPF summary keys, BFD neighbour keys and the
 * route-map match type words. */
/* An area or router id: "a.b.c.d" (four fields 0..255) or a plain decimal
 * number 0..4294967295. */
typedef struct KVTconfig_dot_decimal { uint32_t value; } KVTconfig_dot_decimal_t;
void KVTconfig_init_dot_decimal(KVTconfig_dot_decimal_t *value);
/* 0, or -1 with *value untouched. */
int KVTconfig_dot_decimal_parse(const char *text, KVTconfig_dot_decimal_t *value);
/* -1, 0 or 1 by number; a null side compares as 0. */
int KVTconfig_dot_decimal_cmp(const KVTconfig_dot_decimal_t *a, const KVTconfig_dot_decimal_t *b);
/* "AREA PREFIX", one blank: 0, or -1 with both outputs untouched. */
int KVTconfig_routing_ospf_summary_parse(const char *key, KVTconfig_dot_decimal_t *area, network_ip_prefix_t *prefix);
/* A BFD neighbour: its address and VRF name ("" for the default VRF). */
typedef struct KVTconfig_bfd_neighbor {
    network_ip_address_t address;
    char vrf[32];
} KVTconfig_bfd_neighbor_t;
/* "ADDR", "ADDR VRF" or "ADDR vrf VRF": 0, or -1 with *record untouched. */
int KVTconfig_bfd_neighbor_name_parse(const char *key, KVTconfig_bfd_neighbor_t *record);
/* Match type words: integer, community and extended community "value" 0,
 * "regexp" 1, else -1; as-path "value" 0, "origin" 1, "contains" 2,
 * "begins-with" 3, "ends-with" 4, "regexp" 5, "exact" 6, else 7. */
int KVTconfig_match_int_type_parse(const char *type);
int KVTconfig_match_bgp_as_path_type_parse(const char *type);
int KVTconfig_match_bgp_community_type_parse(const char *type);
int KVTconfig_match_bgp_extcommunity_type_parse(const char *type);
/* Alarm code sets */
/* Bit fields: a 16-bit count of bits, then (count + 7) / 8 bytes; bit i is
 * bit i % 8 of byte i / 8. */
#define KVTCONFIG_ALARMS_CODES_COUNT 113
typedef struct KVTconfig_bf_alarms {
    uint16_t count; /* the caller sets KVTCONFIG_ALARMS_CODES_COUNT */
    uint8_t bits[(KVTCONFIG_ALARMS_CODES_COUNT + 7) / 8];
} KVTconfig_bf_alarms_t;
/* Zeroes the bits, keeps the count. */
void KVTconfig_bf_base_clear_all(void *bf);
/* 0, or -1 for a null field or a bit >= count. */
int KVTconfig_bf_base_set_bit(void *bf, unsigned int bit);
/* 1 when set; 0 when clear, out of range or the field is null. */
int KVTconfig_bf_base_get_bit(const void *bf, unsigned int bit);
/* Adds the codes of "4,5,21-23 42" (commas and/or blanks; empty is valid) to
 * the set: 0, or -1 for a null argument, a bad token, a reversed range or a
 * code >= count (codes parsed before it may stay set). */
int KVTconfig_bf_alarms_parse_by_codes_str(void *bf, const char *text);
/* Security: the unit-set iterator of the network object groups */
typedef struct KVTconfig_units_set_iterator {
    const uint8_t *set;     /* unit bit set: bit u = unit u */
    int value;              /* kind value given at creation; stored only */
    unsigned int total;     /* slots of the walk */
    unsigned int per_unit;  /* slots per unit */
    unsigned int flags;     /* given at creation; no flag is defined */
    int valid;              /* 1 while unit and index are meaningful */
    int unit;               /* current unit number */
    unsigned int index;     /* current slot: unit * per_unit + k */
    int next_unit;          /* set by the caller: the next step leaves the unit */
} KVTconfig_units_set_iterator_t;
/* Positions on the lowest unit of the set below total / per_unit. 0, or -1
 * for a null argument, per_unit 0 or total < per_unit. */
int KVTconfig_units_set_iterator_create(KVTconfig_units_set_iterator_t *it, const uint8_t *set, int value,
                                        unsigned int total, unsigned int per_unit, unsigned int flags);
/* Next slot of the unit, or the first slot of the next unit in the set (at
 * once when next_unit is set); valid 0 after the last. -1 for a null or
 * invalid iterator. */
int KVTobject_units_set_iterator_next(KVTconfig_units_set_iterator_t *it);
/* Connection-tracking sync types of a firewall failover: "ftfw" 0, "notrack" 1,
 * "alarm" 2 (exact). 0 with *type set, or -1 with *type untouched. */
int KVTconfig_security_conntrack_sync_type_parse(const char *text, int *type);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
