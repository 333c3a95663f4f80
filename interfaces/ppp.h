// The document's "ppp-users" section as the printers of E1 links, multilinks
// and cellular profiles read it: one flat object of users whose keys hold the
// owner's name, a separator and the user name.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/print.h"
#include "core/key_index.h"

namespace tx {

// The users of the section indexed by owner once, for a printer that looks up
// the users of many owners (one per cellular profile, say): each owner's users
// keep their document order. Only the members before the first one that is no
// object are indexed; the walks report that member when they reach it.
class PppUserIndex {
public:
    // An owner's users, filed under the owner's part of their keys: the user
    // name follows that part and its blank, so the index keeps the node alone
    // (a smaller table for a large section).
    using Users = KeyIndex<const cJSON *>::Range;

    explicit PppUserIndex(const cJSON *ppp_users) : section_(ppp_users)
    {
        if (!type_is(ppp_users, cJSON_Object))
            return;
        // Most keys name one owner: room for one entry a member, filed without regrowing.
        by_owner_.reserve(static_cast<std::size_t>(cJSON_GetArraySize(ppp_users)));
        for (const cJSON *member = ppp_users->child; member; member = member->next) {
            if (!type_is(member, cJSON_Object)) {
                bad_member_ = member;
                return;
            }
            // Every owner the key can name: each prefix that ends before a blank
            // with something after it.
            const char *key = key_of(member);
            for (const char *at = std::strchr(key, ' '); at; at = std::strchr(at + 1, ' '))
                if (at[1] != '\0')
                    by_owner_.add(std::string_view(key, static_cast<std::size_t>(at - key)), member);
        }
    }

    const cJSON *source() const { return section_; }
    const cJSON *bad_member() const { return bad_member_; }
    Users users_of(std::string_view owner) const { return by_owner_.find(owner); }

private:
    const cJSON *section_;
    const cJSON *bad_member_ = nullptr;
    KeyIndex<const cJSON *> by_owner_;
};

// The index of `ppp_users` for a printer that the dispatcher calls once per
// owner (a client tunnel, say): within a conversion one serves every call on
// the same section, outside one it is built in `own` for this call.
const PppUserIndex &ppp_user_index(const cJSON *ppp_users, std::unique_ptr<PppUserIndex> &own);

// Walks the users of `owner` in the indexed section, in document order:
//
//     tx::PppUsers users(out, index, owner);
//     while (const cJSON *user = users.next()) { ... users.name() ... }
//     TRY(users.result());
//
// A user's key is the owner's name, one blank and a user name: a
// longer-named owner's users ("e1 10 u" for "e1 1") belong to that owner
// alone, and a key that is the owner's name alone belongs to nobody. The
// section and each member the walk passes must be objects: a wrong type logs
// its line, ends the walk, and result() gives -1. The loop body stays in the
// caller, so its log lines carry the caller's name.
class PppUsers {
public:
    PppUsers(const Out &out, const PppUserIndex &index, const char *owner) : out_(out), index_(index)
    {
        const std::string_view owner_key(owner ? owner : "");
        if (index.source() && check_object(out_, index.source()))
            result_ = -1;
        else
            indexed_ = index.users_of(owner_key);
        at_ = indexed_.begin();
        owner_length_ = owner_key.size();
    }

    const cJSON *next()
    {
        if (result_)
            return nullptr;
        if (at_ != indexed_.end()) {
            const cJSON *user = *at_;
            ++at_;
            name_ = user->string + owner_length_ + 1;
            return user;
        }
        if (index_.bad_member() && check_object(out_, index_.bad_member()))
            result_ = -1;
        return nullptr;
    }

    const char *name() const { return name_; }
    int result() const { return result_; }

private:
    const Out &out_;
    const char *name_ = nullptr;
    int result_ = 0;
    const PppUserIndex &index_;
    std::size_t owner_length_ = 0;  // where the user name starts in a filed key, past the blank
    PppUserIndex::Users indexed_;
    PppUserIndex::Users::iterator at_;
};

}  // namespace tx
