#include "core/SettingsStore.h"

#include "core/FdIO.h"
#include "core/PrivateFolder.h"
#include "core/UniqueFd.h"
#include "core/UserDirectories.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <openssl/evp.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {

using nlohmann::json;

// Each group of up to three bytes takes four characters: 4 bytes give 4 * ((4 + 2) / 3) = 8. The
// encoder also writes a closing null, which lands on the string's own terminator and is not
// counted in its result.
std::string base64(const Bytes& data) {
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<Bytes> unbase64(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // The decoder counts padding as zero bytes: "TQ==" decodes to 3 bytes, and its two '=' bring
    // that down to the 1 real byte.
    std::size_t size = static_cast<std::size_t>(n);
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        --size;
    out.resize(size);
    return out;
}

// Bytes that are UTF-8 text are stored as that text so that a person can read them.
json encodeBytes(const Bytes& data) {
    std::string text(data.begin(), data.end());
    // The dump is the UTF-8 test: it throws on invalid text, and only then is base64 used.
    try {
        (void)json(text).dump();
        return json{{"data", text}};
    } catch (const json::exception&) {
        return json{{"base64", base64(data)}};
    }
}

// Bytes become an object with one key, which lets bytes() tell them from a plain string; the other
// types map directly to JSON.
json encode(const SettingValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Bytes>)
                return encodeBytes(v);
            else
                return json(v);
        },
        value);
}

// Text that is not UTF-8 has no JSON form.
bool encodable(const json& value) {
    // Run before a value enters the stored object, since one bad string in there would make the
    // dump in writeLocked() throw for the whole file.
    try {
        (void)value.dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

// Must be called before anything else can change errno.
std::string errnoText() {
    return std::strerror(errno);
}

// Checks neither owner nor mode, unlike openUserFolder(). A folder that cannot be opened gives an
// empty descriptor, which load() takes as no file yet.
UniqueFd openFolder(const std::filesystem::path& folder) {
    return UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Reads the settings file `name` in `folder` into `text`. Nothing when it was read; an empty text
// when there is no file; else what is wrong with it. The file is opened without blocking, so a
// pipe put in its place cannot hang the start, and it is checked before it is read, so a device
// such as /dev/zero cannot make the process grow without end.
std::optional<std::string> readSettingsFile(int folder, const std::string& name,
                                            std::string& text) {
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::string(); // no file
        return "cannot be read (" + errnoText() + ")";
    }
    // Closes the descriptor on every return below.
    const UniqueFd owned(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return "cannot be read (" + errnoText() + ")";
    if (!S_ISREG(st.st_mode))
        return std::string("is not a regular file");
    if (st.st_size > SettingsStore::maxFileSize)
        return "is larger than " + std::to_string(SettingsStore::maxFileSize / (1024 * 1024)) +
               " MiB";
    text.clear();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return std::nullopt;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return "cannot be read (" + errnoText() + ")";
        }
        text.append(buffer, static_cast<std::size_t>(n));
        // Checked again while reading, because the file may have grown since fstat() gave its
        // size.
        if (text.size() > static_cast<std::size_t>(SettingsStore::maxFileSize))
            return "is larger than " + std::to_string(SettingsStore::maxFileSize / (1024 * 1024)) +
                   " MiB";
    }
}

// The file's object without the keys whose values nest deeper than maxDepth (their names in
// `tooDeep`); a discarded value when the text is no JSON. nlohmann's parser keeps its own stack,
// so a hostile depth costs time in proportion to its size only.
json parseBounded(const std::string& text, std::vector<std::string>& tooDeep) {
    std::string key;
    bool deep = false;
    const json::parser_callback_t callback = [&](int depth, json::parse_event_t event,
                                                 json& parsed) {
        using Event = json::parse_event_t;
        if (depth == 1 && event == Event::key) {
            key = parsed.get<std::string>();
            deep = false;
        }
        if ((event == Event::object_start || event == Event::array_start) &&
            depth > SettingsStore::maxDepth) {
            deep = true;
            return false;
        }
        // The end of a member of the file's object: dropped when any of it was too deep.
        const bool memberEnds =
            (depth == 1 &&
             (event == Event::object_end || event == Event::array_end || event == Event::value));
        if (memberEnds && deep) {
            tooDeep.push_back(key);
            deep = false;
            return false;
        }
        return true;
    };
    return json::parse(text, callback, false);
}

std::string dumpedValue(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A key a line, each value compact: as long as the values themselves, and still a file a person
// can read and edit.
std::string dumpedSettings(const json& values) {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : values.items()) {
        text += separator + dumpedValue(json(key)) + ": " + dumpedValue(value);
        separator = ",\n";
    }
    return text + "\n}\n";
}

} // namespace

// The path is copied for the second argument, not moved: the order in which arguments are
// evaluated is not fixed, and parent_path() needs it intact.
SettingsStore::SettingsStore(std::filesystem::path file, LogSink log)
    : SettingsStore(openFolder(file.parent_path()), file, std::move(log)) {}

SettingsStore::SettingsStore(UniqueFd folder, std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)), folder_(std::move(folder)) {
    load();
}

std::variant<std::filesystem::path, std::string> SettingsStore::defaultFile() {
    const auto config = UserDirectories().configHome();
    if (!config)
        return std::string("No folder for the settings: set HOME or XDG_CONFIG_HOME to a folder "
                           "of this user.");
    return *config / "tandrel" / "settings.json";
}

std::variant<std::shared_ptr<SettingsStore>, std::string>
SettingsStore::open(std::filesystem::path file, LogSink log) {
    auto folder = openUserFolder(file.parent_path());
    if (auto* problem = std::get_if<std::string>(&folder))
        return "Cannot keep the settings: " + *problem + ".";
    // The descriptor that was checked is passed on, so load() reads from that very folder even if
    // the path has come to name another.
    std::shared_ptr<SettingsStore> store(
        new SettingsStore(std::get<UniqueFd>(std::move(folder)), std::move(file), std::move(log)));
    // A store built directly instead stays usable after a failed load, but refuses to save.
    if (store->loadFailure())
        return *store->loadFailure();
    return store;
}

void SettingsStore::load() {
    if (!folder_)
        return; // no folder, so no file yet
    const std::string name = file_.filename().string();
    std::string text;
    if (auto failure = readSettingsFile(folder_.get(), name, text)) {
        if (failure->empty())
            return; // no file yet
        loadFailure_ = "The settings file " + file_.string() + " " + *failure +
                       "; it is left as it is. Fix or remove it, then start Tandrel again.";
        return;
    }
    std::vector<std::string> tooDeep;
    json parsed = parseBounded(text, tooDeep);
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        for (const auto& key : tooDeep)
            writeLog(log_, "Settings file " + file_.string() + ": dropped the key \"" + key +
                               "\", nested deeper than " + std::to_string(maxDepth) + " levels");
        return;
    }
    // Keep the unreadable file for the user to inspect; never delete it.
    const std::string aside = name + ".corrupt-" + std::to_string(std::time(nullptr));
    if (::renameat(folder_.get(), name.c_str(), folder_.get(), aside.c_str()) != 0) {
        // Left in place, it would be written over by the first change.
        loadFailure_ = "The settings file " + file_.string() +
                       " could not be read and not be moved aside (" + errnoText() +
                       "); it is left as it is. Fix or remove it, then start Tandrel again.";
        return;
    }
    writeLog(log_, "Settings file " + file_.string() + " could not be read; moved aside to " +
                       (file_.parent_path() / aside).string() +
                       " and starting with empty settings");
}

std::optional<json> SettingsStore::raw(const std::string& key) const {
    std::lock_guard guard(lock_);
    owned_.insert(key);
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return *it;
}

bool SettingsStore::contains(const std::string& key) const {
    return raw(key).has_value();
}

std::optional<std::string> SettingsStore::text(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::int64_t> SettingsStore::integer(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_number_integer())
        return std::nullopt;
    // A larger number would turn negative in the conversion: 9223372036854775808 gives nothing,
    // not -9223372036854775808.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > INT64_MAX)
        return std::nullopt;
    return v->get<std::int64_t>();
}

std::optional<bool> SettingsStore::boolean(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

// Reverses encodeBytes(): exactly one key, "data" or "base64", holding text. A plain string is not
// accepted as bytes.
std::optional<Bytes> SettingsStore::bytes(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_object() || v->size() != 1)
        return std::nullopt;
    if (auto it = v->find("data"); it != v->end() && it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        return Bytes(s.begin(), s.end());
    }
    if (auto it = v->find("base64"); it != v->end() && it->is_string())
        return unbase64(it->get<std::string>());
    return std::nullopt;
}

// One item that is not text rejects the whole list, while an empty array gives an empty list.
std::optional<std::vector<std::string>> SettingsStore::textList(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_array())
        return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *v) {
        if (!item.is_string())
            return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::optional<std::string> SettingsStore::set(const std::string& key, SettingValue value) {
    return set({{key, std::move(value)}});
}

std::optional<std::string>
SettingsStore::set(std::vector<std::pair<std::string, SettingValue>> values) {
    std::optional<std::string> failure;
    std::vector<std::string> lines;
    {
        std::lock_guard guard(lock_);
        // A value that cannot be encoded leaves its key as it was.
        for (auto& [key, value] : values) {
            owned_.insert(key);
            if (auto encoded = encode(value); encodable(encoded))
                values_[key] = std::move(encoded);
        }
        failure = saveLocked(lines);
    }
    writeLogLines(lines);
    return failure;
}

void SettingsStore::writeLogLines(const std::vector<std::string>& lines) const {
    for (const auto& line : lines)
        writeLog(log_, line);
}

std::optional<std::string> SettingsStore::remove(const std::string& key) {
    std::optional<std::string> failure;
    std::vector<std::string> lines;
    {
        std::lock_guard guard(lock_);
        owned_.insert(key);
        if (values_.erase(key) > 0)
            failure = saveLocked(lines);
    }
    writeLogLines(lines);
    return failure;
}

std::optional<std::string> SettingsStore::writeLocked() {
    if (!folder_) {
        // The folder was missing at the start: made now, private from the start.
        const auto dir = file_.parent_path();
        std::error_code ignored;
        std::filesystem::create_directories(dir.parent_path(), ignored);
        ::mkdir(dir.c_str(), 0700);
        folder_ = openFolder(dir);
        if (!folder_)
            return errnoText();
    }
    const int folder = folder_.get();
    const std::string name = file_.filename().string();
    std::string tmp;
    int fd = -1;
    // O_EXCL steps over what a run that crashed left behind, and never follows a link.
    do {
        tmp = name + "." + std::to_string(::getpid()) + "-" + std::to_string(++tempSerial_);
        fd = ::openat(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return errnoText();
    std::optional<std::string> failure;
    const std::string text = dumpedSettings(values_);
    // What the next start would refuse is not written; the file keeps the last good state.
    if (text.size() > static_cast<std::size_t>(maxFileSize)) {
        ::close(fd);
        ::unlinkat(folder, tmp.c_str(), 0);
        return "the settings would be larger than " + std::to_string(maxFileSize / (1024 * 1024)) +
               " MiB";
    }
    bool ok = ::fchmod(fd, 0600) == 0 && fdio::writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok)
        failure = errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errnoText();
    }
    if (ok && ::renameat(folder, tmp.c_str(), folder, name.c_str()) != 0) {
        ok = false;
        failure = errnoText();
    }
    if (ok)
        ::fsync(folder);
    else
        ::unlinkat(folder, tmp.c_str(), 0);
    return failure;
}

void SettingsStore::boundForeignLocked(std::vector<std::string>& logLines) {
    std::size_t room = maxForeignSize;
    std::vector<std::string> dropped;
    for (const auto& [key, value] : values_.items()) {
        if (owned_.contains(key))
            continue;
        const std::size_t size = key.size() + dumpedValue(value).size();
        if (size <= room)
            room -= size;
        else
            dropped.push_back(key);
    }
    for (const auto& key : dropped) {
        values_.erase(key);
        logLines.push_back("Settings file " + file_.string() + ": dropped the unknown key \"" +
                           key + "\", beyond the " + std::to_string(maxForeignSize / 1024) +
                           " KiB kept for keys of other versions");
    }
}

std::optional<std::string> SettingsStore::saveLocked(std::vector<std::string>& logLines) {
    if (loadFailure_)
        return "the settings file could not be read at start, so it is not written over";
    boundForeignLocked(logLines);
    const auto failure = writeLocked();
    // A run of failures is logged at its start and then once a minute, not once per write.
    if (!failure) {
        const auto heldBack = failureLog_.reset();
        if (lastSaveFailed_)
            logLines.push_back(
                "Settings saved again to " + file_.string() +
                (heldBack ? " (failed saves not logged: " + std::to_string(heldBack) + ")" : ""));
        lastSaveFailed_ = false;
        return std::nullopt;
    }
    if (const auto heldBack = failureLog_.allow())
        logLines.push_back("Could not save settings to " + file_.string() + ": " + *failure +
                           LogThrottle::heldBackNote(*heldBack));
    lastSaveFailed_ = true;
    return failure;
}

} // namespace tandrel
