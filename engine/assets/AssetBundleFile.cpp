#include "engine/assets/AssetBundleFile.h"

#include "engine/assets/AssetCodec.h"
#include "engine/assets/AssetValue.h"

#include "base/codec/Deflate.h"
#include "base/errors/Exception.h"
#include "base/text/InvariantText.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace Engine {

namespace {

constexpr std::uint8_t kMagic[4] = {'V', 'X', 'A', 'B'};
constexpr std::uint8_t kDeflated = 1;

[[noreturn]] void Corrupt(const std::string& what) { throw vx::FormatException("Not a valid asset bundle: " + what); }

// The index: its sizes may not reach past the file, its strings not past the bytes left.
class IndexReader : public AssetCodec::Cursor {
public:
    explicit IndexReader(std::span<const std::uint8_t> data)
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
        if (item.content.size() > kMaxEntrySize)
            throw vx::ArgumentException("The asset '" + item.path + "' is larger than an entry may be");
        if (!paths.insert(vx::ToLowerAscii(item.path)).second)
            throw vx::ArgumentException("The asset path '" + item.path + "' appears twice");
        std::vector<std::uint8_t> packed;
        if (item.compress && !item.content.empty()) packed = vx::DeflateRaw(item.content);
        // Every load of a compressed entry inflates it again: that pays only when it saves a good share
        // of the file (noisy sounds and pictures barely shrink).
        const bool usePacked = item.compress && !item.content.empty() && packed.size() * 4 <= item.content.size() * 3;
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
    auto kept = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    AssetBundleFile file;
    file.ReadIndex(*kept);
    file._bytes = std::shared_ptr<const std::uint8_t>(kept, kept->data());
    return file;
}

AssetBundleFile AssetBundleFile::Parse(std::shared_ptr<const std::uint8_t[]> bytes, std::size_t size) {
    AssetBundleFile file;
    file.ReadIndex(std::span<const std::uint8_t>(bytes.get(), size));
    file._bytes = std::shared_ptr<const std::uint8_t>(bytes, bytes.get());
    return file;
}

void AssetBundleFile::ReadIndex(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) Corrupt("wrong header");
    if (bytes[4] != kVersion) Corrupt("version " + std::to_string(bytes[4]) + " is not supported");

    IndexReader reader(bytes);
    for (int i = 0; i < 5; ++i) reader.Byte();
    const std::size_t count = reader.Size();
    // Every entry takes at least six bytes of the index: the reservations stay within what the file
    // can hold whatever count it claims.
    const std::size_t expected = std::min(count, bytes.size() / 6);
    _entries.reserve(expected);
    _byBareName.reserve(expected);
    std::size_t total = 0;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            AssetBundleEntry entry;
            entry.path = reader.StringView();
            entry.type = reader.StringView();
            const std::uint8_t flags = reader.Byte();
            if ((flags & ~kDeflated) != 0) Corrupt("unknown entry flags");
            entry.deflated = (flags & kDeflated) != 0;
            entry.storedSize = reader.Size();
            const std::uint64_t size = entry.deflated ? reader.Varint() : entry.storedSize;
            if (entry.path.empty() || entry.type.empty()) Corrupt("entry without a path or a type");
            // What an entry declares is what its load allocates: a few bytes of DEFLATE may claim
            // gigabytes.
            if (size > kMaxEntrySize)
                Corrupt("the entry '" + std::string(entry.path) + "' holds " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(kMaxEntrySize) + " an entry may hold");
            entry.size = static_cast<std::size_t>(size);
            _byBareName.push_back({NameKey(BareName(entry.path)), i});
            entry.offset = total;
            _entries.push_back(entry);
            total += entry.storedSize;
            if (total > bytes.size()) Corrupt("contents beyond the file");
        }
    } catch (const vx::FormatException&) {
        // A repeated path among the entries read so far is what the index is told to be wrong with,
        // as if each entry had been checked when it was read.
        CheckRepeatedPaths(_entries.size());
        throw;
    }
    CheckRepeatedPaths(count);
    const std::size_t start = reader.position();
    if (bytes.size() - start != total) Corrupt("contents do not match the index");
    for (auto& entry : _entries) entry.offset += start;
}

void AssetBundleFile::CheckRepeatedPaths(std::size_t count) {
    _byBareName.resize(count);
    std::sort(_byBareName.begin(), _byBareName.end());
    // Paths that are the same, letter case aside, have the same key. Within a run of one key the
    // entries are sorted again by path (letter case aside) and then by their place in the index, so
    // that equal paths stand side by side with the earliest first: the entry that repeats an earlier
    // one is the second of its group. However many entries share a name, this costs a sort.
    const auto pathOf = [this](std::size_t entry) { return _entries[entry].path; };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto pathBefore = [&](std::size_t a, std::size_t b) {
        const std::string_view x = pathOf(a), y = pathOf(b);
        const bool less = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                                       [&](char l, char r) { return lower(l) < lower(r); });
        if (less) return true;
        return !vx::EqualsIgnoreCase(x, y) ? false : a < b;
    };
    std::size_t repeated = count;
    std::vector<std::size_t> run;
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && _byBareName[end].key == _byBareName[start].key) ++end;
        if (end - start > 1) {
            run.clear();
            for (std::size_t i = start; i < end; ++i) run.push_back(_byBareName[i].entry);
            std::sort(run.begin(), run.end(), pathBefore);
            for (std::size_t i = 1; i < run.size(); ++i)
                if (vx::EqualsIgnoreCase(pathOf(run[i - 1]), pathOf(run[i]))) repeated = std::min(repeated, run[i]);
        }
        start = end;
    }
    if (repeated < count) Corrupt("the path '" + std::string(_entries[repeated].path) + "' appears twice");
}

std::string_view AssetBundleFile::FileName(std::string_view path) noexcept {
    const auto slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view AssetBundleFile::BareName(std::string_view path) noexcept {
    std::string_view name = FileName(path);
    const auto dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

std::uint64_t AssetBundleFile::NameKey(std::string_view name) noexcept {
    // 64-bit FNV-1a over the lower-case bytes.
    std::uint64_t key = 14695981039346656037ull;
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        key = (key ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    }
    return key;
}

std::vector<std::uint8_t> AssetBundleFile::Content(std::size_t index) const {
    std::vector<std::uint8_t> inflated;
    const auto content = Content(index, inflated);
    if (_entries[index].deflated) return inflated;
    return {content.begin(), content.end()};
}

std::span<const std::uint8_t> AssetBundleFile::Content(std::size_t index, std::vector<std::uint8_t>& inflated) const {
    const AssetBundleEntry& entry = _entries.at(index);
    const std::span<const std::uint8_t> stored(_bytes.get() + entry.offset, entry.storedSize);
    if (!entry.deflated) return stored;
    try {
        inflated = vx::InflateRaw(stored, entry.size);
    } catch (const vx::Exception& e) {
        Corrupt("the content of '" + std::string(entry.path) + "' cannot be inflated (" + e.Message() + ")");
    }
    if (inflated.size() != entry.size) Corrupt("the content of '" + std::string(entry.path) + "' has the wrong size");
    return inflated;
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
