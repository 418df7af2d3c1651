/*
 * Reads and writes whole files, turning C library failures into exceptions that name the path and
 * the system's reason. Text is held as UTF-8 in memory and written as UTF-16 little-endian with a
 * byte order mark. Reading lets the mark choose the decoder, so text written here reads back
 * through the same path as files in the other encodings.
 */
#include "base/TextFile.h"

#include "base/Exception.h"
#include "base/Utf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace vx::TextFile {

namespace {

// The result of fclose is dropped here, which suits reading and error paths; WriteAllBytes closes
// by hand to see it.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void ThrowReadError(const std::filesystem::path& path, int error) {
    if (error == ENOENT || error == ENOTDIR)
        throw FileNotFoundException("Could not find file '" + path.string() + "': " + Reason(error));
    throw IOException("Could not read file '" + path.string() + "': " + Reason(error));
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int error) {
    throw IOException("Could not write file '" + path.string() + "': " + Reason(error));
}

std::string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Written as i + 1 < size, because size - 1 would wrap around for empty input.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint8_t lo = bytes[i + (bigEndian ? 1 : 0)], hi = bytes[i + (bigEndian ? 0 : 1)];
        units += static_cast<char16_t>(lo | (hi << 8));
    }
    std::string text = Utf16ToUtf8(units);
    // A leftover odd byte becomes one replacement character instead of vanishing silently.
    if (bytes.size() % 2) AppendUtf8(text, 0xFFFD);
    return text;
}

std::string DecodeUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size() / 4);
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // Bytes are taken from the most significant down in either order: 41 00 00 00 in
            // little-endian is read from its last byte and gives 0x41.
            char32_t b = bytes[i + (bigEndian ? k : 3 - k)];
            c = (c << 8) | b;
        }
        AppendUtf8(text, c);
    }
    if (bytes.size() % 4) AppendUtf8(text, 0xFFFD);
    return text;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    if (bytes.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

} // namespace

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view text, bool withBom) {
    std::u16string units = Utf8ToUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2 + 2);
    if (withBom) bytes.insert(bytes.end(), {0xFF, 0xFE});
    for (char16_t u : units) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

std::string DecodeText(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        std::string_view utf8(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3);
        // Through UTF-16 so that ill-formed sequences are replaced.
        return Utf16ToUtf8(Utf8ToUtf16(utf8));
    }
    // Must be tested before the UTF-16 mark, because FF FE is also the start of this one; the
    // other way round, UTF-32 text would be decoded as UTF-16.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
    // Without a mark the bytes are taken as UTF-16 little-endian, so UTF-8 text is recognised only
    // by its mark.
    return DecodeUtf16(bytes, false);
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) ThrowReadError(path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 16];
    // Cleared so that an error left by an earlier call is not reported as the cause; if the
    // failing read sets none, EIO stands in.
    errno = 0;
    while (true) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short read means end of file or an error, and ferror tells which. A file of exactly
        // 65536 bytes needs a second read, which returns 0.
        if (n < sizeof buffer) {
            // A directory opens but fails on the first read (EISDIR).
            if (std::ferror(file.get())) ThrowReadError(path, errno ? errno : EIO);
            break;
        }
    }
    return bytes;
}

void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) ThrowWriteError(path, errno);
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        ThrowWriteError(path, errno ? errno : EIO);
    // Buffered data may reach the disk only at fclose, so its result decides whether the write
    // succeeded. Ownership is released first, since the stream must not be closed twice, even when
    // fclose fails.
    std::FILE* raw = file.release();
    if (std::fclose(raw) != 0) ThrowWriteError(path, errno ? errno : EIO);
}

std::string ReadAllText(const std::filesystem::path& path) { return DecodeText(ReadAllBytes(path)); }

void WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, EncodeUtf16Le(text, true));
}

} // namespace vx::TextFile
