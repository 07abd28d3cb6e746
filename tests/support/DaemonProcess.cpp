#include "support/DaemonProcess.h"

#include "support/Eventually.h"

#include <arpa/inet.h>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tandrel::test {

namespace {

int bindLoopback(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in addr{};
    socklen_t size = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    return ntohs(addr.sin_port);
}

} // namespace

std::filesystem::path binDir() {
    if (const char* dir = std::getenv("TANDREL_BIN_DIR"))
        return dir;
    return "build/bin";
}

std::uint16_t freePortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int first = bindLoopback(0);
        const std::uint16_t port = boundPort(first);
        const int second = port < 65534 ? bindLoopback(port + 1) : -1;
        ::close(first);
        if (second >= 0) {
            ::close(second);
            return port;
        }
    }
    return 0;
}

DaemonProcess::DaemonProcess() : port_(freePortPair()) {
    std::filesystem::create_directories(home());
    std::filesystem::create_directories(runtime());
    std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all);
    settings["port"] = std::to_string(port_);
}

DaemonProcess::~DaemonProcess() {
    if (pid_ > 0)
        stop();
}

std::string DaemonProcess::environment() const {
    return "HOME=" + home().string() + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
           " XDG_RUNTIME_DIR=" + runtime().string();
}

bool DaemonProcess::start() {
    std::filesystem::create_directories(settingsFile().parent_path());
    {
        std::ofstream out(settingsFile());
        out << "{";
        const char* separator = "";
        for (const auto& [key, value] : settings) {
            out << separator << "\"" << key << "\": " << value;
            separator = ", ";
        }
        out << "}\n";
    }
    const std::string daemon = (binDir() / "tandreld").string();
    const std::string errFile = (dir_ / "tandreld.err").string();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execl(daemon.c_str(), daemon.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Ready once the control socket answers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ctl("status").exitCode == 0)
            return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

int DaemonProcess::stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

CommandResult DaemonProcess::ctl(const std::string& arguments, const std::string& prefix) const {
    return run(prefix + " " + (binDir() / "tandrelctl").string() + " " + arguments);
}

CommandResult DaemonProcess::run(const std::string& commandLine) const {
    const std::string command = "env " + environment() + " " + commandLine + " 2>&1";
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool DaemonProcess::logged(const std::string& text) const {
    return eventually([&] { return stderrText().find(text) != std::string::npos; });
}

std::string DaemonProcess::stderrText() const {
    std::ifstream in(dir_ / "tandreld.err");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace tandrel::test
