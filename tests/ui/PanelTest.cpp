/*
 * Drives the tray panel by the object names of its QML items and compares what it shows with the
 * state, settings and fake services behind it. Most panel tests call start(), arrange or change
 * the state, open the panel, then act on it by click or key. What is checked straight after an
 * action has to be in place by then, while waitFor() is used for what arrives through the event
 * loop or an animation. Tests that need several runs call TearDown(), set up files or the font,
 * and call start() again in a loop. The helpers at the top read properties, accessibility data and
 * theme colours, and the placement tests call plain geometry functions without a panel.
 */
#include "UiFixture.h"

#include "ui/FolderDialog.h"
#include "ui/StopSharingQuestion.h"
#include "ui/Symbols.h"
#include "ui/TrayPresence.h"

#include <QAccessible>
#include <QClipboard>
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QQmlProperty>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

using namespace tandrel;
using namespace tandrel::test;

namespace {
// A null item gives an empty string, so a missing item makes the comparison fail instead of
// crashing the test.
QString text(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}
// The flag is a property of the panel's root, so callers pass rootObject() and not the copy
// button.
bool pinCopied(QQuickItem* panel) {
    return panel->property("pinCopied").toBool();
}
QColor colorOf(QQuickItem* item) {
    return item->property("color").value<QColor>();
}
// What assistive technology reads of an item: its Accessible attached properties.
QVariant accessible(QQuickItem* item, const char* property) {
    // QML keeps the Accessible attached object as a child of its item. Its class is private to Qt,
    // so it is found by class name and read through its properties.
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property(property);
    // An item without Accessible yields an invalid QVariant, which reads as an empty string or as
    // false. A check for a name then fails, and a check for "ignored" says the item is not
    // ignored.
    return {};
}
// A label a screen reader reads as shown, and never offers as a stop for the focus; a hidden one
// is out of its tree.
bool readAloud(QQuickItem* item) {
    // Qt may return no interface at all, so `face` is tested before it is used. The name must
    // equal the text exactly: a label whose name adds or drops words does not pass.
    auto* face = QAccessible::queryAccessibleInterface(item);
    return face && face->role() == QAccessible::StaticText &&
           face->text(QAccessible::Name) == text(item) && !face->state().focusable &&
           !accessible(item, "ignored").toBool();
}
// Looks at the ignored flag alone. An item that is hidden but not marked as ignored gives false
// here.
bool outOfTheTree(QQuickItem* item) {
    return accessible(item, "ignored").toBool();
}
// The role assistive technology gets: the control's own, unless its Accessible says otherwise.
int accessibleRole(QQuickItem* item) {
    // The value -1 is no role's value, so an item without an interface fails each comparison with
    // a role.
    auto* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->role() : -1;
}
// `panel` must be the root object, because the theme object hangs on its "theme" property and is
// used without a null check.
QColor themeColor(QQuickItem* panel, const char* name) {
    return panel->property("theme").value<QObject*>()->property(name).value<QColor>();
}
// WCAG 2 contrast of `front` drawn over the opaque `back`.
double contrast(QColor front, QColor back) {
    // Contrast is defined for opaque colours, so a translucent front is first mixed with the back,
    // channel by channel. White at alpha 0.5 over black counts as 0.5 in each channel.
    const auto over = [&](double f, double b) {
        return f * front.alphaF() + b * (1 - front.alphaF());
    };
    const QColor shown =
        QColor::fromRgbF(over(front.redF(), back.redF()), over(front.greenF(), back.greenF()),
                         over(front.blueF(), back.blueF()));
    // Relative luminance: each sRGB channel is made linear first, then weighted by how bright the
    // eye sees it. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // The 0.05 stands for stray light and keeps the divisor above zero. White on black gives 1.05
    // / 0.05 = 21, equal colours give 1. Taking the larger over the smaller makes the result the
    // same for light on dark and dark on light.
    const double a = luminance(shown) + 0.05;
    const double b = luminance(back) + 0.05;
    return std::max(a, b) / std::min(a, b);
}
} // namespace

// Adds nothing to UiTest; it gives these tests a suite name of their own.
class PanelTest : public UiTest {};

TEST_F(PanelTest, HeaderShowsSharingAndTheFolder) {
    start();
    openPanel();
    // This is the width at 13 px body text. It scales with the desktop font, so another font size
    // gives another number.
    EXPECT_EQ(panel->rootObject()->width(), 288);
    EXPECT_EQ(text(item("statusText")), "Sharing");
    EXPECT_EQ(colorOf(item("statusDot")).alphaF(), 1.0) << "the accent colour, fully opaque";
    EXPECT_EQ(text(item("folderPath")), QString::fromStdString((temp / "HOME/Tandrel").string()));

    // No problem has been reported here, so no "PROBLEMS" title stands between the first two.
    // ProblemsCardShowsEachProblemWithItsFixUntilItClears has the case with one.
    QStringList titles;
    for (auto* title : items("sectionTitle"))
        titles << text(title);
    EXPECT_EQ(titles, (QStringList{"PAIRING CODE", "PAIRED DEVICES", "OPTIONS"}));
}

TEST_F(PanelTest, HeaderShowsNotSharingWithADimmedDot) {
    start();
    // Sharing stops before the panel opens, so the panel has to show the stopped state from its
    // first view and not through a later change.
    adapter->stopSharing();
    openPanel();
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(text(item("statusText")), "Not sharing");
    // Both factors end up in one alpha value: 0.62 × 0.45 = 0.279, so anything from 0.269 to 0.289
    // passes.
    EXPECT_NEAR(colorOf(item("statusDot")).alphaF(), 0.62 * 0.45, 0.01)
        << "the secondary colour at opacity 0.45";
    EXPECT_FALSE(item("failureText")->isVisible()) << "a stop asked for is no failure";
}

TEST_F(PanelTest, AFailureShowsItsReasonWithAWarningDot) {
    // Sharing fails while the program starts, so the reason is already there when the panel opens.
    // The second half of the test recovers in the same run.
    start(/*controlFails=*/true);
    openPanel();
    EXPECT_EQ(text(item("statusText")), "Not sharing");
    EXPECT_EQ(colorOf(item("statusDot")), themeColor(panel->rootObject(), "warning"));
    EXPECT_TRUE(item("failureText")->isVisible());
    EXPECT_EQ(text(item("failureText")), "The port is already in use.");
    EXPECT_TRUE(readAloud(item("statusText")));
    EXPECT_TRUE(readAloud(item("failureText")));

    // The folder going away while sharing runs is a failure too.
    services->buildControl = FakeServices::Build::none;
    // The fake is set back to succeed before this call, or the second start would fail like the
    // first. A start that works takes the old reason away, from the screen and from the
    // accessibility tree.
    adapter->startSharing();
    EXPECT_FALSE(item("failureText")->isVisible());
    EXPECT_TRUE(outOfTheTree(item("failureText")));
    EXPECT_EQ(text(item("statusText")), "Sharing");
    // Deleting the folder comes first, then a revision is applied by hand. The texts are read
    // without a wait, so the missing folder has to be noticed and shown within applyRevision().
    std::filesystem::remove_all(state->folderURL());
    state->applyRevision(2);
    EXPECT_EQ(text(item("statusText")), "Not sharing");
    EXPECT_TRUE(text(item("failureText")).contains("no longer exists"));
}

TEST_F(PanelTest, LongFolderPathKeepsBothEndsOnAtMostTwoLines) {
    start();
    // Three names of 60 characters make a path of more than 180 characters, too long for two
    // lines. A shorter path would meet the line limit without being cut, and the checks for both
    // ends would say nothing.
    const auto deep = temp / "HOME" / std::string(60, 'a') / std::string(60, 'b') /
                      std::string(60, 'c') / "the-end";
    std::filesystem::create_directories(deep);
    state->useFolder(deep);
    openPanel();
    auto* path = item("folderPath");
    const auto shown = text(path);
    EXPECT_LE(path->property("lineCount").toInt(), 2);
    // U+2026 is the single ellipsis character; three full stops would not match.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // Where the cut falls depends on the font and the width, so just the first five characters are
    // compared. The end is checked in full, since the last folder name is what tells folders
    // apart.
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(temp.path().string()).left(5)));
    EXPECT_TRUE(shown.endsWith("the-end")) << shown.toStdString();
}

TEST_F(PanelTest, CableLineKeepsItsPlace) {
    start();
    openPanel();
    // The line disappears by opacity and stays in the layout, so it has a height even while it
    // can't be seen. The heights taken here are compared after each change: were the line switched
    // by `visible`, everything below it would jump when a cable is plugged in.
    auto* cable = item("cableLine");
    const auto height = cable->height();
    const auto header = item("header")->height();
    EXPECT_GT(height, 0);
    EXPECT_EQ(cable->opacity(), 0);

    // Calls the callback of the fake cable watcher directly. The opacity is waited for, because it
    // need not reach its final value within the call.
    services->usb->onPathChange(true);
    ASSERT_TRUE(waitFor([&] { return cable->opacity() == 1; }));
    // U+2011 is the hyphen that does not allow a line break, so "USB-C" stays in one piece. An
    // ordinary hyphen here would not compare equal.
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
    // Taken while the code is shown, to compare with the width under the checkmark. Without a
    // fixed width the chip would shrink on the click and move what stands beside it.
    const auto width = copy->width();

    // The clock starts before the click, so the time measured includes the whole wait of the
    // panel's timer. Started after the click, it could read a little less than 900 ms although the
    // timer ran in full.
    QElapsedTimer clock;
    clock.start();
    click(copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pin) << "exactly the six characters";
    EXPECT_TRUE(pinCopied(root));
    EXPECT_TRUE(item("checkmark")->isVisible());
    EXPECT_TRUE(copy->hasActiveFocus()) << "the focus stays, so the new name is heard";
    EXPECT_EQ(accessible(copy, "name").toString(), "Copied");
    EXPECT_EQ(copy->property("tip").toString(), "Copied");
    EXPECT_EQ(copy->width(), width) << "the chip keeps the width of the code";

    // The clipboard is emptied so that a second copy would show: if the click still worked, the
    // code would be back on it.
    QGuiApplication::clipboard()->clear();
    click(copy);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "a second copy is not possible";

    // The 3000 ms are room for a slow machine and not the expected time. The lower bound is
    // checked on its own in the next line.
    ASSERT_TRUE(waitFor([&] { return !pinCopied(root); }, 3000));
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_TRUE(copy->hasActiveFocus());
    EXPECT_EQ(accessible(copy, "name").toString(), "Copy pairing code");
    EXPECT_EQ(copy->property("tip").toString(), "Copy pairing code");
    // The flag falls first and the fade follows it, so the code must be fully back before the
    // checkmark can be expected to be gone.
    ASSERT_TRUE(waitFor([&] { return item("pinText")->opacity() == 1; }));
    EXPECT_FALSE(item("checkmark")->isVisible());
}

TEST_F(PanelTest, TheCheckmarkFadesOutAsItFadedIn) {
    start();
    openPanel();
    click(item("copyButton"));
    auto* checkmark = item("checkmark");
    // Waits for the end of the fade-in, so that the fade-out starts from a checkmark in full view.
    ASSERT_TRUE(waitFor([&] { return checkmark->opacity() > 0.99; }));
    // The reset, run now: the checkmark is still there as the code comes back, then fades.
    auto* reset = panel->rootObject()->findChild<QObject*>("pinCopyResetTask");
    // Emits the timer's own signal, so its handler runs inside this call and the test need not
    // wait 900 ms. The timer is found by its object name, as it is no visual item.
    QMetaObject::invokeMethod(reset, "triggered");
    EXPECT_FALSE(pinCopied(panel->rootObject()));
    // No events have run since the reset, so the checkmark must still be in view. One hidden at
    // once by the flag would fail here, and the later wait could not tell it from one that faded.
    EXPECT_TRUE(checkmark->isVisible());
    ASSERT_TRUE(waitFor([&] { return !checkmark->isVisible(); }));
}

TEST_F(PanelTest, RegenerateRightAfterCopyShowsTheNewCodeAndCancelsTheReset) {
    start();
    openPanel();
    auto* root = panel->rootObject();
    const auto oldPin = state->pairingPIN();

    // Runs from the first copy, because the time at which its reset would fire is what matters
    // below.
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
    // 1150 ms lies between the two resets. The one of the first copy would fire at about 900 ms;
    // the one of the second comes no sooner than 600 + 900 = 1500 ms. A checkmark still showing
    // now can only mean that the first reset was cancelled.
    while (clock.elapsed() < 1150)
        QTest::qWait(20);
    EXPECT_TRUE(pinCopied(root)) << "the reset of the first copy fired";
    ASSERT_TRUE(waitFor([&] { return !pinCopied(root); }, 3000));
}

TEST_F(PanelTest, WrongCodeNoticeShowsAsAnOrangeCardUntilRegenerated) {
    start();
    openPanel();
    EXPECT_FALSE(item("rateLimitCard")->isVisible());

    // Goes to the pairing object as a phone's request would, past the panel. A single wrong code
    // is enough for the notice.
    services->control->pairing.pair("phone", "Phone", "not-the-code", std::nullopt);
    // The state learns of the wrong code first and the card follows from it. With two waits, a
    // failure shows which of the two steps did not happen.
    ASSERT_TRUE(waitFor([&] { return state->rateLimitStatus().has_value(); }));
    ASSERT_TRUE(waitFor([&] { return item("rateLimitCard")->isVisible(); }));
    EXPECT_EQ(text(item("rateLimitText")), QString::fromStdString(*state->rateLimitStatus()));
    EXPECT_EQ(colorOf(item("rateLimitText")), themeColor(panel->rootObject(), "orange"));
    EXPECT_TRUE(readAloud(item("rateLimitText")));

    // The new code takes the notice away at once: the card is checked right after the click,
    // without a wait.
    click(item("regenerateButton"));
    EXPECT_FALSE(item("rateLimitCard")->isVisible());
    EXPECT_TRUE(outOfTheTree(item("rateLimitText")));
}

TEST_F(PanelTest, DevicesShowInStoredOrderWithTheirKindsSymbols) {
    start();
    openPanel();
    EXPECT_TRUE(item("noDevices")->isVisible());
    EXPECT_EQ(text(item("noDevices")), "None yet");
    EXPECT_TRUE(readAloud(item("noDevices")));

    // Without a kind the symbol comes from the name, so "MacBook" leads to the laptop. "Pocket"
    // with an unspecified kind gives no hint and falls back to the iPhone symbol. The other two
    // have a kind, which decides although "Old music player" says nothing of an iPod.
    pairDevice("a", "Anna's MacBook Pro", std::nullopt);
    pairDevice("b", "Kitchen iPad", ClientDeviceKind::ipad);
    pairDevice("c", "Pocket", ClientDeviceKind::unspecified);
    pairDevice("d", "Old music player", ClientDeviceKind::ipod);
    ASSERT_TRUE(waitFor([&] { return items("deviceName").size() == 4; }));
    EXPECT_FALSE(item("noDevices")->isVisible());
    EXPECT_TRUE(outOfTheTree(item("noDevices")));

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
        // What follows the symbol's name in the address is not compared. The slash after the name
        // belongs to the check: without it "ipad" would also accept a longer name that begins the
        // same way.
        EXPECT_TRUE(symbols[i]->property("source").toString().startsWith("image://symbol/" +
                                                                         expected[i].symbol + "/"))
            << symbols[i]->property("source").toString().toStdString();
        // The devices are paired during the test, so the date is the current one; it only has to
        // be there.
        EXPECT_FALSE(text(dates[i]).isEmpty());
    }
}

TEST_F(PanelTest, DeleteAsksOnceThenRevokesTheDevice) {
    start();
    // Two devices are needed: the first removal must leave a row that can take the focus, the
    // second must leave none.
    pairDevice("a", "First iPhone", ClientDeviceKind::iphone);
    pairDevice("b", "Second iPhone", ClientDeviceKind::iphone);
    openPanel();
    // An item has the active focus only while its window is active, so the focus checks below
    // would fail without this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    ASSERT_TRUE(waitFor([&] { return items("deleteButton").size() == 2; }));
    EXPECT_EQ(items("deleteButton").front()->property("tip").toString(), "Remove");

    // Cancelled, by the button and by Escape: nothing changes.
    for (const bool byKey : {false, true}) {
        click(items("deleteButton").front());
        // One question, though there are two rows: the row that was clicked asks and the other
        // stays as it was.
        ASSERT_EQ(items("confirmRemove").size(), 1);
        EXPECT_EQ(text(items("confirmQuestion").front()),
                  "Remove First iPhone? It will no longer see the folder.");
        EXPECT_TRUE(items("confirmCancel").front()->hasActiveFocus()) << "focus on the safe answer";
        if (byKey)
            QTest::keyClick(panel.get(), Qt::Key_Escape);
        else
            click(items("confirmCancel").front());
        EXPECT_TRUE(items("confirmRemove").isEmpty());
        EXPECT_EQ(state->pairedClients().size(), 2u);
    }

    click(items("deleteButton").front());
    click(items("confirmAccept").front());
    ASSERT_EQ(state->pairedClients().size(), 1u);
    EXPECT_EQ(state->pairedClients().front().clientId, "b");
    // The token was never issued, yet the answer is "revoked". The removed id is remembered, so
    // its device can be told that it was removed.
    EXPECT_EQ(services->control->pairing.auth("a", "any-token"), AuthOutcome::revoked);
    ASSERT_TRUE(waitFor([&] { return items("deviceName").size() == 1; }));
    EXPECT_EQ(text(items("deviceName").front()), "Second iPhone");
    // The focus goes to the device that took the removed one's place, then to the code.
    ASSERT_TRUE(waitFor([&] { return items("deleteButton").front()->hasActiveFocus(); }));
    click(items("deleteButton").front());
    click(items("confirmAccept").front());
    ASSERT_TRUE(waitFor([&] { return item("copyButton")->hasActiveFocus(); }));
}

TEST_F(PanelTest, EscapeInThePopupClosesTheQuestionFirst) {
    start();
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    // Opens the panel beside an icon, here a square of 24 px at the top of the screen, as a click
    // in the tray does.
    panel->showNear(QRect(600, 0, 24, 24));
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // The question takes the focus when it opens. That is why the first Escape reaches the
    // question and the panel stays; the second finds no question and closes the panel.
    click(item("deleteButton"));
    ASSERT_EQ(items("confirmRemove").size(), 1);
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_TRUE(items("confirmRemove").isEmpty());
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PanelTest, AccessibleNamesSayWhatAndWhom) {
    start();
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    openPanel();
    const struct {
        QString item;
        QString name;
        int role;
    } cases[] = {{"copyButton", "Copy pairing code", QAccessible::Button},
                 {"regenerateButton", "Generate a new pairing code", QAccessible::Button},
                 {"deleteButton", "Remove Work Phone", QAccessible::Button},
                 {"appearance_system", "System", QAccessible::RadioButton},
                 {"appearance_dark", "Dark", QAccessible::RadioButton},
                 {"showMenuBarIconSwitch", "Show icon in the tray", -1},
                 {"quitButton", "Quit Tandrel", QAccessible::Button}};
    for (const auto& c : cases) {
        EXPECT_EQ(accessible(item(c.item), "name").toString(), c.name) << c.item.toStdString();
        // A negative role marks a case whose role is not compared. The switch has one, and just
        // its name is checked.
        if (c.role >= 0) {
            EXPECT_EQ(accessibleRole(item(c.item)), c.role) << c.item.toStdString();
        }
    }
    const auto pin = QString::fromStdString(state->pairingPIN());
    // Splitting at the empty string gives single characters, and the empty parts at both ends are
    // dropped. A code 482913 becomes "4 8 2 9 1 3", which is read one by one and not as a large
    // number.
    const auto digits = QStringList(pin.split(QString(), Qt::SkipEmptyParts)).join(' ');
    EXPECT_TRUE(accessible(item("copyButton"), "description").toString().endsWith(digits))
        << "the code, digit by digit";
    EXPECT_EQ(accessible(item("pinText"), "name").toString(), digits);
    EXPECT_EQ(accessibleRole(item("pinText")), QAccessible::StaticText);
    EXPECT_EQ(accessibleRole(item("deviceList")), QAccessible::List);
    auto* device = item("device_0");
    EXPECT_EQ(accessibleRole(device), QAccessible::ListItem);
    // The date that follows depends on the day the test runs, so the comparison stops before it.
    EXPECT_TRUE(accessible(device, "name").toString().startsWith("Work Phone, phone, paired "))
        << accessible(device, "name").toString().toStdString();
    // What a sighted user reads is read out too.
    for (const auto* label : {"statusText", "folderPath", "sectionTitle"})
        EXPECT_FALSE(accessible(item(label), "name").toString().isEmpty()) << label;
}

TEST_F(PanelTest, FocusStartsOnTheCopyButtonAndGoesRoundEveryControlInOrder) {
    start();
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    // Eleven controls, then the first again to show that Tab goes round. The appearance choice
    // counts as one stop, since arrow keys move inside it. portApply is not in the list because it
    // is disabled until the port in the field differs.
    const QStringList order{"copyButton",
                            "regenerateButton",
                            "deleteButton",
                            "appearance_system",
                            "portField",
                            "showMenuBarIconSwitch",
                            "showNotificationsSwitch",
                            "openAtLoginSwitch",
                            "sharingButton",
                            "chooseFolderButton",
                            "quitButton",
                            "copyButton"};
    for (int opening = 0; opening < 2; ++opening) {
        openPanel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        QStringList seen;
        for (int i = 0; i < order.size(); ++i) {
            auto* focused = panel->activeFocusItem();
            ASSERT_TRUE(focused);
            seen << focused->objectName();
            // Qt Quick Controls set visualFocus only for focus that came by the keyboard. The
            // first item must have it too, so opening the panel has to give the focus with such a
            // reason.
            EXPECT_TRUE(focused->property("visualFocus").toBool())
                << focused->objectName().toStdString() << " shows no focus ring";
            QTest::keyClick(panel.get(), Qt::Key_Tab);
        }
        EXPECT_EQ(seen, order);
        // Closed with the focus elsewhere: the next opening starts at the code again.
        QTest::keyClick(panel.get(), Qt::Key_Tab);
        // The last Tab of the loop moved from copyButton to regenerateButton, and the one above to
        // deleteButton. A focus merely left where it was would therefore fail at the start of the
        // second round.
        panel->hide();
    }
}

TEST_F(PanelTest, ArrowKeysMoveTheAppearanceChoice) {
    start();
    openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    item("appearance_system")->forceActiveFocus(Qt::TabFocusReason);
    // The order is system, light, dark, and it wraps at both ends: Right from dark returns to
    // system, and Left from system goes back to dark. Each step starts from the one before, so the
    // rows can't be reordered freely.
    const struct {
        Qt::Key key;
        QString chosen;
    } steps[] = {{Qt::Key_Right, "light"},
                 {Qt::Key_Down, "dark"},
                 {Qt::Key_Right, "system"},
                 {Qt::Key_Left, "dark"},
                 {Qt::Key_Up, "light"}};
    for (const auto& step : steps) {
        // One key does three things at once: it moves the focus, selects the segment and stores
        // the choice. No Enter or Space is needed.
        QTest::keyClick(panel.get(), step.key);
        EXPECT_EQ(adapter->appearance(), step.chosen);
        EXPECT_EQ(settings->text("appAppearance"), step.chosen.toStdString());
        EXPECT_EQ(panel->activeFocusItem(), item("appearance_" + step.chosen));
    }
}

TEST_F(PanelTest, FifteenDevicesScrollInsideAPanelThatFitsTheScreen) {
    start();
    for (int i = 0; i < 15; ++i)
        pairDevice("d" + std::to_string(i), "Device " + std::to_string(i),
                   ClientDeviceKind::iphone);
    openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    const int available = panel->screen()->availableGeometry().height();
    // On a screen as high as the whole list nothing would scroll, and the rest of the test would
    // prove nothing. So this is a precondition and ends the test.
    ASSERT_LT(available, 1263) << "the screen must be too small for the whole list";
    EXPECT_LE(panel->height(), available);
    EXPECT_TRUE(item("scrollBar")->isVisible());

    // The header, the code and the footer stay in view; every control is reached by Tab and
    // scrolled into view when it is.
    auto* scroller = item("scroller");
    // An item inside the scroller has to lie within the scroller's box as well, because it can be
    // inside the window and still be clipped by the list. Half a pixel is allowed at the lower
    // edge for fractional scroll positions.
    const auto inView = [&](QQuickItem* target) {
        const QPointF top = target->mapToScene(QPointF(0, 0));
        const QPointF box = scroller->mapToScene(QPointF(0, 0));
        const bool inPanel = top.y() >= 0 && top.y() + target->height() <= panel->height();
        const bool inList = !scroller->isAncestorOf(target) ||
                            (top.y() >= box.y() &&
                             top.y() + target->height() <= box.y() + scroller->height() + 0.5);
        return inPanel && inList;
    };
    for (const char* fixed : {"statusText", "copyButton", "quitButton"})
        EXPECT_TRUE(inView(item(fixed))) << fixed;
    // All delete buttons have the same object name, so the items themselves are collected. A set
    // counts a button once even if the focus comes to it twice.
    QSet<QQuickItem*> deletes;
    QStringList reached;
    // The round starts on copyButton, the very item that ends it. The condition must come after
    // the Tab, or the loop would stop before its first step.
    do {
        auto* focused = panel->activeFocusItem();
        ASSERT_TRUE(focused);
        EXPECT_TRUE(inView(focused)) << focused->objectName().toStdString();
        if (focused->objectName() == "deleteButton")
            deletes.insert(focused);
        reached << focused->objectName();
        QTest::keyClick(panel.get(), Qt::Key_Tab);
    } while (panel->activeFocusItem()->objectName() != "copyButton");
    EXPECT_EQ(deletes.size(), 15);
    for (const char* control : {"regenerateButton", "appearance_system", "showMenuBarIconSwitch",
                                "openAtLoginSwitch", "chooseFolderButton", "quitButton"})
        EXPECT_TRUE(reached.contains(control)) << control;

    // The wheel scrolls the list.
    item("scroller")->setProperty("contentY", 0);
    const QPoint over = scroller->mapToScene(QPointF(40, 40)).toPoint();
    // One notch of a wheel is 120 units, and a negative value scrolls down. The list was put back
    // to the top before, because the round with Tab may have left it scrolled, and then a position
    // above zero would not prove that the wheel worked.
    QWheelEvent wheel(over, panel->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(panel.get(), &wheel);
    EXPECT_TRUE(waitFor([&] { return scroller->property("contentY").toReal() > 0; }));
}

TEST_F(PanelTest, TextSizesFollowTheDesktopFont) {
    // The font belongs to the whole application, so it is kept here and put back at the end.
    // Otherwise the tests that follow would measure the panel in the last size tried.
    const QFont designed = QGuiApplication::font();
    // The second row is the first scaled by 20 / 13: the caption is 11 × 20 / 13 = 16.9, so 17,
    // and the width is 288 × 20 / 13 = 443.08, so 443.
    const struct {
        int desktop;
        int body;
        int caption;
        int width;
    } cases[] = {{13, 13, 11, 288}, {20, 20, 17, 443}};
    for (const auto& c : cases) {
        // The run before is taken down and the font set before start(), so that each panel is
        // built with the size under test.
        TearDown();
        QFont font = designed;
        font.setPixelSize(c.desktop);
        QGuiApplication::setFont(font);
        start();
        openPanel();
        EXPECT_EQ(item("statusText")->property("font").value<QFont>().pixelSize(), c.body);
        EXPECT_EQ(item("folderPath")->property("font").value<QFont>().pixelSize(), c.caption);
        EXPECT_EQ(panel->rootObject()->width(), c.width) << "the panel grows with its text";
    }
    QGuiApplication::setFont(designed);
}

TEST_F(PanelTest, TextAndControlsKeepTheirContrastInBothThemes) {
    start();
    openPanel();
    auto* root = panel->rootObject();
    for (const QString appearance : {"light", "dark"}) {
        adapter->setAppearance(appearance);
        for (const char* surface : {"background", "card"}) {
            const QColor back = themeColor(root, surface);
            // WCAG asks for 4.5 for normal text and 3 for the parts of a control. Each colour is
            // measured on both surfaces, because a translucent one turns into a different colour
            // on each.
            for (const char* textColor :
                 {"primary", "secondary", "orange", "warning", "destructive"})
                EXPECT_GE(contrast(themeColor(root, textColor), back), 4.5)
                    << appearance.toStdString() << " " << textColor << " on " << surface;
            for (const char* control : {"accent", "switchOff", "focusRing", "warning"})
                EXPECT_GE(contrast(themeColor(root, control), back), 3.0)
                    << appearance.toStdString() << " " << control << " on " << surface;
        }
    }
}

TEST_F(PanelTest, WithoutATrayClosingAsksOnceThenDoesWhatWasChosen) {
    start();
    // Must come before the panel opens: without a tray the panel is an ordinary window, and
    // closing it could leave sharing without anything on the screen.
    adapter->setTrayAvailable(false);
    openPanel();
    EXPECT_FALSE(item("showMenuBarIconSwitch")->isVisible()) << "no tray, no icon to show";
    EXPECT_FALSE(item("keepSharingSwitch")->isVisible()) << "nothing chosen yet";

    // The first close is refused, so the window stays to show its question. Nothing is stored
    // until that is answered.
    EXPECT_FALSE(panel->close());
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(item("closeQuestion")->isVisible());
    // The button that cancels elsewhere is the answer "keep sharing" here. It stores the choice
    // and then carries out the close that was held back.
    click(item("confirmCancel"));
    EXPECT_EQ(settings->text("closeWithoutTray"), "keep");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(state->isServing());

    openPanel();
    EXPECT_FALSE(item("closeQuestion")->isVisible());
    auto* keep = item("keepSharingSwitch");
    EXPECT_TRUE(keep->isVisible());
    EXPECT_TRUE(keep->property("checked").toBool());
    // The switch edits the same stored answer as the question, so turning it off changes "keep" to
    // "quit" without asking again.
    click(keep);
    EXPECT_EQ(settings->text("closeWithoutTray"), "quit");

    // The spy is set up just before the close, so it counts the request that this close makes.
    // Sharing has stopped by the time close() returns.
    QSignalSpy quit(adapter.get(), &StateAdapter::quitRequested);
    EXPECT_TRUE(panel->close()) << "asked once only";
    EXPECT_EQ(quit.size(), 1);
    EXPECT_FALSE(state->isServing());
}

TEST_F(PanelTest, TheWindowGivesWayToATrayAndComesBackWhenItGoes) {
    start();
    adapter->setTrayAvailable(false);
    openPanel();
    adapter->setTrayAvailable(true);
    EXPECT_FALSE(panel->isVisible()) << "the icon now holds the panel";
    EXPECT_TRUE(panel->close()) << "with an icon, closing asks nothing";
    // openPanel() is not called again. The loss of the tray itself must bring the window back, or
    // a user would be left with no way to reach the program.
    adapter->setTrayAvailable(false);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(item("showMenuBarIconSwitch")->isVisible());
}

TEST_F(PanelTest, TrayPresenceFollowsTheTrayThroughItsProbe) {
    // The probe reads this variable by reference, so changing it plays the tray coming and going.
    // With an interval of an hour, the check() calls below are the ones that count.
    bool there = false;
    TrayPresence presence([&] { return there; }, std::chrono::hours(1));
    QSignalSpy changes(&presence, &TrayPresence::availableChanged);
    EXPECT_FALSE(presence.available());
    there = true;
    // Two checks with the same answer give one signal: the change is announced, not each look at
    // the tray.
    presence.check();
    presence.check();
    ASSERT_EQ(changes.size(), 1);
    EXPECT_TRUE(presence.available());
    there = false;
    presence.check();
    EXPECT_EQ(changes.size(), 2);
    EXPECT_FALSE(presence.available());
}

TEST_F(PanelTest, AppearanceIsStoredAndAppliedAtOnce) {
    start();
    openPanel();
    // Taken under "system", which is light on the test's desktop. Choosing "light" later must give
    // exactly this colour again.
    const QColor light = colorOf(panel->rootObject());
    EXPECT_TRUE(item("appearance_system")->property("checked").toBool());

    click(item("appearance_dark"));
    EXPECT_EQ(settings->text("appAppearance"), "dark");
    EXPECT_TRUE(adapter->dark());
    EXPECT_TRUE(item("appearance_dark")->property("checked").toBool());
    EXPECT_FALSE(item("appearance_system")->property("checked").toBool());
    // Lightness runs from 0 to 255, so below 80 is clearly dark without tying the test to one
    // shade.
    EXPECT_LT(colorOf(panel->rootObject()).lightness(), 80);

    click(item("appearance_light"));
    EXPECT_EQ(settings->text("appAppearance"), "light");
    EXPECT_EQ(colorOf(panel->rootObject()), light);
}

TEST_F(PanelTest, SystemAppearanceFollowsTheDesktop) {
    start();
    openPanel();
    const QColor light = colorOf(panel->rootObject());
    // The palette is shared by the whole application and has to be put back at the end, or later
    // tests would see a dark desktop.
    const QPalette original = QGuiApplication::palette();
    QPalette darkDesktop;
    darkDesktop.setColor(QPalette::Window, QColor("#202020"));
    darkDesktop.setColor(QPalette::WindowText, QColor("#f0f0f0"));
    QGuiApplication::setPalette(darkDesktop);
    // The palette change reaches the adapter through an event, so this has to wait.
    EXPECT_TRUE(waitFor([&] { return adapter->dark(); }));
    EXPECT_LT(colorOf(panel->rootObject()).lightness(), 80);

    // The desktop is still dark at this point, which is what makes the check worth something: the
    // light colour can come from the explicit choice alone.
    click(item("appearance_light"));
    EXPECT_EQ(colorOf(panel->rootObject()), light) << "an explicit choice wins over the desktop";
    QGuiApplication::setPalette(original);
}

TEST_F(PanelTest, PanelNextToTheIconClosesWhenItLosesFocus) {
    start();
    panel->toggleNear(QRect(600, 0, 24, 24));
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    EXPECT_EQ(panel->width(), 288);

    // A second window of the same program takes the focus, as a click somewhere else on the
    // desktop would.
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
        // Removed after TearDown() and before the new start, so that a value from the last round
        // can't decide this one. The first case needs this most, as it is about a file without the
        // setting.
        std::filesystem::remove(temp / "settings.json");
        // Written before start(), because the test is about what the program reads when it starts.
        // An unknown word such as "bogus" counts as nothing stored.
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
    // The file itself is the setting: the switch stands for whether this entry exists. It lies in
    // the test's own configuration folder, so the real autostart entries are not touched.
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
    // No entry can be created below a regular file, so the write fails for any user. Taking away
    // write permission would not stop a test run as root.
    temp.write("XDG_CONFIG_HOME/autostart", "a file where the folder belongs");
    openPanel();
    auto* toggle = item("openAtLoginSwitch");
    click(toggle);
    // The click alone would turn the switch on. After the failure it has to go back to what is
    // true on disk.
    EXPECT_FALSE(toggle->property("checked").toBool());
    auto* error = item("launchAtLoginError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(text(error), QString::fromStdString(*state->launchAtLoginError()));
    EXPECT_EQ(colorOf(error), themeColor(panel->rootObject(), "orange"));
    EXPECT_TRUE(readAloud(error));
}

TEST_F(PanelTest, ChooseFolderSharesThePickedFolder) {
    start();
    openPanel();
    const auto chosen = temp / "Elsewhere";
    std::filesystem::create_directories(chosen);
    // Filled by the picker during the click, to see which folder the dialog would open in. The
    // picker replaces the real dialog, which would wait for a user.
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

    // An empty result means that the dialog was cancelled. The folder chosen before stays, and not
    // the default one.
    adapter->setFolderPicker([](const QString&) { return std::nullopt; });
    click(item("chooseFolderButton"));
    EXPECT_EQ(state->folderURL(), chosen) << "a cancelled dialog changes nothing";
}

TEST_F(PanelTest, FolderDialogIsSetUpForOneFolder) {
    start();
    // The dialog is built and inspected but not run, since a running one would block the test.
    const auto dialog = makeFolderDialog("/tmp");
    EXPECT_EQ(dialog->windowTitle(), "Folder to share with paired iPhone / iPad devices");
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Choose");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog->directory().absolutePath(), "/tmp");
}

TEST_F(PanelTest, QuitStopsSharingThenAsksToExit) {
    start();
    openPanel();
    bool quitRequested = false;
    // The check stands inside the handler because the order is the point: at the moment of the
    // request sharing must already have ended. After the click one could no longer tell which came
    // first. The flag proves that the handler ran at all.
    QObject::connect(adapter.get(), &StateAdapter::quitRequested, [&] {
        EXPECT_FALSE(state->isServing()) << "sharing stops first";
        quitRequested = true;
    });
    click(item("quitButton"));
    EXPECT_TRUE(quitRequested);
}

TEST_F(PanelTest, SharingButtonStopsAndStartsSharingOnTheSameFolder) {
    start();
    openPanel();
    auto* button = item("sharingButton");
    EXPECT_EQ(text(button), "Stop Sharing");
    click(button);
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(text(item("statusText")), "Not sharing");
    EXPECT_EQ(text(button), "Start Sharing");

    click(button);
    EXPECT_TRUE(state->isServing());
    // Stopping does not forget the folder, so starting again needs no new choice.
    EXPECT_EQ(state->folderURL(), temp / "HOME/Tandrel");
    EXPECT_EQ(text(button), "Stop Sharing");
}

TEST_F(PanelTest, NotificationsSwitchIsStored) {
    start();
    openPanel();
    auto* toggle = item("showNotificationsSwitch");
    EXPECT_TRUE(toggle->property("checked").toBool()) << "on until turned off";
    click(toggle);
    EXPECT_FALSE(adapter->showNotifications());
    EXPECT_EQ(settings->boolean("showNotifications"), false);
    click(toggle);
    EXPECT_EQ(settings->boolean("showNotifications"), true);
}

TEST_F(PanelTest, OpeningRefreshesAndClosingEndsThePendingReset) {
    start();
    openPanel();
    click(item("copyButton"));
    ASSERT_TRUE(pinCopied(panel->rootObject()));
    // Closed within the 900 ms of the checkmark. The flag must fall at once and the timer must
    // stop, or the next opening could show "Copied" or have its own copy cut short.
    panel->hide();
    EXPECT_FALSE(pinCopied(panel->rootObject()));
    EXPECT_FALSE(
        panel->rootObject()->findChild<QObject*>("pinCopyResetTask")->property("running").toBool());

    // Changes made while the panel was closed, whose announcements have not run: a device
    // paired, and login start switched on outside the panel.
    state->pairingStore().pair("x", "iPad", state->pairingStore().pin(), std::nullopt);
    temp.write("XDG_CONFIG_HOME/autostart/tandrel.desktop", "[Desktop Entry]\nExec=tandrel\n");
    // The checks that follow do not wait. Opening must therefore read the devices and the
    // autostart entry anew, and can't rely on announcements that are still queued.
    openPanel();
    EXPECT_EQ(state->pairedClients().size(), 1u);
    EXPECT_TRUE(item("openAtLoginSwitch")->property("checked").toBool());
}

TEST_F(PanelTest, EverySymbolShowsWithoutAnIconTheme) {
    start();
    for (const char* name : {"checkmark", "arrow.clockwise", "folder", "power", "play", "stop",
                             "trash", "iphone", "ipad", "ipod", "laptopcomputer"}) {
        EXPECT_TRUE(QFile::exists(fallbackSymbolPath(name))) << name;
        // Drawn in plain red at 32 × 32, so 1024 pixels. Those more than half opaque are counted;
        // more than 20 of them show that there is a shape and not an empty image, without fixing
        // how the symbol looks.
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
    // QRect's centre of an icon from 1000 to 1023 is 1011, and half the panel's width is 144, so
    // the left edge is at 867. The gap is 4 px: 24 + 4 = 28 below an icon at the top, 1056 - 4 =
    // 1052 for the lower edge above one at the bottom. On the right 1909 - 144 = 1765 would run
    // off the screen, so it becomes 1632; on the left -133 becomes 0.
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

TEST(PanelPlacement, ATallPanelNeverCoversTheIcon) {
    const QRect screen(0, 0, 1280, 800);
    // Both cases leave 772 px: the screen less the icon's 24 px and the gap of 4.
    const struct {
        QRect icon;
        int limit;
    } cases[] = {
        {{1000, 0, 24, 24}, 800 - 28},  // top bar: the room under the icon
        {{1000, 776, 24, 24}, 776 - 4}, // bottom panel: the room above it
    };
    for (const auto& c : cases) {
        const int limit = panelHeightLimit(c.icon, screen);
        EXPECT_EQ(limit, c.limit);
        // The limit is passed back as the panel's height, the tallest case there is. Under the top
        // bar it then reaches from 28 to 800, above the bottom panel from 0 to 772, and neither
        // touches the icon.
        const QPoint at = panelPosition(c.icon, QSize(288, limit), screen);
        EXPECT_FALSE(QRect(at, QSize(288, limit)).intersects(c.icon));
    }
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

// The problems come anew with every change; the copy button with the focus hands it on.
TEST_F(PanelTest, AProblemArrivingWhileTheFocusIsOnAnotherKeepsItThere) {
    start();
    // Of the six results, two are problems. The fine ones and the note about the cable get no
    // entry in the panel.
    reportProblems(*services);
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 2; }));
    openPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // With problems present the focus starts on the first copy button, so one Tab brings it to the
    // second.
    QTest::keyClick(panel.get(), Qt::Key_Tab);
    ASSERT_EQ(panel->activeFocusItem(), items("copyFix")[1]);
    state->showListingRefused(900000);
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 3; }));
    // The button is looked up again by its place: the entries are rebuilt with the new list, so a
    // pointer kept from before could be dangling.
    ASSERT_TRUE(waitFor([&] { return panel->activeFocusItem() == items("copyFix")[1]; }));
    // The focus handed on must still count as keyboard focus, or the ring would vanish under a
    // user who had pressed nothing.
    EXPECT_TRUE(panel->activeFocusItem()->property("visualFocus").toBool());
}

// Each copy button says what its command does, the port check's and the network's too.
TEST_F(PanelTest, TheCopyButtonsOfTheNetworkAndPortProblemsSayWhatTheirCommandsDo) {
    start();
    openPanel();
    services->doctor->onReport({1,
                                {{CheckId::network,
                                  CheckLevel::problem,
                                  "Network: this computer has no address on the local network",
                                  {},
                                  "nmcli --ask device wifi connect NETWORK"},
                                 {CheckId::port,
                                  CheckLevel::problem,
                                  "Ports: 28765 is used by another account (bob)",
                                  {},
                                  "tandrelctl port 28767"}}});
    ASSERT_TRUE(waitFor([&] { return items("copyFix").size() == 2; }));
    // The cards keep the order of the report, so the first is the network and the last is the
    // port.
    EXPECT_EQ(accessible(items("copyFix").first(), "name").toString(),
              "Copy the command that connects to the Wi-Fi");
    EXPECT_EQ(accessible(items("copyFix").last(), "name").toString(),
              "Copy the command that changes the port");
}

TEST_F(PanelTest, ProblemsCardShowsEachProblemWithItsFixUntilItClears) {
    start();
    openPanel();
    EXPECT_FALSE(item("problemsCard")->isVisible());
    reportProblems(*services);
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 2; }));
    EXPECT_TRUE(item("problemsCard")->isVisible());
    // Heard while the panel is open, though the focus is elsewhere.
    auto* announcer = item("announcer");
    EXPECT_TRUE(announcer->isVisible());
    EXPECT_EQ(accessibleRole(announcer), QAccessible::Notification);
    EXPECT_TRUE(accessible(announcer, "name")
                    .toString()
                    .startsWith("DNS-SD: the Avahi daemon is not running"));
    QStringList titles;
    for (auto* title : items("sectionTitle"))
        titles << text(title);
    EXPECT_EQ(titles.mid(0, 2), (QStringList{"PAIRING CODE", "PROBLEMS"}))
        << "the card comes first in what scrolls";
    QStringList summaries, fixes;
    for (auto* summary : items("problemSummary"))
        summaries << text(summary);
    // The accessible name is the plain command. The text shown holds invisible word joiners
    // (U+2060) as well, which would break the comparison.
    for (auto* fix : items("problemFix"))
        fixes << accessible(fix, "name").toString();
    // Notes (usbmuxd here) stay out of the panel.
    EXPECT_EQ(summaries, (QStringList{"DNS-SD: the Avahi daemon is not running",
                                      "Firewall: firewalld blocks 28765/tcp and 28766/tcp (zone "
                                      "public)"}));
    EXPECT_EQ(fixes.first(), "sudo systemctl enable --now avahi-daemon");
    // Opened while something is wrong, the keyboard starts at the top: the first problem.
    panel->hide();
    EXPECT_TRUE(outOfTheTree(announcer)) << "said once, not left behind";
    openPanel();
    // Not the pairing code, where the focus starts when nothing is wrong.
    EXPECT_TRUE(items("copyFix").first()->hasActiveFocus());

    // From the keyboard: the first problem's copy button, whatever the layout around it.
    auto* copy = items("copyFix").first();
    copy->forceActiveFocus(Qt::TabFocusReason);
    EXPECT_EQ(accessible(copy, "name").toString(), "Copy the command that starts Avahi");
    // Space presses the focused button. The clipboard must get the command as it is typed in a
    // shell, without the joiners of the text shown.
    QTest::keyClick(panel.get(), Qt::Key_Space);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "sudo systemctl enable --now avahi-daemon");
    EXPECT_TRUE(copy->hasActiveFocus());
    EXPECT_EQ(accessible(copy, "name").toString(), "Copied");
    ASSERT_TRUE(waitFor([&] { return accessible(copy, "name").toString() != "Copied"; }, 3000));
    EXPECT_EQ(accessible(items("copyFix").last(), "name").toString(),
              "Copy the command that opens the firewall");

    // This report says nothing about the firewall, and one problem is left: a check that a report
    // leaves out keeps its last result.
    services->doctor->onReport(
        {2, {{CheckId::dnsSd, CheckLevel::fine, "DNS-SD: published as \"Tandrel\"", {}, {}}}});
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 1; }));
    EXPECT_EQ(accessible(announcer, "name").toString(),
              "Solved: DNS-SD: the Avahi daemon is not running");
    services->doctor->onReport({2, {}});
    services->doctor->onReport(
        {3, {{CheckId::firewall, CheckLevel::fine, "Firewall: fine", {}, {}}}});
    ASSERT_TRUE(waitFor([&] { return !item("problemsCard")->isVisible(); }));
}

namespace {
// Every Text in view under `item`, the ones a Repeater made included.
void visibleTexts(QQuickItem* item, QList<QQuickItem*>& found) {
    // An invisible item ends the search for its whole branch. An item at opacity 0 still counts as
    // visible, so its text is looked at too.
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        found.append(item);
    // Goes by the visual children. Items made by a Repeater are children there, while a search by
    // QObject parent could miss them.
    for (auto* child : item->childItems())
        visibleTexts(child, found);
}
} // namespace

// The fullest states a panel takes, on a screen 800 px high: the panel fits, the header, the code
// and the footer stay in view, and Tab reaches every control and scrolls it into view.
TEST_F(PanelTest, EveryStateFitsAnEightHundredPixelScreenWithEveryControlReachable) {
    const struct {
        const char* name;
        int devices;
        bool problems;
        bool locked;
        bool folderNotice;
        bool failed;
    } cases[] = {
        {"problems, lock, folder notice, 15 devices", 15, true, true, true, false},
        {"one device, two problems, lock", 1, true, true, false, false},
        {"a failure, problems, folder notice", 0, true, false, true, true},
        {"15 devices alone", 15, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each state is built from nothing, so that devices, a lock or a failure of one case do
        // not leak into the next.
        TearDown();
        std::filesystem::remove(temp / "settings.json");
        start(c.failed);
        for (int i = 0; i < c.devices; ++i)
            pairDevice("d" + std::to_string(i), "Device " + std::to_string(i),
                       ClientDeviceKind::iphone);
        if (c.problems)
            reportProblems(*services);
        if (c.folderNotice)
            state->showListingRefused(900000);
        // Five wrong codes in a row bring the lock, where one brings just the notice. The test for
        // `control` is there because a start that failed may have none.
        if (c.locked && services->control)
            for (int i = 0; i < 5; ++i)
                services->control->pairing.pair("p", "Phone", "wrong", std::nullopt);
        // The state reaches the panel before it opens, as it does long before a user opens it.
        if (c.problems) {
            // At least two and not exactly two, since the folder notice adds a third.
            ASSERT_TRUE(waitFor([&] { return items("problem").size() >= 2; }));
        }
        if (c.locked && services->control) {
            ASSERT_TRUE(waitFor([&] { return item("rateLimitCard")->isVisible(); }));
        }
        panel->showNear(QRect(1000, 0, 24, 24));
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        const QRect screen = panel->screen()->availableGeometry();
        ASSERT_LE(screen.height(), 800);
        // The window takes its height from the content after the layout has settled. Measured
        // earlier, positions and height could belong to different moments. Item heights are
        // fractional, hence the rounding.
        ASSERT_TRUE(
            waitFor([&] { return panel->height() == qRound(panel->rootObject()->height()); }));
        // The icon's 24 px and the gap of 4 px come off the screen's height, as in the placement
        // tests.
        EXPECT_LE(panel->height(), screen.height() - 28) << "the room under the icon";

        auto* scroller = item("scroller");
        // Checks the width too: long commands and summaries are what could push a button out at
        // the side.
        const auto inView = [&](QQuickItem* target) {
            const QPointF top = target->mapToScene(QPointF(0, 0));
            const QPointF box = scroller->mapToScene(QPointF(0, 0));
            const bool inPanel = top.y() >= 0 && top.y() + target->height() <= panel->height() &&
                                 top.x() >= 0 && top.x() + target->width() <= panel->width();
            const bool inList = !scroller->isAncestorOf(target) ||
                                (top.y() >= box.y() - 0.5 &&
                                 top.y() + target->height() <= box.y() + scroller->height() + 0.5);
            return inPanel && inList;
        };
        for (const char* fixed : {"statusText", "copyButton", "quitButton"})
            EXPECT_TRUE(inView(item(fixed))) << fixed;
        // Round from where the focus starts, the first problem or else the code, back to it.
        auto* first = panel->activeFocusItem();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->objectName(), c.problems ? "copyFix" : "copyButton");
        QStringList reached;
        // Ends when the focus is back on the very item it started from; the object name would not
        // do, because several problems have a "copyFix". The cap of 100 stops the loop if Tab gets
        // stuck, and the counts below then fail.
        do {
            auto* focused = panel->activeFocusItem();
            ASSERT_TRUE(focused);
            EXPECT_TRUE(inView(focused)) << focused->objectName().toStdString();
            reached << focused->objectName();
            QTest::keyClick(panel.get(), Qt::Key_Tab);
        } while (panel->activeFocusItem() != first && reached.size() < 100);
        // One round visits each control once, so the number of visits is the number of buttons.
        // Too few means a button that Tab skips, too many a control visited twice.
        EXPECT_EQ(reached.count("deleteButton"), c.devices);
        EXPECT_EQ(reached.count("copyFix"), items("copyFix").size());
        for (const char* control : {"regenerateButton", "appearance_system", "openAtLoginSwitch",
                                    "sharingButton", "chooseFolderButton", "quitButton"})
            EXPECT_TRUE(reached.contains(control)) << control;
        panel->hide();
    }
}

TEST_F(PanelTest, NoTextIsSmallerThanTheDesktopsSmallFont) {
    start();
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    reportProblems(*services);
    services->control->pairing.pair("p", "Phone", "wrong", std::nullopt);
    // Brings the optional parts into view: the tray makes its switch visible, the cable its line.
    // With the device, the problems and the wrong code above, as many kinds of text as possible
    // are measured.
    adapter->setTrayAvailable(true);
    services->usb->onPathChange(true);
    openPanel();
    ASSERT_TRUE(waitFor([&] { return items("problem").size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return item("rateLimitCard")->isVisible(); }));
    const int smallest =
        panel->rootObject()->property("theme").value<QObject*>()->property("smallestSize").toInt();
    EXPECT_EQ(smallest, 11) << "at 13 px body text, as at 96 dpi";
    QList<QQuickItem*> texts;
    visibleTexts(panel->rootObject(), texts);
    // A walk that found nothing would pass the loop below without checking anything.
    ASSERT_GT(texts.size(), 20);
    // The loop variable hides the helper text(), so the text for the message is read through the
    // property.
    for (auto* text : texts)
        EXPECT_GE(text->property("font").value<QFont>().pixelSize(), smallest)
            << text->property("text").toString().toStdString();
}

TEST_F(PanelTest, AProblemsCommandBreaksOnlyBetweenWords) {
    start();
    reportProblems(*services);
    openPanel();
    ASSERT_TRUE(waitFor([&] { return items("problemFix").size() == 2; }));
    for (auto* fix : items("problemFix")) {
        SCOPED_TRACE(text(fix).toStdString());
        // A command that fits on one line would pass the checks below without showing where lines
        // break.
        EXPECT_GT(fix->property("lineCount").toInt(), 1) << "too long for one line";
        // No word is wider than the line: nothing is cut or runs out of the card.
        EXPECT_LE(fix->property("contentWidth").toReal(), fix->width() + 0.5);
        // Laid out as the item lays it out, every line but the first starts after a space.
        const QString shown = text(fix);
        // The item tells how many lines it has but not where they start, so the text is laid out a
        // second time with the same font, width and wrap mode.
        QTextLayout layout(shown, fix->property("font").value<QFont>());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        // A line takes its share of the text when its width is set, and the next createLine() goes
        // on from there. An invalid line marks the end of the text.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(fix->width());
            // Counts the lines and leaves out the first, which starts at 0 and has no character
            // before it.
            if (lines++ > 0) {
                EXPECT_EQ(shown.at(line.textStart() - 1), u' ')
                    << "a break inside a word, before: "
                    << shown.mid(line.textStart()).remove(QChar(0x2060)).toStdString();
            }
        }
        layout.endLayout();
        // Equal counts show that the layout made here matches the item's own; without this the
        // breaks checked above could be those of a different layout.
        EXPECT_EQ(lines, fix->property("lineCount").toInt());
        EXPECT_EQ(QString(shown).remove(QChar(0x2060)), accessible(fix, "name").toString())
            << "what is read is the command";
    }
}

TEST_F(PanelTest, ACutDeviceNameHasTheWholeNameAsItsTooltip) {
    start();
    // As long as a device's name is kept (64 characters), and more than a line holds.
    const std::string longName =
        "The phone of somebody with a very long name indeed, " + std::string(12, 'x');
    // The phrase has 52 characters and the twelve x make it 64, just what is kept, so the tooltip
    // can be compared with the whole name.
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    pairDevice("b", longName, ClientDeviceKind::iphone);
    openPanel();
    const auto names = items("deviceName");
    ASSERT_EQ(names.size(), 2);
    // A name that fits gets no tooltip, which would only repeat what is on the screen.
    EXPECT_FALSE(names[0]->property("truncated").toBool());
    EXPECT_EQ(names[0]->property("tip").toString(), "");
    EXPECT_TRUE(names[1]->property("truncated").toBool());
    EXPECT_EQ(names[1]->property("tip").toString(), QString::fromStdString(longName));
}

TEST_F(PanelTest, TheFocusRingAndTheChosenAppearanceStandOutInBothThemes) {
    start();
    openPanel();
    auto* root = panel->rootObject();
    for (const QString appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance.toStdString());
        adapter->setAppearance(appearance);
        // The halo between a control and its ring is the panel's own colour, opaque, so the ring
        // stands out against any control: the blue of a switch that is on included.
        const QColor halo = themeColor(root, "focusHalo");
        // contrast() takes its second colour as opaque, so the figure in the next line means
        // something only if the halo is.
        EXPECT_EQ(halo.alphaF(), 1.0);
        EXPECT_GE(contrast(themeColor(root, "focusRing"), halo), 3.0);
        EXPECT_GE(contrast(themeColor(root, "focusRing"), themeColor(root, "card")), 3.0);
        const QColor track = themeColor(root, "track");
        const QColor chosen = themeColor(root, "selectedSegment");
        EXPECT_GE(contrast(chosen, track), 3.0) << "the chosen segment on its track";
        EXPECT_GE(contrast(themeColor(root, "selectedSegmentText"), chosen), 4.5);
        EXPECT_GE(contrast(themeColor(root, "primary"), track), 4.5);
        // The figures above are about the theme's colours; this shows that the chosen button is
        // really painted with the one that was measured.
        EXPECT_EQ(
            colorOf(item("appearance_" + appearance)->property("background").value<QQuickItem*>()),
            chosen);
    }
    // The Tab reason is needed for the ring and its halo to show; focus given by a click does not
    // count as visual focus.
    item("showNotificationsSwitch")->forceActiveFocus(Qt::TabFocusReason);
    auto* halo = item("showNotificationsSwitch")->findChild<QQuickItem*>("focusHalo");
    ASSERT_TRUE(halo);
    EXPECT_TRUE(halo->isVisible());
    EXPECT_GE(halo->property("border").value<QObject*>()->property("width").toReal(), 2.0)
        << "a gap as wide as the ring";
}

TEST_F(PanelTest, TheFrontEndsQuitQuestionKeepsSharingByDefaultInThePanelsColours) {
    start();
    for (bool dark : {false, true}) {
        auto box = stopSharingQuestion(dark);
        EXPECT_EQ(box->text(), "Quit Tandrel. Stop sharing too?");
        ASSERT_TRUE(box->defaultButton());
        EXPECT_EQ(box->defaultButton()->text(), "Keep Sharing");
        // Escape gives the same answer as the default, so leaving the question by key can't stop
        // sharing by accident.
        EXPECT_EQ(box->escapeButton(), box->defaultButton());
        // Below half of 255 counts as dark, and the outcome must equal the flag: true for the dark
        // box and false for the light one.
        EXPECT_EQ(box->palette().color(QPalette::Window).lightness() < 128, dark);
        EXPECT_GE(contrast(box->palette().color(QPalette::WindowText),
                           box->palette().color(QPalette::Window)),
                  4.5);
        // Enter takes the default: only the front end quits.
        box->show();
        // The box is shown and not executed, as exec() would block. A key sent before the window
        // is exposed might not arrive.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClick(box.get(), Qt::Key_Return);
        EXPECT_EQ(box->clickedButton(), box->defaultButton());
    }
}

TEST_F(PanelTest, ChoicesAnEarlierVersionKeptInTheSettingsFileAreTakenOverOnce) {
    start();
    settings->set("appAppearance", std::string("dark"));
    settings->set("showMenuBarIcon", false);
    // Opens the preferences from disk on each call, as a new start of the program would. std::get
    // throws if opening gave an error instead.
    const auto choices = [&] {
        auto opened = UiPreferences::open(settings->file());
        EXPECT_TRUE(std::holds_alternative<std::shared_ptr<UiPreferences>>(opened));
        return std::get<std::shared_ptr<UiPreferences>>(opened);
    };
    auto taken = choices();
    EXPECT_EQ(taken->appearance(), AppAppearance::dark);
    EXPECT_FALSE(taken->showMenuBarIcon());
    EXPECT_TRUE(taken->showNotifications()) << "nothing stored, the default";
    EXPECT_TRUE(std::filesystem::exists(settings->file().parent_path() / "interface.json"));

    // From now on interface.json holds them; the settings file is read, never written.
    taken->setAppearance(AppAppearance::light);
    // The two files now disagree: light in interface.json, dark in the settings file. Light on a
    // fresh open proves that the old choices are not taken over a second time.
    EXPECT_EQ(choices()->appearance(), AppAppearance::light);
    EXPECT_EQ(settings->text("appAppearance"), "dark");
}

TEST_F(PanelTest, ThePortFieldShowsThePortAndChangeMovesSharingToTheNewPair) {
    start();
    openPanel();
    auto* field = item("portField");
    ASSERT_TRUE(field);
    // A Qt Quick SpinBox writes its value the locale's way by default, for instance "28,765". A
    // port has to appear as plain digits.
    EXPECT_EQ(field->property("text").toString(), "28765");
    EXPECT_FALSE(item("portApply")->isEnabled()) << "nothing to change yet";
    // Setting the value changes nothing but the field; it enables the button, and sharing moves
    // when that is clicked.
    item("portSpinBox")->setProperty("value", 40000);
    ASSERT_TRUE(item("portApply")->isEnabled());
    click(item("portApply"));
    // The new port has to arrive in three places: the host's state, the running service and the
    // field. The button is then disabled again, since field and port agree.
    EXPECT_EQ(host->state().controlPort, 40000);
    EXPECT_EQ(services->control->port, 40000);
    EXPECT_EQ(field->property("text").toString(), "40000");
    EXPECT_FALSE(item("portApply")->isEnabled());
}
