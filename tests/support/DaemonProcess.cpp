/*
 * Runs tandreld as a child process in a private folder tree and talks to it through tandrelctl.
 * start() calls launch(), which writes the settings, forks and polls "status" until the daemon
 * answers; stop() sends SIGTERM and lets wait() collect the exit status. pid_ ties these together:
 * it is positive while there is a child to collect and goes back to -1 once that is done, so a
 * collected pid is not signalled again. Settings, port, user and added environment take effect at
 * launch, so they have to be set before start().
 */
#include "support/DaemonProcess.h"

#include "support/Eventually.h"
#include "support/PortPair.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tandrel::test {

std::filesystem::path binDir() {
    if (const char* dir = std::getenv("TANDREL_BIN_DIR"))
        return dir;
    // A relative path: without the variable, the tests must run from the folder that contains
    // build/.
    return "build/bin";
}

std::filesystem::path programForAnyUser(const std::string& program) {
    namespace fs = std::filesystem;
    // One folder for the whole test program, removed when it exits.
    static const TempDir folder;
    const fs::path copy = folder / program;
    if (!fs::exists(copy)) {
        // Opens the folder to everyone for reading and entering (0755), so that another uid can
        // reach the copies.
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
        fs::copy_file(binDir() / program, copy);
        fs::permissions(copy,
                        fs::perms::others_read | fs::perms::others_exec | fs::perms::group_read |
                            fs::perms::group_exec,
                        fs::perm_options::add);
    }
    return copy;
}

DaemonProcess::DaemonProcess() : port_(freePortPair()) {
    std::filesystem::create_directories(home());
    std::filesystem::create_directories(runtime());
    // The XDG rules want the runtime folder open to its owner alone (0700).
    std::filesystem::permissions(runtime(), std::filesystem::perms::owner_all);
    settings["port"] = std::to_string(port_);
}

DaemonProcess::~DaemonProcess() {
    if (pid_ > 0)
        stop();
}

std::string DaemonProcess::environment() const {
    return "HOME=" + home().string() + " XDG_CONFIG_HOME=" + (dir_ / "config").string() +
           " XDG_RUNTIME_DIR=" + runtime().string();
}

void DaemonProcess::usePort(std::uint16_t port) {
    port_ = port;
    settings["port"] = std::to_string(port_);
    portFixed_ = true;
}

void DaemonProcess::runAs(uid_t uid) {
    uid_ = uid;
}

std::string DaemonProcess::asUser() const {
    if (!uid_)
        return {};
    const auto id = std::to_string(*uid_);
    // --clear-groups drops the supplementary groups of the calling root, which would otherwise
    // stay with the new uid.
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups";
}

bool DaemonProcess::start() {
    if (portFixed_)
        return launch();
    // The pair of ports was free when it was picked, but another test may take either before the
    // daemon binds it; a bind failure is answered with another pair.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // Only a logged bind failure leads to another round. The slow logged() check, which may
        // wait for its full time limit, is reached only when the status does not report sharing.
        if (!launch())
            return false;
        // Sharing has been tried by the time the instance answers; a failure reaches the log
        // mirror a moment later.
        if (ctl("status").out.find("Sharing:  yes") != std::string::npos ||
            !logged("Serve failed: ") ||
            stderrText().find("Serve failed: Could not bind port") == std::string::npos)
            return true;
        stop();
        port_ = freePortPair();
        settings["port"] = std::to_string(port_);
    }
    return false;
}

bool DaemonProcess::launch() {
    std::filesystem::create_directories(settingsFile().parent_path());
    if (!settings.empty()) {
        std::ofstream out(settingsFile());
        out << "{";
        const char* separator = "";
        for (const auto& [key, value] : settings) {
            // Values go in as raw JSON, so a text value must bring its own quotes; {"port": 8080}
            // comes from the plain text 8080.
            out << separator << "\"" << key << "\": " << value;
            separator = ", ";
        }
        out << "}\n";
    }
    if (uid_) {
        // The user's own folders, as a login gives them.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
            if (::lchown(entry.path().c_str(), *uid_, *uid_) != 0)
                return false;
        // The iteration above covers what is inside the folder but not the folder itself.
        if (::chown(dir_.path().c_str(), *uid_, *uid_) != 0)
            return false;
    }
    const std::string daemon =
        (uid_ ? programForAnyUser("tandreld") : binDir() / "tandreld").string();
    const std::string errFile = (dir_ / "tandreld.err").string();
    const std::string id = uid_ ? std::to_string(*uid_) : "";
    const std::string reuid = "--reuid=" + id, regid = "--regid=" + id;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
        // Applied after the three fixed variables, so an entry of the same name replaces them.
        for (const auto& [name, value] : addedEnvironment)
            ::setenv(name.c_str(), value.c_str(), 1);
        // O_TRUNC empties the log at each launch, so start() cannot mistake the bind failure of an
        // earlier attempt for a new one.
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        // setpriv replaces itself with the daemon, so pid_ is the daemon's own pid and SIGTERM
        // reaches it directly.
        if (uid_)
            ::execlp("setpriv", "setpriv", reuid.c_str(), regid.c_str(), "--clear-groups",
                     daemon.c_str(), static_cast<char*>(nullptr));
        else
            ::execl(daemon.c_str(), daemon.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Ready once the control socket answers, which it does after sharing has started or failed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ctl("status").exitCode == 0)
            return true;
        int status = 0;
        // With WNOHANG this returns 0 while the child runs. A daemon that exits early is collected
        // here, which ends the wait long before the 60 s are over.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid_ stays set after a timeout, so the destructor still stops the child.
    return false;
}

int DaemonProcess::wait() {
    if (pid_ <= 0)
        return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // Follows the shell's convention: a daemon killed by SIGTERM (15) gives 143, one that handles
    // the signal gives its own exit code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int DaemonProcess::stop() {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, SIGTERM);
    return wait();
}

CommandResult DaemonProcess::ctl(const std::string& arguments, const std::string& prefix) const {
    // An explicit prefix takes the place of the runAs() user instead of adding to it.
    const std::string user = prefix.empty() ? asUser() : prefix;
    const auto program = user.empty() ? binDir() / "tandrelctl" : programForAnyUser("tandrelctl");
    return run(user + " " + program.string() + " " + arguments);
}

CommandResult DaemonProcess::run(const std::string& commandLine) const {
    const std::string command = "env " + environment() + " " + commandLine + " 2>&1";
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> chunk{};
    // Reads until the command closes its output, so a long output cannot block it while pclose()
    // waits for its end.
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool DaemonProcess::logged(const std::string& text) const {
    // Reads the whole file again at each poll, since the daemon is still appending to it.
    return eventually([&] { return stderrText().find(text) != std::string::npos; });
}

std::string DaemonProcess::stderrText() const {
    std::ifstream in(dir_ / "tandreld.err");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace tandrel::test
