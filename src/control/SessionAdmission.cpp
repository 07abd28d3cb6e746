#include "control/SessionAdmission.h"

namespace tandrel {

SessionAdmission::Ticket::Ticket(std::weak_ptr<SessionAdmission> owner, std::uint32_t source)
    : owner_(std::move(owner)), source_(source) {}

SessionAdmission::Ticket::~Ticket() {
    release();
}

SessionAdmission::Ticket::Ticket(Ticket&& other) noexcept
    : owner_(std::move(other.owner_)), source_(other.source_) {
    other.owner_.reset();
}

SessionAdmission::Ticket& SessionAdmission::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        release();
        owner_ = std::move(other.owner_);
        source_ = other.source_;
        other.owner_.reset();
    }
    return *this;
}

void SessionAdmission::Ticket::release() {
    if (auto owner = owner_.lock())
        owner->giveBack(source_);
    owner_.reset();
}

SessionAdmission::SessionAdmission(std::size_t maxTotal, std::size_t maxPerSource)
    : maxTotal_(maxTotal), maxPerSource_(maxPerSource) {}

std::optional<SessionAdmission::Ticket> SessionAdmission::admit(std::uint32_t source) {
    {
        std::lock_guard guard(lock_);
        auto& fromSource = perSource_[source];
        if (total_ >= maxTotal_ || fromSource >= maxPerSource_) {
            if (fromSource == 0)
                perSource_.erase(source);
            return std::nullopt;
        }
        ++total_;
        ++fromSource;
    }
    return Ticket(weak_from_this(), source);
}

void SessionAdmission::giveBack(std::uint32_t source) {
    std::lock_guard guard(lock_);
    --total_;
    if (auto it = perSource_.find(source); it != perSource_.end() && --it->second == 0)
        perSource_.erase(it);
}

} // namespace tandrel
