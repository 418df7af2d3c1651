#include "models/json/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "base/errors/Exception.h"
#include "base/text/Parse.h"
#include "models/json/Json.h"
#include "models/json/JsonReadException.h"
#include "models/json/JsonTextReader.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models::Extensions {

// Extends the path for the duration of a nested read. When the read fails the path is left as it
// was at the failure, so that the error names the member.
class JsonReader::PathScope {
public:
    PathScope(JsonReader& reader, std::string_view member) : _reader(reader), _size(reader._path.size()) {
        if (!reader._path.empty()) reader._path += '.';
        reader._path += member;
    }
    PathScope(JsonReader& reader, std::size_t index) : _reader(reader), _size(reader._path.size()) {
        reader._path += '[';
        reader._path += std::to_string(index);
        reader._path += ']';
    }
    ~PathScope() {
        if (std::uncaught_exceptions() == _uncaught) _reader._path.resize(_size);
    }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonReader& _reader;
    std::size_t _size;
    int _uncaught = std::uncaught_exceptions();
};

// Counts the objects and arrays being read; past the limit the read fails instead of running the
// thread out of stack.
class JsonReader::DepthScope {
public:
    explicit DepthScope(JsonReader& reader) : _reader(reader) {
        if (++reader._depth > kMaxDepth) {
            --reader._depth;
            reader.Fail("the objects and arrays nest deeper than " + std::to_string(kMaxDepth) + " levels");
        }
    }
    ~DepthScope() { --_reader._depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    JsonReader& _reader;
};

namespace {

// Beyond this magnitude a double rounds to infinity as a float (half way to 2^128, ties to even).
constexpr double kFloatOverflow = 0x1.ffffffp+127;

std::string_view ExpectedText(const ValueType& type) {
    switch (type.Kind) {
    case ValueKind::Bool: return "a boolean";
    case ValueKind::Integer: return "an integer";
    case ValueKind::Float:
    case ValueKind::Decimal: return "a number";
    case ValueKind::String: return "a text";
    case ValueKind::DateTime: return "a date";
    case ValueKind::TimeSpan: return "a duration";
    case ValueKind::Guid: return "a GUID";
    case ValueKind::Enum: return "an enumeration value";
    case ValueKind::Optional:
    case ValueKind::Pointer: return ExpectedText(*type.Element());
    case ValueKind::List: return "an array";
    case ValueKind::Dictionary:
    case ValueKind::Object: return "an object";
    }
    return "a value";
}

// Matches each number with a fraction or an exponent to its node by walking the finished document
// alongside a second pass over the text. Where the text repeats a member, the document holds the
// last value: the earlier occurrences meet nodes that are gone (and are dropped) or that the last
// occurrence visits again later (and overwrites).
class NumberTextCollector final : public nlohmann::json_sax<JsonNode> {
public:
    NumberTextCollector(const JsonNode& document, std::unordered_map<const JsonNode*, std::string>& texts)
        : _root(&document), _texts(texts) {}

    bool null() override { return Skip(); }
    bool boolean(bool) override { return Skip(); }
    bool number_integer(number_integer_t) override { return Skip(); }
    bool number_unsigned(number_unsigned_t) override { return Skip(); }
    bool number_float(number_float_t, const string_t& text) override {
        const JsonNode* node = Next();
        if (node != nullptr && node->is_number_float()) _texts[node] = text;
        return true;
    }
    bool string(string_t&) override { return Skip(); }
    bool binary(binary_t&) override { return Skip(); }
    bool start_object(std::size_t) override { return Open(Next(), true); }
    bool key(string_t& name) override {
        Frame& frame = _frames.back();
        frame.pending = nullptr;
        if (frame.container != nullptr) {
            auto found = frame.container->find(name);
            if (found != frame.container->end()) frame.pending = &*found;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Next(), false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        const JsonNode* container; // null inside a value the document no longer holds
        std::size_t next;
        const JsonNode* pending;
    };

    const JsonNode* Next() {
        if (_frames.empty()) return std::exchange(_root, nullptr);
        Frame& frame = _frames.back();
        if (frame.container == nullptr) return nullptr;
        if (frame.container->is_array()) {
            const std::size_t index = frame.next++;
            return index < frame.container->size() ? &(*frame.container)[index] : nullptr;
        }
        return std::exchange(frame.pending, nullptr);
    }
    bool Skip() {
        Next();
        return true;
    }
    bool Open(const JsonNode* node, bool object) {
        const bool matches = node != nullptr && (object ? node->is_object() : node->is_array());
        _frames.push_back({matches ? node : nullptr, 0, nullptr});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        return true;
    }

    const JsonNode* _root;
    std::unordered_map<const JsonNode*, std::string>& _texts;
    std::vector<Frame> _frames;
};

// Builds the document as the library's own parser does, and keeps the text of each number with a
// fraction or an exponent on the way, in text order. Each open container collects its items in a
// buffer of its depth, which the finished container takes over whole: the document's objects keep
// their names in text order, and moving the buffers spares the copies of names that growing the
// objects in place would make. A member name that repeats inside one object replaces the earlier
// value in place, so the document's order of numbers no longer follows the text; that is noted.
class DocumentBuilder {
public:
    DocumentBuilder(JsonNode& root, std::vector<std::string>& texts) : _root(root), _texts(texts) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(JsonNode::number_integer_t value) { return Value(value); }
    bool number_unsigned(JsonNode::number_unsigned_t value) { return Value(value); }
    bool number_float(JsonNode::number_float_t value, const std::string& text) {
        _texts.push_back(text);
        return Value(value);
    }
    // The lexer clears its buffer before the next token, so the text can be taken over.
    bool string(std::string& value) { return Value(std::move(value)); }
    bool binary(JsonNode::binary_t& value) { return Value(std::move(value)); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(std::string& name) {
        Frame& frame = _frames[_depth - 1];
        // Names are compared by hash first, which spares string comparisons when no name repeats.
        const std::size_t hash = std::hash<std::string>()(name);
        for (std::size_t i = 0; i < frame.hashes.size(); ++i) {
            if (frame.hashes[i] != hash || frame.members[i].first != name) continue;
            _repeatedNames = true;
            frame.pending = i;
            return true;
        }
        frame.hashes.push_back(hash);
        frame.members.emplace_back(std::move(name), nullptr);
        frame.pending = frame.members.size() - 1;
        return true;
    }
    bool end_object() {
        Frame& frame = _frames[--_depth];
        JsonNode node(JsonNode::value_t::object);
        auto& object = node.get_ref<JsonNode::object_t&>();
        object.reserve(frame.members.size());
        for (auto& [name, value] : frame.members) object.emplace_back(std::move(name), std::move(value));
        return Value(std::move(node));
    }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() {
        Frame& frame = _frames[--_depth];
        JsonNode node(JsonNode::value_t::array);
        node.get_ref<JsonNode::array_t&>() = std::move(frame.items);
        frame.items = {};
        return Value(std::move(node));
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    bool RepeatedNames() const noexcept { return _repeatedNames; }

private:
    struct Frame {
        bool isObject = false;
        std::vector<std::pair<std::string, JsonNode>> members;
        std::vector<std::size_t> hashes;
        std::size_t pending = 0;
        std::vector<JsonNode> items;
    };

    bool Open(bool isObject) {
        if (_frames.size() <= _depth) _frames.emplace_back();
        Frame& frame = _frames[_depth++];
        frame.isObject = isObject;
        frame.members.clear();
        frame.hashes.clear();
        frame.items.clear();
        return true;
    }
    template <class V>
    bool Value(V&& value) {
        if (_depth == 0) {
            _root = JsonNode(std::forward<V>(value));
            return true;
        }
        Frame& frame = _frames[_depth - 1];
        if (frame.isObject) frame.members[frame.pending].second = JsonNode(std::forward<V>(value));
        else frame.items.emplace_back(std::forward<V>(value));
        return true;
    }

    JsonNode& _root;
    std::vector<std::string>& _texts;
    // By depth; a deque keeps the outer frames in place while inner ones are added.
    std::deque<Frame> _frames;
    std::size_t _depth = 0;
    bool _repeatedNames = false;
};

// Every number with a fraction or an exponent of the document, in the order of its text.
void CollectFractionalNumbers(const JsonNode& node, std::vector<const JsonNode*>& numbers) {
    if (node.is_number_float()) {
        numbers.push_back(&node);
    } else if (node.is_array()) {
        for (const auto& item : node) CollectFractionalNumbers(item, numbers);
    } else if (node.is_object()) {
        for (const auto& [name, item] : node.items()) CollectFractionalNumbers(item, numbers);
    }
}

// The parser writes the decimal point of the C locale into the texts it hands over.
std::string InvariantNumber(std::string text) {
    for (char& c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'e' || c == 'E')) c = '.';
    return text;
}

} // namespace

std::string_view JsonReader::KindName(const JsonNode& node) noexcept {
    switch (node.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number with a fraction";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

void JsonReader::Fail(const std::string& detail) const {
    throw JsonReadException(_path, detail);
}

void JsonReader::Expect(bool condition, const JsonNode& node, std::string_view expected) const {
    if (!condition) Fail("expected " + std::string(expected) + ", got " + std::string(KindName(node)));
}

void JsonReader::Read(const JsonNode& node, const ValueType& type, void* value) {
    if (!_convertersOff) {
        if (const JsonConverter* converter = _settings.FindConverter(type)) {
            const JsonNode* outer = _current;
            _current = &node;
            converter->ReadJson(*this, type, value);
            _current = outer;
            return;
        }
    }
    ReadValue(node, type, value);
}

void JsonReader::ReadPlain(const JsonNode& node, const ValueType& type, void* value) {
    const bool outer = _convertersOff;
    _convertersOff = true;
    ReadValue(node, type, value);
    _convertersOff = outer;
}

void JsonReader::ReadElement(const JsonNode& node, std::size_t index, const ValueType& type, void* value) {
    PathScope scope(*this, index);
    Read(node, type, value);
}

void JsonReader::ReadValue(const JsonNode& node, const ValueType& type, void* value) {
    if (node.is_null()) {
        switch (type.Kind) {
        case ValueKind::Optional:
        case ValueKind::Pointer: type.Reset(value); return;
        // Texts have no null of their own: a null text reads as the empty one.
        case ValueKind::String: static_cast<std::string*>(value)->clear(); return;
        default: Fail("null where " + std::string(ExpectedText(type)) + " is expected");
        }
    }
    switch (type.Kind) {
    case ValueKind::Bool:
        Expect(node.is_boolean(), node, "a boolean");
        *static_cast<bool*>(value) = node.get<bool>();
        return;
    case ValueKind::Integer:
    case ValueKind::Enum: {
        if (node.is_number_unsigned()) {
            const auto number = node.get<std::uint64_t>();
            if (!IntegerFits(type, number)) Fail(std::to_string(number) + " is out of range");
            StoreIntegerBits(type, value, number);
        } else if (node.is_number_integer()) {
            const auto number = node.get<std::int64_t>();
            if (!IntegerFits(type, number)) Fail(std::to_string(number) + " is out of range");
            StoreIntegerBits(type, value, static_cast<std::uint64_t>(number));
        } else if (node.is_number_float()) {
            // A whole number written with a fraction ("5.0") is still that integer.
            const double number = node.get<double>();
            if (!(std::trunc(number) == number && std::abs(number) < 9.2e18)) Fail("expected " + std::string(ExpectedText(type)) + ", got " + node.dump());
            const auto whole = static_cast<std::int64_t>(number);
            if (!IntegerFits(type, whole)) Fail(node.dump() + " is out of range");
            StoreIntegerBits(type, value, static_cast<std::uint64_t>(whole));
        } else {
            Expect(false, node, ExpectedText(type));
        }
        return;
    }
    case ValueKind::Float: {
        double number = 0;
        if (node.is_number()) {
            number = node.get<double>();
        } else if (node.is_string() && node.get_ref<const std::string&>() == "NaN") {
            number = NAN;
        } else if (node.is_string() && node.get_ref<const std::string&>() == "Infinity") {
            number = INFINITY;
        } else if (node.is_string() && node.get_ref<const std::string&>() == "-Infinity") {
            number = -INFINITY;
        } else {
            Expect(false, node, "a number");
        }
        if (type.Size == sizeof(float)) {
            // Only the explicit texts stand for infinity: a number too large for the member is an error,
            // as it is for integers and decimals.
            if (node.is_number() && std::abs(number) >= kFloatOverflow) Fail(node.dump() + " is out of the range of a float");
            *static_cast<float*>(value) = static_cast<float>(number);
        } else {
            *static_cast<double*>(value) = number;
        }
        return;
    }
    case ValueKind::Decimal: {
        auto& target = *static_cast<vx::Decimal*>(value);
        if (node.is_number_unsigned()) target = vx::Decimal(node.get<std::uint64_t>());
        else if (node.is_number_integer()) target = vx::Decimal(node.get<std::int64_t>());
        else if (node.is_number_float()) {
            if (!TryReadDecimal(node, target)) Fail(node.dump() + " is out of the range of a decimal");
        } else Expect(false, node, "a number");
        return;
    }
    case ValueKind::String:
        Expect(node.is_string(), node, "a text");
        *static_cast<std::string*>(value) = node.get<std::string>();
        return;
    case ValueKind::DateTime: {
        Expect(node.is_string(), node, "a date");
        const auto& text = node.get_ref<const std::string&>();
        if (!vx::DateTime::TryParse(text, *static_cast<vx::DateTime*>(value))) Fail("'" + text + "' is not a date");
        return;
    }
    case ValueKind::TimeSpan: {
        Expect(node.is_string(), node, "a duration");
        const auto& text = node.get_ref<const std::string&>();
        if (!vx::TimeSpan::TryParse(text, *static_cast<vx::TimeSpan*>(value))) Fail("'" + text + "' is not a duration");
        return;
    }
    case ValueKind::Guid: {
        Expect(node.is_string(), node, "a GUID");
        const auto& text = node.get_ref<const std::string&>();
        if (!vx::Guid::TryParse(text, *static_cast<vx::Guid*>(value))) Fail("'" + text + "' is not a GUID");
        return;
    }
    case ValueKind::Optional:
    case ValueKind::Pointer:
        Read(node, *type.Element(), type.Emplace(value));
        return;
    case ValueKind::List: {
        Expect(node.is_array(), node, "an array");
        DepthScope depth(*this);
        const ValueType& element = *type.Element();
        type.Clear(value);
        for (std::size_t i = 0; i < node.size(); ++i) {
            PathScope scope(*this, i);
            Read(node[i], element, type.Append(value));
        }
        return;
    }
    case ValueKind::Dictionary: {
        Expect(node.is_object(), node, "an object");
        DepthScope depth(*this);
        const ValueType& keyType = *type.Key();
        const ValueType& valueType = *type.Element();
        type.Clear(value);
        for (const auto& [name, item] : node.items()) {
            PathScope scope(*this, name);
            ValueHolder key(keyType);
            ReadKey(name, keyType, key.Get());
            Read(item, valueType, type.Insert(value, key.Get()));
        }
        return;
    }
    case ValueKind::Object:
        ReadObject(node, type, value);
        return;
    }
}

void JsonReader::ReadKey(const std::string& text, const ValueType& type, void* key) {
    switch (type.Kind) {
    case ValueKind::String: *static_cast<std::string*>(key) = text; return;
    case ValueKind::Enum:
        if (type.EnumInfo != nullptr) {
            const vx::EnumInfo& info = *type.EnumInfo();
            std::uint64_t bits = 0;
            if (info.TryParse(text, bits, false) || info.TryParse(text, bits, true)) {
                StoreIntegerBits(type, key, bits);
                return;
            }
            Fail("'" + text + "' is not a " + std::string(info.Name()) + " value");
        }
        [[fallthrough]];
    default: {
        std::int64_t number = 0;
        std::uint64_t unsignedNumber = 0;
        if (vx::TryParse(text, number) && IntegerFits(type, number)) StoreIntegerBits(type, key, static_cast<std::uint64_t>(number));
        else if (vx::TryParse(text, unsignedNumber) && IntegerFits(type, unsignedNumber)) StoreIntegerBits(type, key, unsignedNumber);
        else Fail("'" + text + "' is not a valid key");
        return;
    }
    }
}

void JsonReader::ReadObject(const JsonNode& node, const ValueType& type, void* value) {
    Expect(node.is_object(), node, "an object");
    DepthScope depth(*this);
    const TypeDescriptor& descriptor = type.Describe();
    // Exact names first; a member named exactly is not filled again by a name that differs in case.
    std::vector<const MemberDescriptor*> exact;
    for (const auto& [name, item] : node.items()) {
        if (const MemberDescriptor* member = descriptor.Find(name)) {
            exact.push_back(member);
            ReadMember(item, *member, value);
        }
    }
    if (exact.size() == node.size()) return;
    for (const auto& [name, item] : node.items()) {
        if (descriptor.Find(name) != nullptr) continue;
        const MemberDescriptor* member = descriptor.FindIgnoreCase(name);
        if (member != nullptr && std::find(exact.begin(), exact.end(), member) == exact.end()) ReadMember(item, *member, value);
    }
}

void JsonReader::ReadMember(const JsonNode& node, const MemberDescriptor& member, void* object) {
    if (member.IsReadOnly()) return;
    // A null is skipped, except where a converter reads a list (the players' lists), which
    // refuses it: a list of players given as null fails the read.
    if (node.is_null() && _settings.OmitNullValues &&
        !(member.Type().Kind == ValueKind::List && _settings.FindConverter(member.Type()) != nullptr))
        return;
    if (_settings.OmitDefaultValues && EqualsDefault(node, member)) return;
    PathScope scope(*this, member.Name());
    if (member.Type().Construct == nullptr) Fail("the member's type cannot be created");
    ValueHolder read(member.Type());
    Read(node, member.Type(), read.Get());
    try {
        member.Assign(object, read.Get());
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        // The member refused the value: whatever the setter threw, the failure names the member
        // and carries the setter's error inside.
        const std::exception_ptr refusal = std::current_exception();
        throw JsonReadException(_path, vx::ExceptionMessage(refusal), refusal);
    }
}

bool JsonReader::TryReadDecimal(const JsonNode& node, vx::Decimal& value) {
    if (const std::string* text = NumberText(node)) return vx::Decimal::TryParse(InvariantNumber(*text), value);
    // A node without its text (one a converter made): 15 significant digits of the double.
    try {
        value = vx::Decimal(node.get<double>());
        return true;
    } catch (const vx::Exception&) {
        return false;
    }
}

const std::string* JsonReader::NumberText(const JsonNode& node) {
    if (_document == nullptr) return nullptr;
    if (!_numberTexts) {
        _numberTexts = std::make_unique<std::unordered_map<const JsonNode*, std::string>>();
        std::vector<const JsonNode*> numbers;
        if (_fractionalNumberTexts != nullptr) CollectFractionalNumbers(*_document, numbers);
        if (_fractionalNumberTexts != nullptr && numbers.size() == _fractionalNumberTexts->size()) {
            for (std::size_t i = 0; i < numbers.size(); ++i) _numberTexts->emplace(numbers[i], (*_fractionalNumberTexts)[i]);
        } else {
            NumberTextCollector collector(*_document, *_numberTexts);
            JsonNode::sax_parse(_text, &collector);
        }
    }
    auto found = _numberTexts->find(&node);
    return found == _numberTexts->end() ? nullptr : &found->second;
}

// A plain JSON value equal to the member's default leaves the member as the constructor made it.
// Numbers compare by kind: integers with integer and enumeration defaults, numbers with a fraction
// or exponent with floating-point and decimal defaults (decimals by their exact value, so 0.00 is
// the default and 0.001 is not).
bool JsonReader::EqualsDefault(const JsonNode& node, const MemberDescriptor& member) {
    const ValueType& type = member.Type();
    const void* declared = member.DeclaredDefault();
    if (node.is_number_integer()) {
        if (type.Kind != ValueKind::Integer && type.Kind != ValueKind::Enum) return false;
        const std::uint64_t bits = declared ? LoadIntegerBits(type, declared) : 0;
        if (node.is_number_unsigned()) {
            if (type.IsSigned && static_cast<std::int64_t>(bits) < 0) return false;
            return bits == node.get<std::uint64_t>();
        }
        return type.IsSigned && static_cast<std::int64_t>(bits) == node.get<std::int64_t>();
    }
    if (node.is_number_float()) {
        if (type.Kind == ValueKind::Decimal) {
            vx::Decimal number;
            return TryReadDecimal(node, number) && number == (declared ? *static_cast<const vx::Decimal*>(declared) : vx::Decimal::Zero);
        }
        if (type.Kind != ValueKind::Float) return false;
        double b = 0;
        if (declared) b = type.Size == sizeof(float) ? *static_cast<const float*>(declared) : *static_cast<const double*>(declared);
        const double a = node.get<double>();
        return std::abs(a - b) < (std::abs(a) + std::abs(b) + 10.0) * DBL_EPSILON;
    }
    if (node.is_boolean())
        return type.Kind == ValueKind::Bool && node.get<bool>() == (declared ? *static_cast<const bool*>(declared) : false);
    if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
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
    return false;
}

bool JsonReader::Parse(std::string_view text, JsonNode& document, std::vector<std::string>& fractionalNumberTexts) {
    DocumentBuilder builder(document, fractionalNumberTexts);
    JsonNode::sax_parse(text, &builder);
    return !builder.RepeatedNames();
}

void JsonReader::ReadPart(const JsonNode& node, const std::vector<std::string>& fractionalNumberTexts,
                          const JsonConverter& converter, const ValueType& type, void* value) {
    _document = &node;
    _fractionalNumberTexts = &fractionalNumberTexts;
    _numberTexts.reset();
    const JsonNode* outer = _current;
    _current = &node;
    converter.ReadJson(*this, type, value);
    _current = outer;
    _document = nullptr;
    _fractionalNumberTexts = nullptr;
    _numberTexts.reset();
}

void ReadJsonThroughDocument(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings) {
    // The parser takes a NUL byte for the end of the text and would accept whatever follows it; in
    // JSON text a NUL is never valid unescaped.
    if (const std::size_t nul = json.find('\0'); nul != std::string_view::npos)
        throw JsonReadException({}, "invalid JSON (a NUL byte at offset " + std::to_string(nul) + ")");
    JsonNode document;
    std::vector<std::string> fractionalNumberTexts;
    bool inTextOrder = false;
    try {
        inTextOrder = JsonReader::Parse(json, document, fractionalNumberTexts);
    } catch (const nlohmann::json::exception& e) {
        throw JsonReadException({}, std::string("invalid JSON (") + e.what() + ")");
    }
    // Where a member name repeats, the numbers are found again from the text when needed.
    JsonReader reader(settings, json, document, inTextOrder ? &fractionalNumberTexts : nullptr);
    try {
        reader.Read(document, type, value);
    } catch (const JsonReadException&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        const std::exception_ptr failure = std::current_exception();
        throw JsonReadException(reader.Path(), vx::ExceptionMessage(failure), failure);
    }
}

void ReadJson(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings) {
    // The direct road gives up at a NUL byte, as at anything else that is not JSON.
    if (JsonTextReader::TryRead(json, value, type, settings)) return;
    // The direct road gave up part way: the document road reads the text from a default value.
    if (type.Construct != nullptr && type.Move != nullptr) {
        ValueHolder fresh(type);
        type.Move(value, fresh.Get());
    }
    ReadJsonThroughDocument(json, value, type, settings);
}

} // namespace Vexlings::Models::Extensions
