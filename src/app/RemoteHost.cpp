#include "app/RemoteHost.h"

#include "app/LocalControlServer.h"
#include "app/LocalControlTrust.h"
#include "core/ThreadName.h"

#include <algorithm>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/post.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <deque>

namespace tandrel {

namespace {
using Local = asio::local::stream_protocol;
using nlohmann::json;
// How long a closing front end waits for its last requests to reach the daemon.
constexpr std::chrono::seconds stopDeadline{5};
} // namespace

// Everything here runs on the socket thread, except the constructor and stop().
struct RemoteHost::Link : std::enable_shared_from_this<Link> {
    Link(std::filesystem::path folder, std::weak_ptr<RemoteHost> host,
         std::shared_ptr<MainThreadExecutor> mainThread)
        : folder(folder), socketPath(localControlSocket(folder).string()), host(std::move(host)),
          mainThread(std::move(mainThread)) {}

    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending; finishStop() releases it, which
    // lets the thread end.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::filesystem::path folder;
    std::string socketPath;
    // Weak, since the host owns this Link: a shared pointer would be a cycle, and the host's
    // destructor, which stops the thread, would never run.
    std::weak_ptr<RemoteHost> host;
    std::shared_ptr<MainThreadExecutor> mainThread;

    Local::socket subscription{io};
    std::string subscriptionBuffer;
    asio::steady_timer retry{io};
    // Whether a snapshot ever came: before that, a daemon that cannot be reached is gone.
    bool attached = false;
    std::chrono::milliseconds lostPause = firstRetryPause;

    Local::socket requests{io};
    bool requestsOpen = false;
    std::deque<std::string> pending; // the first one is in flight while `busy`
    bool busy = false;
    std::string requestBuffer;
    bool stopping = false;
    asio::steady_timer stopTimer{io};

    // Runs `work` on the main thread while the host exists.
    void toHost(std::function<void(RemoteHost&)> work) {
        // The host is locked on the main thread, when the work runs, so work that arrives after
        // the host is gone is dropped.
        mainThread->post([host = host, work = std::move(work)] {
            if (auto alive = host.lock())
                work(*alive);
        });
    }

    // Why the socket about to be used, or just connected, is not the daemon of this user, or
    // cannot be reached at all.
    std::optional<std::string> untrusted(Local::socket& socket) const {
        if (!socket.is_open()) {
            if (auto problem = controlSocketPathProblem(folder))
                return problem;
            return untrustedControlFolder(folder);
        }
        return untrustedControlServer(socket.native_handle());
    }

    void subscribe() {
        std::error_code ignored;
        subscription.close(ignored);
        subscriptionBuffer.clear();
        if (stopping)
            return;
        // While a lost daemon restarts, its folder may be missing: that is only not yet.
        if (auto refusal = untrusted(subscription)) {
            if (!attached)
                toHost([why = *refusal](RemoteHost& host) { writeLog(host.onLog_, why); });
            return lost();
        }
        subscription.async_connect(socketPath, [self = shared_from_this()](std::error_code ec) {
            if (ec)
                return self->lost();
            if (auto refusal = self->untrusted(self->subscription)) {
                self->toHost([why = *refusal](RemoteHost& host) { writeLog(host.onLog_, why); });
                return self->lost();
            }
            static const std::string line = json{{"cmd", "subscribe"}}.dump() + "\n";
            asio::async_write(self->subscription, asio::buffer(line),
                              [self](std::error_code ec, std::size_t) {
                                  if (ec)
                                      return self->lost();
                                  self->readSubscription();
                              });
        });
    }

    void readSubscription() {
        asio::async_read_until(
            subscription, asio::dynamic_buffer(subscriptionBuffer, maxLocalControlLine), '\n',
            [self = shared_from_this()](std::error_code ec, std::size_t n) {
                if (ec)
                    return self->lost();
                auto message =
                    json::parse(self->subscriptionBuffer.substr(0, n - 1), nullptr, false);
                self->subscriptionBuffer.erase(0, n);
                if (message.is_object() && message.value("ok", true) == false) {
                    // Refused while the daemon starts up: ask again shortly.
                    self->retry.expires_after(retryPause);
                    self->retry.async_wait([self](std::error_code waited) {
                        if (!waited)
                            self->subscribe();
                    });
                    return;
                }
                if (message.is_object() && message.value("event", std::string()) == "quit") {
                    // Asked to quit: the daemon is not coming back.
                    self->toHost([](RemoteHost& host) { host.hostGone(); });
                    std::error_code ignored;
                    self->subscription.close(ignored);
                    return;
                }
                if (message.is_object() && message.value("event", std::string()) == "snapshot") {
                    self->attached = true;
                    self->lostPause = firstRetryPause;
                }
                if (message.is_object())
                    self->toHost([message](RemoteHost& host) { host.received(message); });
                self->readSubscription();
            });
    }

    // The subscription ended or could not be made. A daemon never reached is gone; one that went
    // away by itself is waited for, trying again after a pause that grows to maxRetryPause.
    void lost() {
        if (stopping)
            return;
        if (!attached) {
            toHost([](RemoteHost& host) { host.hostGone(); });
            return;
        }
        toHost([](RemoteHost& host) { host.daemonLost(); });
        retry.expires_after(lostPause);
        lostPause = std::min(lostPause * 2, std::chrono::milliseconds(maxRetryPause));
        retry.async_wait([self = shared_from_this()](std::error_code waited) {
            if (!waited)
                self->subscribe();
        });
    }

    // While `busy`, the line only joins the queue, as the running chain of handlers will reach it.
    // Appending to a deque leaves the front line in place, which the write in flight still refers
    // to.
    void send(std::string line) {
        pending.push_back(std::move(line));
        if (!busy)
            sendNext();
    }

    // One request at a time on one connection, so the daemon takes them in the order given.
    void sendNext() {
        if (pending.empty()) {
            busy = false;
            if (stopping)
                finishStop();
            return;
        }
        busy = true;
        if (!requestsOpen) {
            if (auto refusal = untrusted(requests))
                return failed(*refusal);
            requests.async_connect(socketPath, [self = shared_from_this()](std::error_code ec) {
                if (ec)
                    return self->failed("Tandrel's daemon cannot be reached: " + ec.message());
                if (auto refusal = self->untrusted(self->requests))
                    return self->failed(*refusal);
                self->requestsOpen = true;
                self->sendNext();
            });
            return;
        }
        asio::async_write(
            requests, asio::buffer(pending.front()),
            [self = shared_from_this()](std::error_code ec, std::size_t) {
                if (ec)
                    return self->failed("Tandrel's daemon did not take a request: " + ec.message());
                asio::async_read_until(
                    self->requests, asio::dynamic_buffer(self->requestBuffer, maxLocalControlLine),
                    '\n', [self](std::error_code ec, std::size_t n) {
                        if (ec)
                            return self->failed("Tandrel's daemon did not answer: " + ec.message());
                        auto reply =
                            json::parse(self->requestBuffer.substr(0, n - 1), nullptr, false);
                        self->requestBuffer.erase(0, n);
                        if (!reply.is_object() || reply.value("ok", false) != true) {
                            const auto why = reply.is_object() ? reply.value("error", std::string())
                                                               : std::string("a bad reply");
                            self->toHost([why](RemoteHost& host) {
                                writeLog(host.onLog_, "Tandrel's daemon refused: " + why);
                            });
                        }
                        if (!self->pending.empty())
                            self->pending.pop_front();
                        // The daemon closes a connection that waits long without a request:
                        // the next request after a pause opens a new one.
                        if (self->pending.empty()) {
                            std::error_code ignored;
                            self->requests.close(ignored);
                            self->requestsOpen = false;
                        }
                        self->sendNext();
                    });
            });
    }

    // The request in flight is lost; the next one opens a new connection.
    void failed(const std::string& why) {
        std::error_code ignored;
        requests.close(ignored);
        requestsOpen = false;
        requestBuffer.clear();
        if (!pending.empty()) // emptied by a stop that could not wait any longer
            pending.pop_front();
        toHost([why](RemoteHost& host) { writeLog(host.onLog_, why); });
        sendNext();
    }

    // Requests already given still go out (the last may be "quit"), for at most stopDeadline.
    void stop() {
        // Posted, because the caller is on another thread. If endHost() came just before, its
        // request has made `busy` true, and sendNext() finishes the stop once the queue is empty.
        asio::post(io, [self = shared_from_this()] {
            std::error_code ignored;
            self->stopping = true;
            self->retry.cancel();
            self->subscription.close(ignored);
            self->stopTimer.expires_after(stopDeadline);
            self->stopTimer.async_wait([self](std::error_code waited) {
                if (!waited)
                    self->finishStop();
            });
            if (!self->busy)
                self->finishStop();
        });
    }

    // May run twice: closing `requests` fails an operation in flight, whose handler comes back
    // through failed() and sendNext(). Each step here can be repeated without effect.
    void finishStop() {
        std::error_code ignored;
        stopTimer.cancel();
        requests.close(ignored);
        pending.clear();
        work.reset();
    }
};

RemoteHost::RemoteHost(std::shared_ptr<MainThreadExecutor> mainThread, LogSink onLog)
    : mainThread_(std::move(mainThread)), onLog_(std::move(onLog)) {}

std::shared_ptr<RemoteHost> RemoteHost::open(std::filesystem::path controlFolder,
                                             std::shared_ptr<MainThreadExecutor> mainThread,
                                             LogSink onLog) {
    // The host must be in a shared_ptr before Link is made, as Link takes a weak pointer from it.
    std::shared_ptr<RemoteHost> host(new RemoteHost(mainThread, std::move(onLog)));
    host->link_ = std::make_shared<Link>(std::move(controlFolder), host, std::move(mainThread));
    asio::post(host->link_->io, [link = host->link_] { link->subscribe(); });
    host->thread_ = std::thread([link = host->link_] {
        nameThisThread("frontend");
        link->io.run();
    });
    return host;
}

// Can block the calling thread for about stopDeadline when the daemon does not answer the last
// requests.
RemoteHost::~RemoteHost() {
    link_->stop();
    if (thread_.joinable())
        thread_.join();
}

void RemoteHost::received(const json& message) {
    const auto event = message.value("event", std::string());
    if (event == "snapshot") {
        HostState fresh;
        applyJson(fresh, message);
        if (lost())
            writeLog(onLog_, "Tandrel's daemon is back.");
        connected_ = true;
        setLost(false);
        publish(std::move(fresh));
    } else if (event == "change" && connected_) {
        HostState next = state();
        applyJson(next, message);
        publish(std::move(next));
    }
}

void RemoteHost::daemonLost() {
    if (lost())
        return;
    writeLog(onLog_, "Tandrel's daemon has stopped; waiting for it to start again.");
    // What was shared stays in view, marked as not shared any more.
    HostState waiting = state();
    waiting.sharing = false;
    waiting.transferring = false;
    waiting.cable = false;
    waiting.checks.clear();
    waiting.failureWording = Wording{"host.daemonStopped", {}};
    waiting.failure = lostText;
    setLost(true);
    publish(std::move(waiting));
}

// The JSON becomes text on the calling thread, so the socket thread shares no data with the
// caller. The newline ends the request for the reader.
void RemoteHost::request(json request) {
    asio::post(link_->io, [link = link_, line = request.dump() + "\n"]() mutable {
        link->send(std::move(line));
    });
}

void RemoteHost::refresh() {
    // "code" has the daemon read its pairing state again, which it then publishes with the
    // autostart entry's state.
    request({{"cmd", "code"}});
}

void RemoteHost::regeneratePIN() {
    request({{"cmd", "code"}, {"new", true}});
}

void RemoteHost::revokeClient(const std::string& clientId) {
    request({{"cmd", "revoke"}, {"id", clientId}});
}

void RemoteHost::useFolder(const std::filesystem::path& folder) {
    request({{"cmd", "share"}, {"path", folder.string()}});
}

void RemoteHost::startSharing() {
    request({{"cmd", "start"}});
}

void RemoteHost::stopSharing() {
    request({{"cmd", "stop"}});
}

void RemoteHost::choosePort(std::uint16_t port) {
    request({{"cmd", "port"}, {"port", port}});
}

void RemoteHost::setLaunchAtLogin(bool enabled) {
    request({{"cmd", "login"}, {"enabled", enabled}});
}

// Queued behind earlier requests, so those are answered or have failed before the daemon is told
// to quit.
void RemoteHost::endHost() {
    request({{"cmd", "quit"}});
}

} // namespace tandrel
