/*
 * Reads and writes whole files as bytes, and converts between the encodings of text files and the
 * UTF-8 strings used in memory. Reading text goes through ReadAllBytes and DecodeText, which picks
 * a decoder by the byte order mark; writing goes through EncodeUtf16Le and WriteAllBytes and puts
 * out UTF-16 little-endian with a mark. Ill-formed UTF-16 becomes U+FFFD rather than an error,
 * while file system failures throw with path and reason.
 */
#include "base/io/TextFile.h"

#include "base/errors/Exception.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace vx::TextFile {

namespace {

// Covers early exits and exceptions. The result of fclose is dropped here, so WriteAllBytes closes
// by hand.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void ThrowReadError(const std::filesystem::path& path, int error) {
    // ENOTDIR means that a part of the path is not a directory, so the target cannot exist either.
    if (error == ENOENT || error == ENOTDIR)
        throw FileNotFoundException("Could not find file '" + path.string() + "': " + Reason(error));
    throw IOException("Could not read file '" + path.string() + "': " + Reason(error));
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int error) {
    throw IOException("Could not write file '" + path.string() + "': " + Reason(error));
}

std::string DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian) {
    // Straight to UTF-8: a first pass measures the result, a second writes it into a buffer of
    // that size; the text of data files is mostly ASCII.
    const std::size_t count = bytes.size() / 2;
    const std::uint8_t* data = bytes.data();
    // Offset of the low byte within a unit: 41 00 little-endian and 00 41 big-endian both give
    // 0x41.
    const int low = bigEndian ? 1 : 0;
    const auto unit = [data, low](std::size_t k) -> char32_t {
        return static_cast<char32_t>(data[2 * k + low] | (data[2 * k + 1 - low] << 8));
    };
    // True only for a high surrogate directly followed by a low one; the k + 1 test keeps a high
    // surrogate at the end from reading beyond the data.
    const auto isPair = [&](std::size_t k) {
        const char32_t c = unit(k);
        if (c < 0xD800 || c > 0xDBFF || k + 1 >= count) return false;
        const char32_t next = unit(k + 1);
        return next >= 0xDC00 && next <= 0xDFFF;
    };
    // This pass must count exactly what the second one writes, since put does not check bounds.
    // Lone surrogates and an odd last byte count 3, the length of U+FFFD in UTF-8.
    std::size_t length = bytes.size() % 2 ? 3 : 0;
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t c = unit(k);
        if (c < 0x80) length += 1;
        else if (c < 0x800) length += 2;
        else if (isPair(k)) length += 4, ++k;
        else length += 3;
    }
    std::string text(length, '\0');
    char* out = text.data();
    const auto put = [&out](char32_t value) { *out++ = static_cast<char>(value); };
    const auto encode = [&put](char32_t c) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x800) {
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18));
            put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    };
    for (std::size_t k = 0; k < count; ++k) {
        const char32_t c = unit(k);
        if (c < 0x80) {
            put(c);
        } else if (isPair(k)) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the low half is then
            // skipped.
            encode(0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else {
            encode(c);
        }
    }
    if (bytes.size() % 2) encode(0xFFFD);
    return text;
}

std::string DecodeUtf32(std::span<const std::uint8_t> bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size() / 4);
    // Takes whole groups of four; one to three bytes left over become a single U+FFFD below.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // Picks the most significant byte first in either order, so that the shift builds the
            // value.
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
    std::vector<std::uint8_t> bytes;
    // ASCII text, the usual content of data files, maps byte for byte onto code units.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        bytes.resize(text.size() * 2 + (withBom ? 2 : 0));
        std::uint8_t* out = bytes.data();
        if (withBom) {
            *out++ = 0xFF;
            *out++ = 0xFE;
        }
        for (char c : text) {
            *out++ = static_cast<std::uint8_t>(c);
            *out++ = 0;
        }
        return bytes;
    }
    // Characters beyond U+FFFF take two units, so the size is known only after the conversion.
    std::u16string units = Utf8ToUtf16(text);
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
    // Must come before the two-byte test, because FF FE is also the start of this mark.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
    // Without a mark the bytes count as UTF-16 little-endian, so unmarked UTF-8 must not be passed
    // here; ParseKeyValueFile handles that case itself.
    return DecodeUtf16(bytes, false);
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) ThrowReadError(path, errno);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[1 << 16];
    // Cleared so that an old value is not reported; if the failing read sets none, EIO stands in.
    errno = 0;
    while (true) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short count means end of file or an error. A file of exactly 65536 bytes takes a
        // second read, which returns 0.
        if (n < sizeof buffer) {
            // A directory opens but fails on the first read (EISDIR).
            if (std::ferror(file.get())) ThrowReadError(path, errno ? errno : EIO);
            break;
        }
    }
    return bytes;
}

void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Opening empties an existing file, so an empty span leaves an empty file.
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) ThrowWriteError(path, errno);
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        ThrowWriteError(path, errno ? errno : EIO);
    // fclose writes out what is still buffered and can fail, e.g. on a full disk, so its result
    // counts. The release comes first so that FilePtr does not close the file again.
    std::FILE* raw = file.release();
    if (std::fclose(raw) != 0) ThrowWriteError(path, errno ? errno : EIO);
}

std::string ReadAllText(const std::filesystem::path& path) { return DecodeText(ReadAllBytes(path)); }

void WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(path, EncodeUtf16Le(text, true));
}

} // namespace vx::TextFile
