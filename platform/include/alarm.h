/* Platform alarm library: which alarm codes the router supports, their
 * names and their groups. */
#ifndef ALARM_H
#define ALARM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

typedef uint32_t alarm_code_t;

/* 1 when the router supports the alarm, else 0. */
int alarm_is_supported(alarm_code_t code);
/* The alarm's name; "" when it has none (never null). A group code's name is its group's. */
const char *alarm_name_get(const alarm_code_t *code);
/* 1 for the code that heads a group, else 0. */
int alarm_code_is_group_code(const alarm_code_t *code);
/* The name of the code's group; "" when it has none (never null). */
const char *alarm_group_name_get(const alarm_code_t *code);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
