/*
 * Supplies fake services that do no real work and record what is asked of them in one shared
 * FakeServices. Configs and callbacks handed over by the code under test are kept there too, so a
 * test can fire them as the real service would. Most starts and stops go into a single event list,
 * which shows their order across services. Each make function returns a fake or null as its build
 * setting says, and some first defer to a real factory if the test has set one. The fakes hold a
 * plain reference to the FakeServices, which must outlive them.
 */
#include "app/support/FakeServices.h"

namespace tandrel::test {

namespace {

struct FakeControl : ControlService {
    FakeServices& r;
    explicit FakeControl(FakeServices& r) : r(r) {}
    std::optional<StartFailure> start() override {
        r.events.push_back("control.start");
        // An empty value means the start succeeded; a test sets a failure beforehand to make it
        // fail. The event is recorded in both cases.
        return r.controlFailure;
    }
    void stop() override { r.events.push_back("control.stop"); }
    void dropLiveSession(const std::string& id) override {
        r.events.push_back("control.drop " + id);
    }
};

struct FakeFiles : FileService {
    FakeServices& r;
    explicit FakeFiles(FakeServices& r) : r(r) {}
    std::optional<StartFailure> start() override {
        r.events.push_back("http.start");
        return r.fileFailure;
    }
    void stop() override { r.events.push_back("http.stop"); }
};

struct FakeUsb : UsbBridgeService {
    FakeServices& r;
    explicit FakeUsb(FakeServices& r) : r(r) {}
    void start() override { r.events.push_back("usb.start"); }
    void stop() override { r.events.push_back("usb.stop"); }
};

// Reports revision 1 from inside start, before start returns. The callback must therefore be set
// first, as calling an empty std::function throws.
struct FakeWatcher : RevisionWatcherService {
    FakeServices& r;
    explicit FakeWatcher(FakeServices& r) : r(r) {}
    void setOnRevisionChange(std::function<void(std::uint64_t)> f) override { r.onRevision = f; }
    void start(const std::filesystem::path& folder) override {
        r.events.push_back("watcher.start");
        r.watchedFolder = folder;
        // Set before the callback runs, so a callback that asks for the revision already sees 1. A
        // test that calls onRevision(2) itself does not change this stored number.
        r.watcherRevision = 1;
        r.onRevision(1);
    }
    void stop() override { r.events.push_back("watcher.stop"); }
    std::uint64_t revision() const override { return r.watcherRevision; }
    bool watchLimitReached() const override { return false; }
};

// Updates and withdrawals are recorded only while published, so a second withdraw in a row adds no
// event.
struct FakeAdvertiser : AdvertiserService {
    FakeServices& r;
    bool published = false;
    explicit FakeAdvertiser(FakeServices& r) : r(r) {}
    void setOnLog(LogSink) override {}
    void setOnStatus(std::function<void(const AdvertiserStatus&)> onStatus) override {
        r.onAdvertiserStatus = std::move(onStatus);
    }
    void publish(std::uint16_t port, const std::string& name, std::uint64_t rev) override {
        published = true;
        // Port 28765, name desk and revision 1 are recorded as "bonjour.publish 28765 desk rev=1".
        r.events.push_back("bonjour.publish " + std::to_string(port) + " " + name +
                           " rev=" + std::to_string(rev));
    }
    void updateRevision(std::uint64_t rev) override {
        if (published)
            r.events.push_back("bonjour.txt rev=" + std::to_string(rev));
    }
    void withdraw() override {
        if (published)
            r.events.push_back("bonjour.withdraw");
        published = false;
    }
};

// Any setting other than fake gives a null pointer, which lets a test run the caller without that
// service.
template <class Fake> std::shared_ptr<Fake> build(FakeServices::Build what, FakeServices& r) {
    return what == FakeServices::Build::fake ? std::make_shared<Fake>(r) : nullptr;
}

} // namespace

std::shared_ptr<ControlService> FakeServices::makeControlServer(ControlServerConfig config) {
    // The config is kept even when the result is null, so its callbacks and pairing store stay
    // within the test's reach.
    control = std::move(config);
    return build<FakeControl>(buildControl, *this);
}

std::shared_ptr<FileService> FakeServices::makeFileServer(FileServerConfig config) {
    files = std::move(config);
    return build<FakeFiles>(buildFiles, *this);
}

std::shared_ptr<UsbBridgeService> FakeServices::makeUsbBridge(UsbBridgeConfig config) {
    usb = std::move(config);
    return build<FakeUsb>(buildUsb, *this);
}

std::shared_ptr<RevisionWatcherService> FakeServices::makeRevisionWatcher() {
    if (realWatcher)
        return realWatcher();
    return build<FakeWatcher>(buildWatcher, *this);
}

// Leaves no trace in the event list: running is a flag, and questions are kept in the order they
// were asked.
struct FakeDoctor : DoctorService {
    FakeServices& r;
    explicit FakeDoctor(FakeServices& r) : r(r) {}
    void start() override { r.doctorRunning = true; }
    void stop() override { r.doctorRunning = false; }
    void check(DoctorQuestion question) override { r.doctorQuestions.push_back(question); }
};

std::shared_ptr<DoctorService> FakeServices::makeDoctor(DoctorConfig config) {
    // A real doctor takes the config over, so the stored one is left as it was and its onReport is
    // not the one in use.
    if (realDoctor)
        return realDoctor(std::move(config));
    doctor = std::move(config);
    return build<FakeDoctor>(buildDoctor, *this);
}

std::shared_ptr<AdvertiserService> FakeServices::makeAdvertiser() {
    if (realAdvertiser)
        return realAdvertiser();
    return build<FakeAdvertiser>(buildAdvertiser, *this);
}

} // namespace tandrel::test
