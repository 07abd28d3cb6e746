/*
 * Launches the built tray program twice as child processes and checks that the second exits with 0
 * while the first keeps running. Both get the same private environment, which leads them to the
 * same control folder. The test then speaks to the first one through that folder, asking for its
 * status until it answers, then to show itself, and last to quit.
 */
#include "app/LocalControlServer.h"
#include "support/Eventually.h"
#include "support/PortPair.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using tandrel::test::eventually;

using namespace tandrel;

// The real tray app under the offscreen platform, which has no tray: the panel opens as a window.
TEST(SingleInstance, SecondLaunchShowsTheRunningPanelAndLeaves) {
    // Declared before the processes so that it is destroyed after them, even when an ASSERT ends
    // the test early.
    test::TempDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each variable's name is also its folder's name. The XDG rules want the runtime folder open
    // to its owner alone, hence owner_all.
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
        std::filesystem::create_directories(temp / var);
        std::filesystem::permissions(temp / var, std::filesystem::perms::owner_all);
        environment.insert(var, QString::fromStdString((temp / var).string()));
    }
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    // Whether sharing gets these ports does not matter here: the instance answers either way.
    const int port = test::freePortPair();
    ASSERT_GT(port, 0);
    temp.write("XDG_CONFIG_HOME/tandrel/settings.json", "{\"port\": " + std::to_string(port) + "}");
    // Only the children's environment is changed, so the test has to spell out the folder they
    // derive from XDG_RUNTIME_DIR.
    const auto controlFolder = temp / "XDG_RUNTIME_DIR/tandrel";

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(TANDREL_TRAY_BINARY);
    ASSERT_TRUE(first.waitForStarted());
    // A started process may not be listening yet. Launching the second before the first answers
    // would make the result a matter of timing.
    ASSERT_TRUE(eventually(
        [&] {
            return requestRunningInstance(controlFolder, {{"cmd", "status"}}).has_value();
        },
        std::chrono::seconds(30)))
        << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(TANDREL_TRAY_BINARY);
    ASSERT_TRUE(second.waitForFinished(30000));
    // The exit code means something only after a normal exit, so that is checked as well.
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    const auto reply = requestRunningInstance(controlFolder, {{"cmd", "show"}});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["ok"], true) << reply->dump();

    // Quit through the same socket: sharing stops and the process ends normally.
    const auto quit = requestRunningInstance(controlFolder, {{"cmd", "quit"}});
    // The reply must arrive before the process goes away; the wait below then covers the shutdown.
    ASSERT_TRUE(quit.has_value());
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}
