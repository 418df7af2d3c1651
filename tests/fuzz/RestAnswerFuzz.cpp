// The REST client's reading of answers, as its worker reads them (rest_detail::ReadAnswer), for the
// records of the answers it asks for that the model fuzz target does not read: error bodies, token
// answers, log-in modes, client types, yes/no answers, balances, static-data replies, presence,
// end-of-match outcomes, missed attacks, rewards and texts. The first byte picks the record. What
// is read is written, and from the second writing on its text no longer changes.

#include "FuzzCheck.h"

#include "backend/ApiExceptionModel.h"
#include "backend/LocalToken.h"
#include "backend/RestClient.h"
#include "models/economy/Currency.h"
#include "models/economy/Reward.h"
#include "models/json/Json.h"
#include "models/json/JsonSettings.h"
#include "models/match/Attack.h"
#include "models/match/EndgameOutcome.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerIdentityMap.h"
#include "models/player/PlayerStatusUpdate.h"
#include "models/settings/ClientType.h"
#include "models/settings/LoginMode.h"
#include "models/staticdata/StaticDataCollections.h"

#include "engine/core/Debug.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Vexlings::Models;
using Vexlings::Game::ApiProxy::ApiExceptionModel;
using Vexlings::Game::ApiProxy::LocalToken;
namespace rest = Vexlings::Game::ApiProxy::rest_detail;

template <class T>
std::string Write(const T& value) {
    if constexpr (requires { *value; typename T::element_type; }) return value ? Extensions::ToJson(*value) : std::string("null");
    else return Extensions::ToJson(value);
}

template <class T>
void Read(const std::string& body) {
    std::optional<T> value;
    try {
        value = rest::ReadAnswer<T>(body);
    } catch (const std::exception&) {
        return;
    }
    if (!value) return;
    const std::string first = Write(*value);
    const std::string second = Write(Extensions::ParseJson<T>(first));
    const std::string third = Write(Extensions::ParseJson<T>(second));
    if (second != third) {
        std::fprintf(stderr, "unstable round trip:\n%s\n%s\n", second.c_str(), third.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC", 1);
    // A failed read is logged as a warning: thousands a second would only slow the run.
    Engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
        std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 12) {
    case 0: Read<ApiExceptionModel>(body); break;
    case 1: Read<LocalToken>(body); break;
    case 2: Read<::Vexlings::LoginMode>(body); break;
    case 3: Read<::Vexlings::ClientType>(body); break;
    case 4: Read<bool>(body); break;
    case 5: Read<Currency>(body); break;
    case 6: Read<std::shared_ptr<StaticDataCollections>>(body); break;
    case 7: Read<std::shared_ptr<PlayerStatusUpdate>>(body); break;
    case 8: Read<std::shared_ptr<EndgameOutcome>>(body); break;
    case 9: Read<std::shared_ptr<Attack>>(body); break;
    case 10: Read<std::vector<Reward>>(body); break;
    case 11: Read<std::string>(body); break;
    }
    return 0;
}
