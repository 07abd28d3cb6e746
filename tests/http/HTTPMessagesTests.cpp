/*
 * Checks the functions that parse request heads, ranges, tags and dates and that format response
 * heads, mostly from tables of inputs and expected results. Each test holds its own table and
 * loops over it, and no state passes between tests. The loops use EXPECT and print the input, so
 * one failing row names itself and the remaining rows still run. Request heads that must parse go
 * through one helper, while heads that must be refused are compared with the error value directly.
 */
#include "http/HTTPMessages.h"

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// On an error the failure is recorded and an empty request comes back, so the caller's comparisons
// fail normally instead of reading through a null pointer.
HTTPRequest parsed(std::string_view head) {
    auto result = parseRequestHead(head);
    EXPECT_TRUE(std::holds_alternative<HTTPRequest>(result)) << head;
    auto* request = std::get_if<HTTPRequest>(&result);
    return request ? *request : HTTPRequest{};
}

TEST(RequestHead, RequestLines) {
    struct Case {
        std::string head, method, path;
    };
    const Case cases[] = {
        {"get /files/a.txt HTTP/1.1", "GET", "/files/a.txt"},
        {"GET   /files/a.txt", "GET", "/files/a.txt"},
        {"  head /files/a.txt   HTTP/1.1  extra", "HEAD", "/files/a.txt"},
        {"GET /files/a.txt?x=1", "GET", "/files/a.txt"},
        {"GET ?"
         "?/files/a?b",
         "GET", "/files/a"},
        {"GET ???", "GET", "???"},
        {"GET\t/x /files/y", "GET\t/X", "/files/y"},
        {"GET /files/a\rb\nc", "GET", "/files/a\rb\nc"},
        {"g\u00E9t /files/a", "G\u00C9T", "/files/a"},
    };
    for (const auto& c : cases) {
        const auto request = parsed(c.head);
        EXPECT_EQ(request.method, c.method) << c.head;
        EXPECT_EQ(request.path, c.path) << c.head;
    }
}

// A head needs two words, and "GET\t/files/a" counts as one because a tab does not separate. The
// last two inputs are not valid UTF-8; the second has its bad bytes in a header, so validity
// matters beyond the request line.
TEST(RequestHead, BadRequests) {
    for (std::string_view head :
         {"GET", "", "   ", "GET\t/files/a", "GET /files/\xFF", "GET /files/a\r\nX: \xC3\x28"})
        EXPECT_EQ(parseRequestHead(head), RequestHeadResult(FileHTTPServerError::badRequest()))
            << head;
}

TEST(RequestHead, Headers) {
    const auto request = parsed("GET /files/a HTTP/1.1\r\n"
                                "X-Tandrel-Client-Id:   abc  \r\n"
                                "no colon here\r\n"
                                "\r\n"
                                "Empty:\r\n"
                                "\t Authorization \u3000: Bearer T0K:en \u00A0\r\n"
                                "Range: bytes=0-1\r\n"
                                "range: bytes=5-9\r\n"
                                "X-\u00C4b: \u00C4\r\n"
                                "X-Odd: a\rb\n");
    // Names are trimmed and lower-cased, including the Unicode spaces and letters; values are
    // trimmed but keep their case. The split is at the first colon, so "Bearer T0K:en" stays
    // whole. A line without a colon or a blank line is skipped without ending the headers, and the
    // later of two equal names wins. A line ends at CRLF only, which leaves the bare newline in
    // the last value.
    const HeaderMap expected{
        {"x-tandrel-client-id", "abc"}, {"empty", ""},           {"authorization", "Bearer T0K:en"},
        {"range", "bytes=5-9"},         {"x-\u00E4b", "\u00C4"}, {"x-odd", "a\rb\n"}};
    EXPECT_EQ(request.headers, expected);
}

TEST(ByteRange, ReadAgainstSize) {
    struct Case {
        std::optional<std::string_view> value;
        std::int64_t size;
        std::optional<ByteRange> range;
    };
    // Both ends are inclusive. A suffix counts back from the end: "bytes=-100" of 1000 starts at
    // 1000 - 100 = 900 and ends at 999, and a suffix longer than the file starts at 0. An end past
    // the file is cut to size - 1, but a start at or past the size gives no range. One above the
    // 64-bit maximum does not fit and gives no range either. A plus sign before digits is
    // accepted, spaces are not.
    const Case cases[] = {
        // Read.
        {"bytes=0-99", 1000, ByteRange{0, 99}},
        {"Bytes=0-99", 1000, ByteRange{0, 99}},
        {"BYTES=0-99", 1000, ByteRange{0, 99}},
        {"bytes=900-", 1000, ByteRange{900, 999}},
        {"bytes=-100", 1000, ByteRange{900, 999}},
        {"bytes=-5000", 1000, ByteRange{0, 999}},
        {"bytes=500-5000", 1000, ByteRange{500, 999}},
        {"bytes=+5-+9", 1000, ByteRange{5, 9}},
        {"bytes=999-999", 1000, ByteRange{999, 999}},
        {"bytes=0-9223372036854775807", 1000, ByteRange{0, 999}},
        {"bytes=0-0", 1, ByteRange{0, 0}},
        // Whole file.
        {std::nullopt, 1000, std::nullopt},
        {"bytes=1000-", 1000, std::nullopt},
        {"bytes=-0", 1000, std::nullopt},
        {"bytes=--5", 1000, std::nullopt},
        {"bytes=99-0", 1000, std::nullopt},
        {"bytes=0-99,200-299", 1000, std::nullopt},
        {"items=0-99", 1000, std::nullopt},
        {"bytes= 0-99", 1000, std::nullopt},
        {"bytes=0 -99", 1000, std::nullopt},
        {"bytes=0-+", 1000, std::nullopt},
        {"bytes=+-9", 1000, std::nullopt},
        {"bytes=0-99x", 1000, std::nullopt},
        {"bytes=99", 1000, std::nullopt},
        {"bytes=", 1000, std::nullopt},
        {"bytes=9223372036854775808-", 1000, std::nullopt},
        {"bytes=-9223372036854775807", 1000, ByteRange{0, 999}},
        {"bytes=0-99", 0, std::nullopt},
        {"bytes=-1", 0, std::nullopt},
        {"bytes=0-", -1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseByteRange(c.value, c.size), c.range)
            << c.value.value_or("(none)") << " of " << c.size;
}

// "Connection: close" comes before the caller's headers, even when there are none. A status
// without a phrase of its own, such as 416 or 0, reads "Error".
TEST(ResponseHead, StatusLineAndHeaders) {
    EXPECT_EQ(formatResponseHead(404, {{"Content-Length", "9"}}),
              "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 9\r\n\r\n");
    EXPECT_EQ(formatResponseHead(500, {}), "HTTP/1.1 500 Error\r\nConnection: close\r\n\r\n");
    const std::pair<int, std::string_view> phrases[] = {
        {200, "OK"},        {206, "Partial Content"},    {401, "Unauthorized"}, {403, "Forbidden"},
        {404, "Not Found"}, {405, "Method Not Allowed"}, {416, "Error"},        {0, "Error"}};
    for (const auto& [status, phrase] : phrases)
        EXPECT_EQ(reasonPhrase(status), phrase) << status;
}

// The five numbers are joined in lower-case hexadecimal without leading zeros, so 1000 becomes
// 3e8. The two times differ by one nanosecond and so do their last digits, 5 and 6. A negative
// time prints as its 64-bit two's complement: -1 gives sixteen f's.
TEST(EntityTag, FileIdentityInHexadecimal) {
    EXPECT_EQ(entityTag(0x803, 0x1a2b, 1000, 784111777'123456789, 784111777'123456790),
              "\"803-1a2b-3e8-ae1b981c3a4d715-ae1b981c3a4d716\"");
    EXPECT_EQ(entityTag(1, 2, 0, -1, 0), "\"1-2-0-ffffffffffffffff-0\"");
    EXPECT_EQ(reasonPhrase(304), "Not Modified");
}

// Both checks ignore blanks around the value and need the quotes. They differ on a W/ prefix,
// which If-Range refuses and If-None-Match accepts. A date in If-Range counts as no match, and
// "**" is not taken as the wildcard.
TEST(EntityTag, ConditionsCompared) {
    const std::string tag = "\"1-2-3-4\"";
    // If-Range: only the very tag, strong comparison.
    const std::pair<std::string_view, bool> ifRange[] = {
        {"\"1-2-3-4\"", true},
        {" \"1-2-3-4\"\t", true},
        {"W/\"1-2-3-4\"", false},
        {"\"1-2-3-5\"", false},
        {"1-2-3-4", false},
        {"Sun, 06 Nov 1994 08:49:37 GMT", false},
        {"", false},
    };
    for (const auto& [value, matches] : ifRange)
        EXPECT_EQ(ifRangeMatches(value, tag), matches) << value;
    // If-None-Match: "*" or any tag of the list, weak comparison.
    const std::pair<std::string_view, bool> ifNoneMatch[] = {
        {"\"1-2-3-4\"", true},
        {"*", true},
        {" * ", true},
        {"W/\"1-2-3-4\"", true},
        {"\"a\", \"1-2-3-4\"", true},
        {"\"a\",W/\"1-2-3-4\" , \"b\"", true},
        {"\"a\", \"b\"", false},
        {"\"1-2-3-4", false},
        {"1-2-3-4", false},
        {"**", false},
        {"", false},
        {",", false},
    };
    for (const auto& [value, matches] : ifNoneMatch)
        EXPECT_EQ(ifNoneMatchMatches(value, tag), matches) << value;
}

TEST(PercentDecode, EscapesAndFailures) {
    // The expected text with a NUL needs its length, 3, or the string would stop after "a". Dot
    // segments come out as they are, so a path check made before decoding would miss "../x".
    // Failures are an escape without two hexadecimal digits and bytes that do not form valid
    // UTF-8, such as a lone %C3.
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"a%20b.txt", "a b.txt"}, {"Docs/%C3%A9t%C3%a9", "Docs/\u00E9t\u00E9"},
        {"%2e%2e/x", "../x"},     {"a%00b", std::string("a\0b", 3)},
        {"plain", "plain"},       {"100%.txt", std::nullopt},
        {"%4", std::nullopt},     {"%zz", std::nullopt},
        {"%FF", std::nullopt},    {"%C3", std::nullopt},
    };
    for (const auto& [text, decoded] : cases)
        EXPECT_EQ(percentDecode(text), decoded) << text;
}

TEST(HeaderDate, FixedEnglishGMTForm) {
    using namespace std::chrono;
    // The rows cover the second before 1970, the leap day of 2000 and both ends of the 64-bit
    // range, where the year must stay within 0000 to 9999 to keep the text at its fixed width.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {784111777, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {-1, "Wed, 31 Dec 1969 23:59:59 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {4102444799, "Thu, 31 Dec 2099 23:59:59 GMT"},
        // Beyond four-digit years the form is clamped, never overflowed.
        {std::numeric_limits<std::int64_t>::max(), "Fri, 31 Dec 9999 23:59:59 GMT"},
        {std::numeric_limits<std::int64_t>::min(), "Sat, 01 Jan 0000 00:00:00 GMT"},
    };
    for (const auto& [since, text] : cases)
        EXPECT_EQ(headerDateFormatter().format(sys_seconds(seconds(since))), text) << since;
}

} // namespace
