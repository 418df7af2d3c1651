#pragma once
// The reading half of the JSON form over a parsed document. Only the form's own .cpp files and its
// converters include this header, so the JSON library stays out of the model headers.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "models/JsonSettings.h"
#include "models/ValueType.h"

namespace Vexlings::Models {
class MemberDescriptor;
}

namespace Vexlings::Models::Extensions {

// Documents keep the members in text order: when several JSON members fill one member, the order
// in which they are taken follows the text.
using JsonNode = nlohmann::ordered_json;

class JsonReader {
public:
    explicit JsonReader(const JsonSettings& settings) : _settings(settings) {}

    const JsonSettings& Settings() const noexcept { return _settings; }
    // The value a converter is asked to read.
    const JsonNode& Current() const noexcept { return *_current; }

    // Reads `node` into `value`, an object of `type`, through a converter when one accepts the type.
    void Read(const JsonNode& node, const ValueType& type, void* value);
    // The same by the plain rules only: no converter for this value or anything inside it.
    void ReadPlain(const JsonNode& node, const ValueType& type, void* value);
    // Read with the path extended by a list index, for converters that walk arrays themselves.
    void ReadElement(const JsonNode& node, std::size_t index, const ValueType& type, void* value);

    // Where the read is: "BasePrice.Coins", "Friends[2]"; empty at the root.
    const std::string& Path() const noexcept { return _path; }
    // Throws JsonReadException at the current path.
    [[noreturn]] void Fail(const std::string& detail) const;

    static std::string_view KindName(const JsonNode& node) noexcept;

private:
    void ReadValue(const JsonNode& node, const ValueType& type, void* value);
    void ReadObject(const JsonNode& node, const ValueType& type, void* value);
    void ReadMember(const JsonNode& node, const MemberDescriptor& member, void* object);
    bool EqualsDefault(const JsonNode& node, const MemberDescriptor& member) const;
    void ReadKey(const std::string& text, const ValueType& type, void* key);
    void Expect(bool condition, const JsonNode& node, std::string_view expected) const;

    class PathScope;

    const JsonSettings& _settings;
    const JsonNode* _current = nullptr;
    bool _convertersOff = false;
    std::string _path;
};

} // namespace Vexlings::Models::Extensions
