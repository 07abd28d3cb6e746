#pragma once

#include "core/LogSink.h"
#include "core/MainThreadExecutor.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace tandrel {

// Where the running instance listens: control.sock in Tandrel's runtime folder
// (UserDirectories::runtimeFolder), $XDG_RUNTIME_DIR/tandrel or a private folder under /tmp.
std::filesystem::path localControlFolder();

// The control socket in `folder`.
std::filesystem::path localControlSocket(const std::filesystem::path& folder);
// Why no socket can be made or reached in `folder`: its path is longer than a Unix socket's
// address holds. One line that names the path; nothing when it fits.
std::optional<std::string> controlSocketPathProblem(const std::filesystem::path& folder);

// The longest line the instance sends: a reply, or a message of the subscription. Every reader
// takes lines up to this length, and the instance sends none longer.
inline constexpr std::size_t maxLocalControlLine = 16 * 1024 * 1024;

// A subscriber's end of the local control socket: lines pushed from the main thread are written
// in order on the socket's own thread; the main thread never waits for the reader.
class LocalStream {
  public:
    enum class Push { queued, closed, overflowed };
    // Lines queued at most before the reader counts as stuck and is dropped.
    static constexpr std::size_t queueLimit = 1024;

    virtual ~LocalStream() = default;
    // `line` without its newline. Closed once the reader left; overflowed (and then closed) when
    // queueLimit lines already wait.
    virtual Push push(std::string line) = 0;
};

// What the local control socket lets its clients hold. Only processes of this user get in, but a
// stuck or runaway one must not take every descriptor or keep the tray and tandrelctl out.
struct LocalControlLimits {
    // Connections open at once. At the cap, a newcomer takes the place of the connection that
    // has waited longest for its request; subscriptions keep theirs.
    std::size_t maxConnections = 128;
    // A connection that has not subscribed and sends no request for this long is closed.
    // tandrelctl sends its request at once.
    std::chrono::milliseconds idleLimit{30'000};
    // How long the server waits before accepting again after accept failed (out of descriptors,
    // say), instead of trying again at once.
    std::chrono::milliseconds acceptPause{250};
};

// The local control socket of the running tandrel or tandreld: newline-delimited JSON requests
// and replies from processes of the same user. Holding it also makes the process the single
// running instance.
class LocalControlServer : public std::enable_shared_from_this<LocalControlServer> {
  public:
    // Runs on the main thread; `reply` may be called later, from any thread, exactly once.
    using Handler = std::function<void(const nlohmann::json& request,
                                       std::function<void(nlohmann::json)> reply)>;

    // Takes a connection that asked {"cmd": "subscribe"}; runs on the main thread.
    using StreamHandler = std::function<void(std::shared_ptr<LocalStream>)>;

    enum class OpenError { alreadyRunning, failed };
    struct Failure {
        OpenError error;
        std::string detail;
        std::string description() const;
    };

    static std::variant<std::shared_ptr<LocalControlServer>, Failure>
    open(const std::filesystem::path& folder, std::shared_ptr<MainThreadExecutor> mainThread,
         Handler handler, LogSink onLog = {}, LocalControlLimits limits = {});
    ~LocalControlServer();

    // Main thread only. Until it is set, subscriptions are refused as the host is starting up.
    void setStreamHandler(StreamHandler handler);

    const std::filesystem::path& socketPath() const { return socketPath_; }
    // Closes the socket and every connection; joins the thread.
    void stop();

  private:
    class Connection;
    struct Impl;
    LocalControlServer() = default;
    void acceptNext();
    // Makes room for a connection just accepted; false when every place is held by a
    // subscription or a request being answered. On the socket's thread.
    bool admit(const std::shared_ptr<Connection>& connection);

    std::unique_ptr<Impl> impl_;
    std::filesystem::path socketPath_;
    std::thread thread_;
    bool stopped_ = false;
};

static constexpr std::chrono::seconds defaultRequestDeadline{10};

// Sends one request to the running instance. Nothing when no instance is running. An instance
// that does not accept or answer within `deadline`, or a socket that is not to be trusted
// (LocalControlTrust.h), gets an error reply.
std::optional<nlohmann::json>
requestRunningInstance(const std::filesystem::path& folder, const nlohmann::json& request,
                       std::chrono::milliseconds deadline = defaultRequestDeadline);

} // namespace tandrel
