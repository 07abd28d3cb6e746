/*
 * Prepares a process before its loop runs: it raises the descriptor limit, builds the environment
 * from the settings file and takes the control socket. The two steps that can fail return a
 * variant holding either the result or the failure, so the caller decides whether to stop and
 * report it. A failed limit change is only logged.
 */
#include "app/ProgramSetup.h"

#include "app/DefaultServices.h"
#include "app/HostInfo.h"
#include "core/SettingsStore.h"
#include "core/SystemLog.h"
#include "core/UserDirectories.h"

#include <cstdio>
#include <sys/resource.h>

namespace tandrel {

namespace {
void logInfo(const std::string& line) {
    SystemLog::info(line);
}
} // namespace

void raiseDescriptorLimit() {
    rlimit limit{};
    // With a soft limit of 1024 and a hard limit of 4096, the soft one becomes 4096; when they are
    // already equal, nothing is set. Staying within the hard limit needs no privilege.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        SystemLog::error("Could not raise the limit on open files.");
}

void reportCannotStart(const char* program, const std::string& why) {
    SystemLog::error("Cannot start: " + why);
    if (!SystemLog::reachesStderr())
        std::fprintf(stderr, "%s: %s\n", program, why.c_str());
}

std::variant<AppState::Environment, std::string>
defaultEnvironment(std::shared_ptr<MainThreadExecutor> mainThread) {
    auto file = SettingsStore::defaultFile();
    if (auto* problem = std::get_if<std::string>(&file))
        return *problem;
    // Reached only with a path in `file`, since the string alternative has already returned; the
    // same order protects the std::get on `settings` below.
    auto settings = SettingsStore::open(std::get<std::filesystem::path>(file), logInfo);
    if (auto* problem = std::get_if<std::string>(&settings))
        return *problem;
    AppState::Environment environment;
    environment.settings = std::get<std::shared_ptr<SettingsStore>>(std::move(settings));
    environment.mainThread = std::move(mainThread);
    environment.services = std::make_shared<DefaultServices>();
    // A user with neither HOME nor an entry in the password database has a config home only
    // through XDG_CONFIG_HOME; the default shared folder then goes to the root.
    environment.home = UserDirectories().home().value_or("/");
    environment.computerName = computerName();
    return environment;
}

std::variant<std::shared_ptr<LocalControlServer>, LocalControlServer::Failure>
openLocalControl(std::shared_ptr<MainThreadExecutor> mainThread,
                 const std::shared_ptr<InProcessHost>& host, const FrontEndActions& actions) {
    return LocalControlServer::open(
        localControlFolder(), std::move(mainThread),
        [&host, &actions](const nlohmann::json& request,
                          std::function<void(nlohmann::json)> reply) {
            // `host` is captured by reference, so each request sees its current value: null gets
            // this error, and later requests are answered without reopening the socket. Either
            // branch hands `reply` on just once.
            if (!host)
                return reply(nlohmann::json{{"ok", false}, {"error", "Starting up."}});
            answerControlRequest(*host, request, actions, std::move(reply));
        },
        logInfo);
}

} // namespace tandrel
