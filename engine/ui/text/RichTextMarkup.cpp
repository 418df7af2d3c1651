/*
 * Turns marked-up text into a flat list of runs, each a piece of text, a sprite or a line break
 * carrying the look in force at its place. The parser collects plain characters in a buffer and
 * flushes them as a run before a tag changes the look, so text keeps the look it was read under.
 * Style tags feed their own markup back into the same parser and so act on the same state.
 * Stripping tags reuses the parse, and escaping relies on its noparse handling.
 */
#include "engine/ui/text/RichTextMarkup.h"

#include "engine/ui/text/RichTextStyleSheet.h"

#include "base/text/Parse.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {
namespace {

// Bounds the recursion between Feed and HandleTag: a style whose opening markup names itself would
// otherwise never end.
constexpr int kMaxStyleDepth = 8;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Returns a view into the same storage, so the result lives no longer than the text passed in.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Takes off one matching pair only. A lone quote or two different ones stay part of the value.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// The case-insensitive position of `needle` in `text` from `from`.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    if (needle.empty()) return from;
    // Written as a sum because text.size() - needle.size() would wrap round when the text is the
    // shorter one.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t j = 0; j < needle.size() && match; ++j)
            match = std::tolower(static_cast<unsigned char>(text[i + j])) == std::tolower(static_cast<unsigned char>(needle[j]));
        if (match) return i;
    }
    return std::string_view::npos;
}

bool ParseFloat(std::string_view s, float& out) { return vx::TryParse(s, out); }

// Holds the state of one parse. Whatever changes the look must call Flush first, or the text
// already collected would take on the new look.
class Parser {
public:
    Parser(float baseSize, bool baseBold, bool baseItalic) : _baseSize(baseSize) {
        // The base size stays at the bottom of the stack, so _sizes.back() is valid at any time.
        _sizes.push_back(baseSize);
        // A bold base counts as one open tag: a b tag raises it to 2, and its closing tag brings
        // it back to 1.
        _bold = baseBold ? 1 : 0;
        _italic = baseItalic ? 1 : 0;
    }

    // `depth` is 0 for the caller's text and one more for each style expanded inside another. The
    // state outlives the call, so tags left open by a style's opening markup stay in force for the
    // text after it.
    void Feed(std::string_view text, int depth) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (_noparse) {
                std::size_t end = FindNoCase(text, "</noparse>", i);
                if (end == std::string_view::npos) {
                    _pending.append(text.substr(i));
                    return;
                }
                _pending.append(text.substr(i, end - i));
                // 10 is the length of the closing noparse tag.
                i = end + 10;
                _noparse = false;
                continue;
            }
            char c = text[i];
            if (c == '\n') {
                LineBreak();
                ++i;
                continue;
            }
            if (c == '\r') {
                ++i;
                continue;
            }
            if (c != '<') {
                _pending.push_back(c);
                ++i;
                continue;
            }
            std::size_t end = text.find('>', i + 1);
            if (end == std::string_view::npos) {
                _pending.append(text.substr(i));
                return;
            }
            if (HandleTag(text.substr(i + 1, end - i - 1), depth)) {
                i = end + 1;
            } else {
                // Only the bracket becomes text, and reading goes on right after it. In "1 < 2"
                // followed by a b tag, the first bracket reaches to the end of the b tag and is
                // refused, yet the b tag is still found on its own.
                _pending.push_back('<');
                ++i;
            }
        }
    }

    // Tags still open at the end need no closing. The runs are moved out, so the parser is used up
    // afterwards.
    std::vector<RichTextRun> Finish() {
        Flush();
        return std::move(_runs);
    }

private:
    RichTextRun Styled(RichTextRun::Kind kind, std::string text) const {
        RichTextRun run;
        run.kind = kind;
        run.text = std::move(text);
        run.size = _sizes.back();
        run.bold = _bold > 0;
        run.italic = _italic > 0;
        run.underline = _underline > 0;
        // The innermost open colour wins; with none open, hasColor is left at its default so that
        // a user of the run can tell the difference.
        if (!_colors.empty()) {
            run.hasColor = true;
            run.color = _colors.back();
        }
        if (!_links.empty()) run.link = _links.back();
        return run;
    }

    void Flush() {
        // Tags that follow one another directly therefore leave no empty runs between them.
        if (_pending.empty()) return;
        _runs.push_back(Styled(RichTextRun::Kind::Text, std::move(_pending)));
        // A moved-from string has no guaranteed content, so it is emptied explicitly before it is
        // filled again.
        _pending.clear();
    }

    void LineBreak() {
        Flush();
        // The break carries the current size too, so a line without any text still has one.
        _runs.push_back(Styled(RichTextRun::Kind::LineBreak, {}));
    }

    // A closing tag with nothing open is ignored; going below zero would cancel a later opening
    // tag.
    static void Leave(int& depth) {
        if (depth > 0) --depth;
    }
    // `keep` is the number of entries that must remain: 1 for the sizes, whose bottom entry is the
    // base, and 0 for the colours.
    template <class T>
    static void Pop(std::vector<T>& stack, std::size_t keep = 0) {
        if (stack.size() > keep) stack.pop_back();
    }

    // True means the tag is used up and does not show; false makes Feed write its bracket out as
    // text. `raw` is what stands between the brackets.
    bool HandleTag(std::string_view raw, int depth) {
        std::string_view tag = Trim(raw);
        if (tag.empty()) return false;
        bool closing = tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && (std::isalpha(static_cast<unsigned char>(tag[nameEnd])) || tag[nameEnd] == '-')) ++nameEnd;
        std::string name = Lower(tag.substr(0, nameEnd));
        // For size=20 the name is "size", rest is "=20" and value becomes "20".
        std::string_view rest = Trim(tag.substr(nameEnd));
        std::string_view value;
        // Anything else after an opening tag's name refuses the tag. Sprite is let through, as it
        // may give its name as an attribute.
        if (!rest.empty() && rest.front() == '=') value = Unquote(rest.substr(1));
        else if (!rest.empty() && !closing && name != "sprite") return false;

        // Layout and font tags of the game's texts that this renderer does not draw: the text they
        // hold shows in the surrounding look rather than with the tags written out.
        if (name == "line-height" || name == "voffset" || name == "font" || name == "material" || name == "sup" ||
            name == "sub" || name == "align") {
            Flush();
            return true;
        }
        if (name == "b" || name == "i" || name == "u") {
            if (!rest.empty()) return false;
            Flush();
            // Counters rather than flags: with two b tags open, the first closing one leaves the
            // text bold.
            int& counter = name == "b" ? _bold : (name == "i" ? _italic : _underline);
            if (closing) Leave(counter);
            else ++counter;
            return true;
        }
        if (name == "color") {
            Flush();
            if (closing) {
                Pop(_colors);
                return true;
            }
            Color color;
            if (!RichTextMarkup::TryParseColor(value, color)) return false;
            _colors.push_back(color);
            return true;
        }
        if (name == "size" || name == "small") {
            Flush();
            if (closing) {
                // Size and small share this stack, so either closing tag undoes the latest of
                // both.
                Pop(_sizes, 1);
                return true;
            }
            if (name == "small") {
                if (!rest.empty()) return false;
                // Relative to the size in force, not the base, so nesting shrinks further: 40, 30,
                // 22.5.
                _sizes.push_back(_sizes.back() * 0.75f);
                return true;
            }
            float size;
            if (!ParseSize(value, size)) return false;
            _sizes.push_back(size);
            return true;
        }
        if (name == "sprite") {
            if (closing) return false;
            std::string_view spriteName = value;
            if (spriteName.empty()) {
                std::size_t at = FindNoCase(rest, "name", 0);
                if (at == std::string_view::npos) return false;
                std::string_view after = Trim(rest.substr(at + 4));
                if (after.empty() || after.front() != '=') return false;
                after = Trim(after.substr(1));
                std::size_t stop = after.size();
                // The closing quote is included so that Unquote sees the pair: for "coin" in
                // quotes followed by more attributes, close is 5, stop is 6 and the name is coin.
                // Without a closing quote the rest is taken whole.
                if (!after.empty() && (after.front() == '"' || after.front() == '\'')) {
                    std::size_t close = after.find(after.front(), 1);
                    stop = close == std::string_view::npos ? after.size() : close + 1;
                } else {
                    // find gives npos, the largest value, when there is no space, and min turns
                    // that into the full length.
                    stop = std::min(after.find(' '), after.size());
                }
                spriteName = Unquote(after.substr(0, stop));
            }
            if (spriteName.empty()) return false;
            // Puts the text before the sprite into the list first, keeping the runs in reading
            // order.
            Flush();
            _runs.push_back(Styled(RichTextRun::Kind::Sprite, std::string(spriteName)));
            return true;
        }
        if (name == "link") {
            Flush();
            if (closing) Pop(_links);
            else _links.emplace_back(value);
            return true;
        }
        if (name == "style") {
            if (closing) {
                if (_styleClosings.empty()) return true;
                // Moved to a local and popped before it is fed: the markup may itself open or
                // close styles, which changes the stack while Feed is still reading the string.
                std::string closingMarkup = std::move(_styleClosings.back());
                _styleClosings.pop_back();
                if (depth < kMaxStyleDepth) Feed(closingMarkup, depth + 1);
                return true;
            }
            auto style = RichTextStyleSheet::Find(value);
            // Pushed even for an unknown style, with nothing to feed, so each closing tag meets
            // the entry of its own opening tag. It goes in before the opening markup is fed, so
            // styles opened in there lie above it.
            _styleClosings.push_back(style ? style->closing : std::string());
            if (style && depth < kMaxStyleDepth) Feed(style->opening, depth + 1);
            return true;
        }
        if (name == "noparse") {
            if (!closing) _noparse = true;
            return rest.empty();
        }
        // A raised or lowered run keeps the line's baseline, and a run in another font material
        // keeps the label's: the tags are taken, not drawn.
        if (name == "voffset" || name == "material") return true;
        if (name == "br") {
            if (closing || !rest.empty()) return false;
            LineBreak();
            return true;
        }
        return false;
    }

    // Relative sizes refer to the base size, not to the surrounding one. With base 40, "50%" gives
    // 20, "1.5em" gives 60, "-10" gives 30 and "24" gives 24. Negative percentages and em values
    // are refused, while an offset that goes below zero, such as "-50", is held at 0.
    bool ParseSize(std::string_view value, float& size) const {
        value = Trim(value);
        if (value.empty()) return false;
        if (value.back() == '%') {
            float percent;
            if (!ParseFloat(value.substr(0, value.size() - 1), percent)) return false;
            size = _baseSize * percent / 100.0f;
            return size >= 0.0f;
        }
        if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "em") {
            float em;
            if (!ParseFloat(value.substr(0, value.size() - 2), em)) return false;
            size = _baseSize * em;
            return size >= 0.0f;
        }
        float number;
        if (!ParseFloat(value, number)) return false;
        size = (value.front() == '+' || value.front() == '-') ? _baseSize + number : number;
        if (size < 0.0f) size = 0.0f;
        return true;
    }

    float _baseSize;
    std::vector<RichTextRun> _runs;
    std::string _pending;
    std::vector<float> _sizes;
    std::vector<Color> _colors;
    // Owned strings, not views: a link opened by a style's closing markup outlives the local
    // string it was read from.
    std::vector<std::string> _links;
    std::vector<std::string> _styleClosings;
    int _bold = 0;
    int _italic = 0;
    int _underline = 0;
    bool _noparse = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<RichTextRun> RichTextMarkup::Parse(std::string_view text, float baseSize, bool baseBold, bool baseItalic,
                                               bool richText) {
    if (!richText) {
        std::vector<RichTextRun> runs;
        std::size_t start = 0;
        // The equal sign lets a text that ends in a newline, or an empty one, go through a last
        // empty line, which adds no run.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Empty lines give only their break: "a", two newlines and "b" become text, break,
            // break, text.
            if (!line.empty()) {
                RichTextRun run;
                run.text = std::string(line);
                run.size = baseSize;
                run.bold = baseBold;
                run.italic = baseItalic;
                runs.push_back(std::move(run));
            }
            if (end == text.size()) break;
            RichTextRun lineBreak;
            lineBreak.kind = RichTextRun::Kind::LineBreak;
            lineBreak.size = baseSize;
            runs.push_back(std::move(lineBreak));
            start = end + 1;
        }
        return runs;
    }
    Parser parser(baseSize, baseBold, baseItalic);
    parser.Feed(text, 0);
    return parser.Finish();
}

std::string RichTextMarkup::StripTags(std::string_view text) {
    std::string out;
    // Any size will do, since only kind and text are read. Sprites leave nothing behind, and text
    // brought in by styles is kept.
    for (const RichTextRun& run : Parse(text, 1.0f, false, false, true)) {
        if (run.kind == RichTextRun::Kind::Text) out += run.text;
        else if (run.kind == RichTextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

// The result is meant for Parse with richText on; with it off, the noparse tags would show.
// Newlines are not escaped and still break the line.
std::string RichTextMarkup::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each "<" on its own inside noparse: the text can never close the noparse early.
        if (c == '<') out += "<noparse><</noparse>";
        else out.push_back(c);
    }
    return out;
}

// `color` is written only when the result is true, so a caller's default survives a bad value.
bool RichTextMarkup::TryParseColor(std::string_view value, Color& color) {
    value = Trim(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // All digits are checked first, so the lambdas below never calculate with HexDigit's -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto byteAt = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
        // Times 17 doubles the digit, as in the short hex form: F gives 255, and 8 gives 136, the
        // same as 88.
        auto nibbleAt = [&](std::size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
        switch (hex.size()) {
            case 3: color = {nibbleAt(0), nibbleAt(1), nibbleAt(2), 1.0f}; return true;
            case 4: color = {nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3)}; return true;
            case 6: color = {byteAt(0), byteAt(2), byteAt(4), 1.0f}; return true;
            case 8: color = {byteAt(0), byteAt(2), byteAt(4), byteAt(6)}; return true;
            default: return false;
        }
    }
    std::string name = Lower(value);
    struct Named {
        const char* name;
        Color color;
    };
    // Names are lower case because the value is lowered before the comparison. Green is half
    // strength here, unlike #00FF00.
    static constexpr Named kNames[] = {
        {"black", {0.0f, 0.0f, 0.0f, 1.0f}},   {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
        {"green", {0.0f, 0.5f, 0.0f, 1.0f}},   {"orange", {1.0f, 0.5f, 0.0f, 1.0f}},
        {"purple", {0.627f, 0.125f, 0.941f, 1.0f}}, {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
        {"white", {1.0f, 1.0f, 1.0f, 1.0f}},   {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (const Named& n : kNames)
        if (name == n.name) {
            color = n.color;
            return true;
        }
    return false;
}

} // namespace Engine
