#pragma once

#include "core/UniqueFd.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tandrel::test {

// A stand-in for the companion application: a Unix listener that the test daemon splices tunnels
// to. Each accepted connection is one tunnel, seen from the device's side.
class TestDevice {
  public:
    TestDevice();
    std::string endpoint() const { return path_; }
    // The next tunnel, or an empty descriptor when none arrives in time.
    UniqueFd accept(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    TempDir dir_;
    std::string path_;
    UniqueFd listener_;
};

struct TestMuxDevice {
    std::int64_t deviceID = 0;
    std::string serial;
    std::string connectionType = "USB";
    // Where Connect splices to; empty refuses the tunnel with Number 3 as usbmuxd does when the
    // port is closed.
    std::string endpoint;
};

// A small usbmuxd on a temporary Unix socket: answers ListDevices with a configurable list (or
// raw bytes), and on Connect splices the client's socket to the device's endpoint.
class TestMuxd {
  public:
    TestMuxd();
    ~TestMuxd();
    TestMuxd(const TestMuxd&) = delete;
    TestMuxd& operator=(const TestMuxd&) = delete;

    // The value for USBMUXD_SOCKET_ADDRESS.
    std::string address() const { return "UNIX:" + path_; }
    // Its socket, for a bridge's `muxdSocket`.
    const std::string& path() const { return path_; }
    void setDevices(std::vector<TestMuxDevice> devices);
    // Sent verbatim, header included, in answer to the next requests of any kind.
    void setRawReply(std::optional<std::string> bytes);
    // The "PortNumber" of the last Connect as received.
    std::uint64_t lastPortNumber() const;
    int connectRequests() const;
    // ListDevices requests so far, counted before the reply goes out: once a client has sent
    // n + 1 of them, it has handled the reply to the n-th.
    int listRequests() const;

    // A daemon packet around an XML plist payload.
    static std::string packet(const std::string& payload, std::uint32_t tag = 1);
    static std::string deviceListReply(const std::vector<TestMuxDevice>& devices);

  private:
    void acceptLoop();
    void serveClient(int client);
    void splice(int client, UniqueFd device);
    void track(int fd);

    TempDir dir_;
    std::string path_;
    UniqueFd listener_;
    mutable std::mutex lock_;
    std::vector<TestMuxDevice> devices_;
    std::optional<std::string> rawReply_;
    std::uint64_t lastPort_ = 0;
    int connects_ = 0;
    int lists_ = 0;
    std::vector<int> open_; // every live descriptor, shut down at the end
    std::vector<std::thread> threads_;
    bool stopping_ = false;
    std::thread acceptor_;
};

// The device's side of one tunnel, with a receive time-out so a broken test cannot hang.
class DeviceTunnel {
  public:
    explicit DeviceTunnel(UniqueFd fd);
    int fd() const { return fd_.get(); }
    bool send(const std::string& json);
    // The next frame's JSON text; nothing on end of stream, error or time-out.
    std::optional<std::string> receive();
    std::optional<std::string> receiveRaw(std::size_t count);
    // True when the Mac side closes the tunnel within the time-out.
    bool closedByPeer();
    void close() { fd_.reset(); }

  private:
    UniqueFd fd_;
};

} // namespace tandrel::test
