/*
 * Turns a JSON control request into calls on the host and a JSON reply read from its published
 * state. answerControlRequest is the way in for commands whose reply may have to wait for checks;
 * the others go through handleControlRequest, which wraps dispatch and turns JSON errors into a
 * refusal. Commands that act on the host call it first and then read host.state() again, so the
 * reply tells what came of the action. Every reply carries "ok", and answerControlRequest itself
 * relies on it.
 */
#include "app/ControlCommands.h"

#include "app/HostState.h"
#include "app/InProcessHost.h"
#include "usb/USBDevicePort.h"

#include <algorithm>

namespace tandrel {

namespace {

using nlohmann::json;

// Each inner pair starts with a string, so nlohmann::json builds an object here and not an array.
// The false "ok" also keeps answerControlRequest from waiting for checks after a refused move.
json refused(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

template <class T> json orNull(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

json codeOf(const std::optional<Wording>& wording) {
    return wording ? json(wording->code) : json(nullptr);
}

json paramsOf(const std::optional<Wording>& wording) {
    return wording ? json(wording->params) : json(nullptr);
}

// Copies the checks whose level is one of those given, in the order the state holds them; no match
// gives an empty list.
std::vector<CheckResult> atLevels(const HostState& state,
                                  std::initializer_list<CheckLevel> levels) {
    std::vector<CheckResult> found;
    std::copy_if(state.checks.begin(), state.checks.end(), std::back_inserter(found),
                 [&](const CheckResult& r) {
                     return std::find(levels.begin(), levels.end(), r.level) != levels.end();
                 });
    return found;
}

// Notes do not count against fine: one note with the rest fine gives true, while a single pending
// check gives false.
json doctor(const HostState& state) {
    // A check not done yet is not counted as fine.
    const bool fine = atLevels(state, {CheckLevel::problem, CheckLevel::pending}).empty();
    return {{"ok", true}, {"fine", fine}, {"checks", checksJson(state.checks)}};
}

json status(const HostState& state) {
    // Checks at level fine appear in neither list. HTTP has no port setting of its own: control
    // port 5000 gives httpPort 5001.
    return {{"ok", true},
            {"problems", checksJson(atLevels(state, {CheckLevel::problem, CheckLevel::note}))},
            {"checking", checksJson(atLevels(state, {CheckLevel::pending}))},
            {"sharing", state.sharing},
            {"folder", state.folder},
            {"controlPort", state.controlPort},
            {"httpPort", state.controlPort + 1},
            {"usbPort", usbDevicePort},
            {"cable", state.cable},
            {"transferring", state.transferring},
            {"revision", state.revision},
            {"notice", orNull(state.notice)},
            {"noticeCode", codeOf(state.noticeWording)},
            {"noticeParams", paramsOf(state.noticeWording)},
            {"failure", orNull(state.failure)},
            {"failureCode", codeOf(state.failureWording)},
            {"failureParams", paramsOf(state.failureWording)}};
}

json code(const HostState& state) {
    return {{"ok", true},
            {"code", state.code},
            {"notice", orNull(state.codeNotice)},
            {"noticeCode", codeOf(state.codeNoticeWording)},
            {"noticeParams", paramsOf(state.codeNoticeWording)}};
}

json devices(const HostState& state) {
    json list = json::array();
    for (const auto& d : state.devices)
        list.push_back(
            {{"id", d.id}, {"name", d.name}, {"kind", d.kind}, {"pairedAt", isoTime(d.pairedAt)}});
    return {{"ok", true}, {"devices", list}};
}

// The status after a start, or why sharing did not start.
json sharingStatus(const HostState& state) {
    if (!state.sharing)
        return refused("Could not share " + state.folder + ": " +
                       state.failure.value_or("the reason is in the log (journalctl -t tandrel)."));
    return status(state);
}

json share(InProcessHost& host, const json& request) {
    auto path = request.find("path");
    if (path == request.end() || !path->is_string() || path->get<std::string>().empty())
        return refused("Name the folder to share.");
    const std::filesystem::path folder = path->get<std::string>();
    // A relative path would be resolved against this process's working directory, not the
    // caller's.
    if (!folder.is_absolute())
        return refused("The folder must be given as an absolute path.");
    // The error_code overloads report a failure as false. The throwing ones raise
    // filesystem_error, which handleControlRequest would let through, since it catches only
    // json::exception.
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec))
        return refused("The folder " + folder.string() + " does not exist.");
    if (!std::filesystem::is_directory(folder, ec))
        return refused("Not a folder: " + folder.string());
    host.useFolder(folder);
    return sharingStatus(host.state());
}

json revoke(InProcessHost& host, const json& request) {
    const auto id = request.value("id", std::string());
    const auto& list = host.state().devices;
    if (std::none_of(list.begin(), list.end(), [&](const HostDevice& d) { return d.id == id; }))
        return refused("No paired device has the id " + id + ".");
    host.revokeClient(id);
    // A removal not stored yet is what the pairing notice then says, as the panel shows it.
    const auto& state = host.state();
    if (state.codeNotice && state.codeNoticeWording &&
        state.codeNoticeWording->code == "pairing.unsaved")
        return {{"ok", true}, {"note", *state.codeNotice}};
    return {{"ok", true}};
}

json port(InProcessHost& host, const json& request) {
    auto value = request.find("port");
    // 65534 is the top because HTTP needs the next port, 65535. The range is checked on 64 bits
    // before the cast to 16, where 65537 would become port 1. An unsigned number too big for int64
    // turns negative and is refused as well.
    if (value == request.end() || !value->is_number_integer() || value->get<std::int64_t>() < 1 ||
        value->get<std::int64_t>() > 65534)
        return refused("Choose a port from 1 to 65534; HTTP uses the next one.");
    host.choosePort(static_cast<std::uint16_t>(value->get<std::int64_t>()));
    return sharingStatus(host.state());
}

json login(InProcessHost& host, const json& request) {
    auto enabled = request.find("enabled");
    if (enabled == request.end() || !enabled->is_boolean())
        return refused("Say whether Tandrel opens at login (\"enabled\": true or false).");
    host.setLaunchAtLogin(enabled->get<bool>());
    if (host.state().launchAtLoginError)
        return refused(*host.state().launchAtLoginError);
    return {{"ok", true}, {"launchAtLogin", host.state().launchAtLogin}};
}

json dispatch(InProcessHost& host, const json& request, const FrontEndActions& actions) {
    const auto cmd = request.value("cmd", std::string());
    if (cmd == "status")
        return status(host.state());
    if (cmd == "code") {
        // A "new" that is not a boolean makes value() throw, which ends as a malformed request.
        // Without a new code, the pairing state is read again before the reply.
        if (request.value("new", false))
            host.regeneratePIN();
        else
            host.refresh();
        return code(host.state());
    }
    if (cmd == "devices")
        return devices(host.state());
    if (cmd == "doctor")
        return doctor(host.state()); // the latest results; answerControlRequest checks again
    if (cmd == "revoke")
        return revoke(host, request);
    if (cmd == "share")
        return share(host, request);
    if (cmd == "port")
        return port(host, request);
    if (cmd == "start") {
        host.startSharing();
        return sharingStatus(host.state());
    }
    if (cmd == "login")
        return login(host, request);
    if (cmd == "stop") {
        host.stopSharing();
        return status(host.state());
    }
    if (cmd == "quit") {
        // Calling an empty std::function throws bad_function_call, which handleControlRequest does
        // not catch, so a missing action is refused first.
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

void answerControlRequest(InProcessHost& host, const json& request, const FrontEndActions& actions,
                          std::function<void(json)> reply) {
    // The default is a json null and not a string, so a cmd of another type is compared without
    // throwing; this line runs outside handleControlRequest's try. The is_object test comes first
    // because value() throws on anything but an object.
    if (request.is_object() && request.value("cmd", json()) == "doctor") {
        // The host runs this itself once the checks are done, so it is there.
        host.checkConnection([&host, reply = std::move(reply)] { reply(doctor(host.state())); });
        return;
    }
    auto answer = handleControlRequest(host, request, actions);
    const auto cmd = request.is_object() ? request.value("cmd", json()) : json();
    // Only a move that worked waits. A refusal, such as a port out of range or sharing that did
    // not start, is replied at once. After a move, the answer built above is dropped and a new one
    // is made from the state the checks leave.
    if ((cmd == "port" || cmd == "share") && answer.value("ok", false)) {
        // Sharing moved: the reply waits for the checks of the new pair or folder, so that it
        // does not show what was found for the old one (another account on the old pair).
        host.checkConnection(
            [&host, reply = std::move(reply)] { reply(sharingStatus(host.state())); });
        return;
    }
    reply(std::move(answer));
}

json handleControlRequest(InProcessHost& host, const json& request,
                          const FrontEndActions& actions) {
    // value() throws type_error when the request is not an object or a member has another type
    // than its default, as in {"cmd": 5}. The caller then gets a refusal and the exception goes no
    // further.
    try {
        return dispatch(host, request, actions);
    } catch (const json::exception&) {
        return refused("Malformed request.");
    }
}

} // namespace tandrel
