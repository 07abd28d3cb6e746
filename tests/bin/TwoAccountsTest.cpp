// Two accounts on one computer: the port pair this account stored is held by another account's
// listener, and the daemon's failure and the doctor name that account; with a pair of its own,
// chosen with tandrelctl port, each account's tandreld shares its own folder.
#include "support/DaemonProcess.h"
#include "support/PortPair.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

using namespace tandrel::test;

namespace {

// A TCP listener on `port`, or one of the system's choice (IPv6 and IPv4), run by another uid in a
// child process that ends when the test closes its pipe, or with the test.
class ForeignListener {
  public:
    explicit ForeignListener(uid_t uid, std::uint16_t port = 0) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent ||
                ::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
                ::setresuid(uid, uid, uid) != 0)
                ::_exit(3);
            const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
            const int off = 0;
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(port);
            socklen_t length = sizeof address;
            if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
                ::listen(fd, 4) != 0 ||
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
                ::_exit(4);
            const std::uint16_t bound = ntohs(address.sin6_port);
            if (::write(fromChild[1], &bound, sizeof bound) != sizeof bound)
                ::_exit(5);
            char ignored;
            while (::read(toChild[0], &ignored, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        release_ = toChild[1];
        if (::read(fromChild[0], &port_, sizeof port_) != sizeof port_)
            port_ = 0;
        ::close(fromChild[0]);
    }
    ~ForeignListener() {
        if (release_ >= 0)
            ::close(release_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    ForeignListener(const ForeignListener&) = delete;
    ForeignListener& operator=(const ForeignListener&) = delete;

    std::uint16_t port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace

TEST(TwoAccounts, APortHeldByAnotherAccountNamesThatAccount) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    const passwd* nobody = ::getpwuid(65534);
    const struct {
        uid_t uid;
        std::string account;
    } cases[] = {
        {61234, "uid 61234"}, // no account of that uid here
        {65534, nobody ? nobody->pw_name : "uid 65534"},
    };
    for (const auto& c : cases) {
        ForeignListener other(c.uid);
        ASSERT_NE(other.port(), 0) << "the listener of uid " << c.uid << " did not start";
        const std::string port = std::to_string(other.port());
        DaemonProcess daemon;
        daemon.usePort(other.port());
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();

        const std::string failure =
            "Could not bind port " + port + ": it is used by another account (" + c.account + ").";
        const auto status = daemon.ctl("status");
        EXPECT_NE(status.out.find("Problem:  " + failure + "\n"), std::string::npos) << status.out;
        const auto asJson = nlohmann::json::parse(daemon.ctl("--json status").out, nullptr, false);
        EXPECT_EQ(asJson.value("failure", nlohmann::json()), failure) << asJson.dump();

        const auto doctor = daemon.ctl("doctor");
        EXPECT_EQ(doctor.exitCode, 1) << doctor.out;
        EXPECT_NE(doctor.out.find("PROBLEM  Ports: " + port + " is used by another account (" +
                                  c.account + ")\n"),
                  std::string::npos)
            << doctor.out;
        // Another pair, which nobody listens on.
        const auto fix = doctor.out.find("fix: tandrelctl port ");
        ASSERT_NE(fix, std::string::npos) << doctor.out;
        const int suggested = std::atoi(doctor.out.c_str() + fix + 21);
        EXPECT_GT(suggested, 0) << doctor.out;
        EXPECT_NE(suggested, other.port()) << doctor.out;
    }
}

// Two users, each with a tandreld of their own: the second starts on the pair the first serves
// on, names the first user, and serves after one choice of another pair.
TEST(TwoAccounts, TheSecondAccountSharesAfterChoosingAnotherPort) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can run a daemon as another account";
    const passwd* nobody = ::getpwuid(65534);
    const std::string account = nobody ? nobody->pw_name : "uid 65534";
    DaemonProcess first;
    ASSERT_NE(first.port(), 0) << "no free pair of ports";
    first.runAs(65534);
    ASSERT_TRUE(first.start()) << first.stderrText();
    ASSERT_NE(first.ctl("status").out.find("Sharing:  yes"), std::string::npos)
        << first.ctl("status").out;

    DaemonProcess second;
    second.usePort(first.port());
    ASSERT_TRUE(second.start()) << second.stderrText();
    const auto status = second.ctl("status");
    EXPECT_NE(status.out.find("Sharing:  no\nProblem:  Could not bind port " +
                              std::to_string(first.port()) + ": it is used by another account (" +
                              account + ").\n"),
              std::string::npos)
        << status.out;
    const auto doctor = second.ctl("doctor");
    EXPECT_EQ(doctor.exitCode, 1) << doctor.out;
    const auto fix = doctor.out.find("fix: tandrelctl port ");
    ASSERT_NE(fix, std::string::npos) << doctor.out;

    // The pair the doctor names; another test may take it first, and then another free one.
    auto chosen = static_cast<std::uint16_t>(std::atoi(doctor.out.c_str() + fix + 21));
    CommandResult moved = second.ctl("port " + std::to_string(chosen));
    for (int attempt = 0; attempt < 20 && moved.exitCode != 0; ++attempt) {
        chosen = freePortPair();
        moved = second.ctl("port " + std::to_string(chosen));
    }
    ASSERT_EQ(moved.exitCode, 0) << moved.out;
    // What is said is about the new pair: the old one's holder is not a problem of it.
    EXPECT_NE(moved.out.find("Sharing:  yes\n"), std::string::npos) << moved.out;
    EXPECT_EQ(moved.out.find("another account"), std::string::npos) << moved.out;
    const auto asJson = nlohmann::json::parse(second.ctl("--json status").out, nullptr, false);
    EXPECT_EQ(asJson.value("controlPort", 0), chosen) << asJson.dump();
    const auto recheck = second.ctl("doctor");
    EXPECT_NE(recheck.out.find("ok       Ports: no other account uses " + std::to_string(chosen) +
                               " and " + std::to_string(chosen + 1) + "\n"),
              std::string::npos)
        << recheck.out;
    // Both share, each its own folder on its own pair.
    for (const DaemonProcess* daemon : {&first, &second}) {
        const auto s = nlohmann::json::parse(daemon->ctl("--json status").out, nullptr, false);
        EXPECT_EQ(s.value("sharing", false), true) << s.dump();
        EXPECT_EQ(s.value("folder", std::string()), (daemon->home() / "Tandrel").string());
        const auto http = second.run("curl -s -o /dev/null -w '%{http_code}' http://127.0.0.1:" +
                                     std::to_string(s.value("httpPort", 0)) + "/anything");
        EXPECT_EQ(http.out.size(), 3u) << http.out;
        EXPECT_NE(http.out, "000") << "nothing answers on " << s.value("httpPort", 0);
    }
}

// The pair's second port, the file server's, held by another account: named as the first is.
TEST(TwoAccounts, AnHTTPPortHeldByAnotherAccountNamesThatAccount) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another account";
    // A free pair; another test may take either port first, and then the next pair is tried.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::uint16_t control = freePortPair();
        ForeignListener other(61234, static_cast<std::uint16_t>(control + 1));
        if (other.port() == 0)
            continue;
        DaemonProcess daemon;
        daemon.usePort(control);
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
        const auto failure = nlohmann::json::parse(daemon.ctl("--json status").out, nullptr, false)
                                 .value("failure", std::string());
        if (failure.starts_with("Could not bind port " + std::to_string(control) + "."))
            continue; // the control port was taken meanwhile
        EXPECT_EQ(failure, "Could not bind port " + std::to_string(other.port()) +
                               ": it is used by another account (uid 61234).");
        EXPECT_TRUE(daemon.logged("Serve failed: " + failure)) << daemon.stderrText();
        return;
    }
    FAIL() << "no free pair of ports";
}
