/*
 * Drives servers under test from the client side, over a loopback socket or through a spawned
 * program such as curl. A round trip connects, sends the bytes, reads until the server closes, and
 * leaves the raw answer for the parser to cut into status line, headers and body. The reading
 * methods share one polling helper and turn their time limit into a fixed end time first, so
 * several short reads cannot stretch it. The connection should be checked before use, since a
 * failed connect only leaves the descriptor at -1.
 */
#include "http/HTTPTestClient.h"

#include "core/FdIO.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so that a spawned program inherits
// this environment.
extern char** environ;

namespace tandrel::test {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the descriptor to become readable; false at the deadline.
bool waitReadable(int fd, Clock::time_point until) {
    while (true) {
        // Worked out again on each pass, so a signal that interrupts poll does not restart the
        // full wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        // Less than a millisecond left rounds down to 0 and counts as the deadline. A negative
        // value must not reach poll, which would then wait without limit.
        if (left.count() <= 0)
            return false;
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        // A closed or reset connection also counts as ready; the recv that follows tells it apart
        // from data.
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

HTTPTestClient::HTTPTestClient(std::uint16_t port, int receiveBuffer) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    // Must precede connect, because TCP agrees its window scale during the handshake.
    if (receiveBuffer > 0)
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd_);
        // Marks the client as not connected and keeps the destructor from closing the same number
        // twice.
        fd_ = -1;
    }
}

HTTPTestClient::~HTTPTestClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool HTTPTestClient::send(std::string_view bytes) {
    return fdio::writeAll(fd_, bytes);
}

// Closes the sending half only: the server sees the end of input while its answer can still be
// read.
void HTTPTestClient::finishSending() {
    ::shutdown(fd_, SHUT_WR);
}

std::optional<std::string> HTTPTestClient::readToEnd(std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    std::string received;
    char chunk[65536];
    while (waitReadable(fd_, until)) {
        const auto count = ::recv(fd_, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        // A reset ends the read like a normal close and returns what arrived; the deadline instead
        // drops any partial data.
        if (count <= 0)
            return received;
        received.append(chunk, static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

std::string HTTPTestClient::read(std::size_t count, std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    std::string received;
    char chunk[65536];
    while (received.size() < count && waitReadable(fd_, until)) {
        // Asks for no more than is still missing, so later bytes stay in the socket for the next
        // read. For 100000 bytes the first call asks for 65536.
        const auto got = ::recv(fd_, chunk, std::min(sizeof chunk, count - received.size()), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(chunk, static_cast<std::size_t>(got));
    }
    return received;
}

// Reads and discards pending data, since the end of the stream shows only after it.
bool HTTPTestClient::waitClosed(std::chrono::milliseconds deadline) {
    const auto until = Clock::now() + deadline;
    char chunk[65536];
    while (waitReadable(fd_, until)) {
        const auto count = ::recv(fd_, chunk, sizeof chunk, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return true;
    }
    return false;
}

// Needs a server that closes after answering; a connection kept open runs into the deadline and
// gives nothing.
std::optional<std::string> roundTrip(std::uint16_t port, std::string_view request) {
    HTTPTestClient client(port);
    if (!client.connected() || !client.send(request))
        return std::nullopt;
    return client.readToEnd();
}

// Compares names with exact case and returns the first of several equal ones.
std::optional<std::string> Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name)
            return value;
    return std::nullopt;
}

std::optional<Response> parseResponse(const std::string& raw) {
    const auto headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return std::nullopt;
    Response response;
    std::size_t lineStart = 0;
    while (lineStart < headEnd) {
        // Always found, as the blank line's own CRLF ends the last header. In "HTTP/1.1 200
        // OK\r\nA: b\r\n\r\nhi" the head ends at 21: lines start at 0 and 17, the next start, 23,
        // ends the loop, and the body begins at 25.
        const auto lineEnd = raw.find("\r\n", lineStart);
        const auto line = raw.substr(lineStart, lineEnd - lineStart);
        if (lineStart == 0) {
            response.statusLine = line;
        } else {
            const auto colon = line.find(": ");
            if (colon == std::string::npos)
                return std::nullopt;
            response.headers.emplace_back(line.substr(0, colon), line.substr(colon + 2));
        }
        lineStart = lineEnd + 2;
    }
    response.body = raw.substr(headEnd + 4);
    return response;
}

ProgramResult curl(const std::vector<std::string>& arguments) {
    // The time limit matters because run itself waits without one. The "*" reaches curl
    // unexpanded, as no shell is involved.
    std::vector<std::string> words{"curl",      "--silent", "--show-error", "--max-time", "20",
                                   "--noproxy", "*"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return run(std::move(words));
}

ProgramResult run(std::vector<std::string> words) {
    std::vector<char*> argv;
    // These pointers lead into the strings, so words must not change until the spawn is done.
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramResult result;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on standard output loses the close-on-exec flag and survives in the child, while
    // the pipe's original ends close there. The parent must also close its writing end before
    // reading, or the end of output would never come.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned == 0) {
        char chunk[4096];
        ssize_t count;
        // Output is drained before waiting; a child blocked on a full pipe would otherwise never
        // exit.
        while ((count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0 ||
               (count < 0 && errno == EINTR))
            if (count > 0)
                result.output.append(chunk, static_cast<std::size_t>(count));
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A program ended by a signal gives -1, the same value as one that could not be started.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(pipeEnds[0]);
    return result;
}

std::size_t openDescriptorCount() {
    std::size_t count = 0;
    // The listing holds a descriptor of its own, which is counted too, so compare two counts
    // rather than rely on one.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace tandrel::test
