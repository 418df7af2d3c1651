// The binary frame decoder over any bytes, as the hub and the pending-message file hand them over;
// the first byte is the type byte, so every type is reached. A frame that decodes is written back,
// and from the second writing on its bytes no longer change (a non-zero boolean byte, a negative
// optional integer, a date's unused kind and a text length in more bytes than it needs come back in
// their one written form after the first).
// Reading from a stream gives the same message as reading from the bytes.

#include "FuzzCheck.h"

#include "lobby/codec/BinaryMessagesExtensions.h"
#include "lobby/codec/BinaryReader.h"

#include "base/errors/Exception.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Messages::BinaryMessagesExtensions;

std::vector<std::uint8_t> Write(const Messages::IBinaryMessage& message) { return BinaryMessagesExtensions::ToBytes(&message); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Local dates are kept as their UTC instant: one zone without seasons keeps the check exact.
    ::setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Messages::BinaryReader reader(bytes);
    std::shared_ptr<Messages::IBinaryMessage> message;
    try {
        message = BinaryMessagesExtensions::ReadFrame(reader);
    } catch (const vx::Exception&) {
        // A frame that does not decode fails with an error of the program's family, and only so.
        std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
        try {
            BinaryMessagesExtensions::ToBinaryMessage(&stream, false);
            VX_FUZZ_CHECK(!"the stream decoded what the bytes did not");
        } catch (const vx::Exception&) {
        }
        return 0;
    }
    VX_FUZZ_CHECK(message != nullptr);
    VX_FUZZ_CHECK(reader.Position() <= size);
    VX_FUZZ_CHECK(static_cast<std::uint8_t>(message->MessageType()) == data[0]);

    const std::vector<std::uint8_t> first = Write(*message);
    // No field is skipped or padded; a length may have been read in more bytes than it needs.
    VX_FUZZ_CHECK(first.size() <= reader.Position());
    const auto again = BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(first));
    const std::vector<std::uint8_t> second = Write(*again);
    const std::vector<std::uint8_t> third = Write(*BinaryMessagesExtensions::ToBinaryMessage(std::span<const std::uint8_t>(second)));
    VX_FUZZ_CHECK(second == third);
    VX_FUZZ_CHECK(again->MessageType() == message->MessageType());
    VX_FUZZ_CHECK(!message->ToString().empty());

    // The same frame from a stream: the same message, the stream left just after it.
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    const auto streamed = BinaryMessagesExtensions::ToBinaryMessage(&stream, false);
    VX_FUZZ_CHECK(Write(*streamed) == first);
    VX_FUZZ_CHECK(static_cast<std::size_t>(stream.tellg()) == reader.Position() || reader.Position() == size);
    return 0;
}
