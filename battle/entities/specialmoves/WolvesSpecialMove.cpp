#include "battle/entities/specialmoves/WolvesSpecialMove.h"

#include "battle/core/Match.h"
#include "battle/entities/Stage.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/effects/BurningBlock.h"
#include "battle/entities/effects/ShockedBlock.h"
#include "utils/audio/AudioPlayer.h"
#include "battle/presentation/SpecialEffectManager.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "runtime/logging/MatchLogger.h"
#include "runtime/NumberExtensions.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <limits>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Every layer a ray meets unless told otherwise.
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << static_cast<int>(Utils::Layers::IgnoreRaycast));

// Queries leave trigger colliders out while it lives, and the setting is put back as it was.
class TriggersIgnored {
public:
    TriggersIgnored() : _previous(Engine::Physics2D::queriesHitTriggers()) { Engine::Physics2D::SetQueriesHitTriggers(false); }
    ~TriggersIgnored() { Engine::Physics2D::SetQueriesHitTriggers(_previous); }
    TriggersIgnored(const TriggersIgnored&) = delete;
    TriggersIgnored& operator=(const TriggersIgnored&) = delete;

private:
    bool _previous;
};

} // namespace

void WolvesSpecialMove::Initialize() {
    SetupCruelMove(0.5f, true, 0.8f);
    CameraSpeed = 6.0f;
}

void WolvesSpecialMove::ActivateSpecialAbility() {
    Fortress* rivalFortress = RivalFortress();
    if (rivalFortress == nullptr) throw vx::InvalidOperationException("The wolves' special move has no rival fortress to strike");
    TargetArea = rivalFortress->GetFortressBounds(true);
    const int actions = AvailableActions();
    for (int i = 0; i < actions; ++i) {
        const int delay = Utils::ExtensionMethods::SecondsToFrames(Match::GetRandomNumber(Duration) + FIRST_STRIKE_SECONDS);
        Actions().AddAction(delay, VX_BIND(this, &WolvesSpecialMove::StrikeLightning));
    }
}

float WolvesSpecialMove::StrikeTop() const {
    // The stage is asked for even where nothing made it yet: whether a camera made it first must not
    // change where the bolt starts.
    const Stage& stage = *Stage::Singleton();
    return std::max(TargetArea.yMax(), stage.TerrainHeight() + stage.StageSize().y) + VerticalOffset;
}

void WolvesSpecialMove::StrikeLightning() {
    const float x = TargetArea.xMin() + Match::GetRandomNumber(TargetArea.size().x);
    const float top = StrikeTop();
    std::optional<Engine::ColliderHit2D> hit;
    {
        const TriggersIgnored triggersIgnored;
        hit = Engine::Physics2D::Raycast(Engine::Vector2(x, top), Engine::Vector2(0.0f, -1.0f), std::numeric_limits<float>::infinity(),
                                         kDefaultRaycastLayers);
    }
    if (!hit) {
        Utils::MatchLogger::LogFormat("Lightning at x {0:G9} hit nothing", x);
        return;
    }
    const Engine::Vector3 at(hit->point.x, hit->point.y, 0.0f);
    Utils::MatchLogger::LogFormat("Lightning at x {0:G9} hit {1:G9}, {2:G9}", x, at.x, at.y);
    if (hit->rigidbody != nullptr) {
        const auto entity = hit->rigidbody->gameObjectPtr()->GetComponentInParent<DamageableEntity>();
        if (entity.alive()) {
            ShockedBlock::Shock(entity.get(), ShockIntensity);
            BurningBlock::SetOnFire(entity.get(), FireIntensity);
        }
    }
    // Looks only, from the engine's random source: a failing effect never stops the strike.
    try {
        LightningBoltEffect::Parameters bolt = Bolt;
        bolt.LifeTime = 0.25f * (0.8f + 0.4f * Engine::Random::value());
        SpecialEffectManager::PlayLightningBolt(Engine::Vector3(x, top, 0.0f), at, bolt);
    } catch (...) {
        // A warning, not an error: errors go to the match log, which a bolt must leave as it is.
        Engine::Debug::LogWarning("The lightning bolt could not be drawn: " + vx::ExceptionMessage(std::current_exception()), this);
    }
    try {
        Utils::AudioPlayer::Play(LightningSound, at, 1.0f, 10);
        SpecialEffectManager::Play<ImpactParticleEffect>(at, 90.0f, 1.0f);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

void WolvesSpecialMove::ReleaseReferences() {
    StepsIncrementSpecialMove::ReleaseReferences();
    LightningSound = {};
}

} // namespace Vexlings::Game::Battlefield::Core

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::Core::WolvesSpecialMove);
