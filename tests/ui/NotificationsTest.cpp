/*
 * Drives pairing, lockout and removal on the host state and checks what the notifier sends over a
 * private bus. Expected notifications are awaited by the size of `shown`; that none came, or no
 * more, is checked after settle(), when the calls already sent have been handled.
 */
#include "UiFixture.h"

#include "NotificationService.h"
#include "ui/DesktopNotifier.h"
#include "ui/Translations.h"

#include <set>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The real notifier on the real host state, telling a notification service of its own.
class NotificationsTest : public UiTest {
  protected:
    // The service starts before the notifier is built, because `client` is a connected bus
    // connection only after start(). The first pairing code is recorded here, before any test can
    // change it.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(notifications.start()) << notifications.problem.toStdString();
        start();
        preferences = std::make_shared<UiPreferences>(settings);
        notifier = std::make_unique<DesktopNotifier>(host, preferences, notifications.client);
        codes.insert(state->pairingPIN());
    }
    void TearDown() override {
        // The notifier goes first, while the host and the connection it was built on still exist.
        notifier.reset();
        UiTest::TearDown();
    }

    void settle() { ASSERT_TRUE(notifications.settle()); }
    void wrongCodes(int count) {
        for (int i = 0; i < count; ++i) {
            // Always a wrong guess: "000000", unless that happens to be the current code, then
            // "111111". The code in force after each attempt is recorded as well, in case the
            // attempt replaced it.
            const std::string wrong = state->pairingPIN() == "000000" ? "111111" : "000000";
            services->control->pairing.pair("stranger", "Stranger", wrong, std::nullopt);
            codes.insert(state->pairingStore().pin());
        }
    }

    NotificationService notifications;
    std::vector<NotificationService::Shown>& shown = notifications.shown;
    std::shared_ptr<UiPreferences> preferences;
    std::unique_ptr<DesktopNotifier> notifier;
    std::set<std::string> codes; // every pairing code there was
};

} // namespace

TEST_F(NotificationsTest, OneNotificationPerPairingLockoutAndRemovalNeverWithTheCode) {
    pairDevice("dev-1", "Ann's <b>iPhone</b>", ClientDeviceKind::iphone);
    ASSERT_TRUE(waitFor([&] { return shown.size() == 1; }));
    EXPECT_EQ(shown[0].summary, "Device paired");
    // The device name is user text, so its markup must arrive escaped: <b> becomes &lt;b&gt; and
    // shows as typed.
    EXPECT_EQ(shown[0].body, "Ann's &lt;b&gt;iPhone&lt;/b&gt; can now see the folder “Tandrel”");

    // The whole run of wrong codes adds a single notification, taking the count from 1 to 2.
    wrongCodes(PairingStore::maxWrongCodes);
    ASSERT_TRUE(waitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[1].summary, "Pairing locked");
    EXPECT_TRUE(shown[1].body.contains("unlocks at")) << shown[1].body.toStdString();

    ASSERT_TRUE(std::holds_alternative<AppState::Revoked>(state->revokeClient("dev-1")));
    ASSERT_TRUE(waitFor([&] { return shown.size() == 3; }));
    EXPECT_EQ(shown[2].summary, "Device removed");
    EXPECT_EQ(shown[2].body,
              "Ann's &lt;b&gt;iPhone&lt;/b&gt; can no longer see the folder “Tandrel”");

    // The wait above ends as soon as there are three; a surplus fourth could still be on its way.
    settle();
    EXPECT_EQ(shown.size(), 3u) << "one per event";
    codes.insert(state->pairingPIN());
    // Inside the loop `shown` is one notification and hides the fixture's list.
    for (const auto& shown : shown)
        for (const auto& code : codes)
            EXPECT_FALSE(shown.summary.contains(QString::fromStdString(code)) ||
                         shown.body.contains(QString::fromStdString(code)))
                << shown.body.toStdString();
}

TEST_F(NotificationsTest, InTheDesktopsLanguage) {
    // The notifier already exists by now, so this passes only if texts are translated when a
    // notification is sent.
    const Translations german(QStringList{QStringLiteral("de-DE")});
    pairDevice("dev-1", "Anns iPhone", ClientDeviceKind::iphone);
    ASSERT_TRUE(waitFor([&] { return shown.size() == 1; }));
    EXPECT_EQ(shown[0].summary, "Gerät gekoppelt");
    EXPECT_EQ(shown[0].body, "Anns iPhone sieht jetzt den Ordner „Tandrel“");
}

TEST_F(NotificationsTest, NoneWhenSwitchedOffInThePanel) {
    openPanel();
    click(item("showNotificationsSwitch"));
    // Makes sure the click reached the same preferences object the notifier holds.
    ASSERT_FALSE(preferences->showNotifications());

    pairDevice("dev-1", "Ann's iPhone", ClientDeviceKind::iphone);
    wrongCodes(PairingStore::maxWrongCodes);
    ASSERT_TRUE(std::holds_alternative<AppState::Revoked>(state->revokeClient("dev-1")));
    // Each of the three events above would otherwise notify, and an absence can only be judged
    // once the bus has caught up.
    settle();
    EXPECT_TRUE(shown.empty());
}
