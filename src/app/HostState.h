#pragma once

#include "pairing/PairedClient.h"
#include "services/DoctorService.h"

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

class AppState;

// One paired device as a front end shows it.
struct HostDevice {
    std::string id;
    std::string name;
    std::string kind; // the resolved kind's raw value
    std::chrono::system_clock::time_point pairedAt;
    bool operator==(const HostDevice&) const = default;
};

// Everything the host publishes, as one value: what the panel, the tray icon, the notifications
// and `tandrelctl watch` show, whether the host runs in this process or in tandreld.
struct HostState {
    bool sharing = false;
    std::string folder;
    std::int64_t controlPort = 0;
    std::string code;
    std::optional<std::string> codeNotice;    // wrong codes so far, or the lockout
    std::optional<Wording> codeNoticeWording; // its code, for the front end's own words
    std::optional<std::chrono::system_clock::time_point> lockedUntil;
    std::vector<HostDevice> devices;
    bool transferring = false;
    bool cable = false;
    std::uint64_t revision = 1;
    std::optional<std::string> notice; // about the shared folder
    std::optional<Wording> noticeWording;
    std::optional<std::string> failure; // why sharing failed or the folder is gone
    std::optional<Wording> failureWording;
    std::vector<CheckResult> checks; // the connection doctor's latest results
    bool launchAtLogin = false;
    std::optional<std::string> launchAtLoginError;
    bool operator==(const HostState&) const = default;
};

// Reads the published state of `state`; the one place that knows which of AppState's values
// front ends see.
HostState publishedState(AppState& state);

// The state as flat JSON members, the names `tandrelctl status` uses where it has them; the
// subscription's snapshot and changes are made of these (docs/local-control.md).
nlohmann::json toJson(const HostState& state);
// Takes the members of `members` that name a part of the state; others, and members of the
// wrong type, leave it as it was.
void applyJson(HostState& state, const nlohmann::json& members);

nlohmann::json deviceJson(const PairedClient& client);
// The doctor's results as `tandrelctl doctor` and the subscription give them.
nlohmann::json checksJson(const std::vector<CheckResult>& results);
std::string isoTime(std::chrono::system_clock::time_point t);
std::optional<std::chrono::system_clock::time_point> parseIsoTime(const std::string& text);

} // namespace tandrel
