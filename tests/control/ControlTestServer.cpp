// A control server over a real pairing store, for clients written in other languages.
// Usage: control_test_server FOLDER SETTINGS_FILE. Prints "PORT <port> PIN <code>", then serves
// until its standard input closes, answering each line it reads with "PIN <code>": the code of
// now, since a pairing changes it.
#include "control/SyncServer.h"
#include "core/SettingsStore.h"
#include "pairing/PairingStore.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: control_test_server FOLDER SETTINGS_FILE\n";
        return 2;
    }
    auto settings = std::make_shared<tandrel::SettingsStore>(argv[2]);
    auto store = std::make_shared<tandrel::PairingStore>(settings);

    tandrel::ControlServerConfig config;
    config.root = argv[1];
    config.serverId = store->serverId();
    config.serverName = "Test Mac";
    config.pairing.pair = [store](const std::string& id, const std::string& name,
                                  const std::string& pin,
                                  std::optional<tandrel::ClientDeviceKind> kind) {
        return store->pair(id, name, pin, kind);
    };
    config.pairing.auth = [store](const std::string& id, const std::string& token) {
        return store->auth(id, token);
    };
    config.pairing.unpair = [store](const std::string& id, const std::string& token) {
        return store->unpair(id, token);
    };
    config.revision = [] { return std::uint64_t{42}; };
    config.onLog = [](const std::string& line) { std::cerr << line << '\n'; };

    auto server = std::make_shared<tandrel::SyncServer>(std::move(config));
    if (auto error = server->start()) {
        std::cerr << error->description << '\n';
        return 1;
    }
    std::cout << "PORT " << server->boundPort() << " PIN " << store->pin() << std::endl;
    std::string ignored;
    while (std::getline(std::cin, ignored))
        std::cout << "PIN " << store->pin() << std::endl;
    server->stop();
    return 0;
}
