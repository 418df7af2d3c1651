// The model's JSON reader over any text, for a few record types that reach it from the server and
// the cache files; the first byte picks the type. The reader's direct road and its document road
// agree: the same record (as written) or the same error. A record read is written, and from the
// second writing on its text no longer changes: a value that does not travel (one equal to its
// type's default) comes back as the constructor's value after the first round.

#include "FuzzCheck.h"

#include "models/fortress/FortressFull.h"
#include "models/json/Json.h"
#include "models/json/JsonReader.h"
#include "models/json/JsonSettings.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerFull.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Race.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Vexlings::Models;
using Extensions::JsonReadException;
using Extensions::ParseJson;
using Extensions::ToJson;

template <class T>
std::string Write(const T& value) {
    if constexpr (requires { *value; typename T::element_type; }) return value ? ToJson(*value) : std::string("null");
    else return ToJson(value);
}

// Each read starts with no player known, as a new run does.
void ForgetPlayers() {
    Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
        std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
}

// The record as written, or the error's message behind a mark no record text starts with.
template <class T>
std::string Outcome(std::string_view json, bool throughDocument) {
    ForgetPlayers();
    try {
        T value{};
        if (throughDocument) Extensions::ReadJsonThroughDocument(json, &value, ValueTypeOf<T>(), Extensions::JsonSettings::Shared());
        else value = ParseJson<T>(json);
        return Write(value);
    } catch (const JsonReadException& e) {
        return std::string("!") + e.what();
    }
}

template <class T>
void RoundTrip(std::string_view json) {
    const std::string direct = Outcome<T>(json, false);
    const std::string document = Outcome<T>(json, true);
    if (direct != document) {
        std::fprintf(stderr, "the two roads differ:\n%s\n%s\n", direct.c_str(), document.c_str());
        std::abort();
    }
    ForgetPlayers();
    T value;
    try {
        value = ParseJson<T>(json);
    } catch (const JsonReadException&) {
        return;
    }
    const std::string first = Write(value);
    const std::string second = Write(ParseJson<T>(first));
    const std::string third = Write(ParseJson<T>(second));
    if (second != third) {
        std::fprintf(stderr, "unstable round trip:\n%s\n%s\n", second.c_str(), third.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view json(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: RoundTrip<FortressFull>(json); break;
    case 1: RoundTrip<std::shared_ptr<PlayerFull>>(json); break;
    case 2: RoundTrip<Match>(json); break;
    case 3: RoundTrip<Block>(json); break;
    case 4: RoundTrip<Race>(json); break;
    case 5: RoundTrip<std::vector<std::shared_ptr<Player>>>(json); break;
    }
    return 0;
}
