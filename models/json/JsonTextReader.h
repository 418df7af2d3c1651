#pragma once
// The model reader's direct road: typed values filled straight from the JSON text as it is read,
// by the same rules as the document road of JsonReader. Where the two could tell apart (an error of
// any kind, a member name given twice in one object, a member matched by its exact name after one
// matched ignoring case), it gives up and leaves the whole text to the document road, which then
// decides the result and words the error. A value a converter reads goes through a document of its
// own, since the converter looks at the value before reading it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/json/JsonReader.h"
#include "models/json/JsonScanner.h"

namespace Vexlings::Models::Extensions {

class JsonTextReader {
public:
    // Reads `json` into `value`, which holds its type's default value; false when the document road
    // must read it again (the value is then in a state of its own).
    static bool TryRead(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings);

private:
    using Token = JsonScanner::Token;

    JsonTextReader(std::string_view json, const JsonSettings& settings) : _json(json), _scanner(json), _reader(settings) {}

    void Read(Token token, const ValueType& type, void* value);
    void ReadValue(Token token, const ValueType& type, void* value);
    void ReadObject(const ValueType& type, void* value);
    void ReadDictionary(const ValueType& type, void* value);
    void ReadMember(Token token, const MemberDescriptor& member, void* object);
    void ReadKey(std::string_view text, const ValueType& type, void* key);
    bool EqualsDefault(Token token, const MemberDescriptor& member);
    void ReadThroughConverter(Token token, const JsonConverter& converter, const ValueType& type, void* value);
    void Build(Token token, JsonNode& node, std::vector<std::string>& numberTexts, int depth);
    double NumberValue(Token token) const noexcept;
    const JsonConverter* Converter(const ValueType& type);
    void Enter();
    void Leave() noexcept { --_reader._depth; }
    [[noreturn]] static void Stop() { throw JsonScanner::GiveUp{}; }

    std::string_view _json;
    JsonScanner _scanner;
    // Whether the whole text is known to be JSON.
    bool _checkedWhole = false;
    // The document road's reader, for the settings, the depth of nesting and the converters' values.
    JsonReader _reader;
    // The converters found for the last types asked, by the type's address.
    struct ConverterEntry {
        const ValueType* type = nullptr;
        const JsonConverter* converter = nullptr;
    };
    static constexpr std::size_t kConverterEntries = 64;
    ConverterEntry _converters[kConverterEntries];
    // How each member of the objects being read was filled (0 not yet, 1 by its exact name, 2 by a
    // name that differs in case), one run of marks per open object.
    std::vector<std::uint8_t> _marks;
};

} // namespace Vexlings::Models::Extensions
