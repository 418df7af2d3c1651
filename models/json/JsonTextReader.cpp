#include "models/json/JsonTextReader.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <string>

#include "base/text/Parse.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models::Extensions {

namespace {

// Beyond this magnitude a double rounds to infinity as a float (half way to 2^128, ties to even).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

bool IsNumber(JsonScanner::Token token) noexcept {
    return token == JsonScanner::Token::Unsigned || token == JsonScanner::Token::Integer || token == JsonScanner::Token::Float;
}

} // namespace

bool JsonTextReader::TryRead(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings) {
    // A byte-order mark is rare enough to leave to the document road, whose parser skips it.
    if (!json.empty() && static_cast<unsigned char>(json.front()) == 0xEF) return false;
    // The document road starts again from a default value, which it must be able to make.
    if (type.Construct == nullptr || type.Move == nullptr) return false;
    JsonTextReader reader(json, settings);
    try {
        reader.Read(reader._scanner.NextValue(), type, value);
        reader._scanner.Finish();
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // A refusal of any kind, the text's or a member's: the document road decides.
        return false;
    }
}

const JsonConverter* JsonTextReader::Converter(const ValueType& type) {
    if (_reader._settings.Converters.empty()) return nullptr;
    ConverterEntry& entry = _converters[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % kConverterEntries];
    if (entry.type != &type) entry = {&type, _reader._settings.FindConverter(type)};
    return entry.converter;
}

void JsonTextReader::Enter() {
    if (++_reader._depth > JsonReader::kMaxDepth) Stop();
}

void JsonTextReader::Read(Token token, const ValueType& type, void* value) {
    if (const JsonConverter* converter = Converter(type)) {
        ReadThroughConverter(token, *converter, type, value);
        return;
    }
    ReadValue(token, type, value);
}

double JsonTextReader::NumberValue(Token token) const noexcept {
    switch (token) {
    case Token::Unsigned: return static_cast<double>(_scanner.UnsignedValue());
    case Token::Integer: return static_cast<double>(_scanner.IntegerValue());
    default: return _scanner.FloatValue();
    }
}

void JsonTextReader::ReadValue(Token token, const ValueType& type, void* value) {
    if (token == Token::Null) {
        switch (type.Kind) {
        case ValueKind::Optional:
        case ValueKind::Pointer: type.Reset(value); return;
        case ValueKind::String: static_cast<std::string*>(value)->clear(); return;
        default: Stop();
        }
    }
    switch (type.Kind) {
    case ValueKind::Bool:
        if (token != Token::True && token != Token::False) Stop();
        *static_cast<bool*>(value) = token == Token::True;
        return;
    case ValueKind::Integer:
    case ValueKind::Enum:
        if (token == Token::Unsigned) {
            if (!IntegerFits(type, _scanner.UnsignedValue())) Stop();
            StoreIntegerBits(type, value, _scanner.UnsignedValue());
        } else if (token == Token::Integer) {
            if (!IntegerFits(type, _scanner.IntegerValue())) Stop();
            StoreIntegerBits(type, value, static_cast<std::uint64_t>(_scanner.IntegerValue()));
        } else if (token == Token::Float) {
            // A whole number written with a fraction ("5.0") is still that integer.
            const double number = _scanner.FloatValue();
            if (!(std::trunc(number) == number && std::abs(number) < 9.2e18)) Stop();
            const auto whole = static_cast<std::int64_t>(number);
            if (!IntegerFits(type, whole)) Stop();
            StoreIntegerBits(type, value, static_cast<std::uint64_t>(whole));
        } else {
            Stop();
        }
        return;
    case ValueKind::Float: {
        double number = 0;
        if (IsNumber(token)) {
            number = NumberValue(token);
        } else if (token == Token::String && _scanner.StringValue() == "NaN") {
            number = NAN;
        } else if (token == Token::String && _scanner.StringValue() == "Infinity") {
            number = INFINITY;
        } else if (token == Token::String && _scanner.StringValue() == "-Infinity") {
            number = -INFINITY;
        } else {
            Stop();
        }
        if (type.Size == sizeof(float)) {
            if (IsNumber(token) && std::abs(number) >= kFloatOverflow) Stop();
            *static_cast<float*>(value) = static_cast<float>(number);
        } else {
            *static_cast<double*>(value) = number;
        }
        return;
    }
    case ValueKind::Decimal: {
        auto& target = *static_cast<vx::Decimal*>(value);
        if (token == Token::Unsigned) target = vx::Decimal(_scanner.UnsignedValue());
        else if (token == Token::Integer) target = vx::Decimal(_scanner.IntegerValue());
        // The number's own digits: "2.20" keeps its two places.
        else if (token != Token::Float || !vx::Decimal::TryParse(_scanner.NumberText(), target)) Stop();
        return;
    }
    case ValueKind::String:
        if (token != Token::String) Stop();
        static_cast<std::string*>(value)->assign(_scanner.StringValue());
        return;
    case ValueKind::DateTime:
        if (token != Token::String || !vx::DateTime::TryParse(_scanner.StringValue(), *static_cast<vx::DateTime*>(value))) Stop();
        return;
    case ValueKind::TimeSpan:
        if (token != Token::String || !vx::TimeSpan::TryParse(_scanner.StringValue(), *static_cast<vx::TimeSpan*>(value))) Stop();
        return;
    case ValueKind::Guid:
        if (token != Token::String || !vx::Guid::TryParse(_scanner.StringValue(), *static_cast<vx::Guid*>(value))) Stop();
        return;
    case ValueKind::Optional:
    case ValueKind::Pointer:
        Read(token, *type.Element(), type.Emplace(value));
        return;
    case ValueKind::List: {
        if (token != Token::Array) Stop();
        Enter();
        const ValueType& element = *type.Element();
        type.Clear(value);
        for (bool first = true; _scanner.NextElement(first);) {
            const Token item = _scanner.NextValue();
            Read(item, element, type.Append(value));
        }
        Leave();
        return;
    }
    case ValueKind::Dictionary:
        if (token != Token::Object) Stop();
        ReadDictionary(type, value);
        return;
    case ValueKind::Object:
        if (token != Token::Object) Stop();
        ReadObject(type, value);
        return;
    }
}

void JsonTextReader::ReadDictionary(const ValueType& type, void* value) {
    Enter();
    const ValueType& keyType = *type.Key();
    const ValueType& valueType = *type.Element();
    type.Clear(value);
    std::string_view name;
    for (bool first = true; _scanner.NextMember(first, name);) {
        const std::size_t before = type.Count(value);
        void* entry = nullptr;
        if (keyType.Kind == ValueKind::String) {
            std::string key(name);
            entry = type.Insert(value, &key);
        } else {
            // Integer and enumeration keys fit a 64-bit word.
            std::uint64_t key = 0;
            ReadKey(name, keyType, &key);
            entry = type.Insert(value, &key);
        }
        // A key met again (a name given twice, or "1" and "01"): the document holds one entry
        // where the text holds two.
        if (type.Count(value) == before) Stop();
        Read(_scanner.NextValue(), valueType, entry);
    }
    Leave();
}

void JsonTextReader::ReadKey(std::string_view text, const ValueType& type, void* key) {
    if (type.Kind == ValueKind::Enum && type.EnumInfo != nullptr) {
        const vx::EnumInfo& info = *type.EnumInfo();
        std::uint64_t bits = 0;
        if (!info.TryParse(text, bits, false) && !info.TryParse(text, bits, true)) Stop();
        StoreIntegerBits(type, key, bits);
        return;
    }
    std::int64_t number = 0;
    std::uint64_t unsignedNumber = 0;
    if (vx::TryParse(text, number) && IntegerFits(type, number)) StoreIntegerBits(type, key, static_cast<std::uint64_t>(number));
    else if (vx::TryParse(text, unsignedNumber) && IntegerFits(type, unsignedNumber)) StoreIntegerBits(type, key, unsignedNumber);
    else Stop();
}

void JsonTextReader::ReadObject(const ValueType& type, void* value) {
    Enter();
    const TypeDescriptor& descriptor = type.Describe();
    const auto& members = descriptor.Members();
    const std::size_t marks = _marks.size();
    _marks.resize(marks + members.size(), 0);
    // The document road reads the members named exactly first, then those named in another case,
    // each group in text order; this road reads in text order, which is the same order as long as
    // no exact name follows one in another case.
    bool otherCase = false;
    std::string_view name;
    for (bool first = true; _scanner.NextMember(first, name);) {
        const TypeDescriptor::MemberMatch match = descriptor.Match(name);
        std::size_t place = match.exact;
        if (place != TypeDescriptor::kNoMember) {
            if (otherCase || _marks[marks + place] != 0) Stop();
            _marks[marks + place] = 1;
        } else if (match.ignoringCase != TypeDescriptor::kNoMember && _marks[marks + match.ignoringCase] != 1) {
            place = match.ignoringCase;
            // Two names for one member in other cases: the document would hold one of them only
            // when they are the same name.
            if (_marks[marks + place] == 2) Stop();
            _marks[marks + place] = 2;
            otherCase = true;
        } else {
            // Not a member, or one already named exactly.
            _scanner.Skip(_scanner.NextValue());
            continue;
        }
        ReadMember(_scanner.NextValue(), *members[place], value);
    }
    _marks.resize(marks);
    Leave();
}

void JsonTextReader::ReadMember(Token token, const MemberDescriptor& member, void* object) {
    if (member.IsReadOnly()) {
        _scanner.Skip(token);
        return;
    }
    const ValueType& type = member.Type();
    const JsonSettings& settings = _reader._settings;
    // A null is skipped, except where a converter reads a list (the players' lists), which refuses it.
    if (token == Token::Null && settings.OmitNullValues && !(type.Kind == ValueKind::List && Converter(type) != nullptr)) return;
    if (settings.OmitDefaultValues && EqualsDefault(token, member)) return;
    if (type.Construct == nullptr) Stop();
    // A field is read in place, as reading a new value and moving it in would leave it, except a
    // record, which keeps what its owner's constructor gave the members the text leaves out, and a
    // value a converter reads.
    if (void* field = const_cast<void*>(member.Address(object)); field != nullptr && type.Kind != ValueKind::Object && Converter(type) == nullptr) {
        ReadValue(token, type, field);
        return;
    }
    ValueHolder read(type);
    Read(token, type, read.Get());
    member.Assign(object, read.Get());
}

bool JsonTextReader::EqualsDefault(Token token, const MemberDescriptor& member) {
    const ValueType& type = member.Type();
    const void* declared = member.DeclaredDefault();
    switch (token) {
    case Token::Unsigned:
    case Token::Integer: {
        if (type.Kind != ValueKind::Integer && type.Kind != ValueKind::Enum) return false;
        const std::uint64_t bits = declared ? LoadIntegerBits(type, declared) : 0;
        if (token == Token::Unsigned) {
            if (type.IsSigned && static_cast<std::int64_t>(bits) < 0) return false;
            return bits == _scanner.UnsignedValue();
        }
        return type.IsSigned && static_cast<std::int64_t>(bits) == _scanner.IntegerValue();
    }
    case Token::Float: {
        if (type.Kind == ValueKind::Decimal) {
            vx::Decimal number;
            return vx::Decimal::TryParse(_scanner.NumberText(), number) &&
                   number == (declared ? *static_cast<const vx::Decimal*>(declared) : vx::Decimal::Zero);
        }
        if (type.Kind != ValueKind::Float) return false;
        double b = 0;
        if (declared) b = type.Size == sizeof(float) ? *static_cast<const float*>(declared) : *static_cast<const double*>(declared);
        const double a = _scanner.FloatValue();
        return std::abs(a - b) < (std::abs(a) + std::abs(b) + 10.0) * DBL_EPSILON;
    }
    case Token::True:
    case Token::False:
        return type.Kind == ValueKind::Bool && (token == Token::True) == (declared ? *static_cast<const bool*>(declared) : false);
    case Token::String: {
        const std::string_view text = _scanner.StringValue();
        if (type.Kind == ValueKind::DateTime) {
            vx::DateTime date;
            return vx::DateTime::TryParse(text, date) &&
                   date.Ticks() == (declared ? static_cast<const vx::DateTime*>(declared)->Ticks() : 0);
        }
        if (type.Kind == ValueKind::TimeSpan) {
            vx::TimeSpan span;
            return vx::TimeSpan::TryParse(text, span) &&
                   span == (declared ? *static_cast<const vx::TimeSpan*>(declared) : vx::TimeSpan::Zero);
        }
        return type.Kind == ValueKind::String && declared != nullptr && text == *static_cast<const std::string*>(declared);
    }
    default: return false;
    }
}

void JsonTextReader::ReadThroughConverter(Token token, const JsonConverter& converter, const ValueType& type, void* value) {
    // A converter may change what outlives the read (the players' identity map): before the first
    // one runs, the rest of the text is known to be JSON, so that a text the parser refuses changes
    // nothing, as on the document road.
    if (!_checkedWhole) {
        JsonScanner whole(_json);
        whole.Skip(whole.NextValue());
        whole.Finish();
        _checkedWhole = true;
    }
    JsonNode node;
    std::vector<std::string> numberTexts;
    Build(token, node, numberTexts, 0);
    _reader.ReadPart(node, numberTexts, converter, type, value);
}

void JsonTextReader::Build(Token token, JsonNode& node, std::vector<std::string>& numberTexts, int depth) {
    switch (token) {
    case Token::Null: node = nullptr; return;
    case Token::False: node = false; return;
    case Token::True: node = true; return;
    case Token::Unsigned: node = _scanner.UnsignedValue(); return;
    case Token::Integer: node = _scanner.IntegerValue(); return;
    case Token::Float:
        node = _scanner.FloatValue();
        numberTexts.emplace_back(_scanner.NumberText());
        return;
    case Token::String: node = _scanner.StringValue(); return;
    case Token::Array: {
        if (depth >= JsonReader::kMaxDepth) Stop();
        node = JsonNode::array();
        auto& items = node.get_ref<JsonNode::array_t&>();
        for (bool first = true; _scanner.NextElement(first);) Build(_scanner.NextValue(), items.emplace_back(), numberTexts, depth + 1);
        return;
    }
    case Token::Object: {
        if (depth >= JsonReader::kMaxDepth) Stop();
        node = JsonNode::object();
        auto& members = node.get_ref<JsonNode::object_t&>();
        std::string_view name;
        for (bool first = true; _scanner.NextMember(first, name);) {
            // The document keeps one value of a name given twice.
            if (members.find(std::string(name)) != members.end()) Stop();
            auto& item = members.emplace_back(std::string(name), nullptr).second;
            Build(_scanner.NextValue(), item, numberTexts, depth + 1);
        }
        return;
    }
    }
}

} // namespace Vexlings::Models::Extensions
