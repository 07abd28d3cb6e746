// tandrelctl: the panel's actions from a terminal, against the running tandrel or tandreld.
#include "app/LocalControlServer.h"
#include "app/LocalControlTrust.h"
#include "core/PeerText.h"

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <getopt.h>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using nlohmann::json;

namespace {

// Also the status when the control folder, the socket path or the server fails its check in
// watch(), and when the doctor finds something wrong.
constexpr int exitRefused = 1;
constexpr int exitNotRunning = 2;
// Like every Tandrel program: a usage error is 2, before anything is asked of the instance.
constexpr int exitUsage = 2;

const char* usage = R"(usage: tandrelctl [--json] COMMAND [ARGUMENT] [--json]
       tandrelctl --help | --version

commands:
  status          sharing state, folder, ports, cable, transfer, revision
  code            the pairing code and the wrong-code notice
  code --new      make a new pairing code
  devices         the paired devices
  revoke ID       remove a paired device and cut its connection
  share PATH      share another folder (restarts sharing)
  port N          serve on control port N and HTTP port N+1 (1-65534; restarts sharing)
  start           share the folder already chosen again
  stop            stop sharing
  watch           print the state, then each change of it as it happens, until
                  Tandrel stops; with --json one object per line
  quit            stop sharing and quit Tandrel
  doctor          check what could keep phones from finding this computer; exits 1 when
                  something is wrong

options (before or after the command):
      --json      print the instance's reply as JSON
  -h, --help      show this help and exit
      --version   show the version and exit
)";

// A usage error: one line that names it, then the usage; exit 2.
int usageError(const std::string& what) {
    std::fprintf(stderr, "tandrelctl: %s\n", what.c_str());
    std::fputs(usage, stderr);
    return exitUsage;
}

// What the command line asks: the command and its arguments, and the options, which may come
// before or after the command ("--json status", "status --json", "code --new").
struct Invocation {
    std::vector<std::string> args;
    bool asJson = false;
    bool newCode = false;
};

// The exit status when the options answer or refuse; else the invocation is filled in.
std::optional<int> readOptions(int argc, char** argv, Invocation& invocation) {
    // Codes for the options without a letter. They start at 1 because getopt_long itself uses -1,
    // 0 and '?', and they stay clear of 'h'.
    enum { jsonOption = 1, versionOption, newOption };
    static const option options[] = {{"json", no_argument, nullptr, jsonOption},
                                     {"new", no_argument, nullptr, newOption},
                                     {"help", no_argument, nullptr, 'h'},
                                     {"version", no_argument, nullptr, versionOption},
                                     {}};
    ::opterr = 0; // the refusal below names the command too
    // Only the first unknown option is kept, and it is reported after the loop, when the command's
    // name is known. Until then --help and --version still win: "status --bogus --help" prints the
    // help and exits 0.
    std::optional<std::string> unknown;
    for (int c; (c = ::getopt_long(argc, argv, "h", options, nullptr)) != -1;) {
        switch (c) {
        case jsonOption:
            invocation.asJson = true;
            break;
        case newOption:
            invocation.newCode = true;
            break;
        case 'h':
            std::fputs(usage, stdout);
            return 0;
        case versionOption:
            std::printf("tandrelctl %s\n", TANDREL_VERSION);
            return 0;
        default:
            // A long option is named as written ("--help=yes"); a short one by its letter.
            if (const std::string word = argv[::optind - 1]; !unknown)
                unknown = word.starts_with("--") ? word : "-" + std::string(1, char(::optopt));
        }
    }
    // GNU getopt_long has moved the words that are not options to the end by now, so they start at
    // optind wherever the options stood. After "--" nothing counts as an option: "share -- --odd"
    // leaves "share" and "--odd".
    invocation.args.assign(argv + ::optind, argv + argc);
    // "status --bogus" is refused as "status: unknown option --bogus"; without a command the
    // prefix is empty.
    const std::string prefix = invocation.args.empty() ? "" : invocation.args[0] + ": ";
    if (unknown)
        return usageError(prefix + "unknown option " + *unknown);
    if (invocation.args.empty())
        return usageError("a command is needed");
    return std::nullopt;
}

// A path as the running instance stores it: absolute (it has its own working folder), lexically
// normal, without a trailing "/".
std::string normalisedPath(const std::string& given) {
    // Only the text is worked on, so symbolic links stay as given. From /home/u, "../a/." becomes
    // "/home/u/../a/.", then "/home/a/", and the loop makes it "/home/a". The size check keeps the
    // root folder "/" from becoming empty.
    auto text = std::filesystem::absolute(given).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// The request for the command line, or the exit status of a usage error.
std::variant<json, int> requestFor(const Invocation& invocation) {
    const auto& args = invocation.args;
    // args must not be empty; readOptions() has already refused a command line without a command.
    const std::string& cmd = args[0];
    json request{{"cmd", cmd}};
    // `wanted` leaves out the command itself, hence the + 1. For revoke, which wants one,
    // {"revoke"} reports what is missing and {"revoke", "a", "b"} names "b". An empty result means
    // that the count is right.
    const auto wrongCount = [&](std::size_t wanted, const char* missing) -> std::optional<int> {
        if (args.size() < wanted + 1)
            return usageError(cmd + ": " + missing);
        if (args.size() > wanted + 1)
            return usageError(cmd + ": unexpected argument " + args[wanted + 1]);
        return std::nullopt;
    };
    // The option parser accepts --new with every command, so the other commands have to turn it
    // down here. Past this point newCode implies "code", which is why the shared branch below can
    // set "new" without looking at the command.
    if (invocation.newCode && cmd != "code")
        return usageError(cmd + ": unknown option --new");
    static const char* const plain[] = {"status", "devices", "stop",  "start",
                                        "quit",   "doctor",  "watch", "code"};
    if (std::find(std::begin(plain), std::end(plain), cmd) != std::end(plain)) {
        // With none wanted the "missing" case cannot occur, because args holds at least the
        // command; its text is empty for that reason.
        if (auto refusal = wrongCount(0, ""))
            return *refusal;
        if (invocation.newCode)
            request["new"] = true;
        return request;
    }
    if (cmd == "revoke") {
        if (auto refusal = wrongCount(1, "a device id is needed"))
            return *refusal;
        request["id"] = args[1];
        return request;
    }
    if (cmd == "share") {
        if (auto refusal = wrongCount(1, "a folder is needed"))
            return *refusal;
        request["path"] = normalisedPath(args[1]);
        return request;
    }
    if (cmd == "port") {
        if (auto refusal = wrongCount(1, "a port number is needed"))
            return *refusal;
        const std::string& given = args[1];
        long number = 0;
        // Digits alone rule out signs and spaces, which std::stol would accept, and at most five
        // of them cannot overflow a long. "00080" passes as 80, while "+80" and "123456" are
        // refused. The upper limit is 65534 because HTTP takes N+1, and 65535 is the last port
        // there is.
        const bool digits = !given.empty() && given.size() <= 5 &&
                            std::all_of(given.begin(), given.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
        if (digits)
            number = std::stol(given);
        if (!digits || number < 1 || number > 65534)
            return usageError("port: " + given +
                              " is not a port from 1 to 65534 (HTTP uses the next one)");
        request["port"] = number;
        return request;
    }
    return usageError("unknown command " + cmd);
}

// A member as printable text. Missing and null both give an empty string, which callers use to
// leave a line out; a value that is not a string is printed as its JSON, so the number 5000 gives
// "5000". A `j` that is not an object gives an empty string too, as find() then finds nothing.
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

// Serves every command whose reply is shown as a status, so the members that may be absent are
// tested before their line is printed. The fixed lines are printed in any case, with an empty
// value when the reply lacks theirs.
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
        // A pending check has no verdict to explain yet, so like a fine one it gets its summary
        // line only.
        if (!explain || level == "fine" || level == "pending")
            continue;
        // The nine spaces are the eight columns of the mark and the space after it, which puts the
        // detail and the fix under the summary.
        if (auto detail = text(check, "detail"); !detail.empty())
            std::printf("         %s\n", detail.c_str());
        if (auto fix = text(check, "fix"); !fix.empty())
            std::printf("         fix: %s\n", fix.c_str());
    }
}

void printDevices(const json& r) {
    // The reply must carry "devices", as at() throws without it; main() comes here only with a
    // reply that says ok.
    const auto& list = r.at("devices");
    if (list.empty()) {
        std::printf("No paired devices.\n");
        return;
    }
    // The widths are those of the row format below and have to change together with it. A longer
    // value is not cut; it pushes the rest of its row to the right.
    std::printf("%-38s %-12s %-20s %s\n", "ID", "KIND", "PAIRED AT", "NAME");
    for (const auto& d : list)
        std::printf("%-38s %-12s %-20s %s\n", text(d, "id").c_str(), text(d, "kind").c_str(),
                    text(d, "pairedAt").c_str(), text(d, "name").c_str());
}

// One line per message: its sequence number, then each member that it carries; the doctor's
// checks follow it as `doctor` prints them.
void printWatched(const json& message) {
    // A change that carries seq 7 and "sharing": false prints as "#7 sharing=no". The event is
    // named only for "snapshot" and "quit", so a line without a name is a change.
    std::string line = "#" + text(message, "seq");
    const auto event = message.value("event", std::string());
    if (event == "snapshot" || event == "quit")
        line += " " + event;
    for (const auto& [key, value] : message.items()) {
        if (key == "v" || key == "seq" || key == "event" || key == "checks")
            continue;
        std::string shown;
        // Null needs its own word: text() would return an empty string for it, and a member that
        // has just been cleared would look like one with an empty value.
        if (value.is_null())
            shown = "none";
        else if (value.is_boolean())
            shown = value.get<bool>() ? "yes" : "no";
        else if (key == "devices") {
            // Names alone keep the message on one line: two devices print as "[Phone, Tablet]" and
            // an empty list as "[]".
            for (const auto& device : value)
                shown += (shown.empty() ? "" : ", ") + text(device, "name");
            shown = "[" + shown + "]";
        } else
            shown = text(message, key.c_str());
        line += " " + key + "=" + shown;
    }
    std::printf("%s\n", line.c_str());
    if (auto checks = message.find("checks"); checks != message.end() && checks->is_array())
        printChecks(*checks, true);
}

// Follows the running instance's state until it goes away, which ends the watch normally.
int watch(bool asJson) {
    using Local = asio::local::stream_protocol;
    // Holds a connection of its own, since a subscription brings many lines where
    // requestRunningInstance() returns a single reply. The order matters: the folder is checked
    // before connecting, and the server before anything is written to it.
    asio::io_context io;
    Local::socket socket(io);
    std::error_code ec;
    const auto folder = tandrel::localControlFolder();
    // The same trust as every other command: a private folder of this user, a server of this user.
    if (auto refusal = tandrel::untrustedControlFolder(folder)) {
        std::fprintf(stderr, "tandrelctl: %s\n", refusal->c_str());
        return exitRefused;
    }
    // Comes before the endpoint is built, because Asio's constructor throws on a path that does
    // not fit a socket address.
    if (auto problem = tandrel::controlSocketPathProblem(folder)) {
        std::fprintf(stderr, "tandrelctl: %s\n", problem->c_str());
        return exitRefused;
    }
    socket.connect(Local::endpoint(tandrel::localControlSocket(folder).string()), ec);
    // Every failure to connect counts as not running, whether the socket file is missing or nobody
    // listens on it.
    if (ec) {
        std::fprintf(stderr, "tandrelctl: Tandrel is not running.\n");
        return exitNotRunning;
    }
    // Needs the connected socket, so it cannot move up to the other checks; it stays ahead of the
    // write so that a refused server receives no request.
    if (auto refusal = tandrel::untrustedControlServer(socket.native_handle())) {
        std::fprintf(stderr, "tandrelctl: %s\n", refusal->c_str());
        return exitRefused;
    }
    // If the write fails, ec stays set, the loop is skipped and the watch ends as it does when the
    // instance goes away.
    asio::write(socket, asio::buffer(json{{"cmd", "subscribe"}}.dump() + "\n"), ec);
    std::string buffer;
    // No deadline: a watch waits for changes for as long as the instance runs.
    while (!ec) {
        // n counts up to and including the line break, but the buffer may already hold part of the
        // next line or several whole ones. Erasing just n bytes keeps those for the next round,
        // where read_until returns at once if a full line is waiting. A line that outgrows
        // maxLocalControlLine sets ec and ends the watch.
        const std::size_t n = asio::read_until(
            socket, asio::dynamic_buffer(buffer, tandrel::maxLocalControlLine), '\n', ec);
        if (ec)
            break;
        // Parsing without exceptions turns malformed text into a discarded value, which is not an
        // object, so the line is skipped and the watch goes on.
        const auto message = json::parse(buffer.substr(0, n - 1), nullptr, false);
        buffer.erase(0, n);
        if (!message.is_object())
            continue;
        // State messages need no "ok": a missing one counts as true, and only an explicit false is
        // taken as a refused subscription.
        if (message.value("ok", true) == false) {
            std::fprintf(stderr, "tandrelctl: %s\n", text(message, "error").c_str());
            return exitRefused;
        }
        if (asJson)
            std::printf("%s\n", message.dump().c_str());
        else
            printWatched(message);
        // Into a pipe or a file stdout is buffered in blocks, so without the flush a reader would
        // get changes late and in batches.
        std::fflush(stdout);
    }
    // Goes to stderr so that stdout carries nothing but messages, which matters to whoever parses
    // the --json output.
    std::fprintf(stderr, "tandrelctl: Tandrel has stopped; nothing more to watch.\n");
    return 0;
}

void printReply(const std::string& cmd, const json& request, const json& r) {
    if (cmd == "status" || cmd == "share" || cmd == "start" || cmd == "port")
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
    // Starts a chain of its own, so a note is printed after the output of any command above. For
    // stop and quit it takes the place of the standard sentence instead of adding to it.
    if (const auto note = text(r, "note"); !note.empty())
        std::printf("%s\n", note.c_str());
    else if (cmd == "stop")
        std::printf("Sharing stopped.\n");
    else if (cmd == "quit")
        std::printf("Tandrel is quitting.\n");
}

} // namespace

int main(int argc, char** argv) {
    Invocation invocation;
    if (auto status = readOptions(argc, argv, invocation))
        return *status;
    auto made = requestFor(invocation);
    if (auto* status = std::get_if<int>(&made))
        return *status;
    const json request = std::get<json>(std::move(made));
    // requestFor() puts "cmd" into every request it returns; the const operator[] relies on that,
    // as it does not create a missing member.
    const std::string cmd = request["cmd"];
    // Has to branch off before the single request below, which would end after one reply.
    if (cmd == "watch")
        return watch(invocation.asJson);

    auto reply = tandrel::requestRunningInstance(tandrel::localControlFolder(), request);
    if (!reply) {
        std::fprintf(stderr, "tandrelctl: Tandrel is not running.\n");
        return exitNotRunning;
    }
    // A reply without "ok" counts as refused.
    const bool ok = reply->value("ok", false);
    // With --json a refusal is printed to stdout as well, in full; only the exit status then tells
    // it from success without reading the reply.
    if (invocation.asJson)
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
