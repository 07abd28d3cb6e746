#include "UiFixture.h"

#include "ui/FolderDialog.h"
#include "ui/Symbols.h"

#include <QClipboard>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlProperty>
#include <QTest>
#include <QWindow>

using namespace tandrel;
using namespace tandrel::test;

namespace {
QString text(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}
bool pinCopied(QQuickItem* panel) {
    return panel->property("pinCopied").toBool();
}
QColor colorOf(QQuickItem* item) {
    return item->property("color").value<QColor>();
}
} // namespace

class PanelTest : public UiTest {};

TEST_F(PanelTest, HeaderShowsSharingAndTheFolder) {
    start();
    openPanel();
    EXPECT_EQ(panel->rootObject()->width(), 288);
    EXPECT_EQ(text(item("statusText")), "Sharing");
    EXPECT_EQ(colorOf(item("statusDot")).alphaF(), 1.0) << "the accent colour, fully opaque";
    EXPECT_EQ(text(item("folderPath")), QString::fromStdString((temp / "HOME/Tandrel").string()));

    QStringList titles;
    for (auto* title : items("sectionTitle"))
        titles << text(title);
    EXPECT_EQ(titles, (QStringList{"PAIRING CODE", "PAIRED DEVICES", "OPTIONS"}));
}

TEST_F(PanelTest, HeaderShowsNotSharingWithADimmedDot) {
    start(/*controlFails=*/true);
    openPanel();
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(text(item("statusText")), "Not sharing");
    EXPECT_NEAR(colorOf(item("statusDot")).alphaF(), 0.55 * 0.45, 0.01)
        << "the secondary colour at opacity 0.45";
}

TEST_F(PanelTest, LongFolderPathKeepsBothEndsOnAtMostTwoLines) {
    start();
    const auto deep = temp / "HOME" / std::string(60, 'a') / std::string(60, 'b') /
                      std::string(60, 'c') / "the-end";
    std::filesystem::create_directories(deep);
    state->useFolder(deep);
    openPanel();
    auto* path = item("folderPath");
    const auto shown = text(path);
    EXPECT_LE(path->property("lineCount").toInt(), 2);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(temp.path().string()).left(5)));
    EXPECT_TRUE(shown.endsWith("the-end")) << shown.toStdString();
}

TEST_F(PanelTest, CableLineKeepsItsPlace) {
    start();
    openPanel();
    auto* cable = item("cableLine");
    const auto height = cable->height();
    const auto header = item("header")->height();
    EXPECT_GT(height, 0);
    EXPECT_EQ(cable->opacity(), 0);

    services->usb->onPathChange(true);
    ASSERT_TRUE(waitFor([&] { return cable->opacity() == 1; }));
    EXPECT_EQ(text(cable), QString::fromUtf8("USB\u2011C path active"));
    EXPECT_EQ(cable->height(), height);
    EXPECT_EQ(item("header")->height(), header);
    EXPECT_EQ(cable->property("tip").toString(),
              QString::fromUtf8("One or more USB\u2011C devices are connected for sync"));

    services->usb->onPathChange(false);
    ASSERT_TRUE(waitFor([&] { return cable->opacity() == 0; }));
    EXPECT_EQ(item("header")->height(), header);
}

TEST_F(PanelTest, CopyPutsTheCodeOnTheClipboardAndShowsTheCheckmarkFor900ms) {
    start();
    openPanel();
    auto* root = panel->rootObject();
    auto* copy = item("copyButton");
    const auto pin = QString::fromStdString(state->pairingPIN());
    ASSERT_EQ(pin.size(), 6);
    EXPECT_EQ(copy->property("tip").toString(), "Copy pairing code");
    const auto width = copy->width();

    QElapsedTimer clock;
    clock.start();
    click(copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pin) << "exactly the six characters";
    EXPECT_TRUE(pinCopied(root));
    EXPECT_TRUE(item("checkmark")->isVisible());
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(copy->property("tip").toString(), "Copied");
    EXPECT_EQ(copy->width(), width) << "the chip keeps the width of the code";

    QGuiApplication::clipboard()->clear();
    click(copy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "a second copy is not possible";

    ASSERT_TRUE(waitFor([&] { return !pinCopied(root); }, 3000));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(copy->property("tip").toString(), "Copy pairing code");
    ASSERT_TRUE(waitFor([&] { return item("pinText")->opacity() == 1; }));
    EXPECT_FALSE(item("checkmark")->isVisible());
}

TEST_F(PanelTest, RegenerateRightAfterCopyShowsTheNewCodeAndCancelsTheReset) {
    start();
    openPanel();
    auto* root = panel->rootObject();
    const auto oldPin = state->pairingPIN();

    QElapsedTimer clock;
    clock.start();
    click(item("copyButton"));
    click(item("regenerateButton"));
    EXPECT_FALSE(pinCopied(root));
    EXPECT_NE(state->pairingPIN(), oldPin);
    EXPECT_EQ(text(item("pinText")), QString::fromStdString(state->pairingPIN()));

    // Copy again 600 ms in: had the first reset survived, it would end this copy at 900 ms.
    QTest::qWait(600);
    click(item("copyButton"));
    ASSERT_TRUE(pinCopied(root));
    while (clock.elapsed() < 1150)
        QTest::qWait(20);
    EXPECT_TRUE(pinCopied(root)) << "the reset of the first copy fired";
    ASSERT_TRUE(waitFor([&] { return !pinCopied(root); }, 3000));
}

TEST_F(PanelTest, WrongCodeNoticeShowsAsAnOrangeCardUntilRegenerated) {
    start();
    openPanel();
    EXPECT_FALSE(item("rateLimitCard")->isVisible());

    services->control->pairing.pair("phone", "Phone", "not-the-code", std::nullopt);
    ASSERT_TRUE(waitFor([&] { return state->rateLimitStatus().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return item("rateLimitCard")->isVisible(); }));
    EXPECT_EQ(text(item("rateLimitText")), QString::fromStdString(*state->rateLimitStatus()));
    EXPECT_EQ(colorOf(item("rateLimitText")), QColor("#c76a00"));

    click(item("regenerateButton"));
    EXPECT_FALSE(item("rateLimitCard")->isVisible());
}

TEST_F(PanelTest, DevicesShowInStoredOrderWithTheirKindsSymbols) {
    start();
    openPanel();
    EXPECT_TRUE(item("noDevices")->isVisible());
    EXPECT_EQ(text(item("noDevices")), "None yet");

    pairDevice("a", "Anna's MacBook Pro", std::nullopt);
    pairDevice("b", "Kitchen iPad", ClientDeviceKind::ipad);
    pairDevice("c", "Pocket", ClientDeviceKind::unspecified);
    pairDevice("d", "Old music player", ClientDeviceKind::ipod);
    ASSERT_TRUE(waitFor([&] { return items("deviceName").size() == 4; }));
    EXPECT_FALSE(item("noDevices")->isVisible());

    const struct {
        QString name;
        QString symbol;
    } expected[] = {{"Anna's MacBook Pro", "laptopcomputer"},
                    {"Kitchen iPad", "ipad"},
                    {"Pocket", "iphone"},
                    {"Old music player", "ipod"}};
    const auto names = items("deviceName");
    const auto symbols = items("deviceSymbol");
    const auto dates = items("deviceDate");
    ASSERT_EQ(symbols.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(names[i]), expected[i].name);
        EXPECT_TRUE(symbols[i]->property("source").toString().startsWith("image://symbol/" +
                                                                         expected[i].symbol + "/"))
            << symbols[i]->property("source").toString().toStdString();
        EXPECT_FALSE(text(dates[i]).isEmpty());
    }
}

TEST_F(PanelTest, DeleteRevokesTheDevice) {
    start();
    pairDevice("a", "First iPhone", ClientDeviceKind::iphone);
    pairDevice("b", "Second iPhone", ClientDeviceKind::iphone);
    openPanel();
    ASSERT_TRUE(waitFor([&] { return items("deleteButton").size() == 2; }));
    EXPECT_EQ(items("deleteButton").front()->property("tip").toString(), "Delete");

    click(items("deleteButton").front());
    ASSERT_EQ(state->pairedClients().size(), 1u);
    EXPECT_EQ(state->pairedClients().front().clientId, "b");
    EXPECT_EQ(services->control->pairing.auth("a", "any-token"), AuthOutcome::revoked);
    ASSERT_TRUE(waitFor([&] { return items("deviceName").size() == 1; }));
    EXPECT_EQ(text(items("deviceName").front()), "Second iPhone");
}

TEST_F(PanelTest, AppearanceIsStoredAndAppliedAtOnce) {
    start();
    openPanel();
    const QColor light = colorOf(panel->rootObject());
    EXPECT_TRUE(item("appearance_system")->property("checked").toBool());

    click(item("appearance_dark"));
    EXPECT_EQ(settings->text("appAppearance"), "dark");
    EXPECT_TRUE(adapter->dark());
    EXPECT_TRUE(item("appearance_dark")->property("checked").toBool());
    EXPECT_FALSE(item("appearance_system")->property("checked").toBool());
    EXPECT_LT(colorOf(panel->rootObject()).lightness(), 80);

    click(item("appearance_light"));
    EXPECT_EQ(settings->text("appAppearance"), "light");
    EXPECT_EQ(colorOf(panel->rootObject()), light);
}

TEST_F(PanelTest, SystemAppearanceFollowsTheDesktop) {
    start();
    openPanel();
    const QColor light = colorOf(panel->rootObject());
    const QPalette original = QGuiApplication::palette();
    QPalette darkDesktop;
    darkDesktop.setColor(QPalette::Window, QColor("#202020"));
    darkDesktop.setColor(QPalette::WindowText, QColor("#f0f0f0"));
    QGuiApplication::setPalette(darkDesktop);
    EXPECT_TRUE(waitFor([&] { return adapter->dark(); }));
    EXPECT_LT(colorOf(panel->rootObject()).lightness(), 80);

    click(item("appearance_light"));
    EXPECT_EQ(colorOf(panel->rootObject()), light) << "an explicit choice wins over the desktop";
    QGuiApplication::setPalette(original);
}

TEST_F(PanelTest, PanelNextToTheIconClosesWhenItLosesFocus) {
    start();
    panel->toggleNear(QRect(600, 0, 24, 24));
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    EXPECT_EQ(panel->width(), 288);

    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    EXPECT_TRUE(waitFor([&] { return !panel->isVisible(); }));

    // The click on the icon that took the focus away must not open it again at once.
    panel->toggleNear(QRect(600, 0, 24, 24));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelTest, StoredAppearanceIsReadWithSystemAsDefault) {
    const struct {
        std::optional<std::string> stored;
        QString selected;
        bool dark;
    } cases[] = {{std::nullopt, "system", false},
                 {"bogus", "system", false},
                 {"dark", "dark", true},
                 {"light", "light", false}};
    for (const auto& c : cases) {
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        if (c.stored)
            SettingsStore(temp / "settings.json").set("appAppearance", *c.stored);
        start();
        EXPECT_EQ(adapter->appearance(), c.selected);
        EXPECT_EQ(adapter->dark(), c.dark) << "the offscreen desktop is light";
        EXPECT_TRUE(item("appearance_" + c.selected)->property("checked").toBool());
    }
}

TEST_F(PanelTest, ShowMenuBarIconSwitchIsStored) {
    start();
    openPanel();
    auto* toggle = item("showMenuBarIconSwitch");
    EXPECT_TRUE(toggle->property("checked").toBool());
    click(toggle);
    EXPECT_EQ(settings->boolean("showMenuBarIcon"), false);
    EXPECT_FALSE(adapter->showMenuBarIcon());
    click(toggle);
    EXPECT_EQ(settings->boolean("showMenuBarIcon"), true);
}

TEST_F(PanelTest, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    start();
    openPanel();
    const auto entry = temp / "XDG_CONFIG_HOME/autostart/tandrel.desktop";
    auto* toggle = item("openAtLoginSwitch");
    EXPECT_FALSE(toggle->property("checked").toBool());

    click(toggle);
    EXPECT_TRUE(std::filesystem::exists(entry));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(item("launchAtLoginError")->isVisible());

    click(toggle);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(toggle->property("checked").toBool());
}

TEST_F(PanelTest, OpenAtLoginFailureLeavesTheSwitchOffAndShowsTheError) {
    start();
    temp.write("XDG_CONFIG_HOME/autostart", "a file where the folder belongs");
    openPanel();
    auto* toggle = item("openAtLoginSwitch");
    click(toggle);
    EXPECT_FALSE(toggle->property("checked").toBool());
    auto* error = item("launchAtLoginError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(error), QString::fromStdString(*state->launchAtLoginError()));
    EXPECT_EQ(colorOf(error), QColor("#c76a00"));
}

TEST_F(PanelTest, ChooseFolderSharesThePickedFolder) {
    start();
    openPanel();
    const auto chosen = temp / "Elsewhere";
    std::filesystem::create_directories(chosen);
    QString startedIn;
    adapter->setFolderPicker([&](const QString& start) -> std::optional<QString> {
        startedIn = start;
        return QString::fromStdString(chosen.string());
    });
    click(item("chooseFolderButton"));
    EXPECT_EQ(startedIn, QString::fromStdString((temp / "HOME/Tandrel").string()));
    EXPECT_EQ(state->folderURL(), chosen);
    EXPECT_EQ(settings->text("folderPath"), chosen.string());
    EXPECT_TRUE(state->isServing());
    EXPECT_EQ(text(item("folderPath")), QString::fromStdString(chosen.string()));

    adapter->setFolderPicker([](const QString&) { return std::nullopt; });
    click(item("chooseFolderButton"));
    EXPECT_EQ(state->folderURL(), chosen) << "a cancelled dialog changes nothing";
}

TEST_F(PanelTest, FolderDialogIsSetUpForOneFolder) {
    start();
    const auto dialog = makeFolderDialog("/tmp");
    EXPECT_EQ(dialog->windowTitle(), "Folder to sync with paired iPhone / iPad devices");
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Choose");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog->directory().absolutePath(), "/tmp");
}

TEST_F(PanelTest, QuitStopsSharingThenAsksToExit) {
    start();
    openPanel();
    bool quitRequested = false;
    QObject::connect(adapter.get(), &StateAdapter::quitRequested, [&] {
        EXPECT_FALSE(state->isServing()) << "sharing stops first";
        quitRequested = true;
    });
    click(item("quitButton"));
    EXPECT_TRUE(quitRequested);
}

TEST_F(PanelTest, OpeningRefreshesAndClosingEndsThePendingReset) {
    start();
    openPanel();
    click(item("copyButton"));
    ASSERT_TRUE(pinCopied(panel->rootObject()));
    panel->hide();
    EXPECT_FALSE(pinCopied(panel->rootObject()));
    EXPECT_FALSE(
        panel->rootObject()->findChild<QObject*>("pinCopyResetTask")->property("running").toBool());

    // Changes made while the panel was closed, whose announcements have not run: a device
    // paired, and login start switched on outside the panel.
    state->pairingStore().pair("x", "iPad", state->pairingStore().pin(), std::nullopt);
    temp.write("XDG_CONFIG_HOME/autostart/tandrel.desktop", "[Desktop Entry]\nExec=tandrel\n");
    openPanel();
    EXPECT_EQ(state->pairedClients().size(), 1u);
    EXPECT_TRUE(item("openAtLoginSwitch")->property("checked").toBool());
}

TEST_F(PanelTest, EverySymbolShowsWithoutAnIconTheme) {
    start();
    for (const char* name : {"checkmark", "arrow.clockwise", "folder", "power", "trash", "iphone",
                             "ipad", "ipod", "laptopcomputer"}) {
        EXPECT_TRUE(QFile::exists(fallbackSymbolPath(name))) << name;
        const QImage image = tintedSymbol(name, Qt::red, QSize(32, 32));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(drawn, 20) << name;
    }
}

TEST(PanelPlacement, HangsFromTheIconInsideTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(288, 500);
    const struct {
        QRect icon;
        QPoint expected;
    } cases[] = {
        {{1000, 0, 24, 24}, {1011 - 144, 28}},            // top bar: under the icon
        {{1000, 1056, 24, 24}, {1011 - 144, 1052 - 500}}, // bottom panel: above it
        {{1900, 0, 20, 24}, {1920 - 288, 28}},            // right edge: kept on screen
        {{0, 1056, 24, 24}, {0, 552}},                    // left edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelPosition(c.icon, size, screen), c.expected)
            << c.icon.x() << "," << c.icon.y();
}

namespace {
// What a machine without the Avahi daemon, behind firewalld and without usbmuxd reports.
void reportProblems(FakeServices& services) {
    // The advertiser's status reaches the same list; the fixture runs without an advertiser.
    services.doctor->onReport(
        {1,
         {{CheckId::dnsSd, CheckLevel::problem, "DNS-SD: the Avahi daemon is not running",
           "Phones find this computer through the Avahi daemon.",
           "sudo systemctl enable --now avahi-daemon"},
          {CheckId::firewall, CheckLevel::problem,
           "Firewall: firewalld blocks 28765/tcp and 28766/tcp (zone public)",
           "Phones can see this computer but cannot connect. Let Tandrel's ports through.",
           "sudo firewall-cmd --permanent --zone=public --add-service=tandrel && sudo "
           "firewall-cmd --reload"},
          {CheckId::network,
           CheckLevel::fine,
           "Network: on the local network through wlan0",
           {},
           {}},
          {CheckId::folder, CheckLevel::fine, "Folder: readable", {}, {}},
          {CheckId::watchLimit, CheckLevel::fine, "Watch limit: fine", {}, {}},
          {CheckId::cable, CheckLevel::note, "USB cable: usbmuxd is not running", "Quiet.",
           "sudo apt install usbmuxd"}}});
}
} // namespace

TEST_F(PanelTest, ProblemsCardShowsEachProblemWithItsFixUntilItClears) {
    start();
    openPanel();
    EXPECT_FALSE(item("problemsCard")->isVisible());
    reportProblems(*services);
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 2; }));
    EXPECT_TRUE(item("problemsCard")->isVisible());
    QStringList titles;
    for (auto* title : items("sectionTitle"))
        titles << text(title);
    EXPECT_EQ(titles.first(), "PROBLEMS") << "the card comes first";
    QStringList summaries, fixes;
    for (auto* summary : items("problemSummary"))
        summaries << text(summary);
    for (auto* fix : items("problemFix"))
        fixes << text(fix);
    // Notes (usbmuxd here) stay out of the panel.
    EXPECT_EQ(summaries, (QStringList{"DNS-SD: the Avahi daemon is not running",
                                      "Firewall: firewalld blocks 28765/tcp and 28766/tcp (zone "
                                      "public)"}));
    EXPECT_EQ(fixes.first(), "sudo systemctl enable --now avahi-daemon");

    auto* copy = items("copyFix").first();
    click(copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "sudo systemctl enable --now avahi-daemon");
    EXPECT_FALSE(copy->isEnabled());
    ASSERT_TRUE(waitFor([&] { return copy->isEnabled(); }, 3000));

    services->doctor->onReport(
        {2, {{CheckId::dnsSd, CheckLevel::fine, "DNS-SD: published as \"Tandrel\"", {}, {}}}});
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 1; }));
    services->doctor->onReport({2, {}});
    services->doctor->onReport(
        {3, {{CheckId::firewall, CheckLevel::fine, "Firewall: fine", {}, {}}}});
    ASSERT_TRUE(waitFor([&] { return !item("problemsCard")->isVisible(); }));
}
