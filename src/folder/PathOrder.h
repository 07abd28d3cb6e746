#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// A listing is sorted by the NFC form of each file's path, code point by code point (the byte
// order of UTF-8). '/' composes with nothing, so the NFC form of a path is that of each of its
// names joined by '/', and the files below one directory come together in that order: a
// directory's entries can be put in order on their own, a directory standing for every path
// below it, its name followed by '/'.

// The NFC form of a name; the name itself when it is ASCII or cannot be normalised.
std::string nfcName(std::string_view name);

// Whether the entry whose name has the NFC form `a` comes before the one of `b` in a listing;
// `aIsDirectory` and `bIsDirectory` say which stand for the paths below them. Names hold no '/'.
bool entrySortsBefore(std::string_view a, bool aIsDirectory, std::string_view b, bool bIsDirectory);

} // namespace tandrel
