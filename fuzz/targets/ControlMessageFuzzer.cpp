// Control message decoding: any bytes decode or fail cleanly, and whatever decodes encodes and
// decodes back to the same message.
#include "control/SyncMessage.h"

#include <cstdlib>

using namespace tandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto decoded = decodeSyncMessage(json);
    const auto* message = std::get_if<SyncMessage>(&decoded);
    if (!message)
        return 0;
    const auto encoded = encodeSyncMessage(*message);
    const auto* text = std::get_if<std::string>(&encoded);
    if (!text)
        std::abort();
    const auto again = decodeSyncMessage(*text);
    const auto* back = std::get_if<SyncMessage>(&again);
    if (!back || !(*back == *message))
        std::abort();
    return 0;
}
