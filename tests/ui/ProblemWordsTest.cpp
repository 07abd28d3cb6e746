// The front end's words for the host's codes: with no translation loaded, every code with sample
// parameters reads exactly as the daemon's English; a code the front end does not know shows the
// daemon's text; and the panel's adapter shows the words of the code, not the text beside it.
#include "ui/ProblemWords.h"
#include "app/HostWords.h"
#include "doctor/CheckWords.h"
#include "ui/Translations.h"
#include "ui/UiFixture.h"

#include <QLocale>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <map>

namespace tandrel {
namespace {

using Params = std::map<std::string, std::string>;

// Sample parameters of every code; counts large enough that a group separator would show.
const std::map<std::string, Params> samples{
    {"check.pending", {{"check", "watchLimit"}}},
    {"dnsSd.notSharing", {}},
    {"dnsSd.publishing", {{"name", "Tandrel"}}},
    {"dnsSd.published", {{"name", "Tandrel"}}},
    {"dnsSd.renamed", {{"name", "Tandrel #2"}, {"requestedName", "Tandrel"}}},
    {"dnsSd.notRunning", {}},
    {"dnsSd.failed", {{"error", "Local name collision"}}},
    {"firewall.zonesUnknown", {}},
    {"firewall.open", {{"port", "28765"}, {"httpPort", "28766"}}},
    {"firewall.zoneClosed", {{"port", "28765"}, {"httpPort", "28766"}, {"zones", "public, home"}}},
    {"firewall.ufwOn", {{"port", "40000"}, {"httpPort", "40001"}}},
    {"firewall.off", {}},
    {"network.connected", {{"interface", "wlp2s0"}}},
    {"network.noAddress", {}},
    {"network.unreachableOnly",
     {{"vpn", "wg0, tun1"}, {"bridges", "docker0, virbr0"}, {"virtualLinks", "dummy0"}}},
    {"network.linkDown",
     {{"interfaces", "eth0, eth1, wlan0"}, {"vpn", "wg0"}, {"virtualLinks", "dummy0"}}},
    {"port.free", {{"port", "28765"}, {"httpPort", "28766"}}},
    {"port.taken",
     {{"port", "28765"},
      {"httpPort", "28766"},
      {"takenPort", "28765"},
      {"account", "bob"},
      {"freePort", "28767"}}},
    {"folder.readable", {{"path", "/home/ann/Tandrel"}}},
    {"folder.unmounted", {{"path", "/media/ann/usb"}}},
    {"folder.missing", {{"path", "/home/ann/Tandrel"}}},
    {"folder.notAFolder", {{"path", "/home/ann/notes.txt"}}},
    {"folder.unreadable", {{"path", "/srv/locked"}}},
    {"watchLimit.within", {{"folders", "12000"}, {"limit", "524288"}}},
    {"watchLimit.unknown", {{"folders", "1"}}},
    {"watchLimit.reached", {{"folders", "9000"}, {"limit", "8192"}}},
    {"listing.none", {}},
    {"listing.tooLarge", {{"count", "900000"}}},
    {"cable.running", {}},
    {"cable.notRunning", {{"socket", "/var/run/usbmuxd"}}},
    {"cable.notInstalled", {}},
    {"host.portOutOfRange", {{"port", "70000"}}},
    {"host.portTaken", {{"port", "28765"}}},
    {"host.portTakenByAccount", {{"port", "28765"}, {"account", "bob"}}},
    {"host.startFailed", {{"reason", "Address already in use"}}},
    {"host.daemonStopped", {}},
    {"host.folderMissing", {{"path", "/home/ann/Tandrel"}}},
    {"host.listingTooLarge", {{"count", "900000"}}},
    {"pairing.wrongCodes", {{"attempts", "4"}, {"limit", "5"}, {"left", "1"}}},
    {"pairing.lockedOut", {{"seconds", "300"}}},
    {"pairing.unsaved", {{"reason", "the disk is full"}}},
};

// Both sides of a comparison must be QString: the daemon's words come as std::string, which
// fromStdString reads as UTF-8.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs each known code with its sample through two formatters, the front end's and the daemon's,
// and requires the same string. A word changed on one side alone fails here and names the code.
TEST(ProblemWords, EveryCodeSaysTheDaemonsEnglishWithoutATranslation) {
    // A locale that groups digits, as an English desktop does: the words must not.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Check codes carry two strings, a summary and a detail. With en-US as the default locale, the
    // 12000 folders of watchLimit.within must still read 12000, not 12,000.
    for (const auto& code : knownCheckCodes()) {
        // Stops the test with the code's name when a new code has no sample; going on would make
        // at() below throw std::out_of_range instead.
        ASSERT_TRUE(samples.count(code)) << code << " has no sample";
        const Wording wording{code, samples.at(code)};
        EXPECT_EQ(ProblemWords::summaryOf(wording), q(englishSummary(wording))) << code;
        EXPECT_EQ(ProblemWords::detailOf(wording), q(englishDetail(wording))) << code;
        // The two families stay apart: textOf knows the host codes only and gives an empty result
        // for a check code, even one with complete parameters.
        EXPECT_FALSE(ProblemWords::textOf(wording)) << code;
    }
    // Host codes are one sentence each, so a single comparison covers them.
    for (const auto& code : knownHostCodes()) {
        ASSERT_TRUE(samples.count(code)) << code << " has no sample";
        const Wording wording{code, samples.at(code)};
        EXPECT_EQ(ProblemWords::textOf(wording), q(englishText(wording))) << code;
    }
    // The loops prove that each known code has a sample; the equal sizes prove the reverse, that
    // no sample is left for a code that was removed or renamed. A code listed in both families
    // would be counted twice in the sum and fail here too.
    EXPECT_EQ(samples.size(), knownCheckCodes().size() + knownHostCodes().size());
    // Lists of one, and no other links beside those down.
    for (const Wording& wording : {Wording{"network.linkDown", {{"interfaces", "eth0"}}},
                                   Wording{"network.linkDown", {{"interfaces", "eth0, wlan0"}}},
                                   Wording{"network.unreachableOnly", {{"bridges", "docker0"}}}})
        EXPECT_EQ(ProblemWords::detailOf(wording), q(englishDetail(wording))) << wording.code;
    // The default locale belongs to the whole process, so without this line tests that run later
    // in the same binary would format numbers with grouped digits.
    QLocale::setDefault(QLocale::c());
}

// Covers the fallback of summary, detail and text: they try the code first and take the text
// beside it when the code gives no words, so a front end older than its daemon still shows
// something useful.
TEST(ProblemWords, ACodeNotKnownHereShowsTheDaemonsText) {
    // The code network.noCarrier is in neither list of samples, so only the plain summary and
    // detail given here can be shown.
    CheckResult newer{CheckId::network,
                      CheckLevel::problem,
                      "Network: the cable is unplugged",
                      "Plug it in.",
                      "",
                      Wording{"network.noCarrier", {{"interface", "eno1"}}}};
    EXPECT_EQ(ProblemWords::summary(newer), "Network: the cable is unplugged");
    EXPECT_EQ(ProblemWords::detail(newer), "Plug it in.");
    EXPECT_EQ(ProblemWords::text(Wording{"host.portHeld", {}}, std::string("Held by bob.")),
              "Held by bob.");
    // A count that is not a number is as good as an unknown code.
    EXPECT_EQ(ProblemWords::text(Wording{"pairing.lockedOut", {{"seconds", "soon"}}},
                                 std::string("Pairing locked")),
              "Pairing locked");
    // No wording at all, only text, is handled like an unknown code.
    EXPECT_EQ(ProblemWords::text(std::nullopt, std::string("Old daemon's words")),
              "Old daemon's words");
    // With neither code nor text the result is an empty string, so callers need no check of their
    // own.
    EXPECT_EQ(ProblemWords::text(std::nullopt, std::nullopt), "");
}

class ProblemWordsPanelTest : public test::UiTest {};

// The adapter says the words of the code; the text beside it is only for codes it does not know.
TEST_F(ProblemWordsPanelTest, TheAdapterShowsTheWordsOfTheCode) {
    start();
    // The first problem has a known code with deliberately wrong text beside it, the second an
    // unknown code with the right text. One report thus exercises both branches of the adapter.
    services->doctor->onReport(
        {1,
         {{CheckId::dnsSd, CheckLevel::problem, "text beside the code", "detail beside the code",
           "sudo systemctl enable --now avahi-daemon", Wording{"dnsSd.notRunning", {}}},
          {CheckId::network, CheckLevel::problem, "Network: the cable is unplugged", "Plug it in.",
           "", Wording{"network.noCarrier", {}}}}});
    // The list need not be filled when onReport returns. The assertion also guards the indexes 0
    // and 1 below, which are valid only once both problems have arrived.
    ASSERT_TRUE(waitFor([&] { return adapter->problems().size() == 2; }));
    const auto first = adapter->problems()[0].toMap();
    EXPECT_EQ(first["summary"].toString(), "DNS-SD: the Avahi daemon is not running");
    EXPECT_EQ(first["detail"].toString(), q(englishDetail({"dnsSd.notRunning", {}})));
    // The command has no translated form: it passes from the report to the panel unchanged, even
    // when the code is known.
    EXPECT_EQ(first["fix"].toString(), "sudo systemctl enable --now avahi-daemon");
    EXPECT_EQ(adapter->problems()[1].toMap()["summary"].toString(),
              "Network: the cable is unplugged");
}

TEST_F(ProblemWordsPanelTest, TheFailureAndTheNoticesComeFromTheirCodes) {
    // Started with true, the fixture ends up with a host that failed to start, as the next
    // expectation shows.
    start(true);
    // The parentheses around the Wording are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would split it into extra macro arguments.
    EXPECT_EQ(state->failureWording(),
              (Wording{"host.startFailed", {{"reason", "The port is already in use."}}}));
    // For host.startFailed the words shown are the reason alone, with nothing put before it.
    EXPECT_EQ(adapter->failure(), "The port is already in use.");
    // Only the count is handed over here; the sentence is built around it, and 900000 must appear
    // without separators.
    services->control->onListingRefused(900000);
    ASSERT_TRUE(waitFor([&] { return !adapter->folderNotice().isEmpty(); }));
    EXPECT_EQ(adapter->folderNotice(),
              "The shared folder holds too many files to list (900000). Share a smaller folder.");
}

// The same codes in the desktop's language: the words are the catalogue's, the parameters the
// daemon's, whatever English text came beside them.
TEST_F(ProblemWordsPanelTest, ACodeSaysItsWordsInTheDesktopsLanguage) {
    // A named object, so it lives to the end of the test and covers all the lookups below.
    const Translations german(QStringList{QStringLiteral("de-DE")});
    EXPECT_EQ(ProblemWords::summaryOf({"dnsSd.notRunning", {}}),
              "DNS-SD: Der Avahi-Dienst läuft nicht");
    EXPECT_EQ(
        ProblemWords::textOf({"host.portTakenByAccount", {{"port", "28765"}, {"account", "bob"}}}),
        "Port 28765 konnte nicht belegt werden: Ein anderes Konto nutzt ihn (bob).");
    EXPECT_EQ(ProblemWords::textOf({"host.listingTooLarge", {{"count", "900000"}}}),
              "Der freigegebene Ordner enthält zu viele Dateien für eine Auflistung (900000). "
              "Geben Sie einen kleineren Ordner frei.");
    // The English sentence is passed as the fallback, yet the German one must win because the code
    // is known.
    EXPECT_EQ(ProblemWords::text(Wording{"host.portTaken", {{"port", "28765"}}},
                                 std::string("Could not bind port 28765.")),
              "Port 28765 konnte nicht belegt werden.");
}

// A count takes the form its language gives that number.
TEST_F(ProblemWordsPanelTest, ACountTakesItsLanguagesPluralForm) {
    // Only the number left varies. Attempts stay 1 and the limit 5, which in Russian take the
    // singular and the "many" form, so the row with 3 left, which needs the "few" form, fails if
    // the wrong number picks the plural.
    const auto wrongCodes = [](const char* left) {
        return Wording{"pairing.wrongCodes", {{"attempts", "1"}, {"limit", "5"}, {"left", left}}};
    };
    // The limit stays 8192, whose last two digits, 92, call for the same Arabic form as 12. The
    // rows for 2, 5 and 100 therefore show that the folder count decides.
    const auto watched = [](const char* folders) {
        return Wording{"watchLimit.within", {{"folders", folders}, {"limit", "8192"}}};
    };
    // Each row sits in a different plural class of its language. Russian and Polish separate 1
    // from 2 to 4, and Russian also 5; Arabic has a dual for 2, one form for 3 to 10, another for
    // 11 to 99, and another for 100.
    const struct {
        const char* language;
        Wording wording;
        QString words;
    } cases[] = {
        {"ru", wrongCodes("1"), "Неверные коды: 1/5 (осталась 1 попытка)"},
        {"ru", wrongCodes("3"), "Неверные коды: 1/5 (осталось 3 попытки)"},
        {"ru", wrongCodes("5"), "Неверные коды: 1/5 (осталось 5 попыток)"},
        {"pl", wrongCodes("1"), "Błędne kody: 1/5 (pozostała 1)"},
        {"pl", wrongCodes("4"), "Błędne kody: 1/5 (pozostały 4)"},
        {"ar", watched("2"), "حد المراقبة: 2 مجلدان للمراقبة، والحد 8192"},
        {"ar", watched("5"), "حد المراقبة: 5 مجلدات للمراقبة، والحد 8192"},
        {"ar", watched("12"), "حد المراقبة: 12 مجلدًا للمراقبة، والحد 8192"},
        {"ar", watched("100"), "حد المراقبة: 100 مجلد للمراقبة، والحد 8192"},
    };
    for (const auto& c : cases) {
        // Built anew for each row and destroyed at the end of the pass, so two languages are never
        // held at once.
        const Translations translations(QStringList{QString::fromUtf8(c.language)});
        // The pairing code is a host code with one text, the watch limit a check code with a
        // summary; textOf would give nothing for the latter.
        const auto words = c.wording.code == "pairing.wrongCodes"
                               ? ProblemWords::textOf(c.wording)
                               : ProblemWords::summaryOf(c.wording);
        EXPECT_EQ(words, c.words) << c.language << " " << c.wording.code;
    }
}

} // namespace
} // namespace tandrel
