#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "models/json/Json.h"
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
        if (level < 0) throw vx::ArgumentOutOfRangeException("level", "A level is never negative");
        _level = level;
    }
    std::string Code() const { return _code; }
    void SetCode(std::string code) { _code = std::to_string(std::stoi(code)); }
    std::string Packed() const { return {}; }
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
    EXPECT_EQ(ParseJson<Holder>(R"({"Items":[{"Level":3,"Code":"042"}]})").Items[0].Code(), "42");
}

} // namespace
