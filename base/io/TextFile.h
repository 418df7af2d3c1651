#pragma once
// Whole-file reads and writes: bytes, and text kept as UTF-8 in the program but stored as UTF-16LE
// with a byte order mark, read back whatever byte order mark the file carries.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::TextFile {

// UTF-16LE code units of the text, preceded by FF FE when withBom.
std::vector<std::uint8_t> EncodeUtf16Le(std::string_view text, bool withBom);
// UTF-8 text of file contents: a byte order mark of UTF-8 (EF BB BF), UTF-32LE (FF FE 00 00),
// UTF-16LE (FF FE), UTF-32BE (00 00 FE FF) or UTF-16BE (FE FF) chooses the encoding and is dropped;
// without one the bytes are UTF-16LE. Ill-formed data becomes U+FFFD.
std::string DecodeText(std::span<const std::uint8_t> bytes);

// FileNotFoundException when the file or its folder doesn't exist, IOException for other failures;
// the messages name the path and the system's reason.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
// Creates or replaces the file; IOException on failure.
void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

std::string ReadAllText(const std::filesystem::path& path);
// Writes UTF-16LE with the byte order mark FF FE.
void WriteAllText(const std::filesystem::path& path, std::string_view text);

} // namespace vx::TextFile
