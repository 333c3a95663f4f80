// The LDP lines of the interfaces, kept by the walk of their MPLS lines for
// the walk of their LDP lines that the "mpls" block runs after it: the two
// walks visit the same entries in the same order, the one by the MPLS group
// of each entry and the other by its LDP group, so that the first walk can
// keep what the second would print.
#pragma once

#include <cstdint>

#include "core/kept_lines.h"

namespace tx {

struct LdpLines {
    KeptLines lines;               // at the levels of the MPLS walk's entries
    int level = 0;                 // the MPLS walk's own
    std::uint64_t mpls_lines = 0;  // what the MPLS groups printed meanwhile
    bool whole = true;             // they serve for the LDP walk
};

// While one lives, every entry that the MPLS walk prints keeps the lines of
// its LDP group in `kept`.
class KeepLdpLines {
public:
    explicit KeepLdpLines(LdpLines &kept);
    ~KeepLdpLines();
    KeepLdpLines(const KeepLdpLines &) = delete;
    KeepLdpLines &operator=(const KeepLdpLines &) = delete;

private:
    LdpLines *outer_;
};

}  // namespace tx
