// Placeholders for the section printers that have not landed yet: each prints
// nothing and succeeds, so its step of the dispatcher finds nothing to print.
// A subsystem that lands deletes its placeholders here and exports the real
// printers; this list only shrinks.
#include <tarnix.h>

extern "C" {

}  // extern "C"
