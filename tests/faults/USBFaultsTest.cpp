// The USB road when usbmuxd goes away and comes back, and when the shared folder is replaced.
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "usb/USBDeviceBridge.h"
#include "usb/support/TestMuxd.h"

#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

nlohmann::json revisionOver(DeviceTunnel& tunnel) {
    if (!tunnel.send(R"({"t":"usbRev"})"))
        return {};
    return nlohmann::json::parse(tunnel.receive().value_or("null"), nullptr, false);
}

const nlohmann::json revisionReply = {{"t", "usbRevOk"}, {"revision", 3}};

TEST(USBFaults, UsbmuxdDisappearsAndComesBack) {
    TempDir dir;
    dir.write("Share/a.txt", "alpha");
    // The daemon's address is a link that the test points at one daemon, then at nothing, then
    // at a new one, as when usbmuxd restarts.
    const auto address = dir / "usbmuxd";
    auto first = std::make_unique<TestMuxd>();
    TestDevice device;
    first->setDevices({{5, "SERIAL", "USB", device.endpoint()}});
    fs::create_symlink(first->path(), address);

    std::mutex lock;
    std::vector<bool> changes;
    UsbBridgeConfig config;
    config.muxdSocket = address;
    config.root = dir / "Share";
    config.serverId = "srv";
    config.revision = [] { return std::uint64_t{3}; };
    config.onPathChange = [&](bool active) {
        std::lock_guard guard(lock);
        changes.push_back(active);
    };
    auto bridge = USBDeviceBridge::create(std::move(config));
    bridge->start();
    const auto lastChange = [&]() -> std::optional<bool> {
        std::lock_guard guard(lock);
        if (changes.empty())
            return std::nullopt;
        return bool(changes.back());
    };

    auto firstTunnel = std::make_unique<DeviceTunnel>(device.accept());
    EXPECT_EQ(revisionOver(*firstTunnel), revisionReply);
    ASSERT_TRUE(eventually([&] { return lastChange() == true; }));

    // The daemon goes, taking its tunnels with it.
    fs::remove(address);
    first.reset();
    firstTunnel.reset();
    ASSERT_TRUE(eventually([&] { return lastChange() == false; }));

    // A new daemon on the same address: the bridge finds the device again.
    TestMuxd second;
    second.setDevices({{6, "SERIAL", "USB", device.endpoint()}});
    fs::create_symlink(second.path(), address);
    DeviceTunnel again(device.accept());
    EXPECT_EQ(revisionOver(again), revisionReply);
    EXPECT_TRUE(eventually([&] { return lastChange() == true; }));

    bridge->stop();
    std::weak_ptr<USBDeviceBridge> weak = bridge;
    bridge.reset();
    again.close();
    EXPECT_TRUE(eventually([&] { return weak.expired(); }));
}

} // namespace
