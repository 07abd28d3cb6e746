#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tandrel {

class HTTPConnection;

// The open connections, counted by source address, and those that authenticated, by client id.
// Used on the server's queue only.
class ConnectionTable {
  public:
    ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource);
    // Takes a place for one more connection from `source`; false when a cap is reached.
    bool admit(const std::string& source);
    void leave(const std::string& source);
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
    std::multimap<std::string, std::weak_ptr<HTTPConnection>> clients_;
};

} // namespace tandrel
