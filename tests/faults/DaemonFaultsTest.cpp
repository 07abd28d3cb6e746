// A real tandreld under faults: killed in the middle of a burst of pairings, and with a config
// folder it cannot write.
#include "control/ControlTestSupport.h"
#include "core/SettingsStore.h"
#include "pairing/PairingStore.h"
#include "support/DaemonProcess.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;

namespace {

// Starts a real daemon, pairs clients with it over the control protocol, and checks that confirmed
// pairings survive a SIGKILL and that an unwritable config folder stops only new pairings. Each
// pairing first asks the command line tool for the current code, then shakes hands and sends that
// code. An empty code or a missing token stands for failure, so the tests can use a refusal or a
// dead daemon as an ordinary result.
std::string currentPin(const DaemonProcess& daemon) {
    const auto result = daemon.ctl("--json code");
    const auto parsed = nlohmann::json::parse(result.out, nullptr, false);
    return parsed.is_object() && parsed.contains("code") ? parsed["code"].get<std::string>() : "";
}

// Pairs one client over the control protocol; its token, or nothing.
std::optional<std::string> pairOnce(const DaemonProcess& daemon, const std::string& clientId) {
    const auto pin = currentPin(daemon);
    if (pin.empty())
        return std::nullopt;
    TestClient client(daemon.port());
    // The handshake has to come before the pair message. A daemon killed at this point shows up as
    // a failed connection or handshake and gives nothing.
    if (!client.connected() || !client.handshake())
        return std::nullopt;
    SyncMessage pair = message(SyncMsgType::pair);
    pair.clientId = clientId;
    pair.clientName = "Phone " + clientId;
    pair.pin = pin;
    if (!client.send(pair))
        return std::nullopt;
    const auto reply = client.receive(5s);
    // A pairOk without a token counts as a failure too, since the client could not authenticate
    // later.
    if (!reply || reply->t != SyncMsgType::pairOk || !reply->token)
        return std::nullopt;
    return reply->token;
}

TEST(DaemonFaults, KillDashNineMidBurstKeepsEveryCompletedPairing) {
    DaemonProcess daemon;
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();

    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> completed; // id, token
    std::atomic<bool> stop{false};
    std::thread burst([&] {
        for (int i = 0; !stop; ++i) {
            const auto id = "burst-" + std::to_string(i);
            const auto token = pairOnce(daemon, id);
            if (!token)
                return; // the daemon is gone
            std::lock_guard guard(lock);
            // Recorded only once the reply with the token is here, so the list holds confirmed
            // pairings. One cut off by the kill is not in it and is not checked.
            completed.emplace_back(id, *token);
        }
    });
    const auto until = std::chrono::steady_clock::now() + 30s;
    for (;;) {
        {
            std::lock_guard guard(lock);
            // Eight confirmed pairings give the later check something to find while the burst is
            // still going on.
            if (completed.size() >= 8)
                break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), until) << daemon.stderrText();
        std::this_thread::sleep_for(10ms);
    }
    ::kill(daemon.pid(), SIGKILL);
    // Set after the kill, so the thread is still pairing when the signal is sent. The join then
    // makes it possible to read the list without the lock.
    stop = true;
    burst.join();
    daemon.stop();

    // The store the killed daemon left loads, and every pairing it confirmed is in it.
    auto settings = std::make_shared<SettingsStore>(daemon.settingsFile());
    PairingStore store(settings);
    const auto clients = store.clients();
    for (const auto& [id, token] : completed) {
        EXPECT_TRUE(std::any_of(clients.begin(), clients.end(), [&](const PairedClient& c) {
            return c.clientId == id;
        })) << id;
        // Goes further than finding the id: the stored pairing must also accept the token the
        // client was given.
        EXPECT_EQ(store.auth(id, token), AuthOutcome::ok) << id;
    }
}

TEST(DaemonFaults, AConfigFolderThatCannotBeWrittenLeavesTheDaemonServing) {
    DaemonProcess daemon;
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    // Paired while the folder can still be written, so that there is a stored device to test once
    // it is locked.
    const auto token = pairOnce(daemon, "phone-1");
    ASSERT_TRUE(token) << daemon.stderrText();
    const auto folder = daemon.settingsFile().parent_path();
    // Root ignores permissions; an immutable folder stops root too.
    const bool immutable = daemon.run("chattr +i " + folder.string()).exitCode == 0;
    if (!immutable)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    // Undoes the lock on each way out, including the skip and a failed assertion. It is declared
    // after the daemon, so it runs while the daemon object still exists.
    struct Unlock {
        std::string command;
        const DaemonProcess& daemon;
        ~Unlock() { daemon.run(command); }
    } unlock{immutable ? "chattr -i " + folder.string() : "chmod 700 " + folder.string(), daemon};
    const auto probe = folder / "probe";
    // Tries a real write, because neither method is sure to work: if the file opens, the rest of
    // the test would prove nothing.
    if (std::ofstream(probe)) {
        std::filesystem::remove(probe);
        GTEST_SKIP() << "this file system lets the test write into a read-only folder";
    }

    // A pairing that cannot be stored is refused; the device paired before still works.
    EXPECT_FALSE(pairOnce(daemon, "phone-2"));
    const auto devices = daemon.ctl("--json devices");
    EXPECT_NE(devices.out.find("phone-1"), std::string::npos) << devices.out;
    EXPECT_EQ(devices.out.find("phone-2"), std::string::npos) << devices.out;
    TestClient client(daemon.port());
    ASSERT_TRUE(client.handshake());
    SyncMessage list = message(SyncMsgType::list);
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = "phone-1";
    auth.token = *token;
    // Authentication has to go first on this connection, because the list request that follows
    // relies on it.
    ASSERT_TRUE(client.send(auth));
    const auto ok = client.receive();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->t, SyncMsgType::authOk);
    ASSERT_TRUE(client.send(list));
    const auto listed = client.receive();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->t, SyncMsgType::listOk);
    EXPECT_TRUE(daemon.running());
    EXPECT_EQ(daemon.stop(), 0) << daemon.stderrText();
}

} // namespace
