/*
 * Checks the binary form of AssetValue in both directions and the rules for reading its kinds.
 * Values that were encoded must decode to equal ones, while bytes that are cut short, overlong or
 * nested too deep must end in a FormatException. The last test covers access without any bytes:
 * wrong kinds, repeated keys and missing ones.
 */
#include "engine/assets/AssetValue.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AssetValueTest, EveryKindSurvivesTheBinaryForm) {
    // Fields are appended one by one and keep that order, which the comparison after decoding
    // relies on.
    AssetValue::Map fields;
    fields.push_back({"name", "Crate"});
    fields.push_back({"size", AssetValue::List{1.0, 0.5}});
    fields.push_back({"sprite", AssetLink{"common", "Assets/Crate.png"}});
    fields.push_back({"body", ObjectLink{"Body/Sprite", "SpriteRenderer"}});
    const struct {
        const char* name;
        AssetValue value;
    } cases[] = {
        {"null", AssetValue()},
        {"false", false},
        {"true", true},
        {"zero", 0},
        {"negative", -123456789},
        {"largest integer", std::numeric_limits<std::int64_t>::max()},
        {"smallest integer", std::numeric_limits<std::int64_t>::min()},
        {"number a float holds", 0.25},
        {"number a float does not hold", 0.1},
        {"text with bytes beyond ASCII", "B\xC3\xA9 \"quoted\""},
        {"empty list", AssetValue::List{}},
        {"map in written order", fields},
        {"list of maps", AssetValue::List{fields, fields}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = c.value.Encode();
        EXPECT_EQ(AssetValue::Decode(bytes), c.value);
    }
    // A number that a float holds takes four bytes after its tag.
    EXPECT_EQ(AssetValue(0.25).Encode().size(), 5u);
    // 0.1 changes when narrowed to a float, so it is kept as a double: 1 byte of tag and 8 of
    // number. 0.25 is exact in a float and needs only 1 + 4.
    EXPECT_EQ(AssetValue(0.1).Encode().size(), 9u);
}

TEST(AssetValueTest, CorruptDataIsAFormatError) {
    AssetValue::Map map;
    map.push_back({"key", "value"});
    const auto good = AssetValue(map).Encode();
    std::vector<std::uint8_t> deep;
    // A hundred lists of one element, each inside the other, with a null at the core. The bytes
    // are complete and well formed, so only a limit on depth can refuse them.
    for (int i = 0; i < 100; ++i) deep.insert(deep.end(), {7, 1});
    deep.push_back(0);
    // The oversized count reads as 127 + 127 * 128 + 3 * 16384 = 65535 elements with no data
    // behind it. In the endless integer each byte says that another follows, beyond what 64 bits
    // can need.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"unknown kind", {42}},
        {"truncated map", std::vector<std::uint8_t>(good.begin(), good.end() - 2)},
        {"bytes after the value", {0, 0}},
        {"count beyond the data", {7, 0xFF, 0xFF, 0x03}},
        {"text longer than the data", {6, 10, 'a'}},
        {"nested too deep", deep},
        {"integer without end", {3, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AssetValue::Decode(c.bytes), vx::FormatException);
    }
}

TEST(AssetValueTest, ReadsOfTheWrongKindNameWhatWasFound) {
    try {
        AssetValue("text").AsList();
        FAIL();
    } catch (const vx::FormatException& e) {
        EXPECT_EQ(e.Message(), "Expected a list but found a text");
    }
    // An integer may be read as a number, but a text is not turned into a list.
    EXPECT_EQ(AssetValue(3).AsNumber(), 3.0);
    AssetValue map;
    map.Set("a", 1);
    // Setting a key again replaces its value and adds no second entry.
    map.Set("a", 2);
    ASSERT_NE(map.Find("a"), nullptr);
    EXPECT_EQ(map.Find("a")->AsInt(), 2);
    EXPECT_EQ(map.Find("b"), nullptr);
    // Find on something that is not a map answers null, where AsList on the wrong kind throws.
    EXPECT_EQ(AssetValue(1).Find("a"), nullptr);
}

} // namespace
} // namespace Engine
