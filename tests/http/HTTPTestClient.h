#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel::test {

// A plain blocking TCP client for 127.0.0.1 that sends exactly the bytes a test gives it.
class HTTPTestClient {
  public:
    // receiveBuffer > 0 shrinks the socket's receive buffer before connecting (a slow reader).
    explicit HTTPTestClient(std::uint16_t port, int receiveBuffer = 0);
    ~HTTPTestClient();
    HTTPTestClient(const HTTPTestClient&) = delete;
    HTTPTestClient& operator=(const HTTPTestClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(std::string_view bytes);
    void finishSending();
    // Reads until the server closes or the deadline passes; nothing on the deadline.
    std::optional<std::string>
    readToEnd(std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // Reads up to `count` bytes; fewer when the peer closes first.
    std::string read(std::size_t count,
                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
    // True when the server closed the connection (EOF or reset) within the deadline.
    bool waitClosed(std::chrono::milliseconds deadline);

  private:
    int fd_ = -1;
};

// One request, the whole answer: status line through body.
std::optional<std::string> roundTrip(std::uint16_t port, std::string_view request);

struct Response {
    std::string statusLine;
    std::vector<std::pair<std::string, std::string>> headers; // in arrival order
    std::string body;
    std::optional<std::string> header(std::string_view name) const;
};
std::optional<Response> parseResponse(const std::string& raw);

// Runs a program (no shell); returns its exit status and standard output.
struct ProgramResult {
    int status = -1;
    std::string output;
};
ProgramResult run(std::vector<std::string> words);
// curl, quiet, with a time limit and no proxy, then the given arguments.
ProgramResult curl(const std::vector<std::string>& arguments);

// Open descriptors of this process.
std::size_t openDescriptorCount();

} // namespace tandrel::test
