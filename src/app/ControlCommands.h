#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace tandrel {

class InProcessHost;

// What only the front end can do.
struct FrontEndActions {
    std::function<void()> show; // bring up the panel; absent in the daemon
    std::function<void()> quit; // stop sharing and leave the process
};

// Answers one local control request ({"cmd": ...}) with the host's actions, as the panel calls
// them, and its published state. Runs on the main thread.
nlohmann::json handleControlRequest(InProcessHost& host, const nlohmann::json& request,
                                    const FrontEndActions& actions);

// The same, for every command, also those answered later: "doctor" runs every check first and
// replies once they are done; "port" and "share", once sharing has moved, reply after the checks
// of the new pair or folder. `reply` runs exactly once, on the main thread.
void answerControlRequest(InProcessHost& host, const nlohmann::json& request,
                          const FrontEndActions& actions,
                          std::function<void(nlohmann::json)> reply);

} // namespace tandrel
