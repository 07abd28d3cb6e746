#pragma once

#include <string>

namespace tandrel::test {

// The 1,000-byte "notes.txt" the HTTP tests serve: the alphabet over and over, so a range's
// bytes show where in the file they came from.
inline const std::string notes = [] {
    std::string text;
    for (int i = 0; text.size() < 1000; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}();

} // namespace tandrel::test
