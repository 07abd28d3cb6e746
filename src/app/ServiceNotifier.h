#pragma once

#include "app/AppState.h"

#include <memory>
#include <string>

namespace tandrel {

// Tells the service manager how tandreld is doing (systemd's Type=notify): ready once sharing has
// been tried at start, the one-line state each time it changes, stopping on the way out. Without
// NOTIFY_SOCKET in the environment every message goes nowhere. Lives on the main thread.
class ServiceNotifier {
  public:
    explicit ServiceNotifier(std::shared_ptr<AppState> state);
    ~ServiceNotifier();
    ServiceNotifier(const ServiceNotifier&) = delete;
    ServiceNotifier& operator=(const ServiceNotifier&) = delete;

    // Both ports accept by now when sharing started; when it did not, the daemon still answers
    // tandrelctl, so it is ready all the same and its state says why not.
    void ready();
    void stopping();

    // "Sharing FOLDER on ports P (control) and P+1 (HTTP)", or "Not sharing FOLDER", then the
    // folder's notice if there is one.
    static std::string statusLine(const AppState& state);

  private:
    void sendStatus();

    std::shared_ptr<AppState> state_;
    int observer_ = 0;
    bool stopping_ = false;
};

} // namespace tandrel
