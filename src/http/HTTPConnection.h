#pragma once

#include "app/Services.h"
#include "app/UniqueFd.h"
#include "http/HTTPMessages.h"

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace tandrel {

// What a connection needs of its server. The server owns it; connections hold it weakly and end
// at their next step once it is gone.
struct FileServerCore {
    std::filesystem::path root;
    std::function<AuthOutcome(const std::string& clientId, const std::string& token)> auth;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
    std::chrono::milliseconds headTimeout;
    std::chrono::milliseconds sendTimeout;
};

// One accepted connection: one request head, one answer, then the socket closes. Every handler
// runs on the server's queue.
class HTTPConnection : public std::enable_shared_from_this<HTTPConnection> {
  public:
    static constexpr std::size_t headLimit = 65536;
    static constexpr std::int64_t chunkSize = 262144;

    HTTPConnection(asio::ip::tcp::socket socket, std::weak_ptr<const FileServerCore> server);
    void start();

  private:
    using Clock = std::chrono::steady_clock;

    void receiveHead();
    void received(std::size_t before, std::error_code error, std::size_t count);
    void handle(const HTTPRequest& request);
    void serveFile(const FileServerCore& server, const HTTPRequest& request,
                   std::string relativePath);
    void respond(int status, HeaderMap headers, std::string_view body);
    void sendHeadThenBody(int status, const HeaderMap& headers, std::int64_t start);
    void sendHead(std::int64_t start);
    void beginBody(std::int64_t start);
    void sendChunk();
    void chunkSent();
    void finishBody(bool failed);
    void closeGracefully();
    void drain();
    void cancel();

    void setDeadline(Clock::duration fromNow);
    void watchDeadline();

    asio::ip::tcp::socket socket_;
    asio::steady_timer timer_;
    std::weak_ptr<const FileServerCore> server_;
    Clock::time_point deadline_;
    Clock::duration sendTimeout_{};
    Clock::duration lingerTime_{};
    std::string buffer_; // the head as it arrives, then the bytes going out, then scratch
    bool closed_ = false;
    bool unreadInput_ = false; // the peer sent, or announced, more than the head

    UniqueFd file_;
    bool streaming_ = false;
    int status_ = 0;
    std::string loggedPath_;
    std::int64_t length_ = 0;
    std::int64_t remaining_ = 0;
    std::int64_t chunkLeft_ = 0;
    off_t offset_ = 0;
};

} // namespace tandrel
