/*
 * Holds the text writer for file listings and its decoder against nlohmann::json. Entries are
 * appended as text, compared byte for byte with what an equal tree dumps, then parsed and decoded
 * back into the same structs. Decoding is all or nothing, so one bad entry turns the whole array
 * into nullopt.
 */
#include "folder/RemoteFileJson.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tandrel {
namespace {

using nlohmann::json;

std::string written(const std::vector<SyncRemoteFile>& files) {
    // The buffer starts non-empty, so a writer that cleared or overwrote its target instead of
    // appending would lose "prefix:" and fail.
    std::string out = "prefix:";
    appendRemoteFilesJson(out, files);
    return out;
}

// The writer builds no JSON tree; its text must still be what a tree of the same entries dumps,
// with a byte that is not UTF-8 replaced as dump() replaces it.
TEST(RemoteFileJson, WritesWhatATreeDumps) {
    const std::vector<SyncRemoteFile> files{
        {"plain/a.txt", "a.txt", 1, 2},
        {"q\"uote/back\\slash", "back\\slash", 0, 0},
        {"ctl/\x01\t\n\x1f\x7f", "\x01\t\n\x1f\x7f", INT64_MAX, INT64_MIN},
        {"caf\xC3\xA9/\xF0\x9F\x93\x84.txt", "\xF0\x9F\x93\x84.txt", 12, -1},
        {"bad/\xFF-\xC3.txt", "\xFF-\xC3.txt", 3, 4},
        {"surrogate/\xED\xA0\x80", "\xED\xA0\x80", 5, 6},
    };
    json tree = json::array();
    for (const auto& f : files)
        tree.push_back({{"path", f.path}, {"name", f.name}, {"size", f.size}, {"mtime", f.mtime}});
    EXPECT_EQ(written(files),
              "prefix:" + tree.dump(-1, ' ', false, json::error_handler_t::replace));
    EXPECT_EQ(written({}), "prefix:[]");
    // nlohmann::json keeps object keys sorted, so the writer must put mtime before name, path and
    // size, whatever order the struct has.
    EXPECT_EQ(written({{"a/b.txt", "b.txt", 3, -1}}),
              R"(prefix:[{"mtime":-1,"name":"b.txt","path":"a/b.txt","size":3}])");
}

// A name that is not UTF-8 costs only its own spelling, never the rest of the listing.
TEST(RemoteFileJson, NameThatIsNotUtf8ArrivesReplaced) {
    std::string out;
    // 0xC3 opens a two-byte UTF-8 sequence that never completes, so it becomes one U+FFFD (EF BF
    // BD) in both path and name.
    appendRemoteFilesJson(out, {{"ok", "ok", 1, 1}, {"a/\xC3", "\xC3", 1, 1}});
    const auto files = remoteFilesFromJson(json::parse(out));
    const std::vector<SyncRemoteFile> expected{{"ok", "ok", 1, 1},
                                               {"a/\xEF\xBF\xBD", "\xEF\xBF\xBD", 1, 1}};
    EXPECT_EQ(files, expected);
}

TEST(RemoteFileJson, DecodesEntriesWithAllFourMembers) {
    // An extra member such as "x" is ignored, and members may come in any order.
    EXPECT_EQ(remoteFilesFromJson(json::parse(
                  R"([{"path":"p","name":"p","size":0,"mtime":-3,"x":1},
                      {"mtime":9223372036854775807,"size":18,"name":"b","path":"a/b"}])")),
              (std::vector<SyncRemoteFile>{{"p", "p", 0, -3}, {"a/b", "b", 18, INT64_MAX}}));
    EXPECT_EQ(remoteFilesFromJson(json::array()), std::vector<SyncRemoteFile>{});

    // The last row starts with a good entry, which must not be returned alone. 9223372036854775808
    // is one past INT64_MAX and is refused rather than wrapped.
    const char* refused[] = {
        R"({})",
        R"(null)",
        R"([5])",
        R"([{"path":"a","name":"a","size":1}])",
        R"([{"path":"a","name":"a","mtime":1}])",
        R"([{"name":"a","size":1,"mtime":1}])",
        R"([{"path":"a","name":null,"size":1,"mtime":1}])",
        R"([{"path":"a","name":"a","size":null,"mtime":1}])",
        R"([{"path":"a","name":"a","size":1.5,"mtime":1}])",
        R"([{"path":"a","name":"a","size":1,"mtime":2.5}])",
        R"([{"path":"a","name":"a","size":"1","mtime":1}])",
        R"([{"path":"a","name":"a","size":9223372036854775808,"mtime":1}])",
        R"([{"path":5,"name":"a","size":1,"mtime":1}])",
        R"([{"path":"a","name":"a","size":1,"mtime":1},7])",
    };
    for (const char* text : refused)
        EXPECT_EQ(remoteFilesFromJson(json::parse(text)), std::nullopt) << text;
}

TEST(RemoteFileJson, Int64TakesOnlyIntegersThatFit) {
    EXPECT_EQ(jsonInt64(json::parse("-9223372036854775808")), INT64_MIN);
    EXPECT_EQ(jsonInt64(json::parse("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(jsonInt64(json::parse("0")), 0);
    // 1.0 is refused although its value is whole, because the parser stores it as a floating-point
    // number.
    for (const char* text :
         {"9223372036854775808", "18446744073709551615", "1.0", "\"1\"", "true", "null", "[1]"})
        EXPECT_EQ(jsonInt64(json::parse(text)), std::nullopt) << text;
}

} // namespace
} // namespace tandrel
