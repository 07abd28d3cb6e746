#include "DoctorReports.h"
#include "UiFixture.h"

#include "ui/StatusIcon.h"
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QTest>
#include <QTranslator>
#include <filesystem>

// Read as text in gtest's messages (found by argument-dependent lookup).
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

using namespace tandrel;
using namespace tandrel::test;

namespace {

const QStringList shippedLanguages = {"ar", "de", "es",    "fr", "it",
                                      "ja", "pl", "pt_BR", "ru", "zh_CN"};
// The pseudo-locale's name, as Android and Windows call theirs.
const QString pseudoLocale = QStringLiteral("en_XA");

// Every source text about 40 % longer, accented and in brackets, its %1 and %n kept: what a
// longer language would cut shows before a translator has written a word.
QString pseudo(const QString& text) {
    static const QHash<QChar, QChar> accented = {
        {'a', u'å'}, {'e', u'é'}, {'i', u'î'}, {'o', u'ö'}, {'u', u'ü'}, {'c', u'ç'},
        {'n', u'ñ'}, {'y', u'ý'}, {'s', u'š'}, {'z', u'ž'}, {'A', u'Å'}, {'E', u'É'},
        {'I', u'Î'}, {'O', u'Ø'}, {'U', u'Û'}, {'C', u'Ç'}, {'N', u'Ñ'}, {'S', u'Š'}};
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() &&
            (text[i + 1].isDigit() || text[i + 1] == 'n')) {
            out += text.mid(i, 2);
            ++i;
            continue;
        }
        out += accented.value(text[i], text[i]);
    }
    // The padding is words, so that wrapped texts wrap as a longer language would.
    const qsizetype extra = (text.size() * 2 + 4) / 5;
    QString padding;
    while (padding.size() < extra)
        padding += padding.size() % 6 == 5 ? QChar(' ') : QChar(u'ẋ');
    return QLatin1Char('[') + out + QLatin1Char(' ') + padding.trimmed() + QLatin1Char(']');
}

class PseudoTranslator : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // The layout direction stays left-to-right.
        if (qstrcmp(context, "QGuiApplication") == 0)
            return {};
        return pseudo(QString::fromUtf8(source));
    }
};

bool isText(const QQuickItem* item) {
    return qstrcmp(item->metaObject()->className(), "QQuickText") == 0;
}

bool arrangesChildren(const QQuickItem* item) {
    const QByteArray name = item->metaObject()->className();
    return name == "QQuickRowLayout" || name == "QQuickColumnLayout" || name == "QQuickRow" ||
           name == "QQuickColumn";
}

bool shown(const QQuickItem* item) {
    return item->isVisible() && item->opacity() > 0.01 && item->width() > 0 && item->height() > 0;
}

QString describe(const QQuickItem* item) {
    const QString name = item->objectName().isEmpty()
                             ? QString::fromLatin1(item->metaObject()->className())
                             : item->objectName();
    const QString text = item->property("text").toString();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// What a longer text does to the panel: a text cut (elided, past its lines, wider than its box
// when it may not wrap), a text over a sibling in a row or column, an item past the panel's sides.
void collectFaults(QQuickItem* item, const QQuickItem* panel, QStringList& faults) {
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    if (isText(item) && !item->property("text").toString().trimmed().isEmpty()) {
        if (item->property("truncated").toBool())
            faults << describe(item) + QStringLiteral(" is cut");
        const bool wraps = item->property("wrapMode").toInt() != 0;
        if (!wraps && item->implicitWidth() > item->width() + 1)
            faults << describe(item) + QStringLiteral(" is wider than its place");
        const QRectF box = item->mapRectToItem(panel, QRectF(0, 0, item->width(), item->height()));
        if (box.left() < -0.5 || box.right() > panel->width() + 0.5)
            faults << describe(item) + QStringLiteral(" leaves the panel");
    }
    if (arrangesChildren(item)) {
        QList<QQuickItem*> children;
        for (auto* child : item->childItems())
            if (shown(child))
                children << child;
        for (qsizetype i = 0; i < children.size(); ++i)
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                const QRectF overlap =
                    QRectF(children[i]->position(), children[i]->size())
                        .intersected(QRectF(children[j]->position(), children[j]->size()));
                if (overlap.width() > 0.5 && overlap.height() > 0.5)
                    faults << describe(children[i]) + QStringLiteral(" overlaps ") +
                                  describe(children[j]);
            }
    }
    for (auto* child : item->childItems())
        collectFaults(child, panel, faults);
}

} // namespace

TEST(TranslationsChoice, FirstShippedLanguageOfTheDesktopWinsAndEnglishStaysEnglish) {
    const struct {
        QStringList languages;
        QString catalogue;
    } cases[] = {
        {{"de-DE"}, "de"},
        {{"de"}, "de"},
        {{"pt-BR"}, "pt_BR"},
        {{"zh-Hans-CN"}, "zh_CN"},
        {{"zh-CN"}, "zh_CN"},
        {{"ar-EG", "ar"}, "ar"},
        {{"xx-YY", "fr-FR"}, "fr"},
        // English ahead of a shipped language: the user reads English first.
        {{"en-US", "de-DE"}, ""},
        {{"C"}, ""},
        {{"C", "fr"}, "fr"},
        {{"pt-PT"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translations::catalogueFor(c.languages), c.catalogue)
            << c.languages.join(',').toStdString();
    auto shipped = Translations::shipped();
    shipped.sort();
    EXPECT_EQ(shipped, shippedLanguages);
}

// Run in a child process with the locale's environment set: the system locale is read once.
TEST(TranslationsChild, SystemLanguage) {
    const auto expected = qgetenv("TANDREL_EXPECTED_LANGUAGE");
    if (!qEnvironmentVariableIsSet("TANDREL_EXPECTED_LANGUAGE"))
        GTEST_SKIP() << "run by DesktopLanguageComesFromTheEnvironment";
    EXPECT_EQ(Translations::catalogueFor(QLocale::system().uiLanguages()),
              QString::fromUtf8(expected))
        << QLocale::system().uiLanguages().join(',').toStdString();
}

TEST(TranslationsChoice, DesktopLanguageComesFromTheEnvironment) {
    const struct {
        const char* language;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de:fr", "", "fr_FR.UTF-8", "de"},       {"xx:fr", "", "de_DE.UTF-8", "fr"},
        {"", "ja_JP.UTF-8", "en_US.UTF-8", "ja"}, {"", "", "ar_EG.UTF-8", "ar"},
        {"", "", "pt_BR.UTF-8", "pt_BR"},         {"", "", "en_GB.UTF-8", ""},
    };
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    for (const auto& c : cases) {
        QProcess child;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromUtf8(c.language));
        environment.insert(QStringLiteral("LC_MESSAGES"), QString::fromUtf8(c.lcMessages));
        environment.insert(QStringLiteral("LANG"), QString::fromUtf8(c.lang));
        environment.insert(QStringLiteral("TANDREL_EXPECTED_LANGUAGE"),
                           QString::fromUtf8(c.expected));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QString::fromStdString(self.string()),
                    {QStringLiteral("--gtest_filter=TranslationsChild.SystemLanguage")});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 0)
            << "LANGUAGE=" << c.language << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang
            << "\n"
            << child.readAll().toStdString();
    }
}

// The panel in one language: the shipped catalogue, or the pseudo-locale.
class TranslatedPanelTest : public UiTest, public ::testing::WithParamInterface<QString> {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        if (GetParam() == pseudoLocale) {
            pseudoTranslator = std::make_unique<PseudoTranslator>();
            QCoreApplication::installTranslator(pseudoTranslator.get());
        } else {
            translations = std::make_unique<Translations>(QStringList{GetParam()});
            ASSERT_EQ(translations->language(), GetParam());
            QLocale::setDefault(QLocale(GetParam()));
        }
        // The application takes the layout direction from the catalogue on LanguageChange.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        UiTest::TearDown();
        translations.reset();
        if (pseudoTranslator)
            QCoreApplication::removeTranslator(pseudoTranslator.get());
        pseudoTranslator.reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCoreApplication::processEvents();
    }

    // Laid out as it will be drawn: a grab polishes every pending layout.
    QStringList faults() {
        panel->grabWindow();
        panel->grabWindow();
        QStringList found;
        collectFaults(panel->rootObject(), panel->rootObject(), found);
        found.removeDuplicates();
        return found;
    }

    std::unique_ptr<Translations> translations;
    std::unique_ptr<PseudoTranslator> pseudoTranslator;
};

TEST_P(TranslatedPanelTest, EveryStateFitsWithNothingCut) {
    start();
    state->useFolder("/home/ann/Tandrel");
    services->doctor->onReport({1, {avahiNotRunning(), firewallBlocks()}});
    for (int i = 1; i <= 15; ++i)
        pairDevice("d" + std::to_string(i), "Phone " + std::to_string(i),
                   i % 3 == 0 ? ClientDeviceKind::ipad : ClientDeviceKind::iphone);
    // Five wrong codes: the lockout notice.
    for (int i = 0; i < 5; ++i)
        services->control->pairing.pair("x", "Stranger", "000000x", std::nullopt);
    services->usb->onPathChange(true);
    ASSERT_TRUE(waitFor([&] {
        return state->problems().size() == 2 && state->rateLimitStatus() && state->usbPathActive();
    }));
    openPanel();
    auto* root = panel->rootObject();
    // The removal question on the first device and the question asked when the window closes.
    root->setProperty("removing", QStringLiteral("d1"));
    root->setProperty("askingClose", true);
    ASSERT_TRUE(waitFor([&] { return item("confirmRemove")->isVisible(); }));
    EXPECT_EQ(faults().join('\n'), QString()) << "sharing, with every notice";
    click(item("copyFix"));
    // The card says "Copied"; the button stays enabled, for the screen reader's sake.
    ASSERT_TRUE(waitFor([&] {
        for (QQuickItem* at = item("copyFix"); at; at = at->parentItem())
            if (const auto copied = at->property("copied"); copied.isValid())
                return copied.toBool();
        return false;
    }));
    EXPECT_EQ(faults().join('\n'), QString()) << "a command copied";

    // The folder gone while sharing, and opening at login refused: the failure and the error.
    temp.write("XDG_CONFIG_HOME/autostart", "a file where the folder belongs");
    click(item("openAtLoginSwitch"));
    std::filesystem::remove_all(state->folderURL());
    state->applyRevision(2);
    ASSERT_TRUE(waitFor([&] {
        return item("failureText")->isVisible() && item("launchAtLoginError")->isVisible();
    }));
    EXPECT_EQ(faults().join('\n'), QString()) << "a failure and the launch-at-login error";

    // Not sharing, without a tray: the other words of the header, footer and options.
    root->setProperty("removing", QString());
    root->setProperty("askingClose", false);
    adapter->setTrayAvailable(false);
    adapter->setCloseWithoutTray(QStringLiteral("keep"));
    state->stopServing();
    ASSERT_TRUE(waitFor([&] { return !adapter->isServing(); }));
    ASSERT_TRUE(waitFor([&] { return item("keepSharingSwitch")->isVisible(); }));
    EXPECT_EQ(faults().join('\n'), QString()) << "not sharing, no tray";

    for (int i = 1; i <= 15; ++i)
        state->revokeClient("d" + std::to_string(i));
    ASSERT_TRUE(waitFor([&] { return item("noDevices")->isVisible(); }));
    EXPECT_EQ(faults().join('\n'), QString()) << "no devices";
}

// The tray's own words: the tooltip and the menu speak the same language as the panel.
TEST_P(TranslatedPanelTest, TrayTooltipIsTranslated) {
    start();
    const QString tip = StatusIcon::toolTipFor(*adapter);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Tandrel: ")));
    EXPECT_FALSE(tip.startsWith(QStringLiteral("Tandrel: Sharing\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Tandrel: ") +
                               QCoreApplication::translate("StatusIcon", "Sharing")));
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedPanelTest, ::testing::ValuesIn([] {
                             QStringList all = shippedLanguages;
                             all.prepend(pseudoLocale);
                             return std::vector<QString>(all.begin(), all.end());
                         }()),
                         [](const auto& info) { return info.param.toStdString(); });

namespace {
double centreX(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, 0)).x();
}
} // namespace

// A right-to-left language turns the panel around; the commands stay as typed.
TEST_P(TranslatedPanelTest, RowsMirrorInRightToLeftLanguagesOnly) {
    const bool rtl = GetParam() == QLatin1String("ar");
    EXPECT_EQ(QGuiApplication::layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);
    start();
    pairDevice("a", "Work Phone", ClientDeviceKind::iphone);
    services->doctor->onReport({1, {avahiNotRunning()}});
    ASSERT_TRUE(waitFor([&] { return state->problems().size() == 1; }));
    openPanel();
    panel->grabWindow();
    auto* toggle = item("showNotificationsSwitch");
    auto* indicator = qvariant_cast<QQuickItem*>(toggle->property("indicator"));
    auto* label = qvariant_cast<QQuickItem*>(toggle->property("contentItem"));
    ASSERT_TRUE(indicator && label);
    EXPECT_EQ(centreX(item("deleteButton")) < centreX(item("deviceName")), rtl);
    EXPECT_EQ(centreX(item("deviceSymbol")) > centreX(item("deviceName")), rtl);
    EXPECT_EQ(centreX(indicator) < centreX(label), rtl);
    EXPECT_EQ(centreX(item("statusDot")) > centreX(item("statusText")), rtl);
    EXPECT_EQ(centreX(item("copyFix")) < centreX(item("problemFix")), rtl);
    EXPECT_EQ(item("problemFix")->property("effectiveHorizontalAlignment").toInt(),
              int(Qt::AlignLeft));
    // The arrow keys move the appearance choice the way the segments lie.
    EXPECT_EQ(centreX(item("appearance_system")) > centreX(item("appearance_light")), rtl);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    item("appearance_system")->forceActiveFocus();
    QTest::keyClick(panel.get(), Qt::Key_Left);
    EXPECT_EQ(adapter->appearance(), rtl ? QStringLiteral("light") : QStringLiteral("dark"));
}
