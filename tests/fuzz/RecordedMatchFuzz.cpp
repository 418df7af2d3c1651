// The recorded match's reader and its check over any text (RecordedMatch::Parse): a text is either
// refused with the reader's InvalidOperationException or gives a record that holds what the check
// promises, so that the replay may play it.

#include "FuzzCheck.h"

#include "battle/core/RecordedMatch.h"
#include "models/fortress/Composition.h"
#include "models/json/JsonSettings.h"
#include "models/match/Match.h"
#include "models/player/Player.h"
#include "models/player/PlayerDeserializer.h"
#include "models/player/PlayerIdentityMap.h"

#include "base/errors/Exception.h"
#include "engine/core/Debug.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "UTC", 1);
    Engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Vexlings::Models;
    Extensions::JsonSettings::SharedPlayerDeserializer().SetIdentityMap(
        std::make_shared<Vexlings::Game::Data::PlayerIdentityMap>());
    std::shared_ptr<Match> record;
    try {
        record = Vexlings::Game::Battlefield::Core::RecordedMatch::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const vx::InvalidOperationException&) {
        return 0;
    }
    VX_FUZZ_CHECK(record != nullptr);
    VX_FUZZ_CHECK(record->LeftPlayer && record->RightPlayer && record->LeftComposition && record->RightComposition);
    VX_FUZZ_CHECK(!record->AttacksPerformed.empty());
    for (const Attack& attack : record->AttacksPerformed) {
        VX_FUZZ_CHECK(vx::IsDefined(attack.Type));
        VX_FUZZ_CHECK(attack.AttackingPlayerId == record->LeftPlayerId || attack.AttackingPlayerId == record->RightPlayerId);
        VX_FUZZ_CHECK(attack.Turn >= 1);
        VX_FUZZ_CHECK(attack.Type != AttackType::Shoot || vx::IsDefined(attack.ShootingAnimal));
    }
    for (const auto* composition : {record->LeftComposition.get(), record->RightComposition.get()}) {
        if (!composition->Fortress || !composition->Fortress->Elements) continue;
        for (const BuildingElement& element : *composition->Fortress->Elements) {
            VX_FUZZ_CHECK(vx::IsDefined(element.Type));
            VX_FUZZ_CHECK(std::isfinite(element.OffsetX) && std::isfinite(element.OffsetY) && std::isfinite(element.RotationZ));
        }
    }
    // What the replay plays is a copy made for this device.
    VX_FUZZ_CHECK(Vexlings::Game::Battlefield::Core::RecordedMatch::PlayedHere(*record)->Id() == record->Id());
    return 0;
}
