#pragma once

#include <string>

namespace tandrel {

enum class LogLevel { info, error };

// The process's one log writer: every line goes to the journal under the syslog identifier
// "tandrel"; the daemon also mirrors each line to stderr. write() only queues the line: a
// writer thread of its own sends the lines in order, gathered over a few milliseconds, so a
// busy server thread neither waits for the journal nor wakes another thread per line. Lines
// still queued when the process exits are written before it ends.
class SystemLog {
  public:
    static void setMirrorToStderr(bool enabled);
    static void write(LogLevel level, const std::string& line);
    static void info(const std::string& line) { write(LogLevel::info, line); }
    static void error(const std::string& line) { write(LogLevel::error, line); }
};

} // namespace tandrel
