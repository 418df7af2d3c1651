/*
 * Runs the text and list helpers over small tables of inputs and expected results. The text cases
 * cover word spacing and the extraction of capitals. The list cases cover moving an entry in place
 * and looking up an index, including missing entries and refused positions.
 */
#include "utils/extensions/TextExtensions.h"

#include "base/errors/Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace Ext = Vexlings::Game::Utils::ExtensionMethods;

TEST(TextExtensionsTest, AddSpacesToSentence) {
    struct Case {
        const char* text;
        bool preserveAcronyms;
        const char* expected;
    };
    // With acronyms preserved, the last capital of a run starts a new word when a lowercase letter
    // follows, hence "HTML Page"; without it the run stays joined to "Page". A digit doesn't start
    // a word, and an existing space isn't doubled.
    const Case cases[] = {
        {"HelloWorld", true, "Hello World"},     {"MyHTMLPage", true, "My HTML Page"},
        {"MyHTMLPage", false, "My HTMLPage"},    {"A", true, "A"},
        {"ABC", true, "ABC"},                    {"ABC", false, "ABC"},
        {"", true, ""},                          {"Hello World", true, "Hello World"},
        {"FireSpreading2", true, "Fire Spreading2"}, {"Level2Boss", true, "Level2 Boss"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ext::AddSpacesToSentence(c.text, c.preserveAcronyms), c.expected) << c.text;
    EXPECT_EQ(Ext::GetUppercaseLetters("MyHTMLPage"), "MHTMLP");
    EXPECT_EQ(Ext::GetUppercaseLetters("none"), "");
}

TEST(TextExtensionsTest, ChangeElementIndexMovesTheFirstMatch) {
    using List = std::vector<std::string>;
    struct Case {
        const char* element;
        int index;
        bool partial;
        List expected;
    };
    // "bet" is both part of "beta" and an entry of its own, so partial and exact matching pick
    // different entries.
    const List start = {"alpha", "beta", "gamma", "bet"};
    const Case cases[] = {
        {"bet", 0, true, {"beta", "alpha", "gamma", "bet"}},  // the first entry containing it
        {"bet", 0, false, {"bet", "alpha", "beta", "gamma"}}, // the exact entry further down
        {"alpha", 3, false, {"beta", "gamma", "bet", "alpha"}},
        {"delta", 0, false, start},
        {"elt", 0, true, start},
    };
    for (const Case& c : cases) {
        // The helper changes the list in place, so each case works on a fresh copy.
        List list = start;
        Ext::ChangeElementIndex(list, c.element, c.index, c.partial);
        EXPECT_EQ(list, c.expected) << c.element;
    }
    // A bad index is refused before the entry is taken out: nothing is lost.
    List list = start;
    // Four entries allow indices 0 to 3; the list's size is already out of range, even though
    // "beta" exists.
    EXPECT_THROW(Ext::ChangeElementIndex(list, "beta", 4), vx::ArgumentOutOfRangeException);
    EXPECT_THROW(Ext::ChangeElementIndex(list, "beta", -1), vx::ArgumentOutOfRangeException);
    EXPECT_EQ(list, start);
}

TEST(TextExtensionsTest, IndexOfFindsTheFirstEqualElement) {
    // The value 5 appears twice, and the lower index must win.
    const std::vector<int> numbers = {3, 5, 5};
    EXPECT_EQ(Ext::IndexOf(numbers, 5), 1);
    EXPECT_EQ(Ext::IndexOf(numbers, 7), std::nullopt);

    const std::vector<std::shared_ptr<int>> pointers = {nullptr, std::make_shared<int>(1)};
    EXPECT_EQ(Ext::IndexOf(pointers, std::shared_ptr<int>()), std::nullopt); // an absent value finds nothing
    // Shared pointers compare by address, so the stored pointer itself is looked up; a new one
    // holding an equal int would not be equal.
    EXPECT_EQ(Ext::IndexOf(pointers, pointers[1]), 1);
}

} // namespace
