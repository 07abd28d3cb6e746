/*
 * Keeps a bounded set of places for sessions, each owned through a move-only ticket whose
 * destructor gives the place back. admit() either finds room, evicts a silent holder or returns a
 * decision without a ticket. Tickets refer to their place by id and to the owner weakly, so one
 * may outlive both its place and the admission object. The holder table and the per-source counts
 * change together under one mutex, and an evicted connection is shut down after that mutex is
 * released.
 */
#include "control/SessionAdmission.h"

#include "control/SyncConnection.h"

#include <algorithm>

namespace tandrel {

SessionAdmission::Ticket::Ticket(std::weak_ptr<SessionAdmission> owner, std::uint64_t id)
    : owner_(std::move(owner)), id_(id) {}

SessionAdmission::Ticket::~Ticket() {
    release();
}

SessionAdmission::Ticket::Ticket(Ticket&& other) noexcept
    : owner_(std::move(other.owner_)), id_(other.id_) {
    // The source must end up without an owner, or its destructor would give back the place this
    // ticket now holds.
    other.owner_.reset();
}

SessionAdmission::Ticket& SessionAdmission::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        // Gives back the place held so far before its id is overwritten; otherwise it would stay
        // counted with no ticket left to free it.
        release();
        owner_ = std::move(other.owner_);
        id_ = other.id_;
        other.owner_.reset();
    }
    return *this;
}

void SessionAdmission::Ticket::markSilent() {
    if (auto owner = owner_.lock())
        owner->markSilent(id_);
}

bool SessionAdmission::Ticket::markHeard() {
    if (auto owner = owner_.lock())
        return owner->markHeard(id_);
    return true; // released, or the server is gone: no newcomer can take it any more
}

void SessionAdmission::Ticket::release() {
    if (auto owner = owner_.lock())
        owner->giveBack(id_);
    owner_.reset();
}

SessionAdmission::SessionAdmission(std::size_t maxTotal, std::size_t maxPerSource)
    : maxTotal_(maxTotal), maxPerSource_(maxPerSource) {}

SessionAdmission::Decision SessionAdmission::admit(const Source& source,
                                                   std::weak_ptr<SyncConnection> connection) {
    Decision decision;
    // Declared outside the locked block, so that shutting the connection down, and destroying it
    // if this is the last reference, happens without holding lock_.
    std::shared_ptr<SyncConnection> displaced;
    std::uint64_t id = 0;
    {
        std::lock_guard guard(lock_);
        const auto found = perSource_.find(source);
        const std::size_t fromSource = found == perSource_.end() ? 0 : found->second;
        if (holders_.size() >= maxTotal_ || fromSource >= maxPerSource_) {
            const auto victim = pickDisplaced(source);
            if (victim == holders_.end())
                return decision;
            decision.displaced = victim->second.source;
            displaced = victim->second.connection.lock();
            forget(victim);
        }
        // Ids are not reused, so a displaced session's late ticket cannot touch the newcomer's
        // place.
        id = nextId_++;
        holders_.emplace(id, Holder{source, std::move(connection), std::nullopt});
        // Looked up afresh, because forget() may have erased the entry `found` points to.
        ++perSource_[source];
    }
    // Its session wakes from its read with a failure and ends; its ticket then finds nothing to
    // give back.
    if (displaced)
        displaced->shutdown();
    decision.ticket.emplace(weak_from_this(), id);
    return decision;
}

SessionAdmission::Holders::iterator SessionAdmission::pickDisplaced(const Source& source) {
    const auto placesOf = [&](const Source& address) {
        const auto it = perSource_.find(address);
        return it == perSource_.end() ? std::size_t{0} : it->second;
    };
    // A source at its cap must give up one of its own places; evicting another address would leave
    // it above the cap.
    const bool sourceFull = placesOf(source) >= maxPerSource_;
    // Whether `a` gives way before `b`: most places held by its address first, then silent for
    // longest; admission order (the map's) breaks ties.
    const auto before = [&](const Holder& a, const Holder& b) {
        // With three places held by A and one by B, a silent session of A goes first even if B's
        // has been silent for longer.
        const auto placesA = placesOf(a.source), placesB = placesOf(b.source);
        return placesA != placesB ? placesA > placesB : *a.silentSince < *b.silentSince;
    };
    auto best = holders_.end();
    for (auto it = holders_.begin(); it != holders_.end(); ++it) {
        const Holder& holder = it->second;
        if (!holder.silentSince || (sourceFull && holder.source != source))
            continue;
        if (best == holders_.end() || before(holder, best->second))
            best = it;
    }
    return best;
}

void SessionAdmission::forget(Holders::iterator holder) {
    // Dropping a count at zero keeps the map down to addresses that hold places now, which is what
    // holders() reports.
    if (auto it = perSource_.find(holder->second.source);
        it != perSource_.end() && --it->second == 0)
        perSource_.erase(it);
    holders_.erase(holder);
}

void SessionAdmission::markSilent(std::uint64_t id) {
    std::lock_guard guard(lock_);
    if (auto it = holders_.find(id); it != holders_.end())
        it->second.silentSince = Clock::now();
}

// Shares the lock with admit(), so either the eviction came first and this returns false, or the
// holder stops being a candidate before the next newcomer looks.
bool SessionAdmission::markHeard(std::uint64_t id) {
    std::lock_guard guard(lock_);
    const auto it = holders_.find(id);
    if (it == holders_.end())
        return false;
    it->second.silentSince.reset();
    return true;
}

void SessionAdmission::giveBack(std::uint64_t id) {
    std::lock_guard guard(lock_);
    if (auto it = holders_.find(id); it != holders_.end())
        forget(it);
}

std::vector<std::pair<SessionAdmission::Source, std::size_t>> SessionAdmission::holders() const {
    std::vector<std::pair<Source, std::size_t>> counts;
    {
        std::lock_guard guard(lock_);
        counts.assign(perSource_.begin(), perSource_.end());
    }
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return counts;
}

} // namespace tandrel
