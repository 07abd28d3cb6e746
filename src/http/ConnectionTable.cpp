#include "http/ConnectionTable.h"

namespace tandrel {

ConnectionTable::ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource)
    : maxTotal_(maxTotal), maxPerSource_(maxPerSource) {}

ConnectionTable::Admission ConnectionTable::admit(const std::string& source) {
    const auto found = perSource_.find(source);
    const std::size_t fromSource = found == perSource_.end() ? 0 : found->second;
    if (fromSource >= maxPerSource_)
        return Admission::sourceFull;
    if (total_ >= maxTotal_)
        return Admission::full;
    ++total_;
    ++perSource_[source];
    return Admission::admitted;
}

void ConnectionTable::leave(const std::string& source) {
    --total_;
    if (const auto found = perSource_.find(source);
        found != perSource_.end() && --found->second == 0)
        perSource_.erase(found);
}

std::uint64_t ConnectionTable::startWaiting(const std::shared_ptr<HTTPConnection>& connection) {
    waiting_.emplace(nextTicket_, connection);
    return nextTicket_++;
}

void ConnectionTable::stopWaiting(std::uint64_t ticket) {
    waiting_.erase(ticket);
}

std::shared_ptr<HTTPConnection> ConnectionTable::longestWaiting() const {
    for (const auto& [ticket, connection] : waiting_)
        if (auto held = connection.lock())
            return held;
    return nullptr;
}

void ConnectionTable::enterClient(const std::string& clientId,
                                  const std::shared_ptr<HTTPConnection>& connection) {
    clients_.emplace(clientId, connection);
}

void ConnectionTable::leaveClient(const std::string& clientId, const HTTPConnection* connection) {
    auto [it, last] = clients_.equal_range(clientId);
    while (it != last) {
        const auto held = it->second.lock();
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
    auto [first, last] = clients_.equal_range(clientId);
    for (auto it = first; it != last; ++it)
        if (auto held = it->second.lock())
            taken.push_back(std::move(held));
    clients_.erase(first, last);
    return taken;
}

} // namespace tandrel
