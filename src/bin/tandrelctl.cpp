// tandrelctl: the panel's actions from a terminal, against the running tandrel or tandreld.
#include "app/LocalControlServer.h"
#include "app/LocalControlTrust.h"
#include "core/PeerText.h"

#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>
#include <cstdio>
#include <filesystem>
#include <getopt.h>
#include <optional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr int exitRefused = 1;
constexpr int exitNotRunning = 2;
// Like every Tandrel program: a usage error is 2, before anything is asked of the instance.
constexpr int exitUsage = 2;

const char* usage = R"(usage: tandrelctl [--json] COMMAND
       tandrelctl --help | --version

commands:
  status          sharing state, folder, ports, cable, transfer, revision
  code            the pairing code and the wrong-code notice
  code --new      make a new pairing code
  devices         the paired devices
  revoke ID       remove a paired device and cut its connection
  share PATH      share another folder (restarts sharing)
  start           share the folder already chosen again
  stop            stop sharing
  watch           print the state, then each change of it as it happens, until
                  Tandrel stops; with --json one object per line
  quit            stop sharing and quit Tandrel
  doctor          check what could keep phones from finding this computer; exits 1 when
                  something is wrong

options:
      --json      print the instance's reply as JSON
  -h, --help      show this help and exit
      --version   show the version and exit
)";

// The exit status when the options answer or refuse; the command and its arguments are left in
// `args`. Options come before the command, so "code --new" keeps its own argument.
std::optional<int> readOptions(int argc, char** argv, bool& asJson,
                               std::vector<std::string>& args) {
    enum { jsonOption = 1, versionOption };
    static const option options[] = {{"json", no_argument, nullptr, jsonOption},
                                     {"help", no_argument, nullptr, 'h'},
                                     {"version", no_argument, nullptr, versionOption},
                                     {}};
    // "+": stop at the first word that is not an option, the command.
    for (int c; (c = ::getopt_long(argc, argv, "+h", options, nullptr)) != -1;) {
        switch (c) {
        case jsonOption:
            asJson = true;
            break;
        case 'h':
            std::fputs(usage, stdout);
            return 0;
        case versionOption:
            std::printf("tandrelctl %s\n", TANDREL_VERSION);
            return 0;
        default: // getopt_long has said what it did not understand
            std::fputs(usage, stderr);
            return exitUsage;
        }
    }
    args.assign(argv + optind, argv + argc);
    if (args.empty()) {
        std::fputs(usage, stderr);
        return exitUsage;
    }
    return std::nullopt;
}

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
    if (r.contains("failure") && r["failure"].is_string())
        std::printf("Problem:  %s\n", text(r, "failure").c_str());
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
    // Not known yet either way: never shown as passed.
    if (r.contains("checking") && r["checking"].is_array())
        for (const auto& check : r["checking"])
            std::printf("Checking: %s\n", text(check, "summary").c_str());
}

// One line per check: its state and summary; then, for what is not fine, why and the fix.
void printChecks(const json& list, bool explain) {
    for (const auto& check : list) {
        const auto level = text(check, "level");
        const char* mark = level == "problem"   ? "PROBLEM"
                           : level == "note"    ? "note"
                           : level == "pending" ? "checking\u2026"
                                                : "ok";
        std::printf("%-8s %s\n", mark, text(check, "summary").c_str());
        if (!explain || level == "fine" || level == "pending")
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

// One line per message: its sequence number, then each member that it carries.
void printWatched(const json& message) {
    std::string line = "#" + text(message, "seq");
    if (message.value("event", std::string()) == "snapshot")
        line += " snapshot";
    for (const auto& [key, value] : message.items()) {
        if (key == "v" || key == "seq" || key == "event")
            continue;
        std::string shown;
        if (value.is_null())
            shown = "none";
        else if (value.is_boolean())
            shown = value.get<bool>() ? "yes" : "no";
        else if (key == "devices") {
            for (const auto& device : value)
                shown += (shown.empty() ? "" : ", ") + text(device, "name");
            shown = "[" + shown + "]";
        } else
            shown = text(message, key.c_str());
        line += " " + key + "=" + shown;
    }
    std::printf("%s\n", line.c_str());
}

// Follows the running instance's state until it goes away, which ends the watch normally.
int watch(bool asJson) {
    using Local = asio::local::stream_protocol;
    asio::io_context io;
    Local::socket socket(io);
    std::error_code ec;
    const auto folder = tandrel::localControlFolder();
    // The same trust as every other command: a private folder of this user, a server of this user.
    if (auto refusal = tandrel::untrustedControlFolder(folder)) {
        std::fprintf(stderr, "tandrelctl: %s\n", refusal->c_str());
        return exitRefused;
    }
    if (auto problem = tandrel::controlSocketPathProblem(folder)) {
        std::fprintf(stderr, "tandrelctl: %s\n", problem->c_str());
        return exitRefused;
    }
    socket.connect(Local::endpoint(tandrel::localControlSocket(folder).string()), ec);
    if (ec) {
        std::fprintf(stderr, "tandrelctl: Tandrel is not running.\n");
        return exitNotRunning;
    }
    if (auto refusal = tandrel::untrustedControlServer(socket.native_handle())) {
        std::fprintf(stderr, "tandrelctl: %s\n", refusal->c_str());
        return exitRefused;
    }
    asio::write(socket, asio::buffer(json{{"cmd", "subscribe"}}.dump() + "\n"), ec);
    std::string buffer;
    // No deadline: a watch waits for changes for as long as the instance runs.
    while (!ec) {
        const std::size_t n = asio::read_until(
            socket, asio::dynamic_buffer(buffer, tandrel::maxLocalControlLine), '\n', ec);
        if (ec)
            break;
        const auto message = json::parse(buffer.substr(0, n - 1), nullptr, false);
        buffer.erase(0, n);
        if (!message.is_object())
            continue;
        if (message.value("ok", true) == false) {
            std::fprintf(stderr, "tandrelctl: %s\n", text(message, "error").c_str());
            return exitRefused;
        }
        if (asJson)
            std::printf("%s\n", message.dump().c_str());
        else
            printWatched(message);
        std::fflush(stdout);
    }
    std::fprintf(stderr, "tandrelctl: Tandrel has stopped; nothing more to watch.\n");
    return 0;
}

void printReply(const std::string& cmd, const json& request, const json& r) {
    if (cmd == "status" || cmd == "share" || cmd == "start")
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
    std::vector<std::string> args;
    bool asJson = false;
    if (auto status = readOptions(argc, argv, asJson, args))
        return *status;

    const std::string cmd = args[0];
    json request{{"cmd", cmd}};
    if (cmd == "watch" && args.size() == 1)
        return watch(asJson);
    bool valid =
        args.size() == 1 && (cmd == "status" || cmd == "devices" || cmd == "stop" ||
                             cmd == "start" || cmd == "quit" || cmd == "code" || cmd == "doctor");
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
        std::fprintf(stderr, "tandrelctl: unknown command or arguments: %s\n", cmd.c_str());
        std::fputs(usage, stderr);
        return exitUsage;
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
