/*
 * Runs sharing for the whole app: loads the stored folder and port, starts and stops the services
 * on them, and keeps the values that observers read. Service callbacks hold a weak reference and
 * post their work to the main thread, where it changes the fields and announces each change. A
 * start first stops what runs, then brings up control, HTTP, USB, watcher and advertiser in that
 * order; a refused port or a server that fails to start undoes it all through serveFailed. Pairing
 * changes go to the store first, and refreshPairingState then copies the result into the published
 * fields. Doctor questions carry rising tickets, which match late reports to the callers waiting
 * for them.
 */
#include "app/AppState.h"

#include "app/AutostartEntry.h"
#include "app/HostWords.h"
#include "core/SettingsStore.h"
#include "core/SystemLog.h"
#include "usb/USBDevicePort.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace tandrel {

namespace {
// Both keys are written by persistSettings and read by initialise. A renamed key leaves the user's
// stored choice unread, and the default is taken instead.
constexpr const char* keyFolderPath = "folderPath";
constexpr const char* keyPort = "port";
constexpr const char* bonjourName = "Tandrel";

// The standardized form the servers compare paths against: absolute, no "." or "..", no
// trailing "/".
std::filesystem::path standardized(const std::filesystem::path& p) {
    // Works on the text alone: symlinks are not resolved and the folder need not exist.
    // "/srv/a/../share/" becomes "/srv/share/", and the loop then drops the slash. The size test
    // keeps the root "/" from becoming empty.
    auto normal = p.lexically_normal();
    auto text = normal.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

Wording unsavedPairingNote(const std::string& reason) {
    return {"pairing.unsaved", {{"reason", reason}}};
}

// A running lockout hides the attempt count. Without one, 3 wrong codes against a limit of 5 would
// give attempts 3, limit 5, left 2.
std::optional<Wording> wrongCodesWording(const std::optional<PairingStore::WrongCodes>& codes) {
    if (!codes)
        return std::nullopt;
    if (codes->lockedSeconds > 0)
        return Wording{"pairing.lockedOut", {{"seconds", std::to_string(codes->lockedSeconds)}}};
    return Wording{"pairing.wrongCodes",
                   {{"attempts", std::to_string(codes->attempts)},
                    {"limit", std::to_string(PairingStore::maxWrongCodes)},
                    {"left", std::to_string(PairingStore::maxWrongCodes - codes->attempts)}}};
}

std::optional<std::string> textOf(const std::optional<Wording>& wording) {
    return wording ? std::optional<std::string>(englishText(*wording)) : std::nullopt;
}
} // namespace

// Two steps, because initialise hands out weak references to this object, and weak_from_this is
// empty until a shared_ptr owns it. The constructor therefore must not start anything that needs
// poster().
std::shared_ptr<AppState> AppState::create(Environment environment) {
    std::shared_ptr<AppState> state(new AppState(std::move(environment)));
    state->initialise();
    return state;
}

namespace {
AppState::Environment withLogWriter(AppState::Environment environment) {
    if (!environment.logWriter)
        environment.logWriter = [](bool isError, const std::string& line,
                                   const std::optional<Wording>& wording) {
            SystemLog::write(isError ? LogLevel::error : LogLevel::info, line,
                             wording ? std::optional<LogCode>({wording->code, wording->params})
                                     : std::nullopt);
        };
    return environment;
}
} // namespace

// The log writer is filled in while environment_ is built. Members are built in the order the
// class declares them, so environment_ must stay ahead of settings_ and doctorBoard_, which read
// from it.
AppState::AppState(Environment environment)
    : environment_(withLogWriter(std::move(environment))), settings_(environment_.settings),
      doctorBoard_(environment_.logWriter) {}

AppState::~AppState() = default;

// Callbacks are connected before startServing, so the first reports of the services are not lost.
// The pairing store must exist by then too, since the server id and the gate come from it.
void AppState::initialise() {
    pairingStore_ = std::make_shared<PairingStore>(settings_, environment_.pairingHooks);
    auto& services = *environment_.services;
    bonjour_ = services.makeAdvertiser();
    folderWatcher_ = services.makeRevisionWatcher();
    revisionBox_ = std::make_shared<RevisionBox>();
    transferActivity_ = std::make_shared<TransferActivity>();

    if (auto stored = settings_->text(keyFolderPath))
        folderURL_ = *stored;
    else
        folderURL_ = environment_.home / "Tandrel";
    // A missing, zero or negative port falls back to the default. One that is too high, such as
    // 70000, is kept, so that startServices refuses it and the user sees why.
    const std::int64_t storedPort = settings_->integer(keyPort).value_or(0);
    port_ = storedPort >= 1 ? storedPort : defaultPort;

    // A failure does not end the launch. With sharing up, applyRevision reports a folder that is
    // not there.
    std::error_code ignored;
    std::filesystem::create_directories(folderURL_, ignored);

    const MainPoster post = poster();
    if (folderWatcher_)
        folderWatcher_->setOnRevisionChange([post](std::uint64_t revision) {
            post([revision](AppState& self) { self.applyRevision(revision); });
        });
    // The callback owns a share of the flag, so it can run after this object has gone. Only the
    // change that turns the flag from false to true posts a report; the argument is ignored
    // because reportTransfers reads the depth itself.
    transferActivity_->setOnChange([post, pending = transferReportPending_](bool) {
        if (!pending->exchange(true))
            post([](AppState& self) { self.reportTransfers(); });
    });
    if (bonjour_)
        bonjour_->setOnStatus([post](const AdvertiserStatus& status) {
            post([status](AppState& self) {
                if (self.doctorBoard_.setAdvertiser(status)) {
                    self.announce(Property::problems);
                    self.answerDoctorWaiters();
                }
            });
        });
    DoctorConfig doctor;
    doctor.onReport = [post](DoctorReport report) {
        post([report = std::move(report)](AppState& self) { self.applyDoctorReport(report); });
    };
    doctor_ = services.makeDoctor(std::move(doctor));
    if (doctor_)
        doctor_->start();

    refreshPairingState();
    startServing();
}

// Small files start and end transfers thousands of times a second, and every report would wake
// the main thread. So one report is under way at a time: it applies the count as it then
// stands, and the next may follow only once transferReportInterval has passed, when the count
// is read again. The last state always arrives, at most that interval late.
void AppState::reportTransfers() {
    const bool active = transferActivity_->depth() > 0;
    if (isTransferring_ != active)
        assign(isTransferring_, active, Property::isTransferring);
    poster().after(transferReportInterval, [](AppState& self) {
        // Cleared before the count is read: a change after the read reports itself.
        self.transferReportPending_->store(false);
        const bool now = self.transferActivity_->depth() > 0;
        // A change on another thread may have set the flag since it was cleared and posted its own
        // report. The exchange then returns true and this one is dropped, so two reports never run
        // side by side.
        if (now != self.isTransferring_ && !self.transferReportPending_->exchange(true))
            self.reportTransfers();
    });
}

void AppState::MainPoster::operator()(std::function<void(AppState&)> work) const {
    executor->post(guarded(std::move(work)));
}

void AppState::MainPoster::after(std::chrono::milliseconds delay,
                                 std::function<void(AppState&)> work) const {
    executor->postAfter(delay, guarded(std::move(work)));
}

std::function<void()> AppState::MainPoster::guarded(std::function<void(AppState&)> work) const {
    // The lock keeps the state alive while the work runs. If the state has gone, the work is
    // dropped without a word, so nothing that must happen may depend on it.
    return [weak = weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    };
}

AppState::MainPoster AppState::poster() {
    return {weak_from_this(), environment_.mainThread};
}

// Ids count up from 1 and are not reused, so removing an observer twice cannot remove somebody
// else's.
int AppState::addObserver(Observer observer) {
    const int id = nextObserverId_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void AppState::removeObserver(int id) {
    observers_.erase(id);
}

// Because the round runs over a copy, an observer removed during it may still be called once more,
// and one added during it is first called at the next announcement.
void AppState::announce(Property property) {
    // Copy first: an observer may add or remove observers.
    auto observers = observers_;
    for (auto& [id, observer] : observers)
        observer(property);
}

// The field is set before observers run, so they read the new value. An equal value is announced
// as well; callers that want silence compare first, as reportTransfers does.
template <class T> void AppState::assign(T& field, T value, Property property) {
    field = std::move(value);
    announce(property);
}

void AppState::refreshPairingState() {
    assign(pairedClients_, pairingStore_->clients(), Property::pairedClients);
    assign(pairingPIN_, pairingStore_->pin(), Property::pairingPIN);
    // The pairing status line shows first that a removal is not stored yet: after a restart the
    // device would be let in again.
    auto status = wrongCodesWording(pairingStore_->wrongCodes());
    if (auto unsaved = pairingStore_->unsavedReason()) {
        status = unsavedPairingNote(*unsaved);
        retryUnsavedPairing();
    }
    // Set before the text is assigned, because that assignment announces: an observer then finds
    // code and text in step.
    rateLimitWording_ = status;
    assign(rateLimitStatus_, textOf(status), Property::rateLimitStatus);
}

// One timer at a time, however often the pairing state is refreshed meanwhile.
void AppState::retryUnsavedPairing() {
    if (pairingRetryPending_)
        return;
    pairingRetryPending_ = true;
    poster().after(storeRetryInterval, [](AppState& self) {
        // Cleared before the refresh below, which calls this method again if changes are still
        // unsaved. Left set, it would end the retries after the first.
        self.pairingRetryPending_ = false;
        if (!self.pairingStore_->saveNow() && !self.pairingStore_->unsavedReason())
            self.logLine("Pairing changes saved");
        self.refreshPairingState();
    });
}

void AppState::regeneratePIN() {
    pairingStore_->regeneratePIN();
    refreshPairingState();
}

// The doctor is asked whether or not the start worked, so a failed start gets its checks too.
// Settings are stored only after a start that worked.
void AppState::startServing() {
    const bool started = startServices();
    askDoctor();
    if (!started)
        return;
    persistSettings();
    logPorts();
}

std::vector<CheckResult> AppState::problems() const {
    std::vector<CheckResult> standing;
    for (const auto& result : checks())
        if (result.level == CheckLevel::problem || result.level == CheckLevel::note)
            standing.push_back(result);
    return standing;
}

void AppState::askDoctor() {
    if (!doctor_)
        return;
    DoctorQuestion question;
    question.folder = standardized(folderURL_);
    // The configured port can be out of range, and a bare cast would wrap 70000 to 4464 and check
    // a port nobody chose. The clamp gives 65534, the highest that leaves room for HTTP above it.
    question.controlPort = static_cast<std::uint16_t>(std::clamp<std::int64_t>(port_, 1, 65534));
    question.standardPorts = port_ == defaultPort;
    question.watchLimitReached = folderWatcher_ && folderWatcher_->watchLimitReached();
    // Raised before use, so the first question is 1 and the initial answeredTicket_ of 0 answers
    // no waiter.
    question.ticket = ++doctorTicket_;
    doctor_->check(std::move(question));
}

void AppState::checkConnection(std::function<void()> done) {
    // Without a doctor the callback runs at once, before this method returns.
    if (!doctor_)
        return done();
    askDoctor();
    const auto id = ++doctorWaiterCount_;
    // doctorTicket_ is the question just asked, so a report on an earlier one does not answer this
    // caller.
    doctorWaiters_.push_back({doctorTicket_, id, false, std::move(done)});
    // A check that stays pending (a daemon that never answers) holds the answer only so long.
    poster().after(checkingLimit, [id](AppState& self) {
        for (auto& waiter : self.doctorWaiters_)
            waiter.overdue = waiter.overdue || waiter.id == id;
        self.answerDoctorWaiters();
    });
}

void AppState::applyDoctorReport(const DoctorReport& report) {
    // Never moves back, so a late report on an older question cannot make an answered one look
    // open.
    answeredTicket_ = std::max(answeredTicket_, report.ticket);
    if (doctorBoard_.setReport(report.results))
        announce(Property::problems);
    answerDoctorWaiters();
}

void AppState::answerDoctorWaiters() {
    const auto& results = checks();
    const bool checking = std::any_of(results.begin(), results.end(), [](const CheckResult& r) {
        return r.level == CheckLevel::pending;
    });
    // Answered in the order asked; a waiter may ask again, so the list is taken first.
    auto waiters = std::move(doctorWaiters_);
    doctorWaiters_.clear();
    for (auto& waiter : waiters) {
        // A report answers its own ticket and every lower one: after ticket 4, waiters on 2 and 3
        // are answered too, provided no check is pending or their time is up.
        if (waiter.ticket <= answeredTicket_ && (!checking || waiter.overdue))
            waiter.done();
        else
            doctorWaiters_.push_back(std::move(waiter));
    }
}

bool AppState::startServices() {
    // Frees the ports first, so that a restart on the same port can bind it again. Sharing
    // therefore also ends when the new port turns out to be unusable.
    stopServing();

    // The HTTP server listens on the next port, so the control port must leave room for it.
    if (port_ < 1 || port_ > 65534)
        return serveFailed({"host.portOutOfRange", {{"port", std::to_string(port_)}}});
    const auto controlPort = static_cast<std::uint16_t>(port_);
    auto& services = *environment_.services;
    const MainPoster post = poster();
    // Holds a copy of the writer, not this object, and calls it directly on the service's calling
    // thread instead of posting.
    const LogSink onLog = [writer = environment_.logWriter](const std::string& line) {
        writer(false, line, std::nullopt);
    };

    // The gate's functions ask the store directly and answer their caller at once; only the
    // updates of this object are posted. Once the store has gone they refuse: wrong PIN, failed
    // auth, nothing unpaired.
    PairingGate gate;
    std::weak_ptr<PairingStore> store = pairingStore_;
    gate.pair = [post, store](const std::string& id, const std::string& name,
                              const std::string& pin, std::optional<ClientDeviceKind> kind) {
        auto strong = store.lock();
        PairResult result =
            strong ? strong->pair(id, name, pin, kind) : PairResult(PairError::wrongPIN());
        post([](AppState& self) { self.refreshPairingState(); });
        return result;
    };
    gate.auth = [store](const std::string& id, const std::string& token) {
        auto strong = store.lock();
        return strong ? strong->auth(id, token) : AuthOutcome::fail;
    };
    gate.unpair = [post, store](const std::string& id, const std::string& token) {
        auto strong = store.lock();
        const bool removed = strong && strong->unpair(id, token);
        post([id, removed](AppState& self) {
            self.refreshPairingState();
            // Sessions are ended only after a real removal, so a request with a wrong token cannot
            // cut off a paired device.
            if (removed)
                self.endClientSessions(id);
        });
        return removed;
    };
    std::weak_ptr<RevisionBox> box = revisionBox_;
    RevisionProvider revision = [box] {
        auto strong = box.lock();
        return strong ? strong->read() : std::uint64_t{1};
    };

    // Shown until sharing starts again (another folder, another port).
    folderNoticeWording_.reset();
    assign(folderNotice_, std::optional<std::string>{}, Property::folderNotice);
    if (doctorBoard_.setListingRefused(std::nullopt))
        announce(Property::problems);
    const auto notice = [post](std::size_t files) {
        post([files](AppState& self) { self.showListingRefused(files); });
    };

    // Normalised here once; every server and the watcher take the folder as given.
    const std::filesystem::path root = standardized(folderURL_);
    ControlServerConfig control{
        root,
        controlPort,
        pairingStore_->serverId(),
        environment_.computerName.empty() ? "Mac" : environment_.computerName,
        gate,
        revision,
        onLog,
        [post] { post([](AppState& self) { self.refreshPairingState(); }); },
        notice};
    // A factory may return null, and that service is then left out. The member is set only after
    // start succeeds, so stopServing never meets a server that did not start.
    if (auto server = services.makeControlServer(std::move(control))) {
        if (auto failure = server->start())
            return serveFailed(startFailureWording(*failure));
        server_ = std::move(server);
    }

    // The range check above keeps this at 65535 or below. HTTP uses the same auth function as the
    // control server, so one pairing serves both.
    FileServerConfig files{root, static_cast<std::uint16_t>(controlPort + 1), gate.auth, onLog,
                           transferActivity_};
    if (auto fileServer = services.makeFileServer(std::move(files))) {
        // The control server is already running here; serveFailed stops it, so sharing never runs
        // on half of the port pair.
        if (auto failure = fileServer->start())
            return serveFailed(startFailureWording(*failure));
        fileHTTPServer_ = std::move(fileServer);
    }

    UsbBridgeConfig usb{root,
                        pairingStore_->serverId(),
                        revision,
                        onLog,
                        transferActivity_,
                        [post](bool active) {
                            post([active](AppState& self) {
                                if (self.usbPathActive_ != active)
                                    self.assign(self.usbPathActive_, active,
                                                Property::usbPathActive);
                            });
                        },
                        notice,
                        {}};
    // Unlike the two servers above, the bridge cannot make the start fail here.
    if (auto bridge = services.makeUsbBridge(std::move(usb))) {
        bridge->start();
        usbBridge_ = std::move(bridge);
    }

    // Must come before applyRevision below, which looks for a missing folder only while serving.
    // The old failure is cleared first as well, so that one found there stays visible.
    assign(isServing_, true, Property::isServing);
    if (failure_)
        setFailure(std::nullopt);

    if (folderWatcher_) {
        folderWatcher_->start(root);
        applyRevision(folderWatcher_->revision());
    }
    if (bonjour_) {
        bonjour_->setOnLog(onLog);
        // Published last: the control port is already listening, and the box holds the revision
        // just read from the watcher.
        bonjour_->publish(controlPort, bonjourName, revisionBox_->read());
        // Checking until the Avahi daemon answers: what is said of sharing meanwhile (the reply
        // to `tandrelctl start`) must not call DNS-SD fine.
        if (doctorBoard_.setAdvertiser(
                {AdvertiserStatus::State::publishing, bonjourName, bonjourName, {}}))
            announce(Property::problems);
    }
    return true;
}

void AppState::logPorts() {
    logLine("Control :" + std::to_string(port_) + " \u00B7 HTTP :" + std::to_string(port_ + 1) +
            " \u00B7 USB :" + std::to_string(usbDevicePort));
}

// May be called when nothing runs. The watcher and the advertiser were made once and are only
// paused, while the servers and the bridge are dropped and built anew at the next start. A
// standing failure text is left alone.
void AppState::stopServing() {
    if (folderWatcher_)
        folderWatcher_->stop();
    if (bonjour_)
        bonjour_->withdraw();
    if (usbBridge_) {
        usbBridge_->stop();
        usbBridge_.reset();
    }
    assign(usbPathActive_, false, Property::usbPathActive);
    transferActivity_->reset();
    assign(isTransferring_, false, Property::isTransferring);
    if (fileHTTPServer_) {
        fileHTTPServer_->stop();
        fileHTTPServer_.reset();
    }
    if (server_) {
        server_->stop();
        server_.reset();
    }
    assign(isServing_, false, Property::isServing);
}

void AppState::useFolder(const std::filesystem::path& folder) {
    assign(folderURL_, folder.is_absolute() ? standardized(folder) : folder, Property::folderURL);
    // Stored first, and so even when sharing cannot start on it: the choice is the user's. One
    // write: the start below does not store the settings again.
    persistSettings();
    const bool started = startServices();
    askDoctor();
    if (started)
        logPorts();
}

// Port 65535 is stored but then refused, because HTTP would need 65536.
void AppState::choosePort(std::uint16_t port) {
    assign(port_, std::int64_t{port}, Property::port);
    // Stored even when the new pair cannot be bound either: the choice is the user's.
    persistSettings();
    const bool started = startServices();
    askDoctor();
    if (started)
        logPorts();
}

void AppState::persistSettings() {
    settings_->set({{keyFolderPath, folderURL_.string()}, {keyPort, port_}});
}

std::variant<AppState::Revoked, AppState::RevokeError>
AppState::revokeClient(const std::string& clientId) {
    // Searches the published list, so an id counts as known only if the last refresh saw it.
    const auto found =
        std::find_if(pairedClients_.begin(), pairedClients_.end(),
                     [&](const PairedClient& client) { return client.clientId == clientId; });
    if (found == pairedClients_.end())
        return RevokeError::unknownClient;
    // A copy: the refresh below replaces the list it is in.
    const PairedClient client = *found;
    // The removal comes before the sessions are ended. The other way round, a dropped device could
    // reconnect with a pairing that still holds.
    const auto unsaved = pairingStore_->removeClient(client.clientId, true);
    refreshPairingState();
    endClientSessions(client.clientId);
    logLine("Revoked " + client.name);
    if (!unsaved)
        return Revoked{};
    // Still a success for the caller: the pairing is gone from the running store, and the refresh
    // above has already set up the retry.
    logError("Revoked " + client.name + ", but not yet saved: " + *unsaved,
             unsavedPairingNote(*unsaved));
    return Revoked{englishText(unsavedPairingNote(*unsaved))};
}

void AppState::endClientSessions(const std::string& clientId) {
    if (server_)
        server_->dropLiveSession(clientId);
    if (fileHTTPServer_)
        fileHTTPServer_->dropClient(clientId);
}

void AppState::applyRevision(std::uint64_t revision) {
    // Compared before the write, which would otherwise hide the change. startServices passes the
    // watcher's current revision, which may be the one already known.
    const bool changed = revisionBox_->read() != revision;
    revisionBox_->write(revision);
    if (bonjour_)
        bonjour_->updateRevision(revision);
    if (changed)
        announce(Property::revision);
    // The watcher reports the folder leaving its path like any change. The services keep
    // running, so that a folder put back at the path is shared again, but devices see nothing
    // meanwhile and the user must not take that for sharing.
    if (!isServing_)
        return;
    std::error_code ec;
    std::optional<Wording> gone;
    // The error_code form does not throw, and a folder that cannot be examined counts as gone.
    if (!std::filesystem::is_directory(folderURL_, ec))
        gone = Wording{"host.folderMissing", {{"path", folderURL_.string()}}};
    // While serving, the only failure that can stand is the missing folder. So a folder that stays
    // away is logged once, and one that returns gives an empty value here, which differs and
    // clears the failure.
    if (gone != failureWording_) {
        if (gone)
            logError("Serve failed: " + englishText(*gone), gone);
        setFailure(std::move(gone));
    }
}

// Whether autostart is on has no property of its own, so the second announcement makes observers
// read launchAtLogin again.
void AppState::setLaunchAtLoginError(std::optional<std::string> error) {
    assign(launchAtLoginError_, std::move(error), Property::launchAtLoginError);
    announce(Property::all);
}

void AppState::setLaunchAtLogin(bool enabled) {
    const auto entry = AutostartEntry::standard();
    setLaunchAtLoginError(enabled ? entry.enable() : entry.disable());
}

bool AppState::launchAtLogin() const {
    return AutostartEntry::standard().isEnabled();
}

void AppState::logLine(const std::string& line) {
    environment_.logWriter(false, line, std::nullopt);
}

void AppState::showListingRefused(std::size_t files) {
    Wording notice{"host.listingTooLarge", {{"count", std::to_string(files)}}};
    // The count is part of the wording: a second refusal at 120000 files returns here, while one
    // at 120001 is shown. A restart clears the stored wording, so the same count then shows again.
    if (folderNoticeWording_ == notice)
        return;
    // Logged once per folder and count, as a problem of the doctor's board: every refused
    // listing repeats it.
    folderNoticeWording_ = notice;
    assign(folderNotice_, textOf(folderNoticeWording_), Property::folderNotice);
    if (doctorBoard_.setListingRefused(files))
        announce(Property::problems);
}

// Stops before publishing the reason, so observers of the failure already find isServing false.
// The result is always false, which lets startServices return it directly.
bool AppState::serveFailed(const Wording& reason) {
    logError("Serve failed: " + englishText(reason), reason);
    stopServing();
    setFailure(reason);
    return false;
}

void AppState::setFailure(std::optional<Wording> reason) {
    // Code before text, since assigning the text runs the observers.
    failureWording_ = std::move(reason);
    assign(failure_, textOf(failureWording_), Property::failure);
}

void AppState::logError(const std::string& line, const std::optional<Wording>& wording) {
    environment_.logWriter(true, line, wording);
}

} // namespace tandrel
