/*
 * Rewrites and checks short texts: tags and pronoun placeholders through ReplaceAll, a first
 * letter through DecodeFirst and ToUpperInvariant, and mail addresses through small grammar checks
 * on either side of the "@". Texts are handled as UTF-8 bytes, and only UppercaseFirst decodes a
 * character. The functions share no changing state; the tag table and the locale are built on
 * first use and then only read.
 */
#include "models/extensions/TextHelpers.h"

#include <cstdint>
#include <locale>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Utf.h"
#include "runtime/ValueHelpers.h"

namespace Vexlings::Models::Extensions::ExtensionMethods {

namespace {

using TagList = std::vector<std::pair<std::string, std::string>>;

const std::map<VexlingsTextMode, TagList>& VexlingsFormattingTags() {
    // A new mode needs an entry here, or ApplyVexlingsFormatting throws for it.
    static const std::map<VexlingsTextMode, TagList> tags = {
        {VexlingsTextMode::Normal, {{"<em>", "<style=EM>"}, {"</em>", "</style>"}}},
        {VexlingsTextMode::Light, {{"<em>", "<style=EM_LIGHT>"}, {"</em>", "</style>"}}},
    };
    return tags;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text would match at every position, and the loop would not end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Decodes one UTF-8 sequence at the start of the text; false when it is not well formed.
bool DecodeFirst(std::string_view text, char32_t& codePoint, std::size_t& length) {
    // Reads the first byte unchecked, so the text must not be empty. When the result is false, the
    // outputs may hold partial values and must be ignored.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    // C0 and C1 could only start overlong forms, and F5 and above would exceed U+10FFFF. The masks
    // keep the payload bits of the lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, codePoint = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, codePoint = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, codePoint = lead & 0x07;
    else return false;
    if (text.size() < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: C3 A9 gives 3 x 64 + 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Rejects longer encodings of smaller values: E0 80 80 has a valid shape but decodes to 0,
    // below 0x800. Surrogates are refused as well.
    const char32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return codePoint >= minimum && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
}

// Unicode case mapping without depending on the process's global locale.
char32_t ToUpperInvariant(char32_t codePoint) {
    if (codePoint < 0x80) return (codePoint >= 'a' && codePoint <= 'z') ? codePoint - 32 : codePoint;
    // Constructing a locale that the system does not provide throws. That is caught once, and from
    // then on characters beyond ASCII stay as they are.
    static const std::optional<std::locale> unicode = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }();
    if (!unicode) return codePoint;
    // Maps one code point to one code point, so a letter whose upper case takes several letters is
    // not expanded.
    return static_cast<char32_t>(std::use_facet<std::ctype<wchar_t>>(*unicode).toupper(static_cast<wchar_t>(codePoint)));
}

bool IsAtext(unsigned char c) {
    if (c >= 0x80) return true; // international addresses
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The dot, the quote, the space and "@" are absent from this set; IsDotAtom handles the dot
    // itself.
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Atoms of atext separated by single dots, neither first nor last.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '.') {
            // Looking back is within bounds because a leading dot was already refused, so i is at
            // least 1 here.
            if (text[i - 1] == '.') return false;
        } else if (!IsAtext(c)) {
            return false;
        }
    }
    return true;
}

bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // Skips the escaped character and makes sure that it is not the closing quote: in "a\"
            // the backslash would escape the last quote and leave the text open.
            if (++i + 1 >= text.size()) return false;
        } else if (c == '"' || c == '\r' || c == '\n') {
            return false;
        }
    }
    return true;
}

bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The comparison with the space also refuses every control character below it.
        if (c == '[' || c == ']' || c == '\\' || c <= ' ') return false;
    }
    return true;
}

} // namespace

std::string ApplyVexlingsFormatting(std::string text, VexlingsTextMode mode) {
    const auto& tags = VexlingsFormattingTags();
    const auto found = tags.find(mode);
    // The lookup comes before any replacement, so an unknown mode throws even for a text without
    // tags.
    if (found == tags.end())
        throw vx::KeyNotFoundException(vx::Format("The given key '{0}' was not present in the dictionary.", mode));
    for (const auto& [from, to] : found->second) ReplaceAll(text, from, to);
    return text;
}

std::string FixGenders(std::string text, Gender gender) {
    if (text.empty()) return text;
    // The pronouns are fetched even when no placeholder occurs, so an unsupported gender throws
    // for any text that is not empty.
    ReplaceAll(text, "[HE]", HeShe(gender));
    ReplaceAll(text, "[HIS]", HisHer(gender));
    ReplaceAll(text, "[HIM]", HimHer(gender));
    return text;
}

std::string HeShe(Gender gender) {
    switch (gender) {
    case Gender::NotAvailable: return "he/she";
    case Gender::Male: return "he";
    case Gender::Female: return "she";
    }
    throw ThrowNotSupportedException(gender);
}

std::string HisHer(Gender gender) {
    switch (gender) {
    case Gender::NotAvailable: return "his/her";
    case Gender::Male: return "his";
    // Equal to the female form in HimHer, but the male forms differ, so the two placeholders
    // cannot be merged.
    case Gender::Female: return "her";
    }
    throw ThrowNotSupportedException(gender);
}

std::string HimHer(Gender gender) {
    switch (gender) {
    case Gender::NotAvailable: return "him/her";
    case Gender::Male: return "him";
    case Gender::Female: return "her";
    }
    throw ThrowNotSupportedException(gender);
}

std::string UppercaseFirst(std::string_view text) {
    if (text.empty()) return {};
    char32_t first = 0;
    std::size_t length = 0;
    // A malformed start returns the text unchanged rather than damaging its bytes.
    if (!DecodeFirst(text, first, length)) return std::string(text);
    std::string result;
    vx::AppendUtf8(result, ToUpperInvariant(first));
    // The rest is appended behind a newly encoded first character, because the upper-case form may
    // take a different number of bytes.
    result.append(text.substr(length));
    return result;
}

std::string ToValidFilename(std::string inputString) {
    // Works byte by byte without splitting a character, since neither value occurs inside a
    // multi-byte UTF-8 sequence.
    for (char& c : inputString)
        if (c == '/' || c == '\0') c = '_';
    return inputString;
}

bool IsValidEmailAddress(std::string_view address) {
    if (address.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) return false;
    // Splits at the last "@", because a quoted local part may contain one itself while neither
    // domain form normally needs it.
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    // A domain of a single atom passes; no dot is required.
    return (IsDotAtom(local) || IsQuotedString(local)) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

std::string WildCardToRegex(std::string_view stringWithWildcard) {
    std::string pattern = "^";
    for (char c : stringWithWildcard) {
        switch (c) {
        // The star becomes "any run of characters", while other special characters are escaped:
        // "a*.txt" gives "^a.*\.txt$".
        case '*': pattern += ".*"; break;
        case '\\': case '+': case '?': case '|': case '{': case '[': case '(': case ')': case '^': case '$': case '.':
        case '#': case ' ':
            pattern += '\\';
            pattern += c;
            break;
        case '\t': pattern += "\\t"; break;
        case '\n': pattern += "\\n"; break;
        case '\r': pattern += "\\r"; break;
        case '\f': pattern += "\\f"; break;
        default: pattern += c; break;
        }
    }
    pattern += '$';
    return pattern;
}

} // namespace Vexlings::Models::Extensions::ExtensionMethods
