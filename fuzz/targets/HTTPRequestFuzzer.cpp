// The whole request path of the file server, on a real loopback connection over a fixture folder
// with secrets next to it: the input is everything the client sends. The target fails if a single
// byte of a file outside the folder is served, or if a connection does not end.
#include "FuzzSupport.h"
#include "http/FileWorkers.h"
#include "http/HTTPConnection.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;

namespace {

struct Harness {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io, {asio::ip::address_v4::loopback(), 0}};
    FileWorkers openers{1, "http-open"};
    std::shared_ptr<const FileServerCore> core;
    std::uint32_t exchanges_ = 0;

    Harness() {
        auto made = std::make_shared<FileServerCore>();
        made->folder = std::make_shared<FolderOpener>(fuzz::escapeFixture().root);
        made->openers = openers.context().get_executor();
        made->readers = made->openers;
        openers.start();
        made->auth = [](const std::string& id, const std::string& token) {
            if (id == "c" && token == "t")
                return AuthOutcome::ok;
            return id == "r" ? AuthOutcome::revoked : AuthOutcome::fail;
        };
        made->transferActivity = std::make_shared<TransferActivity>();
        made->headTimeout = std::chrono::milliseconds(2000);
        made->sendTimeout = std::chrono::milliseconds(2000);
        core = made;
    }

    // Sends `request`, then the end of the stream, and returns the whole answer.
    std::string exchange(std::string_view request) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int buffer = 1 << 20;
        ::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
        // The server closes first, so each finished exchange leaves its address pair waiting
        // for a minute; a source address of its own per exchange keeps the pairs from running
        // out. 2^22 addresses (127.64.0.0/10) last well over that minute at any speed reached.
        sockaddr_in source{};
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = htonl(0x7F400000 | (++exchanges_ & 0x3FFFFF));
        ::bind(client, reinterpret_cast<sockaddr*>(&source), sizeof(source));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(acceptor.local_endpoint().port());
        if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            // libFuzzer's timer signal can interrupt the connect, which then goes on by itself.
            pollfd writable{client, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            if (errno != EINTR || ::poll(&writable, 1, 5000) != 1 ||
                ::getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
                std::perror("connect");
                std::abort();
            }
        }
        auto connection = std::make_shared<HTTPConnection>(
            io,
            UniqueFd(::accept4(acceptor.native_handle(), nullptr, nullptr,
                               SOCK_NONBLOCK | SOCK_CLOEXEC)),
            core, "127.0.0.1");
        connection->start();
        connection.reset();

        // A loopback socket holds far more than the longest input.
        std::size_t sent = 0;
        while (sent < request.size()) {
            const auto n = ::send(client, request.data() + sent, request.size() - sent,
                                  MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(client, SHUT_WR);

        std::string answer;
        char chunk[65536];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        for (;;) {
            io.poll();
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, io.stopped() ? 100 : 1) > 0) {
                const auto n = ::recv(client, chunk, sizeof chunk, 0);
                if (n <= 0 && io.stopped())
                    break;
                if (n > 0)
                    answer.append(chunk, static_cast<std::size_t>(n));
            }
            if (std::chrono::steady_clock::now() > deadline) {
                std::fprintf(stderr, "the connection did not end\n");
                std::abort();
            }
        }
        io.restart();
        ::close(client);
        return answer;
    }
};

Harness& harness() {
    static Harness* made = [] {
        auto* h = new Harness;
        // A server that serves nothing must not pass.
        const auto answer = h->exchange("GET /files/a.txt HTTP/1.1\r\nX-Tandrel-Client-Id: c\r\n"
                                        "Authorization: Bearer t\r\n\r\n");
        if (answer.find("200 OK") == std::string::npos || !answer.ends_with("\r\n\r\nalpha")) {
            std::fprintf(stderr, "fixture not served: %s\n", answer.c_str());
            std::abort();
        }
        return h;
    }();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto answer =
        harness().exchange(std::string_view(reinterpret_cast<const char*>(data), size));
    if (answer.find(fuzz::secretByte) != std::string::npos) {
        std::fprintf(stderr, "served bytes from outside the folder\n");
        std::abort();
    }
    if (!answer.empty() && !answer.starts_with("HTTP/1.1 "))
        std::abort();
    return 0;
}
