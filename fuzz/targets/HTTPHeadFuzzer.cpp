// The request head parser together with the byte-range parser and the percent-decoder, checked
// against the properties the file server relies on.
#include "http/HTTPMessages.h"

#include <cstdlib>
#include <cstring>

using namespace tandrel;

namespace {

// A range that parses must lie inside the file, with both ends inclusive: for size 1000 the
// largest end is 999. For size 0 no range can pass, since end would have to be at most -1, so the
// parser has to return nothing.
void checkRange(std::optional<std::string_view> value, std::int64_t size) {
    const auto range = parseByteRange(value, size);
    if (range && (range->start < 0 || range->start > range->end || range->end > size - 1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    // The server never passes the terminator itself.
    if (head.find("\r\n\r\n") != std::string_view::npos)
        return 0;

    const auto parsed = parseRequestHead(head);
    const auto* request = std::get_if<HTTPRequest>(&parsed);
    if (!request)
        return 0;
    if (request->method.empty() || request->path.empty())
        std::abort();
    // Later lookups such as find("range") need lower-case, trimmed names.
    for (const auto& [name, value] : request->headers) {
        if (name != lowercased(name) || trimWhitespace(name) != name ||
            trimWhitespace(value) != value)
            std::abort();
    }

    std::optional<std::string_view> range;
    if (auto found = request->headers.find("range"); found != request->headers.end())
        range = found->second;
    // The empty file, the one-byte file and the largest size are the edges where end arithmetic
    // could go wrong or overflow.
    const std::int64_t sizes[] = {0, 1, 1000, INT64_MAX};
    for (auto fileSize : sizes)
        checkRange(range, fileSize);

    // Decoding turns three characters such as %41 into one byte, so the result cannot be longer
    // than its input.
    if (auto decoded = percentDecode(request->path);
        decoded && decoded->size() > request->path.size())
        std::abort();
    (void)formatResponseHead(200, request->headers);
    return 0;
}
