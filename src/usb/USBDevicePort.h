#pragma once

#include <cstdint>

namespace tandrel {

// The port the companion app listens on inside the device; the host reaches it through a
// usbmuxd tunnel, never over the network.
inline constexpr std::uint16_t usbDevicePort = 28767;

} // namespace tandrel
