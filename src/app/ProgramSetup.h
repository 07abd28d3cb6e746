#pragma once

#include "app/AppState.h"
#include "app/ControlCommands.h"
#include "app/InProcessHost.h"
#include "app/LocalControlServer.h"

#include <memory>
#include <variant>

namespace tandrel {

// What tandrel and tandreld share before their loops run.

// Raises the soft limit on open descriptors to the hard limit, so that the caps of the servers,
// not the system's small default, decide when connections are refused.
void raiseDescriptorLimit();

// The real settings file, services, home folder and computer name; why the program cannot start
// when the settings cannot be kept safely or their file cannot be read.
std::variant<AppState::Environment, std::string>
defaultEnvironment(std::shared_ptr<MainThreadExecutor> mainThread);

// Why `program` cannot start, said once: logged, and on stderr only where the log line does not
// already go.
void reportCannotStart(const char* program, const std::string& why);

// Takes the local control socket, which makes this process the only instance before any port is
// bound. Requests are answered with `host`'s actions once it exists; both references must
// outlive the server.
std::variant<std::shared_ptr<LocalControlServer>, LocalControlServer::Failure>
openLocalControl(std::shared_ptr<MainThreadExecutor> mainThread,
                 const std::shared_ptr<InProcessHost>& host, const FrontEndActions& actions);

} // namespace tandrel
