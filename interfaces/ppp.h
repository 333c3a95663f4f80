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

// The user name in `key` when the user belongs to `owner`, else null: the key
// is the owner's name, one blank and a user name. A longer-named owner's users
// ("e1 10 u" for "e1 1") belong to that owner alone, and a key that is the
// owner's name alone has no user part and belongs to nobody.
inline const char *ppp_user_name(const char *key, const char *owner)
{
    if (!key || !owner)
        return nullptr;
    const size_t length = std::strlen(owner);
    if (std::strncmp(key, owner, length) != 0 || key[length] != ' ' || key[length + 1] == '\0')
        return nullptr;
    return key + length + 1;
}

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

// Walks the members of `ppp_users` (the section node, null when the document
// has none) that belong to `owner`, in document order:
//
//     tx::PppUsers users(out, ppp_users, owner);
//     while (const cJSON *user = users.next()) { ... users.name() ... }
//     TRY(users.result());
//
// The section and each member visited must be objects: a wrong type logs its
// line, ends the walk, and result() gives -1. The loop body stays in the
// caller, so its log lines carry the caller's name. Built on a PppUserIndex,
// the walk visits the owner's users only, with the same lines and results.
class PppUsers {
public:
    PppUsers(const Out &out, const cJSON *ppp_users, const char *owner) : out_(out), owner_(owner)
    {
        if (ppp_users && check_object(out_, ppp_users))
            result_ = -1;
        else
            member_ = ppp_users ? ppp_users->child : nullptr;
    }

    PppUsers(const Out &out, const PppUserIndex &index, const char *owner) : out_(out), owner_(owner), index_(&index)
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
        if (index_)
            return next_indexed();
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
    const cJSON *next_indexed()
    {
        if (result_)
            return nullptr;
        if (at_ != indexed_.end()) {
            const cJSON *user = *at_;
            ++at_;
            name_ = user->string + owner_length_ + 1;
            return user;
        }
        if (index_->bad_member() && check_object(out_, index_->bad_member()))
            result_ = -1;
        return nullptr;
    }

    const Out &out_;
    const char *owner_;
    const cJSON *member_ = nullptr;
    const char *name_ = nullptr;
    int result_ = 0;
    const PppUserIndex *index_ = nullptr;
    std::size_t owner_length_ = 0;  // where the user name starts in a filed key, past the blank
    PppUserIndex::Users indexed_;
    PppUserIndex::Users::iterator at_;
};

}  // namespace tx
