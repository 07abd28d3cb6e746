#pragma once

#include "core/UniqueFd.h"
#include "http/FileResponsePlan.h"
#include "http/FileServerCore.h"
#include "http/HTTPMessages.h"

#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tandrel {

// One accepted connection: one request head, one answer, then the socket closes. The answer is
// decided on the connection's queue when its file opens from the kernel's cache, else on the
// server's open workers; every other step runs on the queue. Each step makes its system calls
// directly and goes on at once while they succeed; only when the socket would block does the
// connection join the queue's poller and arm its deadline, so an answer that goes out in one pass
// costs neither. A body from a file system that may wait (a network or FUSE mount) is read on the
// server's readers instead, a chunk at a time, and each chunk is sent from the queue.
class HTTPConnection : public std::enable_shared_from_this<HTTPConnection> {
  public:
    static constexpr std::size_t headLimit = 65536;
    static constexpr std::int64_t chunkSize = 262144;

    // `socket` is an accepted, non-blocking stream socket, owned by the connection from now on.
    // `source` is the peer's source as the caps count it, admitted to the server's connection
    // table; the connection gives its place back when it ends.
    HTTPConnection(asio::io_context& queue, UniqueFd socket,
                   std::weak_ptr<const FileServerCore> server, std::string source);
    // On the connection's queue.
    void start();
    // Ends the connection on its queue, mid-answer or not; from any thread.
    void end();

  private:
    using Clock = std::chrono::steady_clock;
    using Step = void (HTTPConnection::*)();
    using WaitType = asio::posix::stream_descriptor::wait_type;
    struct SlowFile;

    void receiveHead();
    void headReceived(std::size_t end);
    void stopWaiting();
    void handle(HTTPRequest request);
    void planned(std::optional<FileResponsePlan> plan);
    void answer(FileResponsePlan plan);
    void respond(int status, HeaderMap headers, std::string_view body);
    void sendBuffer();
    void beginBody();
    void sendChunk();
    void readChunk();
    void chunkRead(ssize_t count);
    void slowChunkSent();
    bool bodyOver();
    void closeSlowFile();
    void finishBody(bool failed);
    void logServed();
    void endTransfer();
    void closeGracefully();
    void drain();
    void cancel();

    int socket();
    void waitFor(WaitType type, Step resume);
    void yieldThen(Step step);
    void setDeadline(Clock::duration fromNow);
    void watchDeadline();

    asio::io_context& queue_;
    UniqueFd socket_; // until the first wait, which hands it to waiter_
    std::optional<asio::posix::stream_descriptor> waiter_;
    asio::steady_timer timer_;
    bool watching_ = false; // the timer is armed for the deadline
    std::weak_ptr<const FileServerCore> server_;
    std::string source_;
    std::optional<std::uint64_t> ticket_; // in the connection table, from start() on
    bool waiting_ = false;                // reading the head, among those that can be evicted
    std::optional<std::string> clientId_; // the id claimed, until refused
    Clock::time_point deadline_;
    Clock::duration sendTimeout_{};
    Clock::duration lingerTime_{};
    std::string buffer_; // the head as it arrives, then the bytes going out
    std::size_t sent_ = 0;
    int sendFlags_ = 0;
    Step afterSend_ = nullptr;
    bool closed_ = false;
    bool unreadInput_ = false; // the peer sent, or announced, more than the head

    UniqueFd file_; // a file on a local file system, sent with sendfile on the queue
    std::shared_ptr<SlowFile> slowFile_; // any other, read on a reader
    bool streaming_ = false;
    int status_ = 0;
    std::string loggedPath_;
    std::optional<std::string> openFailure_; // logged instead of the length
    std::int64_t length_ = 0;
    std::int64_t remaining_ = 0;
    std::int64_t chunkLeft_ = 0;
    off_t offset_ = 0;
};

} // namespace tandrel
