#pragma once
// The reading half of the JSON form over a parsed document: the document road, which converters
// use and which reads a whole text where the direct road (JsonTextReader) gives it up. Only the
// form's own .cpp files and its converters include this header, so the JSON library stays out of
// the model headers.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/json/JsonSettings.h"
#include "models/json/ValueType.h"

namespace Vexlings::Models {
class MemberDescriptor;
}

namespace Vexlings::Models::Extensions {

// Documents keep the members in text order: when several JSON members fill one member, the order
// in which they are taken follows the text.
using JsonNode = nlohmann::ordered_json;

class JsonReader {
public:
    // Objects and arrays read inside one another at most: a design's groups nest a few levels, and
    // the read recurses once per level, on workers whose stack is no larger than the main thread's.
    static constexpr int kMaxDepth = 128;

    explicit JsonReader(const JsonSettings& settings) : _settings(settings) {}
    // A reader of `document`, parsed from `text`: decimal members then take a number's own digits
    // ("2.20" keeps its two places and every digit past a double's precision). Both must outlive
    // the reader.
    JsonReader(const JsonSettings& settings, std::string_view text, const JsonNode& document)
        : _settings(settings), _text(text), _document(&document) {}
    // The same, given the texts of the document's numbers with a fraction or an exponent in the
    // order the text holds them, gathered while the document was parsed (Parse), so that no
    // second pass over the text is needed to find them.
    JsonReader(const JsonSettings& settings, std::string_view text, const JsonNode& document,
               const std::vector<std::string>* fractionalNumberTexts)
        : _settings(settings), _text(text), _document(&document), _fractionalNumberTexts(fractionalNumberTexts) {}

    // Parses `text` into `document` in one pass, gathering into `fractionalNumberTexts` the text
    // of every number with a fraction or an exponent, in text order; false when a member name
    // repeats inside one object (the document then holds fewer numbers than the list). Throws the
    // parser's error for text that is not JSON.
    static bool Parse(std::string_view text, JsonNode& document, std::vector<std::string>& fractionalNumberTexts);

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
    friend class JsonTextReader;

    // Reads `node`, a part of the text that the direct road made into a document of its own with
    // the texts of its numbers with a fraction or an exponent, through the converter of its type.
    void ReadPart(const JsonNode& node, const std::vector<std::string>& fractionalNumberTexts, const JsonConverter& converter,
                  const ValueType& type, void* value);
    void ReadValue(const JsonNode& node, const ValueType& type, void* value);
    void ReadObject(const JsonNode& node, const ValueType& type, void* value);
    void ReadMember(const JsonNode& node, const MemberDescriptor& member, void* object);
    bool EqualsDefault(const JsonNode& node, const MemberDescriptor& member);
    void ReadKey(const std::string& text, const ValueType& type, void* key);
    void Expect(bool condition, const JsonNode& node, std::string_view expected) const;
    // False for a number beyond the decimal range.
    bool TryReadDecimal(const JsonNode& node, vx::Decimal& value);
    const std::string* NumberText(const JsonNode& node);

    class PathScope;
    class DepthScope;

    const JsonSettings& _settings;
    const JsonNode* _current = nullptr;
    bool _convertersOff = false;
    int _depth = 0;
    std::string _path;
    std::string_view _text;
    const JsonNode* _document = nullptr;
    const std::vector<std::string>* _fractionalNumberTexts = nullptr;
    // The text of every number with a fraction or an exponent of the document, found on first need.
    std::unique_ptr<std::unordered_map<const JsonNode*, std::string>> _numberTexts;
};

// The document road alone: the text parsed into a document, which is then read. ReadJson takes it
// where the direct road (JsonTextReader) gives up.
void ReadJsonThroughDocument(std::string_view json, void* value, const ValueType& type, const JsonSettings& settings);

} // namespace Vexlings::Models::Extensions
