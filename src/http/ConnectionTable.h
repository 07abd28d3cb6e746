#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tandrel {

class HTTPConnection;

// The open connections, counted by source, those still reading their head, in the order they
// came, and those of each client id. Used on the server's queue only.
class ConnectionTable {
  public:
    enum class Admission { admitted, sourceFull, full };

    ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource);
    // Takes a place for one more connection from `source`, unless a cap is reached.
    Admission admit(const std::string& source);
    void leave(const std::string& source);
    // A connection reading its head, until it stops: the ticket stands for it.
    std::uint64_t startWaiting(const std::shared_ptr<HTTPConnection>& connection);
    void stopWaiting(std::uint64_t ticket);
    // The connection that has been reading its head the longest; null when none is.
    std::shared_ptr<HTTPConnection> longestWaiting() const;
    void enterClient(const std::string& clientId,
                     const std::shared_ptr<HTTPConnection>& connection);
    void leaveClient(const std::string& clientId, const HTTPConnection* connection);
    // Forgets and returns the connections of one client id.
    std::vector<std::shared_ptr<HTTPConnection>> takeClient(const std::string& clientId);

  private:
    const std::size_t maxTotal_;
    const std::size_t maxPerSource_;
    std::size_t total_ = 0;
    std::map<std::string, std::size_t> perSource_;
    std::uint64_t nextTicket_ = 0;
    std::map<std::uint64_t, std::weak_ptr<HTTPConnection>> waiting_; // oldest first
    std::multimap<std::string, std::weak_ptr<HTTPConnection>> clients_;
};

} // namespace tandrel
