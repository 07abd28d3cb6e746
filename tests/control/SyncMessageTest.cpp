/*
 * Checks how sync messages turn into JSON text and back, and what text SyncCryptoError values
 * show. Encoding and decoding each return a variant holding the result or a JsonCodingError; two
 * helpers unwrap the success side so that most tests compare plain values. Expectations are exact
 * text where spacing or member order matters, and parsed trees or decoded messages where only
 * content does.
 */
#include "control/SyncMessage.h"
#include "control/SyncCryptoError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tandrel {
namespace {

using nlohmann::json;

// A failed decode is recorded without ending the test; the default message returned then keeps
// std::get from throwing, so later comparisons still run.
SyncMessage decoded(const std::string& text) {
    auto result = decodeSyncMessage(text);
    EXPECT_TRUE(std::holds_alternative<SyncMessage>(result)) << text;
    return std::holds_alternative<SyncMessage>(result) ? std::get<SyncMessage>(result)
                                                       : SyncMessage{};
}

// Only for messages expected to encode: on an error std::get throws std::bad_variant_access, which
// ends the calling test.
std::string encoded(const SyncMessage& m) {
    return std::get<std::string>(encodeSyncMessage(m));
}

TEST(SyncMessage, EncodesCompactlyWithoutAbsentMembers) {
    SyncMessage list;
    list.t = SyncMsgType::list;
    EXPECT_EQ(encoded(list), R"({"t":"list"})");

    SyncMessage emptyListing;
    emptyListing.t = SyncMsgType::listOk;
    // An empty list is not an absent one: it must appear as "files":[], whereas an unset optional
    // leaves the member out.
    emptyListing.files = std::vector<SyncRemoteFile>{};
    emptyListing.revision = 3;
    // Parsing both sides makes the comparison independent of member order.
    EXPECT_EQ(json::parse(encoded(emptyListing)),
              json::parse(R"({"t":"listOk","files":[],"revision":3})"));

    SyncMessage full;
    full.t = SyncMsgType::pair;
    full.pin = "123456";
    full.clientId = "id";
    full.clientName = "Anna's iPhone";
    full.clientKind = ClientDeviceKind::ipad;
    full.token = "tok";
    full.serverId = "sid";
    full.serverName = "Mac";
    full.reason = "why";
    full.files = std::vector<SyncRemoteFile>{{"a/b.txt", "b.txt", 5, -1}};
    // The largest revision must survive exactly; a detour through double would round it up to
    // 2^64.
    full.revision = UINT64_MAX;
    const auto text = encoded(full);
    // Searching the raw text for separators works because none of the values above contains a
    // colon or comma followed by a space.
    EXPECT_EQ(text.find(": "), std::string::npos);
    EXPECT_EQ(text.find(", "), std::string::npos);
    EXPECT_EQ(decoded(text), full);
}

// The listing is written without a JSON tree; its text must still be what a tree would dump.
TEST(SyncMessage, ListingTextIsWhatATreeDumps) {
    const std::vector<SyncRemoteFile> files{
        {"q\"uote/back\\slash", "back\\slash", 0, 0},
        {"ctl/\x01\t\n\x1f\x7f", "\x01\t\n\x1f\x7f", INT64_MAX, INT64_MIN},
        {"caf\xC3\xA9/\xF0\x9F\x93\x84.txt", "\xF0\x9F\x93\x84.txt", 12, -1},
    };
    // The tree sorts its keys and the texts are compared exactly, so the encoder must sort too.
    // Alone, the order is files, t; with the others it is clientId, files, revision, t, token,
    // which puts the listing in the middle with commas on both sides.
    for (const bool withMembersAround : {false, true}) {
        SyncMessage m;
        m.t = SyncMsgType::listOk;
        m.files = files;
        json tree = {{"t", "listOk"}};
        if (withMembersAround) {
            m.clientId = "id";
            m.revision = 7;
            m.token = "tok";
            tree["clientId"] = "id";
            tree["revision"] = 7;
            tree["token"] = "tok";
        }
        tree["files"] = json::array();
        for (const auto& f : files)
            tree["files"].push_back(
                {{"path", f.path}, {"name", f.name}, {"size", f.size}, {"mtime", f.mtime}});
        EXPECT_EQ(encoded(m), tree.dump()) << withMembersAround;
    }
}

TEST(SyncMessage, DecodesOddButAllowedInput) {
    SyncMessage auth;
    auth.t = SyncMsgType::auth;
    auth.clientId = "c";
    // A null member counts as absent, unknown members are ignored, and "t" need not come first.
    EXPECT_EQ(decoded(R"({"token":null,"clientId":"c","unknown":[1,2],"t":"auth"})"), auth);

    SyncMessage pair;
    pair.t = SyncMsgType::pair;
    // "unspecified" is a value of its own, so the optional is set; the null revision stays unset.
    pair.clientKind = ClientDeviceKind::unspecified;
    EXPECT_EQ(decoded(R"({"t":"pair","clientKind":"unspecified","revision":null})"), pair);

    EXPECT_EQ(decoded(R"({"t":"listOk"})").files, std::nullopt);
    const auto listing = decoded(
        R"({"t":"listOk","revision":9,"files":[{"path":"p","name":"p","size":0,"mtime":-3,"x":1}]})");
    EXPECT_EQ(listing.files, (std::vector<SyncRemoteFile>{{"p", "p", 0, -3}}));
    EXPECT_EQ(listing.revision, 9u);
}

TEST(SyncMessage, RejectsWholeMessageOnAnyFault) {
    // Each case should carry a single fault, so that it shows which rule rejects it. For example,
    // 18446744073709551616 is one above UINT64_MAX, and a null name fails inside a listing entry
    // although null is accepted for optional members of the message.
    const char* cases[] = {
        "",
        "not json",
        R"(["t","list"])",
        R"("list")",
        R"({})",
        R"({"t":null})",
        R"({"t":5})",
        R"({"t":"List"})",
        R"({"t":"bogus"})",
        R"({"t":"auth","clientId":5})",
        R"({"t":"auth","token":true})",
        R"({"t":"pair","pin":123456})",
        R"({"t":"pair","clientKind":"android"})",
        R"({"t":"pair","clientKind":"iPhone"})",
        R"({"t":"pair","clientKind":1})",
        R"({"t":"listOk","revision":1.5})",
        R"({"t":"listOk","revision":-1})",
        R"({"t":"listOk","revision":"1"})",
        R"({"t":"listOk","revision":18446744073709551616})",
        R"({"t":"listOk","files":{}})",
        R"({"t":"listOk","files":[5]})",
        R"({"t":"listOk","files":[{"path":"a","name":"a","size":1}]})",
        R"({"t":"listOk","files":[{"path":"a","name":"a","mtime":1}]})",
        R"({"t":"listOk","files":[{"name":"a","size":1,"mtime":1}]})",
        R"({"t":"listOk","files":[{"path":"a","name":null,"size":1,"mtime":1}]})",
        R"({"t":"listOk","files":[{"path":"a","name":"a","size":1.5,"mtime":1}]})",
        R"({"t":"listOk","files":[{"path":"a","name":"a","size":1,"mtime":2.5}]})",
        R"({"t":"listOk","files":[{"path":5,"name":"a","size":1,"mtime":1}]})",
        R"({"t":"list"} trailing)",
    };
    for (const char* text : cases)
        EXPECT_TRUE(std::holds_alternative<JsonCodingError>(decodeSyncMessage(text))) << text;
}

TEST(SyncMessage, EveryTypeTravelsAsItsName) {
    const char* names[] = {"pair",   "pairOk",   "pairFail", "auth", "authOk", "authFail",
                           "unpair", "unpairOk", "revoked",  "list", "listOk", "error"};
    for (const char* name : names) {
        const auto type = syncMsgTypeFromRaw(name);
        // Must be an ASSERT, since the lines below dereference the optional.
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(rawValue(*type), name);
        // Also shows that decoding does not demand the members a type usually carries:
        // {"t":"pair"} without a pin is accepted.
        EXPECT_EQ(decoded(std::string(R"({"t":")") + name + "\"}").t, *type);
    }
}

// A member other than the listing fails the message; in the listing, written by the one writer
// every road shares, such a byte arrives as U+FFFD and the other entries are untouched.
TEST(SyncMessage, TextThatIsNotUtf8FailsToEncodeOutsideTheListing) {
    SyncMessage m;
    m.t = SyncMsgType::error;
    m.reason = "\xFF";
    EXPECT_TRUE(std::holds_alternative<JsonCodingError>(encodeSyncMessage(m)));

    SyncMessage listing;
    listing.t = SyncMsgType::listOk;
    // \xC3 opens a two-byte sequence that never continues, so that single byte becomes the three
    // bytes EF BF BD, in path and name alike.
    listing.files = std::vector<SyncRemoteFile>{{"ok", "ok", 1, 1}, {"a/\xC3", "\xC3", 1, 1}};
    EXPECT_EQ(decoded(encoded(listing)).files,
              (std::vector<SyncRemoteFile>{{"ok", "ok", 1, 1},
                                           {"a/\xEF\xBF\xBD", "\xEF\xBF\xBD", 1, 1}}));
}

TEST(SyncCryptoError, DescriptionsAreTheUserFacingTexts) {
    EXPECT_EQ(SyncCryptoError::rejected("No.").description(), "No.");
    EXPECT_EQ(SyncCryptoError::authFailed("Nope.").description(), "Nope.");
    EXPECT_EQ(SyncCryptoError::shortBox().description(), "Encrypted message was truncated.");
    EXPECT_EQ(SyncCryptoError::badHandshake().description(), "Secure handshake failed.");
    EXPECT_EQ(SyncCryptoError::decode().description(), "Could not decode sync message.");
    EXPECT_EQ(SyncCryptoError::notPaired().description(),
              "Not paired with this Mac. Establish sync first.");
    EXPECT_EQ(SyncCryptoError::revoked().description(), "Sync was removed on the Mac.");
    // The escapes are a curly apostrophe and a non-breaking hyphen. The literal is split before
    // "C." because C is a hex digit and would otherwise be read as part of \x91.
    EXPECT_EQ(SyncCryptoError::unreachable().description(),
              "Mac isn\xE2\x80\x99t reachable. Keep Tandrel open on the Mac, or use "
              "USB\xE2\x80\x91"
              "C.");
}

} // namespace
} // namespace tandrel
