#pragma once

#include "doctor/SystemChecks.h"
#include "services/DoctorService.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace tandrel {

// Runs the system checks (firewall, network, ports, folder, watch limit, cable) on its own thread,
// "tdr-doctor", so that a slow D-Bus peer or a large folder never holds the main thread. A
// NETLINK_ROUTE socket on that thread tells it when links or addresses change; it then checks
// the network and the firewall (whose zones follow the interfaces) again for the last question.
class ConnectionDoctor : public DoctorService {
  public:
    // Netlink announces a change as several messages within a moment; one check follows them.
    // The wait starts at the first change and later ones do not move it, so a link that never
    // stops changing (a churning container bridge) still sees a check every settlePeriod.
    static constexpr std::chrono::milliseconds settlePeriod{500};

    explicit ConnectionDoctor(DoctorConfig config);
    ~ConnectionDoctor() override;
    ConnectionDoctor(const ConnectionDoctor&) = delete;
    ConnectionDoctor& operator=(const ConnectionDoctor&) = delete;

    void start() override;
    // Closes the netlink socket and joins the thread; a check under way finishes first.
    void stop() override;
    void check(DoctorQuestion question) override;

  private:
    // These run on the doctor's thread.
    void openNetlink();
    void readNetlink();
    void runChecks();
    void runNetworkChecks();

    const DoctorConfig config_;
    // Touched only on the main thread.
    std::unique_ptr<asio::io_context> io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning_;
    std::thread thread_;
    // Touched only on the doctor's thread while it runs.
    std::optional<asio::posix::stream_descriptor> netlink_;
    std::optional<asio::steady_timer> settle_;
    bool settling_ = false; // a check is due when settle_ expires
    std::optional<DoctorQuestion> question_;
    std::optional<FolderSighting> lastSeen_;
};

} // namespace tandrel
