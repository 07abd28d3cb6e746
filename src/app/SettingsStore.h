#pragma once

#include "app/LogSink.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tandrel {

using Bytes = std::vector<std::uint8_t>;
using SettingValue = std::variant<std::string, std::int64_t, bool, Bytes, std::vector<std::string>>;

// The per-user key-value store. One JSON file, readable by a person, replaced atomically on every
// write so that the file always equals the latest in-memory state. Values of a type a getter does
// not expect read as absent; keys this version does not know survive rewrites unchanged.
class SettingsStore {
  public:
    // Loads `file` if it exists. A file that does not parse is moved aside and the store starts
    // empty.
    explicit SettingsStore(std::filesystem::path file, LogSink log = {});

    // $XDG_CONFIG_HOME/tandrel/settings.json, or ~/.config/tandrel/settings.json.
    static std::filesystem::path defaultFile();

    std::optional<std::string> text(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<Bytes> bytes(const std::string& key) const;
    std::optional<std::vector<std::string>> textList(const std::string& key) const;
    bool contains(const std::string& key) const;

    void set(const std::string& key, SettingValue value);
    // Several keys in one write.
    void set(std::vector<std::pair<std::string, SettingValue>> values);
    void remove(const std::string& key);

    const std::filesystem::path& file() const { return file_; }

  private:
    std::optional<nlohmann::json> raw(const std::string& key) const;
    void load();
    // Called with lock_ held, so the file follows the in-memory state in the same order. Returns
    // a line to log once the lock is released.
    std::optional<std::string> saveLocked();

    const std::filesystem::path file_;
    const LogSink log_;
    mutable std::mutex lock_;
    nlohmann::json values_ = nlohmann::json::object();
    bool lastSaveFailed_ = false;
};

} // namespace tandrel
