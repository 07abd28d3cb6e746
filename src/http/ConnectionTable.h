#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tandrel {

class HTTPConnection;

// The open connections, counted by source, those still reading their head, in the order they
// came, and those of each client id. The server's queues share it: every operation takes the
// table's lock, and none calls out while holding it.
class ConnectionTable {
  public:
    enum class Admission { admitted, sourceFull, full };

    ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource);
    // Takes a place for one more connection from `source`, unless a cap is reached. When only
    // the total is reached and a connection is reading its head, the one that has been at it
    // the longest gives its place to the newcomer: its place is taken back here, and it is
    // returned in `evicted` for the caller to end.
    Admission admit(const std::string& source, std::shared_ptr<HTTPConnection>* evicted = nullptr);
    // Gives back the place of a connection from `source`, unless the connection that waited with
    // `ticket` gave it to a newcomer already.
    void leave(const std::string& source, std::optional<std::uint64_t> ticket);
    // A connection from `source` reading its head, until it stops: the ticket stands for it
    // from now until it leaves.
    std::uint64_t startWaiting(const std::shared_ptr<HTTPConnection>& connection,
                               const std::string& source);
    void stopWaiting(std::uint64_t ticket);
    void enterClient(const std::string& clientId,
                     const std::shared_ptr<HTTPConnection>& connection);
    void leaveClient(const std::string& clientId, const HTTPConnection* connection);
    // Forgets and returns the connections of one client id.
    std::vector<std::shared_ptr<HTTPConnection>> takeClient(const std::string& clientId);

  private:
    struct Waiting {
        std::weak_ptr<HTTPConnection> connection;
        std::string source;
    };

    void release(const std::string& source);

    const std::size_t maxTotal_;
    const std::size_t maxPerSource_;
    std::mutex lock_;
    std::size_t total_ = 0;
    std::map<std::string, std::size_t> perSource_;
    std::uint64_t nextTicket_ = 0;
    std::map<std::uint64_t, Waiting> waiting_; // oldest first
    std::set<std::uint64_t> evicted_;          // places given away, until their connections leave
    std::multimap<std::string, std::weak_ptr<HTTPConnection>> clients_;
};

} // namespace tandrel
