#include "app/ControlCommands.h"

#include "app/AppState.h"
#include "app/HostState.h"
#include "usb/USBDevicePort.h"

#include <algorithm>

namespace tandrel {

namespace {

using nlohmann::json;

json refused(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

json doctor(const AppState& state) {
    const auto& checks = state.checks();
    // A check not done yet is not counted as fine.
    const bool fine = std::none_of(checks.begin(), checks.end(), [](const CheckResult& r) {
        return r.level == CheckLevel::problem || r.level == CheckLevel::pending;
    });
    return {{"ok", true}, {"fine", fine}, {"checks", checksJson(checks)}};
}

std::vector<CheckResult> checking(const AppState& state) {
    std::vector<CheckResult> pending;
    for (const auto& result : state.checks())
        if (result.level == CheckLevel::pending)
            pending.push_back(result);
    return pending;
}

json orNull(const std::optional<Wording>& wording, bool params) {
    if (!wording)
        return nullptr;
    return params ? json(wording->params) : json(wording->code);
}

json status(const AppState& state) {
    return {{"ok", true},
            {"problems", checksJson(state.problems())},
            {"checking", checksJson(checking(state))},
            {"sharing", state.isServing()},
            {"folder", state.folderURL().string()},
            {"controlPort", state.port()},
            {"httpPort", state.port() + 1},
            {"usbPort", usbDevicePort},
            {"cable", state.usbPathActive()},
            {"transferring", state.isTransferring()},
            {"revision", state.revision()},
            {"notice", state.folderNotice() ? json(*state.folderNotice()) : json(nullptr)},
            {"noticeCode", orNull(state.folderNoticeWording(), false)},
            {"noticeParams", orNull(state.folderNoticeWording(), true)},
            {"failure", state.failure() ? json(*state.failure()) : json(nullptr)},
            {"failureCode", orNull(state.failureWording(), false)},
            {"failureParams", orNull(state.failureWording(), true)}};
}

json code(const AppState& state) {
    json notice = nullptr;
    if (state.rateLimitStatus())
        notice = *state.rateLimitStatus();
    return {{"ok", true},
            {"code", state.pairingPIN()},
            {"notice", notice},
            {"noticeCode", orNull(state.rateLimitWording(), false)},
            {"noticeParams", orNull(state.rateLimitWording(), true)}};
}

json devices(const AppState& state) {
    json list = json::array();
    for (const auto& client : state.pairedClients())
        list.push_back(deviceJson(client));
    return {{"ok", true}, {"devices", list}};
}

// The status after a start, or why sharing did not start.
json sharingStatus(const AppState& state) {
    if (!state.isServing())
        return refused(
            "Could not share " + state.folderURL().string() + ": " +
            state.failure().value_or("the reason is in the log (journalctl -t tandrel)."));
    return status(state);
}

json share(AppState& state, const json& request) {
    auto path = request.find("path");
    if (path == request.end() || !path->is_string() || path->get<std::string>().empty())
        return refused("Name the folder to share.");
    const std::filesystem::path folder = path->get<std::string>();
    if (!folder.is_absolute())
        return refused("The folder must be given as an absolute path.");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return refused("Not a folder: " + folder.string());
    state.useFolder(folder.lexically_normal());
    return sharingStatus(state);
}

json login(AppState& state, const json& request) {
    auto enabled = request.find("enabled");
    if (enabled == request.end() || !enabled->is_boolean())
        return refused("Say whether Tandrel opens at login (\"enabled\": true or false).");
    state.setLaunchAtLogin(enabled->get<bool>());
    if (state.launchAtLoginError())
        return refused(*state.launchAtLoginError());
    return {{"ok", true}, {"launchAtLogin", state.launchAtLogin()}};
}

json dispatch(AppState& state, const json& request, const FrontEndActions& actions) {
    const auto cmd = request.value("cmd", std::string());
    if (cmd == "status")
        return status(state);
    if (cmd == "code") {
        if (request.value("new", false))
            state.regeneratePIN();
        else
            state.refreshPairingState();
        return code(state);
    }
    if (cmd == "devices")
        return devices(state);
    if (cmd == "doctor")
        return doctor(state); // the latest results; answerControlRequest checks again first
    if (cmd == "revoke") {
        const auto id = request.value("id", std::string());
        const auto result = state.revokeClient(id);
        const auto* revoked = std::get_if<AppState::Revoked>(&result);
        if (!revoked)
            return refused("No paired device has the id " + id + ".");
        if (revoked->unsavedNote)
            return {{"ok", true}, {"note", *revoked->unsavedNote}};
        return {{"ok", true}};
    }
    if (cmd == "share")
        return share(state, request);
    if (cmd == "start") {
        state.startServing();
        return sharingStatus(state);
    }
    if (cmd == "login")
        return login(state, request);
    if (cmd == "stop") {
        state.stopServing();
        return status(state);
    }
    if (cmd == "quit") {
        if (!actions.quit)
            return refused("This instance cannot quit.");
        actions.quit();
        return {{"ok", true}};
    }
    if (cmd == "show") {
        if (!actions.show)
            return refused("This instance has no panel; it runs without a desktop.");
        actions.show();
        return {{"ok", true}};
    }
    return refused("Unknown command: " + cmd);
}

} // namespace

void answerControlRequest(AppState& state, const json& request, const FrontEndActions& actions,
                          std::function<void(json)> reply) {
    if (request.is_object() && request.value("cmd", json()) == "doctor") {
        // The state runs this itself once the checks are done, so it is there.
        state.checkConnection([&state, reply = std::move(reply)] { reply(doctor(state)); });
        return;
    }
    reply(handleControlRequest(state, request, actions));
}

json handleControlRequest(AppState& state, const json& request, const FrontEndActions& actions) {
    try {
        return dispatch(state, request, actions);
    } catch (const json::exception&) {
        return refused("Malformed request.");
    }
}

} // namespace tandrel
