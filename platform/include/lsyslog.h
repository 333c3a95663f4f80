/* Platform log library. */
#ifndef LSYSLOG_H
#define LSYSLOG_H

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* The log gate: 0 when TARNIX_LOG is exactly "0", else 1. Both arguments unused. */
int SYSLOG_flag_get(int id, int flag);
/* Writes the formatted text as one line on standard error. level unused. */
int SYSLOG_message(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
