#pragma once

#include "http/FileHTTPServerError.h"
#include "http/FileWorkers.h"
#include "services/FileService.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

struct FileServerCore;

// What the server lets peers hold, so that a crowd cannot take the descriptors the rest of the
// process needs.
struct FileServerLimits {
    // Open connections at once, in total and from one source: an IPv4 address, or an IPv6 /64.
    // When the total is reached, the connection that has been reading its head the longest gives
    // its place to the newcomer; one past its source's cap is refused.
    std::size_t maxConnections = 512;
    std::size_t maxPerSource = 32;
    // Descriptors left free for the control channel, the local control socket and the store: a
    // connection is refused when its descriptor is within this many of the process's limit.
    int descriptorReserve = 64;
    // Queues that move the bytes, each on its own thread; 0 means one per processor.
    std::size_t queues = 0;
};

// Serves the files of the shared folder over HTTP/1.1: GET and HEAD of "/files/<path>", one
// request per connection, bearer-token checked, a single byte range, bodies in bounded chunks.
// The bytes move on a few queues, each its own thread: every queue accepts from the one listening
// socket, and a connection stays on the queue that accepted it. The token is checked on the queue
// first, with nothing of the folder looked at. An answer whose file opens from the kernel's
// cache alone is then decided on the queue; any other on a few open workers, so that an open
// that waits (a hostile path, a slow disk, a network mount) holds up only its own request. Bodies
// from a local file system go out with sendfile on the queue; those from any other are read on a
// few readers, a chunk at a time, and sent from the queue.
class FileHTTPServer : public FileService {
  public:
    using ServerError = FileHTTPServerError;
    static constexpr std::chrono::milliseconds defaultHeadTimeout{60000};
    static constexpr std::chrono::milliseconds defaultSendTimeout{60000};

    // headTimeout: a peer must complete its head within it. sendTimeout: a peer that accepts no
    // answer bytes for this long is dropped.
    explicit FileHTTPServer(FileServerConfig config,
                            std::chrono::milliseconds headTimeout = defaultHeadTimeout,
                            std::chrono::milliseconds sendTimeout = defaultSendTimeout,
                            FileServerLimits limits = {});
    // Ends whatever still runs: open connections are closed, the queues' threads and the
    // workers are joined (a worker in a call into a file system that hangs is waited for).
    ~FileHTTPServer() override;
    FileHTTPServer(const FileHTTPServer&) = delete;
    FileHTTPServer& operator=(const FileHTTPServer&) = delete;

    // Listens on the port on every interface, IPv6 and IPv4 alike. The failure's description, or
    // nothing once listening. Port 0 lets the system choose (see localPort()).
    std::optional<StartFailure> start() override;
    // Closes the listening socket; connections already accepted run on.
    void stop() override;
    // Ends the requests in flight of this client id; those that authenticate later are checked
    // anew.
    void dropClient(const std::string& clientId) override;

    bool isRunning() const { return isRunning_; }
    // The port listened on, once started.
    std::uint16_t localPort() const { return localPort_; }

  private:
    struct Listener;
    struct Queue;

    static void accept(const std::shared_ptr<Listener>& listener);
    void closeListeners();

    const std::uint16_t port_;
    const FileServerLimits limits_;
    // Before the workers, so that the jobs they drop can still release what they hold of a
    // queue.
    std::vector<std::unique_ptr<Queue>> queues_;
    FileWorkers openers_; // before core_, whose folder opener times itself on them
    FileWorkers readers_;
    std::shared_ptr<const FileServerCore> core_;
    std::vector<std::shared_ptr<Listener>> listeners_; // one per queue, while listening
    bool isRunning_ = false;
    std::uint16_t localPort_ = 0;
};

} // namespace tandrel
