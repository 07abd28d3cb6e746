// The pairing store's loading of "pairedClients", "clientTokens" and "revokedClientIds": any
// stored values load without a crash, and a pairing made on top of them is stored and loads back.
//
// Input: the three values separated by a 0xFF byte. The first two are stored as the bytes they
// are; the third is split at newlines into the list of texts. With fewer separators the whole
// input is the settings file itself.
#include "FuzzSupport.h"
#include "core/SettingsStore.h"
#include "pairing/PairingStore.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

using namespace tandrel;

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

PairingHooks noPause() {
    PairingHooks hooks;
    hooks.sleep = [](std::chrono::milliseconds) {};
    return hooks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::scratchDir() / "pairing";
    std::filesystem::create_directories(dir);
    fuzz::clearDir(dir);
    const auto file = dir / "settings.json";

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = split(input, '\xFF');
    if (parts.size() >= 3) {
        std::vector<std::string> revoked;
        for (auto id : split(parts[2], '\n'))
            revoked.emplace_back(id);
        SettingsStore(file).set({{"pairedClients", bytesOf(parts[0])},
                                 {"clientTokens", bytesOf(parts[1])},
                                 {"revokedClientIds", revoked}});
    } else {
        fuzz::writeFile(file, data, size);
    }

    auto settings = std::make_shared<SettingsStore>(file);
    PairingStore store(settings, noPause());
    const auto loaded = store.clients();
    for (const auto& client : loaded) {
        (void)store.auth(client.clientId, "");
        (void)resolvedKind(client.kind, client.name);
    }
    (void)store.rateLimitStatus();

    const auto result = store.pair("fuzz-client", "Fuzz", store.pin(), ClientDeviceKind::ipad);
    const auto* token = std::get_if<std::string>(&result);
    if (!token)
        std::abort();

    // "createdAt" travels as a double, so compare the rest of each record.
    PairingStore reloaded(std::make_shared<SettingsStore>(file), noPause());
    const auto before = store.clients();
    const auto after = reloaded.clients();
    const auto sameRecord = [](const PairedClient& a, const PairedClient& b) {
        return a.clientId == b.clientId && a.name == b.name && a.kind == b.kind;
    };
    if (reloaded.serverId() != store.serverId() ||
        !std::equal(before.begin(), before.end(), after.begin(), after.end(), sameRecord) ||
        reloaded.auth("fuzz-client", *token) != AuthOutcome::ok)
        std::abort();
    return 0;
}
