#pragma once

#include "http/FileHTTPServerError.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The message grammar of the file service: one request head in, one response head out.
namespace tandrel {

using HeaderMap = std::map<std::string, std::string>;

struct HTTPRequest {
    std::string method; // upper-cased
    std::string path;   // the target before its first "?", still percent-encoded
    HeaderMap headers;  // names trimmed and lower-cased, values trimmed; the last line wins
    bool operator==(const HTTPRequest&) const = default;
};

using RequestHeadResult = std::variant<HTTPRequest, FileHTTPServerError>;

// `head` is every byte before the first CR LF CR LF, without the terminator.
RequestHeadResult parseRequestHead(std::string_view head);

// Both ends inclusive: 0 <= start <= end <= size - 1.
struct ByteRange {
    std::int64_t start;
    std::int64_t end;
    bool operator==(const ByteRange&) const = default;
};

// A single "bytes=" range read against `size`; nothing means the whole file.
std::optional<ByteRange> parseByteRange(std::optional<std::string_view> value, std::int64_t size);

// A strong entity tag for one state of a file: its device, inode, size, and modification and
// change times in nanoseconds, each in hexadecimal, so that a file replaced, rewritten or appended
// to gets a new one. The change time is there for a rewrite of the same size whose modification
// time was put back (cp -p, rsync -t, touch -r): no one can set it back.
std::string entityTag(std::uint64_t device, std::uint64_t inode, std::int64_t size,
                      std::int64_t modifiedNanoseconds, std::int64_t changedNanoseconds);

// Whether an "If-Range" value names `tag`: strong comparison, so a weak tag never matches, and
// a date never does either, since this server gives only entity tags to compare.
bool ifRangeMatches(std::string_view value, std::string_view tag);

// Whether an "If-None-Match" value ("*", or a comma-separated list of tags) names `tag`: weak
// comparison, so "W/" before a tag is ignored.
bool ifNoneMatchMatches(std::string_view value, std::string_view tag);

std::string_view reasonPhrase(int status);

// "Connection: close" is always the first header line.
std::string formatResponseHead(int status, const HeaderMap& headers);

// Percent-decodes a target; nothing for a malformed escape or bytes that are not UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

// Trims the horizontal tab and every Unicode space separator from both ends.
std::string_view trimWhitespace(std::string_view text);

// Lower-cases every scalar value of UTF-8 text.
std::string lowercased(std::string_view text);

// The fixed-date form of HTTP/1.1 ("Sun, 06 Nov 1994 08:49:37 GMT"): English names, GMT, no
// locale. It holds no state, so every thread may share the one instance.
class HeaderDateFormatter {
  public:
    std::string format(std::chrono::sys_seconds time) const;
};

const HeaderDateFormatter& headerDateFormatter();

} // namespace tandrel
