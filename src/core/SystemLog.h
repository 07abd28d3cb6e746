#pragma once

#include <map>
#include <optional>
#include <string>

namespace tandrel {

enum class LogLevel { info, error };

// The stable code of what a line tells of, with its parameters: its journal entry carries them
// beside the unchanged text (TANDREL_CODE, and TANDREL_PARAMS as a compact JSON object), so that
// scripts find the line by its code whatever its wording. The stderr mirror shows the text alone.
struct LogCode {
    std::string code;
    std::map<std::string, std::string> params;
};

// The process's one log writer: every line goes to the journal under the syslog identifier
// "tandrel", and to stderr when the journal does not take it or when mirroring is on (the daemon,
// `tandrel --verbose`). write() only queues the line: a
// writer thread of its own sends the lines in order, gathered over a few milliseconds, so a
// busy server thread neither waits for the journal nor wakes another thread per line. Lines
// still queued when the process exits are written before it ends.
class SystemLog {
  public:
    static void setMirrorToStderr(bool enabled);
    // Whether stderr is already the journal (a systemd service's output): mirroring would write
    // every line twice.
    static bool stderrIsJournal();
    // Whether a line written now reaches the person at stderr: mirrored there, or in the journal
    // that stderr is.
    static bool reachesStderr();
    static void write(LogLevel level, const std::string& line,
                      std::optional<LogCode> code = std::nullopt);
    static void info(const std::string& line) { write(LogLevel::info, line); }
    static void error(const std::string& line) { write(LogLevel::error, line); }
};

} // namespace tandrel
