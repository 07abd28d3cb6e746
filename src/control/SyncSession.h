#pragma once

#include "control/SessionAdmission.h"

#include <chrono>
#include <memory>

namespace tandrel {

class SyncConnection;
struct SyncServerShared;

// Serves one accepted connection until it ends: the key agreement, then pair, auth, list and
// unpair, each answered in turn. Runs on the session's own thread and closes the connection
// before returning; `ticket` holds the session's place among the unauthenticated ones.
void runSyncSession(std::shared_ptr<SyncServerShared> shared,
                    std::shared_ptr<SyncConnection> connection, SessionAdmission::Ticket ticket,
                    std::chrono::steady_clock::time_point accepted);

} // namespace tandrel
