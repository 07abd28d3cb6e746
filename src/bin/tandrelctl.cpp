// tandrelctl: the panel's actions from a terminal, against the running tandrel or tandreld.
#include "app/LocalControlServer.h"
#include "core/PeerText.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr int exitRefused = 1;
constexpr int exitNotRunning = 2;

const char* usage = R"(usage: tandrelctl [--json] COMMAND

commands:
  status          sharing state, folder, ports, cable, transfer, revision
  code            the pairing code and the wrong-code notice
  code --new      make a new pairing code
  devices         the paired devices
  revoke ID       remove a paired device and cut its connection
  share PATH      share another folder (restarts sharing)
  stop            stop sharing
  quit            stop sharing and quit Tandrel
  doctor          check what could keep phones from finding this computer; exits 1 when
                  something is wrong
)";

std::string text(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return {};
    // Names and ids come from devices: printed, they must not steer the terminal.
    return tandrel::escapedPeerText(it->is_string() ? it->get<std::string>() : it->dump());
}

bool flag(const json& j, const char* key) {
    return j.value(key, false);
}

void printStatus(const json& r) {
    std::printf("Sharing:  %s\n", flag(r, "sharing") ? "yes" : "no");
    std::printf("Folder:   %s\n", text(r, "folder").c_str());
    std::printf("Ports:    control %s, HTTP %s, USB %s (device side)\n",
                text(r, "controlPort").c_str(), text(r, "httpPort").c_str(),
                text(r, "usbPort").c_str());
    std::printf("Cable:    %s\n", flag(r, "cable") ? "USB path active" : "no USB path");
    std::printf("Transfer: %s\n", flag(r, "transferring") ? "sending files" : "idle");
    std::printf("Revision: %s\n", text(r, "revision").c_str());
    if (r.contains("notice") && r["notice"].is_string())
        std::printf("Notice:   %s\n", text(r, "notice").c_str());
    if (r.contains("problems") && r["problems"].is_array())
        for (const auto& problem : r["problems"])
            std::printf("%s%s\n", text(problem, "level") == "problem" ? "Problem:  " : "Note:     ",
                        text(problem, "summary").c_str());
}

// One line per check: its state and summary; then, for what is not fine, why and the fix.
void printChecks(const json& list, bool explain) {
    for (const auto& check : list) {
        const auto level = text(check, "level");
        const char* mark = level == "problem" ? "PROBLEM" : level == "note" ? "note" : "ok";
        std::printf("%-8s %s\n", mark, text(check, "summary").c_str());
        if (!explain || level == "fine")
            continue;
        if (auto detail = text(check, "detail"); !detail.empty())
            std::printf("         %s\n", detail.c_str());
        if (auto fix = text(check, "fix"); !fix.empty())
            std::printf("         fix: %s\n", fix.c_str());
    }
}

void printDevices(const json& r) {
    const auto& list = r.at("devices");
    if (list.empty()) {
        std::printf("No paired devices.\n");
        return;
    }
    std::printf("%-38s %-12s %-20s %s\n", "ID", "KIND", "PAIRED AT", "NAME");
    for (const auto& d : list)
        std::printf("%-38s %-12s %-20s %s\n", text(d, "id").c_str(), text(d, "kind").c_str(),
                    text(d, "pairedAt").c_str(), text(d, "name").c_str());
}

void printReply(const std::string& cmd, const json& request, const json& r) {
    if (cmd == "status" || cmd == "share")
        printStatus(r);
    else if (cmd == "code") {
        std::printf("Pairing code: %s\n", text(r, "code").c_str());
        if (auto notice = text(r, "notice"); !notice.empty())
            std::printf("%s\n", notice.c_str());
    } else if (cmd == "devices")
        printDevices(r);
    else if (cmd == "doctor" && r.contains("checks"))
        printChecks(r["checks"], true);
    else if (cmd == "revoke")
        std::printf("Removed device %s.\n", text(request, "id").c_str());
    if (const auto note = text(r, "note"); !note.empty())
        std::printf("%s\n", note.c_str());
    else if (cmd == "stop")
        std::printf("Sharing stopped.\n");
    else if (cmd == "quit")
        std::printf("Tandrel is quitting.\n");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool asJson = false;
    std::erase_if(args, [&](const std::string& a) { return a == "--json" && (asJson = true); });
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::fputs(usage, args.empty() ? stderr : stdout);
        return args.empty() ? exitRefused : 0;
    }

    const std::string cmd = args[0];
    json request{{"cmd", cmd}};
    bool valid = args.size() == 1 && (cmd == "status" || cmd == "devices" || cmd == "stop" ||
                                      cmd == "quit" || cmd == "code" || cmd == "doctor");
    if (cmd == "code" && args.size() == 2 && args[1] == "--new") {
        request["new"] = true;
        valid = true;
    } else if ((cmd == "revoke" || cmd == "share") && args.size() == 2) {
        if (cmd == "revoke")
            request["id"] = args[1];
        else
            // The running instance has its own working folder; send an absolute path.
            request["path"] = std::filesystem::absolute(args[1]).lexically_normal().string();
        valid = true;
    }
    if (!valid) {
        std::fputs(usage, stderr);
        return exitRefused;
    }

    auto reply = tandrel::requestRunningInstance(tandrel::localControlFolder(), request);
    if (!reply) {
        std::fprintf(stderr, "tandrelctl: Tandrel is not running.\n");
        return exitNotRunning;
    }
    const bool ok = reply->value("ok", false);
    if (asJson)
        std::printf("%s\n", reply->dump(2).c_str());
    else if (ok)
        printReply(cmd, request, *reply);
    else
        std::fprintf(stderr, "tandrelctl: %s\n", text(*reply, "error").c_str());
    // The doctor's answer is itself the verdict: anything wrong fails, as a refusal does.
    if (ok && cmd == "doctor" && !reply->value("fine", false))
        return exitRefused;
    return ok ? 0 : exitRefused;
}
