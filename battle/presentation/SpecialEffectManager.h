#pragma once
// The battle's short visual effects, from pools made when the manager wakes: sparks and pieces of
// impacts, dust and debris of destructions, healing symbols and frame animations ("Explosion",
// "Hit1", "Puff", "Shoot" ...), flashing texts on a canvas of their own, and lightning bolts drawn
// between two points. A request borrows the
// first free effect of its kind; an exhausted pool or switched-off effects simply show nothing. No
// effect object is destroyed while playing (a bolt makes its line pieces the first time it needs
// them and keeps them). Looks only: nothing here may reach a simulated value.

#include "battle/presentation/effects/AnimatedEffect.h"
#include "battle/presentation/effects/FlashTextEffect.h"
#include "battle/presentation/effects/LightningBoltEffect.h"
#include "battle/presentation/effects/SpecialEffect.h"
#include "runtime/SingletonBehaviour.h"

#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Vexlings::Game::Battlefield {

class SpecialEffectManager : public Utils::SingletonBehaviour<SpecialEffectManager> {
public:
    // Pool sizes, made in this order.
    static constexpr std::size_t IMPACT_EFFECTS = 20;
    static constexpr std::size_t DESTRUCTION_EFFECTS = 16;
    static constexpr std::size_t HEALING_EFFECTS = 3;
    static constexpr std::size_t ANIMATED_EFFECTS = 20;
    static constexpr std::size_t FLASH_TEXT_EFFECTS = 6;
    // The text effects' canvas draws just over the battle canvas.
    static constexpr int TEXT_EFFECTS_SORTING_ORDER = 11;
    // Bolts need no template: the pool makes them itself.
    static constexpr std::size_t LIGHTNING_BOLTS = 4;

    // While false no effect is lent. A loading battle switches it off, the start of the match on.
    static bool Enabled;

    SpecialEffectManager() = default;

    // A copy makes pools of its own when it wakes.
    template <class V>
    static void Fields(V&) {}

    // A free effect of class T, busy for a second; none while effects are off or all are busy. A
    // class without pool is a NotSupportedException.
    template <class T>
    static vx::ObjectRef<T> GetSpecialEffect() {
        if (!Enabled) return {};
        return vx::DynamicRefCast<T>(Singleton()->Lend(typeid(T), vx::ShortTypeName(typeid(T))));
    }

    // Plays a pooled effect of class T (white when no colour is given); false when none is free.
    template <class T>
    static bool Play(Engine::Vector3 position, float rotationDeg, float intensity, std::optional<Engine::Color> color = std::nullopt) {
        const auto effect = GetSpecialEffect<T>();
        if (!effect.alive()) return false;
        effect->Play(position, rotationDeg, intensity, color.value_or(Engine::Color::white()));
        return true;
    }
    template <class T>
    static bool Play(Engine::Vector3 position, Engine::Quaternion rotation, float intensity,
                     std::optional<Engine::Color> color = std::nullopt) {
        const auto effect = GetSpecialEffect<T>();
        if (!effect.alive()) return false;
        effect->Play(position, rotation, intensity, color.value_or(Engine::Color::white()));
        return true;
    }

    // Plays the frame animation of that name on a pooled animated effect and returns it; none when
    // none is free. A missing animation is an ElementNotFoundException (the effect is then free
    // again a second later), so callers that must not stop for looks catch it.
    static vx::ObjectRef<AnimatedEffect> Play(const std::string& animation, Engine::Vector3 position, float rotationDeg,
                                              float intensity, std::optional<Engine::Color> color = std::nullopt);
    static vx::ObjectRef<AnimatedEffect> Play(const std::string& animation, Engine::Vector3 position, Engine::Quaternion rotation,
                                              float intensity, std::optional<Engine::Color> color = std::nullopt);

    // Shows `textMessage` on a pooled text effect of class T over the world point `position`, without
    // rotation (white when no colour is given), and returns it; none when none is free.
    template <class T>
    static vx::ObjectRef<T> Play(const std::string& textMessage, Engine::Vector3 position, float intensity,
                                 std::optional<Engine::Color> color = std::nullopt) {
        const auto effect = GetSpecialEffect<T>();
        if (!effect.alive()) return {};
        effect->SetText(textMessage);
        effect->Play(position, Engine::Quaternion::identity(), intensity, color.value_or(Engine::Color::white()));
        return effect;
    }

    // Draws a bolt from `start` to `end` on a pooled bolt and returns it; none when none is free. A
    // bolt of unusable parameters is an ArgumentException (the bolt is free again a second later).
    static vx::ObjectRef<LightningBoltEffect> PlayLightningBolt(Engine::Vector3 start, Engine::Vector3 end,
                                                                const LightningBoltEffect::Parameters& parameters,
                                                                std::optional<Engine::Color> color = std::nullopt);

    // Hides every pooled effect of class T; each is free again only once its finish time has passed.
    template <class T>
    static void CancelAll() {
        if (IsCurrentlyInstanced()) Singleton()->Cancel(typeid(T));
    }

    // Adds a pool of `cacheSize` copies of the template named after the class; a second pool of the
    // same class is an ArgumentException.
    template <class T>
    void InitializeType(std::size_t cacheSize) {
        InitializeCache(typeid(T), vx::ShortTypeName(typeid(T)), cacheSize);
    }

    // The pooled effects of class T, in lending order (for the checks of the pools).
    template <class T>
    std::vector<vx::ObjectRef<T>> Pool() const {
        std::vector<vx::ObjectRef<T>> pool;
        if (const auto found = _cacheSets.find(typeid(T)); found != _cacheSets.end())
            for (const auto& effect : found->second->Cache) pool.push_back(vx::DynamicRefCast<T>(effect));
        return pool;
    }

    // The canvas the text effects are drawn on, over the battle's interface.
    const vx::ObjectRef<Engine::SceneObject>& TextEffectsCanvas() const noexcept { return _textEffectsCanvas; }

    void ReleaseReferences() override;

protected:
    void InitializeOnAwake() override;

private:
    struct EffectsCache {
        std::mutex Lock;
        std::vector<vx::ObjectRef<SpecialEffect>> Cache;
    };

    // An empty pool for the class; a second pool of the same class is an ArgumentException.
    EffectsCache& AddCache(std::type_index type, const std::string& className);
    void CreateTextEffectsCanvas();
    void InitializeCache(std::type_index type, const std::string& className, std::size_t cacheSize);
    void InitializeBoltCache(std::size_t cacheSize);
    vx::ObjectRef<SpecialEffect> Lend(std::type_index type, const std::string& className);
    void Cancel(std::type_index type);

    std::map<std::type_index, std::unique_ptr<EffectsCache>> _cacheSets;
    vx::ObjectRef<Engine::SceneObject> _textEffectsCanvas;
};

} // namespace Vexlings::Game::Battlefield
