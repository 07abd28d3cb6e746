#pragma once

#include "app/AppState.h"
#include "app/InProcessHost.h"
#include "app/support/FakeServices.h"
#include "core/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/PanelWindow.h"
#include "ui/StateAdapter.h"

#include <QQuickItem>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace tandrel::test {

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
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000);

    TempDir temp;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<FakeServices> services;
    std::shared_ptr<AppState> state;
    std::shared_ptr<InProcessHost> host;
    std::unique_ptr<StateAdapter> adapter;
    std::unique_ptr<PanelWindow> panel;
};

} // namespace tandrel::test
