#include "http/HTTPConnection.h"

#include <algorithm>
#include <asio/post.hpp>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace tandrel {

namespace {

// Each receive of the head asks for at most this many bytes.
constexpr std::size_t receiveSize = 8192;
// Receives of unwanted input in one turn of the queue, before other connections get theirs.
constexpr int drainTurn = 16;
// Body chunks sent in one turn of the queue (2 MiB).
constexpr int chunksPerTurn = 8;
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

std::int64_t modifiedNanoseconds(const struct stat& status) {
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
           status.st_mtim.tv_nsec;
}

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

ConnectionTable::ConnectionTable(std::size_t maxTotal, std::size_t maxPerSource)
    : maxTotal_(maxTotal), maxPerSource_(maxPerSource) {}

bool ConnectionTable::admit(const std::string& source) {
    const auto found = perSource_.find(source);
    const std::size_t fromSource = found == perSource_.end() ? 0 : found->second;
    if (total_ >= maxTotal_ || fromSource >= maxPerSource_)
        return false;
    ++total_;
    ++perSource_[source];
    return true;
}

void ConnectionTable::leave(const std::string& source) {
    --total_;
    if (const auto found = perSource_.find(source);
        found != perSource_.end() && --found->second == 0)
        perSource_.erase(found);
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

HTTPConnection::HTTPConnection(asio::io_context& queue, UniqueFd socket,
                               std::weak_ptr<const FileServerCore> server, std::string source)
    : queue_(queue), socket_(std::move(socket)), timer_(queue), server_(std::move(server)),
      source_(std::move(source)) {}

void HTTPConnection::start() {
    const auto server = server_.lock();
    if (!server) {
        cancel();
        return;
    }
    sendTimeout_ = server->sendTimeout;
    lingerTime_ = std::min<Clock::duration>(server->headTimeout, lingerLimit);
    deadline_ = Clock::now() + server->headTimeout;
    receiveHead();
}

// The head grows by the bytes that arrived, so an idle or slow peer costs no more than it sent.
void HTTPConnection::receiveHead() {
    char chunk[receiveSize];
    for (;;) {
        const auto before = buffer_.size();
        const auto count = ::recv(socket(), chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && wouldBlock()) {
            waitFor(WaitType::wait_read, &HTTPConnection::receiveHead);
            return;
        }
        // The peer finishing before its head did ends the connection too.
        if (count <= 0) {
            cancel();
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(count));
        const auto end = buffer_.find("\r\n\r\n", before < 3 ? 0 : before - 3);
        if (end != std::string::npos) {
            headReceived(end);
            return;
        }
        if (buffer_.size() > headLimit) {
            cancel();
            return;
        }
    }
}

void HTTPConnection::headReceived(std::size_t end) {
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
    // Registered under the id it authenticated with, so that revoking that client ends it.
    if (server->connections) {
        clientId_ = clientId ? *clientId : std::string();
        server->connections->enterClient(*clientId_, shared_from_this());
    }
    const auto encoded = std::string_view(request.path).substr(prefix.size());
    serveFile(*server->folder, request, percentDecode(encoded).value_or(std::string(encoded)));
}

void HTTPConnection::serveFile(FolderOpener& folder, const HTTPRequest& request,
                               std::string relativePath) {
    // Opened without blocking, so that a FIFO cannot stall the queue; fstat then tells what the
    // descriptor really is, with no window for the path to change in between.
    auto opened = folder.open(relativePath);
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
    const auto tag = entityTag(status.st_dev, status.st_ino, size, modifiedNanoseconds(status));
    const auto lastModified = headerDateFormatter().format(modificationTime(status));
    loggedPath_ = std::move(relativePath);
    if (const auto* condition = header(request, "if-none-match");
        condition && ifNoneMatchMatches(*condition, tag)) {
        // The client holds this very file: the head alone, whose length is the one a 200 would
        // give.
        file_.reset();
        status_ = 304;
        length_ = 0;
        respond(status_,
                {{"ETag", tag},
                 {"Last-Modified", lastModified},
                 {"Content-Length", std::to_string(size)}},
                {});
        logServed();
        return;
    }
    // A range asked for with an "If-Range" that names another state of the file would splice
    // two files together: the whole file is sent instead.
    const auto* rangeValue = header(request, "range");
    const auto* rangeCondition = header(request, "if-range");
    if (rangeCondition && !ifRangeMatches(*rangeCondition, tag))
        rangeValue = nullptr;
    const auto range = parseByteRange(
        rangeValue ? std::optional<std::string_view>(*rangeValue) : std::nullopt, size);
    const std::int64_t start = range ? range->start : 0;
    const std::int64_t end = range ? range->end : std::max<std::int64_t>(size - 1, 0);
    const std::int64_t length = range ? end - start + 1 : size;

    HeaderMap headers{{"Content-Type", "application/octet-stream"},
                      {"Accept-Ranges", "bytes"},
                      {"Content-Length", std::to_string(length)},
                      {"Last-Modified", lastModified},
                      {"ETag", tag}};
    if (range)
        headers["Content-Range"] = "bytes " + std::to_string(start) + "-" + std::to_string(end) +
                                   "/" + std::to_string(size);

    status_ = range ? 206 : 200;
    length_ = length;
    if (request.method == "HEAD" || length == 0) {
        file_.reset();
        respond(status_, std::move(headers), {});
        logServed();
        return;
    }
    offset_ = static_cast<off_t>(start);
    buffer_ = formatResponseHead(status_, headers);
    sent_ = 0;
    // MSG_MORE holds the head back until the body joins it, so a small answer leaves as one
    // segment.
    sendFlags_ = MSG_MORE;
    afterSend_ = &HTTPConnection::beginBody;
    sendBuffer();
}

void HTTPConnection::respond(int status, HeaderMap headers, std::string_view body) {
    if (!headers.contains("Content-Length"))
        headers["Content-Length"] = std::to_string(body.size());
    buffer_ = formatResponseHead(status, headers);
    buffer_ += body;
    sent_ = 0;
    sendFlags_ = 0;
    afterSend_ = &HTTPConnection::closeGracefully;
    sendBuffer();
}

// Sends what remains of buffer_, then takes the step after it.
void HTTPConnection::sendBuffer() {
    while (sent_ < buffer_.size()) {
        const auto count = ::send(socket(), buffer_.data() + sent_, buffer_.size() - sent_,
                                  MSG_NOSIGNAL | sendFlags_);
        if (count > 0) {
            sent_ += static_cast<std::size_t>(count);
            setDeadline(sendTimeout_);
        } else if (count < 0 && wouldBlock()) {
            waitFor(WaitType::wait_write, &HTTPConnection::sendBuffer);
            return;
        } else if (count == 0 || errno != EINTR) {
            cancel();
            return;
        }
    }
    (this->*afterSend_)();
}

void HTTPConnection::beginBody() {
    buffer_ = std::string();
    if (const auto server = server_.lock(); server && server->transferActivity)
        server->transferActivity->begin();
    streaming_ = true;
    remaining_ = length_;
    chunkLeft_ = std::min(remaining_, chunkSize);
    sendChunk();
}

// Each chunk goes out through sendfile, in as many calls as the socket takes; the next chunk
// starts only once this one is complete. After a few chunks the connection lets the others have
// their turn of the queue.
void HTTPConnection::sendChunk() {
    for (int chunks = 0;;) {
        while (chunkLeft_ > 0) {
            const auto sent =
                ::sendfile(socket(), file_.get(), &offset_, static_cast<std::size_t>(chunkLeft_));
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
            if (wouldBlock()) {
                waitFor(WaitType::wait_write, &HTTPConnection::sendChunk);
                return;
            }
            finishBody(true);
            return;
        }
        if (server_.expired()) {
            cancel();
            return;
        }
        if (remaining_ < 1) {
            finishBody(false);
            return;
        }
        chunkLeft_ = std::min(remaining_, chunkSize);
        if (++chunks == chunksPerTurn) {
            yieldThen(&HTTPConnection::sendChunk);
            return;
        }
    }
}

void HTTPConnection::finishBody(bool failed) {
    file_.reset();
    endTransfer();
    if (failed) {
        cancel();
        return;
    }
    logServed();
    closeGracefully();
}

void HTTPConnection::logServed() {
    if (const auto server = server_.lock())
        writeLog(server->onLog, "HTTP " + std::to_string(status_) + " " + loggedPath_ + " (" +
                                    std::to_string(length_) + " bytes)");
}

void HTTPConnection::endTransfer() {
    if (!streaming_)
        return;
    streaming_ = false;
    if (const auto server = server_.lock(); server && server->transferActivity)
        server->transferActivity->end();
}

// With input still unread (a body, a second request), closing at once would send a reset that
// can destroy the answer on its way: then end our side and read until the peer closes.
void HTTPConnection::closeGracefully() {
    int pending = 0;
    if (!unreadInput_ && ::ioctl(socket(), FIONREAD, &pending) == 0 && pending == 0) {
        cancel();
        return;
    }
    ::shutdown(socket(), SHUT_WR);
    setDeadline(lingerTime_);
    drain();
}

void HTTPConnection::drain() {
    char chunk[receiveSize];
    // A peer that never stops sending would otherwise keep this loop busy past the deadline.
    if (Clock::now() >= deadline_) {
        cancel();
        return;
    }
    for (int turn = 0; turn < drainTurn; ++turn) {
        const auto count = ::recv(socket(), chunk, sizeof chunk, 0);
        if (count > 0 || (count < 0 && errno == EINTR))
            continue;
        if (count < 0 && wouldBlock())
            waitFor(WaitType::wait_read, &HTTPConnection::drain);
        else
            cancel();
        return;
    }
    yieldThen(&HTTPConnection::drain);
}

void HTTPConnection::cancel() {
    if (closed_)
        return;
    closed_ = true;
    endTransfer();
    if (const auto server = server_.lock(); server && server->connections) {
        if (!source_.empty())
            server->connections->leave(source_);
        if (clientId_)
            server->connections->leaveClient(*clientId_, this);
    }
    if (waiter_) {
        std::error_code ignored;
        waiter_->close(ignored);
    } else {
        socket_.reset();
    }
    timer_.cancel();
    file_.reset();
}

int HTTPConnection::socket() {
    return waiter_ ? waiter_->native_handle() : socket_.get();
}

// The first wait hands the socket to the queue's poller, which owns it from then on.
void HTTPConnection::waitFor(WaitType type, Step resume) {
    if (!waiter_) {
        std::error_code error;
        waiter_.emplace(queue_);
        waiter_->assign(socket_.get(), error);
        if (error) {
            waiter_.reset();
            cancel();
            return;
        }
        socket_.release();
    }
    if (!watching_)
        watchDeadline();
    waiter_->async_wait(type, [self = shared_from_this(), resume](std::error_code error) {
        if (self->closed_)
            return;
        if (error || self->server_.expired()) {
            self->cancel();
            return;
        }
        (self.get()->*resume)();
    });
}

// Goes on with `step` after the other work queued now, so that other connections get their turn.
void HTTPConnection::yieldThen(Step step) {
    asio::post(queue_, [self = shared_from_this(), step] {
        if (!self->closed_)
            (self.get()->*step)();
    });
}

void HTTPConnection::setDeadline(Clock::duration fromNow) {
    const auto previous = deadline_;
    deadline_ = Clock::now() + fromNow;
    // The armed timer sleeps until the earlier deadline; bring it forward when the new one is
    // sooner.
    if (watching_ && deadline_ < previous && !closed_)
        watchDeadline();
}

void HTTPConnection::watchDeadline() {
    watching_ = true;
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
