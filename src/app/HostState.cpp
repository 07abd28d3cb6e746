/*
 * Converts the host's state between its forms: publishedState copies it out of AppState, toJson
 * writes it as JSON, and applyJson reads such JSON back over an existing HostState. Reading is a
 * merge: a missing member leaves its field as it was, while null clears an optional one. toJson
 * and applyJson have to use the same keys, and a wording travels as two members beside its text.
 * Times are UTC text in whole seconds, made by isoTime and read by parseIsoTime.
 */
#include "app/HostState.h"

#include "app/AppState.h"

#include <ctime>

namespace tandrel {

namespace {

using nlohmann::json;

template <class T> json orNull(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

// A wording as two members, KEYCode and KEYParams; null when there is none.
void putWording(json& members, const std::string& key, const std::optional<Wording>& wording) {
    // The key "notice" gives "noticeCode" and "noticeParams", the names takeWording looks up.
    members[key + "Code"] = wording ? json(wording->code) : json(nullptr);
    members[key + "Params"] = wording ? json(wording->params) : json(nullptr);
}

// Params from a JSON object; members that are not text are left out.
std::map<std::string, std::string> paramsFrom(const json& j) {
    std::map<std::string, std::string> params;
    if (j.is_object())
        for (const auto& [key, value] : j.items())
            if (value.is_string())
                params[key] = value.get<std::string>();
    return params;
}

// The code decides: a missing one leaves the field alone, null or another non-text value clears
// it, and text replaces the wording whole. Params without a code are ignored, and a code without
// params gets an empty map.
void takeWording(const json& members, const std::string& key, std::optional<Wording>& field) {
    auto code = members.find(key + "Code");
    if (code == members.end())
        return;
    if (!code->is_string()) {
        field.reset();
        return;
    }
    auto params = members.find(key + "Params");
    field = Wording{code->get<std::string>(), params == members.end()
                                                  ? std::map<std::string, std::string>()
                                                  : paramsFrom(*params)};
}

json timeOrNull(const std::optional<std::chrono::system_clock::time_point>& t) {
    return t ? json(isoTime(*t)) : json(nullptr);
}

// Sets `field` from members[key] when it is there and of the field's type.
template <class T> void take(const json& members, const char* key, T& field) {
    auto it = members.find(key);
    if (it == members.end())
        return;
    // The JSON type is tested before get, which would throw on a mismatch; a value of the wrong
    // type leaves the field as it was. The last branch takes integers only, so 5.0 is passed over.
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean())
            field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string())
            field = it->get<std::string>();
    } else {
        if (it->is_number_integer())
            field = it->get<T>();
    }
}

// Unlike take, this tells null from missing: null clears the text, a missing member keeps it.
void takeText(const json& members, const char* key, std::optional<std::string>& field) {
    auto it = members.find(key);
    if (it == members.end())
        return;
    if (it->is_null())
        field.reset();
    else if (it->is_string())
        field = it->get<std::string>();
}

HostDevice deviceFrom(const json& j) {
    HostDevice device;
    take(j, "id", device.id);
    take(j, "name", device.name);
    take(j, "kind", device.kind);
    std::string pairedAt;
    take(j, "pairedAt", pairedAt);
    // A missing or unreadable time becomes the clock's epoch, 1970-01-01, and the device is kept.
    device.pairedAt = parseIsoTime(pairedAt).value_or(std::chrono::system_clock::time_point());
    return device;
}

// One check from its JSON; nothing when a member is missing or names no known check or level.
std::optional<CheckResult> checkFrom(const json& c) {
    if (!c.is_object())
        return std::nullopt;
    CheckResult result;
    const auto id = c.value("check", std::string());
    const auto level = c.value("level", std::string());
    bool known = false;
    for (auto candidate : {CheckId::dnsSd, CheckId::firewall, CheckId::network, CheckId::port,
                           CheckId::folder, CheckId::watchLimit, CheckId::listing, CheckId::cable})
        if (id == rawValue(candidate)) {
            result.id = candidate;
            known = true;
        }
    if (!known)
        return std::nullopt;
    // Used again for the level: a known check with an unknown level is dropped whole.
    known = false;
    for (auto candidate :
         {CheckLevel::fine, CheckLevel::note, CheckLevel::problem, CheckLevel::pending})
        if (level == rawValue(candidate)) {
            result.level = candidate;
            known = true;
        }
    if (!known)
        return std::nullopt;
    // These texts may be missing and are then empty; only the check and its level are required.
    result.summary = c.value("summary", std::string());
    result.detail = c.value("detail", std::string());
    result.fix = c.value("fix", std::string());
    result.wording.code = c.value("code", std::string());
    if (auto params = c.find("params"); params != c.end())
        result.wording.params = paramsFrom(*params);
    return result;
}

} // namespace

std::string isoTime(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // With a four-digit year the text has 20 characters, as in 1970-01-01T00:00:00Z, plus the
    // closing null, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::chrono::system_clock::time_point> parseIsoTime(const std::string& text) {
    std::tm utc{};
    const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // strptime stops where the format ends, so the second test is what refuses text after the Z.
    if (!end || *end != '\0')
        return std::nullopt;
    // timegm takes the fields as UTC, where mktime would take them as local time:
    // 1970-01-01T01:00:00Z gives 3600 seconds in every time zone.
    return std::chrono::system_clock::from_time_t(::timegm(&utc));
}

// The kind sent is the resolved one, worked out from the stored kind and the name, not the stored
// kind as it is.
json deviceJson(const PairedClient& client) {
    return {{"id", client.clientId},
            {"name", client.name},
            {"kind", std::string(rawValue(resolvedKind(client.kind, client.name)))},
            {"pairedAt", isoTime(client.createdAt)}};
}

json checksJson(const std::vector<CheckResult>& results) {
    // Starts as an array so that no results give [] and not null. applyJson passes over a null
    // here and would keep the old checks; the devices in toJson start the same way.
    json list = json::array();
    for (const auto& result : results)
        list.push_back({{"check", rawValue(result.id)},
                        {"level", rawValue(result.level)},
                        {"summary", result.summary},
                        {"detail", result.detail},
                        {"fix", result.fix},
                        {"code", result.wording.code},
                        {"params", result.wording.params}});
    return list;
}

HostState publishedState(AppState& state) {
    HostState s;
    s.sharing = state.isServing();
    s.folder = state.folderURL().string();
    s.controlPort = state.port();
    s.code = state.pairingPIN();
    s.codeNotice = state.rateLimitStatus();
    s.codeNoticeWording = state.rateLimitWording();
    s.lockedUntil = state.pairingStore().lockedUntil();
    // Devices go through JSON and back, so this state holds the values applyJson would decode: the
    // resolved kind, and pairedAt in whole seconds. A time kept with its fraction would differ
    // from its decoded copy.
    for (const auto& client : state.pairedClients())
        s.devices.push_back(deviceFrom(deviceJson(client)));
    s.transferring = state.isTransferring();
    s.cable = state.usbPathActive();
    s.revision = state.revision();
    s.notice = state.folderNotice();
    s.noticeWording = state.folderNoticeWording();
    s.failure = state.failure();
    s.failureWording = state.failureWording();
    s.checks = state.checks();
    s.launchAtLogin = state.launchAtLogin();
    s.launchAtLoginError = state.launchAtLoginError();
    return s;
}

json toJson(const HostState& s) {
    json devices = json::array();
    for (const auto& d : s.devices)
        devices.push_back(
            {{"id", d.id}, {"name", d.name}, {"kind", d.kind}, {"pairedAt", isoTime(d.pairedAt)}});
    json members = {{"sharing", s.sharing},
                    {"folder", s.folder},
                    {"controlPort", s.controlPort},
                    {"code", s.code},
                    {"codeNotice", orNull(s.codeNotice)},
                    {"lockedUntil", timeOrNull(s.lockedUntil)},
                    {"devices", devices},
                    {"transferring", s.transferring},
                    {"cable", s.cable},
                    {"revision", s.revision},
                    {"notice", orNull(s.notice)},
                    {"failure", orNull(s.failure)},
                    {"checks", checksJson(s.checks)},
                    {"launchAtLogin", s.launchAtLogin},
                    {"launchAtLoginError", orNull(s.launchAtLoginError)}};
    putWording(members, "codeNotice", s.codeNoticeWording);
    putWording(members, "notice", s.noticeWording);
    putWording(members, "failure", s.failureWording);
    return members;
}

// Merges the members into s. For example, {"sharing": false, "notice": null} sets sharing to false
// and clears the notice; all else stays, noticeWording too, as its code has a key of its own.
// Lists are not merged: a devices or checks array replaces the whole list.
void applyJson(HostState& s, const json& members) {
    take(members, "sharing", s.sharing);
    take(members, "folder", s.folder);
    take(members, "controlPort", s.controlPort);
    take(members, "code", s.code);
    takeText(members, "codeNotice", s.codeNotice);
    takeWording(members, "codeNotice", s.codeNoticeWording);
    // Text that does not parse clears the time, as null does; only a missing member keeps it.
    if (auto it = members.find("lockedUntil"); it != members.end())
        s.lockedUntil = it->is_string() ? parseIsoTime(it->get<std::string>()) : std::nullopt;
    if (auto it = members.find("devices"); it != members.end() && it->is_array()) {
        s.devices.clear();
        for (const auto& d : *it)
            if (d.is_object())
                s.devices.push_back(deviceFrom(d));
    }
    take(members, "transferring", s.transferring);
    take(members, "cable", s.cable);
    take(members, "revision", s.revision);
    takeText(members, "notice", s.notice);
    takeWording(members, "notice", s.noticeWording);
    takeText(members, "failure", s.failure);
    takeWording(members, "failure", s.failureWording);
    if (auto it = members.find("checks"); it != members.end() && it->is_array()) {
        s.checks.clear();
        // An entry that checkFrom cannot place is left out, so the list can end up shorter than
        // the array.
        for (const auto& c : *it)
            if (auto result = checkFrom(c))
                s.checks.push_back(std::move(*result));
    }
    take(members, "launchAtLogin", s.launchAtLogin);
    takeText(members, "launchAtLoginError", s.launchAtLoginError);
}

} // namespace tandrel
