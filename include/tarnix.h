/* libtarnix: turns a router configuration (a JSON document) into clish
 * configuration text, one print-callback call per line. */
#ifndef TARNIX_H
#define TARNIX_H

#include <stddef.h>
#include <stdint.h>
#include <cjson/cJSON.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
/* Exports the symbol even when the library is built with -fvisibility=hidden. Under that setting a
   function declared without this mark could not be linked from outside the shared object, so a new
   public function needs it as well. */
#define TARNIX_API __attribute__((visibility("default")))
/* Both numbers are parameter positions counted from 1: f is the format string and a the first
   variadic argument. For config_print_cb that gives num_space 1, cookie 2, format 3 and the
   arguments from 4, hence TARNIX_PRINTF(3, 4). Because the attribute sits on the pointer type,
   calls made through the callback get the compiler's format checks too, for example a warning when
   an int is passed for %s. Adding a parameter before format means changing both numbers. */
#define TARNIX_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define TARNIX_API
/* Expands to nothing, so the callback type still compiles elsewhere, but there a mismatch between
   format and arguments goes unreported. */
#define TARNIX_PRINTF(f, a)
#endif

/* One output line: the nesting level, the caller's cookie and a printf-style
 * format with its arguments. Answer 0 when the line was taken, 1 to stop the
 * conversion, anything else on failure. */
typedef int (*config_print_cb)(int num_space, void *cookie, const char *format, ...) TARNIX_PRINTF(3, 4);

/* The platform's parsed form of an interface name: one 32-bit word and four
 * 16-bit words, built and read by the platform configuration library. */
#ifndef TARNIX_IFACE_DESC_DEFINED
#define TARNIX_IFACE_DESC_DEFINED
/* The guard macro lets a platform header that was included first supply this type instead, and
   such a definition has to keep the same layout. The 32-bit word is at offset 0 and the four
   16-bit words at 4, 6, 8 and 10, which makes 12 bytes with no padding on the usual ABIs. The
   struct is passed by value to parse_phy_iface and print_ip_interface_vrrps, so reordering or
   widening a field breaks callers that are not rebuilt. */
typedef struct iface_desc {
    int32_t kind;
    uint16_t unit;
    uint16_t sub;
    uint16_t qinq;
    uint16_t number;
} iface_desc;
#endif

/* Object filter of the interface categories: a count, then that many descriptors. */
typedef struct iface_filter_list {
    /* Number of descriptors, not bytes. It is signed, so a loop over descs should compare it with
       a signed index: a negative count converted to size_t would become a huge bound. */
    int32_t count;
    /* Flexible array member: sizeof(iface_filter_list) covers just the 4-byte count, and the
       storage for the descriptors has to be allocated along with it. A list of 3 takes 4 + 3 * 12
       = 40 bytes. Copying the struct by assignment would copy the count without the descriptors,
       so lists are handed around by pointer, as filter_ptr. */
    iface_desc descs[];
} iface_filter_list;

/* Category identifiers: 0 selects the whole configuration. */
enum tarnix_category {
    /* Category parameters are plain int, so the compiler does not check that a caller passes one
       of these names. The values are written out because the numbering has gaps. Letting the
       compiler count would shift the identifiers after the first gap and change what a number
       passed by an already built caller selects. */
    CATEGORY_ALL                               = 0,
    CATEGORY_INTERFACES                        = 1,
    CATEGORY_PORTS_GI                          = 2,
    CATEGORY_PORTS_TE                          = 3,
    CATEGORY_PORTS_TWE                         = 4,
    CATEGORY_PORTS_FO                          = 5,
    CATEGORY_PORTS_FI                          = 6,
    CATEGORY_PORTS_HU                          = 7,
    CATEGORY_PORTS_OOB                         = 8,
    CATEGORY_PORT_CHANNELS                     = 9,
    CATEGORY_LOOPBACKS                         = 10,
    CATEGORY_E1_LINKS                          = 11,
    CATEGORY_MULTILINKS                        = 12,
    /* Number 13 has no name here, so this value has to stay explicit; counting on from
       CATEGORY_MULTILINKS would give 13. */
    CATEGORY_SERVICE_PORTS                     = 14,
    CATEGORY_PORT_SECURITY                     = 15,
    CATEGORY_CELLULAR                          = 16,
    /* Tunnel kinds run from 19 to 30, but 29 has no name. A range test such as 19 <= category <=
       30 would therefore accept a number that stands for no category in this list. */
    CATEGORY_TUNNELS                           = 18,
    CATEGORY_TUNNELS_GRE                       = 19,
    CATEGORY_TUNNELS_IP4IP4                    = 20,
    CATEGORY_TUNNELS_L2TPV3                    = 21,
    CATEGORY_TUNNELS_VTI                       = 22,
    CATEGORY_TUNNELS_LT                        = 23,
    CATEGORY_TUNNELS_PPTP                      = 24,
    CATEGORY_TUNNELS_PPPOE                     = 25,
    CATEGORY_TUNNELS_L2TP                      = 26,
    CATEGORY_TUNNELS_OPENVPN                   = 27,
    CATEGORY_TUNNELS_WIREGUARD                 = 28,
    CATEGORY_TUNNELS_SOFTGRE                   = 30,
    CATEGORY_BRIDGES                           = 31,
    CATEGORY_ACCESS_LISTS                      = 32,
    CATEGORY_ACCESS_LISTS_IP                   = 33,
    CATEGORY_ACCESS_LISTS_MAC                  = 34,
    /* Despite the shared prefix this is a separate identifier from the access-list categories 32
       to 34, so matching by neighbouring numbers would mix the two up. */
    CATEGORY_ACCESS                            = 35,
    CATEGORY_DHCP                              = 36,
    CATEGORY_DHCP_SERVER                       = 37,
    /* The relay sits between the server (37) and the server pools (40), and 38 is unnamed. Server
       and pools therefore have to be tested by name, not as a range. */
    CATEGORY_DHCP_RELAY                        = 39,
    CATEGORY_DHCP_SERVER_POOLS                 = 40,
    CATEGORY_IPV6                              = 41,
    CATEGORY_DHCP6                             = 42,
    CATEGORY_DHCP6_SERVER                      = 43,
    CATEGORY_DHCP6_CLIENT                      = 44,
    CATEGORY_DHCP6_RELAY                       = 45,
    CATEGORY_DHCP6_SERVER_POOLS                = 46,
    /* The IPv6 identifiers cannot be computed from their counterparts without the prefix: static
       routes are 49 and 60, a distance of 11, RIP is 50 and 63, a distance of 13, and VRRP is 54
       and 139. Code that serves both families has to choose the identifier explicitly. */
    CATEGORY_IPV6_ADDRESSES                    = 47,
    CATEGORY_IPV6_ROUTING                      = 48,
    CATEGORY_IPV6_STATIC_ROUTES                = 49,
    CATEGORY_IPV6_RIP                          = 50,
    CATEGORY_IPV6_OSPF                         = 51,
    CATEGORY_IPV6_BFD                          = 52,
    CATEGORY_IPV6_PREFIX_LISTS                 = 53,
    CATEGORY_IPV6_VRRP                         = 54,
    /* Not the same identifier as CATEGORY_ACCESS_RADIUS_SERVERS, which is 165. */
    CATEGORY_RADIUS_SERVERS                    = 55,
    CATEGORY_IP_ADDRESSES                      = 56,
    CATEGORY_LACP                              = 57,
    CATEGORY_CLUSTER                           = 58,
    CATEGORY_ROUTING                           = 59,
    CATEGORY_STATIC_ROUTES                     = 60,
    CATEGORY_KEY_CHAINS                        = 61,
    CATEGORY_BGP                               = 62,
    CATEGORY_RIP                               = 63,
    CATEGORY_OSPF                              = 64,
    CATEGORY_BFD                               = 65,
    CATEGORY_PREFIX_LISTS                      = 66,
    CATEGORY_ROUTE_MAPS                        = 67,
    CATEGORY_ISIS                              = 68,
    CATEGORY_VRF                               = 69,
    CATEGORY_SPANNING_TREE                     = 71,
    CATEGORY_VLANS                             = 72,
    CATEGORY_OBJECT_GROUPS                     = 73,
    CATEGORY_OBJECT_GROUP_NETWORKS             = 74,
    CATEGORY_OBJECT_GROUP_ADDRESS_PORTS        = 75,
    CATEGORY_OBJECT_GROUP_APPLICATIONS         = 76,
    CATEGORY_OBJECT_GROUP_MACS                 = 77,
    CATEGORY_OBJECT_GROUP_SERVICES             = 78,
    CATEGORY_OBJECT_GROUP_URLS                 = 79,
    CATEGORY_OBJECT_GROUP_CONTENT_FILTERS      = 80,
    CATEGORY_OBJECT_GROUP_EMAILS               = 81,
    CATEGORY_OBJECT_GROUP_DOMAIN_NAMES         = 82,
    /* Numbers 83 and 84 are unnamed. The protocol entries below have namesakes among the tunnels
       with other values, for instance L2TP is 87 here and 26 there, so the prefix matters when
       choosing one. */
    CATEGORY_REMOTE_ACCESS                     = 85,
    CATEGORY_REMOTE_ACCESS_PPTP                = 86,
    CATEGORY_REMOTE_ACCESS_L2TP                = 87,
    CATEGORY_REMOTE_ACCESS_WIREGUARD           = 88,
    CATEGORY_REMOTE_ACCESS_OPENVPN             = 89,
    CATEGORY_SECURITY                          = 90,
    CATEGORY_ANTISPAM                          = 91,
    CATEGORY_IKE                               = 92,
    CATEGORY_IKE_KEYRINGS                      = 93,
    CATEGORY_IKE_PROPOSALS                     = 94,
    CATEGORY_IKE_POLICIES                      = 95,
    CATEGORY_IKE_GATEWAYS                      = 96,
    CATEGORY_IPS                               = 97,
    /* This value and the next two follow the levels of the filter text that
       tarnix_ips_split_filter takes apart: policy, then vendor, then category. A filter for a
       deeper level includes the words of the levels above it. */
    CATEGORY_IPS_POLICIES                      = 98,
    CATEGORY_IPS_POLICY_VENDORS                = 99,
    CATEGORY_IPS_POLICY_CATEGORIES             = 100,
    CATEGORY_IPS_SETTINGS                      = 101,
    CATEGORY_IPS_USER_SERVERS                  = 102,
    /* Pairs with the other IPS filter form, "category[ rule]", together with the rules category
       that follows. It is unrelated to CATEGORY_IPS_POLICY_CATEGORIES (100), whose filter begins
       with a policy name. */
    CATEGORY_IPS_USER_CATEGORIES               = 103,
    CATEGORY_IPS_USER_CATEGORY_RULES           = 104,
    CATEGORY_IPSEC                             = 105,
    CATEGORY_IPSEC_PROPOSALS                   = 106,
    CATEGORY_IPSEC_POLICIES                    = 107,
    CATEGORY_IPSEC_VPNS                        = 108,
    CATEGORY_SECURITY_ZONES                    = 109,
    CATEGORY_SECURITY_ZONE_PAIRS               = 110,
    CATEGORY_SCHEDULERS                        = 111,
    CATEGORY_NAT                               = 112,
    CATEGORY_NAT_ALG                           = 113,
    CATEGORY_NAT_SOURCE                        = 114,
    CATEGORY_NAT_DESTINATION                   = 115,
    /* The numbering jumps from 115 to 123 here; 116 to 122 have no names. */
    CATEGORY_HOSTNAMES                         = 123,
    CATEGORY_CLOCK_NTP                         = 124,
    CATEGORY_SYSLOG                            = 125,
    CATEGORY_SYSLOG_CONSOLE                    = 126,
    CATEGORY_SYSLOG_MONITOR                    = 127,
    CATEGORY_SYSLOG_SNMP                       = 128,
    CATEGORY_SYSLOG_FIREWALL                   = 129,
    CATEGORY_SYSLOG_FILES                      = 130,
    CATEGORY_SYSLOG_HOSTS                      = 131,
    CATEGORY_MULTIWAN                          = 132,
    CATEGORY_SNMP                              = 133,
    CATEGORY_BACKUP                            = 134,
    CATEGORY_SOFTGRE_CONTROLLER                = 135,
    CATEGORY_SLA                               = 136,
    CATEGORY_PORT_MONITOR                      = 137,
    CATEGORY_REMOTE_CONNECT                    = 138,
    CATEGORY_VRRP                              = 139,
    CATEGORY_QOS                               = 140,
    CATEGORY_SYSTEM                            = 141,
    CATEGORY_ARCHIVE                           = 142,
    CATEGORY_NETFLOW                           = 143,
    CATEGORY_SFLOW                             = 144,
    CATEGORY_DNS                               = 145,
    CATEGORY_BRAS                              = 146,
    CATEGORY_MAC_TABLE                         = 147,
    CATEGORY_ALARMS                            = 148,
    CATEGORY_LLDP                              = 149,
    CATEGORY_RMON                              = 150,
    CATEGORY_ZABBIX                            = 151,
    CATEGORY_MPLS                              = 153,
    CATEGORY_LDP                               = 154,
    CATEGORY_MDNS_REFLECTOR                    = 155,
    CATEGORY_CONTENT_PROVIDER                  = 156,
    CATEGORY_MAIL                              = 157,
    CATEGORY_TRACKING                          = 158,
    CATEGORY_CRYPTO_SYNC                       = 159,
    CATEGORY_CRYPTO_PKI                        = 160,
    CATEGORY_CRYPTO_PKI_SERVER                 = 161,
    CATEGORY_CRYPTO_PKI_TRUSTPOINTS            = 162,
    CATEGORY_ERRDISABLE                        = 163,
    CATEGORY_ACCESS_RADIUS_SERVERS             = 165,
    /* Highest value in the list, but not the number of categories, because of the gaps. A table
       indexed by category needs 168 entries, of which the unnamed numbers stay unused. */
    CATEGORY_FAILOVER                          = 167,
};

/* Entry points. The cookie must not be null. */
TARNIX_API int parse_json_config(const char *json_text, config_print_cb print_func, void *cookie,
                                 int print_vrrp_version);
/* Works on a document that is already parsed, where parse_json_config starts from text. What
   filter_ptr points to depends on category: an iface_filter_list for the interface categories, but
   text for the IPS ones. Since it is a void pointer the compiler cannot catch a mismatch, so
   category and filter have to be chosen together. */
TARNIX_API int parse_json_config_by_categorie(cJSON *root_json, config_print_cb print_func, void *cookie,
                                              int category, void *filter_ptr, int with_header,
                                              int print_vrrp_version);
/* Same parameters as parse_json_config_by_categorie except for the first, which is a path instead
   of a parsed tree. A caller that wants several categories of one document can parse it once and
   use the tree variant repeatedly. */
TARNIX_API int print_json_config_by_categorie(const char *json_path, config_print_cb print_func, void *cookie,
                                              int category, void *filter_ptr, int with_header,
                                              int print_vrrp_version);
/* Has no category, filter or print_vrrp_version parameter, so a caller that needs to control any
   of these has to use print_json_config_by_categorie. */
TARNIX_API int print_json_config(const char *json_path, config_print_cb print_func, void *cookie,
                                 int with_header);
/* Takes two paths and no callback or cookie, so the caller does not see the individual lines and
   cannot stop the conversion by answering 1. */
TARNIX_API int convert_json_config_to_text_config(const char *json_path, const char *text_path,
                                                  int with_header);

/* Shared helpers. */
TARNIX_API char *json_string_encode(const char *str, const char *set);
/* Gets the description as a bare string rather than a cJSON node. Text from the document belongs
   in an argument for "%s", not in the format position of the callback: a description such as "50%
   load" used as the format would have "% lo" read as a conversion with no matching argument. */
TARNIX_API int json_print_desc_attr(int num_space, config_print_cb print_func, void *cookie, const char *desc);
/* Receives the object that holds the attribute, not the attribute itself, and so do the two
   printers after it. Passing the attribute's own node compiles just as well, because both are
   cJSON pointers. */
TARNIX_API int json_print_router_id_attr(int num_space, const cJSON *parent, config_print_cb print_func,
                                         void *cookie);
TARNIX_API int json_print_update_source_attr(int num_space, const cJSON *parent, config_print_cb print_func,
                                             void *cookie);
TARNIX_API int json_print_ip_source_attr(int num_space, const cJSON *parent, config_print_cb print_func,
                                         void *cookie, const char *prefix);
/* Writes into memory the caller owns. size is the capacity of buffer in bytes, so pass sizeof an
   array there, not sizeof a pointer. No callback is involved; printing the text is a separate
   step. */
TARNIX_API int json_ip_source_str_get(const cJSON *ip_source, char *buffer, size_t size, int variant);
/* Has the signature that qsort and bsearch expect. Those functions hand over the addresses of
   elements, so when the array holds cJSON pointers each argument is the address of such a pointer
   and needs one more dereference than a node would. */
TARNIX_API int json_rule_comparator(const void *a, const void *b);
/* Takes the same untyped filter_ptr as the entry points but compares it with a name. The interface
   categories use descriptor lists, so this helper does not fit their filter. */
TARNIX_API int object_cmp_by_filter(const char *object_name, void *filter_ptr);

/* Defined for the platform; the library does not use it. */
TARNIX_API extern int32_t shmem_init_err_t;

/* Section printers. */

/* Interfaces and switching */

/* One slot of the interface dispatcher's tables, in the platform's numbering
 * of the kind: the member of the kind's collection under "interfaces" and the
 * member of "ip-interfaces"."ifaces" of the same interface; either may be null. */
typedef struct iface_slot {
    /* Both pointers are const and refer to nodes of the parsed document. The table does not own
       them, so the document has to outlive it and the nodes must not be deleted through it. */
    const cJSON *iface;
    const cJSON *ip_iface;
} iface_slot;

/* Slots per table: the whole table of a kind is handed to its printer. */
enum tarnix_iface_slots {
    /* Printers that receive a table get a bare pointer without a length, so these constants are
       the agreement between the code that fills a table and the code that walks it. A shorter
       array would be read past its end. With 8-byte pointers a slot takes 16 bytes, so this table
       is 1600 bytes and the loopback one 512. Empty positions have to be set to null before
       filling. */
    TARNIX_PORT_SLOTS = 100, /* 4 units of 25 positions */
    TARNIX_TRUNK_SLOTS = 60,
    TARNIX_LOOPBACK_SLOTS = 32,
    TARNIX_E1_LINK_SLOTS = 52,
    TARNIX_MULTILINK_SLOTS = 4,
    TARNIX_SERVICE_PORT_SLOTS = 1,
    TARNIX_MODEM_SLOTS = 10
};

/* A sub-interface or QinQ sub-interface of a port or port-channel: its member
 * of "interfaces"."subs" or "qinqs" and its member of "ip-interfaces"."ifaces"
 * (null when it has none). */
typedef struct sub_and_qinq_entry {
    /* Unlike its companion below, this member is not described as optional; the entry exists
       because of it. */
    const cJSON *sub_iface;
    const cJSON *sub_ip_iface;
} sub_and_qinq_entry;

/* The sub-interfaces of one parent, in the order they are printed. */
typedef struct sub_and_qinq_array {
    /* Borrowed pointer to the first entry. The order is fixed by whoever builds the array, so any
       sorting has to be finished before it is handed to parse_sub_or_qinq_iface, which sees it as
       const. */
    const sub_and_qinq_entry *entries;
    /* Counts entries. The type is unsigned, so an expression such as count - 1 wraps to a huge
       value for an empty array; test for zero before using it. */
    size_t count;
} sub_and_qinq_array;

/* Entry to the interface section. It receives filter_ptr, while the printers from parse_phy_iface
   to parse_modem_iface do not, so the filter has to take effect before one of them is called, for
   instance by leaving a slot empty. The two collections come in separately because an interface's
   own settings and its IP settings live in different parts of the document and are paired up in
   iface_slot. */
TARNIX_API int parse_iface(int num_space, const cJSON *interfaces, const cJSON *ip_interfaces,
                           config_print_cb print_func, void *cookie, const cJSON *root_json, int category,
                           void *filter_ptr, int print_vrrp_version);
/* Prints one port per call, in contrast to the printers that take a whole table. desc is passed by
   value and gives the parsed name, so it has to describe the same interface as iface.
   outer_printed is passed by address, which lets its value carry over from one port to the next
   when the caller reuses the variable. */
TARNIX_API int parse_phy_iface(int num_space, const cJSON *iface, const cJSON *ip_iface, config_print_cb print_func,
                               void *cookie, const cJSON *root_json, int category, int *outer_printed,
                               int print_vrrp_version, iface_desc desc);
/* Same as the port printer without the descriptor, and also called for one interface at a time. */
TARNIX_API int parse_port_chanel(int num_space, const cJSON *iface, const cJSON *ip_iface,
                                 config_print_cb print_func, void *cookie, const cJSON *root_json, int category,
                                 int *outer_printed, int print_vrrp_version);
/* Here root_json comes before cookie, the reverse of the neighbouring printers. In C a void
   pointer converts silently to a cJSON pointer, so a call copied from a neighbour may draw no more
   than a warning about const. The array carries its own length, so no slot constant applies. */
TARNIX_API int parse_sub_or_qinq_iface(int num_space, const sub_and_qinq_array *sub_and_qinq_interface,
                                       config_print_cb print_func, const cJSON *root_json, void *cookie,
                                       int category, int *outer_printed, int print_vrrp_version);
/* loopbacks points to a table of TARNIX_LOOPBACK_SLOTS, that is 32 slots, where a slot may have
   either pointer null. The length is not passed, so a single slot's address is not a valid
   argument. */
TARNIX_API int parse_ifaces_loopbacks(int num_space, const iface_slot *loopbacks, config_print_cb print_func,
                                      void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                      int print_vrrp_version);
/* Its table has one slot (TARNIX_SERVICE_PORT_SLOTS). There is no print_vrrp_version parameter,
   unlike in the other table printers. */
TARNIX_API int parse_ifaces_service_ports(int num_space, const iface_slot *service_ports,
                                          config_print_cb print_func, void *cookie, const cJSON *root_json,
                                          int category, int *outer_printed);
/* Expects all 52 slots of TARNIX_E1_LINK_SLOTS. The table types are the same for each kind, so the
   compiler would accept the 4-slot multilink table here by mistake. */
TARNIX_API int parse_e1_link_iface(int num_space, const iface_slot *e1_table, config_print_cb print_func,
                                   void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                   int print_vrrp_version);
TARNIX_API int parse_ifaces_multilinks(int num_space, const iface_slot *multilink_table,
                                       config_print_cb print_func, void *cookie, const cJSON *root_json,
                                       int category, int *outer_printed, int print_vrrp_version);
/* Expects TARNIX_MODEM_SLOTS, 10 slots, indexed by the platform's numbering and not by order of
   appearance in the document. */
TARNIX_API int parse_modem_iface(int num_space, const iface_slot *modem_table, config_print_cb print_func,
                                 void *cookie, const cJSON *root_json, int category, int *outer_printed,
                                 int print_vrrp_version);
/* Shares its signature with print_ipv6_interface, so the two can be called one after the other
   with the same arguments. Passing the same is_printed and outer_printed to both lets the second
   see what the first recorded there. */
TARNIX_API int print_ip_interface(int num_space, const cJSON *iface_json, const cJSON *root_json,
                                  config_print_cb print_func, void *cookie, int category, int *is_printed,
                                  const char *header, int *outer_printed, int print_vrrp_version);
TARNIX_API int print_ipv6_interface(int num_space, const cJSON *iface_json, const cJSON *root_json,
                                    config_print_cb print_func, void *cookie, int category, int *is_printed,
                                    const char *header, int *outer_printed, int print_vrrp_version);
/* Serves both address families through ip_version and identifies the interface by descriptor
   instead of by node, so the groups have to be reached from root_json. root_json precedes cookie
   here and follows print_func, an order that differs from print_ip_interface. */
TARNIX_API int print_ip_interface_vrrps(int num_space, config_print_cb print_func, const cJSON *root_json,
                                        void *cookie, int category, iface_desc desc, int ip_version,
                                        int *is_printed, const char *header, int print_vrrp_version);
/* Takes the interface by name rather than by node, which is why it needs root_json to get at the
   settings. The name has to match the spelling used in the document. There is no outer_printed, so
   a caller that tracks an enclosing block has to keep that state itself. */
TARNIX_API int parse_ip_interface(int num_space, const char *iface_name, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int *is_printed, const char *header,
                                  int print_vrrp_version);
/* is_physical tells the printer what kind of interface the settings belong to, since the qos node
   is passed without its parent. */
TARNIX_API int parse_interfaces_qos(int num_space, const cJSON *qos, int is_physical, config_print_cb print_func,
                                    void *cookie);
/* First of a group of printers for parts of an interface that share is_printed, header and
   outer_printed. The flags are passed by address so that one variable can run through a sequence
   of these calls; giving each call a fresh variable would lose what earlier parts recorded. */
TARNIX_API int parse_switchport(int num_space, const cJSON *switchport, config_print_cb print_func, void *cookie,
                                int *is_printed, const char *header, int *outer_printed);
/* type stands between header and outer_printed, so a call copied from parse_switchport is one
   argument short. */
TARNIX_API int parse_interface_wan(int num_space, const cJSON *wan, config_print_cb print_func, void *cookie,
                                   int *is_printed, const char *header, int type, int *outer_printed);
TARNIX_API int parse_interface_lldp(int num_space, const cJSON *lldp, config_print_cb print_func, void *cookie,
                                    int *is_printed, const char *header, int *outer_printed);
/* direction is supplied as text, so an interface with alarms in more than one direction needs a
   call for each, with the alarm node that belongs to it. */
TARNIX_API int parse_interface_util_alarm(int num_space, const cJSON *alarm, config_print_cb print_func,
                                          void *cookie, int *is_printed, const char *header, const char *direction,
                                          int *outer_printed);
TARNIX_API int parse_backup(int num_space, const cJSON *backup, config_print_cb print_func, void *cookie,
                            int *is_printed, const char *header, int *outer_printed);
TARNIX_API int parse_monitor(int num_space, const cJSON *monitor, config_print_cb print_func, void *cookie,
                             int *is_printed, const char *header, int *outer_printed);
/* The nesting level comes in by address, as it does in parse_tracking and parse_interface_stp,
   while the other printers take it by value. The callee can therefore change the level the caller
   goes on with; pass the address of the variable used for the following lines, or of a copy if the
   level must stay as it was. It also takes the whole interface, not a node of its own. */
TARNIX_API int parse_netflow_export(int *num_space, const cJSON *iface, config_print_cb print_func, void *cookie,
                                    int *is_printed, const char *header, int *outer_printed);
TARNIX_API int parse_tracking(int *num_space, const cJSON *iface, config_print_cb print_func, void *cookie,
                              int *is_printed, const char *header, int *outer_printed);
TARNIX_API int parse_interfaces_port_security(int num_space, const cJSON *port_security, config_print_cb print_func,
                                              void *cookie);
TARNIX_API int parse_rip_interfaces(int num_space, const cJSON *ip_interfaces, config_print_cb print_func,
                                    void *cookie, const char *prefix);
/* Answers a question about the node and takes no callback, so it cannot produce output itself.
   That makes it usable before a block is opened. */
TARNIX_API int empty_interface(const cJSON *iface);
TARNIX_API int parse_interface_stp(int *num_space, const cJSON *stp, config_print_cb print_func, void *cookie,
                                   int *is_printed, const char *header, int *outer_printed);
/* Takes the level by value and none of the shared flags, unlike parse_interface_stp, so the two
   are not interchangeable although both receive an stp node. */
TARNIX_API int parse_stp(int num_space, const cJSON *stp, config_print_cb print_func, void *cookie);
TARNIX_API int parse_bridges(int num_space, const cJSON *bridges, config_print_cb print_func, void *cookie,
                             const cJSON *root_json, int category, void *filter_ptr, int print_vrrp_version);
TARNIX_API int parse_cellular(int num_space, const cJSON *cellulars, config_print_cb print_func, void *cookie,
                              const cJSON *root_json);
TARNIX_API int parse_ppp_user(int num_space, const cJSON *user, config_print_cb print_func, void *cookie);
/* cookie comes before print_func here, the reverse of parse_ppp_user and parse_ppp_authentication.
   Some compilers accept a swap of a void pointer and a function pointer unless strict checks are
   on, so check the order when copying a call. */
TARNIX_API int parse_ppp_options(int num_space, const cJSON *ppp, void *cookie, config_print_cb print_func);
TARNIX_API int parse_ppp_authentication(int num_space, const cJSON *json, config_print_cb print_func,
                                        void *cookie);
/* Cannot see which category was asked for, so the decision whether VLANs are wanted has to be made
   before the call. The same goes for other printers without a category parameter. */
TARNIX_API int parse_vlans(int num_space, const cJSON *vlans, config_print_cb print_func, void *cookie);
TARNIX_API int parse_lldp(int num_space, const cJSON *lldp, int category, config_print_cb print_func,
                          void *cookie);
TARNIX_API int parse_lldp_network_policies(int num_space, const cJSON *policies, config_print_cb print_func,
                                           void *cookie);
TARNIX_API int parse_mac_table(int num_space, const cJSON *mac_table, config_print_cb print_func, void *cookie);
/* category stands between print_func and cookie, whereas the interface printers put it after the
   cookie. Both orders occur throughout this header. */
TARNIX_API int parse_errdisable(int num_space, const cJSON *errdisable, config_print_cb print_func, int category,
                                void *cookie);
TARNIX_API int parse_global_backup(int num_space, const cJSON *global_backup, config_print_cb print_func,
                                   void *cookie);
TARNIX_API int parse_global_monitor(int num_space, const cJSON *global_monitor, config_print_cb print_func,
                                    void *cookie);
TARNIX_API int parse_system_arp(int num_space, const cJSON *arp, config_print_cb print_func, int category,
                                void *cookie);
TARNIX_API int parse_system_ipv6_nd(int num_space, const cJSON *nd, config_print_cb print_func,
                                    int category, void *cookie);

/* Tunnels and VPN */
TARNIX_API int parse_tunnels(int num_space, const cJSON *tunnels, config_print_cb print_func, void *cookie,
                             const cJSON *root_json, int category, void *filter_ptr, int print_vrrp_version);
/* category is the last parameter here, and this printer gets no root_json, so it works from the
   controller node alone. */
TARNIX_API int parse_softgre_controller(int num_space, const cJSON *controller, config_print_cb print_func,
                                        void *cookie, int category);
TARNIX_API int parse_BRAS(int num_space, const cJSON *bras_global, config_print_cb print_func, void *cookie,
                          int category);
TARNIX_API int parse_security_ike(int num_space, const cJSON *ike, config_print_cb print_func, void *cookie,
                                  int category, void *filter_ptr);
TARNIX_API int parse_security_ipsec(int num_space, const cJSON *ipsec, config_print_cb print_func, void *cookie,
                                    int category, void *filter_ptr);
/* root_json is the last parameter, after category, while parse_tunnels has the two the other way
   round. */
TARNIX_API int parse_security_remote_access(int num_space, const cJSON *remote_access, config_print_cb print_func,
                                            void *cookie, int category, const cJSON *root_json);
TARNIX_API int parse_security_remote_access_openvpn(int num_space, const cJSON *server, config_print_cb print_func,
                                                    void *cookie);
TARNIX_API int parse_security_remote_access_wireguard(int num_space, const cJSON *server,
                                                      config_print_cb print_func, void *cookie);
/* Prints one tunnel, and so do the other kind printers below. None of them takes filter_ptr, so
   choosing the tunnel by name has to happen before the call. */
TARNIX_API int parse_gre_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                const cJSON *root_json, int category, int print_vrrp_version);
/* Has no print_vrrp_version parameter, so a tunnel printer that uses it cannot pass that setting
   on. */
TARNIX_API int parse_tunnels_sub(int num_space, const cJSON *json, config_print_cb print_func, void *cookie,
                                 const cJSON *root_json, int category);
TARNIX_API int parse_ip4ip4_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                   const cJSON *root_json, int category, int print_vrrp_version);
TARNIX_API int parse_softgre_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                    const cJSON *root_json, int category);
/* The only one of the tunnel kind printers without root_json: whatever it prints has to come from
   the tunnel's own node. */
TARNIX_API int parse_l2tpv3_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                   int category);
TARNIX_API int parse_vti_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                const cJSON *root_json, int category, int print_vrrp_version);
TARNIX_API int parse_lt_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                               const cJSON *root_json, int category, int print_vrrp_version);
/* Three ints in a row end the list: category, ordinal, print_vrrp_version. Swapping them compiles
   without a warning. The ordinal comes from the caller, so it has to be assigned consistently over
   the tunnels of one run. */
TARNIX_API int parse_pptp_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                 const cJSON *root_json, int category, int ordinal, int print_vrrp_version);
TARNIX_API int parse_l2tp_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                 const cJSON *root_json, int category, int ordinal, int print_vrrp_version);
TARNIX_API int parse_pppoe_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category, int print_vrrp_version);
TARNIX_API int parse_openvpn_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                    const cJSON *root_json, int category, int ordinal, int print_vrrp_version);
/* Takes an ordinal like the OpenVPN printer but no print_vrrp_version, so the last argument means
   something different from the last one there. */
TARNIX_API int parse_wireguard_tunnel(int num_space, const cJSON *tunnel, config_print_cb print_func, void *cookie,
                                      const cJSON *root_json, int category, int ordinal);

/* Routing */
TARNIX_API int parse_mpls(int num_space, const cJSON *root_json, const cJSON *mpls, config_print_cb print_func,
                          void *cookie, int category, int print_vrrp_version);
/* Gets both the whole document and the routing object; the first lets it reach sections outside
   routing. The order is root_json, then routing, and the two share a type, so a swap would go
   unnoticed by the compiler. */
TARNIX_API int parse_routing(int num_space, const cJSON *root_json, const cJSON *routing,
                             config_print_cb print_func, void *cookie, int category, void *filter_ptr);
/* One printer for RIP in both families, chosen by ipv6. passive_only and ipv6 are neighbouring
   ints, so passing 1, 0 and 0, 1 are both accepted but ask for different things. */
TARNIX_API int parse_routing_rip(int num_space, const cJSON *root_json, const cJSON *rip,
                                 config_print_cb print_func, void *cookie, int passive_only, int ipv6);
TARNIX_API int print_routing_bgps(int num_space, const cJSON *routing, config_print_cb print_func, void *cookie,
                                  int category);
/* Needs the routing object as well as the process, and the process comes first. family says which
   address family the process belongs to, as the node alone is not enough to select it. */
TARNIX_API int parse_routing_ospf(int num_space, const cJSON *process, const cJSON *routing,
                                  config_print_cb print_func, void *cookie, int family);
TARNIX_API int parse_routing_isises(int num_space, const cJSON *isises, config_print_cb print_func, void *cookie,
                                    int category, int *printed);
TARNIX_API int parse_routing_redistribute(int num_space, const cJSON *process, config_print_cb print_func,
                                          void *cookie);

/* The route-map rules of the routing object, in ascending rule number. The
 * list borrows the document's nodes. */
enum { TARNIX_ROUTE_MAP_RULES = 512 };
/* Large for a local variable: with 8-byte pointers the array takes 512 * 8 = 4096 bytes, and the
   count with its padding brings the struct to 4104. Pass it by pointer, as both functions below
   do. */
typedef struct route_map_rule_list {
    /* Fixed capacity, with valid indexes 0 to 511. Entries from count onwards carry no meaning and
       must not be read. */
    const cJSON *rules[TARNIX_ROUTE_MAP_RULES];
    /* Number of entries in use, from 0 to TARNIX_ROUTE_MAP_RULES. */
    int32_t count;
} route_map_rule_list;

/* Has to run before parse_routing_route_map, which takes the filled list as const. The sorted list
   covers the rules of the whole routing object, so one call can serve all route maps. Deleting or
   editing the document in between would leave its pointers dangling. */
TARNIX_API int get_sorted_routing_route_map_rules(const cJSON *routing, route_map_rule_list *list);
/* Prints one route map using the list prepared above, which holds rules of other maps as well, so
   the rules have to be matched to route_map. Build the list from the same routing object that is
   passed here. */
TARNIX_API int parse_routing_route_map(int num_space, const cJSON *routing, const cJSON *route_map,
                                       const route_map_rule_list *list, config_print_cb print_func, int category,
                                       void *cookie, int *printed);
/* version selects the address family and is followed by category, another int, so a swap goes
   unnoticed. The multipath printer has the same signature; handing both the same is_printed lets
   them share one state. */
TARNIX_API int parse_static_routing(int num_space, const cJSON *routing, int version, int category,
                                    config_print_cb print_func, void *cookie, int *is_printed);
TARNIX_API int parse_static_multipath_routing(int num_space, const cJSON *routing, int version, int category,
                                              config_print_cb print_func, void *cookie, int *is_printed);
TARNIX_API int parse_vrfs(int num_space, const cJSON *vrfs, int category, config_print_cb print_func,
                          void *cookie);
TARNIX_API int parse_sla(int num_space, const cJSON *sla, config_print_cb print_func, void *cookie);
/* Tracks and their conditions are separate collections, so conditions have to be matched to the
   track they belong to. Passing them in the wrong order compiles, since both are cJSON pointers. */
TARNIX_API int parse_tracking_tracks(int num_space, const cJSON *tracks, const cJSON *conditions,
                                     config_print_cb print_func, void *cookie);
TARNIX_API int parse_wan_target_list(int num_space, const cJSON *target_list, config_print_cb print_func,
                                     void *cookie, int version);
TARNIX_API int parse_wan_rule(int num_space, const cJSON *rule, config_print_cb print_func, void *cookie,
                              int version);

/* Security and traffic policy */
TARNIX_API int parse_http_proxy(int num_space, const cJSON *http_proxy, config_print_cb print_func, void *cookie,
                                    int *is_printed);
TARNIX_API int parse_acls(int num_space, const cJSON *acls, config_print_cb print_func, void *cookie,
                              const cJSON *root_json, int category);
TARNIX_API int parse_acls_mac(int num_space, const cJSON *acls_mac, config_print_cb print_func, void *cookie,
                                  const cJSON *root_json, int category);
TARNIX_API int parse_nat_alg(int num_space, const cJSON *alg, config_print_cb print_func, int category,
                             void *cookie);
/* category comes before print_func, while parse_nat_alg has it after. parse_nat_so uses the same
   order as this one. */
TARNIX_API int parse_nat_des(int num_space, const cJSON *destination, int category, config_print_cb print_func,
                             void *cookie);
TARNIX_API int parse_nat_so(int num_space, const cJSON *source, int category, config_print_cb print_func,
                            void *cookie);
TARNIX_API int parse_netflow(int num_space, const cJSON *netflow, config_print_cb print_func, void *cookie);
/* Receives the document root instead of a section, as several kinds of object group are selected
   through category. */
TARNIX_API int parse_object_groups(int num_space, const cJSON *root_json, int category,
                                       config_print_cb print_func, void *cookie, void *filter_ptr);
TARNIX_API int parse_qos(int num_space, const cJSON *qos, config_print_cb print_func, void *cookie);
TARNIX_API int parse_security_zones(int num_space, const cJSON *security, int category,
                                    config_print_cb print_func, void *cookie);
/* Three nodes of the same type come in a row: the document, the security section and the service
   section. The compiler cannot tell them apart, so their order has to be checked by hand. */
TARNIX_API int parse_security(int num_space, const cJSON *root_json, const cJSON *security, const cJSON *service,
                              int category, config_print_cb print_func, void *cookie, void *filter_ptr);
TARNIX_API int parse_sflow(int num_space, const cJSON *sflow, config_print_cb print_func, void *cookie);
TARNIX_API int parse_service(int num_space, const cJSON *service, config_print_cb print_func, void *cookie,
                             int *printed);
TARNIX_API int parse_match(int num_space, const cJSON *match, config_print_cb print_func, void *cookie);
/* Pairs and their rules arrive as two collections, so a rule has to be matched to its pair before
   it can be printed under it. */
TARNIX_API int parse_security_zone_pairs(int num_space, const cJSON *zone_pairs, const cJSON *zone_pair_rules,
                                         config_print_cb print_func, void *cookie, int category);
TARNIX_API int parse_ips(int num_space, const cJSON *ips, config_print_cb print_func, void *cookie, int category,
                         void *filter_ptr);
/* A lookup by name without a callback, so it can be asked before any line is printed. */
TARNIX_API int check_user_server_exist(const cJSON *user_servers, const char *name);
TARNIX_API int parse_ips_policies(int num_space, const cJSON *ips_policies, config_print_cb print_func, void *cookie,
                                  int category, void *filter_ptr);
/* The words of an IPS policy filter ("policy[ vendor[ category]]"); the
 * out-parameters point into buffers that the next call overwrites. */
TARNIX_API int tarnix_ips_split_filter(const char *filter, char **policy_out, char **vendor_out, char **category_out);
/* Takes the filter as one unsplit string, not the words from tarnix_ips_split_filter. Those words
   sit in buffers that a further split overwrites, so copy any that are still needed after calling
   code that may split a filter. */
TARNIX_API int check_policy_subcategory_exist(const cJSON *policy_json, int category, const char *filter);
/* Here print_func and cookie come before the node, unlike in the other IPS printers, and the node
   is the whole security section. */
TARNIX_API int parse_ips_categories(int num_space, config_print_cb print_func, void *cookie, const cJSON *security,
                                    int category, void *filter_ptr);
/* The words of an IPS user-category filter ("category[ rule]"); *name_out
 * points into a buffer that the next call overwrites. */
TARNIX_API int tarnix_ips_categories_split_filter(const char *filter, char **name_out, unsigned int *number_out);
/* Expects the whole "category[ rule]" text, so a caller that has already split it must keep the
   original string. */
TARNIX_API int check_rule_in_category_exist(const cJSON *ips_rules, const char *filter);
/* Profiles and rules are separate collections of the same pointer type, profiles first. */
TARNIX_API int parse_security_antispam_profiles(int num_space, const cJSON *profiles, const cJSON *rules,
                                                config_print_cb print_func, void *cookie);
TARNIX_API int parse_security_conntracks(int num_space, const cJSON *firewall_failovers, config_print_cb print_func,
                                         void *cookie);
TARNIX_API int parse_auth_guard_services(int num_space, const cJSON *auth_guard, config_print_cb print_func,
                                         void *cookie);
TARNIX_API int parse_auth_guard_services_service(int num_space, const cJSON *service, config_print_cb print_func,
                                                 void *cookie);

/* System and management services */
TARNIX_API int parse_access(int num_space, const cJSON *access, int category, config_print_cb print_func,
                            void *cookie, void *filter_ptr);
/* One line per alarm or alarm group selected by the code list `alarms_json`
 * (a string), each beginning with `config_prefix`; *is_printed becomes 1
 * after every line. */
TARNIX_API int print_alarms_config(int num_space, const cJSON *alarms_json, config_print_cb print_func, void *cookie,
                                   int *is_printed, const char *config_prefix);
/* Differs from print_alarms_config in what it takes: an alarms section with a category here, a
   string of codes with a line prefix there. */
TARNIX_API int parse_alarms(int num_space, const cJSON *alarms, int category, config_print_cb print_func,
                            void *cookie);
TARNIX_API int parse_archive(int num_space, const cJSON *archive, config_print_cb print_func, void *cookie);
TARNIX_API int parse_clock(int num_space, const cJSON *clock, config_print_cb print_func, void *cookie);
TARNIX_API int parse_cluster(int num_space, const cJSON *cluster, config_print_cb print_func, void *cookie);
TARNIX_API int parse_content_provider(int num_space, const cJSON *content_provider, config_print_cb print_func,
                                      void *cookie);
TARNIX_API int parse_crypto_pki_server(int num_space, const cJSON *server, config_print_cb print_func,
                                       int category, void *cookie);
TARNIX_API int parse_crypto_pki_trustpoints(int num_space, const cJSON *trustpoints, config_print_cb print_func,
                                            int category, void *cookie, void *filter_ptr);
TARNIX_API int parse_crypto_sync(int num_space, const cJSON *crypto_sync, config_print_cb print_func,
                                 void *cookie, int category);
TARNIX_API int parse_dhcp_relay(int num_space, const cJSON *dhcp_relay, config_print_cb print_func,
                                void *cookie);
TARNIX_API int parse_dhcp6_relay(int num_space, const cJSON *dhcp6_relay, config_print_cb print_func,
                                 void *cookie);
/* vrf gives the context of this server, so a document with servers in several VRFs needs a call
   for each. Reusing one is_printed variable over these calls and the global printer keeps their
   state common. */
TARNIX_API int parse_dhcp_server(int num_space, const cJSON *dhcp_server, const cJSON *vrf,
                                 config_print_cb print_func, int category, void *cookie, void *filter_ptr,
                                 int *is_printed);
/* is_printed stands before category here, while parse_dhcp_server ends with is_printed. */
TARNIX_API int parse_dhcp_server_global(int num_space, const cJSON *dhcp_server, config_print_cb print_func,
                                        void *cookie, int *is_printed, int category);
TARNIX_API int parse_dhcp6_server(int num_space, const cJSON *dhcp6_server, const cJSON *vrf,
                                  config_print_cb print_func, int category, void *cookie, void *filter_ptr,
                                  int *is_printed);
/* Takes no category, unlike the IPv4 counterpart, so the caller decides whether the global part is
   wanted. */
TARNIX_API int parse_dhcp6_server_global(int num_space, const cJSON *dhcp6_server, config_print_cb print_func,
                                         void *cookie, int *is_printed);
TARNIX_API int parse_dns(int num_space, const cJSON *dns, const cJSON *vrfs, config_print_cb print_func,
                         void *cookie, int category);
/* Has a filter but no category, so the caller must make sure that filter_ptr has the form meant
   for failovers. */
TARNIX_API int parse_failovers(int num_space, const cJSON *failovers, config_print_cb print_func, void *cookie,
                               void *filter_ptr);
TARNIX_API int parse_hostnames(int num_space, const cJSON *hostnames, config_print_cb print_func, void *cookie);
TARNIX_API int parse_mailserver_domains(int num_space, const cJSON *mailserver_domains,
                                        config_print_cb print_func, void *cookie);
TARNIX_API int parse_mailservers(int num_space, const cJSON *mailservers, config_print_cb print_func,
                                 void *cookie);
TARNIX_API int parse_ntp(int num_space, const cJSON *ntp, int category, config_print_cb print_func, void *cookie);
TARNIX_API int parse_prompt(int num_space, const cJSON *system, config_print_cb print_func, int category,
                            void *cookie);
/* source_vrf and vrfs are different things of one type: the first qualifies this connection, the
   second is the collection. */
TARNIX_API int parse_remote_connect(int num_space, const cJSON *remote_connect, const cJSON *source_vrf,
                                    const cJSON *vrfs, int category, config_print_cb print_func, void *cookie);
TARNIX_API int parse_schedulers(int num_space, const cJSON *schedulers, config_print_cb print_func,
                                void *cookie);
TARNIX_API int parse_snmpd(int num_space, const cJSON *root_json, const cJSON *snmp_server, int category,
                           config_print_cb print_func, void *cookie);
TARNIX_API int parse_syslog(int num_space, const cJSON *root_json, int category, config_print_cb print_func,
                            void *cookie, void *filter_ptr);
TARNIX_API int parse_system(int num_space, const cJSON *system, config_print_cb print_func, int category,
                            void *cookie);
TARNIX_API int parse_system_neigh(int num_space, const cJSON *system, config_print_cb print_func, int category,
                                  void *cookie);
/* version selects the address family, so the setting of each family takes its own call on the same
   system node; sharing is_printed joins their state. */
TARNIX_API int parse_system_source_route(int num_space, const cJSON *system, int version,
                                         config_print_cb print_func, int category, void *cookie,
                                         int *is_printed);
TARNIX_API int parse_tftp_servers(int num_space, const cJSON *tftp_servers, config_print_cb print_func,
                                  void *cookie);
TARNIX_API int parse_zabbix_agents(int num_space, const cJSON *zabbixes, config_print_cb print_func,
                                   void *cookie);
TARNIX_API int parse_zabbix_proxies(int num_space, const cJSON *zabbix_proxies, config_print_cb print_func,
                                    void *cookie);

#ifdef __cplusplus
}
#endif

#endif
