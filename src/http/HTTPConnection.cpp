#include "http/HTTPConnection.h"

#include <algorithm>
#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <cerrno>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>
#include <variant>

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

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

// A file off a local file system and the buffer its chunks are read into. The read in flight
// shares it, so that both outlive a connection that ends meanwhile; the last share is let go on a
// reader, since closing such a file may wait on its file system too (FUSE asks its daemon to
// flush).
struct HTTPConnection::SlowFile {
    UniqueFd file;
    std::string chunk;
};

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
    // Until its head is in, the connection is among those that give their place to a newcomer
    // when the server is full.
    if (server->connections) {
        ticket_ = server->connections->startWaiting(shared_from_this(), source_);
        waiting_ = true;
    }
    receiveHead();
}

void HTTPConnection::end() {
    asio::post(queue_, [self = shared_from_this()] { self->cancel(); });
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
    stopWaiting();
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
    handle(std::move(*request));
}

void HTTPConnection::stopWaiting() {
    if (!waiting_)
        return;
    waiting_ = false;
    if (const auto server = server_.lock(); server && server->connections)
        server->connections->stopWaiting(*ticket_);
}

// The token is checked here, first and alike for every request, with nothing of the folder
// looked at. The answer is then decided here too when that needs no wait (the file opens from the
// kernel's cache); else on an open worker, and comes back to the queue, whose work guard
// meanwhile keeps it from running out of work.
void HTTPConnection::handle(HTTPRequest request) {
    const auto server = server_.lock();
    if (!server) {
        cancel();
        return;
    }
    // Registered under the id it claims before that is checked, so that revoking the client
    // while the answer is being decided still ends it.
    if (server->connections) {
        const auto claimed = request.headers.find("x-tandrel-client-id");
        clientId_ = claimed == request.headers.end() ? std::string() : claimed->second;
        server->connections->enterClient(*clientId_, shared_from_this());
    }
    auto checked = checkFileRequest(request, server->auth);
    if (auto* refused = std::get_if<FileResponsePlan>(&checked)) {
        planned(std::move(*refused));
        return;
    }
    auto fileRequest = std::get<FileRequest>(std::move(checked));
    if (auto plan = planFileResponseAtOnce(request, fileRequest, *server->folder)) {
        planned(std::move(plan));
        return;
    }
    asio::post(server->openers, [self = shared_from_this(), request = std::move(request),
                                 fileRequest = std::move(fileRequest),
                                 busy = asio::make_work_guard(queue_)]() mutable {
        std::optional<FileResponsePlan> plan;
        if (const auto server = self->server_.lock())
            plan = planFileResponse(request, fileRequest, *server->folder);
        // The connection goes back whole, so that it ends on the queue, never on a
        // worker.
        auto& queue = self->queue_;
        asio::post(queue, [self = std::move(self), plan = std::move(plan),
                           busy = std::move(busy)]() mutable { self->planned(std::move(plan)); });
    });
}

void HTTPConnection::planned(std::optional<FileResponsePlan> plan) {
    // From here on a file that may wait is let go on a reader, whatever becomes of the answer.
    if (plan && plan->file && !plan->localFile)
        slowFile_ = std::make_shared<SlowFile>(SlowFile{std::move(plan->file), {}});
    if (closed_) {
        closeSlowFile();
        return;
    }
    const auto server = server_.lock();
    if (!server || !plan) {
        cancel();
        return;
    }
    // Only a request that authenticated stays among its client's.
    if (!plan->clientId && clientId_ && server->connections) {
        server->connections->leaveClient(*clientId_, this);
        clientId_.reset();
    }
    answer(std::move(*plan));
}

void HTTPConnection::answer(FileResponsePlan plan) {
    status_ = plan.status;
    length_ = plan.length;
    const bool logged = plan.servedPath.has_value();
    if (logged)
        loggedPath_ = std::move(*plan.servedPath);
    openFailure_ = std::move(plan.openFailure);
    if (!plan.file && !slowFile_) {
        respond(status_, std::move(plan.headers), plan.body);
        if (logged)
            logServed();
        return;
    }
    file_ = std::move(plan.file);
    offset_ = plan.offset;
    buffer_ = formatResponseHead(status_, plan.headers);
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
    if (slowFile_) {
        readChunk();
        return;
    }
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
        if (bodyOver())
            return;
        chunkLeft_ = std::min(remaining_, chunkSize);
        if (++chunks == chunksPerTurn) {
            yieldThen(&HTTPConnection::sendChunk);
            return;
        }
    }
}

// The next chunk of a slow file is read on a reader, which touches nothing but the file and its
// buffer, and comes back to the queue to be sent; the hop gives the other connections their turn.
// The deadline is watched meanwhile, so that a file system that stops answering ends its
// download after the send time-out, as a peer that stops reading does.
void HTTPConnection::readChunk() {
    const auto server = server_.lock();
    if (!server) {
        cancel();
        return;
    }
    if (!watching_)
        watchDeadline();
    const auto size = static_cast<std::size_t>(std::min(remaining_, chunkSize));
    asio::post(server->readers, [self = shared_from_this(), file = slowFile_, offset = offset_,
                                 size, busy = asio::make_work_guard(queue_)]() mutable {
        file->chunk.resize(size);
        ssize_t count = 0;
        do
            count = ::pread(file->file.get(), file->chunk.data(), size, offset);
        while (count < 0 && errno == EINTR);
        file->chunk.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        const auto queue = busy.get_executor();
        asio::post(queue, [self = std::move(self), count, busy = std::move(busy)] {
            self->chunkRead(count);
        });
    });
}

void HTTPConnection::chunkRead(ssize_t count) {
    if (closed_)
        return;
    // A file that ended early (it shrank) ends the stream, not failed; a read error fails it.
    if (count <= 0) {
        finishBody(count < 0);
        return;
    }
    offset_ += count;
    remaining_ -= count;
    // The chunk goes out of buffer_; the next read reuses the storage of the one before.
    buffer_.swap(slowFile_->chunk);
    sent_ = 0;
    sendFlags_ = 0;
    afterSend_ = &HTTPConnection::slowChunkSent;
    sendBuffer();
}

void HTTPConnection::slowChunkSent() {
    if (!bodyOver())
        readChunk();
}

// After a whole chunk: a server gone ends the connection, the last byte sent ends the body.
bool HTTPConnection::bodyOver() {
    if (server_.expired()) {
        cancel();
        return true;
    }
    if (remaining_ < 1) {
        finishBody(false);
        return true;
    }
    return false;
}

// A read in flight keeps its own share of the file, which its reader lets go.
void HTTPConnection::closeSlowFile() {
    if (!slowFile_)
        return;
    if (const auto server = server_.lock())
        asio::post(server->readers, [file = std::move(slowFile_)] {});
    slowFile_.reset();
}

void HTTPConnection::finishBody(bool failed) {
    file_.reset();
    closeSlowFile();
    endTransfer();
    if (failed) {
        cancel();
        return;
    }
    logServed();
    closeGracefully();
}

void HTTPConnection::logServed() {
    const auto outcome =
        openFailure_ ? ": " + *openFailure_ : " (" + std::to_string(length_) + " bytes)";
    if (const auto server = server_.lock())
        writeLog(server->onLog, "HTTP " + std::to_string(status_) + " " + loggedPath_ + outcome);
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
    stopWaiting();
    if (const auto server = server_.lock(); server && server->connections) {
        server->connections->leave(source_, ticket_);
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
    closeSlowFile();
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
