// The document's "ppp-users" section as the printers of E1 links, multilinks
// and cellular profiles read it: one flat object of users whose keys hold the
// owner's name, a separator and the user name.
#pragma once

#include <cstring>

#include "core/print.h"

namespace tx {

// The user name in `key` when the user belongs to `owner`, else null. The
// owner's name may stand anywhere in the key (so a longer-named owner's users
// match too), but the name is always taken one separator past the owner's
// length from the key's start. A key that is the owner's name alone has no
// user part and belongs to nobody.
inline const char *ppp_user_name(const char *key, const char *owner)
{
    if (!key || !owner || !std::strstr(key, owner))
        return nullptr;
    const size_t skip = std::strlen(owner) + 1;
    return std::strlen(key) >= skip ? key + skip : nullptr;
}

// Walks the members of `ppp_users` (the section node, null when the document
// has none) that belong to `owner`, in document order:
//
//     tx::PppUsers users(out, ppp_users, owner);
//     while (const cJSON *user = users.next()) { ... users.name() ... }
//     TRY(users.result());
//
// The section and each member visited must be objects: a wrong type logs its
// line, ends the walk, and result() gives -1. The loop body stays in the
// caller, so its log lines carry the caller's name.
class PppUsers {
public:
    PppUsers(const Out &out, const cJSON *ppp_users, const char *owner) : out_(out), owner_(owner)
    {
        if (ppp_users && check_object(out_, ppp_users))
            result_ = -1;
        else
            member_ = ppp_users ? ppp_users->child : nullptr;
    }

    const cJSON *next()
    {
        for (; member_; member_ = member_->next) {
            if (check_object(out_, member_)) {
                result_ = -1;
                member_ = nullptr;
                return nullptr;
            }
            if ((name_ = ppp_user_name(member_->string, owner_))) {
                const cJSON *user = member_;
                member_ = member_->next;
                return user;
            }
        }
        return nullptr;
    }

    const char *name() const { return name_; }
    int result() const { return result_; }

private:
    const Out &out_;
    const char *owner_;
    const cJSON *member_ = nullptr;
    const char *name_ = nullptr;
    int result_ = 0;
};

}  // namespace tx
