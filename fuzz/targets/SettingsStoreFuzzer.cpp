// The defaults store's file parser: any file content loads without a crash, and what loaded
// survives a rewrite unchanged.
#include "FuzzSupport.h"
#include "core/SettingsStore.h"

#include <cstdlib>

using namespace tandrel;

namespace {

void readEveryKind(const SettingsStore& store, const std::string& key) {
    (void)store.text(key);
    (void)store.integer(key);
    (void)store.boolean(key);
    (void)store.bytes(key);
    (void)store.textList(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::scratchDir() / "settings";
    std::filesystem::create_directories(dir);
    fuzz::clearDir(dir);
    const auto file = dir / "settings.json";
    fuzz::writeFile(file, data, size);

    const char* keys[] = {"folderPath",      "port",         "serverId",
                          "pairedClients",   "clientTokens", "revokedClientIds",
                          "showMenuBarIcon", "appAppearance"};
    SettingsStore first(file);
    for (const char* key : keys)
        readEveryKind(first, key);

    // A write keeps every other key as it was read.
    first.set("fuzzProbe", std::int64_t{1});
    SettingsStore second(file);
    for (const char* key : keys) {
        if (first.text(key) != second.text(key) || first.integer(key) != second.integer(key) ||
            first.boolean(key) != second.boolean(key) || first.bytes(key) != second.bytes(key) ||
            first.textList(key) != second.textList(key))
            std::abort();
    }
    if (second.integer("fuzzProbe") != 1)
        std::abort();
    return 0;
}
