#pragma once

#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/PanelWindow.h"
#include "ui/StateAdapter.h"

#include <QQuickItem>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace tandrel::test {

// A control server that cannot listen, so the host ends up not sharing.
class RefusingControl : public ControlService {
  public:
    std::optional<std::string> start() override { return "The port is already in use."; }
    void stop() override {}
    void dropLiveSession(const std::string&) override {}
};

// Builds no real service; keeps what the host hands over so tests can act as the services.
class RecordingServices : public ServiceFactory {
  public:
    bool controlFails = false;
    std::optional<ControlServerConfig> control;
    std::optional<FileServerConfig> files;
    std::optional<UsbBridgeConfig> usb;

    std::shared_ptr<ControlService> makeControlServer(ControlServerConfig config) override;
    std::shared_ptr<FileService> makeFileServer(FileServerConfig config) override;
    std::shared_ptr<UsbBridgeService> makeUsbBridge(UsbBridgeConfig config) override;
    std::shared_ptr<RevisionWatcherService> makeRevisionWatcher() override { return nullptr; }
    std::shared_ptr<AdvertiserService> makeAdvertiser() override { return nullptr; }
};

// A real AppState on the Qt main thread with recording services, its adapter and the real panel
// under the offscreen platform. Each test gets its own HOME and XDG folders.
class UiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    void start(bool controlFails = false);
    void openPanel();

    QQuickItem* item(const QString& objectName) const;
    QList<QQuickItem*> items(const QString& objectName) const;
    void click(QQuickItem* target);
    // Pairs a device through the gate the control server was given, as a device would.
    void pairDevice(const std::string& id, const std::string& name,
                    std::optional<ClientDeviceKind> kind);
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    TempDir temp;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<RecordingServices> services;
    std::shared_ptr<AppState> state;
    std::unique_ptr<StateAdapter> adapter;
    std::unique_ptr<PanelWindow> panel;
};

} // namespace tandrel::test
