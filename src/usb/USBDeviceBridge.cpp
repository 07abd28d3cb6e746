/*
 * Finds cabled devices on a timer and serves files to each over a tunnel. The poll thread runs
 * arm() and poll(), which hands devices without a session to startSession(); that starts a
 * detached thread, where runSession() blocks until the session is over and endSession() makes the
 * device eligible again. The set of active ids, guarded by sessionLock_, ties the two sides
 * together, and a generation number makes timers from before a start() or stop() harmless.
 */
#include "usb/USBDeviceBridge.h"

#include "core/ThreadName.h"
#include "usb/USBDevicePort.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <system_error>
#include <thread>

namespace tandrel {

// The "tdr-usb" queue: one thread running the poll timer. Shared with that thread, so that a bridge
// whose last owner lets go inside a poll can be destroyed there while the loop winds down.
struct USBDeviceBridge::PollLoop {
    asio::io_context io;
    // Keeps run() from returning while no timer or posted work is pending, as before start() or
    // after stop().
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    asio::steady_timer timer{io};
    std::thread thread;
};

std::shared_ptr<USBDeviceBridge> USBDeviceBridge::create(UsbBridgeConfig config,
                                                         USBSessionTimeouts timeouts,
                                                         ThreadStarter startThread) {
    return std::shared_ptr<USBDeviceBridge>(
        new USBDeviceBridge(std::move(config), timeouts, std::move(startThread)));
}

USBDeviceBridge::USBDeviceBridge(UsbBridgeConfig config, USBSessionTimeouts timeouts,
                                 ThreadStarter startThread)
    : loop_(std::make_shared<PollLoop>()), rootURL_(config.root),
      serverID_(std::move(config.serverId)), revision_(std::move(config.revision)),
      onLog_(std::move(config.onLog)), onPathChange_(std::move(config.onPathChange)),
      onListingRefused_(std::move(config.onListingRefused)),
      transferActivity_(std::move(config.transferActivity)),
      muxdSocket_(config.muxdSocket.empty() ? USBMuxClient::daemonSocketPath()
                                            : std::move(config.muxdSocket)),
      timeouts_(timeouts), startThread_(std::move(startThread)) {
    // The thread captures the loop and not the bridge; a strong reference to the bridge here would
    // keep it alive forever.
    loop_->thread = std::thread([loop = loop_] {
        nameThisThread("usb");
        loop->io.run();
    });
}

USBDeviceBridge::~USBDeviceBridge() {
    loop_->work.reset();
    loop_->io.stop();
    // The last reference may be the one locked in a timer handler, which puts this destructor on
    // the poll thread; a thread cannot join itself.
    if (loop_->thread.get_id() == std::this_thread::get_id())
        loop_->thread.detach(); // the thread's own reference keeps the loop until run() returns
    else
        loop_->thread.join();
}

void USBDeviceBridge::start() {
    // Stopping first makes a repeated start() begin afresh. Both calls bump the generation, so the
    // first start() goes from 0 to 2 and arms its timer under 2.
    stop();
    std::uint64_t generation = ++generation_;
    {
        std::lock_guard guard(sessionLock_);
        polling_ = true;
    }
    // The timer is touched only on the poll thread, hence the post. The cancel posted by stop()
    // was queued earlier and runs first, so it cannot hit the timer armed here.
    asio::post(loop_->io, [weak = weak_from_this(), generation] {
        if (auto self = weak.lock())
            self->arm(generation, true);
    });
}

void USBDeviceBridge::stop() {
    // Bumped before the cancel is queued, so a timer handler that is already due sees a stale
    // generation and returns.
    ++generation_;
    asio::post(loop_->io, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->loop_->timer.cancel();
    });
    bool wasActive;
    {
        std::lock_guard guard(sessionLock_);
        wasActive = !activeDeviceIDs_.empty();
        activeDeviceIDs_.clear();
        polling_ = false;
    }
    // Called after the lock is released, so the callback may call back into the bridge without
    // deadlocking on sessionLock_.
    if (wasActive && onPathChange_)
        onPathChange_(false);
}

// On the poll thread.
void USBDeviceBridge::arm(std::uint64_t generation, bool first) {
    if (generation != generation_)
        return;
    auto& timer = loop_->timer;
    // Later expiries count from the previous expiry, not from now, so the time a poll takes does
    // not add up: polls fall due at 400, 1200 and 2000 ms. If one overruns its interval, the next
    // is already due and follows at once.
    if (first)
        timer.expires_after(firstPoll);
    else
        timer.expires_at(timer.expiry() + pollInterval);
    timer.async_wait([weak = weak_from_this(), generation](const std::error_code& error) {
        if (error)
            return;
        auto self = weak.lock();
        if (!self || generation != self->generation_)
            return;
        self->poll();
        // arm() compares the generation again, which ends the chain if stop() ran during the poll.
        self->arm(generation, false);
    });
}

void USBDeviceBridge::poll() {
    auto listed = USBMuxClient::listDevices(muxdSocket_);
    auto* devices = std::get_if<std::vector<Device>>(&listed);
    // A failed listing only skips this round; the timer is armed again regardless.
    if (!devices)
        return;
    // A copy, because startSession() takes the same non-recursive lock. It may be out of date by
    // then, so startSession() checks the id again.
    std::set<std::int64_t> active;
    {
        std::lock_guard guard(sessionLock_);
        active = activeDeviceIDs_;
    }
    for (const auto& device : USBMuxClient::usbDevices(*devices))
        if (!active.contains(device.deviceID))
            startSession(device);
}

void USBDeviceBridge::startSession(const Device& device) {
    std::size_t count;
    {
        std::lock_guard guard(sessionLock_);
        // A poll that was running while stop() ran starts nothing.
        if (!polling_ || activeDeviceIDs_.contains(device.deviceID))
            return;
        // Entered before the thread exists, so that the next poll does not start a second session
        // for the same device.
        activeDeviceIDs_.insert(device.deviceID);
        count = activeDeviceIDs_.size();
    }
    // Only the step from no device to one is reported here; a second device leaves the path as it
    // was.
    if (count == 1 && onPathChange_)
        onPathChange_(true);
    log("USB device " +
        (device.udid.empty() ? "#" + std::to_string(device.deviceID) : device.udid));

    // The device's queue: a thread that blocks for the whole session. Without one (the system
    // is out of threads) this device waits for a later poll; nothing else is affected.
    std::function<void()> body = [weak = weak_from_this(), id = device.deviceID] {
        nameThisThread("usb", static_cast<std::uint64_t>(id));
        // From here the session holds a strong reference, so the bridge outlives runSession(). If
        // the bridge is already gone, the thread just ends.
        if (auto self = weak.lock())
            self->runSession(id);
    };
    try {
        (startThread_ ? startThread_(std::move(body)) : std::thread(body)).detach();
    } catch (const std::system_error& error) {
        log("USB session refused: could not start a thread (" + std::string(error.what()) + ")");
        // Takes the id out again; otherwise later polls would treat the device as active and never
        // retry it.
        endSession(device.deviceID);
    }
}

void USBDeviceBridge::runSession(std::int64_t deviceID) {
    auto connected = USBMuxClient::connect(deviceID, usbDevicePort, muxdSocket_);
    // With no tunnel the id is released at once, so a later poll tries again for as long as the
    // device is listed.
    if (!std::holds_alternative<UniqueFd>(connected)) {
        endSession(deviceID);
        return;
    }
    const std::string tag = "(#" + std::to_string(deviceID) + ")";
    log("USB path ready " + tag);
    // Each session has its own server, used on this thread alone, while the root, callbacks and
    // transfer activity come from the bridge.
    USBFileServer server(rootURL_, serverID_, revision_, timeouts_);
    server.onLog = [weak = weak_from_this()](const std::string& line) {
        if (auto self = weak.lock())
            self->log(line);
    };
    server.transferActivity = transferActivity_;
    server.onListingRefused = onListingRefused_;
    // Takes over the tunnel's descriptor and blocks until the session is over; only then is the id
    // released.
    server.serve(std::move(std::get<UniqueFd>(connected)));
    log("USB path idle " + tag);
    endSession(deviceID);
}

void USBDeviceBridge::endSession(std::int64_t deviceID) {
    std::size_t count;
    {
        std::lock_guard guard(sessionLock_);
        activeDeviceIDs_.erase(deviceID);
        count = activeDeviceIDs_.size();
    }
    // Reports after every ending, not just the last: with two devices active, the first to end
    // gives true again and the second gives false.
    if (onPathChange_)
        onPathChange_(count != 0);
}

} // namespace tandrel
