/*
 * Awake does the whole job in one pass: it measures the usable area, draws how many inclusions to
 * place, looks for a random spot for one after another, then lays the grass and destroys the
 * component. One SeededRandom supplies the draws from start to end, so their order and number are
 * part of the result: a draw added, dropped or moved changes what comes after it. The spots
 * already taken are kept in a list, against which a new spot is tested before it is used.
 */
#include "battle/presentation/Terrain.h"

#include "battle/presentation/TerrainInclusion.h"
#include "lobby/MatchSetup.h"
#include "utils/extensions/RandomExtensions.h"
#include "utils/extensions/SeededRandom.h"

#include "engine/core/Debug.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/render/SpriteRenderer.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"

#include <cmath>
#include <map>

namespace Vexlings::Game::Battlefield {

namespace {

using Utils::SeededRandom;
namespace Random = Utils::ExtensionMethods;

// The centre of an inclusion already on the ground and the radius it keeps free around it.
struct Placed {
    Engine::Vector2 position;
    float radius = 0.0f;
};

// Without a setup or a match id the seed is 0, so such grounds come out alike as long as the
// settings are the same.
std::int32_t MatchSeed() {
    const auto setup = ApiProxy::MatchSetup::Current();
    return setup && setup->MatchId ? *setup->MatchId : 0;
}

bool IsFree(Engine::Vector2 candidate, float radius, const std::vector<Placed>& placed) {
    for (const Placed& other : placed) {
        const float dx = candidate.x - other.position.x;
        const float dy = candidate.y - other.position.y;
        // Circles that just touch count as free, because the test is strict: radii 1 and 2 with
        // centres 3 apart give 3 < 3, which is false.
        if (std::sqrt(dx * dx + dy * dy) < radius + other.radius) return false;
    }
    return true;
}

} // namespace

void Terrain::Awake() {
    Engine::SceneObject& ground = *gameObject();
    const auto box = ground.GetComponent<Engine::BoxCollider2DComponent>();
    if (!box) throw vx::InvalidOperationException("A terrain needs a box collider on its ground");
    const Engine::Rect full = box->bounds();
    // With the default borders, a collider reaching from y = -20 to y = 0 leaves -10 to -1.5 for
    // the inclusions.
    const Engine::Rect area = Engine::Rect::MinMaxRect(full.xMin(), full.yMin() + TopBottomBorders.y, full.xMax(),
                                                       full.yMax() - TopBottomBorders.x);

    auto holder = Engine::SceneObject::Create("Terrain inclusions");
    holder->transform().SetPosition(ground.transform().position());
    holder->SetParent(ground.parentPtr(), true);

    int available = 0;
    for (const auto& inclusion : Inclusions) available += inclusion->MaxRepetitionCount;

    SeededRandom random(MatchSeed());
    const int count = random.Next(static_cast<std::int32_t>(std::trunc(MinMaxInclusionsAmount.x)),
                                  static_cast<std::int32_t>(std::trunc(MinMaxInclusionsAmount.y)));
    // This bound lets the picking loop below end: while a slot is open, some inclusion still has a
    // use left. It relies on Inclusions holding distinct entries, since uses are counted per
    // object.
    if (count > available) {
        Engine::Debug::LogError(vx::Format(
            "This terrain has been configured to display {0} generated items, but there are only {1} that can be assigned!", count, available));
        return;
    }

    std::map<const TerrainInclusion*, int> uses;
    std::vector<Placed> placed;
    int restarts = 0;
    // The slot advances only once an inclusion has found its place, so it is also the number
    // placed so far.
    for (int slot = 0; slot < count && restarts <= kMaxSlotRestarts;) {
        vx::ObjectRef<TerrainInclusion> inclusion;
        do {
            inclusion = Random::GetRandomElement(Inclusions, random);
        } while (uses[inclusion.get()] >= inclusion->MaxRepetitionCount);

        auto object = Engine::SceneObject::Create(inclusion->name);
        object->SetParent(holder.get(), true);
        object->transform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, Random::Range(random, inclusion->RotationLimits.x, inclusion->RotationLimits.y)));
        // The short circuit means that a picture that cannot be mirrored takes no draw here.
        const bool mirrored = inclusion->CanBeMirrored && Random::IsRandomlyTrue(random, 0.5f);
        object->transform().SetLocalScale(Engine::Vector3(mirrored ? -1.0f : 1.0f, 1.0f, 1.0f));
        auto renderer = object->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(inclusion->Sprite);
        renderer->SetColor(SpriteColor);

        // The centre stays half a radius inside the area: a width of 20 and a radius of 2 give 18,
        // so x runs from 9 left of the middle to just under 9 right of it.
        const float boxWidth = area.width - inclusion->BoundsRadius;
        const float boxHeight = area.height - inclusion->BoundsRadius;
        const Engine::Vector2 centre = area.center();
        bool taken = false;
        for (int attempt = 0; attempt < kPlacementAttempts && !taken; ++attempt) {
            const float u = static_cast<float>(random.NextDouble());
            const float v = static_cast<float>(random.NextDouble());
            const Engine::Vector2 candidate((u - 0.5f) * boxWidth + centre.x, (v - 0.5f) * boxHeight + centre.y);
            // The area comes from the collider's bounds, which a turned box does not fill, hence
            // the test against the box itself. A rejected spot has still used up two draws.
            if (!box->OverlapPoint(candidate) || !IsFree(candidate, inclusion->BoundsRadius, placed)) continue;
            object->transform().SetPosition(Engine::Vector3(candidate.x, candidate.y, -0.01f));
            placed.push_back({candidate, inclusion->BoundsRadius});
            // A use is counted on placement alone, so a pick that found no room keeps its full
            // allowance.
            ++uses[inclusion.get()];
            taken = true;
        }
        if (taken) {
            ++slot;
            continue;
        }
        Engine::Destroy(object);
        // The 101st failure passes the limit of 100 and ends the loop; the grass is laid all the
        // same.
        if (++restarts > kMaxSlotRestarts)
            Engine::Debug::LogWarning(vx::Format("This terrain could only place {0} of its {1} items: its area has no room for more", slot, count));
    }

    // Grass stands on the collider's own top, borders left aside.
    float x = -GrassAreaWidth * 0.5f;
    const float y = full.yMax();
    // The step is added before the tuft is placed, so the first tuft stands one step in from the
    // left end and the last may stand past the right end. MinMaxGrassDistance has to give positive
    // steps or the loop would not end; a width of 0 gives no grass.
    while (x < GrassAreaWidth * 0.5f) {
        auto tuft = Engine::SceneObject::Create("Grass");
        tuft->SetParent(holder.get(), true);
        auto renderer = tuft->AddComponent<Engine::SpriteRenderer>();
        const bool mirrored = Random::IsRandomlyTrue(random, 0.5f);
        const bool front = Random::IsRandomlyTrue(random, 0.66f);
        float scale = 1.0f;
        float depth = 0.0f;
        if (front) {
            renderer->SetSprite(Random::GetRandomElement(ForeGrassSprites, random));
            scale = Random::Range(random, MinMaxForeGrassScale.x, MinMaxForeGrassScale.y);
            depth = -0.002f;
        } else {
            renderer->SetSprite(Random::GetRandomElement(BackGrassSprites, random));
            scale = Random::Range(random, MinMaxBackGrassScale.x, MinMaxBackGrassScale.y);
            depth = 0.1f;
        }
        tuft->transform().SetLocalScale(Engine::Vector3(mirrored ? -scale : scale, scale, scale));
        x += Random::Range(random, MinMaxGrassDistance.x, MinMaxGrassDistance.y);
        tuft->transform().SetPosition(Engine::Vector3(x, y, 0.0f));
        // The position was set in world space; the depth is then written in the holder's space,
        // which leaves x and y as they are.
        Engine::Vector3 local = tuft->transform().localPosition();
        local.z = depth;
        tuft->transform().SetLocalPosition(local);
    }
    Engine::Destroy(this);
}

} // namespace Vexlings::Game::Battlefield
