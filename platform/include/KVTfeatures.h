/* Platform feature library. */
#ifndef KVTFEATURES_H
#define KVTFEATURES_H

#ifdef __cplusplus
extern "C" {
#endif
#pragma GCC visibility push(default)

/* 1 when the model supports the named feature, else 0. TARNIX_FEATURES,
 * read at every call: unset supports everything, otherwise a comma-separated
 * list of the supported names. */
int feature_is_supported(const char *name);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
