/*
 * Checks how C++ type names become dotted names and how the short name is cut from them. Full
 * names swap each double colon for a dot, and the short name is what follows the last dot outside
 * template arguments.
 */
#include "base/types/TypeName.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace TypeNameTestTypes {
struct Block {};
template <class T>
struct Holder {};
} // namespace TypeNameTestTypes

namespace {

using TypeNameTestTypes::Block;
using TypeNameTestTypes::Holder;

TEST(TypeName, NamesANamespacedTypeDottedAndShort) {
    EXPECT_EQ(vx::DemangledName(typeid(Block)), "TypeNameTestTypes::Block");
    EXPECT_EQ(vx::FullTypeName(typeid(Block)), "TypeNameTestTypes.Block");
    EXPECT_EQ(vx::ShortTypeName(typeid(Block)), "Block");
    EXPECT_EQ(vx::ShortTypeName(typeid(int)), "int");
}

TEST(TypeName, ShortNameKeepsTemplateArgumentsWhole) {
    EXPECT_EQ(vx::FullTypeName(typeid(Holder<Block>)), "TypeNameTestTypes.Holder<TypeNameTestTypes.Block>");
    EXPECT_EQ(vx::ShortTypeName(typeid(Holder<Block>)), "Holder<TypeNameTestTypes.Block>");
    // The rest of the map's name depends on the standard library, so only its start is compared.
    EXPECT_EQ(vx::ShortTypeName(typeid(std::map<int, Block>)).substr(0, 4), "map<");
}

TEST(TypeName, ShortNameOfDottedText) {
    struct Case {
        const char* full;
        const char* expected;
    };
    // An empty text stays empty, and a dot at the end leaves nothing behind it.
    const Case cases[] = {
        {"Vexlings.Game.Utils.AudioPlayer", "AudioPlayer"},
        {"AudioPlayer", "AudioPlayer"},
        {"", ""},
        {"Ns.List<Ns.Item>", "List<Ns.Item>"},
        {"Ns.", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vx::ShortTypeName(std::string_view(c.full)), c.expected) << c.full;
}

TEST(TypeName, DottedNameReplacesOnlyDoubleColons) {
    EXPECT_EQ(vx::DottedName("Ns::Type::Method"), "Ns.Type.Method");
    EXPECT_EQ(vx::DottedName("a:b::"), "a:b.");
    // Pairs are taken from the left: the first two colons become a dot and the third stays.
    EXPECT_EQ(vx::DottedName(":::"), ".:");
    EXPECT_EQ(vx::DottedName(""), "");
}

} // namespace
