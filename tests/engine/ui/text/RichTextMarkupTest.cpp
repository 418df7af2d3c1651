/*
 * Checks how markup is parsed into runs of text, sprites and line breaks, and how escaping and
 * stripping treat the same tags. Describe turns a run list into one short string, so a table of
 * markup and expected strings covers most of the tag rules. The fixture registers two named styles
 * before each test and clears the sheet afterwards. Unless a row says otherwise, text is parsed at
 * a base size of 20, the size Describe leaves out.
 */
#include "engine/ui/text/RichTextMarkup.h"

#include "engine/ui/text/RichTextStyleSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// The runs written compactly: text runs as "text" with their look in brackets, sprites as
// "{sprite:name}", line breaks as "|".
std::string Describe(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) {
        if (!out.empty()) out += ' ';
        if (r.kind == RichTextRun::Kind::LineBreak) {
            out += '|';
            continue;
        }
        if (r.kind == RichTextRun::Kind::Sprite) {
            out += "{sprite:" + r.text + "}";
            continue;
        }
        out += '"' + r.text + '"';
        std::string look;
        if (r.bold) look += "b";
        if (r.italic) look += "i";
        // 20 is the base size the tests pass to Parse. A different base there would put a size on
        // every run.
        if (r.size != 20.0f) look += "s" + std::to_string(static_cast<int>(r.size));
        if (r.hasColor) {
            char hex[10];
            // Adding 0.5 rounds to the nearest step; plain truncation could turn a channel stored
            // slightly below its value into the next lower one.
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(r.color.r * 255 + 0.5f),
                          static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
            look += hex;
        }
        if (!r.link.empty()) look += "@" + r.link;
        if (!look.empty()) out += "[" + look + "]";
    }
    return out;
}

class RichTextMarkupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A style stands for an opening and a closing piece of markup, so "EM" gives bold text in
        // the colour FFC04D.
        RichTextStyleSheet::Register("EM", "<color=#FFC04D><b>", "</b></color>");
        RichTextStyleSheet::Register("Popup_Small", "<size=75%>", "</size>");
    }
    // The sheet is shared through static calls, so styles left in it would reach tests that run
    // later.
    void TearDown() override { RichTextStyleSheet::Clear(); }
};

TEST_F(RichTextMarkupTest, TagsBecomeRunsOfOneLookEach) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    // Relative sizes are worked out from the base of 20: 50% gives 10, +5 gives 25 and 75% gives
    // 15. A colour that cannot be read leaves its opening tag in the text, while the closing tag
    // is still taken out. Stray closing tags change no look, though one in mid-text still splits
    // the run.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"a <b>bold</b> word", R"("a " "bold"[b] " word")"},
        {"<color=#FF0000>red <color=blue>blue</color> red</color>", R"("red "[#FF0000] "blue"[#0000FF] " red"[#FF0000])"},
        {"<color=#0f0>short hex</color>", R"("short hex"[#00FF00])"},
        {"<size=40>big</size> <size=50%>half</size> <size=+5>more</size>", R"("big"[s40] " " "half"[s10] " " "more"[s25])"},
        {"<small>fine print</small>", R"("fine print"[s15])"},
        {"Wait <sprite name=Timer> <sprite=\"Gem\">", R"("Wait " {sprite:Timer} " " {sprite:Gem})"},
        {"<link=friend_7>Anna</link>!", R"("Anna"[@friend_7] "!")"},
        {"one<br>two\nthree", R"("one" | "two" | "three")"},
        {"<style=EM>hot</style> deal", R"("hot"[b#FFC04D] " deal")"},
        {"<style=Unknown>kept</style>", R"("kept")"},
        {"<style=Popup_Small>small</style>", R"("small"[s15])"},
        {"<i>slanted</i>", R"("slanted"[i])"},
        // What is not a known tag shows as it is written.
        {"1 < 2 and <3 you <unknown>", R"("1 < 2 and <3 you <unknown>")"},
        {"<color=nonsense>x</color>", R"("<color=nonsense>x")"},
        {"<noparse><b>not bold</b></noparse>", R"("<b>not bold</b>")"},
        {"</b>stray closing tags</color> change nothing", R"("stray closing tags" " change nothing")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichTextMarkup::Parse(c.markup, 20, false, false)), c.runs) << c.markup;
}

TEST_F(RichTextMarkupTest, EscapedTextShowsExactlyAsGivenWhateverItHolds) {
    // The samples include a closing noparse tag, which would end a plain noparse wrapper early and
    // let the bold tag after it take effect.
    const char* hostile[] = {
        "<color=red>Boss</color>", "<sprite name=Gem>", "</noparse><b>x", "<style=EM>", "a<b", "<<<>>>", "<noparse>",
    };
    for (const char* text : hostile) {
        // Real tags around the escaped text must vanish while the text inside comes back character
        // for character.
        std::string shown = RichTextMarkup::StripTags("<b>" + RichTextMarkup::Escape(text) + "</b>");
        EXPECT_EQ(shown, text);
        auto runs = RichTextMarkup::Parse("Player " + RichTextMarkup::Escape(text), 20, false, false);
        for (const auto& r : runs) {
            // No sprite or line break may come out of the given text, and no colour or bold may
            // leak into any run.
            EXPECT_EQ(r.kind, RichTextRun::Kind::Text) << text;
            EXPECT_FALSE(r.hasColor || r.bold) << text;
        }
    }
    // Stripping drops sprites altogether but keeps line breaks as newlines.
    EXPECT_EQ(RichTextMarkup::StripTags("Hi <b>there</b><sprite name=X>\n<color=red>you</color>"), "Hi there\nyou");
}

TEST_F(RichTextMarkupTest, LayoutAndFontTagsAreReadWithoutBeingDrawn) {
    // Known tags that leave no trace in the runs' text are still removed, whereas an unknown tag
    // stays as written.
    EXPECT_EQ(RichTextMarkup::StripTags("<line-height=140%>Coins: <voffset=5><font=\"Chewy SDF\" material=\"Chewy_Coins\">+50%"
                                        "</font></voffset></line-height>"),
              "Coins: +50%");
    EXPECT_EQ(RichTextMarkup::StripTags("March 17<sup>th</sup>"), "March 17th");
    EXPECT_EQ(RichTextMarkup::StripTags("<unknown>kept</unknown>"), "<unknown>kept</unknown>");
}

TEST_F(RichTextMarkupTest, PlainTextKeepsTheMarkupAsWritten) {
    // The last argument turns tags off, yet a newline still splits the text into runs.
    EXPECT_EQ(Describe(RichTextMarkup::Parse("<b>raw</b>\nnext", 20, false, false, false)), R"("<b>raw</b>" | "next")");
    // The third argument sets the base weight, so text without any tag comes out bold.
    EXPECT_EQ(Describe(RichTextMarkup::Parse("bold base", 20, true, false)), R"("bold base"[b])");
}

} // namespace
} // namespace Engine
