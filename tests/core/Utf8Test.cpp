#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tandrel {
namespace {

TEST(Utf8, TableOfCases) {
    struct Case {
        std::string text;
        bool ascii;
        bool valid;
    };
    // The row with a NUL needs its explicit length: 3 + 1 + 6 = 10 bytes. Built from the bare
    // literal, the string would end at "nul".
    const Case cases[] = {
        // Valid.
        {"", true, true},
        {"plain.txt", true, true},
        {std::string("nul\0inside", 10), true, true},
        {"caf\xC3\xA9", false, true},
        {"e\xCC\x81", false, true},
        {"\xE2\x80\x99", false, true},
        {"\xF0\x9F\x93\x84", false, true},
        {"\xF4\x8F\xBF\xBF", false, true}, // U+10FFFF
        // Malformed.
        {"\xFF", false, false},
        {"\x80", false, false},             // stray continuation byte
        {"\xC3", false, false},             // truncated
        {"\xC3\x28", false, false},         // missing continuation byte
        {"\xC0\xAF", false, false},         // overlong "/"
        {"\xE0\x80\xAF", false, false},     // overlong "/"
        {"\xED\xA0\x80", false, false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false, false}, // above U+10FFFF
        {"ok\xC3\xA9\xFF", false, false},
    };
    for (const auto& c : cases) {
        // PrintToString escapes unprintable bytes, which keeps failure messages readable for the
        // malformed rows.
        EXPECT_EQ(isAscii(c.text), c.ascii) << testing::PrintToString(c.text);
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
    }
}

// A name is shortened to whole characters: never inside a UTF-8 sequence, never between a letter
// and its accent or inside an emoji sequence.
TEST(Utf8, LeadingCharactersCutsOnlyWhereACharacterEnds) {
    const std::string accented = "e\xCC\x81"; // e and a combining acute
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // woman ZWJ girl
    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"Ann's iPad", 64, "Ann's iPad"},
        {"Ann's iPad", 5, "Ann's"},
        {"caf\xC3\xA9!", 4, "caf\xC3\xA9"},
        {"ab" + accented, 4, "ab" + accented},
        {"ab" + accented, 3, "ab"},
        {"x" + family, 3, "x"},
        {"x" + family, 4, "x" + family},
        {family, 2, "\xF0\x9F\x91\xA9\xE2\x80\x8D"}, // one character longer than the limit
        {"ok\xFFmore", 64, "ok"},
        {"anything", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingCharacters(c.text, c.limit), c.expected)
            << testing::PrintToString(c.text) << " " << c.limit;
}

} // namespace
} // namespace tandrel
