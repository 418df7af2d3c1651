/*
 * Tests the scanner for quoted and escaped literals and for runs of a repeated letter, then the
 * number, date and time span formatters whose literal rules differ. The scanner only reports
 * whether a literal was closed; refusing an open one is left to the formatter.
 */
#include "base/text/FormatTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"

namespace {

using vx::format_detail::ReadLiteral;
using vx::format_detail::RepeatCount;

TEST(FormatTokensTest, ReadLiteralTakesQuotesAndEscapes) {
    struct Case {
        std::string_view format;
        std::size_t pos;
        bool escapesInQuotes;
        std::string text;
        // Characters consumed, counting quotes and backslashes, so a caller can advance by it.
        std::size_t length;
        // False when the closing quote or the escaped character is absent; text read so far is
        // still delivered.
        bool complete;
    };
    const Case cases[] = {
        {"'ab'c", 0, false, "ab", 4, true},
        {"\"a'b\"", 0, false, "a'b", 5, true},
        {"0'ab", 1, false, "ab", 3, false},
        {"x\\yz", 1, false, "y", 2, true},
        {"0\\", 1, false, "", 1, false},
        {"'a\\'b'", 0, true, "a'b", 6, true},
        {"'a\\'b'", 0, false, "a\\", 4, true},
    };
    // The last two rows differ only in the flag: without escapes the second quote closes the
    // literal after four characters.
    for (const Case& c : cases) {
        std::string text;
        const auto literal = ReadLiteral(c.format, c.pos, &text, c.escapesInQuotes);
        EXPECT_EQ(text, c.text) << c.format;
        EXPECT_EQ(literal.length, c.length) << c.format;
        EXPECT_EQ(literal.complete, c.complete) << c.format;
    }
    EXPECT_EQ(RepeatCount("yyyyMM", 0), 4);
    EXPECT_EQ(RepeatCount("yyyyMM", 4), 2);
}

// Numbers accept an open quote or a trailing backslash; dates and time spans refuse them, and only
// dates read escapes inside quotes.
TEST(FormatTokensTest, EachFormatterKeepsItsOwnRulesForIncompleteLiterals) {
    // Day 7 prints as a single digit under "d".
    const vx::DateTime date(2023, 5, 7, 13, 4, 5, vx::DateTimeKind::Utc);
    EXPECT_EQ(vx::Format("{0:0' pts}", 3), "3 pts");
    EXPECT_EQ(vx::FormatValue(3, "0\\"), "3");
    EXPECT_EQ(date.ToString("'it\\'s' d"), "it's 7");
    EXPECT_THROW(date.ToString("d\\"), vx::FormatException);
    EXPECT_EQ(vx::TimeSpan(0, 0, 1, 5, 0).ToString("mm'm'"), "01m");
    EXPECT_THROW(vx::TimeSpan(0, 0, 1, 5, 0).ToString("mm'm"), vx::FormatException);
}

} // namespace
