/*
 * Exercises AssetBundleFile as a byte format: what Write produces, what Parse accepts, and what
 * Content and UnpackTexture give back. Round trips go through Write, but most damaged inputs are
 * spelled out by hand as the four letters VXAB, a version, an entry count, the index entries and
 * then the contents. Parse checks the index, while a damaged DEFLATE stream shows up only when
 * Content is asked for that entry. Several tests compare whole messages, so both the wording of a
 * fault and the order in which faults are found are fixed here.
 */
#include "engine/assets/AssetBundleFile.h"

#include "engine/assets/AssetCodec.h"
#include "engine/assets/AssetValue.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

std::vector<std::uint8_t> Repeated(std::size_t size) { return std::vector<std::uint8_t>(size, 'x'); }

// Noise that DEFLATE barely shrinks, followed by a short run that it does.
std::vector<std::uint8_t> MostlyNoise() {
    // The seed is fixed, so each run gets the same bytes. The result is 1000 bytes of noise and
    // 100 equal ones: deflating saves nearly all of the run but little else, under a tenth of 1100
    // bytes and far from the quarter that compression has to save.
    std::vector<std::uint8_t> bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 1000; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after a short
        // period, and DEFLATE would find those repeats.
        bytes.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    const auto run = Repeated(100);
    bytes.insert(bytes.end(), run.begin(), run.end());
    return bytes;
}

// The last member of an item only permits compression. A.prefab has it set and shrinks, B.wav and
// D.wav have it set but save too little, and C.asset would shrink well but does not have it set.
TEST(AssetBundleFileTest, EntriesComeBackInOrderCompressedOnlyWhenThatSavesAQuarter) {
    const std::vector<AssetBundleFile::Item> items{
        {"Assets/A.prefab", "Prefab", Repeated(1000), true},
        {"Assets/B.wav", "AudioClip", {1, 2, 3}, true},
        {"Assets/C.asset", "SoundAssets", Repeated(500), false},
        {"Assets/D.wav", "AudioClip", MostlyNoise(), true},
    };
    const auto file = AssetBundleFile::Parse(AssetBundleFile::Write(items));
    // Fatal on purpose, since the lines below index the entries without another check.
    ASSERT_EQ(file.entries().size(), 4u);
    EXPECT_TRUE(file.entries()[0].deflated);
    EXPECT_LT(file.entries()[0].storedSize, 100u);
    EXPECT_FALSE(file.entries()[1].deflated) << "three bytes do not get smaller";
    EXPECT_FALSE(file.entries()[2].deflated);
    EXPECT_FALSE(file.entries()[3].deflated) << "a few percent are not worth an inflate at every load";
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(file.entries()[i].path, items[i].path);
        EXPECT_EQ(file.entries()[i].type, items[i].type);
        // Content gives back the original bytes whether the entry was stored deflated or as it is,
        // so a caller need not look at the flag.
        EXPECT_EQ(file.Content(i), items[i].content);
    }
    EXPECT_EQ(AssetBundleFile::Write(items), AssetBundleFile::Write(items)) << "the same items give the same bytes";
}

TEST(AssetBundleFileTest, PathsThatDifferOnlyInLetterCaseAreOneAsset) {
    // Write refuses the pair itself, so a bundle that Parse would reject for a repeated path is
    // never produced.
    EXPECT_THROW(AssetBundleFile::Write({{"Assets/A.png", "Texture2D", {1}}, {"assets/a.PNG", "Texture2D", {2}}}),
                 vx::ArgumentException);
    EXPECT_THROW(AssetBundleFile::Write({{"", "Texture2D", {1}}}), vx::ArgumentException);
}

// Each damaged file is derived from one good bundle or written by hand, so that a case has a
// single fault.
TEST(AssetBundleFileTest, DamagedFilesAreRefused) {
    const auto good = AssetBundleFile::Write({{"Assets/A.prefab", "Prefab", Repeated(1000), true}});
    auto wrongVersion = good;
    // Byte 4 is the version, right behind the four letters.
    wrongVersion[4] = 9;
    auto damagedContent = good;
    // The contents lie at the end of the file, so these flips hit the deflated stream and leave
    // the index whole. The last byte of a DEFLATE stream may be partly padding, so the byte before
    // it is flipped too.
    damagedContent.back() ^= 0xFF;
    damagedContent[damagedContent.size() - 2] ^= 0xFF;
    auto extra = good;
    extra.push_back(0);
    // The same path twice, written by hand.
    std::vector<std::uint8_t> twice{'V', 'X', 'A', 'B', AssetBundleFile::kVersion, 2};
    // One entry is six bytes: path length 1 and 'a', type length 1 and 't', flags 0, stored size
    // 0. With no contents to follow, the repeated path is the only fault.
    for (int i = 0; i < 2; ++i) twice.insert(twice.end(), {1, 'a', 1, 't', 0, 0});
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"another format", {'P', 'K', 3, 4, 1, 0}},
        {"another version", wrongVersion},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
        {"bytes beyond the contents", extra},
        {"the same path twice", twice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AssetBundleFile::Parse(c.bytes), vx::FormatException);
    }
    // Parse runs outside any EXPECT_THROW: an exception here fails the test, which proves that
    // opening a bundle does not inflate its entries.
    const auto parsed = AssetBundleFile::Parse(damagedContent);
    EXPECT_THROW(parsed.Content(0), vx::FormatException) << "the index is sound, the content is not";
}

TEST(AssetBundleFileTest, TheFirstRepeatedPathIsNamedBeforeDamageFurtherOn) {
    // "a", "b", "A" and then an entry cut short.
    std::vector<std::uint8_t> bytes{'V', 'X', 'A', 'B', AssetBundleFile::kVersion, 4};
    // The third entry repeats the first in another letter case. The message has to name the later
    // spelling, 'A' and not 'a'.
    for (char path : {'a', 'b', 'A'}) bytes.insert(bytes.end(), {1, static_cast<std::uint8_t>(path), 1, 't', 0, 0});
    // The fourth entry ends after its path, without type, flags or size. A parser that looked for
    // repeats only after reading the whole index would report this damage instead.
    bytes.insert(bytes.end(), {1, 'c'});
    try {
        AssetBundleFile::Parse(bytes);
        FAIL() << "the file was accepted";
    } catch (const vx::FormatException& e) {
        EXPECT_EQ(e.Message(), "Not a valid asset bundle: the path 'A' appears twice");
    }
}

TEST(AssetBundleFileTest, AnIndexIsToldWrongByItsFirstFaultInTheIndexOrder) {
    // Entries written by hand: path, type, flags, stored size; no contents follow unless stated.
    const auto bundle = [](std::initializer_list<std::vector<std::uint8_t>> entries, std::vector<std::uint8_t> contents = {}) {
        // The count is a varint elsewhere in these tests; the few entries used here fit its
        // single-byte form.
        std::vector<std::uint8_t> bytes{'V', 'X', 'A', 'B', AssetBundleFile::kVersion, static_cast<std::uint8_t>(entries.size())};
        for (const auto& entry : entries) bytes.insert(bytes.end(), entry.begin(), entry.end());
        bytes.insert(bytes.end(), contents.begin(), contents.end());
        return bytes;
    };
    // Entries a and bigA count as the same path because letter case is ignored; b differs from
    // both.
    const std::vector<std::uint8_t> a{1, 'a', 1, 't', 0, 0}, b{1, 'b', 1, 't', 0, 0}, bigA{1, 'A', 1, 't', 0, 0};
    // The sizes in the third and fourth case are chosen with care. In the third the file has 6 +
    // 12 + 14 = 32 bytes: one stored size of 20 is below that, but two add up to 40, so the second
    // entry is a repeat and also reaches past the end, and the repeat must win. In the fourth the
    // file has 6 + 18 + 2 = 26 bytes and no path repeats, so only the sizes are left to report.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"bad flags before a repeat", bundle({a, {1, 'x', 1, 't', 4, 0}, bigA}), "unknown entry flags"},
        {"a repeat before bad flags", bundle({a, bigA, {1, 'x', 1, 't', 4, 0}}), "the path 'A' appears twice"},
        {"a repeat that reaches past the file",
         bundle({{1, 'a', 1, 't', 0, 20}, {1, 'A', 1, 't', 0, 20}}, std::vector<std::uint8_t>(14)), "the path 'A' appears twice"},
        {"an entry past the file after distinct ones",
         bundle({{1, 'a', 1, 't', 0, 20}, b, {1, 'c', 1, 't', 0, 20}}, std::vector<std::uint8_t>(2)), "contents beyond the file"},
        {"the second repeat is not the one named", bundle({a, b, {1, 'B', 1, 't', 0, 0}, bigA}), "the path 'B' appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AssetBundleFile::Parse(c.bytes);
            // Not fatal, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << "the file was accepted";
        } catch (const vx::FormatException& e) {
            EXPECT_EQ(e.Message(), std::string("Not a valid asset bundle: ") + c.message);
        }
    }
}

// Raw DEFLATE of `size` zero bytes, made a megabyte at a time so the test never holds them all.
std::vector<std::uint8_t> DeflatedZeros(std::size_t size) {
    z_stream stream{};
    // Negative window bits ask zlib for a bare DEFLATE stream without header or checksum. The
    // checks in this function are EXPECT because the ASSERT forms return without a value, which a
    // function with a result cannot do.
    EXPECT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    const std::vector<std::uint8_t> zeros(std::size_t{1} << 20);
    std::vector<std::uint8_t> out;
    std::uint8_t buffer[1 << 16];
    // The loop has no condition and ends at the break below. Even a size of zero makes one pass,
    // which is needed to finish the stream.
    for (std::size_t left = size;;) {
        const std::size_t chunk = std::min(left, zeros.size());
        // The cast only satisfies zlib's non-const pointer; deflate does not write to its input.
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(chunk);
        left -= chunk;
        // Z_FINISH may go only with the last chunk. For two and a half megabytes the flushes are
        // none, none, finish.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // until it leaves room. By then it has taken in the whole chunk, and next_in can be set
        // anew.
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) {
            EXPECT_EQ(status, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&stream);
    return out;
}

using AssetCodec::PutString;
using AssetCodec::PutVarint;

// An entry's declared size is what its load allocates: a DEFLATE stream of a few hundred kilobytes
// that inflates to more than an entry may hold is refused with the index, before any inflating.
TEST(AssetBundleFileTest, AnEntryThatInflatesBeyondTheLimitIsRefused) {
    const std::size_t inflated = AssetBundleFile::kMaxEntrySize * 2;
    const std::vector<std::uint8_t> stream = DeflatedZeros(inflated);
    // Keeps the premise honest: the stream has to stay under a megabyte, or the test would no
    // longer show a small file declaring a huge entry.
    ASSERT_LT(stream.size(), std::size_t{1} << 20);
    std::vector<std::uint8_t> bytes{'V', 'X', 'A', 'B', AssetBundleFile::kVersion, 1};
    PutString(bytes, "Assets/Sounds/Boom.wav");
    PutString(bytes, "AudioClip");
    // Flag 1 marks a deflated entry, which carries two sizes: the stored one and then the inflated
    // one. Entries with flags 0 have only the first.
    bytes.push_back(1);
    PutVarint(bytes, stream.size());
    PutVarint(bytes, inflated);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    try {
        AssetBundleFile::Parse(bytes);
        FAIL() << "the file was accepted";
    } catch (const vx::FormatException& e) {
        EXPECT_EQ(e.Message(), "Not a valid asset bundle: the entry 'Assets/Sounds/Boom.wav' holds " + std::to_string(inflated) +
                                   " bytes, more than the " + std::to_string(AssetBundleFile::kMaxEntrySize) +
                                   " an entry may hold");
    }
    // One byte over the limit is refused although these zeros would deflate to very little, so the
    // limit applies to the content and not to what is stored.
    EXPECT_THROW(AssetBundleFile::Write({{"Assets/Big.bytes", "TextAsset",
                                          std::vector<std::uint8_t>(AssetBundleFile::kMaxEntrySize + 1), true}}),
                 vx::ArgumentException);
}

// Many entries of one bare name in different folders are a valid bundle, and telling so costs a
// sort, not a comparison of every pair (200,000 of them took a quarter of an hour that way).
TEST(AssetBundleFileTest, RepeatedPathsAreFoundAmongManyEntriesOfOneName) {
    constexpr std::size_t kEntries = 200000;
    const auto bundle = [](bool repeatOne) {
        std::vector<std::uint8_t> bytes{'V', 'X', 'A', 'B', AssetBundleFile::kVersion};
        // 200000 does not fit in one byte, so the count has to be written as a varint.
        PutVarint(bytes, kEntries);
        for (std::size_t i = 0; i < kEntries; ++i) {
            // The last entry names the folder of entry 7 in capitals when a repeat is asked for.
            const std::size_t folder = repeatOne && i == kEntries - 1 ? 7 : i;
            // Entry i is "f0/Crate.png", "f1/Crate.png" and so on. With repeatOne the last one
            // becomes "F7/Crate.png", which equals entry 7 when letter case is ignored and lies as
            // far from it as possible.
            PutString(bytes, (i == kEntries - 1 && repeatOne ? "F" : "f") + std::to_string(folder) + "/Crate.png");
            PutString(bytes, "t");
            bytes.push_back(0);
            // Stored size 0 keeps the file a bare index, with no contents to append.
            PutVarint(bytes, 0);
        }
        return bytes;
    };
    const auto file = AssetBundleFile::Parse(bundle(false));
    EXPECT_EQ(file.entries().size(), kEntries);
    try {
        AssetBundleFile::Parse(bundle(true));
        FAIL() << "the repeat was accepted";
    } catch (const vx::FormatException& e) {
        EXPECT_EQ(e.Message(), "Not a valid asset bundle: the path 'F7/Crate.png' appears twice");
    }
}

TEST(AssetBundleFileTest, EntryNamesLastAsLongAsACopyOfTheFile) {
    std::optional<AssetBundleFile> copy;
    {
        // The bytes from Write are a temporary and the parsed file ends with this block. Names
        // that pointed into either would dangle below unless the copy keeps their storage alive.
        const auto file = AssetBundleFile::Parse(AssetBundleFile::Write({{"Assets/Long/Path/To/The/Asset.prefab", "Prefab", {7}}}));
        copy = file;
    }
    EXPECT_EQ(copy->entries()[0].path, "Assets/Long/Path/To/The/Asset.prefab");
    EXPECT_EQ(copy->entries()[0].type, "Prefab");
    EXPECT_EQ(copy->Content(0), std::vector<std::uint8_t>{7});
}

TEST(AssetBundleFileTest, TextureContentCarriesItsSettings) {
    AssetValue settings;
    settings.Set("filter", "Point");
    // Only the start of a PNG signature, not a picture. The round trip works all the same, so
    // packing and unpacking treat the picture as plain bytes and leave decoding to others.
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G'};
    const auto packed = AssetBundleFile::PackTexture(settings, png);
    const auto [read, picture] = AssetBundleFile::UnpackTexture(packed);
    EXPECT_EQ(read, settings);
    EXPECT_EQ(std::vector<std::uint8_t>(picture.begin(), picture.end()), png);
    EXPECT_THROW(AssetBundleFile::UnpackTexture(std::vector<std::uint8_t>{50, 1}), vx::FormatException);
}

} // namespace
} // namespace Engine
