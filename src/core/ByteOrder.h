#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Fixed-order integers in byte buffers: the wire formats put big-endian lengths in front of
// frames and usbmuxd speaks little-endian headers. Shifts keep these right on any host and
// usable on char, unsigned char and std::uint8_t buffers alike.
namespace tandrel {

template <class Byte>
concept Octet = sizeof(Byte) == 1 && (std::is_integral_v<Byte> || std::is_same_v<Byte, std::byte>);

template <Octet Byte> constexpr std::uint32_t loadBigEndian32(const Byte* in) {
    return (std::uint32_t{static_cast<std::uint8_t>(in[0])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(in[1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(in[2])} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(in[3])};
}

template <Octet Byte> constexpr std::uint32_t loadLittleEndian32(const Byte* in) {
    return (std::uint32_t{static_cast<std::uint8_t>(in[3])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(in[2])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(in[1])} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(in[0])};
}

template <Octet Byte> constexpr void storeBigEndian32(Byte* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<Byte>((value >> (24 - 8 * i)) & 0xFF);
}

template <Octet Byte> constexpr void storeLittleEndian32(Byte* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<Byte>((value >> (8 * i)) & 0xFF);
}

// Grows a std::string or a byte vector by the four bytes of `value`.
template <class Buffer> void appendBigEndian32(Buffer& out, std::uint32_t value) {
    const auto at = out.size();
    out.resize(at + 4);
    storeBigEndian32(out.data() + at, value);
}

template <class Buffer> void appendLittleEndian32(Buffer& out, std::uint32_t value) {
    const auto at = out.size();
    out.resize(at + 4);
    storeLittleEndian32(out.data() + at, value);
}

// The value whose bytes in host order are `value` in network order, as htons gives.
constexpr std::uint16_t toNetworkOrder16(std::uint16_t value) {
    if constexpr (std::endian::native == std::endian::big)
        return value;
    else
        return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

} // namespace tandrel
