/*
 * Compresses and expands raw DEFLATE data through zlib, whole buffer in, whole buffer out. Both
 * functions run the same loop: hand over the next piece of input once the last is used up, enlarge
 * the output when it is full, call zlib, and count what it wrote by the drop in avail_out. They
 * switch to Z_FINISH once all input is handed over. The z_stream owns memory that no destructor
 * frees, so the normal return and the IOExceptions thrown from the loops end it first.
 */
#include "base/codec/Deflate.h"

#include "base/errors/Exception.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace vx {

namespace {

// The minus sign tells zlib to leave out header and checksum; 15 is the 32 KB window. Inflating
// needs a window no smaller than the one used for compressing.
constexpr int kRawWindowBits = -15;
// zlib counts in uInt; feed large inputs in pieces.
constexpr std::size_t kMaxChunk = UINT_MAX / 2;

} // namespace

std::vector<std::uint8_t> DeflateRaw(std::span<const std::uint8_t> data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IOException("Could not start compressing data.");
    // The bound covers the first piece alone, so the loop below must still be able to grow the
    // buffer.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(std::min(data.size(), kMaxChunk))) + 64);
    std::size_t inputDone = 0, written = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && inputDone < data.size()) {
            std::size_t chunk = std::min(data.size() - inputDone, kMaxChunk);
            stream.next_in = const_cast<Bytef*>(data.data() + inputDone);
            stream.avail_in = static_cast<uInt>(chunk);
            inputDone += chunk;
        }
        if (written == out.size()) out.resize(out.size() * 2);
        // Set anew on each turn, because resizing may have moved the buffer.
        stream.next_out = out.data() + written;
        stream.avail_out = static_cast<uInt>(std::min(out.size() - written, kMaxChunk));
        const std::size_t before = stream.avail_out;
        status = deflate(&stream, inputDone == data.size() ? Z_FINISH : Z_NO_FLUSH);
        written += before - stream.avail_out;
        if (status == Z_STREAM_ERROR) {
            deflateEnd(&stream);
            throw IOException("Could not compress data.");
        }
    }
    deflateEnd(&stream);
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> InflateRaw(std::span<const std::uint8_t> data, std::size_t maxOutputSize) {
    z_stream stream{};
    // Clamped so that neither adding 1 nor doubling the buffer can overflow.
    maxOutputSize = std::min(maxOutputSize, SIZE_MAX / 4);
    if (inflateInit2(&stream, kRawWindowBits) != Z_OK) throw IOException("Could not start decompressing data.");
    std::vector<std::uint8_t> out;
    // One byte above the limit is allowed so that excess shows: with a limit of 1000 and 100 bytes
    // of input the buffer goes 400, 800, 1001, and filling byte 1001 proves the data too large.
    out.resize(std::min(std::max<std::size_t>(data.size() * 4, 256), maxOutputSize + 1));
    std::size_t inputDone = 0, written = 0;
    const auto fail = [&](const std::string& why) {
        inflateEnd(&stream);
        throw IOException("The compressed data is corrupt: " + why);
    };
    // Valid data that inflates past the limit is not corrupt, only more than this use accepts.
    const auto tooLarge = [&] {
        inflateEnd(&stream);
        throw IOException("The compressed data is too large: it inflates beyond " + std::to_string(maxOutputSize) +
                          " bytes.");
    };
    while (true) {
        if (stream.avail_in == 0 && inputDone < data.size()) {
            std::size_t chunk = std::min(data.size() - inputDone, kMaxChunk);
            stream.next_in = const_cast<Bytef*>(data.data() + inputDone);
            stream.avail_in = static_cast<uInt>(chunk);
            inputDone += chunk;
        }
        if (written == out.size()) {
            if (out.size() > maxOutputSize) tooLarge();
            out.resize(std::min(out.size() * 2, maxOutputSize + 1));
        }
        stream.next_out = out.data() + written;
        stream.avail_out = static_cast<uInt>(std::min(out.size() - written, kMaxChunk));
        const std::size_t availIn = stream.avail_in, availOut = stream.avail_out;
        // With all the input handed over, finishing lets zlib inflate straight into the output
        // without keeping a copy of its window (it asks for more room with Z_BUF_ERROR).
        int status = inflate(&stream, inputDone == data.size() ? Z_FINISH : Z_NO_FLUSH);
        written += availOut - stream.avail_out;
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR is not listed, as it only means that more room or input is needed.
        if (status == Z_DATA_ERROR || status == Z_NEED_DICT || status == Z_MEM_ERROR || status == Z_STREAM_ERROR)
            fail(stream.msg ? std::string(stream.msg) + "." : std::string("invalid data."));
        const bool progressed = stream.avail_in != availIn || stream.avail_out != availOut;
        // No progress with output space free and no input left means the stream was cut short;
        // without this test the loop would never end.
        if (!progressed && stream.avail_in == 0 && inputDone == data.size()) fail("the data ends too early.");
        if (written > maxOutputSize) tooLarge();
    }
    // The break at the stream's end skips the check inside the loop.
    if (written > maxOutputSize) tooLarge();
    inflateEnd(&stream);
    out.resize(written);
    return out;
}

} // namespace vx
