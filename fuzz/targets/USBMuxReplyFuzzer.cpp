// usbmuxd reply parsing, header and property list, through the real client operations: a small
// daemon on a private Unix socket answers every request with the input. The first byte picks the
// operation (even: list devices, odd: connect); the rest is the reply, header included.
#include "FuzzSupport.h"
#include "usb/USBDevicePort.h"
#include "usb/USBMuxClient.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;

namespace {

class ReplyDaemon {
  public:
    ReplyDaemon() {
        const auto path = (fuzz::scratchDir() / "usbmuxd").string();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0)
            std::abort();
        ::setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + path).c_str(), 1);
        std::thread([this] { serve(); }).detach();
    }

    void setReply(std::string reply) {
        std::lock_guard guard(lock_);
        reply_ = std::move(reply);
    }

  private:
    // Writes the reply, ends the stream so a short reply reads as the end, then waits for the
    // client to close.
    void serve() {
        for (;;) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            std::string reply;
            {
                std::lock_guard guard(lock_);
                reply = reply_;
            }
            std::size_t sent = 0;
            while (sent < reply.size()) {
                const auto n =
                    ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::shutdown(client, SHUT_WR);
            char sink[4096];
            while (::recv(client, sink, sizeof sink, 0) > 0) {
            }
            ::close(client);
        }
    }

    int listener_ = -1;
    std::mutex lock_;
    std::string reply_;
};

ReplyDaemon& daemon() {
    static auto* made = new ReplyDaemon;
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    daemon().setReply(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (data[0] % 2 == 0) {
        auto listed = USBMuxClient::listDevices();
        if (auto* devices = std::get_if<std::vector<Device>>(&listed))
            (void)USBMuxClient::usbDevices(*devices);
    } else {
        auto tunnel = USBMuxClient::connect(1, usbDevicePort);
        (void)tunnel;
    }
    return 0;
}
