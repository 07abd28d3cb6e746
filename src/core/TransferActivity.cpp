/*
 * Reports only the moves between idle and busy: the depth changes under the lock, and a copy taken
 * there decides after release whether the callback runs.
 */
#include "core/TransferActivity.h"

namespace tandrel {

void TransferActivity::begin() {
    std::int64_t now;
    {
        std::lock_guard guard(lock_);
        now = ++depth_;
    }
    if (now == 1 && onChange_)
        onChange_(true);
}

void TransferActivity::end() {
    std::int64_t computed;
    {
        std::lock_guard guard(lock_);
        computed = depth_ - 1;
        depth_ = computed <= 0 ? 0 : computed;
    }
    if (computed <= 0 && onChange_)
        onChange_(false);
}

void TransferActivity::reset() {
    std::int64_t old;
    {
        std::lock_guard guard(lock_);
        old = depth_;
        depth_ = 0;
    }
    // Unlike end(), this stays silent when the depth was already 0.
    if (old > 0 && onChange_)
        onChange_(false);
}

std::int64_t TransferActivity::depth() const {
    std::lock_guard guard(lock_);
    return depth_;
}

} // namespace tandrel
