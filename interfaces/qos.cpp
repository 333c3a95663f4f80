// The QoS lines of an interface or tunnel. No header of its own: every caller
// has opened its block before it asks for them.
#include <climits>
#include <KVTfeatures.h>

#include <cstdio>

#include "core/keys.h"
#include "core/print.h"

namespace {

// "bandwidth" with an optional "burst": the long form when both are there.
int print_rate(const tx::Block &blk, const cJSON *rate, const char *with_burst, const char *alone)
{
    // The bandwidth decides whether there is a line at all: a burst without one is ignored. For
    // "traffic-shape", 1000 with a burst of 64 gives "traffic-shape 1000 64", and 1000 alone
    // "traffic-shape 1000".
    const cJSON *bandwidth = tx::find_member(rate, "bandwidth");
    if (!bandwidth)
        return 0;
    const cJSON *burst = tx::find_member(rate, "burst");
    int bandwidth_value, burst_value;
    // The burst may be missing at this point, so burst_value counts only where burst itself is not
    // null, as the test below makes sure.
    if (tx::read_int(blk.out(), bandwidth, bandwidth_value) || tx::read_int(blk.out(), burst, burst_value))
        return -1;
    // The caller supplies the formats: with_burst must take two integers, bandwidth first, and
    // alone must take one.
    if (burst)
        return blk.line(__LINE__, with_burst, bandwidth_value, burst_value);
    return blk.line(__LINE__, alone, bandwidth_value);
}

}  // namespace

extern "C" int parse_interfaces_qos(int num_space, const cJSON *qos, int is_physical, config_print_cb print_func,
                                    void *cookie)
{
    const tx::Out out = TX_OUT(print_func, cookie);
    const tx::Block blk(out, &num_space);
    const cJSON *node;
    if (tx::get_object(out, qos, "queues", node))
        return -1;
    const cJSON *queue;
    // Walks the members of the "queues" object. With a null node the loop runs zero times, so an
    // absent group needs no test of its own.
    cJSON_ArrayForEach(queue, node)
    {
        if (tx::check_object(out, queue))
            return -1;
        int number = 0;
        // The queue's number is part of its key and not a member. A key that does not scan ends
        // the whole printing with -1 instead of skipping the queue.
        const int res = tx::scan_keyed_int(queue->string, "queue", INT_MIN, INT_MAX, number) ? 1 : 0;
        if (IS_NE(res, 1))
            return -1;
        // Shaping and the limit below are independent, so one queue can print both lines, this one
        // first. Queue 2 with bandwidth 1000 and burst 64 gives "traffic-shape queue 2 1000 64".
        if (const cJSON *bandwidth = tx::find_member(queue, "bandwidth")) {
            const cJSON *burst = tx::find_member(queue, "burst");
            int bandwidth_value, burst_value;
            if (tx::read_int(out, bandwidth, bandwidth_value) || tx::read_int(out, burst, burst_value))
                return -1;
            if (burst)
                TRY(BLINE(blk, "traffic-shape queue %d %d %d", number, bandwidth_value, burst_value));
            else
                TRY(BLINE(blk, "traffic-shape queue %d %d", number, bandwidth_value));
        }
        // A port's priority-queue limit needs the model's support; other interfaces always have it.
        if (is_physical == 0 || feature_is_supported("PHYSICAL-IF-PRIO-LIMIT"))
            if (const cJSON *limit = tx::find_member(queue, "limit")) {
                int limit_value;
                if (tx::read_int(out, limit, limit_value))
                    return -1;
                TRY(BLINE(blk, "priority-queue out %d limit %d", number, limit_value));
            }
    }
    // The same variable holds each group in turn, so a group has to be printed before the next one
    // is fetched.
    if (tx::get_object(out, qos, "shape", node))
        return -1;
    TRY(print_rate(blk, node, "traffic-shape %d %d", "traffic-shape %d"));
    if (tx::get_object(out, qos, "rate_limit", node))
        return -1;
    TRY(print_rate(blk, node, "rate-limit %d %d", "rate-limit %d"));
    TRY(blk.boolean(qos, "enable", "qos enable", "no qos enable"));
    TRY(blk.text(qos, "policy-input", "service-policy input %s"));
    TRY(blk.text(qos, "policy-output", "service-policy output %s"));
    // This test returns early, so a row that does not depend on the dynamic policy has to stand
    // above it.
    if (!feature_is_supported("QOS-DYNAMIC-POLICY"))
        return 0;
    return blk.text(qos, "dynamic-policy-direction", "service-policy dynamic %s");
}
