// The intrusion-prevention policies: per policy its vendors and, per vendor,
// its rule categories. A filter of up to three words (policy, vendor,
// category) narrows the block for the policy categories.
#include <cstring>
#include <string>

#include "core/keys.h"

namespace tx {

namespace {

// The words of the last successful split, for callers that hold the pointers.
char policy_word[32];
// Room for 64 characters and the terminator, where the policy word has 31; take_word refuses a
// longer word and does not cut it.
char vendor_word[65];
char category_word[65];

// The word from `start` to the next blank or the end, into `buffer` when it
// is shorter than the buffer; the position after it in `end`.
bool take_word(const char *start, char *buffer, std::size_t size, const char *&end)
{
    // In "corp acme" the first call copies "corp" and leaves `end` at the blank, so that callers
    // go on from `end + 1`; null in `end` means there is no further word. Two blanks in a row give
    // an empty word between them.
    end = std::strchr(start, ' ');
    const std::size_t length = end ? static_cast<std::size_t>(end - start) : std::strlen(start);
    if (length >= size)
        return false;
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
    return true;
}

// The filter's words as copies, each null when the filter lacks it.
struct FilterWords {
    // Copies, because the vendor and category printers split the filter again while the policy
    // loop still compares its words, and each split overwrites the shared buffers.
    std::string policy, vendor, category;
    // Kept apart from the strings, so a missing word, which matches everything, differs from an
    // empty one. All three stay false when split is not called.
    bool has_policy = false, has_vendor = false, has_category = false;

    int split(const char *filter, bool with_category)
    {
        // Must start as null: the splitter leaves the outputs of missing words untouched. Passing
        // no category pointer makes it stop after the vendor, so a category word is not examined
        // at all.
        char *p = nullptr, *v = nullptr, *c = nullptr;
        if (tarnix_ips_split_filter(filter, &p, &v, with_category ? &c : nullptr))
            return -1;
        has_policy = p != nullptr;
        has_vendor = v != nullptr;
        has_category = c != nullptr;
        policy = p ? p : "";
        vendor = v ? v : "";
        category = c ? c : "";
        return 0;
    }
};

bool is_policy_category(int category)
{
    // Holds for every value between the two, so it depends on the policy categories being numbered
    // without others among them.
    return category >= CATEGORY_IPS_POLICIES && category <= CATEGORY_IPS_POLICY_CATEGORIES;
}

int parse_ips_vendor_categories(int num_space, const cJSON *categories, config_print_cb print_func, void *cookie,
                                int category, const char *filter)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, categories))
        return -1;
    FilterWords words;
    // In the other categories `words` stays empty and every category of the vendor is printed.
    if (filter && category == CATEGORY_IPS_POLICY_CATEGORIES && words.split(filter, true))
        return -1;
    for (const cJSON *rules = categories->child; rules; rules = rules->next) {
        if (tx::check_object(out, rules))
            return -1;
        if (words.has_category && words.category != rules->string)
            continue;
        if (check_word_key(out, "categories", rules))
            return -1;
        TRY(PRINT(out, num_space, "category %s", rules->string));
        int level = num_space + 1;
        const tx::Block lines(out, &level);
        TRY(print_description(out, level, rules));
        TRY(lines.text(rules, "action", "rules action %s"));
        TRY(lines.any_integer(rules, "count", "rules count %d"));
        if (const cJSON *percentage = tx::find_member(rules, "percentage")) {
            int value;
            if (read_int(out, percentage, value))
                return -1;
            // A value of 100 has its own form, "rules all"; 30 gives "rules percent 30".
            if (value == 100)
                TRY(BLINE(lines, "rules all"));
            else
                TRY(BLINE(lines, "rules percent %d", value));
        }
        if (tx::find_member(rules, "recommended"))
            TRY(BLINE(lines, "rules recommended"));
        if (tx::find_member(rules, "enable"))
            TRY(BLINE(lines, "enable"));
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

int parse_ips_policy_vendors(int num_space, const cJSON *vendors, config_print_cb print_func, void *cookie,
                             int category, const char *filter)
{
    const Out out = TX_OUT(print_func, cookie);
    if (tx::check_object(out, vendors))
        return -1;
    FilterWords words;
    // With CATEGORY_IPS_POLICIES the filter is left unsplit here, so every vendor of the selected
    // policy is printed.
    if (filter && (category == CATEGORY_IPS_POLICY_VENDORS || category == CATEGORY_IPS_POLICY_CATEGORIES) &&
        words.split(filter, true))
        return -1;
    for (const cJSON *vendor = vendors->child; vendor; vendor = vendor->next) {
        if (tx::check_object(out, vendor))
            return -1;
        if (words.has_vendor && words.vendor != vendor->string)
            continue;
        if (check_word_key(out, "vendors", vendor))
            return -1;
        TRY(PRINT(out, num_space, "vendor %s", vendor->string));
        if (!words.has_category)
            TRY(print_description(out, num_space + 1, vendor));
        if (const cJSON *categories = tx::find_member(vendor, "categories"))
            CALL(parse_ips_vendor_categories(num_space + 1, categories, print_func, cookie, category, filter),
                 "can't parse security ips vendor categories");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // namespace

}  // namespace tx

extern "C" {

// Gives out the words of "corp acme web" one by one. A null output pointer or the end of the
// filter stops the split with success; a word too long for its buffer gives -1, with the outputs
// before it already set.
int tarnix_ips_split_filter(const char *filter, char **policy_out, char **vendor_out, char **category_out)
{
    using namespace tx;
    if (!policy_out)
        return 0;
    REQUIRE_ARG(filter, "filter");
    const char *end;
    if (!take_word(filter, policy_word, sizeof policy_word, end))
        return -1;
    *policy_out = policy_word;
    if (!vendor_out || !end)
        return 0;
    if (!take_word(end + 1, vendor_word, sizeof vendor_word, end))
        return -1;
    *vendor_out = vendor_word;
    if (!category_out || !end)
        return 0;
    if (!take_word(end + 1, category_word, sizeof category_word, end))
        return -1;
    *category_out = category_word;
    return 0;
}

// Answers 1 when the filter's vendor, and its category if it has one, exist under this policy. The
// policy word itself is not compared, as parse_ips_policies has matched it before the call.
int check_policy_subcategory_exist(const cJSON *policy_json, int category, const char *filter)
{
    (void)category;
    REQUIRE_ARG(policy_json, "policy_json");
    REQUIRE_ARG(filter, "filter");
    // These locals hide the file's buffers of the same names: here they are pointers, null until
    // the split finds the word, so the tests below ask whether the filter had it.
    char *policy = nullptr, *vendor_word = nullptr, *category_word = nullptr;
    if (tarnix_ips_split_filter(filter, &policy, &vendor_word, &category_word) || !vendor_word)
        return 0;
    // The first member that matches without regard to case must carry exactly the word.
    const auto exact = [](const cJSON *parent, const char *key, const char *word) -> const cJSON * {
        const cJSON *member = tx::find_member(tx::find_member(parent, key), word);
        return member && std::strcmp(member->string, word) == 0 ? member : nullptr;
    };
    const cJSON *vendor = exact(policy_json, "vendors", vendor_word);
    if (!vendor)
        return 0;
    if (!category_word)
        return 1;
    return exact(vendor, "categories", category_word) ? 1 : 0;
}

int parse_ips_policies(int num_space, const cJSON *ips_policies, config_print_cb print_func, void *cookie,
                       int category, void *filter_ptr)
{
    using namespace tx;
    const Out out = TX_OUT(print_func, cookie);
    REQUIRE_ARG(ips_policies, "ips_policies_json");
    if (tx::check_object(out, ips_policies))
        return -1;
    // Outside the policy categories the filter is dropped, so every policy is printed in full.
    const char *filter = is_policy_category(category) ? static_cast<const char *>(filter_ptr) : nullptr;
    FilterWords words;
    if (filter && words.split(filter, false))
        return -1;
    for (const cJSON *policy = ips_policies->child; policy; policy = policy->next) {
        if (tx::check_object(out, policy))
            return -1;
        if (words.has_policy && words.policy != policy->string)
            continue;
        // Runs before the policy's first line, so that an unknown vendor or category leaves no
        // empty block. A vendor word implies a policy word, so this is the policy asked for and
        // the loop can end.
        if (words.has_vendor && check_policy_subcategory_exist(policy, category, filter) != 1)
            return 0;
        if (check_word_key(out, "ips-policies", policy))
            return -1;
        TRY(PRINT(out, num_space, "security ips policy %s", policy->string));
        // With a vendor in the filter the policy's own settings are left out and its line serves
        // as the frame around the vendor.
        if (!words.has_vendor) {
            int level = num_space + 1;
            const tx::Block lines(out, &level);
            TRY(print_description(out, level, policy));
            TRY(lines.text(policy, "protect-network", "protect network-group %s"));
            TRY(lines.text(policy, "external-network", "external network-group %s"));
        }
        if (const cJSON *vendors = tx::find_member(policy, "vendors"))
            CALL(parse_ips_policy_vendors(num_space + 1, vendors, print_func, cookie, category, filter),
                 "can't parse security ips policy vendors");
        TRY(PRINT(out, num_space, "exit"));
    }
    return 0;
}

}  // extern "C"
