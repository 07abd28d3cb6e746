// Listings from a control server in a process of its own (control_test_server), so that its
// memory and its descriptors can be read and limited from outside: a crowd of sessions listing
// at once costs a few listings' worth, not one per session, and hands the memory back; a listing
// that fails is answered with its reason.
#include "control/ControlTestSupport.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool underSanitizer = true;
#else
constexpr bool underSanitizer = false;
#endif
// A sanitizer's allocator holds freed memory back on purpose and shadows every byte: the server's
// figures would tell of the sanitizer, not of the server.
constexpr bool measuresMemory = !underSanitizer;

// control_test_server serving `root`; it ends when its standard input closes.
class ServerProcess {
  public:
    explicit ServerProcess(const fs::path& root) {
        const fs::path binary =
            fs::read_symlink("/proc/self/exe").parent_path() / "control_test_server";
        const std::string settings = (home_ / "settings.json").string();
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        const std::string rootText = root.string();
        char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>(rootText.c_str()),
                        const_cast<char*>(settings.c_str()), nullptr};
        if (::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        // "PORT <port> PIN <code>"
        std::string line;
        char c = 0;
        while (::read(output[0], &c, 1) == 1 && c != '\n')
            line += c;
        output_ = output[0];
        std::istringstream words(line);
        std::string portWord, pinWord;
        int port = 0;
        words >> portWord >> port >> pinWord >> pin_;
        port_ = static_cast<std::uint16_t>(port);
    }

    ~ServerProcess() {
        if (input_ >= 0)
            ::close(input_);
        if (output_ >= 0)
            ::close(output_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

    std::uint16_t port() const { return port_; }
    const std::string& pin() const { return pin_; }
    // The code of now: each pairing makes a new one.
    std::string currentPin() const {
        if (::write(input_, "\n", 1) != 1)
            return {};
        std::string line;
        char c = 0;
        while (::read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line.rfind("PIN ", 0) == 0 ? line.substr(4) : std::string();
    }
    pid_t pid() const { return pid_; }

    // A field of /proc/<pid>/status, in bytes.
    std::size_t status(const std::string& field) const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
        std::string word;
        while (file >> word)
            if (word == field + ":") {
                std::size_t kib = 0;
                file >> kib;
                return kib * 1024;
            }
        return 0;
    }
    // Starts a new peak: VmHWM falls back to the resident size of now.
    void resetPeak() const {
        std::ofstream("/proc/" + std::to_string(pid_) + "/clear_refs") << "5";
    }

  private:
    TempDir home_;
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::uint16_t port_ = 0;
    std::string pin_;
};

std::optional<SyncMessage> listed(TestClient& client) {
    if (!client.send(message(SyncMsgType::list)))
        return std::nullopt;
    return client.receive(120s);
}

// 6,000 files of 150-character names: a listing of about 2 MB of JSON.
constexpr std::size_t crowdFiles = 6'000;

fs::path crowdFolder(const TempDir& dir) {
    const fs::path root = dir / "Share";
    for (int folder = 0; folder < 6; ++folder) {
        const fs::path sub = root / ("folder" + std::to_string(folder));
        fs::create_directories(sub);
        const int fd = ::open(sub.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (std::size_t i = 0; i < crowdFiles / 6; ++i) {
            const std::string name = std::to_string(i) + std::string(146, 'n') + ".dat";
            ::close(::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        }
        ::close(fd);
    }
    return root;
}

TEST(ListingServer, ACrowdListingAtOnceCostsAFewListingsAndGivesTheMemoryBack) {
    TempDir dir;
    ServerProcess server(crowdFolder(dir));
    ASSERT_GT(server.pid(), 0);
    ASSERT_NE(server.port(), 0);

    // Two devices with as many sessions as each may hold, all asking at once.
    constexpr int perDevice = 16;
    std::vector<std::unique_ptr<TestClient>> sessions;
    for (const std::string device : {"phone", "tablet"}) {
        const std::string token = pairOverWire(server.port(), device, server.currentPin());
        for (int i = 0; i < perDevice; ++i)
            sessions.push_back(authenticated(server.port(), device, token));
    }

    // One listing alone: what a listing costs the server.
    const auto idle = server.status("VmRSS");
    server.resetPeak();
    const auto alone = listed(*sessions[0]);
    ASSERT_TRUE(alone && alone->files);
    ASSERT_EQ(alone->files->size(), crowdFiles);
    const std::size_t oneListing = server.status("VmHWM") - std::min(idle, server.status("VmHWM"));

    // Every session asks before any reads its answer.
    const auto before = server.status("VmRSS");
    server.resetPeak();
    for (auto& session : sessions)
        ASSERT_TRUE(session->send(message(SyncMsgType::list)));
    for (auto& session : sessions) {
        const auto reply = session->receive(120s);
        ASSERT_TRUE(reply && reply->t == SyncMsgType::listOk && reply->files);
        EXPECT_EQ(reply->files, alone->files);
    }
    if (!measuresMemory)
        return;
    const std::size_t crowdPeak = server.status("VmHWM") - std::min(before, server.status("VmHWM"));
    // What the sessions cost on their own, whatever the folder: their threads' stacks and heaps.
    constexpr std::size_t sessionsOwn = 8 << 20;
    EXPECT_LE(crowdPeak, 4 * oneListing + sessionsOwn) << "one listing: " << oneListing << " bytes";
    // Once sent, the listings leave no more behind than one of them.
    EXPECT_TRUE(eventually(
        [&] { return server.status("VmRSS") <= before + oneListing + sessionsOwn; }, 30s))
        << server.status("VmRSS") << " resident against " << before << " before";
}

// Descriptors an open in `pid` would get from now on: none below the lowest free one.
rlimit noMoreDescriptors(pid_t pid) {
    std::set<int> open;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        open.insert(std::stoi(entry.path().filename().string()));
    rlimit limit{};
    ::prlimit(pid, RLIMIT_NOFILE, nullptr, &limit);
    rlim_t lowestFree = 0;
    while (open.count(static_cast<int>(lowestFree)))
        ++lowestFree;
    limit.rlim_cur = lowestFree;
    return limit;
}

TEST(ListingServer, AListingThatFailsIsAnsweredWithTheReasonAndTheSessionGoesOn) {
    if (underSanitizer)
        GTEST_SKIP() << "a sanitizer's runtime needs descriptors of its own to check memory: "
                        "in a server left with none it reports faults that are not there";
    TempDir dir;
    dir.write("Share/a/notes.txt", "notes");
    ServerProcess server(dir / "Share");
    ASSERT_GT(server.pid(), 0);
    auto session =
        authenticated(server.port(), "phone", pairOverWire(server.port(), "phone", server.pin()));

    rlimit saved{};
    ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, nullptr, &saved), 0);
    const rlimit none = noMoreDescriptors(server.pid());
    ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, &none, nullptr), 0);
    const auto failed = listed(*session);
    ASSERT_EQ(::prlimit(server.pid(), RLIMIT_NOFILE, &saved, nullptr), 0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->t, SyncMsgType::error);
    EXPECT_EQ(failed->reason,
              "The shared folder could not be listed (Too many open files). Try again.");
    EXPECT_FALSE(failed->files);

    const auto again = listed(*session);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->t, SyncMsgType::listOk);
    ASSERT_TRUE(again->files);
    EXPECT_EQ(again->files->size(), 1u);
}

} // namespace
} // namespace tandrel::test
