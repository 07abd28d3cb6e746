#include "app/SystemLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <syslog.h>
#include <systemd/sd-journal.h>

namespace tandrel {

namespace {
std::atomic<bool> mirror{false};
std::mutex stderrLock;
} // namespace

void SystemLog::setMirrorToStderr(bool enabled) {
    mirror = enabled;
}

void SystemLog::write(LogLevel level, const std::string& line) {
    const int priority = level == LogLevel::error ? LOG_ERR : LOG_INFO;
    sd_journal_send("MESSAGE=%s", line.c_str(), "PRIORITY=%i", priority,
                    "SYSLOG_IDENTIFIER=tandrel", nullptr);
    if (mirror) {
        // One whole line per write so lines from different threads never interleave.
        std::lock_guard guard(stderrLock);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

} // namespace tandrel
