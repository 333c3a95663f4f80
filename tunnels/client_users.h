// The users of a PPP client tunnel in the document's "ppp-users" section:
// members whose key is the tunnel's owner word and number ("pptp-client 1"),
// one blank and the user name.
#pragma once

#include <string>

#include "interfaces/ppp.h"

namespace tx {

class ClientUsers {
public:
    // `owner` is the key's part before the user name.
    ClientUsers(const Out &out, const cJSON *ppp_users, std::string owner)
        : owner_(std::move(owner)), users_(out, ppp_users, owner_.c_str())
    {
    }

    // The next member of the owner, in document order; null at the end or
    // after a member of the wrong type (then result() is -1).
    const cJSON *next()
    {
        while (const cJSON *user = users_.next())
            if (user->string && owner_.compare(0, std::string::npos, user->string, owner_.size()) == 0 &&
                user->string[owner_.size()] == ' ')
                return user;
        return nullptr;
    }

    // The user name of a member that next() gave.
    const char *name(const cJSON *user) const { return user->string + owner_.size() + 1; }
    int result() const { return users_.result(); }

private:
    std::string owner_;
    PppUsers users_;
};

}  // namespace tx
