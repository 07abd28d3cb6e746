#pragma once

#include "app/DoctorBoard.h"
#include "core/LogSink.h"
#include "core/MainThreadExecutor.h"
#include "core/RevisionBox.h"
#include "core/TransferActivity.h"
#include "pairing/PairingStore.h"
#include "services/ServiceFactory.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tandrel {

class SettingsStore;

// The one object that owns the running system: settings, start and stop of sharing, the wiring
// of every service, and the published state the interface shows. Lives on the main thread: every
// method is called there, and every report from a service is posted there.
class AppState : public std::enable_shared_from_this<AppState> {
  public:
    static constexpr std::uint16_t defaultPort = 28765;
    // The shortest time between two transfer reports (see reportTransfers).
    static constexpr std::chrono::milliseconds transferReportInterval{100};
    // How often pairing changes that could not be stored are written again.
    static constexpr std::chrono::seconds storeRetryInterval{5};
    // How long checkConnection waits for a check that is still pending after the doctor's
    // report (the Avahi daemon's answer to a publication) before it answers all the same.
    static constexpr std::chrono::seconds checkingLimit{3};

    struct Environment {
        std::shared_ptr<SettingsStore> settings;
        std::shared_ptr<MainThreadExecutor> mainThread;
        std::shared_ptr<ServiceFactory> services;
        std::filesystem::path home;       // the default folder is home/Tandrel
        std::string computerName;         // sent to devices at pairing
        PairingStore::Hooks pairingHooks; // tests shorten the wrong-code pause
        // Where log lines go; defaults to the system log, which keeps a line's code and
        // parameters in its journal entry.
        DoctorBoard::LogWriter logWriter;
    };

    enum class Property {
        folderURL,
        port,
        isServing,
        pairedClients,
        pairingPIN,
        rateLimitStatus,
        launchAtLoginError,
        usbPathActive,
        isTransferring,
        folderNotice,
        revision,
        failure,
        problems,
        all, // the state as a whole: re-read everything
    };
    using Observer = std::function<void(Property)>;

    // Creates the state, loads settings and starts sharing.
    static std::shared_ptr<AppState> create(Environment environment);
    ~AppState();

    // Observers run on the main thread each time a property is assigned.
    int addObserver(Observer observer);
    void removeObserver(int id);

    const std::filesystem::path& folderURL() const { return folderURL_; }
    // The configured control port; may be out of range when the settings were edited by hand.
    std::int64_t port() const { return port_; }
    bool isServing() const { return isServing_; }
    const std::vector<PairedClient>& pairedClients() const { return pairedClients_; }
    const std::string& pairingPIN() const { return pairingPIN_; }
    const std::optional<std::string>& rateLimitStatus() const { return rateLimitStatus_; }
    // The code of each of these texts, with its parameters (app/HostWords): what a front end says
    // in its own language. Set and cleared with the text.
    const std::optional<Wording>& rateLimitWording() const { return rateLimitWording_; }
    const std::optional<Wording>& folderNoticeWording() const { return folderNoticeWording_; }
    const std::optional<Wording>& failureWording() const { return failureWording_; }
    const std::optional<std::string>& launchAtLoginError() const { return launchAtLoginError_; }
    bool usbPathActive() const { return usbPathActive_; }
    bool isTransferring() const { return isTransferring_; }
    // A problem with the shared folder that the user should see, such as a listing refused as
    // too large; cleared when sharing starts again.
    const std::optional<std::string>& folderNotice() const { return folderNotice_; }
    std::uint64_t revision() const { return revisionBox_->read(); }
    // Why sharing is not running as it should: the last start failed (a port that cannot be
    // bound, say) or the shared folder has gone since. Cleared when sharing starts, or when the
    // folder is back.
    const std::optional<std::string>& failure() const { return failure_; }
    // The latest result of every connection check, in CheckId order.
    const std::vector<CheckResult>& checks() const { return doctorBoard_.results(); }
    // The checks that stand: problems and notes (not those still checking).
    std::vector<CheckResult> problems() const;

    PairingStore& pairingStore() { return *pairingStore_; }
    MainThreadExecutor& mainThread() { return *environment_.mainThread; }

    void refreshPairingState();
    // A listing refused because the folder holds this many files: shown until sharing starts
    // again.
    void showListingRefused(std::size_t files);
    // Starts sharing on the current folder and port; once it runs, stores both.
    void startServing();
    void stopServing();
    // Stores the folder, then restarts sharing on it (the folder dialog's pick, `tandrelctl
    // share`).
    void useFolder(const std::filesystem::path& folder);
    // Stores the control port (HTTP on the next one), then restarts sharing on the new pair (the
    // panel's port setting, `tandrelctl port`).
    void choosePort(std::uint16_t port);
    void persistSettings();
    // Asks the store for a new pairing code and shows it.
    void regeneratePIN();
    // A revocation that holds: the device's sessions and transfers have ended and its pairing is
    // gone. unsavedNote tells the user when the removal is not stored yet; it is then retried
    // until it is.
    struct Revoked {
        std::optional<std::string> unsavedNote;
    };
    enum class RevokeError { unknownClient };
    // The panel's trash button and `tandrelctl revoke`.
    std::variant<Revoked, RevokeError> revokeClient(const std::string& clientId);
    void applyRevision(std::uint64_t revision);
    void setLaunchAtLoginError(std::optional<std::string> error);
    // Writes or removes the tray app's autostart entry; a failure shows in launchAtLoginError.
    void setLaunchAtLogin(bool enabled);
    // Read back from the autostart entry each time.
    bool launchAtLogin() const;
    void logLine(const std::string& line);
    // Runs every connection check now; `done` runs on the main thread once checks() holds the
    // answer and no check is pending any more, or checkingLimit after the question at the latest.
    void checkConnection(std::function<void()> done);

  private:
    // Starts every service on folderURL_ and port_, in order, after stopping them; whether
    // sharing runs. Stores nothing: startServing and useFolder each write the settings once.
    bool startServices();
    void logPorts();
    // Ends every control session and every file transfer of a client that is no longer paired.
    void endClientSessions(const std::string& clientId);
    explicit AppState(Environment environment);
    void initialise();
    // An error line, with the code of the problem it tells of.
    void logError(const std::string& line, const std::optional<Wording>& wording);
    // A start that cannot go on: logs the reason, publishes it and stops what had started.
    bool serveFailed(const Wording& reason);
    // The failure's text (from its code) and its code, or neither.
    void setFailure(std::optional<Wording> reason);
    void announce(Property property);
    void reportTransfers();
    // Asks the doctor about the current folder and port; its report arrives later.
    void askDoctor();
    void applyDoctorReport(const DoctorReport& report);
    void answerDoctorWaiters();
    // Writes unsaved pairing changes again every storeRetryInterval until they are stored.
    void retryUnsavedPairing();
    // Posts work to the main thread that runs only if this AppState still exists. Services may
    // outlive the state, so their callbacks hold one of these, never `this`.
    struct MainPoster {
        std::weak_ptr<AppState> weak;
        std::shared_ptr<MainThreadExecutor> executor;
        void operator()(std::function<void(AppState&)> work) const;
        // The same, once `delay` has passed; called on the main thread.
        void after(std::chrono::milliseconds delay, std::function<void(AppState&)> work) const;
        // The work, run only while the state exists.
        std::function<void()> guarded(std::function<void(AppState&)> work) const;
    };
    MainPoster poster();
    template <class T> void assign(T& field, T value, Property property);

    Environment environment_;
    std::shared_ptr<SettingsStore> settings_;

    std::filesystem::path folderURL_;
    std::int64_t port_ = defaultPort;
    bool isServing_ = false;
    std::vector<PairedClient> pairedClients_;
    std::string pairingPIN_ = "------";
    std::optional<std::string> rateLimitStatus_;
    std::optional<Wording> rateLimitWording_;
    std::optional<std::string> launchAtLoginError_;
    bool usbPathActive_ = false;
    bool isTransferring_ = false;
    std::optional<std::string> folderNotice_;
    std::optional<Wording> folderNoticeWording_;
    std::optional<std::string> failure_;
    std::optional<Wording> failureWording_;

    std::shared_ptr<PairingStore> pairingStore_;
    std::shared_ptr<ControlService> server_;
    std::shared_ptr<FileService> fileHTTPServer_;
    std::shared_ptr<UsbBridgeService> usbBridge_;
    std::shared_ptr<AdvertiserService> bonjour_;
    std::shared_ptr<RevisionWatcherService> folderWatcher_;
    std::shared_ptr<RevisionBox> revisionBox_;
    std::shared_ptr<TransferActivity> transferActivity_;
    // A transfer report is posted or holding back the next one (see reportTransfers).
    std::shared_ptr<std::atomic<bool>> transferReportPending_ =
        std::make_shared<std::atomic<bool>>(false);

    bool pairingRetryPending_ = false;

    std::shared_ptr<DoctorService> doctor_;
    DoctorBoard doctorBoard_;
    std::uint64_t doctorTicket_ = 0;
    // checkConnection callers, each with the ticket of the question that answers it.
    struct DoctorWaiter {
        std::uint64_t ticket = 0;
        std::uint64_t id = 0;
        bool overdue = false; // checkingLimit has passed: answered even while checking
        std::function<void()> done;
    };
    std::vector<DoctorWaiter> doctorWaiters_;
    std::uint64_t doctorWaiterCount_ = 0;
    // The latest question the doctor has answered.
    std::uint64_t answeredTicket_ = 0;

    std::map<int, Observer> observers_;
    int nextObserverId_ = 1;
};

} // namespace tandrel
