#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tandrel::test {

struct CommandResult {
    int exitCode = -1;
    std::string out;
};

// A tandreld of its own: private HOME, XDG folders and ports, started from the build's bin folder
// and stopped with SIGTERM at the end.
class DaemonProcess {
  public:
    DaemonProcess();
    ~DaemonProcess();

    // Settings to write before start(), as raw JSON member texts ("port" is set already). When
    // empty, start() leaves the settings file as it is.
    std::map<std::string, std::string> settings;
    // Further environment variables of the daemon, set at start().
    std::map<std::string, std::string> addedEnvironment;
    // Starts the daemon and waits until it answers; picks other ports when its own are taken.
    bool start();
    // The daemon is to start on `port` even when it cannot bind it (for a test of that failure):
    // start() then picks no other pair.
    void usePort(std::uint16_t port);
    // The daemon, and tandrelctl through ctl(), run as `uid` (through setpriv, from copies that
    // uid can reach); its folders become that uid's at start(). Root only.
    void runAs(uid_t uid);
    // Sends SIGTERM and returns the exit status.
    int stop();
    // Waits for the daemon to leave by itself and returns the exit status.
    int wait();
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Runs tandrelctl with this daemon's environment; stdout and stderr together. A prefix that
    // makes it another user (setpriv) gets a copy that user can reach; after runAs(), it runs as
    // that uid.
    CommandResult ctl(const std::string& arguments, const std::string& prefix = {}) const;
    // Runs a command line with this daemon's environment; stdout and stderr together.
    CommandResult run(const std::string& commandLine) const;

    std::uint16_t port() const { return port_; }
    const TempDir& dir() const { return dir_; }
    std::filesystem::path home() const { return dir_ / "home"; }
    std::filesystem::path runtime() const { return dir_ / "run"; }
    std::filesystem::path settingsFile() const { return dir_ / "config/tandrel/settings.json"; }
    std::string stderrText() const;
    // Waits for the log (mirrored to stderr, a few milliseconds behind) to show `text`.
    bool logged(const std::string& text) const;
    std::string environment() const; // as "VAR=value ..." for a shell

  private:
    bool launch();
    // The setpriv command line that makes a program runAs()'s uid; empty without one.
    std::string asUser() const;

    TempDir dir_;
    std::uint16_t port_;
    bool portFixed_ = false;
    std::optional<uid_t> uid_;
    pid_t pid_ = -1;
};

std::filesystem::path binDir();

// A copy of the build's `program` in a folder every user may enter, for a test that runs it as
// another user: the build folder may be out of that user's reach (a clone under /root, 0700).
std::filesystem::path programForAnyUser(const std::string& program);

} // namespace tandrel::test
