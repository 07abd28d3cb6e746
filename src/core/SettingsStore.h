#pragma once

#include "core/LogSink.h"
#include "core/LogThrottle.h"
#include "core/UniqueFd.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tandrel {

using Bytes = std::vector<std::uint8_t>;
using SettingValue = std::variant<std::string, std::int64_t, bool, Bytes, std::vector<std::string>>;

// The per-user key-value store. One JSON file, a key a line, replaced atomically on every write
// so that the file always equals the latest in-memory state. Values of a type a getter does not
// expect read as absent. Keys this run has neither read nor set (another version's) survive
// rewrites unchanged within a bound (maxForeignSize, maxDepth); beyond it they are dropped with a
// log line, so that the store never writes a file its next start would refuse.
class SettingsStore {
  public:
    // A settings file beyond this is not one this program wrote; it is refused, not read.
    static constexpr std::int64_t maxFileSize = 16 * 1024 * 1024;
    // Nesting beyond this is not from this program: a key holding it is dropped when the file is
    // read, and the rest kept. Read without recursion, so any depth is dropped quickly.
    static constexpr int maxDepth = 64;
    // The room, as written, for keys this run has neither read nor set; a key that would go
    // beyond it is dropped at the next write.
    static constexpr std::size_t maxForeignSize = 1024 * 1024;
    // How often a failure to save that goes on is logged again.
    static constexpr std::chrono::seconds failureLogInterval{60};

    // Loads `file` if it exists. A file that does not parse is moved aside and the store starts
    // empty. A file that exists but cannot be read, is not a regular file or is too large leaves
    // the store empty with loadFailure() set, and is never written over. The folder of `file` is
    // opened here, or made (0700) and opened at the first save when it is missing, and then used
    // through that descriptor only.
    explicit SettingsStore(std::filesystem::path file, LogSink log = {});

    // The settings of this user: the folder of `file` opened and checked first (openUserFolder),
    // then the file loaded. Why the program cannot start with them when either fails.
    static std::variant<std::shared_ptr<SettingsStore>, std::string>
    open(std::filesystem::path file, LogSink log = {});

    // tandrel/settings.json in this user's config home (UserDirectories::configHome); why not
    // when there is none.
    static std::variant<std::filesystem::path, std::string> defaultFile();

    // Why the file could not be loaded; nothing when it was loaded, moved aside or missing.
    const std::optional<std::string>& loadFailure() const { return loadFailure_; }

    std::optional<std::string> text(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<Bytes> bytes(const std::string& key) const;
    std::optional<std::vector<std::string>> textList(const std::string& key) const;
    bool contains(const std::string& key) const;

    // Each change is kept in memory and written at once; the result is why the write failed,
    // nothing when the file now holds it. A failure is logged, again each failureLogInterval
    // while it lasts.
    std::optional<std::string> set(const std::string& key, SettingValue value);
    // Several keys in one write.
    std::optional<std::string> set(std::vector<std::pair<std::string, SettingValue>> values);
    std::optional<std::string> remove(const std::string& key);

    const std::filesystem::path& file() const { return file_; }

  private:
    SettingsStore(UniqueFd folder, std::filesystem::path file, LogSink log);
    std::optional<nlohmann::json> raw(const std::string& key) const;
    void load();
    // Replaces the file with values_; why not, if it failed. Called with lock_ held.
    std::optional<std::string> writeLocked();
    // Called with lock_ held, so the file follows the in-memory state in the same order. Why
    // the write failed, if it did; `logLines` receives lines to log once the lock is released.
    std::optional<std::string> saveLocked(std::vector<std::string>& logLines);
    // Drops the keys of another version beyond maxForeignSize; a log line for each.
    void boundForeignLocked(std::vector<std::string>& logLines);
    void writeLogLines(const std::vector<std::string>& lines) const;

    const std::filesystem::path file_;
    const LogSink log_;
    mutable std::mutex lock_;
    // The folder of file_. Every read and write goes through it, never through the path again:
    // a folder swapped for a link after it was opened cannot redirect a save. Empty while the
    // folder does not exist; under lock_ after construction.
    UniqueFd folder_;
    std::uint64_t tempSerial_ = 0; // under lock_
    nlohmann::json values_ = nlohmann::json::object();
    // The keys this run has read or set; under lock_.
    mutable std::set<std::string> owned_;
    std::optional<std::string> loadFailure_;
    bool lastSaveFailed_ = false;
    LogThrottle failureLog_{failureLogInterval}; // under lock_
};

} // namespace tandrel
