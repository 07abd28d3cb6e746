/*
 * Checks the JSON form of USB messages in both directions: exact text or equivalent trees when
 * encoding, equality after a round trip, and a table each of accepted and refused inputs when
 * decoding. Decoding yields either a message or a USBDecodeError in one variant, so each test
 * looks at the alternative before using the value.
 */
#include "usb/USBMessage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tandrel {
namespace {

using nlohmann::json;

TEST(USBMessage, EncodesOnlyPresentMembers) {
    USBMessage rev;
    rev.t = USBMsgType::usbRevOk;
    rev.revision = 5;
    EXPECT_EQ(encodeUSBMessage(rev), R"({"revision":5,"t":"usbRevOk"})");

    USBMessage list;
    list.t = USBMsgType::usbListOk;
    // An empty list still counts as present and is written as [], unlike an unset member, which is
    // left out.
    list.files = std::vector<SyncRemoteFile>{};
    list.revision = 1;
    list.versionedGet = true;
    // Comparing parsed trees keeps key order out of this check; the test below pins the order.
    EXPECT_EQ(json::parse(encodeUSBMessage(list)),
              json::parse(R"({"t":"usbListOk","files":[],"revision":1,"versionedGet":true})"));
}

// The listing goes in as text, where a tree of the whole message would have put it: first
// among the members sorted by key.
TEST(USBMessage, ListingTextIsWhatATreeDumps) {
    USBMessage list;
    list.t = USBMsgType::usbListOk;
    list.files =
        std::vector<SyncRemoteFile>{{"a/b.txt", "b.txt", 3, -1},
                                    {"caf\xC3\xA9 \"q\".txt", "caf\xC3\xA9 \"q\".txt", 0, 0},
                                    {"bad-\xFF", "bad-\xFF", 1, 2}};
    list.revision = 1;
    list.versionedGet = true;
    json tree{{"t", "usbListOk"}, {"revision", 1}, {"versionedGet", true}};
    tree["files"] = json::array();
    for (const auto& f : *list.files)
        tree["files"].push_back(
            {{"path", f.path}, {"name", f.name}, {"size", f.size}, {"mtime", f.mtime}});
    // The 0xFF bytes are not valid UTF-8. The replace handler writes U+FFFD for them, where the
    // default handler of dump would throw.
    EXPECT_EQ(encodeUSBMessage(list), tree.dump(-1, ' ', false, json::error_handler_t::replace));

    // The files member is written for any type that carries it, and the bad byte in reason becomes
    // EF BF BD as well.
    USBMessage error;
    error.t = USBMsgType::usbError;
    error.files = std::vector<SyncRemoteFile>{};
    error.reason = "r\xFF";
    EXPECT_EQ(encodeUSBMessage(error),
              "{\"files\":[],\"reason\":\"r\xEF\xBF\xBD\",\"t\":\"usbError\"}");
}

TEST(USBMessage, RoundTripsEveryMember) {
    USBMessage message;
    message.t = USBMsgType::usbGetOk;
    message.reason = "r";
    message.files = std::vector<SyncRemoteFile>{{"a/b.txt", "b.txt", 3, -1}};
    message.path = "a/b.txt";
    // The values sit where a narrower type would lose them: a negative offset, a length above 32
    // bits, a revision above the signed 64-bit range, and a false that must not turn into an
    // absent member.
    message.offset = -7;
    message.length = 9'000'000'000;
    message.revision = UINT64_MAX;
    message.versionedGet = false;
    message.sourceVersion = "id:1:2";
    auto decoded = decodeUSBMessage(encodeUSBMessage(message));
    ASSERT_TRUE(std::holds_alternative<USBMessage>(decoded));
    EXPECT_EQ(std::get<USBMessage>(decoded), message);
}

TEST(USBMessage, DecodesLeniently) {
    struct Case {
        const char* json;
        USBMsgType type;
    } cases[] = {
        {R"({"t":"usbList","extra":[1,2]})", USBMsgType::usbList},
        {R"({"path":"x","t":"usbGet","offset":null,"sourceVersion":null})", USBMsgType::usbGet},
        {R"({"t":"usbGetDone"})", USBMsgType::usbGetDone},
    };
    for (const auto& c : cases) {
        auto decoded = decodeUSBMessage(c.json);
        ASSERT_TRUE(std::holds_alternative<USBMessage>(decoded)) << c.json;
        EXPECT_EQ(std::get<USBMessage>(decoded).t, c.type);
    }
    auto get = std::get<USBMessage>(decodeUSBMessage(cases[1].json));
    EXPECT_FALSE(get.offset);
    EXPECT_FALSE(get.sourceVersion);
}

TEST(USBMessage, RejectsWhatIsNotAMessage) {
    // Type names are case-sensitive, and a member of the wrong JSON type fails the whole message.
    // 9223372036854775808 is one more than a signed 64-bit offset can hold.
    const char* cases[] = {
        "",
        "garbage",
        R"({"t":"usbList")",
        R"(["usbList"])",
        R"("usbList")",
        R"({})",
        R"({"t":null})",
        R"({"t":"usblist"})",
        R"({"t":"nope"})",
        R"({"t":1})",
        R"({"t":"usbGet","path":5})",
        R"({"t":"usbGet","offset":"5"})",
        R"({"t":"usbGet","offset":1.5})",
        R"({"t":"usbGet","offset":9223372036854775808})",
        R"({"t":"usbGet","versionedGet":1})",
        R"({"t":"usbRevOk","revision":-1})",
        R"({"t":"usbRevOk","revision":2.5})",
        R"({"t":"usbListOk","files":{}})",
        R"({"t":"usbListOk","files":[{"path":"a","name":"a","size":1}]})",
        R"({"t":"usbListOk","files":[{"path":"a","name":"a","size":1.5,"mtime":0}]})",
    };
    for (const char* c : cases)
        EXPECT_TRUE(std::holds_alternative<USBDecodeError>(decodeUSBMessage(c))) << c;
}

} // namespace
} // namespace tandrel
