/*
 * Checks where ParseJson refuses a text and how it reports that. Small record types each supply a
 * TypeDescriptor, which tells the reader what field or setter takes a JSON member. One test asks
 * that a throwing setter surfaces as a JsonReadException that carries the member's path and the
 * first error inside it. The other runs a table of oversized, damaged or extreme texts, where a
 * null error text marks an input that must be read.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/errors/Exception.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/json/JsonReader.h"
#include "models/json/TypeDescriptor.h"

namespace {

using namespace Vexlings::Models;
using Vexlings::Models::Extensions::JsonReadException;
using Vexlings::Models::Extensions::ParseJson;

struct Part {
    std::int32_t A = 0;
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Part>("Part").Field("A", &Part::A).Build();
        return d;
    }
};

// Setters that refuse values in the ways setters do: an error of the program's family, a standard
// library error, and a failed read of JSON text that the member holds.
class Guarded {
public:
    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) {
        // The check comes before the assignment, so a refused level leaves the old one in place.
        if (level < 0) throw vx::ArgumentOutOfRangeException("level", "A level is never negative");
        _level = level;
    }
    std::string Code() const { return _code; }
    // Normalises the text through a number: "042" is stored as "42", while "x7" has no leading
    // digits and makes std::stoi throw std::invalid_argument. The throw comes before the
    // assignment, so the old code is kept.
    void SetCode(std::string code) { _code = std::to_string(std::stoi(code)); }
    std::string Packed() const { return {}; }
    // Runs a whole second read inside the first. Its JsonReadException names a path within the
    // packed text, here A, and the outer read has to wrap it with the path of Packed itself.
    void SetPacked(std::string packed) { _part = ParseJson<Part>(packed); }

    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Guarded>("Guarded")
                                            .Property("Level", &Guarded::Level, &Guarded::SetLevel)
                                            .Property("Code", &Guarded::Code, &Guarded::SetCode)
                                            .Property("Packed", &Guarded::Packed, &Guarded::SetPacked)
                                            .Build();
        return d;
    }

private:
    std::int32_t _level = 0;
    std::string _code;
    Part _part;
};

struct Holder {
    // A list, so that an error's path has to carry an index as well as a member name.
    std::vector<Guarded> Items;
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Holder>("Holder").Field("Items", &Holder::Items).Build();
        return d;
    }
};

TEST(JsonReaderTest, ASetterThatRefusesAValueFailsTheReadAtItsMember) {
    const struct {
        const char* json;
        const char* path;
        const char* innerMessage;
    } cases[] = {
        {R"({"Items":[{"Level":1},{"Level":-4}]})", "Items[1].Level", "A level is never negative"},
        {R"({"Items":[{"Code":"x7"}]})", "Items[0].Code", "stoi"},
        {R"({"Items":[{},{},{"Packed":"{\"A\":\"no\"}"}]})", "Items[2].Packed", "at 'A'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseJson<Holder>(c.json);
            ADD_FAILURE() << "no exception";
        } catch (const JsonReadException& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.innerMessage), std::string::npos) << e.what();
            EXPECT_TRUE(e.InnerException() != nullptr);
        }
    }
    // The same setters accept good values. The code comes back as "42" and not as the "042" of the
    // text, which shows that the read went through SetCode.
    EXPECT_EQ(ParseJson<Holder>(R"({"Items":[{"Level":3,"Code":"042"}]})").Items[0].Code(), "42");
}

// Two widths side by side: 1e39 is above the largest float, about 3.4e38, but well inside a
// double, so the same number is refused for Ratio and read for Precise.
struct Measures {
    float Ratio = 0;
    double Precise = 0;
    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Measures>("Measures")
                                            .Field("Ratio", &Measures::Ratio)
                                            .Field("Precise", &Measures::Precise)
                                            .Build();
        return d;
    }
};

// A design whose elements are groups inside groups, `groups` deep, with one block at the bottom.
std::string NestedDesign(int groups) {
    // With one group the list holds {"Type":3,"Elements":[{"ElementId":7}]}. The outer object and
    // its list open two levels, each group two more and the block one, so g groups open 2g + 3
    // levels.
    std::string json = R"({"Name":"Tower","Elements":[)";
    for (int i = 0; i < groups; ++i) json += R"({"Type":3,"Elements":[)";
    json += R"({"ElementId":7})";
    for (int i = 0; i < groups; ++i) json += "]}";
    return json + "]}";
}

int GroupDepth(const FortressFull& fortress) {
    int depth = 0;
    // Elements is dereferenced without a check, so the fortress must have been read with that
    // member present.
    const std::vector<BuildingElement>* level = &*fortress.Elements;
    // Follows the first element of each list and stops at an empty list or at an element without a
    // list of its own, which in NestedDesign's text is the block.
    while (!level->empty() && level->front().Elements) {
        level = &*level->front().Elements;
        ++depth;
    }
    return depth;
}

// Text from outside (server answers, cache files) that is hostile or damaged: each is refused with
// a clear error or read soundly, and none brings the reader down.
TEST(JsonReaderTest, HostileInputsFailWithAClearErrorOrReadSoundly) {
    using Vexlings::Models::Extensions::JsonReader;
    // The deepest design the limit lets through: its innermost block is the limit's last level.
    const int deepest = (JsonReader::kMaxDepth - 3) / 2;
    // Under a limit of 128 the division gives 62 groups, hence 127 levels; one more group makes
    // 129 and must be refused.
    const struct {
        const char* name;
        // A std::string and not a C string, because two of the texts hold a NUL byte, at which a C
        // string would end.
        std::string json;
        std::function<void(const std::string&)> read;
        const char* error; // null: the read succeeds
    } cases[] = {
        {"design nested as deep as the limit", NestedDesign(deepest),
         [&](const std::string& json) { EXPECT_EQ(GroupDepth(ParseJson<FortressFull>(json)), deepest); }, nullptr},
        {"design one level deeper", NestedDesign(deepest + 1),
         [](const std::string& json) { ParseJson<FortressFull>(json); }, "nest deeper than 128 levels"},
        {"design nested 7,400 deep", NestedDesign(7400), [](const std::string& json) { ParseJson<FortressFull>(json); },
         "nest deeper than 128 levels"},
        {"deep arrays in an unknown member are skipped",
         R"({"Name":"Wall","Junk":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         [](const std::string& json) { EXPECT_EQ(ParseJson<FortressFull>(json).Name(), "Wall"); }, nullptr},
        {"NUL byte after the document", std::string(R"({"Ratio":1.5})") + '\0' + R"({"Ratio":2})",
         [](const std::string& json) { ParseJson<Measures>(json); }, "NUL byte at offset 13"},
        {"NUL byte inside a text", std::string(R"({"Name":"a)") + '\0' + R"(b"})",
         [](const std::string& json) { ParseJson<FortressFull>(json); }, "NUL byte at offset 10"},
        {"text after the document", R"({"Ratio":1.5} {"Ratio":2})", [](const std::string& json) { ParseJson<Measures>(json); },
         "invalid JSON"},
        {"float beyond its range", R"({"Ratio":1e39})", [](const std::string& json) { ParseJson<Measures>(json); },
         "out of the range of a float"},
        {"negative float beyond its range", R"({"Ratio":-3.5e38})", [](const std::string& json) { ParseJson<Measures>(json); },
         "out of the range of a float"},
        {"largest float", R"({"Ratio":3.4028235e38})",
         [](const std::string& json) { EXPECT_EQ(ParseJson<Measures>(json).Ratio, FLT_MAX); }, nullptr},
        {"infinity as the explicit text", R"({"Ratio":"-Infinity"})",
         [](const std::string& json) { EXPECT_EQ(ParseJson<Measures>(json).Ratio, -INFINITY); }, nullptr},
        {"double beyond its range", R"({"Precise":1e400})", [](const std::string& json) { ParseJson<Measures>(json); },
         "invalid JSON"},
        {"float within a double's range", R"({"Precise":1e39})",
         [](const std::string& json) { EXPECT_EQ(ParseJson<Measures>(json).Precise, 1e39); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == nullptr) {
            c.read(c.json);
            continue;
        }
        try {
            // The handler below takes JsonReadException alone, so an error of another type escapes
            // and fails the test.
            c.read(c.json);
            ADD_FAILURE() << "no exception";
        } catch (const JsonReadException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

} // namespace
