/*
 * Answers questions about the connection on one worker thread. check posts the question to the
 * io_context, where it replaces the last one and runChecks reports on it through onReport; netlink
 * notices arm a timer that runs the shorter runNetworkChecks for the question then stored. As
 * handlers run one at a time on that thread, the question and the netlink state need no lock.
 * start must come before check, which otherwise drops the question.
 */
#include "doctor/ConnectionDoctor.h"

#include "core/ThreadName.h"
#include "doctor/FirewallCheck.h"
#include "doctor/SystemBus.h"

#include <asio/executor_work_guard.hpp>
#include <asio/post.hpp>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

namespace tandrel {

ConnectionDoctor::ConnectionDoctor(DoctorConfig config) : config_(std::move(config)) {}

ConnectionDoctor::~ConnectionDoctor() {
    stop();
}

void ConnectionDoctor::start() {
    if (io_)
        return;
    io_ = std::make_unique<asio::io_context>(1);
    keepRunning_.emplace(io_->get_executor());
    // Posted before the thread exists, so it is the first handler to run there, ahead of the first
    // question. The work guard keeps run() from returning between handlers.
    asio::post(*io_, [this] { openNetlink(); });
    thread_ = std::thread([io = io_.get()] {
        nameThisThread("doctor");
        io->run();
    });
}

void ConnectionDoctor::stop() {
    if (!io_)
        return;
    // Once the socket and the timer are gone, nothing is left to run and the thread ends.
    asio::post(*io_, [this] {
        netlink_.reset();
        settle_.reset();
        settling_ = false;
    });
    // Without the guard, run() returns once the handlers that are left are done. The io_context is
    // destroyed only after the join, since the thread still uses it.
    keepRunning_.reset();
    thread_.join();
    io_.reset();
}

void ConnectionDoctor::check(DoctorQuestion question) {
    if (!io_)
        return;
    asio::post(*io_, [this, question = std::move(question)]() mutable {
        question_ = std::move(question);
        runChecks();
    });
}

void ConnectionDoctor::openNetlink() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return; // no change notices: the checks still run when asked
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    netlink_.emplace(*io_, fd); // the descriptor now owns fd
    settle_.emplace(*io_);
    readNetlink();
}

void ConnectionDoctor::readNetlink() {
    netlink_->async_wait(asio::posix::stream_descriptor::wait_read, [this](std::error_code error) {
        // A wait that completed just before stop cleared netlink_ carries no error, so the
        // optional is tested too.
        if (error || !netlink_)
            return; // stopped
        // What changed does not matter: every check reads the system afresh.
        std::array<char, 8192> buffer;
        while (::recv(netlink_->native_handle(), buffer.data(), buffer.size(), 0) > 0) {
        }
        // Notices at 0, 200 and 400 ms lead to one check at 500 ms; a notice at 600 ms starts a
        // new wait.
        if (!settling_) {
            settling_ = true;
            settle_->expires_after(settlePeriod);
            settle_->async_wait([this](std::error_code waitError) {
                settling_ = false;
                // Until the first check() there is no question, and so nothing to report on.
                if (!waitError && question_)
                    runNetworkChecks();
            });
        }
        readNetlink();
    });
}

void ConnectionDoctor::runChecks() {
    const DoctorQuestion& q = *question_;
    DoctorReport report{
        q.ticket,
        {checkFirewall(config_.systemBus, config_.ufwConfig, q),
         checkNetwork(interfaceAddresses(),
                      networkManagerRuns(config_.systemBus, config_.networkManagerRunDir)),
         checkPorts(q.controlPort), checkFolder(q.folder, lastSeen_),
         checkWatchLimit(q.folder, q.watchLimitReached, config_.watchLimitFile),
         checkCable(config_.usbmuxdSocket, config_.usbmuxdProgram)}};
    if (config_.onReport)
        config_.onReport(std::move(report));
}

// The folder and the watch limit (a walk of the whole tree) do not depend on the network.
void ConnectionDoctor::runNetworkChecks() {
    const DoctorQuestion& q = *question_;
    DoctorReport report{
        q.ticket,
        {checkFirewall(config_.systemBus, config_.ufwConfig, q),
         checkNetwork(interfaceAddresses(),
                      networkManagerRuns(config_.systemBus, config_.networkManagerRunDir))}};
    if (config_.onReport)
        config_.onReport(std::move(report));
}

} // namespace tandrel
