#pragma once

#include <functional>
#include <string>

namespace tandrel {

// Every service reports plain text lines through one of these; it may be called on any thread.
using LogSink = std::function<void(const std::string& line)>;

inline void writeLog(const LogSink& sink, const std::string& line) {
    if (sink)
        sink(line);
}

} // namespace tandrel
