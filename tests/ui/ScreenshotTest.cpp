/*
 * Puts the panel and the status icon into chosen states and saves each picture as a PNG, without
 * comparing it to a stored one. A panel test builds the fixture with start(), changes the state
 * directly or through the fake services, opens the panel and calls capture(). Tests that cover
 * light and dark do so in one body, so each pass tears down the previous fixture and builds a new
 * one. Reports and path changes are waited for in AppState before the panel opens, so that the
 * picture includes them. The icon test draws StatusIcon frames without a panel.
 */
#include "DoctorReports.h"
#include "UiFixture.h"

#include "ui/StatusIcon.h"
#include "ui/Translations.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tandrel;
using namespace tandrel::test;

namespace {
std::filesystem::path screenshotFolder() {
    // The folder is fixed at compile time by a macro. Creating it on every call is harmless: an
    // existing folder is left as it is, and a failure throws and fails the test.
    const std::filesystem::path folder = TANDREL_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    return folder;
}
} // namespace

class ScreenshotTest : public UiTest {
  protected:
    // A failed ASSERT leaves only this function, so the calling test goes on, for example with its
    // next appearance.
    void capture(const std::string& file) {
        ASSERT_TRUE(waitFor([&] { return panel->rootObject()->height() > 0; }));
        // qWait keeps the event loop running, so animations advance during the pause; a plain
        // sleep would freeze them.
        QTest::qWait(1100); // let the spring and the layout settle
        const QImage image = panel->grabWindow();
        ASSERT_FALSE(image.isNull());
        // The image is measured in device pixels: at a ratio of 2 it is 576 wide, and 576 / 2
        // gives 288. A wrong width fails the test but still saves the picture, which helps to see
        // why.
        EXPECT_EQ(image.width() / image.devicePixelRatio(), 288);
        const auto path = screenshotFolder() / file;
        ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
    }
};

TEST_F(ScreenshotTest, PanelSharingWithTwoDevicesAndANotice) {
    for (const std::string appearance : {"light", "dark"}) {
        // On the first pass nothing has been started and this only processes events; on the second
        // it destroys the light panel and its state before the settings file is replaced.
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        // Written before start(), which opens its own store on the same path and builds the panel
        // from it.
        SettingsStore(temp / "settings.json").set("appAppearance", appearance);
        start();
        // A typical path instead of the test's temporary one; nothing is written there.
        state->useFolder("/home/ann/Tandrel");
        pairDevice("a", "Anna's iPhone", ClientDeviceKind::iphone);
        pairDevice("b", "Studio iPad", ClientDeviceKind::ipad);
        // This code is wrong on purpose: one refused attempt is enough for the rateLimitStatus()
        // awaited below.
        services->control->pairing.pair("c", "Unknown", "000000x", std::nullopt);
        services->usb->onPathChange(true);
        ASSERT_TRUE(waitFor([&] { return state->rateLimitStatus() && state->usbPathActive(); }));
        openPanel();
        capture("panel-sharing-" + appearance + ".png");
    }
}

TEST_F(ScreenshotTest, PanelNotSharingWithNoDevices) {
    for (const std::string appearance : {"light", "dark"}) {
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        SettingsStore(temp / "settings.json").set("appAppearance", appearance);
        // The control server reports a StartFailure, "The port is already in use.", which leaves
        // the host not sharing.
        start(/*controlFails=*/true);
        state->useFolder("/home/ann/Tandrel");
        openPanel();
        capture("panel-not-sharing-" + appearance + ".png");
    }
}

TEST_F(ScreenshotTest, PanelWithFifteenDevicesScrolls) {
    start();
    state->useFolder("/home/ann/Tandrel");
    // Every third device is an iPad: d3, d6, d9, d12 and d15, so five iPads and ten iPhones.
    for (int i = 1; i <= 15; ++i)
        pairDevice("d" + std::to_string(i), "Device " + std::to_string(i),
                   i % 3 == 0 ? ClientDeviceKind::ipad : ClientDeviceKind::iphone);
    openPanel();
    capture("panel-fifteen-devices.png");
}

TEST_F(ScreenshotTest, PanelKeyboardFocus) {
    start();
    state->useFolder("/home/ann/Tandrel");
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    openPanel();
    // Qt Quick shows active focus only in an active window, so the Tab keys have to wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // From the copy button, on to the device's remove button.
    QTest::keyClick(panel.get(), Qt::Key_Tab);
    QTest::keyClick(panel.get(), Qt::Key_Tab);
    capture("panel-keyboard-focus.png");
}

TEST_F(ScreenshotTest, PanelFailureSaysWhy) {
    for (const std::string appearance : {"light", "dark"}) {
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        SettingsStore(temp / "settings.json").set("appAppearance", appearance);
        start(/*controlFails=*/true);
        state->useFolder("/home/ann/Tandrel");
        openPanel();
        capture("panel-failure-" + appearance + ".png");
    }
}

TEST_F(ScreenshotTest, PanelWithProblems) {
    for (const std::string appearance : {"light", "dark"}) {
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        SettingsStore(temp / "settings.json").set("appAppearance", appearance);
        start();
        state->useFolder("/home/ann/Tandrel");
        // The report is handed straight to the callback the doctor was given, so the problems
        // shown do not depend on the machine.
        services->doctor->onReport({1, {avahiNotRunning(), firewallBlocks()}});
        ASSERT_TRUE(waitFor([&] { return state->problems().size() == 2; }));
        openPanel();
        capture("panel-problems-" + appearance + ".png");
    }
}

// The README's pictures of the panel in other languages; Arabic is mirrored.
TEST_F(ScreenshotTest, PanelWithProblemsInGermanJapaneseAndArabic) {
    for (const std::string language : {"de", "ja", "ar"}) {
        // Has to outlive both panels of this language, so it is declared outside the appearance
        // loop.
        const Translations translations(QStringList{QString::fromStdString(language)});
        QLocale::setDefault(QLocale(QString::fromStdString(language)));
        // Delivers the pending language change, from which the application takes its layout
        // direction, before a panel is built.
        QCoreApplication::processEvents();
        for (const std::string appearance : {"light", "dark"}) {
            TearDown();
            std::filesystem::remove(temp / "settings.json");
            SettingsStore(temp / "settings.json").set("appAppearance", appearance);
            start();
            state->useFolder("/home/ann/Tandrel");
            pairDevice("a", "Anna's iPhone", ClientDeviceKind::iphone);
            services->doctor->onReport({1, {avahiNotRunning()}});
            ASSERT_TRUE(waitFor([&] { return state->problems().size() == 1; }));
            openPanel();
            capture("panel-problems-" + language + "-" + appearance + ".png");
        }
        // Removes the dark panel while its translations still exist; they go at the end of this
        // pass.
        TearDown();
    }
    // The default locale belongs to the whole process, so it returns to the one SetUpTestSuite()
    // set.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::processEvents();
}

// What a new user without Avahi and with many devices sees on a screen 800 px high: the problems,
// the devices and the options scroll between the code and the footer.
TEST_F(ScreenshotTest, PanelWithProblemsAndFifteenDevices) {
    for (const std::string appearance : {"light", "dark"}) {
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        SettingsStore(temp / "settings.json").set("appAppearance", appearance);
        start();
        state->useFolder("/home/ann/Tandrel");
        for (int i = 1; i <= 15; ++i)
            pairDevice("d" + std::to_string(i), "Device " + std::to_string(i),
                       i % 3 == 0 ? ClientDeviceKind::ipad : ClientDeviceKind::iphone);
        services->doctor->onReport({1, {avahiNotRunning(), firewallBlocks()}});
        ASSERT_TRUE(waitFor([&] { return state->problems().size() == 2; }));
        openPanel();
        capture("panel-problems-fifteen-devices-" + appearance + ".png");
    }
}

// Never calls start(), but still needs the fixture: pixmaps require the application that
// SetUpTestSuite() creates.
TEST_F(ScreenshotTest, StatusIconStates) {
    const struct {
        StatusIcon::State state;
        qreal angle;
        const char* name;
    } states[] = {{StatusIcon::State::notSharing, 0, "not-sharing"},
                  {StatusIcon::State::sharing, 0, "sharing"},
                  {StatusIcon::State::transferring, 54, "transferring"}};
    // Each state on a light and a dark panel strip, at tray size and enlarged.
    QImage sheet(3 * 72, 2 * 72, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    for (int row = 0; row < 2; ++row) {
        // A new QImage has undefined pixels; the two strips, y 0 to 71 and 72 to 143, cover all of
        // it.
        painter.fillRect(0, row * 72, sheet.width(), 72,
                         row == 0 ? QColor("#f5f5f5") : QColor("#1e1e1e"));
        for (int i = 0; i < 3; ++i) {
            // Both sizes fit one 72-pixel cell: the small icon spans x 4 to 26, the large one 30
            // to 70.
            painter.drawPixmap(i * 72 + 4, row * 72 + 24,
                               StatusIcon::frame(states[i].state, states[i].angle, 22));
            painter.drawPixmap(i * 72 + 30, row * 72 + 14,
                               StatusIcon::frame(states[i].state, states[i].angle, 40));
        }
    }
    // The painter lives until the test ends, so painting is finished explicitly before the sheet
    // is saved.
    painter.end();
    ASSERT_TRUE(
        sheet.save(QString::fromStdString((screenshotFolder() / "status-icons.png").string())));
    for (const auto& s : states) {
        const auto path = screenshotFolder() / (std::string("icon-") + s.name + ".png");
        ASSERT_TRUE(
            StatusIcon::frame(s.state, s.angle, 64).save(QString::fromStdString(path.string())));
    }
}
