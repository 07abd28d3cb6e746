/*
 * Keeps the settings as one JSON object in memory and writes that whole object back to disk when
 * they change. The constructor fills it from the file; the typed getters go through raw() and then
 * check the JSON type of what it found. The setters and remove() change the object and save it
 * within a single hold of lock_, then log a failure once the lock is free. A failed save does not
 * undo the change in memory, so the next save that succeeds writes it too.
 */
#include "app/SettingsStore.h"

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

std::string base64(const Bytes& data) {
    // Each started group of 3 bytes becomes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a NUL after the text, which lands on the string's own
    // terminator.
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
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts padding as decoded bytes: "QQ==" gives n = 3, and its two '=' bring
    // the size down to 1.
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        --size;
    out.resize(size);
    return out;
}

// Bytes that are UTF-8 text are stored as that text so that a person can read them.
json encodeBytes(const Bytes& data) {
    std::string text(data.begin(), data.end());
    // dump() throws on bytes that are not UTF-8, and that picks the form: the bytes 68 69 become
    // {"data": "hi"}, the single byte ff becomes {"base64": "/w=="}.
    try {
        (void)json(text).dump();
        return json{{"data", text}};
    } catch (const json::exception&) {
        return json{{"base64", base64(data)}};
    }
}

json encode(const SettingValue& value) {
    return std::visit(
        [](const auto& v) -> json {
            using T = std::decay_t<decltype(v)>;
            // Left to json(v), a byte vector would become an array of numbers, which bytes() does
            // not read.
            if constexpr (std::is_same_v<T, Bytes>)
                return encodeBytes(v);
            else
                return json(v);
        },
        value);
}

// Text that is not UTF-8 has no JSON form.
bool encodable(const json& value) {
    // set() asks this before it stores a value, because one such value in values_ would make the
    // dump in saveLocked() throw at every later save.
    try {
        (void)value.dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    // write() may take only part of the data, so the loop goes on from what is done and retries
    // after an interrupting signal. On false, errno still holds the cause for the caller.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file, LogSink log)
    : file_(std::move(file)), log_(std::move(log)) {
    load();
}

std::filesystem::path SettingsStore::defaultFile() {
    std::filesystem::path base;
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is passed over in favour of HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = "/tmp";
    return base / "tandrel" / "settings.json";
}

void SettingsStore::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. Valid JSON that is not an object, such as [], is set aside too, since values_ is
    // looked up by key.
    json parsed = json::parse(buffer.str(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the unreadable file for the user to inspect; never delete it.
    auto aside = file_;
    aside += ".corrupt-" + std::to_string(std::time(nullptr));
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    emit(log_, "Settings file " + file_.string() + " could not be read; moved aside to " +
                   aside.string() + " and starting with empty settings");
}

// Returns a copy, so a getter can examine the value after the lock is released while another
// thread replaces it.
std::optional<json> SettingsStore::raw(const std::string& key) const {
    std::lock_guard guard(lock_);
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
    // The parser stores non-negative numbers as unsigned. One above INT64_MAX, such as
    // 9223372036854775808, reads as absent instead of wrapping to a negative number.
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

std::optional<Bytes> SettingsStore::bytes(const std::string& key) const {
    auto v = raw(key);
    // Accepts just the two forms encodeBytes() writes: an object with the single member "data" or
    // "base64".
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

std::optional<std::vector<std::string>> SettingsStore::textList(const std::string& key) const {
    auto v = raw(key);
    if (!v || !v->is_array())
        return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *v) {
        // One item of another type makes the whole list absent, so a caller never gets a shortened
        // list.
        if (!item.is_string())
            return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

void SettingsStore::set(const std::string& key, SettingValue value) {
    set({{key, std::move(value)}});
}

void SettingsStore::set(std::vector<std::pair<std::string, SettingValue>> values) {
    // Carries the log line out of the locked block: lock_ is not recursive, so a log sink that
    // used this store would otherwise deadlock.
    std::optional<std::string> problem;
    {
        std::lock_guard guard(lock_);
        // A value that cannot be encoded leaves its key as it was.
        for (auto& [key, value] : values) {
            if (auto encoded = encode(value); encodable(encoded))
                values_[key] = std::move(encoded);
        }
        problem = saveLocked();
    }
    if (problem)
        emit(log_, *problem);
}

void SettingsStore::remove(const std::string& key) {
    std::optional<std::string> problem;
    {
        std::lock_guard guard(lock_);
        // Removing a key that is not there leaves the file untouched.
        if (values_.erase(key) > 0)
            problem = saveLocked();
    }
    if (problem)
        emit(log_, *problem);
}

// An empty result means either that the save worked or that it failed again after a failure
// already reported.
std::optional<std::string> SettingsStore::saveLocked() {
    const auto dir = file_.parent_path();
    std::string failure;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec)
        ::chmod(dir.c_str(), 0700);

    // The temporary file sits beside the real one because rename() replaces atomically only within
    // one file system. A directory that could not be created shows up here, as mkstemp() failing.
    std::string tmp = (dir / (file_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        failure = errnoText();
    } else {
        const std::string text = values_.dump(2) + "\n";
        // The data is synced before the rename, so that a crash cannot leave the real name on a
        // file whose contents never reached the disk. The error text is taken at once, before
        // close() or unlink() can change errno.
        bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
        if (!ok)
            failure = errnoText();
        if (::close(fd) != 0 && ok) {
            ok = false;
            failure = errnoText();
        }
        if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
            ok = false;
            failure = errnoText();
        }
        // A failure removes the temporary file and leaves the previous settings in place. After a
        // success the directory is synced as well, so that the rename itself lasts through a
        // crash.
        if (!ok) {
            ::unlink(tmp.c_str());
        } else if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    // One line per run of failures, not one per write.
    const bool report = !failure.empty() && !lastSaveFailed_;
    // Saves that go fail, fail, succeed, fail report the first and the last failure.
    lastSaveFailed_ = !failure.empty();
    if (!report)
        return std::nullopt;
    return "Could not save settings to " + file_.string() + ": " + failure;
}

} // namespace tandrel
