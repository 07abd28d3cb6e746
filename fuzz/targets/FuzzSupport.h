#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tandrel::fuzz {

// A private scratch folder for this process, removed when it exits.
const std::filesystem::path& scratchDir();

// Removes everything inside `dir`, keeping `dir`.
void clearDir(const std::filesystem::path& dir);

void writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);

// Every byte of a file outside the shared folder has this value and no file inside holds it, so
// a single served byte of it is a leak.
inline constexpr char secretByte = '\xA7';

// The tests' escape folder (tests/support/EscapeFolder.h), built once per process, with every
// outside and hidden file made of `secretByte`.
struct EscapeFixture {
    std::filesystem::path base;
    std::filesystem::path root; // base / "Share"
};
const EscapeFixture& escapeFixture();

} // namespace tandrel::fuzz
