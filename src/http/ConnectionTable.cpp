/*
 * Keeps the counts that decide whether a connection may open, and finds connections by age of
 * waiting or by client id. A place taken in admit() is given back once, either by leave() or early
 * by an eviction, and the ticket from startWaiting() tells the two apart. Connections are held
 * weakly, so the table never keeps one alive and has to pass over entries that have expired.
 */
#include "http/ConnectionTable.h"

namespace tandrel {

ConnectionTable::ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource)
    : maxTotal_(maxTotal), maxPerSource_(maxPerSource) {}

ConnectionTable::Admission ConnectionTable::admit(const std::string& source,
                                                  std::shared_ptr<HTTPConnection>* evicted) {
    std::lock_guard guard(lock_);
    const auto found = perSource_.find(source);
    const std::size_t fromSource = found == perSource_.end() ? 0 : found->second;
    // Checked before the total, so a source at its own cap cannot push out another's waiting
    // connection.
    if (fromSource >= maxPerSource_)
        return Admission::sourceFull;
    if (total_ >= maxTotal_) {
        if (!evicted)
            return Admission::full;
        // Entries whose connection has gone keep no place: they are skipped.
        auto oldest = waiting_.begin();
        while (oldest != waiting_.end() && !(*evicted = oldest->second.connection.lock()))
            oldest = waiting_.erase(oldest);
        if (oldest == waiting_.end())
            return Admission::full;
        // The count drops here and rises again below, so the total stays at the cap. The entry is
        // erased last, because release() reads the source string inside it.
        release(oldest->second.source);
        evicted_.insert(oldest->first);
        waiting_.erase(oldest);
    }
    ++total_;
    ++perSource_[source];
    return Admission::admitted;
}

void ConnectionTable::leave(const std::string& source, std::optional<std::uint64_t> ticket) {
    std::lock_guard guard(lock_);
    // An evicted ticket is used up here without touching the counts; releasing again would free a
    // place the newcomer now holds.
    if (!ticket || evicted_.erase(*ticket) == 0)
        release(source);
}

void ConnectionTable::release(const std::string& source) {
    // The caller holds lock_, which is not recursive. A source at zero is removed, so the map
    // holds only sources with open connections.
    --total_;
    if (const auto found = perSource_.find(source);
        found != perSource_.end() && --found->second == 0)
        perSource_.erase(found);
}

std::uint64_t ConnectionTable::startWaiting(const std::shared_ptr<HTTPConnection>& connection,
                                            const std::string& source) {
    std::lock_guard guard(lock_);
    // Tickets only grow, so the map's first entry is the longest waiting.
    waiting_.emplace(nextTicket_, Waiting{connection, source});
    return nextTicket_++;
}

void ConnectionTable::stopWaiting(std::uint64_t ticket) {
    std::lock_guard guard(lock_);
    waiting_.erase(ticket);
}

void ConnectionTable::enterClient(const std::string& clientId,
                                  const std::shared_ptr<HTTPConnection>& connection) {
    std::lock_guard guard(lock_);
    clients_.emplace(clientId, connection);
}

void ConnectionTable::leaveClient(const std::string& clientId, const HTTPConnection* connection) {
    std::lock_guard guard(lock_);
    auto [it, last] = clients_.equal_range(clientId);
    while (it != last) {
        const auto held = it->second.lock();
        // Only other live connections are kept: expired entries met on the way are dropped too,
        // and the search ends once the given connection is found.
        if (held && held.get() != connection) {
            ++it;
            continue;
        }
        it = clients_.erase(it);
        if (held)
            return;
    }
}

std::vector<std::shared_ptr<HTTPConnection>>
ConnectionTable::takeClient(const std::string& clientId) {
    std::vector<std::shared_ptr<HTTPConnection>> taken;
    std::lock_guard guard(lock_);
    auto [first, last] = clients_.equal_range(clientId);
    for (auto it = first; it != last; ++it)
        if (auto held = it->second.lock())
            taken.push_back(std::move(held));
    clients_.erase(first, last);
    return taken;
}

} // namespace tandrel
