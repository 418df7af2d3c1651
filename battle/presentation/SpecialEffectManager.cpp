/*
 * Fills fixed pools of visual effects, one per class, and lends them out. The text canvas is made
 * before the flash texts because they are placed under it. The Play methods borrow an effect
 * through GetSpecialEffect and Lend, set it up and start it; nothing is handed back, as an effect
 * can be lent again once it reports itself available. _cacheSets maps a class to its pool, and the
 * pool's lock covers lending and cancelling.
 */
#include "battle/presentation/SpecialEffectManager.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "battle/presentation/effects/DestructionParticleEffect.h"
#include "battle/presentation/effects/HealingParticleEffect.h"
#include "battle/presentation/effects/ImpactParticleEffect.h"
#include "battle/interface/MatchUiManager.h"
#include "runtime/exceptions/ElementNotFoundException.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Vexlings::Game::Battlefield {

// Tested when an effect is requested, so switching it off does not stop those already playing.
bool SpecialEffectManager::Enabled = true;

void SpecialEffectManager::InitializeOnAwake() {
    InitializeType<ImpactParticleEffect>(IMPACT_EFFECTS);
    InitializeType<DestructionParticleEffect>(DESTRUCTION_EFFECTS);
    InitializeType<HealingParticleEffect>(HEALING_EFFECTS);
    InitializeType<AnimatedEffect>(ANIMATED_EFFECTS);
    CreateTextEffectsCanvas();
    InitializeType<FlashTextEffect>(FLASH_TEXT_EFFECTS);
    InitializeBoltCache(LIGHTNING_BOLTS);
}

SpecialEffectManager::EffectsCache& SpecialEffectManager::AddCache(std::type_index type, const std::string& className) {
    if (_cacheSets.contains(type)) throw vx::ArgumentException("An item with the same key has already been added. Key: " + className);
    // The mutex makes EffectsCache immovable, hence the unique_ptr. The returned reference stays
    // valid while more pools are added.
    return *_cacheSets.emplace(type, std::make_unique<EffectsCache>()).first->second;
}

void SpecialEffectManager::InitializeBoltCache(std::size_t cacheSize) {
    // Bolts are drawn by code alone: no template to copy.
    auto& cache = AddCache(typeid(LightningBoltEffect), "LightningBoltEffect");
    for (std::size_t i = 0; i < cacheSize; ++i) {
        auto object = Engine::SceneObject::Create("LightningBoltEffect", gameObjectPtr());
        object->SetActive(false);
        cache.Cache.emplace_back(object->AddComponent<LightningBoltEffect>().get());
    }
}

vx::ObjectRef<LightningBoltEffect> SpecialEffectManager::PlayLightningBolt(Engine::Vector3 start, Engine::Vector3 end,
                                                                           const LightningBoltEffect::Parameters& parameters,
                                                                           std::optional<Engine::Color> color) {
    const auto bolt = GetSpecialEffect<LightningBoltEffect>();
    // The parameters reach Play only once a bolt was lent, so unusable ones raise no error while
    // effects are off or the pool is busy.
    if (!bolt.alive()) return {};
    bolt->Play(start, end, parameters, color.value_or(Engine::Color::white()));
    return bolt;
}

void SpecialEffectManager::CreateTextEffectsCanvas() {
    // Scaled like the battle canvas, so that the canvas point of a world position is the same on both,
    // and drawn over it.
    _textEffectsCanvas = Engine::SceneObject::Create("TextEffectsCanvas", gameObjectPtr());
    _textEffectsCanvas->AddComponent<Engine::RectTransform>();
    auto canvas = _textEffectsCanvas->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(TEXT_EFFECTS_SORTING_ORDER);
    auto scaler = _textEffectsCanvas->AddComponent<Engine::CanvasScaler>();
    scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({GUI::MatchUiManager::REFERENCE_WIDTH, GUI::MatchUiManager::REFERENCE_HEIGHT});
    // A match value of 1 scales by height alone: at twice the reference height the texts are twice
    // as large, whatever the width.
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->UpdateLayout();
}

void SpecialEffectManager::InitializeCache(std::type_index type, const std::string& className, std::size_t cacheSize) {
    // Registered outside the try, so a duplicate class throws to the caller, while a failed copy
    // below still leaves a pool that Lend can find.
    auto& cache = AddCache(type, className);
    // A missing or broken template leaves the pool short: its requests then show nothing, and the
    // battle goes on.
    try {
        for (std::size_t i = 0; i < cacheSize; ++i) {
            const auto copy = AssetsDatabase::ResourceManager::GetSpecialEffect(className, this);
            if (!copy.alive()) break;
            const bool isText = type == std::type_index(typeid(FlashTextEffect)) && _textEffectsCanvas.alive();
            copy->SetParent(isText ? _textEffectsCanvas.get() : gameObjectPtr(), false);
            // A text shows only while played; its template is active so that its parts wake first.
            if (isText) copy->SetActive(false);
            vx::ObjectRef<SpecialEffect> effect;
            // Takes the component whose runtime type is exactly the pooled class; a subclass does
            // not match, since type_index compares for identity.
            for (const auto& component : copy->components()) {
                const Engine::Component& held = *component;
                if (std::type_index(typeid(held)) == type) effect = vx::DynamicRefCast<SpecialEffect>(component);
            }
            if (!effect.alive()) {
                // Destroyed before the throw, as the copy would otherwise stay in the scene
                // without belonging to a pool. The catch below ends the filling: if the third of
                // 20 copies fails, the first two remain usable.
                Engine::Destroy(copy);
                throw Exceptions::ElementNotFoundException(vx::Format("The effect template {0} has no {0} component", className));
            }
            cache.Cache.push_back(std::move(effect));
        }
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

vx::ObjectRef<SpecialEffect> SpecialEffectManager::Lend(std::type_index type, const std::string& className) {
    const auto found = _cacheSets.find(type);
    if (found == _cacheSets.end())
        throw vx::NotSupportedException(vx::Format("Effects of type {0} are not supported by the SpecialEffectManager", className));
    EffectsCache& cache = *found->second;
    std::lock_guard lock(cache.Lock);
    // Goes through the pool in order: with the first two effects busy, the third is lent. Entries
    // whose object is gone are skipped.
    for (const auto& effect : cache.Cache) {
        if (!effect.alive() || !effect->Available()) continue;
        // Reserved while the lock is still held, because the caller's Play comes after its release
        // and another request could otherwise get the same effect in between.
        effect->EnsureBriefLock();
        return effect;
    }
    return {};
}

// An unknown class is ignored here, where Lend throws. The objects are only switched off; their
// entries stay in the pool.
void SpecialEffectManager::Cancel(std::type_index type) {
    const auto found = _cacheSets.find(type);
    if (found == _cacheSets.end()) return;
    std::lock_guard lock(found->second->Lock);
    for (const auto& effect : found->second->Cache)
        if (effect.alive()) effect->gameObjectPtr()->SetActive(false);
}

vx::ObjectRef<AnimatedEffect> SpecialEffectManager::Play(const std::string& animation, Engine::Vector3 position, float rotationDeg,
                                                         float intensity, std::optional<Engine::Color> color) {
    // Borrowed before the animation is looked up, so a wrong name raises no error while effects
    // are off or the pool is exhausted.
    const auto effect = GetSpecialEffect<AnimatedEffect>();
    if (!effect.alive()) return {};
    effect->SetAnimation(AssetsDatabase::ResourceManager::GetAnimation(animation, effect.get(), true));
    effect->Play(position, rotationDeg, intensity, color.value_or(Engine::Color::white()));
    return effect;
}

vx::ObjectRef<AnimatedEffect> SpecialEffectManager::Play(const std::string& animation, Engine::Vector3 position,
                                                         Engine::Quaternion rotation, float intensity, std::optional<Engine::Color> color) {
    const auto effect = GetSpecialEffect<AnimatedEffect>();
    if (!effect.alive()) return {};
    // Set before Play on each loan, because a pooled effect may still hold the animation of its
    // previous use.
    effect->SetAnimation(AssetsDatabase::ResourceManager::GetAnimation(animation, effect.get(), true));
    effect->Play(position, rotation, intensity, color.value_or(Engine::Color::white()));
    return effect;
}

void SpecialEffectManager::ReleaseReferences() {
    SingletonBehaviour::ReleaseReferences();
    // Frees the pools together with their mutexes, so no Lend or Cancel may be running. Afterwards
    // Lend throws for a class until its pool is added again.
    _cacheSets.clear();
    _textEffectsCanvas = {};
}

} // namespace Vexlings::Game::Battlefield

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::SpecialEffectManager);
