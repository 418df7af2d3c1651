/*
 * Compares the two ways in which JSON text becomes a record: ParseJson, which tries the direct
 * road first, and ReadJsonThroughDocument, which goes by the document road. Outcome runs one of
 * them and turns the result, record or error, into a single string, so that one equality compares
 * both. Counted counts setter calls to show when a text was read twice. Players are kept in an
 * identity map behind a shared deserializer, so Outcome replaces that map before it reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/io/TextFile.h"
#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/json/JsonReader.h"
#include "models/json/JsonSettings.h"
#include "models/json/TypeDescriptor.h"
#include "models/player/Player.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"
#include "tests/support/data/SampleData.h"

namespace {

using namespace Vexlings::Models;
using Extensions::JsonReadException;
using Extensions::JsonSettings;
using Extensions::ParseJson;
using Extensions::ToJson;

// Counts the runs of its setters: a text read twice (the direct road giving up for the document
// road) runs them twice.
class Counted {
public:
    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) {
        _level = level;
        ++Sets;
    }
    std::string Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        ++Sets;
    }
    // A plain field without a setter, so reading it adds nothing to Sets.
    std::map<std::int32_t, std::string> Tags;
    // Shared by every Counted, so it must be set to zero before a read is measured.
    static inline int Sets = 0;

    static const TypeDescriptor& Describe() {
        static const TypeDescriptor d = TypeDescriptor::For<Counted>("Counted")
                                            .Property("Level", &Counted::Level, &Counted::SetLevel)
                                            .Property("Name", &Counted::Name, &Counted::SetName)
                                            .Field("Tags", &Counted::Tags)
                                            .Build();
        return d;
    }

private:
    std::int32_t _level = 0;
    std::string _name;
};

// Puts an empty identity map into the shared deserializer, so that players from earlier reads are
// not found again.
void ForgetPlayers() {
    JsonSettings::SharedPlayerDeserializer().SetIdentityMap(std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
}

// The record as written, or the error's message after a mark no record text starts with.
template <class T>
std::string Outcome(std::string_view json, bool throughDocument) {
    ForgetPlayers();
    try {
        T value{};
        if (throughDocument) Extensions::ReadJsonThroughDocument(json, &value, ValueTypeOf<T>(), JsonSettings::Shared());
        else value = ParseJson<T>(json);
        // A smart pointer type has an element_type; a null one is written as null here instead of
        // being dereferenced.
        if constexpr (requires { typename T::element_type; }) return value ? ToJson(*value) : std::string("null");
        else return ToJson(value);
    } catch (const JsonReadException& e) {
        return std::string("!") + e.what();
    }
}

std::string SampleText(const std::string& name) {
    const auto bytes = vx::TextFile::ReadAllBytes(Vexlings::Testing::SampleDataDirectory() / (name + ".json"));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(JsonTextReaderTest, TheTextIsReadOnceWhenTheDirectRoadCanReadItAndTwiceWhereItGivesUp) {
    struct Case {
        const char* name;
        std::string json;
        // Setter calls expected. A sum such as 1 + 2 is the calls made before the direct road gave
        // up plus those of the second read.
        int sets;
    };
    // With {"name":"a","Level":3} the direct road sets the name, meets the exact name Level after
    // an inexact one and gives up; the document road then sets both, three calls in all. The keys
    // "1" and "01" count as a repeat because both are the integer 1.
    const Case cases[] = {
        {"exact names", R"({"Level":3,"Name":"a","Tags":{"1":"x"}})", 2},
        {"names in another case", R"({"level":3,"NAME":"a"})", 2},
        {"exact names before others", R"({"Level":3,"name":"a"})", 2},
        {"escapes and UTF-8", R"({"Name":"\u00e9\ud83d\ude00\n\u00e9","Level":1})", 2},
        // Given back to the document road, which reads it again from a default value.
        {"an exact name after one in another case", R"({"name":"a","Level":3})", 1 + 2},
        {"a name given twice", R"({"Level":3,"Level":4})", 1 + 1},
        {"a key given twice", R"({"Level":3,"Tags":{"1":"x","01":"y"}})", 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counted::Sets = 0;
        const Counted read = ParseJson<Counted>(c.json);
        // Has to come before the next check, whose Outcome reads the text again and raises the
        // count.
        EXPECT_EQ(Counted::Sets, c.sets);
        EXPECT_EQ(ToJson(read), Outcome<Counted>(c.json, true));
    }
}

TEST(JsonTextReaderTest, BothRoadsGiveTheSameRecordOrTheSameError) {
    const std::string block = SampleText("Block");
    const std::string race = SampleText("Race");
    // The texts probe member names in mixed case or given twice, integers at and past the ends of
    // the 64-bit ranges (2^64 - 1, 2^64, one below -2^63), numbers outside a double's range, odd
    // escapes and bytes, and broken punctuation. The strings with a NUL byte pass an explicit
    // length, since the constructor would otherwise stop at that byte.
    const std::vector<std::string> blocks = {
        block,
        // The cache files' form: exact names.
        ToJson(ParseJson<std::vector<std::shared_ptr<Block>>>(block)),
        R"([{"id":7,"Id":8,"name":"x"}])",
        R"([{"Id":8,"id":7,"NAME":"x","name":"y"}])",
        R"([{"id":7,"densityModifier":1e400}])",
        R"([{"id":7,"densityModifier":1e-400,"totalValue":-0,"width":-0}])",
        R"([{"id":18446744073709551615}])",
        R"([{"id":18446744073709551616}])",
        R"([{"id":-9223372036854775809}])",
        R"([{"id":5.0,"width":2.5}])",
        R"([{"name":"\ud800"}])",
        R"([{"name":"\udc00\ud800"}])",
        R"([{"name":"\u00E9\/\b\f\r\t"}])",
        "[{\"name\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"}]",
        "[{\"name\":\"\xC0\x80\"}]",
        "[{\"name\":\"\xED\xA0\x80\"}]",
        "[{\"name\":\"\xF4\x90\x80\x80\"}]",
        "[{\"name\":\"a\tb\"}]",
        "\xEF\xBB\xBF[{\"id\":1}]",
        R"([{"id":1}] [])",
        R"([{"id":1},])",
        R"([{"id":1,}])",
        R"([{"id":01}])",
        R"([{"id":1.}])",
        R"([{"id":.5}])",
        R"([{"id":1e}])",
        R"([{"id":tru}])",
        R"([{"id":null,"name":null,"basePrice":null,"categoriesIds":null}])",
        R"([{"unknown":{"deep":[[[[{"a":[1,2,{"b":"c"}]}]]]]},"id":3}])",
        R"([{"id":"3"}])",
        std::string("[{\"id\":1}]\0[", 11),
        std::string("[{\"name\":\"a\0b\"}]", 15),
        "",
        " ",
        "[",
    };
    for (const std::string& json : blocks) {
        SCOPED_TRACE(json.substr(0, 80));
        // Failures are compared by their full message, so both roads must also agree on the
        // wording.
        EXPECT_EQ(Outcome<std::vector<std::shared_ptr<Block>>>(json, false), Outcome<std::vector<std::shared_ptr<Block>>>(json, true));
    }
    EXPECT_EQ(Outcome<std::vector<std::shared_ptr<Race>>>(race, false), Outcome<std::vector<std::shared_ptr<Race>>>(race, true));
    // Players go through their converter, which reads a document of the player's own.
    for (const std::string json : {R"([{"Id":4,"Name":"Ann"},{"id":235},null])", R"([{"Id":4,"Name":"Ann","Name":"Bo"}])",
                                   R"({"Id":4,"Name":"Ann"})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Outcome<std::vector<std::shared_ptr<Player>>>(json, false), Outcome<std::vector<std::shared_ptr<Player>>>(json, true));
    }
    // Nesting past the limit fails the same way on both roads.
    std::string deep = "[{\"Elements\":[";
    // The brackets are never closed, so the text is both too deep and incomplete; the roads must
    // still report the same error.
    for (int i = 0; i < 200; ++i) deep += "[";
    EXPECT_EQ(Outcome<std::vector<FortressFull>>(deep, false), Outcome<std::vector<FortressFull>>(deep, true));
}

TEST(JsonTextReaderTest, APlayerIsNotKeptFromATextThatIsNotJson) {
    auto map = std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>();
    JsonSettings::SharedPlayerDeserializer().SetIdentityMap(map);
    auto& identity = *map;
    // Player 41 is complete before the text breaks off, so a reader that handed over players while
    // still parsing would leave it in the map.
    EXPECT_THROW(ParseJson<std::vector<std::shared_ptr<Player>>>(R"([{"Id":41,"Name":"Ann"}, {"Id":42,)"), JsonReadException);
    EXPECT_EQ(identity.Get(41), nullptr);
    const auto players = ParseJson<std::vector<std::shared_ptr<Player>>>(R"([{"Id":41,"Name":"Ann"}])");
    ASSERT_EQ(players.size(), 1u);
    // Compares pointers: the map must hold the very object that the caller received.
    EXPECT_EQ(identity.Get(41), players[0]);
    // Leaves an empty map behind, since the shared deserializer outlives this test.
    ForgetPlayers();
}
