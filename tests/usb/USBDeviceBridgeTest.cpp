/*
 * Exercises the USB bridge and its file server from the device's side: a test daemon lists
 * devices, the bridge polls it and opens tunnels, and the tests send JSON requests over them and
 * check the JSON frames, raw file bytes, log lines and state reports that come back. The
 * USBBridgeTest cases run the whole path from poll to session, while the USBFileServer cases work
 * on a session or a server directly. Log lines, path changes and transfer changes gather in one
 * recorder that other threads write to, so most checks wait for a line or a count before they
 * compare. Within a session the requests are answered in order, and the tests use a later reply as
 * proof that the earlier request is over.
 */
#include "usb/USBDeviceBridge.h"
#include "support/Eventually.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"
#include "usb/support/TestMuxd.h"
#include "usb/support/USBSession.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>

using tandrel::test::eventually;

namespace tandrel {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using test::DeviceTunnel;
using test::TestDevice;
using test::TestMuxd;

// What the bridge reports, from any thread.
struct Recorder : test::LogRecorder {
    // Guards the two vectors below. The callbacks that fill them run on the bridge's threads while
    // the test reads.
    std::mutex lock;
    std::vector<bool> pathChanges;
    std::vector<bool> transfers;

    // Returns a copy made under the lock, so a test can compare or index it while further changes
    // are still being recorded.
    std::vector<bool> paths() {
        std::lock_guard guard(lock);
        return pathChanges;
    }
    std::vector<bool> transferChanges() {
        std::lock_guard guard(lock);
        return transfers;
    }
};

// Holds both ends of the bridge for one test. The callbacks keep a bare pointer to the recorder,
// so the bridge and its sessions must be gone before the members are destroyed; TearDown waits for
// that.
class USBBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        activity->setOnChange([r = &recorder](bool active) {
            std::lock_guard guard(r->lock);
            r->transfers.push_back(active);
        });
    }

    void TearDown() override {
        // The list is emptied first, so that a poll still to come finds no device and opens no new
        // tunnel during the teardown.
        muxd.setDevices({});
        // A test may have stopped and released the bridge itself. The pointer is then null, and
        // the weak pointer taken from it counts as expired at once.
        if (bridge)
            bridge->stop();
        std::weak_ptr<USBDeviceBridge> weak = bridge;
        bridge.reset();
        // Closing the device ends makes the sessions finish now; otherwise the wait below would
        // last until their idle time-out.
        tunnels.clear();
        // Sessions hold the bridge until they end; wait for the last one.
        EXPECT_TRUE(eventually([&] { return weak.expired(); }));
        // The sessions' last reports were made under the recorder's locks; taking them orders
        // those reports before the recorder goes away.
        std::lock_guard guard(recorder.lock);
        recorder.lines();
    }

    // Returns once the bridge has handled `count` more device lists from `daemon`.
    static void waitForPolls(int count, const TestMuxd& daemon) {
        // The count must pass seen + count, not just reach it. With seen at 5 and count 1, request
        // 6 only shows that a list was asked for; request 7 shows that the bridge has dealt with
        // the answer to 6. A failed assertion here leaves this helper only, and the test goes on.
        const int seen = daemon.listRequests();
        ASSERT_TRUE(eventually([&] { return daemon.listRequests() > seen + count; }));
    }
    void waitForPolls(int count) { waitForPolls(count, muxd); }

    // Builds and starts a bridge on the fixture's folder and recorder. An empty socket path
    // selects the fixture's own daemon; a test that brings its own passes that daemon's path.
    void startBridge(USBSessionTimeouts timeouts = {}, ThreadStarter startThread = {},
                     std::string muxdSocket = {}) {
        UsbBridgeConfig config;
        config.muxdSocket = muxdSocket.empty() ? muxd.path() : std::move(muxdSocket);
        config.root = root.path();
        config.serverId = "srv-1";
        // A fixed revision, which the list and revision replies must repeat as 7.
        config.revision = [] { return std::uint64_t{7}; };
        config.onLog = recorder.sink();
        config.transferActivity = activity;
        config.onPathChange = [r = &recorder](bool active) {
            std::lock_guard guard(r->lock);
            r->pathChanges.push_back(active);
        };
        bridge = USBDeviceBridge::create(std::move(config), timeouts, std::move(startThread));
        bridge->start();
    }

    // One attached device whose companion app accepts the tunnel; returns its side of it.
    DeviceTunnel& attach(std::int64_t id = 3, USBSessionTimeouts timeouts = {}) {
        // The device is listed before the bridge starts, so the first poll can already find it.
        muxd.setDevices({{id, "SERIAL-" + std::to_string(id), "USB", device.endpoint()}});
        startBridge(timeouts);
        return nextTunnel(device);
    }

    // Waits for the bridge to connect and keeps the device's end until TearDown. Each tunnel has
    // its own allocation, so a reference handed out earlier stays valid when the vector grows, as
    // when a test holds two tunnels at once. On a failed accept the failure is recorded and a
    // tunnel without a descriptor is still returned, because the caller needs a reference.
    DeviceTunnel& nextTunnel(TestDevice& from) {
        UniqueFd fd = from.accept();
        EXPECT_TRUE(fd) << "no tunnel opened";
        tunnels.push_back(std::make_unique<DeviceTunnel>(std::move(fd)));
        return *tunnels.back();
    }

    // Sends one frame and reads one. A missing reply is recorded as a failure and becomes a null
    // value, which equals none of the replies the tests expect.
    static json request(DeviceTunnel& tunnel, const json& message) {
        EXPECT_TRUE(tunnel.send(message.dump()));
        auto reply = tunnel.receive();
        EXPECT_TRUE(reply) << "no reply to " << message.dump();
        return reply ? json::parse(*reply) : json();
    }

    // Reads a frame that comes without a new request, such as the closing frame after a file's
    // bytes.
    static json next(DeviceTunnel& tunnel) {
        auto reply = tunnel.receive();
        EXPECT_TRUE(reply);
        return reply ? json::parse(*reply) : json();
    }

    // Learns a file's current identity by a complete versioned read. The bytes and the closing
    // frame have to be taken off the tunnel too, or the next request would read them as its reply.
    std::string identityOf(DeviceTunnel& tunnel, const std::string& path) {
        json ok = request(tunnel, {{"t", "usbGet"}, {"path", path}, {"versionedGet", true}});
        auto length = ok.value("length", std::int64_t{0});
        EXPECT_TRUE(tunnel.receiveRaw(static_cast<std::size_t>(length)));
        json done = next(tunnel);
        EXPECT_EQ(done["t"], "usbGetDone");
        return ok.value("sourceVersion", "");
    }

    test::TempDir root;
    TestMuxd muxd;
    TestDevice device;
    Recorder recorder;
    std::shared_ptr<TransferActivity> activity = std::make_shared<TransferActivity>();
    std::shared_ptr<USBDeviceBridge> bridge;
    std::vector<std::unique_ptr<DeviceTunnel>> tunnels;
};

// Letters in a fixed pattern: a, h, o, v, then c for i = 4, since 28 % 26 is 2. As 7 and 26 share
// no factor, it repeats only after 26 bytes, so data sent from a wrong offset shows up unless the
// error is a multiple of 26.
std::string content(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7) % 26);
    return bytes;
}

TEST_F(USBBridgeTest, ListRevisionAndPlainRead) {
    root.write("notes.txt", "hello usb");
    root.write("Photos/2024/img.jpg", "jpeg");
    root.write(".hidden", "secret");
    auto& tunnel = attach(3);
    EXPECT_TRUE(recorder.waitFor("USB path ready (#3)"));
    EXPECT_EQ(recorder.count("USB device SERIAL-3"), 1u);
    EXPECT_EQ(recorder.paths(), std::vector<bool>{true});

    json list = request(tunnel, {{"t", "usbList"}});
    EXPECT_EQ(list["t"], "usbListOk");
    EXPECT_EQ(list["revision"], 7);
    EXPECT_EQ(list["versionedGet"], true);
    // Three files were written but two are listed: the hidden one is left out. The capital P of
    // Photos sorts before the n of notes.txt.
    ASSERT_EQ(list["files"].size(), 2u);
    EXPECT_EQ(list["files"][0]["path"], "Photos/2024/img.jpg");
    // The time is copied from the reply, so its value is not checked here. The comparison still
    // fails on an extra field or a wrong path, name or size.
    EXPECT_EQ(list["files"][1], json({{"path", "notes.txt"},
                                      {"name", "notes.txt"},
                                      {"size", 9},
                                      {"mtime", list["files"][1]["mtime"]}}));
    EXPECT_TRUE(recorder.waitFor("USB LIST 2 files rev=7"));

    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}}), json({{"t", "usbRevOk"}, {"revision", 7}}));

    // A plain read: length only, the bytes, and no closing frame.
    EXPECT_EQ(request(tunnel, {{"t", "usbGet"}, {"path", "/notes.txt"}, {"offset", 0}}),
              json({{"t", "usbGetOk"}, {"length", 9}}));
    EXPECT_EQ(tunnel.receiveRaw(9), "hello usb");
    // A closing frame after the bytes would be read here in place of the revision reply. The reply
    // also shows that the read is finished, so both transfer changes are recorded by now.
    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
    EXPECT_TRUE(recorder.waitFor("USB GET /notes.txt (9 bytes from offset 0)"));
    EXPECT_EQ(recorder.transferChanges(), (std::vector<bool>{true, false}));
    EXPECT_EQ(activity->depth(), 0);
}

TEST_F(USBBridgeTest, VersionedReadsResumeOnlyOnTheCurrentIdentity) {
    const std::string data = content(1000);
    root.write("file.bin", data);
    auto& tunnel = attach();
    const std::string current = identityOf(tunnel, "file.bin");
    EXPECT_TRUE(current.starts_with("srv-1:") && current.find(":1000:") != std::string::npos)
        << current;
    // Has the same server id and size as the real identity, so a match on those two alone would
    // wrongly accept it.
    const std::string stale = "srv-1:1:2:3:1000:4.5:6.7";

    // With the current identity, offsets 0 to 1000 are honoured, 1000 being the end of the file
    // and giving no bytes; 1001 and -1 are refused. With a stale or missing identity the offset is
    // ignored, even one out of range, and the file is sent from the start.
    struct Case {
        std::optional<std::string> identity;
        std::int64_t offset;
        std::int64_t start; // -1: refused with "Bad offset."
    } cases[] = {
        {current, 100, 100}, {current, 1000, 1000}, {current, 0, 0},
        {current, 1001, -1}, {current, -1, -1},     {stale, 100, 0},
        {stale, 1001, 0},    {stale, -1, 0},        {std::nullopt, 500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity.value_or("(none)") + " @" + std::to_string(c.offset));
        // The length of 5 does not limit the read: from offset 100 the reply announces all 900
        // remaining bytes.
        json get{{"t", "usbGet"},
                 {"path", "file.bin"},
                 {"versionedGet", true},
                 {"offset", c.offset},
                 {"length", 5}};
        if (c.identity)
            get["sourceVersion"] = *c.identity;
        json reply = request(tunnel, get);
        // A refusal is a single frame with no bytes or closing frame after it, so nothing more is
        // read.
        if (c.start < 0) {
            EXPECT_EQ(reply, json({{"t", "usbGetFail"}, {"reason", "Bad offset."}}));
            continue;
        }
        const auto length = static_cast<std::int64_t>(data.size()) - c.start;
        EXPECT_EQ(reply, json({{"t", "usbGetOk"},
                               {"offset", c.start},
                               {"length", length},
                               {"sourceVersion", current}}));
        EXPECT_EQ(tunnel.receiveRaw(static_cast<std::size_t>(length)),
                  data.substr(static_cast<std::size_t>(c.start)));
        EXPECT_EQ(next(tunnel), json({{"t", "usbGetDone"}, {"sourceVersion", current}}));
    }
    EXPECT_TRUE(recorder.waitFor("USB GET file.bin (900 bytes from offset 100)"));
    EXPECT_TRUE(recorder.waitFor("USB GET file.bin (0 bytes from offset 1000)"));
    // Every read but the empty one counted as a transfer; all have ended (the last one just
    // after its closing frame went out).
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
    auto transfers = recorder.transferChanges();
    // Six of the nine cases send bytes: offsets 100 and 0 with the current identity, the three
    // stale ones and the one without an identity. The read inside identityOf makes seven.
    EXPECT_EQ(std::count(transfers.begin(), transfers.end(), true), 7);
    EXPECT_EQ(std::count(transfers.begin(), transfers.end(), false), 7);
}

TEST_F(USBBridgeTest, RefusalsKeepTheSessionGoing) {
    root.write("dir/inside.txt", "x");
    root.write("file.txt", "abc");
    test::TempDir elsewhere;
    elsewhere.write("secret.txt", "no");
    // The link lies inside the shared folder but leads out of it, and is answered like a missing
    // file.
    std::filesystem::create_symlink(elsewhere / "secret.txt", root / "link.txt");
    auto& tunnel = attach();
    // The answer to a read that asks for an offset other than 0 without versionedGet set to true.
    // An unversioned read from offset 0 is served.
    const std::string update = "Update Tandrel on this device to resume USB transfers safely.";
    struct Case {
        json get;
        std::string reason;
    } cases[] = {
        {{{"t", "usbGet"}, {"path", "dir"}}, "Not found."},
        {{{"t", "usbGet"}, {"path", "missing.txt"}}, "Not found."},
        {{{"t", "usbGet"}}, "Not found."},
        {{{"t", "usbGet"}, {"path", "link.txt"}}, "Not found."},
        {{{"t", "usbGet"}, {"path", "../" + elsewhere.path().filename().string() + "/secret.txt"}},
         "Not found."},
        {{{"t", "usbGet"}, {"path", "file.txt"}, {"offset", 1}}, update},
        {{{"t", "usbGet"}, {"path", "file.txt"}, {"offset", 1}, {"versionedGet", false}}, update},
    };
    for (const auto& c : cases)
        EXPECT_EQ(request(tunnel, c.get), json({{"t", "usbGetFail"}, {"reason", c.reason}}))
            << c.get.dump();
    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
    EXPECT_EQ(activity->depth(), 0);
    // Each request was refused before any transfer was reported, so there is not even a short
    // change to active and back.
    EXPECT_TRUE(recorder.transferChanges().empty());
}

TEST_F(USBBridgeTest, FileAppendedDuringAVersionedRead) {
    const std::string data = content(16 << 20);
    auto path = root.write("grows.bin", data);
    auto& tunnel = attach();
    json ok = request(tunnel, {{"t", "usbGet"}, {"path", "grows.bin"}, {"versionedGet", true}});
    ASSERT_EQ(ok["length"], data.size());
    // The server is still writing: its buffers hold far less than 16 MiB.
    std::ofstream(path, std::ios::app) << "more";
    // The length announced at the start holds: exactly 16777216 bytes arrive and the appended ones
    // do not. The change is reported afterwards, by a failure frame in place of the closing frame.
    EXPECT_EQ(tunnel.receiveRaw(data.size()), data);
    EXPECT_EQ(next(tunnel), json({{"t", "usbGetFail"},
                                  {"reason", "The Mac file changed during sync. Try again."}}));
    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
    // The revision reply above came after the read was over, so a line for a completed read would
    // already be in the log.
    EXPECT_EQ(recorder.count("USB GET grows.bin (16777216 bytes from offset 0)"), 0u);
    EXPECT_EQ(activity->depth(), 0);
}

// The path resolution already refuses special files; the server must not block on one either.
TEST_F(USBBridgeTest, SpecialFileIsRefusedWithoutBlocking) {
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A server that opened it that way would never reply.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    auto& tunnel = attach(4);
    EXPECT_EQ(request(tunnel, {{"t", "usbGet"}, {"path", "pipe"}}),
              json({{"t", "usbGetFail"}, {"reason", "Not found."}}));
    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
}

// Out of descriptors while listing: the device hears why, and the session goes on.
TEST(USBFileServer, AListingThatFailsIsAnsweredWithTheReason) {
    test::TempDir root;
    root.write("a/notes.txt", "notes");
    // The session is set up before the limit drops, so its own descriptors exist already and keep
    // working.
    test::USBSession session(root.path());
    const auto list = [&] {
        EXPECT_TRUE(session.tunnel().send(json{{"t", "usbList"}}.dump()));
        const auto reply = session.tunnel().receive();
        return reply ? json::parse(*reply) : json();
    };

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The lowest free descriptor is the next one any open would get: none is left below it.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    // The limit is one more than the highest number allowed. If 9 is the lowest free descriptor, a
    // limit of 9 makes the next open fail, while those already open stay usable. The hard limit is
    // kept, so the soft one can be raised again.
    const rlimit none{static_cast<rlim_t>(lowestFree), saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const auto failed = list();
    // Restored before the reply is judged, because the limit holds for the whole process and later
    // steps need new descriptors.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(failed, json({{"t", "usbError"},
                            {"reason", "The shared folder could not be listed (Too many open "
                                       "files). Try again."}}));

    // The same session lists again, which shows that the failure did not end it.
    const auto listed = list();
    EXPECT_EQ(listed["t"], "usbListOk");
    EXPECT_EQ(listed["files"].size(), 1u);
}

// Everything the tunnel yields until the Mac side closes it; nothing on an error or time-out.
std::optional<std::string> readToEnd(test::DeviceTunnel& tunnel) {
    std::string bytes, buffer(1 << 16, '\0');
    for (;;) {
        const ssize_t got = ::read(tunnel.fd(), buffer.data(), buffer.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// A file cut short while it streams: the device gets the bytes that were still there, then the
// session ends without a closing frame. The cuts fall early in the file, where the bytes are not
// yet on their way, and in its last quarter-megabyte.
TEST(USBFileServer, AFileThatShrinksWhileSentEndsTheSession) {
    const std::string data = content(16 << 20);
    struct Case {
        bool versioned;
        std::size_t cut;
    };
    // The cuts leave 4194304 bytes, twice, and 16711680 bytes, which is 64 KiB short of the full
    // 16777216.
    for (const Case c :
         {Case{false, 4u << 20}, Case{true, 4u << 20}, Case{true, data.size() - (64u << 10)}}) {
        SCOPED_TRACE(std::to_string(c.cut) + (c.versioned ? " versioned" : ""));
        test::TempDir root;
        const auto path = root.write("big.bin", data);
        test::USBSession session(root.path());
        ASSERT_TRUE(session.tunnel().send(
            json{{"t", "usbGet"}, {"path", "big.bin"}, {"versionedGet", c.versioned}}.dump()));
        const auto ok = session.tunnel().receive();
        ASSERT_TRUE(ok);
        ASSERT_EQ(json::parse(*ok)["length"], data.size());
        // The length has been announced, but the tunnel's buffers cannot hold the whole file, so
        // the server is still in the middle of sending when it is cut.
        std::filesystem::resize_file(path, c.cut);
        const auto received = readToEnd(session.tunnel());
        ASSERT_TRUE(received);
        // Everything up to the end of the stream is counted, so a closing or failure frame after
        // the bytes would make the size too large.
        EXPECT_EQ(received->size(), c.cut);
        EXPECT_TRUE(*received == data.substr(0, c.cut));
    }
}

// With SIGPIPE at its default action, as in a program that does not ignore it, a device that
// hangs up in the middle of a file ends its session and nothing else.
TEST(USBFileServer, ADeviceThatHangsUpMidFileEndsOnlyItsSession) {
    test::TempDir root;
    root.write("big.bin", content(16 << 20));
    // Puts the previous action back on every way out of the test, including the early return of a
    // failed assertion.
    struct DefaultPipeAction {
        void (*previous)(int) = std::signal(SIGPIPE, SIG_DFL);
        ~DefaultPipeAction() { std::signal(SIGPIPE, previous); }
    } action;
    {
        test::USBSession session(root.path());
        ASSERT_TRUE(session.tunnel().send(
            json{{"t", "usbGet"}, {"path", "big.bin"}, {"versionedGet", true}}.dump()));
        ASSERT_TRUE(session.tunnel().receive());
        // Taking 1 MiB of the 16 makes sure that the file is being sent when the device goes away.
        EXPECT_TRUE(session.tunnel().receiveRaw(1 << 20));
        session.end();
    }
    sigset_t pending;
    // A delivered SIGPIPE would have ended the process before this point. This looks for one that
    // is blocked and still waiting for this thread or the process.
    ASSERT_EQ(::sigpending(&pending), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

TEST(USBFileServer, IdentityOnlyForRegularFiles) {
    test::TempDir root;
    auto path = root.write("f.txt", "12345");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    USBFileServer server(root.path(), "srv", [] { return std::uint64_t{1}; });

    UniqueFd file(::open(path.c_str(), O_RDONLY));
    auto identity = server.fileIdentity(file.get());
    ASSERT_TRUE(std::holds_alternative<FileIdentity>(identity));
    struct stat st {};
    ASSERT_EQ(::fstat(file.get(), &st), 0);
    const auto& taken = std::get<FileIdentity>(identity);
    EXPECT_EQ(taken.size, 5);
    // The identity starts with the server id, the device number and the inode, and ends with the
    // size and the modification and change times. What stands between the inode and the size is
    // not checked. Nanoseconds are not padded: 100 s and 5 ns is written 100.5, a label rather
    // than a decimal number.
    const std::string prefix =
        "srv:" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":";
    EXPECT_EQ(taken.identity.substr(0, prefix.size()), prefix);
    EXPECT_TRUE(taken.identity.ends_with(
        ":5:" + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
        std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec)))
        << taken.identity;

    // Without O_NONBLOCK this open would wait for a writer that never comes.
    UniqueFd pipe(::open((root / "pipe").c_str(), O_RDONLY | O_NONBLOCK));
    auto refused = server.fileIdentity(pipe.get());
    ASSERT_TRUE(std::holds_alternative<USBProtocolError>(refused));
    EXPECT_EQ(std::get<USBProtocolError>(refused),
              USBProtocolError::rejected("Not a regular file."));
}

TEST_F(USBBridgeTest, UnsupportedTypeIsAnsweredAndCloses) {
    auto& tunnel = attach(4);
    // usbGetDone is a frame the server itself sends, not a request it takes. It gets an answer
    // before the close, and the end is logged only as an idle path, unlike the bad input in the
    // next test.
    EXPECT_EQ(request(tunnel, {{"t", "usbGetDone"}, {"sourceVersion", "x"}}),
              json({{"t", "usbError"}, {"reason", "Unsupported"}}));
    EXPECT_TRUE(tunnel.closedByPeer());
    EXPECT_TRUE(recorder.waitFor("USB path idle (#4)"));
    EXPECT_EQ(recorder.count("USB session ended"), 0u);
}

// Each bad input ends its session; the device is tunnelled to again at the next poll.
TEST_F(USBBridgeTest, BadInputEndsOnlyThatSession) {
    // The first four bytes give the frame's length, highest byte first, so 7 goes with the word
    // garbage. The sizes are passed explicitly because the zero bytes would otherwise end the
    // strings early.
    const std::string cases[] = {
        std::string("\0\0\0\0", 4),
        std::string("\x01\0\0\0", 4),
        std::string("\0\0\0\x07garbage", 11),
        std::string("\0\0\0\x0b{\"t\":\"zip\"}", 15),
        std::string("\0\0\0\x09[\"usbRev\"]", 13),
        std::string("\0\0\0\x20{\"t\":", 9), // the device resets mid-frame
    };
    auto* tunnel = &attach(5);
    std::size_t ended = 0;
    for (const auto& bytes : cases) {
        ASSERT_FALSE(writeAll(bytes, tunnel->fd()));
        // Only the last case is 9 bytes long. It announces 32 bytes and sends 5, so the sending
        // side is closed to let the server see the end instead of waiting for the rest.
        if (bytes.size() == 9)
            ::shutdown(tunnel->fd(), SHUT_WR);
        EXPECT_TRUE(tunnel->closedByPeer());
        // The recorder keeps the lines of earlier rounds, so each round waits for one more than
        // the last.
        EXPECT_TRUE(recorder.waitFor("USB session ended", ++ended));
        EXPECT_TRUE(recorder.waitFor("USB path idle (#5)", ended));
        // The device is still listed, so a later poll opens a new tunnel to it.
        tunnel = &nextTunnel(device);
    }
    EXPECT_EQ(request(*tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
}

TEST_F(USBBridgeTest, IdleSessionTimesOut) {
    USBSessionTimeouts shortened{300ms, 300ms};
    auto& tunnel = attach(6, shortened);
    EXPECT_TRUE(recorder.waitFor("USB path ready (#6)"));
    EXPECT_TRUE(tunnel.closedByPeer());
    EXPECT_TRUE(recorder.waitFor("USB session ended"));
    EXPECT_TRUE(recorder.waitFor("USB path idle (#6)"));
    // The path's state changes after the line is logged.
    ASSERT_TRUE(eventually([&] { return recorder.paths().size() >= 2; }));
    auto paths = recorder.paths();
    EXPECT_EQ(paths[0], true);
    EXPECT_EQ(paths[1], false);
}

TEST_F(USBBridgeTest, DeviceThatStopsReadingEndsAtTheSendTimeOut) {
    root.write("big.bin", content(16 << 20));
    // The long first limit keeps the idle time-out out of the way, so the 300 ms limit on sending
    // is the one that runs out.
    auto& tunnel = attach(6, {std::chrono::seconds(20), 300ms});
    json ok = request(tunnel, {{"t", "usbGet"}, {"path", "big.bin"}});
    ASSERT_EQ(ok["t"], "usbGetOk");
    EXPECT_TRUE(recorder.waitFor("USB path idle (#6)"));
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
}

TEST_F(USBBridgeTest, TwoDevicesShareOnePathState) {
    TestDevice second;
    // The second device has no serial and is logged by its number instead. Its connection type in
    // small letters counts as USB too.
    muxd.setDevices({{1, "ONE", "USB", device.endpoint()}, {2, "", "usb", second.endpoint()}});
    startBridge();
    auto& one = nextTunnel(device);
    auto& two = nextTunnel(second);
    EXPECT_TRUE(recorder.waitFor("USB path ready (#1)"));
    EXPECT_TRUE(recorder.waitFor("USB path ready (#2)"));
    EXPECT_EQ(recorder.count("USB device ONE"), 1u);
    EXPECT_EQ(recorder.count("USB device #2"), 1u);
    EXPECT_EQ(request(one, {{"t", "usbRev"}})["t"], "usbRevOk");
    EXPECT_EQ(request(two, {{"t", "usbRev"}})["t"], "usbRevOk");
    // Listed again while running: still one session each.
    waitForPolls(2);
    EXPECT_EQ(recorder.count("USB device ONE"), 1u);
    EXPECT_EQ(recorder.paths(), std::vector<bool>{true});

    // Each device leaves the list before its tunnel closes, and a poll of the new list is over
    // by then: a poll still holding the old list would otherwise start the device again.
    muxd.setDevices({{2, "", "usb", second.endpoint()}});
    waitForPolls(1);
    one.close();
    EXPECT_TRUE(recorder.waitFor("USB path idle (#1)"));
    muxd.setDevices({});
    waitForPolls(1);
    two.close();
    EXPECT_TRUE(recorder.waitFor("USB path idle (#2)"));
    EXPECT_TRUE(eventually([&] { return recorder.paths().size() == 3; }));
    // The second device's start added no entry. Each session's end reports the state that remains:
    // still active after the first, inactive after the second.
    EXPECT_EQ(recorder.paths(), (std::vector<bool>{true, true, false}));
}

TEST_F(USBBridgeTest, ADeviceWhoseThreadCannotStartIsServedAtALaterPoll) {
    std::atomic<int> starts{0};
    muxd.setDevices({{3, "", "USB", device.endpoint()}});
    // The first thread cannot start, as when the system is out of tasks.
    startBridge({}, [&starts](std::function<void()> body) {
        // The counter is 0 only for the first start, so later ones get a real thread.
        if (starts++ == 0)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    });
    auto& tunnel = nextTunnel(device);
    EXPECT_EQ(recorder.count("USB session refused: could not start a thread (Resource "
                             "temporarily unavailable)"),
              1u);
    EXPECT_EQ(request(tunnel, {{"t", "usbRev"}})["t"], "usbRevOk");
    EXPECT_TRUE(recorder.waitFor("USB path ready (#3)"));
}

TEST_F(USBBridgeTest, RefusedTunnelIsRetriedAtEveryPoll) {
    muxd.setDevices({{7, "", "USB", ""}});
    startBridge();
    EXPECT_TRUE(recorder.waitFor("USB device #7", 3));
    // The third line can be logged before its connection request is made, so only two requests are
    // certain.
    EXPECT_GE(muxd.connectRequests(), 2);
    EXPECT_EQ(recorder.count("USB path ready (#7)"), 0u);
    bridge->stop();
    auto paths = recorder.paths();
    // With three tries begun, at least two are over, and each of those went to active and back.
    // That makes four entries, and neighbouring ones must differ.
    ASSERT_GE(paths.size(), 4u);
    for (std::size_t i = 0; i + 1 < paths.size(); ++i)
        EXPECT_NE(paths[i], paths[i + 1]) << i;
}

TEST_F(USBBridgeTest, NetworkDevicesAndAnAbsentDaemonStartNothing) {
    muxd.setDevices({{8, "WIFI", "Network", device.endpoint()}});
    startBridge();
    waitForPolls(2);
    bridge->stop();
    std::weak_ptr<USBDeviceBridge> weak = bridge;
    bridge.reset();
    // The first bridge must be gone before the second starts, so that nothing it does can mix with
    // what is checked below.
    ASSERT_TRUE(eventually([&] { return weak.expired(); }));
    EXPECT_EQ(muxd.connectRequests(), 0);

    // A daemon that closes every request unanswered fails each list as an absent one does.
    TestMuxd silent;
    silent.setRawReply("");
    startBridge({}, {}, silent.path());
    waitForPolls(2, silent);
    bridge->stop();
    EXPECT_EQ(silent.connectRequests(), 0);
    EXPECT_TRUE(recorder.paths().empty());
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(USBBridgeTest, StopLetsRunningSessionsFinish) {
    TestDevice second;
    muxd.setDevices({{1, "ONE", "USB", device.endpoint()}, {2, "TWO", "USB", second.endpoint()}});
    startBridge();
    auto& one = nextTunnel(device);
    auto& two = nextTunnel(second);
    EXPECT_TRUE(recorder.waitFor("USB path ready (#2)"));
    bridge->start(); // a restart keeps one timer and the running sessions
    bridge->stop();
    // The restart adds no entry, and the stop reports the path as inactive although both sessions
    // are still running.
    EXPECT_EQ(recorder.paths(), (std::vector<bool>{true, false}));
    const int connects = muxd.connectRequests();

    // The host lets go of the bridge; the sessions keep serving until they end.
    std::weak_ptr<USBDeviceBridge> weak = bridge;
    bridge.reset();
    // The running sessions now hold the only references that keep the bridge alive.
    EXPECT_FALSE(weak.expired());
    EXPECT_EQ(request(one, {{"t", "usbRev"}})["t"], "usbRevOk");
    one.close();
    two.close();
    EXPECT_TRUE(recorder.waitFor("USB path idle (#1)"));
    EXPECT_TRUE(recorder.waitFor("USB path idle (#2)"));
    EXPECT_TRUE(eventually([&] { return weak.expired(); }));
    // Each session's end reports the state again, and after the stop it stays inactive, which
    // accounts for the last two entries.
    EXPECT_EQ(recorder.paths(), (std::vector<bool>{true, false, false, false}));
    // The poll timer went with the bridge: nothing asked for a tunnel after the stop.
    EXPECT_EQ(muxd.connectRequests(), connects);
}

} // namespace
} // namespace tandrel
