#include "models/json/JsonScanner.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace Vexlings::Models::Extensions {

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

int HexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool InRange(const char* at, unsigned low, unsigned high) noexcept {
    const auto byte = static_cast<unsigned char>(*at);
    return byte >= low && byte <= high;
}

void AppendUtf8(std::string& out, unsigned codepoint) {
    if (codepoint < 0x80) {
        out += static_cast<char>(codepoint);
    } else if (codepoint <= 0x7FF) {
        out += static_cast<char>(0xC0 | (codepoint >> 6));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (codepoint >> 12));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codepoint >> 18));
        out += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codepoint & 0x3F));
    }
}

} // namespace

JsonScanner::Token JsonScanner::NextValue() {
    SkipSpace();
    if (_at == _end) Stop();
    switch (*_at) {
    case '{': ++_at; return Token::Object;
    case '[': ++_at; return Token::Array;
    case '"':
        ++_at;
        Text(_string);
        return Token::String;
    case 't': Literal("true"); return Token::True;
    case 'f': Literal("false"); return Token::False;
    case 'n': Literal("null"); return Token::Null;
    default: return Number();
    }
}

bool JsonScanner::NextMember(bool& first, std::string_view& name) {
    SkipSpace();
    if (_at == _end) Stop();
    if (*_at == '}') {
        ++_at;
        return false;
    }
    if (!first) {
        if (*_at != ',') Stop();
        ++_at;
        SkipSpace();
        if (_at == _end) Stop();
    }
    first = false;
    if (*_at != '"') Stop();
    ++_at;
    Text(name);
    SkipSpace();
    if (_at == _end || *_at != ':') Stop();
    ++_at;
    return true;
}

bool JsonScanner::NextElement(bool& first) {
    SkipSpace();
    if (_at == _end) Stop();
    if (*_at == ']') {
        ++_at;
        return false;
    }
    if (!first) {
        if (*_at != ',') Stop();
        ++_at;
    }
    first = false;
    return true;
}

void JsonScanner::Skip(Token token) {
    if (token != Token::Object && token != Token::Array) return;
    // The open containers, innermost last, each with whether its first item is still to come.
    struct Open {
        bool object;
        bool first;
    };
    std::vector<Open> open{{token == Token::Object, true}};
    while (!open.empty()) {
        Open& inner = open.back();
        std::string_view name;
        const bool more = inner.object ? NextMember(inner.first, name) : NextElement(inner.first);
        if (!more) {
            open.pop_back();
            continue;
        }
        const Token item = NextValue();
        if (item == Token::Object || item == Token::Array) open.push_back({item == Token::Object, true});
    }
}

void JsonScanner::Finish() {
    SkipSpace();
    if (_at != _end) Stop();
}

void JsonScanner::Literal(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) Stop();
    _at += word.size();
}

JsonScanner::Token JsonScanner::Number() {
    const char* start = _at;
    const bool negative = *_at == '-';
    if (negative) ++_at;
    if (_at == _end || !IsDigit(*_at)) Stop();
    if (*_at == '0') ++_at;
    else
        while (_at != _end && IsDigit(*_at)) ++_at;
    bool whole = true;
    if (_at != _end && *_at == '.') {
        whole = false;
        ++_at;
        if (_at == _end || !IsDigit(*_at)) Stop();
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    if (_at != _end && (*_at == 'e' || *_at == 'E')) {
        whole = false;
        ++_at;
        if (_at != _end && (*_at == '+' || *_at == '-')) ++_at;
        if (_at == _end || !IsDigit(*_at)) Stop();
        while (_at != _end && IsDigit(*_at)) ++_at;
    }
    _number = std::string_view(start, static_cast<std::size_t>(_at - start));
    // Whole numbers that fit 64 bits stay integers; the others are read as doubles, as the parser does.
    if (whole) {
        if (!negative) {
            const auto [end, error] = std::from_chars(start, _at, _unsigned);
            if (error == std::errc() && end == _at) return Token::Unsigned;
        } else {
            const auto [end, error] = std::from_chars(start, _at, _integer);
            if (error == std::errc() && end == _at) return Token::Integer;
        }
    }
    // Both conversions round correctly, so they agree with the parser's; a number beyond a double's
    // range (an error there) or below its smallest (rounded to zero there) is left to it.
    const auto [end, error] = std::from_chars(start, _at, _float);
    if (error != std::errc() || end != _at || !std::isfinite(_float)) Stop();
    return Token::Float;
}

void JsonScanner::Text(std::string_view& out) {
    const char* start = _at;
    // Plain text is handed out where it stands; only a text with escapes is copied.
    bool copied = false;
    while (true) {
        if (_at == _end) Stop();
        const auto byte = static_cast<unsigned char>(*_at);
        if (byte == '"') break;
        if (byte == '\\') {
            if (!copied) {
                _buffer.assign(start, _at);
                copied = true;
            }
            ++_at;
            Escape();
            continue;
        }
        const char* character = _at;
        if (byte < 0x20) {
            Stop();
        } else if (byte < 0x80) {
            ++_at;
        } else {
            // UTF-8 as the parser checks it: no overlong forms, no surrogates, nothing past U+10FFFF.
            int continuation = 0;
            unsigned low = 0x80, high = 0xBF;
            if (byte >= 0xC2 && byte <= 0xDF) continuation = 1;
            else if (byte == 0xE0) continuation = 2, low = 0xA0;
            else if ((byte >= 0xE1 && byte <= 0xEC) || byte == 0xEE || byte == 0xEF) continuation = 2;
            else if (byte == 0xED) continuation = 2, high = 0x9F;
            else if (byte == 0xF0) continuation = 3, low = 0x90;
            else if (byte >= 0xF1 && byte <= 0xF3) continuation = 3;
            else if (byte == 0xF4) continuation = 3, high = 0x8F;
            else Stop();
            ++_at;
            for (int i = 0; i < continuation; ++i, ++_at) {
                if (_at == _end || !InRange(_at, i == 0 ? low : 0x80, i == 0 ? high : 0xBF)) Stop();
            }
        }
        if (copied) _buffer.append(character, _at);
    }
    out = copied ? std::string_view(_buffer) : std::string_view(start, static_cast<std::size_t>(_at - start));
    ++_at;
}

void JsonScanner::Escape() {
    if (_at == _end) Stop();
    const char c = *_at++;
    switch (c) {
    case '"': _buffer += '"'; return;
    case '\\': _buffer += '\\'; return;
    case '/': _buffer += '/'; return;
    case 'b': _buffer += '\b'; return;
    case 'f': _buffer += '\f'; return;
    case 'n': _buffer += '\n'; return;
    case 'r': _buffer += '\r'; return;
    case 't': _buffer += '\t'; return;
    case 'u': break;
    default: Stop();
    }
    auto hex = [this] {
        if (_end - _at < 4) Stop();
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(*_at++);
            if (digit < 0) Stop();
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    };
    unsigned codepoint = hex();
    if (codepoint >= 0xD800 && codepoint <= 0xDBFF) {
        // A high surrogate takes the low one of the next escape with it.
        if (_end - _at < 2 || _at[0] != '\\' || _at[1] != 'u') Stop();
        _at += 2;
        const unsigned low = hex();
        if (low < 0xDC00 || low > 0xDFFF) Stop();
        codepoint = 0x10000 + ((codepoint - 0xD800) << 10) + (low - 0xDC00);
    } else if (codepoint >= 0xDC00 && codepoint <= 0xDFFF) {
        Stop();
    }
    AppendUtf8(_buffer, codepoint);
}

} // namespace Vexlings::Models::Extensions
