#pragma once
// The file form of an asset bundle: a header, an index of entries (full asset path, asset type,
// stored size) and the entries' contents one after the other, each raw or DEFLATE-compressed.
// Reading checks the header, every size (an entry holds at most kMaxEntrySize bytes) and that no two
// entries share a path (letter case aside).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetValue;

// One entry of a bundle file's index. Its path and type are views of the file's bytes: they stay
// valid while the AssetBundleFile that listed the entry (or a copy of it) lives.
struct AssetBundleEntry {
    std::string_view path;
    std::string_view type;
    bool deflated = false;
    std::size_t offset = 0;
    std::size_t storedSize = 0;
    std::size_t size = 0; // after inflation
};

class AssetBundleFile {
public:
    // What the generator writes for one asset.
    struct Item {
        std::string path;
        std::string type;
        std::vector<std::uint8_t> content;
        // Stored compressed when that makes it at least a quarter smaller.
        bool compress = false;
    };

    // The bytes of a bundle file holding the items in the given order. Empty paths or types, and
    // paths that repeat (letter case aside), and contents larger than kMaxEntrySize throw
    // ArgumentException.
    static std::vector<std::uint8_t> Write(const std::vector<Item>& items);

    // FormatException for anything that is not a bundle file of this version.
    static AssetBundleFile Parse(std::vector<std::uint8_t> bytes);
    // The same over `size` bytes that the file keeps, as read from disk by the caller.
    static AssetBundleFile Parse(std::shared_ptr<const std::uint8_t[]> bytes, std::size_t size);

    const std::vector<AssetBundleEntry>& entries() const { return _entries; }
    // An entry by the key (NameKey) of its bare name.
    struct NamedEntry {
        std::uint64_t key;
        std::size_t entry;
        friend bool operator<(const NamedEntry& a, const NamedEntry& b) {
            return a.key != b.key ? a.key < b.key : a.entry < b.entry;
        }
    };
    // Every entry by the key of its bare name, sorted by key and then entry: the table that found
    // repeated paths while the index was checked (the same path has the same bare name), kept for
    // lookups by name.
    const std::vector<NamedEntry>& byBareName() const { return _byBareName; }
    // The content of entry `index`, inflated; FormatException when the stored data is corrupt.
    std::vector<std::uint8_t> Content(std::size_t index) const;
    // The same without a copy of a raw entry: its bytes in the file, which stay valid while this file
    // (or a copy of it) lives; a compressed entry is inflated into `inflated` and that is returned.
    std::span<const std::uint8_t> Content(std::size_t index, std::vector<std::uint8_t>& inflated) const;

    // The content of a "Texture2D" entry: its settings (sampling, and the sprite when the picture is
    // also one) followed by the PNG file. Unpack throws FormatException for truncated settings.
    static std::vector<std::uint8_t> PackTexture(const AssetValue& settings, std::span<const std::uint8_t> png);
    static std::pair<AssetValue, std::span<const std::uint8_t>> UnpackTexture(std::span<const std::uint8_t> content);

    static constexpr std::uint8_t kVersion = 1;
    // The most an entry may hold, inflated: a reader never allocates more for one entry, whatever its
    // index declares (a picture, a sound or a template of the content is far smaller).
    static constexpr std::size_t kMaxEntrySize = std::size_t{64} << 20;

    // The parts of an asset path that also name the asset: the file name (after the last '/') and
    // the bare name (the file name without its extension; a leading dot starts no extension).
    static std::string_view FileName(std::string_view path) noexcept;
    static std::string_view BareName(std::string_view path) noexcept;
    // A key of an asset name that ignores letter case (A-Z as a-z): names equal letter case aside
    // have equal keys, so an index of keys finds a name without keeping lower-case copies.
    static std::uint64_t NameKey(std::string_view name) noexcept;

private:
    void ReadIndex(std::span<const std::uint8_t> bytes);
    // Sorts the table of the first `count` entries and fails on the first entry (in the index's
    // order) whose path repeats an earlier one; n log n for any index.
    void CheckRepeatedPaths(std::size_t count);

    // The file's bytes, shared by the copies of the file.
    std::shared_ptr<const std::uint8_t> _bytes;
    std::vector<AssetBundleEntry> _entries;
    std::vector<NamedEntry> _byBareName;
};

} // namespace Engine
