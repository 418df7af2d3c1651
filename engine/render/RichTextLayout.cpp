/*
 * Lays out styled runs as positioned text, sprites and link areas, with y growing downwards from
 * the top. Build first cuts the runs into measured items, then groups items without a space
 * between them into words and feeds these to Breaker, which fills lines. A last pass drops the
 * lines that don't fit the height, aligns the rest and merges neighbouring pieces of equal style.
 * Lines point into the item list, so that list must be complete before breaking starts and must
 * outlive the lines.
 */
#include "engine/render/RichTextLayout.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/text/RichTextSprites.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

enum class ItemKind { Word, Space, Sprite, Break };

struct Metrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineSkip = 0.0f;
};

struct Item {
    ItemKind kind = ItemKind::Word;
    std::string text;
    std::size_t run = 0;
    TTF_Font* font = nullptr;
    int pixelSize = 0;
    float width = 0.0f;
    Metrics metrics;
    const Sprite* sprite = nullptr;
    // No space between this item and the previous one: they wrap as one word.
    bool joinsPrevious = false;
};

struct Placed {
    const Item* item = nullptr;
    std::string text; // the item's text, or a piece of it
    float x = 0.0f;
    float width = 0.0f;
};

// The width ends at the last piece that is not a space, so spaces at the end don't shift aligned
// text.
struct Line {
    std::vector<Placed> pieces;
    float width = 0.0f;
    Metrics metrics;
};

float Measure(TTF_Font* font, const std::string& s) {
    if (!font || s.empty()) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

Metrics FontMetrics(TTF_Font* font, int pixelSize) {
    // Without a face the proportions are made up, so lines keep a height: size 20 gives ascent 16,
    // descent 4 and line skip 20.
    if (!font) return {pixelSize * 0.8f, pixelSize * 0.2f, static_cast<float>(pixelSize)};
    // SDL_ttf reports the descent as a negative number; the layout uses a positive distance below
    // the baseline.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A byte that can't start a UTF-8 sequence counts as one, so the loop in BreakItem still moves
    // forward.
    return 1;
}

void Grow(Metrics& line, const Metrics& m) {
    line.ascent = std::max(line.ascent, m.ascent);
    line.descent = std::max(line.descent, m.descent);
    line.lineSkip = std::max(line.lineSkip, m.lineSkip);
}

// Fills lines from left to right. Spaces are held back by the caller and placed only when a word
// follows them, because only then is it known whether they end a line.
class Breaker {
public:
    Breaker(float wrapWidth) : _wrap(wrapWidth) {}

    void Word(const std::vector<const Item*>& word, std::vector<const Item*>& spaces) {
        float wordWidth = 0.0f;
        for (const Item* i : word) wordWidth += i->width;
        float spaceWidth = 0.0f;
        for (const Item* s : spaces) spaceWidth += s->width;
        // With a wrap width of 100, 60 already used, a space of 5 and a word of 40, the sum of 105
        // starts a new line. An empty line is never wrapped, and a wrap width of zero or less
        // turns wrapping off.
        if (_wrap > 0.0f && !_line.pieces.empty() && _x + spaceWidth + wordWidth > _wrap) {
            NewLine();
            spaces.clear();
        }
        // Spaces that end a wrapped line go with it; those written at the start of a paragraph stay.
        if (!_line.pieces.empty() || _paragraphStart)
            for (const Item* s : spaces) Place(*s, s->text, s->width);
        spaces.clear();
        // Reached after the move to a new line, so a word is split only when a whole line can't
        // hold it.
        if (_wrap > 0.0f && wordWidth > _wrap) {
            for (const Item* i : word) BreakItem(*i);
        } else {
            for (const Item* i : word) Place(*i, i->text, i->width);
        }
        _paragraphStart = false;
    }

    void Break(const Item& item) {
        // The break lends its own height to the line it ends, so a blank line isn't flat.
        Grow(_line.metrics, item.metrics);
        NewLine();
        _paragraphStart = true;
    }

    std::vector<Line> Finish(const Metrics& fallback) {
        // An unfinished line is kept if it has pieces, if it is the only one, or if it follows a
        // break. Text ending in a break thus gets a last empty line, and no text at all gives one
        // line.
        if (!_line.pieces.empty() || _lines.empty() || _endsWithBreak) {
            if (_line.pieces.empty() && _line.metrics.lineSkip == 0.0f) _line.metrics = fallback;
            _lines.push_back(std::move(_line));
        }
        return std::move(_lines);
    }

private:
    void Place(const Item& item, const std::string& text, float width) {
        _line.pieces.push_back({&item, text, _x, width});
        _x += width;
        // Spaces move the position but count in the width only once something else follows them.
        if (item.kind != ItemKind::Space) _line.width = _x;
        Grow(_line.metrics, item.metrics);
        _endsWithBreak = false;
    }

    void BreakItem(const Item& item) {
        if (item.kind != ItemKind::Word) {
            // A sprite can't be split, so it moves to the next line as a whole, or overflows if it
            // already starts one.
            if (!_line.pieces.empty() && _x + item.width > _wrap) NewLine();
            Place(item, item.text, item.width);
            return;
        }
        std::string current;
        std::size_t i = 0;
        while (i < item.text.size()) {
            std::size_t n = CodepointLength(static_cast<unsigned char>(item.text[i]));
            std::string candidate = current + item.text.substr(i, n);
            // The first character of an empty line is accepted even when it is too wide; otherwise
            // a very narrow wrap width would produce empty lines without end. The candidate is
            // measured as a whole string, not as a sum of characters.
            if (!(current.empty() && _line.pieces.empty()) && _x + Measure(item.font, candidate) > _wrap) {
                if (!current.empty()) Place(item, current, Measure(item.font, current));
                NewLine();
                current = item.text.substr(i, n);
            } else {
                current = std::move(candidate);
            }
            i += n;
        }
        if (!current.empty()) Place(item, current, Measure(item.font, current));
    }

    void NewLine() {
        _lines.push_back(std::move(_line));
        _line = Line{};
        _x = 0.0f;
        // Place clears this again, so after a wrap it doesn't last; it stays set only when a break
        // is the last thing seen.
        _endsWithBreak = true;
    }

    float _wrap;
    float _x = 0.0f;
    bool _paragraphStart = true;
    bool _endsWithBreak = false;
    Line _line;
    std::vector<Line> _lines;
};

} // namespace

RichTextLayout RichTextLayout::Build(FontRegistry& fonts, const std::vector<RichTextRun>& runs,
                                     const RichTextLayoutSettings& settings) {
    RichTextLayout layout;
    std::vector<Item> items;
    items.reserve(runs.size() * 2);
    Metrics fallback;
    bool previousEndedInWord = false;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const RichTextRun& run = runs[r];
        // At least 1, since the registry opens no face for a size of zero or less.
        int pixelSize = std::max(1, Mathf::RoundToInt(run.size * settings.pixelScale));
        // Breaks and sprites need the face as well: their height comes from its metrics.
        TTF_Font* font = fonts.Open(settings.font, run.bold, run.italic, pixelSize);
        Metrics metrics = FontMetrics(font, pixelSize);
        if (r == 0) fallback = metrics;
        if (run.kind == RichTextRun::Kind::LineBreak) {
            Item item;
            item.kind = ItemKind::Break;
            item.run = r;
            item.metrics = metrics;
            items.push_back(std::move(item));
            previousEndedInWord = false;
            continue;
        }
        if (run.kind == RichTextRun::Kind::Sprite) {
            auto sprite = RichTextSprites::Find(run.text);
            Item item;
            item.kind = ItemKind::Sprite;
            item.run = r;
            item.metrics = metrics;
            // The layout keeps this bare pointer and no reference, so the sprite must live as long
            // as the layout is used.
            item.sprite = sprite.get();
            float height = metrics.ascent + metrics.descent;
            // Sprites are scaled to the text height with their proportions kept: a 32 x 16 sprite
            // in text 20 high becomes 40 wide. An unknown sprite takes no width and is left out of
            // the result.
            item.width = sprite && sprite->rect().height > 0.0f ? height * sprite->rect().width / sprite->rect().height : 0.0f;
            item.joinsPrevious = previousEndedInWord;
            items.push_back(std::move(item));
            previousEndedInWord = true;
            continue;
        }
        std::size_t i = 0;
        const std::string& text = run.text;
        while (i < text.size()) {
            bool space = text[i] == ' ';
            std::size_t j = i;
            while (j < text.size() && (text[j] == ' ') == space) ++j;
            Item item;
            item.kind = space ? ItemKind::Space : ItemKind::Word;
            item.text = text.substr(i, j - i);
            item.run = r;
            item.font = font;
            item.pixelSize = pixelSize;
            item.metrics = metrics;
            item.width = Measure(font, item.text);
            // Only the first piece of a run can join the run before it. A word whose second half
            // is bold is two items, yet it must wrap as one.
            item.joinsPrevious = !space && i == 0 && previousEndedInWord;
            items.push_back(std::move(item));
            previousEndedInWord = !space;
            i = j;
        }
    }

    Breaker breaker(settings.wrapWidth);
    std::vector<const Item*> word, spaces;
    auto flushWord = [&] {
        // Word also empties the waiting spaces; with no word collected they stay waiting for the
        // next one.
        if (!word.empty()) breaker.Word(word, spaces);
        word.clear();
    };
    for (const Item& item : items) {
        switch (item.kind) {
            case ItemKind::Break:
                flushWord();
                // Spaces right before a break are dropped, as are those at the very end of the
                // text, which no word follows.
                spaces.clear();
                breaker.Break(item);
                break;
            case ItemKind::Space:
                flushWord();
                spaces.push_back(&item);
                break;
            default:
                if (!item.joinsPrevious) flushWord();
                word.push_back(&item);
                break;
        }
    }
    flushWord();
    std::vector<Line> lines = breaker.Finish(fallback);

    float top = 0.0f;
    std::vector<float> tops;
    std::size_t kept = 0;
    for (const Line& line : lines) {
        float bottom = top + line.metrics.ascent + line.metrics.descent;
        // A negative maximum means no limit, and half a pixel of overshoot is tolerated. The first
        // line that doesn't fit ends the text, even if it is the first of all.
        if (settings.maxHeight >= 0.0f && bottom > settings.maxHeight + 0.5f) break;
        tops.push_back(top);
        layout.height = bottom;
        layout.width = std::max(layout.width, line.width);
        // Ascent 16, descent 4, line skip 24 and spacing 1 put the first bottom at 20 and the
        // second top at 24.
        top += line.metrics.lineSkip * settings.lineSpacing;
        ++kept;
    }
    layout.lineCount = static_cast<int>(kept);
    // A second pass is needed because alignment depends on the widest line kept. In a layout 100
    // wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
    for (std::size_t l = 0; l < kept; ++l) {
        const Line& line = lines[l];
        float offset = settings.alignColumn == 0 ? 0.0f
                       : settings.alignColumn == 1 ? (layout.width - line.width) * 0.5f
                                                   : layout.width - line.width;
        // All pieces of a line share this baseline, so smaller text starts lower than larger text
        // beside it.
        float baseline = tops[l] + line.metrics.ascent;
        for (const Placed& p : line.pieces) {
            const Item& item = *p.item;
            const RichTextRun& run = runs[item.run];
            float x = offset + p.x;
            if (item.kind == ItemKind::Sprite) {
                if (item.sprite)
                    layout.sprites.push_back({item.sprite, Rect(x, baseline - item.metrics.ascent, p.width,
                                                                 item.metrics.ascent + item.metrics.descent)});
            } else {
                // Pieces of one run next to each other on a line draw as one string.
                bool merged = false;
                if (!layout.glyphs.empty()) {
                    Glyphs& last = layout.glyphs.back();
                    // Runs that differ only in their link merge too, since links are recorded
                    // separately below. Colours are compared only when the run sets one.
                    if (last.pixelSize == item.pixelSize && last.bold == run.bold && last.italic == run.italic &&
                        last.hasColor == run.hasColor && (!run.hasColor || last.color == run.color) &&
                        last.y == baseline - item.metrics.ascent && std::fabs(last.x + last.width - x) < 0.01f) {
                        last.text += p.text;
                        last.width += p.width;
                        merged = true;
                    }
                }
                if (!merged)
                    layout.glyphs.push_back({p.text, item.pixelSize, run.bold, run.italic, run.hasColor, run.color, x,
                                             baseline - item.metrics.ascent, p.width,
                                             item.metrics.ascent + item.metrics.descent});
            }
            if (!run.link.empty() && item.kind != ItemKind::Space) {
                // The area covers the full height of the line, not just that of the piece.
                Rect area(x, baseline - line.metrics.ascent, p.width, line.metrics.ascent + line.metrics.descent);
                // Spaces add no area of their own, so the test allows a gap: 5 before a word 30
                // wide is below 31 and extends the last area. Comparing y keeps a wrapped link in
                // separate areas for lines at different heights.
                if (!layout.links.empty() && layout.links.back().id == run.link &&
                    layout.links.back().rect.y == area.y &&
                    std::fabs(layout.links.back().rect.xMax() - area.x) < p.width + 1.0f) {
                    Rect& r = layout.links.back().rect;
                    r = Rect::MinMaxRect(r.xMin(), r.yMin(), std::max(r.xMax(), area.xMax()), r.yMax());
                } else {
                    layout.links.push_back({run.link, area});
                }
            }
        }
    }
    return layout;
}

} // namespace Engine
