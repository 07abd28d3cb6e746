// Every member of the published state reaches a subscriber as a change, whatever changes it.
#include "app/AppState.h"
#include "app/InProcessHost.h"
#include "app/StateSubscriptions.h"
#include "app/support/FakeServices.h"
#include "core/SettingsStore.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

using namespace tandrel;
using tandrel::test::FakeServices;
using tandrel::test::ManualExecutor;
using tandrel::test::TempDir;

namespace {

// Each pushed line is parsed at once, so a line that is not valid JSON throws out of push. The
// answer is always queued, so the sender never meets a subscriber that refuses a message.
struct RecordingStream : LocalStream {
    std::vector<nlohmann::json> messages;
    Push push(std::string line) override {
        messages.push_back(nlohmann::json::parse(line));
        return Push::queued;
    }
};

// A host on fake services with one subscriber, as tandreld serves it.
struct SubscribedHost {
    // Members are destroyed in reverse order: subscriptions goes before the host it was built on,
    // and the directory goes last, after the objects that were given paths inside it.
    TempDir dir;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::shared_ptr<AppState> state;
    std::unique_ptr<InProcessHost> host;
    std::unique_ptr<StateSubscriptions> subscriptions;
    std::shared_ptr<RecordingStream> stream = std::make_shared<RecordingStream>();

    SubscribedHost() {
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        AppState::Environment env;
        env.settings = std::make_shared<SettingsStore>(dir / "config/tandrel/settings.json");
        env.mainThread = executor;
        env.services = services;
        env.home = dir / "home";
        env.computerName = "desk";
        // A wait that pairing asks for through this hook returns at once, so repeated wrong codes
        // don't slow the test.
        env.pairingHooks.sleep = [](std::chrono::milliseconds) {};
        env.logWriter = [](bool, const std::string&, const std::optional<Wording>&) {};
        state = AppState::create(env);
        // Work that create left on the main-thread executor runs before anyone subscribes, so it
        // cannot arrive later and pass for a change made by a row.
        executor->drain();
        host = std::make_unique<InProcessHost>(state);
        subscriptions = std::make_unique<StateSubscriptions>(*host, LogSink{});
        // Subscribing leaves exactly one message in the stream. The test asserts that count and
        // looks for changes from index 1 on.
        subscriptions->add(stream);
    }

    void wrongCode() {
        // The guess must differ from the current code whatever that is: for a code of 000000 it is
        // 111111, for 482913 it is 000000.
        const std::string wrong = state->pairingPIN() == "000000" ? "111111" : "000000";
        services->control->pairing.pair("dev", "Phone", wrong, std::nullopt);
        executor->drain();
    }
};

// The member is a key of the published JSON, and the change is an action on a fresh host that must
// make that key appear in a change message.
struct Row {
    const char* member;
    std::function<void(SubscribedHost&)> change;
};

// Some actions stand in several rows because one event changes several members: a wrong code sets
// the notice, its code and its parameters, and each needs a row of its own.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"sharing", [](SubscribedHost& h) { h.state->stopServing(); }},
        {"folder", [](SubscribedHost& h) { h.state->useFolder(h.dir / "other"); }},
        {"controlPort", [](SubscribedHost& h) { h.state->choosePort(40000); }},
        {"code", [](SubscribedHost& h) { h.state->regeneratePIN(); }},
        {"codeNotice", [](SubscribedHost& h) { h.wrongCode(); }},
        {"codeNoticeCode", [](SubscribedHost& h) { h.wrongCode(); }},
        {"codeNoticeParams", [](SubscribedHost& h) { h.wrongCode(); }},
        {"lockedUntil",
         [](SubscribedHost& h) {
             // The lock comes only with the last permitted failure. wrongCode reads the current
             // code again on each pass, so the guess stays wrong even if the code changes in
             // between.
             for (int i = 0; i < PairingStore::maxWrongCodes; ++i)
                 h.wrongCode();
         }},
        {"devices",
         [](SubscribedHost& h) {
             // Pairing with the current code succeeds. Nothing is drained here, because the test
             // drains after every row's action.
             h.services->control->pairing.pair("dev", "Phone", h.state->pairingPIN(), std::nullopt);
         }},
        {"transferring", [](SubscribedHost& h) { h.services->files->transferActivity->begin(); }},
        {"cable", [](SubscribedHost& h) { h.services->usb->onPathChange(true); }},
        {"revision", [](SubscribedHost& h) { h.services->onRevision(2); }},
        {"notice", [](SubscribedHost& h) { h.services->control->onListingRefused(900000); }},
        {"noticeCode", [](SubscribedHost& h) { h.services->control->onListingRefused(900000); }},
        {"noticeParams", [](SubscribedHost& h) { h.services->control->onListingRefused(900000); }},
        {"failure",
         [](SubscribedHost& h) {
             // The folder has to be gone before the revision is reported, since the report is what
             // makes the state look at it. Revision 2 differs from the 1 that the fake watcher
             // gave at its start.
             std::filesystem::remove_all(h.state->folderURL());
             h.services->onRevision(2);
         }},
        {"failureCode",
         [](SubscribedHost& h) {
             std::filesystem::remove_all(h.state->folderURL());
             h.services->onRevision(2);
         }},
        {"failureParams",
         [](SubscribedHost& h) {
             std::filesystem::remove_all(h.state->folderURL());
             h.services->onRevision(2);
         }},
        {"checks",
         [](SubscribedHost& h) {
             h.services->doctor->onReport(
                 {1, {{CheckId::network, CheckLevel::problem, "Network: no address", {}, {}}}});
         }},
        {"launchAtLogin", [](SubscribedHost& h) { h.state->setLaunchAtLogin(true); }},
        {"launchAtLoginError",
         [](SubscribedHost& h) { h.state->setLaunchAtLoginError("Could not write."); }},
    };
    return table;
}

} // namespace

TEST(HostFeedTest, TheTableNamesEveryMemberOfThePublishedState) {
    // The keys come from a default HostState, so a member must be written to the JSON even when it
    // has no value. Comparing whole sets catches both a new member without a row and a row whose
    // member is gone.
    std::set<std::string> members;
    const auto published = toJson(HostState{});
    for (const auto& [key, value] : published.items())
        members.insert(key);
    std::set<std::string> covered;
    for (const auto& row : rows())
        covered.insert(row.member);
    EXPECT_EQ(covered, members);
}

TEST(HostFeedTest, EveryMemberReachesASubscriberAsAChange) {
    for (const auto& row : rows()) {
        // A new host for each row keeps an earlier change, such as a stopped share or a lockout,
        // from affecting the next one.
        SubscribedHost h;
        ASSERT_EQ(h.stream->messages.size(), 1u);
        row.change(h);
        h.executor->drain();
        std::optional<nlohmann::json> heard;
        // A later message overwrites an earlier one, so the last value heard counts. With several
        // wrong codes in a row, that is the notice after the final one.
        for (std::size_t i = 1; i < h.stream->messages.size(); ++i) {
            const auto& message = h.stream->messages[i];
            EXPECT_EQ(message["event"], "change");
            if (message.contains(row.member))
                heard = message[row.member];
        }
        // A member that was never heard ends the whole test here, because there is no value to
        // compare. A wrong value below is only recorded, and the remaining rows still run.
        ASSERT_TRUE(heard) << row.member;
        // The last value sent must equal what the host reports now, so a subscriber that applies
        // changes as they come ends with the host's own state.
        EXPECT_EQ(*heard, toJson(h.host->state())[row.member]) << row.member;
    }
}
