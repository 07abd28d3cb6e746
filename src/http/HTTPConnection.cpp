#include "http/HTTPConnection.h"

#include "folder/FolderListing.h"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>

namespace tandrel {

namespace {

// Each receive of the head asks for at most this many bytes.
constexpr std::size_t receiveSize = 8192;
// How long a finished connection waits for the peer's end before it closes anyway.
constexpr std::chrono::milliseconds lingerLimit{5000};

const std::string* header(const HTTPRequest& request, const std::string& name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? nullptr : &found->second;
}

std::string bearerToken(const HTTPRequest& request) {
    const auto* value = header(request, "authorization");
    if (!value || !lowercased(*value).starts_with("bearer "))
        return {};
    return std::string(trimWhitespace(std::string_view(*value).substr(7)));
}

std::chrono::sys_seconds modificationTime(const struct stat& status) {
    return std::chrono::sys_seconds(std::chrono::seconds(status.st_mtim.tv_sec));
}

} // namespace

HTTPConnection::HTTPConnection(asio::ip::tcp::socket socket,
                               std::weak_ptr<const FileServerCore> server)
    : socket_(std::move(socket)), timer_(socket_.get_executor()), server_(std::move(server)) {}

void HTTPConnection::start() {
    const auto server = server_.lock();
    if (!server) {
        cancel();
        return;
    }
    // Non-blocking from the start: sendfile needs it, and asio then has nothing to switch.
    std::error_code error;
    socket_.native_non_blocking(true, error);
    if (error) {
        cancel();
        return;
    }
    sendTimeout_ = server->sendTimeout;
    lingerTime_ = std::min<Clock::duration>(server->headTimeout, lingerLimit);
    setDeadline(server->headTimeout);
    watchDeadline();
    receiveHead();
}

void HTTPConnection::receiveHead() {
    const auto before = buffer_.size();
    buffer_.resize(before + receiveSize);
    socket_.async_read_some(
        asio::buffer(buffer_.data() + before, receiveSize),
        [self = shared_from_this(), before](std::error_code error, std::size_t count) {
            self->received(before, error, count);
        });
}

void HTTPConnection::received(std::size_t before, std::error_code error, std::size_t count) {
    buffer_.resize(before + count);
    if (closed_)
        return;
    const auto server = server_.lock();
    // An error here includes the peer finishing before its head did.
    if (!server || error) {
        cancel();
        return;
    }
    const auto end = buffer_.find("\r\n\r\n", before < 3 ? 0 : before - 3);
    if (end == std::string::npos) {
        if (buffer_.size() > headLimit)
            cancel();
        else
            receiveHead();
        return;
    }
    auto parsed = parseRequestHead(std::string_view(buffer_).substr(0, end));
    auto* request = std::get_if<HTTPRequest>(&parsed);
    if (!request) {
        cancel();
        return;
    }
    // Whatever follows the head is ignored: one request per connection.
    unreadInput_ = buffer_.size() > end + 4 || request->headers.contains("content-length") ||
                   request->headers.contains("transfer-encoding");
    setDeadline(sendTimeout_);
    handle(*request);
}

void HTTPConnection::handle(const HTTPRequest& request) {
    const auto server = server_.lock();
    if (!server) {
        cancel();
        return;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        respond(405, {{"Allow", "GET, HEAD"}}, "Method Not Allowed");
        return;
    }
    constexpr std::string_view prefix = "/files/";
    if (!request.path.starts_with(prefix)) {
        respond(404, {}, "Not Found");
        return;
    }
    const auto* clientId = header(request, "x-tandrel-client-id");
    const auto outcome =
        server->auth ? server->auth(clientId ? *clientId : std::string(), bearerToken(request))
                     : AuthOutcome::fail;
    switch (outcome) {
    case AuthOutcome::revoked:
        respond(403, {}, "Revoked");
        return;
    case AuthOutcome::fail:
        respond(401, {}, "Unauthorized");
        return;
    case AuthOutcome::ok:
        break;
    }
    const auto encoded = std::string_view(request.path).substr(prefix.size());
    serveFile(*server, request, percentDecode(encoded).value_or(std::string(encoded)));
}

void HTTPConnection::serveFile(const FileServerCore& server, const HTTPRequest& request,
                               std::string relativePath) {
    // Opened without blocking, so that a FIFO cannot stall the queue; fstat then tells what the
    // descriptor really is, with no window for the path to change in between.
    auto opened = openFile(server.root, relativePath);
    if (!opened) {
        respond(404, {}, "Not Found");
        return;
    }
    file_ = std::move(*opened);
    struct stat status {};
    if (!file_ || ::fstat(file_.get(), &status) != 0) {
        cancel();
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        file_.reset();
        respond(404, {}, "Not Found");
        return;
    }
    const std::int64_t size = status.st_size;
    const auto* rangeValue = header(request, "range");
    const auto range = parseByteRange(
        rangeValue ? std::optional<std::string_view>(*rangeValue) : std::nullopt, size);
    const std::int64_t start = range ? range->start : 0;
    const std::int64_t end = range ? range->end : std::max<std::int64_t>(size - 1, 0);
    const std::int64_t length = range ? end - start + 1 : size;

    HeaderMap headers{{"Content-Type", "application/octet-stream"},
                      {"Accept-Ranges", "bytes"},
                      {"Content-Length", std::to_string(length)},
                      {"Last-Modified", headerDateFormatter().format(modificationTime(status))}};
    if (range)
        headers["Content-Range"] = "bytes " + std::to_string(start) + "-" + std::to_string(end) +
                                   "/" + std::to_string(size);

    status_ = range ? 206 : 200;
    loggedPath_ = std::move(relativePath);
    length_ = length;
    if (request.method == "HEAD" || length == 0) {
        file_.reset();
        respond(status_, std::move(headers), {});
        emit(server.onLog, "HTTP " + std::to_string(status_) + " " + loggedPath_ + " (" +
                               std::to_string(length_) + " bytes)");
        return;
    }
    sendHeadThenBody(status_, headers, start);
}

void HTTPConnection::respond(int status, HeaderMap headers, std::string_view body) {
    if (!headers.contains("Content-Length"))
        headers["Content-Length"] = std::to_string(body.size());
    buffer_ = formatResponseHead(status, headers);
    buffer_ += body;
    asio::async_write(socket_, asio::buffer(buffer_),
                      [self = shared_from_this()](std::error_code error, std::size_t) {
                          if (error)
                              self->cancel();
                          else
                              self->closeGracefully();
                      });
}

void HTTPConnection::sendHeadThenBody(int status, const HeaderMap& headers, std::int64_t start) {
    buffer_ = formatResponseHead(status, headers);
    sendHead(start);
}

// MSG_MORE holds the head back until the body joins it, so a small answer leaves as one segment.
void HTTPConnection::sendHead(std::int64_t start) {
    socket_.async_send(asio::buffer(buffer_), MSG_MORE,
                       [self = shared_from_this(), start](std::error_code error, std::size_t sent) {
                           if (error || self->closed_ || self->server_.expired()) {
                               self->cancel();
                               return;
                           }
                           self->buffer_.erase(0, sent);
                           if (self->buffer_.empty())
                               self->beginBody(start);
                           else
                               self->sendHead(start);
                       });
}

void HTTPConnection::beginBody(std::int64_t start) {
    buffer_ = std::string();
    if (const auto server = server_.lock(); server && server->transferActivity)
        server->transferActivity->begin();
    streaming_ = true;
    offset_ = static_cast<off_t>(start);
    remaining_ = length_;
    chunkLeft_ = std::min(remaining_, chunkSize);
    sendChunk();
}

// One chunk goes out through sendfile, in as many calls as the socket takes; the next chunk
// starts only once this one is complete.
void HTTPConnection::sendChunk() {
    while (chunkLeft_ > 0) {
        const auto sent = ::sendfile(socket_.native_handle(), file_.get(), &offset_,
                                     static_cast<std::size_t>(chunkLeft_));
        if (sent > 0) {
            chunkLeft_ -= sent;
            remaining_ -= sent;
            setDeadline(sendTimeout_);
            continue;
        }
        if (sent == 0) {
            // The file ended early (it shrank): the stream is over, not failed.
            finishBody(false);
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            socket_.async_wait(asio::socket_base::wait_write,
                               [self = shared_from_this()](std::error_code error) {
                                   if (error)
                                       self->finishBody(true);
                                   else
                                       self->sendChunk();
                               });
            return;
        }
        finishBody(true);
        return;
    }
    chunkSent();
}

void HTTPConnection::chunkSent() {
    if (server_.expired()) {
        cancel();
        return;
    }
    if (remaining_ < 1) {
        finishBody(false);
        return;
    }
    chunkLeft_ = std::min(remaining_, chunkSize);
    // Through the queue, so that other connections get their turn between chunks.
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->sendChunk(); });
}

void HTTPConnection::finishBody(bool failed) {
    if (!streaming_)
        return;
    streaming_ = false;
    file_.reset();
    const auto server = server_.lock();
    if (server && server->transferActivity)
        server->transferActivity->end();
    if (server && !failed && !closed_)
        emit(server->onLog, "HTTP " + std::to_string(status_) + " " + loggedPath_ + " (" +
                                std::to_string(length_) + " bytes)");
    if (failed || closed_)
        cancel();
    else
        closeGracefully();
}

// With input still unread (a body, a second request), closing at once would send a reset that
// can destroy the answer on its way: then end our side and read until the peer closes.
void HTTPConnection::closeGracefully() {
    if (closed_)
        return;
    int pending = 0;
    if (!unreadInput_ && ::ioctl(socket_.native_handle(), FIONREAD, &pending) == 0 &&
        pending == 0) {
        cancel();
        return;
    }
    std::error_code ignored;
    socket_.shutdown(asio::socket_base::shutdown_send, ignored);
    setDeadline(lingerTime_);
    drain();
}

void HTTPConnection::drain() {
    buffer_.resize(receiveSize);
    socket_.async_read_some(asio::buffer(buffer_),
                            [self = shared_from_this()](std::error_code error, std::size_t) {
                                if (self->closed_)
                                    return;
                                if (error)
                                    self->cancel();
                                else
                                    self->drain();
                            });
}

void HTTPConnection::cancel() {
    if (closed_)
        return;
    closed_ = true;
    std::error_code ignored;
    socket_.close(ignored);
    timer_.cancel();
    file_.reset();
}

void HTTPConnection::setDeadline(Clock::duration fromNow) {
    const auto previous = deadline_;
    deadline_ = Clock::now() + fromNow;
    // The watch sleeps until the earlier deadline; bring it forward when the new one is sooner.
    if (deadline_ < previous && !closed_)
        watchDeadline();
}

void HTTPConnection::watchDeadline() {
    timer_.expires_at(deadline_);
    timer_.async_wait([self = shared_from_this()](std::error_code error) {
        if (error || self->closed_)
            return;
        if (Clock::now() >= self->deadline_)
            self->cancel();
        else
            self->watchDeadline();
    });
}

} // namespace tandrel
