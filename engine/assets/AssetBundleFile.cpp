#include "engine/assets/AssetBundleFile.h"

#include "engine/assets/AssetCodec.h"
#include "engine/assets/AssetValue.h"

#include "base/Deflate.h"
#include "base/Exception.h"
#include "base/InvariantText.h"

#include <set>

namespace Engine {

namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'X', 'A', 'B'};
constexpr std::uint8_t kDeflated = 1;

[[noreturn]] void Corrupt(const std::string& what) { throw vx::FormatException("Not a valid asset bundle: " + what); }

// The index: its sizes may not reach past the file, its strings not past the bytes left.
class IndexReader : public AssetCodec::Cursor {
public:
    explicit IndexReader(const std::vector<std::uint8_t>& data)
        : Cursor(data, "Not a valid asset bundle: "), _fileSize(data.size()) {}
    std::size_t Size() {
        const std::uint64_t size = Varint();
        if (size > _fileSize) Fail("size beyond the file");
        return static_cast<std::size_t>(size);
    }

private:
    std::size_t _fileSize;
};

} // namespace

std::vector<std::uint8_t> AssetBundleFile::Write(const std::vector<Item>& items) {
    std::set<std::string> paths;
    std::vector<std::vector<std::uint8_t>> stored;
    std::vector<bool> deflated;
    for (const auto& item : items) {
        if (item.path.empty() || item.type.empty()) throw vx::ArgumentException("Every asset needs a path and a type");
        if (!paths.insert(vx::ToLowerAscii(item.path)).second)
            throw vx::ArgumentException("The asset path '" + item.path + "' appears twice");
        std::vector<std::uint8_t> packed;
        if (item.compress && !item.content.empty()) packed = vx::DeflateRaw(item.content);
        const bool usePacked = item.compress && !item.content.empty() && packed.size() < item.content.size();
        deflated.push_back(usePacked);
        stored.push_back(usePacked ? std::move(packed) : item.content);
    }

    std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    AssetCodec::PutVarint(out, items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        AssetCodec::PutString(out, items[i].path);
        AssetCodec::PutString(out, items[i].type);
        out.push_back(deflated[i] ? kDeflated : 0);
        AssetCodec::PutVarint(out, stored[i].size());
        if (deflated[i]) AssetCodec::PutVarint(out, items[i].content.size());
    }
    for (const auto& content : stored) out.insert(out.end(), content.begin(), content.end());
    return out;
}

AssetBundleFile AssetBundleFile::Parse(std::vector<std::uint8_t> bytes) {
    if (bytes.size() < 5 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) Corrupt("wrong header");
    if (bytes[4] != kVersion) Corrupt("version " + std::to_string(bytes[4]) + " is not supported");

    AssetBundleFile file;
    IndexReader reader(bytes);
    for (int i = 0; i < 5; ++i) reader.Byte();
    const std::size_t count = reader.Size();
    std::set<std::string> paths;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        AssetBundleEntry entry;
        entry.path = reader.String();
        entry.type = reader.String();
        const std::uint8_t flags = reader.Byte();
        if ((flags & ~kDeflated) != 0) Corrupt("unknown entry flags");
        entry.deflated = (flags & kDeflated) != 0;
        entry.storedSize = reader.Size();
        entry.size = entry.deflated ? static_cast<std::size_t>(reader.Varint()) : entry.storedSize;
        if (entry.path.empty() || entry.type.empty()) Corrupt("entry without a path or a type");
        if (!paths.insert(vx::ToLowerAscii(entry.path)).second) Corrupt("the path '" + entry.path + "' appears twice");
        entry.offset = total;
        total += entry.storedSize;
        if (total > bytes.size()) Corrupt("contents beyond the file");
        file._entries.push_back(std::move(entry));
    }
    const std::size_t start = reader.position();
    if (bytes.size() - start != total) Corrupt("contents do not match the index");
    for (auto& entry : file._entries) entry.offset += start;
    file._bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return file;
}

std::vector<std::uint8_t> AssetBundleFile::Content(std::size_t index) const {
    const AssetBundleEntry& entry = _entries.at(index);
    const std::span<const std::uint8_t> stored(_bytes->data() + entry.offset, entry.storedSize);
    if (!entry.deflated) return {stored.begin(), stored.end()};
    std::vector<std::uint8_t> content;
    try {
        content = vx::InflateRaw(stored, entry.size);
    } catch (const vx::Exception& e) {
        Corrupt("the content of '" + entry.path + "' cannot be inflated (" + e.Message() + ")");
    }
    if (content.size() != entry.size) Corrupt("the content of '" + entry.path + "' has the wrong size");
    return content;
}

std::vector<std::uint8_t> AssetBundleFile::PackTexture(const AssetValue& settings, std::span<const std::uint8_t> png) {
    const std::vector<std::uint8_t> encoded = settings.Encode();
    std::vector<std::uint8_t> out;
    AssetCodec::PutVarint(out, encoded.size());
    out.insert(out.end(), encoded.begin(), encoded.end());
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::pair<AssetValue, std::span<const std::uint8_t>> AssetBundleFile::UnpackTexture(std::span<const std::uint8_t> content) {
    std::size_t pos = 0;
    std::uint64_t size = 0;
    for (int shift = 0;; shift += 7) {
        if (pos >= content.size() || shift >= 63) throw vx::FormatException("Texture settings are truncated");
        const std::uint8_t b = content[pos++];
        size |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (size > content.size() - pos) throw vx::FormatException("Texture settings are truncated");
    const auto settingsBytes = content.subspan(pos, static_cast<std::size_t>(size));
    return {AssetValue::Decode(settingsBytes), content.subspan(pos + static_cast<std::size_t>(size))};
}

} // namespace Engine
