// The users of a PPP client tunnel in the document's "ppp-users" section:
// members whose key is the tunnel's owner word and number ("pptp-client 1"),
// one blank and the user name. The dispatcher asks once per tunnel, so the
// section is indexed by owner once per conversion.
#pragma once

#include <memory>
#include <string>

#include "interfaces/ppp.h"

namespace tx {

class ClientUsers {
public:
    // `owner` is the key's part before the user name.
    ClientUsers(const Out &out, const cJSON *ppp_users, std::string owner)
        : owner_(std::move(owner)), users_(out, ppp_user_index(ppp_users, own_index_), owner_.c_str())
    {
    }

    // The next member of the owner, in document order; null at the end or
    // after a member of the wrong type (then result() is -1).
    const cJSON *next() { return users_.next(); }

    // The user name of the member that next() gave last.
    const char *name() const { return users_.name(); }
    int result() const { return users_.result(); }

private:
    std::string owner_;
    std::unique_ptr<PppUserIndex> own_index_;  // outside a conversion
    PppUsers users_;
};

}  // namespace tx
