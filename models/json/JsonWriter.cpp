/*
 * Turns a value held behind an untyped pointer into compact JSON text, guided by the ValueType
 * that describes it. Value picks the form by kind and is called again for list items, dictionary
 * items, object members and the content of optionals and pointers. All of it appends to one
 * string, so the text grows strictly from left to right and nothing is taken back. The settings
 * matter only for object members, where they decide whether null or default values are left out.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "models/json/Json.h"
#include "models/json/JsonReader.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models::Extensions {

namespace {

// Dates keep their kind: "Z" for UTC, the offset for local times, nothing for unspecified ones.
constexpr std::string_view DateFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK";

// Numbers of floating-point and decimal members always carry a fraction or an exponent, so that
// a reader tells them from integers ("1.0", never "1"). Decimals keep the places of their scale
// ("2.20"), which the reader takes back from the text.
void EnsureFraction(std::string& out, std::size_t start) {
    // The search starts at the number's own first character, since earlier text in the buffer may
    // hold dots or letters e. "5" becomes "5.0", while "1e+20" stays as it is.
    if (out.find_first_of(".eE", start) == std::string::npos) out += ".0";
}

class Writer {
public:
    Writer(const JsonSettings& settings, std::string& out) : _settings(settings), _out(out) {}

    // The pointer must lead to an object of exactly the described type: the casts below trust the
    // kind and check nothing.
    void Value(const void* value, const ValueType& type) {
        switch (type.Kind) {
        case ValueKind::Bool: _out += *static_cast<const bool*>(value) ? "true" : "false"; return;
        case ValueKind::Integer:
        // As a value an enum is written as its number; only as a dictionary key can it appear by
        // name (see Key).
        case ValueKind::Enum: Integer(type, LoadIntegerBits(type, value)); return;
        case ValueKind::Float:
            if (type.Size == sizeof(float)) Float(*static_cast<const float*>(value));
            else Float(*static_cast<const double*>(value));
            return;
        case ValueKind::Decimal: {
            const std::size_t start = _out.size();
            _out += static_cast<const vx::Decimal*>(value)->ToString();
            EnsureFraction(_out, start);
            return;
        }
        case ValueKind::String: String(*static_cast<const std::string*>(value)); return;
        case ValueKind::DateTime: String(static_cast<const vx::DateTime*>(value)->ToString(DateFormat)); return;
        // The constant form: [-][d.]hh:mm:ss[.fffffff].
        case ValueKind::TimeSpan: String(static_cast<const vx::TimeSpan*>(value)->ToString()); return;
        case ValueKind::Guid: String(static_cast<const vx::Guid*>(value)->ToString()); return;
        case ValueKind::Optional:
        case ValueKind::Pointer:
            // The wrapper leaves no trace in the text: an optional holding 5 is written as 5.
            if (type.HasValue(value)) Value(type.Get(value), *type.Element());
            else _out += "null";
            return;
        case ValueKind::List: {
            const ValueType& element = *type.Element();
            _out += '[';
            const std::size_t count = type.Count(value);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) _out += ',';
                // The omit settings do not reach list items. An empty optional here becomes null,
                // so the items keep their count and positions.
                Value(type.At(value, i), element);
            }
            _out += ']';
            return;
        }
        case ValueKind::Dictionary: Dictionary(value, type); return;
        case ValueKind::Object: Object(value, type.Describe()); return;
        }
    }

private:
    void Integer(const ValueType& type, std::uint64_t bits) {
        // The longest 64-bit integer takes 20 characters, sign included, so the buffer always
        // suffices.
        char buffer[24];
        // The same bits read differently by sign: all ones is -1 for a signed type and
        // 18446744073709551615 for an unsigned one.
        auto result = type.IsSigned ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(bits))
                                    : std::to_chars(buffer, buffer + sizeof buffer, bits);
        _out.append(buffer, result.ptr);
    }

    template <class F>
    void Float(F number) {
        // JSON has no NaN or infinities; they travel as texts, which the reader accepts back.
        if (std::isnan(number)) return String("NaN");
        if (std::isinf(number)) return String(number > 0 ? "Infinity" : "-Infinity");
        char buffer[64];
        // Gives the shortest text that reads back to the same number in its own type. A float 0.1
        // must therefore stay a float: widened to double it would come out as 0.10000000149011612.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        const std::size_t start = _out.size();
        _out.append(buffer, result.ptr);
        EnsureFraction(_out, start);
    }

    void String(std::string_view text) {
        // Printable ASCII without quotes or backslashes needs no escaping: the common case of
        // names and texts, written without building a JSON value for it.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            // Bytes of multi-byte UTF-8 characters fail this test whether char is signed
            // (negative) or unsigned (above 0x7F), so such texts take the slower path below.
            return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
        });
        if (plain) {
            _out += '"';
            _out += text;
            _out += '"';
            return;
        }
        _out += JsonNode(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    // JSON allows only strings as keys, so integers are put in quotes: 7 becomes "7". An enum
    // without EnumInfo is treated the same way. Any kind other than String ends up being loaded as
    // integer bits, so a new key kind needs a case of its own.
    void Key(const void* key, const ValueType& type) {
        switch (type.Kind) {
        case ValueKind::String: String(*static_cast<const std::string*>(key)); return;
        case ValueKind::Enum:
            if (type.EnumInfo != nullptr) {
                String(type.EnumInfo()->Format(LoadIntegerBits(type, key)));
                return;
            }
            [[fallthrough]];
        default: {
            _out += '"';
            Integer(type, LoadIntegerBits(type, key));
            _out += '"';
            return;
        }
        }
    }

    // State for one pass over a dictionary. The callback captures nothing and gets this through
    // its context pointer. Each nested dictionary has its own walk, so the comma flags do not mix.
    struct DictionaryWalk {
        Writer* writer;
        const ValueType* keyType;
        const ValueType* valueType;
        bool first;
    };

    void Dictionary(const void* value, const ValueType& type) {
        DictionaryWalk walk{this, type.Key(), type.Element(), true};
        _out += '{';
        type.ForEach(value, &walk, [](void* context, const void* key, const void* item) {
            auto& w = *static_cast<DictionaryWalk*>(context);
            if (!w.first) w.writer->_out += ',';
            w.first = false;
            w.writer->Key(key, *w.keyType);
            w.writer->_out += ':';
            w.writer->Value(item, *w.valueType);
        });
        _out += '}';
    }

    void Object(const void* value, const TypeDescriptor& descriptor) {
        _out += '{';
        bool first = true;
        for (const MemberDescriptor* member : descriptor.Members()) {
            if (!member->IsWritten()) continue;
            const ValueType& type = member->Type();
            const void* item = member->Address(value);
            // Members behind a getter have no address, so their value is copied into a holder. It
            // is declared inside the loop body because item points into it until the member has
            // been written.
            std::optional<ValueHolder> copy;
            if (item == nullptr) {
                copy.emplace(type);
                member->CopyTo(value, copy->Get());
                item = copy->Get();
            }
            // Both tests come before the comma and the name, so a skipped member leaves nothing
            // behind: with a null first member and a second one b of 2, the result is {"b":2}.
            if (_settings.OmitNullValues && IsNull(item, type)) continue;
            if (_settings.OmitDefaultValues && IsDefault(item, *member)) continue;
            if (!first) _out += ',';
            first = false;
            String(member->Name());
            _out += ':';
            Value(item, type);
        }
        _out += '}';
    }

    static bool IsNull(const void* value, const ValueType& type) {
        switch (type.Kind) {
        case ValueKind::Optional:
        case ValueKind::Pointer: return !type.HasValue(value);
        // A text has no null of its own: the empty text stands for it.
        case ValueKind::String: return static_cast<const std::string*>(value)->empty();
        default: return false;
        }
    }

    // A declared default replaces the type's own. With a declared default of 5, a member holding 5
    // is left out but one holding 0 is written. Without one, strings, lists, dictionaries,
    // objects, optionals and pointers never count as default; an empty optional is left out only
    // by OmitNullValues.
    static bool IsDefault(const void* value, const MemberDescriptor& member) {
        const ValueType& type = member.Type();
        if (const void* declared = member.DeclaredDefault()) return type.Equals != nullptr && type.Equals(value, declared);
        switch (type.Kind) {
        case ValueKind::Bool: return !*static_cast<const bool*>(value);
        case ValueKind::Integer:
        case ValueKind::Enum: return LoadIntegerBits(type, value) == 0;
        case ValueKind::Float:
            // Negative zero equals zero and is left out too; NaN equals nothing and is written.
            return type.Size == sizeof(float) ? *static_cast<const float*>(value) == 0.0f : *static_cast<const double*>(value) == 0.0;
        case ValueKind::Decimal: return static_cast<const vx::Decimal*>(value)->IsZero();
        case ValueKind::DateTime: return static_cast<const vx::DateTime*>(value)->Ticks() == 0;
        case ValueKind::TimeSpan: return *static_cast<const vx::TimeSpan*>(value) == vx::TimeSpan::Zero;
        case ValueKind::Guid: return *static_cast<const vx::Guid*>(value) == vx::Guid::Empty;
        default: return false;
        }
    }

    // Both are references, so the settings and the output string must outlive the writer.
    const JsonSettings& _settings;
    std::string& _out;
};

} // namespace

std::string WriteJson(const void* value, const ValueType& type, const JsonSettings& settings) {
    std::string out;
    Writer(settings, out).Value(value, type);
    return out;
}

} // namespace Vexlings::Models::Extensions
