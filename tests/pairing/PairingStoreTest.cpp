/*
 * Drives a PairingStore through pairing, authentication, unpairing, revocation and lockout, and
 * checks both its live answers and what a second store loads from the same settings file. The
 * fixture gives its stores a clock that the tests move by hand and a sleep that only records the
 * requested pauses, so a 300 s lockout costs no real time. The failure tests at the end work
 * without the fixture: they put a folder where the settings file belongs, so that saving fails,
 * then put the file back and look at what was stored. A right code is spent by pairing, which is
 * why the tests ask the store for its code before each attempt.
 */
#include "pairing/PairingStore.h"
#include "core/SettingsStore.h"
#include "pairing/PairedClient.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

using namespace tandrel;
using namespace std::chrono_literals;
using tandrel::test::TempDir;

namespace {

// The hooks capture this fixture, so a store made here must not outlive it; the tests keep theirs
// in local variables, which go first.
class PairingStoreTest : public ::testing::Test {
  protected:
    // Opens the same file through a new SettingsStore on each call, so a check sees what reached
    // the disk and not the memory of the store under test.
    std::shared_ptr<SettingsStore> settings() {
        return std::make_shared<SettingsStore>(dir.path() / "settings.json");
    }
    // A second call plays the part of a restart: the new store shares the file, the clock and the
    // list of pauses with the earlier one, but none of its in-memory state.
    std::unique_ptr<PairingStore> makeStore() {
        PairingHooks hooks;
        // Reads the member at each call, so moving `clock` also moves the time for stores that
        // already exist.
        hooks.now = [this] { return clock; };
        hooks.sleep = [this](std::chrono::milliseconds d) { slept.push_back(d); };
        return std::make_unique<PairingStore>(settings(), hooks);
    }
    // Returns a code of the right form that is certain to differ from `pin`: "000000" gives
    // "000001", and any other code gives "000000". A fixed wrong code could match the random one
    // by chance.
    static std::string wrong(const std::string& pin) {
        return pin == "000000" ? "000001" : "000000";
    }

    TempDir dir;
    PairingStore::Clock::time_point clock = PairingStore::Clock::now();
    std::vector<std::chrono::milliseconds> slept;
};

// Null when the pairing succeeded. The pointer leads into `r`, so the result has to stay alive
// while the error is read.
const PairError* errorOf(const PairResult& r) {
    return std::get_if<PairError>(&r);
}

} // namespace

TEST_F(PairingStoreTest, FreshStoreMakesAServerIdAndWritesNothingElse) {
    auto store = makeStore();
    // The pattern is an uppercase version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(
        store->serverId(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-"
                                      "[0-9A-F]{12}")));
    // Opened after the store was built, so the id must already have been written by then; the
    // three collections must still be absent.
    auto s = settings();
    EXPECT_EQ(s->text("serverId"), store->serverId());
    EXPECT_FALSE(s->contains("pairedClients"));
    EXPECT_FALSE(s->contains("clientTokens"));
    EXPECT_FALSE(s->contains("revokedClientIds"));
    EXPECT_TRUE(std::regex_match(store->pin(), std::regex("[0-9]{6}")));
    EXPECT_EQ(makeStore()->serverId(), store->serverId());
}

// An empty id counts as a missing one. The replacement has 36 characters: 32 hex digits and 4
// hyphens.
TEST_F(PairingStoreTest, EmptyStoredServerIdIsReplaced) {
    settings()->set("serverId", std::string());
    EXPECT_EQ(makeStore()->serverId().size(), 36u);
}

TEST_F(PairingStoreTest, RightCodePairsRotatesTheCodeAndPersists) {
    auto store = makeStore();
    const std::string pin = store->pin();
    auto result = store->pair("dev-1", "Ann's iPhone", pin, ClientDeviceKind::iphone);
    const auto* token = std::get_if<std::string>(&result);
    ASSERT_TRUE(token);
    // 32 bytes in Base64: ten groups of three bytes give 40 characters, and the last two bytes
    // give three more and one "=".
    EXPECT_TRUE(std::regex_match(*token, std::regex("[A-Za-z0-9+/]{43}=")));
    EXPECT_NE(store->pin(), pin);
    // Only a wrong code costs a pause.
    EXPECT_TRUE(slept.empty());
    EXPECT_EQ(store->auth("dev-1", *token), AuthOutcome::ok);

    // The old code is spent.
    auto again = store->pair("dev-2", "x", pin == store->pin() ? wrong(pin) : pin, std::nullopt);
    // Should the new code happen to equal the old one, the attempt above uses another wrong code,
    // so a refusal is due in either case.
    ASSERT_TRUE(errorOf(again));
    EXPECT_EQ(errorOf(again)->description(), "Wrong pairing code.");

    // A reload sees the device, accepts the token, and never stored the token itself.
    auto reloaded = makeStore();
    ASSERT_EQ(reloaded->clients().size(), 1u);
    EXPECT_EQ(reloaded->clients()[0].name, "Ann's iPhone");
    EXPECT_EQ(reloaded->clients()[0].kind, ClientDeviceKind::iphone);
    EXPECT_EQ(reloaded->auth("dev-1", *token), AuthOutcome::ok);
    auto stored = settings()->bytes("clientTokens");
    ASSERT_TRUE(stored);
    // Searches the raw text, so the token would be found as a key, as a value or inside a longer
    // string.
    EXPECT_EQ(std::string(stored->begin(), stored->end()).find(*token), std::string::npos);
    // The stored bytes are a JSON object that maps each client id to the digest of its token.
    auto tokens = nlohmann::json::parse(stored->begin(), stored->end());
    EXPECT_EQ(tokens["dev-1"], tokenDigest(*token));
}

// Pairing a known id again drops its old record and appends the new one, so after a, b, a the
// order is b, a. The first token stops working at the same moment.
TEST_F(PairingStoreTest, PairingAgainReplacesRecordAndToken) {
    auto store = makeStore();
    auto first = std::get<std::string>(store->pair("a", "A", store->pin(), std::nullopt));
    store->pair("b", "B", store->pin(), std::nullopt);
    auto second = std::get<std::string>(store->pair("a", "A2", store->pin(), std::nullopt));
    auto clients = store->clients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].clientId, "b");
    EXPECT_EQ(clients[1].name, "A2");
    EXPECT_EQ(store->auth("a", first), AuthOutcome::fail);
    EXPECT_EQ(store->auth("a", second), AuthOutcome::ok);
}

TEST_F(PairingStoreTest, WrongCodesCountThenLockOut) {
    auto store = makeStore();
    // Stays one short of the limit: the first round reads "1/5 (4 left)" and the fourth "4/5 (1
    // left)".
    for (int n = 1; n <= 4; ++n) {
        auto r = store->pair("d", "D", wrong(store->pin()), std::nullopt);
        ASSERT_TRUE(errorOf(r));
        EXPECT_EQ(*errorOf(r), PairError::wrongPIN());
        EXPECT_EQ(store->rateLimitStatus(), "Wrong code attempts: " + std::to_string(n) + "/5 (" +
                                                std::to_string(5 - n) + " left)");
    }
    // Taken before the fifth attempt, because the one that starts the lockout must also replace
    // the code.
    const std::string before = store->pin();
    auto fifth = store->pair("d", "D", wrong(store->pin()), std::nullopt);
    EXPECT_EQ(*errorOf(fifth), PairError::rateLimited(300));
    EXPECT_EQ(errorOf(fifth)->description(), "Too many wrong codes. Try again in 300s.");
    EXPECT_NE(store->pin(), before);
    EXPECT_EQ(store->rateLimitStatus(), "Pairing locked 300s after too many wrong codes");
    // Each of the five wrong codes asks for a one-second pause, including the one that locks.
    EXPECT_EQ(slept, std::vector<std::chrono::milliseconds>(5, 1000ms));

    // Locked: even the right code is refused, with the remaining time rounded up, and no pause.
    clock += 100500ms;
    // 100.5 s of the 300 have passed, which leaves 199.5 s, reported as 200.
    auto locked = store->pair("d", "D", store->pin(), std::nullopt);
    EXPECT_EQ(*errorOf(locked), PairError::rateLimited(200));
    EXPECT_EQ(store->rateLimitStatus(), "Pairing locked 200s after too many wrong codes");
    EXPECT_EQ(slept.size(), 5u);

    // Expired: the status goes quiet, and the next call starts from a clear counter.
    clock += 200s;
    // 300.5 s have now passed since the lock began, half a second more than it lasts.
    EXPECT_EQ(store->rateLimitStatus(), std::nullopt);
    // The count reads 1 and not 6, so the expired lockout took the old attempts with it. The right
    // code that follows clears the count again.
    store->pair("d", "D", wrong(store->pin()), std::nullopt);
    EXPECT_EQ(store->rateLimitStatus(), "Wrong code attempts: 1/5 (4 left)");
    EXPECT_TRUE(std::holds_alternative<std::string>(store->pair("d", "D", store->pin(), {})));
    EXPECT_EQ(store->rateLimitStatus(), std::nullopt);
}

// The clock stands still throughout, so the pairing at the end can only succeed because
// regeneratePIN() lifted the lock, not because it ran out.
TEST_F(PairingStoreTest, RegenerateClearsCounterAndLockout) {
    auto store = makeStore();
    for (int n = 0; n < 5; ++n)
        store->pair("d", "D", wrong(store->pin()), std::nullopt);
    store->regeneratePIN();
    EXPECT_EQ(store->rateLimitStatus(), std::nullopt);
    EXPECT_TRUE(std::holds_alternative<std::string>(store->pair("d", "D", store->pin(), {})));
}

TEST_F(PairingStoreTest, CodeIsComparedExactly) {
    auto store = makeStore();
    const std::string pin = store->pin();
    // For the code 123456 these are " 123456", "123456 ", "23456" and "1234560". Four attempts
    // stay below the five that lock, so each refusal is due to the code itself.
    for (const std::string& attempt : {" " + pin, pin + " ", pin.substr(1), pin + "0"})
        EXPECT_TRUE(errorOf(store->pair("d", "D", attempt, std::nullopt))) << attempt;
}

TEST_F(PairingStoreTest, AuthUnpairAndRevocation) {
    auto store = makeStore();
    auto token = std::get<std::string>(store->pair("a", "A", store->pin(), std::nullopt));
    auto other = std::get<std::string>(store->pair("b", "B", store->pin(), std::nullopt));

    // A valid token is good only for the id it was issued to, and an id that never paired gets a
    // plain failure, not `revoked`.
    EXPECT_EQ(store->auth("a", other), AuthOutcome::fail);
    EXPECT_EQ(store->auth("never", token), AuthOutcome::fail);
    // A device can only be unpaired with its own token; the refused call must leave both records
    // in place.
    EXPECT_FALSE(store->unpair("a", other));
    EXPECT_EQ(store->clients().size(), 2u);

    EXPECT_TRUE(store->unpair("a", token));
    EXPECT_EQ(store->auth("a", token), AuthOutcome::fail); // unpaired itself: not revoked

    // With `true` the id is remembered as revoked, so the device gets a different answer from one
    // that unpaired itself. The reloaded store must give it too.
    store->removeClient("b", true);
    EXPECT_EQ(store->auth("b", other), AuthOutcome::revoked);
    EXPECT_EQ(makeStore()->auth("b", other), AuthOutcome::revoked);

    // Pairing again lifts the revocation.
    auto again = std::get<std::string>(store->pair("b", "B", store->pin(), std::nullopt));
    EXPECT_EQ(store->auth("b", again), AuthOutcome::ok);
    // The reload shows that the id has also left the stored list of revocations, not just the one
    // in memory.
    EXPECT_EQ(makeStore()->auth("b", again), AuthOutcome::ok);
}

TEST_F(PairingStoreTest, DamagedCollectionsLoadEmptyWithoutTouchingTheOthers) {
    auto store = makeStore();
    auto token = std::get<std::string>(store->pair("a", "A", store->pin(), ClientDeviceKind::ipad));
    store->removeClient("gone", true);
    auto s = settings();
    // "watch" is not among the known kinds, so the record does not load, while the revocations,
    // stored under their own key, still do.
    const std::string badKind = R"([{"clientId":"a","name":"A","createdAt":1.5,"kind":"watch"}])";
    s->set("pairedClients", Bytes(badKind.begin(), badKind.end()));
    auto reloaded = makeStore();
    EXPECT_TRUE(reloaded->clients().empty());
    EXPECT_EQ(reloaded->auth("gone", ""), AuthOutcome::revoked);

    // A number where a list is expected, and below it JSON that breaks off. Both load as empty, so
    // "gone" is no longer known as revoked and simply fails.
    s->set("revokedClientIds", std::int64_t{3});
    const std::string notJson = "[{";
    s->set("clientTokens", Bytes(notJson.begin(), notJson.end()));
    EXPECT_EQ(makeStore()->auth("gone", ""), AuthOutcome::fail);
}

TEST(PairedClient, DatesTheClockCannotHoldAreRefused) {
    // A system_clock that counts nanoseconds in 64 bits reaches about 9.2e9 s either side of 1970.
    // The reference date lies 978307200 s after 1970, so 8e9 becomes about 8.98e9 and still fits,
    // while 7.5e10 is far outside.
    const std::pair<double, bool> cases[] = {
        {8e9, true}, {-8e9, true}, {7.5e10, false}, {-7.5e10, false}, {1e300, false}};
    for (const auto& [seconds, loads] : cases) {
        const nlohmann::json record{{"clientId", "a"}, {"name", "A"}, {"createdAt", seconds}};
        const auto client = pairedClientFromJson(record);
        ASSERT_EQ(client.has_value(), loads) << seconds;
        if (loads) {
            EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(client->createdAt), seconds);
        }
    }
}

// The unknown member "extra" is ignored, and a record without "kind" loads with no kind at all,
// which is not the same as `unspecified`.
TEST_F(PairingStoreTest, StoredRecordFormAndMissingKind) {
    const std::string stored =
        R"([{"clientId":"x","name":"X","createdAt":0,"extra":1},{"clientId":"y","name":"Y","createdAt":86400.25,"kind":"mac"}])";
    settings()->set("pairedClients", Bytes(stored.begin(), stored.end()));
    auto clients = makeStore()->clients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].kind, std::nullopt);
    // createdAt counts seconds from the start of 2001 in UTC, so a stored 0 is 978307200 in Unix
    // time.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(clients[0].createdAt), 978307200);
    EXPECT_DOUBLE_EQ(secondsSinceReferenceDate(clients[1].createdAt), 86400.25);
    EXPECT_EQ(clients[1].kind, ClientDeviceKind::mac);
}

// A name holds at most what a row of the panel shows: longer ones, stored by an older version or
// sent by a device, are shortened to whole characters.
TEST_F(PairingStoreTest, LongNamesAreShortenedWhenLoadedAndWhenPaired) {
    // The expected lengths below, 128 bytes and 57 letters, are worked out from this limit.
    EXPECT_EQ(PairingStore::maxNameCharacters, 64u);
    const std::string longName(40'000, 'n');
    // Each "\xC3\xA9" is one character of two bytes.
    std::string accented;
    for (int i = 0; i < 20'000; ++i)
        accented += "\xC3\xA9";
    // Each inner list of name and value pairs becomes a JSON object; array() makes sure that the
    // outer list stays an array.
    const auto stored =
        nlohmann::json::array({{{"clientId", "a"}, {"name", longName}, {"createdAt", 0}},
                               {{"clientId", "b"}, {"name", accented}, {"createdAt", 0}}})
            .dump();
    settings()->set("pairedClients", Bytes(stored.begin(), stored.end()));
    auto store = makeStore();
    auto clients = store->clients();
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[0].name, std::string(64, 'n'));
    // 64 characters of two bytes each make 128 bytes. A limit counted in bytes would have kept
    // only 32 of them.
    EXPECT_EQ(clients[1].name, accented.substr(0, 128));

    ASSERT_TRUE(std::holds_alternative<std::string>(
        store->pair("c", "iPhone " + longName, store->pin(), std::nullopt)));
    // "iPhone " takes 7 of the 64 characters, which leaves room for 57.
    EXPECT_EQ(store->clients().back().name, "iPhone " + std::string(57, 'n'));
    // What is stored is the shortened name.
    EXPECT_EQ(makeStore()->clients().back().name, "iPhone " + std::string(57, 'n'));
}

TEST_F(PairingStoreTest, ConcurrentPairingsAllEndUpStored) {
    // The fixture's own sleep hook appends to a vector without a lock, which several threads must
    // not do at once, so this store gets hooks of its own.
    PairingHooks noPause;
    noPause.sleep = [](std::chrono::milliseconds) {};
    auto store = std::make_unique<PairingStore>(settings(), noPause);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Reading the code and pairing with it are two calls, and a pairing by another thread
            // in between makes the code stale. Making a new code also clears the count of wrong
            // ones, so lost races do not add up to a lockout.
            for (int i = 0; i < 10; ++i) {
                const std::string id = std::to_string(t) + "-" + std::to_string(i);
                // Another thread may rotate the code in between; retry until this one pairs.
                while (!std::holds_alternative<std::string>(store->pair(id, id, store->pin(), {})))
                    store->regeneratePIN();
            }
        });
    for (auto& t : threads)
        t.join();
    // Four threads with ten distinct ids each, "0-0" to "3-9". The count comes from a fresh load,
    // so a write that overwrote another thread's record would show as fewer than 40.
    EXPECT_EQ(makeStore()->clients().size(), 40u);
}

// A declared kind wins over the name, except `unspecified`, which counts as none. Names are
// matched without regard to case, and when two kinds occur the order of the checks decides, not
// the position: "Mac iPhone" is an iphone.
TEST(ClientDeviceKind, ResolvedKindPrefersDeclaredThenNameInOrder) {
    struct Case {
        std::optional<ClientDeviceKind> declared;
        std::string name;
        ClientDeviceKind expected;
    };
    const Case cases[] = {
        {ClientDeviceKind::mac, "Ann's iPad", ClientDeviceKind::mac},
        {std::nullopt, "ANN'S IPAD", ClientDeviceKind::ipad},
        {ClientDeviceKind::unspecified, "Kitchen", ClientDeviceKind::unspecified},
        {std::nullopt, "MacBook", ClientDeviceKind::mac},
        {std::nullopt, "iPad iPhone", ClientDeviceKind::ipad},
        {std::nullopt, "Mac iPhone", ClientDeviceKind::iphone},
        {ClientDeviceKind::unspecified, "old ipod", ClientDeviceKind::ipod},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolvedKind(c.declared, c.name), c.expected) << c.name;
    for (auto raw : {"iphone", "ipad", "ipod", "mac", "unspecified"})
        EXPECT_EQ(rawValue(*clientDeviceKindFromRaw(raw)), raw);
    // Unlike device names, raw values are matched with their case.
    EXPECT_FALSE(clientDeviceKindFromRaw("iPhone"));
}

namespace {

// A settings file that can be made impossible to replace, for root too: a folder takes the
// file's place. (The store writes through its folder's descriptor, so moving the folder away
// would not stop it.)
class BlockableStore {
  public:
    std::filesystem::path file() const { return dir.path() / "cfg/settings.json"; }
    // The settings file must exist already or the rename throws, so the tests complete one pairing
    // first.
    void block() {
        std::filesystem::rename(file(), away());
        std::filesystem::create_directory(file());
    }
    // The folder has to go first, since a file cannot be renamed over a directory. It is still
    // empty, so remove() is enough.
    void unblock() {
        std::filesystem::remove(file());
        std::filesystem::rename(away(), file());
    }
    std::filesystem::path away() const { return dir.path() / "cfg/settings.json.away"; }
    // The store as the next start would load it.
    std::unique_ptr<PairingStore> reloaded() const {
        return std::make_unique<PairingStore>(std::make_shared<SettingsStore>(file()),
                                              PairingHooks{{}, [](auto) {}});
    }
    TempDir dir;
};

// Keeps the order of the list, so a comparison checks the order of the clients as well.
std::vector<std::string> ids(const std::vector<PairedClient>& clients) {
    std::vector<std::string> out;
    for (const auto& c : clients)
        out.push_back(c.clientId);
    return out;
}

} // namespace

TEST(PairingStoreFailures, APairingThatCannotBeStoredFailsAndLeavesNothingBehind) {
    BlockableStore place;
    std::filesystem::create_directories(place.file().parent_path());
    // Declared before the store, whose log callback writes into it, so that it is destroyed after
    // the store.
    std::vector<std::string> lines;
    PairingStore store(std::make_shared<SettingsStore>(
                           place.file(), [&](const std::string& l) { lines.push_back(l); }),
                       PairingHooks{{}, [](auto) {}});
    ASSERT_TRUE(std::holds_alternative<std::string>(store.pair("A", "Ann", store.pin(), {})));

    place.block();
    const std::string pin = store.pin();
    // The code is right and only the write fails, so this error is neither a wrong code nor a
    // lockout.
    const auto refused = store.pair("B", "Bob", pin, {});
    ASSERT_TRUE(errorOf(refused));
    EXPECT_EQ(errorOf(refused)->description(),
              "The computer could not save the pairing. Try again.");
    EXPECT_EQ(ids(store.clients()), std::vector<std::string>{"A"});
    EXPECT_EQ(store.auth("B", ""), AuthOutcome::fail);
    // The pairing was undone, so nothing is left waiting to be saved.
    EXPECT_FALSE(store.unsavedReason());
    // The failed attempt does not spend the code; the same `pin` pairs B once the file is back.
    EXPECT_EQ(store.pin(), pin);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Could not save settings to"), std::string::npos);

    place.unblock();
    EXPECT_EQ(ids(place.reloaded()->clients()), std::vector<std::string>{"A"});
    EXPECT_TRUE(std::holds_alternative<std::string>(store.pair("B", "Bob", pin, {})));
    EXPECT_EQ(ids(place.reloaded()->clients()), (std::vector<std::string>{"A", "B"}));
}

// Unlike a failed pairing, a failed revocation is not undone: it takes effect in memory at once
// and stays pending until a save succeeds.
TEST(PairingStoreFailures, ARevocationThatCannotBeStoredHoldsAndIsStoredOnRetry) {
    BlockableStore place;
    std::filesystem::create_directories(place.file().parent_path());
    PairingStore store(std::make_shared<SettingsStore>(place.file()),
                       PairingHooks{{}, [](auto) {}});
    const auto token = std::get<std::string>(store.pair("A", "Ann", store.pin(), {}));

    place.block();
    const auto unsaved = store.removeClient("A", true);
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(store.unsavedReason(), unsaved);
    EXPECT_EQ(store.auth("A", token), AuthOutcome::revoked);
    // A result that holds a value is the reason why saving failed; an empty one, as after
    // unblock(), means that the state was written.
    EXPECT_TRUE(store.saveNow());

    place.unblock();
    EXPECT_EQ(place.reloaded()->auth("A", token), AuthOutcome::ok); // not stored yet
    EXPECT_FALSE(store.saveNow());
    EXPECT_FALSE(store.unsavedReason());
    EXPECT_EQ(place.reloaded()->auth("A", token), AuthOutcome::revoked);
}
