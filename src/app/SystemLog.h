#pragma once

#include <string>

namespace tandrel {

enum class LogLevel { info, error };

// The process's one log writer: every line goes to the journal under the syslog identifier
// "tandrel"; the daemon also mirrors each line to stderr.
class SystemLog {
  public:
    static void setMirrorToStderr(bool enabled);
    static void write(LogLevel level, const std::string& line);
    static void info(const std::string& line) { write(LogLevel::info, line); }
    static void error(const std::string& line) { write(LogLevel::error, line); }
};

} // namespace tandrel
