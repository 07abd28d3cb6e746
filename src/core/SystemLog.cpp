#include "core/SystemLog.h"

#include "core/PeerText.h"
#include "core/ThreadName.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <syslog.h>
#include <systemd/sd-journal.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tandrel {

namespace {

// How long the writer gathers lines after the first one arrives.
constexpr std::chrono::milliseconds gatherTime{20};

std::atomic<bool> mirror{false};

struct Line {
    LogLevel level;
    std::string text;
    std::optional<LogCode> code;
};

// Whether a journal listens. sd_journal_send drops a line quietly and reports success when none
// does, so its socket is asked directly: connecting a datagram socket to it fails unless it is
// bound. The probe lives as long as the process.
bool journalListens() {
    static const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, "/run/systemd/journal/socket", sizeof address.sun_path - 1);
    return probe >= 0 &&
           ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The parameters as one compact JSON object. They hold peer text and paths, escaped as the text
// is; a path need not be UTF-8, and the JSON takes a replacement character for a broken sequence
// rather than losing the entry.
std::string paramsJson(const std::map<std::string, std::string>& params) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : params)
        object[name] = escapedPeerText(value);
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// One journal entry: the text as MESSAGE, and the line's code and parameters where it has them.
void sendToJournal(const Line& line) {
    const int priority = line.level == LogLevel::error ? LOG_ERR : LOG_INFO;
    std::vector<std::string> fields{"MESSAGE=" + line.text, "PRIORITY=" + std::to_string(priority),
                                    "SYSLOG_IDENTIFIER=tandrel"};
    if (line.code) {
        fields.push_back("TANDREL_CODE=" + line.code->code);
        fields.push_back("TANDREL_PARAMS=" + paramsJson(line.code->params));
    }
    std::vector<iovec> parts;
    for (auto& field : fields)
        parts.push_back({field.data(), field.size()});
    sd_journal_sendv(parts.data(), static_cast<int>(parts.size()));
}

// One journal entry per line; the stderr mirror takes the whole batch in one write. Where no
// journal listens (a container, a desktop without systemd) the lines go to stderr all the same,
// so no reason for a failure is lost.
void writeLines(const std::vector<Line>& lines) {
    const bool journal = journalListens();
    const bool toStderr = mirror || !journal;
    std::string mirrored;
    for (const auto& line : lines) {
        if (journal)
            sendToJournal(line);
        if (toStderr) {
            mirrored += line.text;
            mirrored += '\n';
        }
    }
    if (!mirrored.empty()) {
        std::fwrite(mirrored.data(), 1, mirrored.size(), stderr);
        std::fflush(stderr);
    }
}

class LogQueue {
  public:
    static LogQueue& shared() {
        // Never destroyed: threads that outlive main may still log; the exit handler drains it.
        static LogQueue* queue = [] {
            auto* made = new LogQueue;
            std::atexit([] { shared().finish(); });
            return made;
        }();
        return *queue;
    }

    void push(Line line) {
        std::unique_lock guard(lock_);
        if (finishing_) {
            // The process is ending: no thread to hand the line to any more.
            guard.unlock();
            writeLines({std::move(line)});
            return;
        }
        if (!writer_.joinable())
            writer_ = std::thread([this] { run(); });
        const bool wasEmpty = lines_.empty();
        lines_.push_back(std::move(line));
        guard.unlock();
        if (wasEmpty)
            arrived_.notify_one();
    }

  private:
    void run() {
        nameThisThread("log");
        std::vector<Line> batch;
        std::unique_lock guard(lock_);
        for (;;) {
            arrived_.wait(guard, [this] { return !lines_.empty() || finishing_; });
            if (!finishing_)
                arrived_.wait_for(guard, gatherTime, [this] { return finishing_; });
            batch.swap(lines_);
            if (batch.empty())
                return; // finishing, and nothing left
            // Only this thread writes queued lines, one batch after another, so their order
            // holds without the lock.
            guard.unlock();
            writeLines(batch);
            batch.clear();
            guard.lock();
        }
    }

    void finish() {
        {
            std::lock_guard guard(lock_);
            finishing_ = true;
        }
        arrived_.notify_one();
        if (writer_.joinable())
            writer_.join();
    }

    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Line> lines_;
    std::thread writer_;
    bool finishing_ = false;
};

} // namespace

void SystemLog::setMirrorToStderr(bool enabled) {
    mirror = enabled;
}

bool SystemLog::reachesStderr() {
    return mirror || !journalListens() || stderrIsJournal();
}

bool SystemLog::stderrIsJournal() {
    // systemd names the stream it connected as "device:inode" (systemd.exec(5), JOURNAL_STREAM).
    const char* stream = std::getenv("JOURNAL_STREAM");
    struct stat st {};
    if (!stream || ::fstat(STDERR_FILENO, &st) != 0)
        return false;
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) == stream;
}

void SystemLog::write(LogLevel level, const std::string& line, std::optional<LogCode> code) {
    // Lines carry text from peers; one line stays one line, and no escape reaches a terminal.
    // The parameters are escaped as they are written.
    LogQueue::shared().push({level, escapedPeerText(line), std::move(code)});
}

} // namespace tandrel
