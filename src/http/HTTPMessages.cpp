/*
 * Turns the raw bytes of a request head into an HTTPRequest, builds the text of a response head,
 * and reads or writes the values that go in headers: ranges, entity tags, dates and escaped paths.
 * parseRequestHead() checks the encoding once and then cuts the head into lines with views into
 * the caller's buffer, copying text only into the finished request. Header names are lower-cased
 * on the way in, so lookups must use lower-case names. The functions keep no state between calls.
 */
#include "http/HTTPMessages.h"

#include "core/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <utf8proc.h>
#include <vector>

namespace tandrel {

namespace {

using Mapping = utf8proc_int32_t (*)(utf8proc_int32_t);

// Walks UTF-8 text scalar by scalar; false at the first malformed sequence.
template <typename Visit> bool forEachScalar(std::string_view text, Visit&& visit) {
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t scalar = 0;
        const auto used = utf8proc_iterate(bytes, left, &scalar);
        // A malformed sequence gives a negative length. Stopping on zero as well means every
        // further round consumes at least one byte, so the loop ends.
        if (used <= 0 || scalar < 0)
            return false;
        visit(scalar, std::string_view(reinterpret_cast<const char*>(bytes), used));
        bytes += used;
        left -= used;
    }
    return true;
}

// Heads are almost always plain ASCII, where one byte is one scalar and the mappings below
// reduce to byte operations.
std::string mapScalars(std::string_view text, Mapping mapping) {
    std::string out;
    if (isAscii(text)) {
        // ASCII maps to ASCII under both case mappings.
        out.resize(text.size());
        std::transform(text.begin(), text.end(), out.begin(),
                       [mapping](char c) { return static_cast<char>(mapping(c)); });
        return out;
    }
    out.reserve(text.size());
    // The result is ignored, so malformed text yields just the scalars before the bad sequence.
    // parseRequestHead() therefore validates the whole head before anything reaches this point.
    forEachScalar(text, [&](utf8proc_int32_t scalar, std::string_view) {
        // Four bytes is the longest UTF-8 encoding of one scalar. The mapped scalar may need a
        // different number of bytes than the original, so the length comes from the encoder.
        std::array<utf8proc_uint8_t, 4> encoded{};
        const auto length = utf8proc_encode_char(mapping(scalar), encoded.data());
        out.append(reinterpret_cast<const char*>(encoded.data()), length);
    });
    return out;
}

bool isWhitespace(utf8proc_int32_t scalar) {
    // The tab is a control character, not a space separator, so it has to be tested by itself.
    return scalar == '\t' || utf8proc_category(scalar) == UTF8PROC_CATEGORY_ZS;
}

// The whole piece must be an optional sign and ASCII digits that fit in 64 bits.
std::optional<std::int64_t> readNumber(std::string_view piece) {
    // std::from_chars takes a leading minus but not a plus, so the plus is dropped here while the
    // minus stays in the piece.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    const auto digits = piece.substr(!piece.empty() && piece.front() == '-' ? 1 : 0);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Digits that do not fit in 64 bits set an error here, so an oversized number is refused
    // rather than wrapped or clamped.
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

// Only `text` is folded, so `lowerPrefix` must already be lower-case or it can never match.
bool startsWithIgnoringASCIICase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The result is a view into `text` and lives no longer than the bytes behind it.
std::string_view trimWhitespace(std::string_view text) {
    if (isAscii(text)) {
        // The only ASCII space separator is the space itself.
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }
    // Starting with `first` at the end and `last` at zero makes text of nothing but spaces fail
    // the final test and come out empty. For a two-byte no-break space, "a" and a space, `first`
    // becomes 2 and `last` 3, which leaves "a".
    std::size_t first = text.size();
    std::size_t last = 0;
    std::size_t offset = 0;
    forEachScalar(text, [&](utf8proc_int32_t scalar, std::string_view bytes) {
        if (!isWhitespace(scalar)) {
            first = std::min(first, offset);
            last = offset + bytes.size();
        }
        offset += bytes.size();
    });
    return first < last ? text.substr(first, last - first) : std::string_view();
}

std::string lowercased(std::string_view text) {
    return mapScalars(text, utf8proc_tolower);
}

RequestHeadResult parseRequestHead(std::string_view head) {
    // Checked before any splitting, because the trimming and case mapping below stop silently at a
    // malformed sequence.
    if (!isValidUtf8(head))
        return FileHTTPServerError::badRequest();

    // Each call takes one line off the front of `head`. Without a further CR LF it takes all that
    // is left and leaves `head` empty.
    auto nextLine = [&head]() {
        const auto cut = head.find("\r\n");
        const auto line = head.substr(0, cut);
        head = cut == std::string_view::npos ? std::string_view() : head.substr(cut + 2);
        return line;
    };
    // Must be read before the first nextLine() call consumes the CR LF. A head that is only a
    // request line would otherwise look the same as one followed by an empty line.
    const bool hasHeaderLines = head.find("\r\n") != std::string_view::npos;
    auto requestLine = nextLine();

    // Runs of spaces count as one separator, and only the method and the target are kept. "GET  /a
    // HTTP/1.1" gives "GET" and "/a", and whatever follows is not examined.
    std::vector<std::string_view> tokens;
    while (tokens.size() < 2) {
        const auto start = requestLine.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        requestLine.remove_prefix(start);
        const auto end = requestLine.find(' ');
        tokens.push_back(requestLine.substr(0, end));
        requestLine = end == std::string_view::npos ? std::string_view() : requestLine.substr(end);
    }
    if (tokens.size() < 2)
        return FileHTTPServerError::badRequest();

    HTTPRequest request;
    request.method = mapScalars(tokens[0], utf8proc_toupper);
    const auto target = tokens[1];
    const auto pathStart = target.find_first_not_of('?');
    request.path =
        pathStart == std::string_view::npos
            ? std::string(target)
            : std::string(target.substr(pathStart, target.find('?', pathStart) - pathStart));

    // The condition never changes, and the loop ends through `last`, which is taken before
    // nextLine() so that the final line, having no CR LF of its own, is still read. Splitting at
    // the first colon keeps "a:80" whole in "Host: a:80", and a line without a colon is skipped.
    while (hasHeaderLines) {
        const bool last = head.find("\r\n") == std::string_view::npos;
        const auto line = nextLine();
        const auto colon = line.find(':');
        if (colon != std::string_view::npos)
            request.headers[lowercased(trimWhitespace(line.substr(0, colon)))] =
                std::string(trimWhitespace(line.substr(colon + 1)));
        if (last)
            break;
    }
    return request;
}

// Whatever cannot be read or satisfied gives nothing instead of an error. A list such as
// "bytes=0-1,5-6" ends up there too, because "1,5-6" is not a number.
std::optional<ByteRange> parseByteRange(std::optional<std::string_view> value, std::int64_t size) {
    if (!value || size <= 0 || !startsWithIgnoringASCIICase(*value, "bytes="))
        return std::nullopt;
    const auto rangeText = value->substr(6);
    const auto dash = rangeText.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto first = rangeText.substr(0, dash);
    const auto second = rangeText.substr(dash + 1);

    if (first.empty()) {
        const auto suffix = readNumber(second);
        if (!suffix || *suffix <= 0)
            return std::nullopt;
        // A suffix counts back from the end: with a size of 1000, "bytes=-500" gives 500 to 999. A
        // suffix longer than the file, such as "bytes=-2000", is held at 0 and gives 0 to 999.
        return ByteRange{std::max<std::int64_t>(size - *suffix, 0), size - 1};
    }
    const auto start = readNumber(first);
    if (!start)
        return std::nullopt;
    // An open range runs to the last byte, and an explicit end past it is pulled back: with a size
    // of 1000, both "bytes=900-" and "bytes=900-5000" give 900 to 999.
    std::int64_t end = size - 1;
    if (!second.empty()) {
        const auto last = readNumber(second);
        if (!last)
            return std::nullopt;
        end = std::min(*last, size - 1);
    }
    // This also catches a start beyond the file: for "bytes=1000-" and a size of 1000, `end` is
    // 999 and lies before the start.
    if (*start < 0 || end < *start)
        return std::nullopt;
    return ByteRange{*start, end};
}

std::string entityTag(std::uint64_t device, std::uint64_t inode, std::int64_t size,
                      std::int64_t modifiedNanoseconds, std::int64_t changedNanoseconds) {
    // Five numbers of at most 16 hexadecimal digits, four dashes, two quotes and the terminator
    // need 87 bytes.
    char text[96];
    std::snprintf(text, sizeof text, "\"%llx-%llx-%llx-%llx-%llx\"",
                  static_cast<unsigned long long>(device), static_cast<unsigned long long>(inode),
                  static_cast<unsigned long long>(size),
                  static_cast<unsigned long long>(modifiedNanoseconds),
                  static_cast<unsigned long long>(changedNanoseconds));
    return text;
}

bool ifRangeMatches(std::string_view value, std::string_view tag) {
    return trimWhitespace(value) == tag;
}

bool ifNoneMatchMatches(std::string_view value, std::string_view tag) {
    value = trimWhitespace(value);
    // The star counts only as the entire value, not as one item of a list.
    if (value == "*")
        return true;
    // The weak mark is removed from both sides, so W/"a" and "a" compare equal whichever of them
    // carries it.
    const auto opaque = [](std::string_view candidate) {
        candidate = trimWhitespace(candidate);
        return candidate.starts_with("W/") ? candidate.substr(2) : candidate;
    };
    const auto wanted = opaque(tag);
    while (!value.empty()) {
        const auto comma = value.find(',');
        if (opaque(value.substr(0, comma)) == wanted)
            return true;
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return false;
}

// A status not listed here still gets a phrase, the general "Error", so the status line is
// complete for any number.
std::string_view reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 304:
        return "Not Modified";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    default:
        return "Error";
    }
}

std::string formatResponseHead(int status, const HeaderMap& headers) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " ";
    head += reasonPhrase(status);
    head += "\r\nConnection: close\r\n";
    // The map is ordered, so the header lines come out sorted by name whatever order they were
    // added in.
    for (const auto& [name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie within the text: "%41" has size 3 and passes at index 0, while "%4"
        // has size 2 and is refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For "%41" this is 4 * 16 + 1 = 65, the letter "A". The output is not scanned again, so
        // "%2541" becomes "%41" and stays so.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // One character may be spread over several escapes, as in "%C3%A9", so the encoding can be
    // judged only on the complete result.
    if (!isValidUtf8(out))
        return std::nullopt;
    return out;
}

std::string HeaderDateFormatter::format(std::chrono::sys_seconds time) const {
    using namespace std::chrono;
    static constexpr std::array<const char*, 7> dayNames{"Sun", "Mon", "Tue", "Wed",
                                                         "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> monthNames{
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Years 0 to 9999 keep the four-digit form; file times beyond them are clamped.
    constexpr seconds earliest{-62167219200};
    constexpr seconds latest{253402300799};
    const sys_seconds moment{std::clamp(time.time_since_epoch(), earliest, latest)};
    // Rounding down rather than toward zero keeps the time of day positive before 1970: one second
    // before the epoch falls on 31 December 1969 at 23:59:59.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss clock{moment - day};
    const weekday weekdayOf{day};

    std::array<char, 40> text{};
    // Weekdays count from Sunday as 0 and months from 1, hence the subtraction for months alone.
    // Time zero gives "Thu, 01 Jan 1970 00:00:00 GMT".
    std::snprintf(text.data(), text.size(), "%s, %02u %s %04d %02d:%02d:%02d GMT",
                  dayNames[weekdayOf.c_encoding()], static_cast<unsigned>(date.day()),
                  monthNames[static_cast<unsigned>(date.month()) - 1],
                  static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text.data();
}

const HeaderDateFormatter& headerDateFormatter() {
    // Built on the first call; the language makes that initialization happen once even when
    // threads race to it.
    static const HeaderDateFormatter formatter;
    return formatter;
}

} // namespace tandrel
