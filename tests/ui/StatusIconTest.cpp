/*
 * Checks how the tray icon follows the application state: its shape, turning, visibility, tooltip,
 * menu and attention badge. Most tests start the fixture, build an icon on its adapter, change the
 * state through the services, the adapter or the menu, and read the icon back. Changes reported by
 * services are waited for, while those made through the state, the adapter or the menu are checked
 * at once and so must reach the icon before the call returns. The drawing itself is tested through
 * static functions that need no running fixture.
 */
#include "UiFixture.h"

#include "ui/StatusIcon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace tandrel;
using namespace tandrel::test;

class StatusIconTest : public UiTest {};

TEST_F(StatusIconTest, StateFollowsSharingAndTransfers) {
    // All four combinations are listed. A transfer outranks the serving flag, so the icon still
    // shows transferring when serving is false.
    const struct {
        bool serving;
        bool transferring;
        StatusIcon::State state;
    } cases[] = {{false, false, StatusIcon::State::notSharing},
                 {true, false, StatusIcon::State::sharing},
                 {true, true, StatusIcon::State::transferring},
                 {false, true, StatusIcon::State::transferring}};
    for (const auto& c : cases)
        EXPECT_EQ(StatusIcon::stateFor(c.serving, c.transferring), c.state);
}

TEST_F(StatusIconTest, IconTurnsWhileBytesAreSentAndStopsAfter) {
    start();
    // The adapter must exist first, so this follows start(). The icon has to read the current
    // state when built, as the next check does not wait.
    StatusIcon icon(*adapter);
    EXPECT_EQ(icon.state(), StatusIcon::State::sharing);
    EXPECT_FALSE(icon.isAnimating());

    services->files->transferActivity->begin();
    ASSERT_TRUE(waitFor([&] { return icon.state() == StatusIcon::State::transferring; }));
    EXPECT_TRUE(icon.isAnimating());
    // The angle moves only as the event loop runs, so the first step has to be waited for.
    ASSERT_TRUE(waitFor([&] { return icon.angle() > 0; }));

    services->files->transferActivity->end();
    ASSERT_TRUE(waitFor([&] { return icon.state() == StatusIcon::State::sharing; }));
    EXPECT_FALSE(icon.isAnimating());
    // The angle goes back to 0, so the sharing icon does not stay tilted where the turning
    // stopped.
    EXPECT_EQ(icon.angle(), 0);

    // No wait here: the icon must follow stopServing() before the call returns.
    state->stopServing();
    EXPECT_EQ(icon.state(), StatusIcon::State::notSharing);
}

TEST_F(StatusIconTest, NotSharingWhenTheServerCannotStart) {
    start(/*controlFails=*/true);
    StatusIcon icon(*adapter);
    EXPECT_EQ(icon.state(), StatusIcon::State::notSharing);
}

TEST_F(StatusIconTest, HidingTheIconTakesEffectAtOnce) {
    start();
    StatusIcon icon(*adapter);
    EXPECT_TRUE(icon.trayIcon().isVisible());
    adapter->setShowMenuBarIcon(false);
    EXPECT_FALSE(icon.trayIcon().isVisible());
    EXPECT_EQ(settings->boolean("showMenuBarIcon"), false);

    // Stays hidden on the next run.
    TearDown();
    start();
    StatusIcon again(*adapter);
    // Nothing sets the flag in this run, so the new icon has to take it from the stored settings.
    EXPECT_FALSE(again.trayIcon().isVisible());
}

TEST_F(StatusIconTest, ThreeStatesLookDifferentOnLightAndDarkPanels) {
    // Paints the frame over a panel-coloured square, so see-through parts take on the panel's
    // colour as they would in a real tray.
    auto onPanel = [](StatusIcon::State state, qreal angle, QColor panel) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(panel);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, StatusIcon::frame(state, angle, 24));
        return image;
    };
    // How far the icon stands out from the panel: the largest colour distance of any pixel.
    auto contrast = [](const QImage& image, QColor panel) {
        int best = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The distance adds up the three channel differences, from 0 to 765. On #1e1e1e,
                // where each channel is 30, a grey of 80 gives 150 and just misses the limit
                // below, while a grey of 100 gives 210 and passes.
                best = std::max(best, std::abs(c.red() - panel.red()) +
                                          std::abs(c.green() - panel.green()) +
                                          std::abs(c.blue() - panel.blue()));
            }
        return best;
    };
    for (QColor panel : {QColor("#f5f5f5"), QColor("#1e1e1e")}) {
        const auto outlined = onPanel(StatusIcon::State::notSharing, 0, panel);
        const auto filled = onPanel(StatusIcon::State::sharing, 0, panel);
        const auto turned = onPanel(StatusIcon::State::transferring, 45, panel);
        EXPECT_GT(contrast(outlined, panel), 150) << panel.name().toStdString();
        EXPECT_GT(contrast(filled, panel), 150) << panel.name().toStdString();
        // Contrast alone would also pass for identical icons, so the frames are compared pixel by
        // pixel too.
        EXPECT_NE(outlined, filled);
        EXPECT_NE(filled, turned);
    }
}

TEST_F(StatusIconTest, TooltipTellsStateAndFolderAndTheMenuActs) {
    start();
    StatusIcon icon(*adapter);
    const QString folder = adapter->folderPath();
    // Finds an item by its exact visible text at the time of the call. The sharing item changes
    // its text, so it must be looked up again after each click.
    const auto action = [&](const QString& text) -> QAction* {
        for (auto* a : icon.menu().actions())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    };
    // Separators are actions too and are left out. The comparison fixes both the wording and the
    // order of the items.
    QStringList texts;
    for (auto* a : icon.menu().actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts,
              (QStringList{"Open Tandrel", "Copy Pairing Code", "Stop Sharing", "Quit Tandrel"}));
    EXPECT_EQ(icon.trayIcon().contextMenu(), &icon.menu());
    EXPECT_EQ(icon.trayIcon().toolTip(), "Tandrel: Sharing\n" + folder);

    QSignalSpy open(&icon, &StatusIcon::openRequested);
    action("Open Tandrel")->trigger();
    EXPECT_EQ(open.size(), 1);
    action("Copy Pairing Code")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(state->pairingPIN()));

    // The state line changes at once while the folder keeps its own line below it.
    action("Stop Sharing")->trigger();
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(icon.trayIcon().toolTip(), "Tandrel: Not sharing\n" + folder);
    action("Start Sharing")->trigger();
    EXPECT_TRUE(state->isServing());

    // A start that fails says why.
    services->buildControl = FakeServices::Build::fake;
    // Sharing is on at this point, so it has to be stopped before a new start can use the control
    // build chosen above.
    action("Stop Sharing")->trigger();
    action("Start Sharing")->trigger();
    // The reason goes between the state and the folder, on the first line.
    EXPECT_EQ(icon.trayIcon().toolTip(),
              "Tandrel: Not sharing: The port is already in use.\n" + folder);

    // Unlike opening, quitting is signalled by the adapter. Here the signal is only counted, so
    // the test process carries on.
    QSignalSpy quit(adapter.get(), &StateAdapter::quitRequested);
    action("Quit Tandrel")->trigger();
    EXPECT_EQ(quit.size(), 1);
}

TEST_F(StatusIconTest, AProblemBadgesTheIconUntilItClears) {
    start();
    StatusIcon icon(*adapter);
    // Kept for the check at the end, which shows that the warning line disappears completely.
    const QString calm = "Tandrel: Sharing\n" + adapter->folderPath();
    EXPECT_FALSE(icon.needsAttention());
    EXPECT_EQ(icon.trayIcon().toolTip(), calm);

    services->doctor->onReport(
        {1,
         {{CheckId::dnsSd, CheckLevel::problem, "DNS-SD: the Avahi daemon is not running",
           "Phones find this computer through the Avahi daemon.",
           "sudo systemctl enable --now avahi-daemon"}}});
    // The report reaches the icon with a delay, so the tooltip is read only after the flag has
    // changed.
    ASSERT_TRUE(waitFor([&] { return icon.needsAttention(); }));
    EXPECT_EQ(icon.trayIcon().toolTip(), calm + "\nPhones may not find this computer");
    EXPECT_EQ(icon.state(), StatusIcon::State::sharing) << "the badge comes on top of the state";

    // A note is no alarm.
    services->doctor->onReport(
        {2, {{CheckId::dnsSd, CheckLevel::note, "DNS-SD: published as \"Tandrel #2\"", {}, {}}}});
    // The second report replaces the first. The same check is still listed, now as a note, so it
    // is the level that decides and not an empty list.
    ASSERT_TRUE(waitFor([&] { return !icon.needsAttention(); }));
    EXPECT_EQ(icon.trayIcon().toolTip(), calm);

    // Compared as images because QPixmap has no pixel comparison. The whole picture must differ,
    // while a pixel near the top left must stay the same.
    const QImage plain = StatusIcon::frame(StatusIcon::State::sharing, 0, 32).toImage();
    const QImage badged =
        StatusIcon::withBadge(StatusIcon::frame(StatusIcon::State::sharing, 0, 32)).toImage();
    EXPECT_NE(plain, badged);
    EXPECT_EQ(plain.pixelColor(4, 4), badged.pixelColor(4, 4)) << "the badge keeps to its corner";
}
