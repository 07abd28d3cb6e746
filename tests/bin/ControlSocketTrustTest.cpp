// The local control socket as another user could fake it: a runtime folder made first, or a
// server of another user behind the socket. tandrelctl must not believe it, and tandreld must not
// start without a socket of its own.
#include "support/DaemonProcess.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tandrel::test;
namespace fs = std::filesystem;

namespace {

constexpr uid_t otherUser = 65534;
constexpr const char* fakeCode = "999999";

// Who makes the impostor's folder and who listens on its socket.
struct Impostor {
    const char* name;
    uid_t folderOwner; // makes the folder, binds the socket
    mode_t folderMode; // of the folder it makes
    uid_t listener;    // runs the server: another user's SO_PEERCRED when not folderOwner
    const char* clientSays;
    const char* daemonSays; // why tandreld refuses to start beside it; null when it need not
};

std::string daemonCommand() {
    // The bound only turns a hang into a failure; a correct start-up refusal is immediate.
    return "timeout 60 " + (binDir() / "tandreld").string();
}

// A server in a forked child that answers every request as a running instance would, with a
// made-up code and "ok". It leaves when the test closes its end of `stop`.
class ImpostorProcess {
  public:
    ImpostorProcess(const Impostor& impostor, const fs::path& folder) {
        int ready[2];
        int stop[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(stop, O_CLOEXEC) != 0)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s",
                      (folder / "control.sock").c_str());
        const std::string reply =
            std::string(R"({"ok":true,"code":")") + fakeCode + R"(","devices":[]})" + "\n";
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only system calls from here: the parent may have had other threads.
            ::close(ready[0]);
            ::close(stop[1]);
            auto become = [](uid_t uid) {
                return uid == ::getuid() ||
                       (::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0);
            };
            if (!become(impostor.folderOwner))
                ::_exit(1);
            ::umask(0);
            if (::mkdir(folder.c_str(), impostor.folderMode) != 0)
                ::_exit(2);
            const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (listener < 0 ||
                ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(3);
            // The credentials a client sees are those of the process that listens.
            if (!become(impostor.listener) || ::listen(listener, 8) != 0)
                ::_exit(4);
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(5);
            for (;;) {
                pollfd waits[2] = {{listener, POLLIN, 0}, {stop[0], POLLIN, 0}};
                if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                    ::_exit(6);
                if (waits[1].revents != 0)
                    ::_exit(0);
                if (waits[0].revents == 0)
                    continue;
                const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0)
                    continue;
                char c = 0;
                while (::read(client, &c, 1) == 1 && c != '\n') {
                }
                if (c == '\n')
                    (void)!::write(client, reply.data(), reply.size());
                ::close(client);
            }
        }
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char c = 0;
        ready_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~ImpostorProcess() {
        if (stop_ >= 0)
            ::close(stop_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    ImpostorProcess(const ImpostorProcess&) = delete;
    ImpostorProcess& operator=(const ImpostorProcess&) = delete;

    bool ready() const { return ready_; }

  private:
    pid_t pid_ = -1;
    int stop_ = -1;
    bool ready_ = false;
};

// Runs tandrelctl against `impostor` in a runtime folder of its own, and tandreld when it names
// what the daemon must say.
void expectNotBelieved(const Impostor& impostor) {
    DaemonProcess idle; // never started: only its environment is used
    // Like /tmp: anyone may make an entry in the runtime folder's parent.
    ::chmod(idle.dir().path().c_str(), 0755);
    ::chmod(idle.runtime().c_str(), 01777);
    const fs::path folder = idle.runtime() / "tandrel";
    const ImpostorProcess server(impostor, folder);
    ASSERT_TRUE(server.ready());

    for (const auto* command : {"code", "revoke dev-1", "--json devices"}) {
        const auto result = idle.ctl(command);
        EXPECT_EQ(result.exitCode, 1) << command << ": " << result.out;
        EXPECT_NE(result.out.find(impostor.clientSays), std::string::npos)
            << command << ": " << result.out;
        EXPECT_EQ(result.out.find(fakeCode), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("Removed device"), std::string::npos) << result.out;
    }
    if (!impostor.daemonSays)
        return;
    fs::create_directories(idle.settingsFile().parent_path());
    std::ofstream(idle.settingsFile()) << "{\"port\": " << idle.port() << "}\n";
    const auto result = idle.run(daemonCommand());
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(result.out.find("Cannot start: Could not open the local control socket: " +
                              folder.string() + " " + impostor.daemonSays),
              std::string::npos)
        << result.out;
}

} // namespace

TEST(ControlSocketTrust, ARuntimeFolderOrServerOfAnotherUserIsNotBelievedNorServedIn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root";
    const Impostor impostors[] = {
        {"a folder of another user, made before the instance", otherUser, 0777, otherUser,
         "is not a folder owned by this user with mode 0700", "is not a folder owned by this user"},
        {"a private folder of this user, a server of another user", 0, 0700, otherUser,
         "is served by user 65534, not by this user", nullptr},
    };
    for (const auto& impostor : impostors) {
        SCOPED_TRACE(impostor.name);
        expectNotBelieved(impostor);
    }
}

TEST(ControlSocketTrust, AFolderOthersMayEnterIsNotBelieved) {
    expectNotBelieved({"a folder of this user open to others", ::getuid(), 0755, ::getuid(),
                       "is not a folder owned by this user with mode 0700", nullptr});
}

TEST(ControlSocketTrust, TandreldDoesNotStartWhenItsSocketFolderCannotBeMade) {
    DaemonProcess daemon;
    const fs::path folder = daemon.runtime() / "tandrel";
    std::ofstream(folder).flush();
    fs::create_directories(daemon.settingsFile().parent_path());
    std::ofstream(daemon.settingsFile()) << "{\"port\": " << daemon.port() << "}\n";
    const auto result = daemon.run(daemonCommand());
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(result.out.find("Cannot start: Could not open the local control socket: " +
                              folder.string() + " is not a folder owned by this user"),
              std::string::npos)
        << result.out;
}

// A runtime folder so long that the socket's path does not fit a Unix socket address: every
// program says so in one line naming the path and exits with 1, none aborts.
TEST(ControlSocketTrust, ARuntimeFolderTooLongForTheSocketIsNamedAndRefused) {
    DaemonProcess idle; // never started: only its environment is used
    std::string runtime = (idle.dir() / "r").string();
    runtime += std::string(runtime.size() < 115 ? 115 - runtime.size() : 1, 'r');
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directories(idle.settingsFile().parent_path());
    std::ofstream(idle.settingsFile()) << "{\"port\": " << idle.port() << "}\n";
    const std::string socket = runtime + "/tandrel/control.sock";
    const std::string problem = "The control socket's path " + socket + " is " +
                                std::to_string(socket.size()) +
                                " bytes long, more than the 107 a Unix socket takes; set "
                                "XDG_RUNTIME_DIR to a shorter folder.\n";
    const std::string inRuntime = "env XDG_RUNTIME_DIR=" + runtime + " ";
    const std::string ctl = (binDir() / "tandrelctl").string();
    const std::pair<std::string, std::string> runs[] = {
        {inRuntime + daemonCommand(), "Cannot start: Could not open the local control socket: "},
        {inRuntime + ctl + " status", "tandrelctl: "},
        {inRuntime + ctl + " watch", "tandrelctl: "},
    };
    for (const auto& [command, prefix] : runs) {
        const auto result = idle.run(command);
        EXPECT_EQ(result.exitCode, 1) << command << ": " << result.out;
        EXPECT_NE(result.out.find(prefix + problem), std::string::npos)
            << command << ": " << result.out;
        EXPECT_EQ(result.out.find("terminate"), std::string::npos) << result.out;
    }
}
