#pragma once
// A typed group of one bundle's assets: a key (an entity id, an enumeration value or a name) turns
// into an asset name (an optional prefix, the key as text, and ".prefab" for object templates) and
// the asset loads through the bundle manager, at once or into what is on screen.

#include "assets/AssetBundleManager.h"

#include "base/errors/Exception.h"
#include "base/types/Enum.h"
#include "base/types/ObjectRef.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace Vexlings::Game::AssetsDatabase {

namespace smart_bundle_detail {
// The shared transparent sprite that blanks images while art loads.
vx::ObjectRef<Engine::Sprite> TransparentSprite();
} // namespace smart_bundle_detail

template <class TIndex, class TEntity>
class SmartAssetBundle {
public:
    using SpriteRetrieval = std::function<vx::ObjectRef<Engine::Sprite>(vx::ObjectRef<TEntity>)>;

    // An empty bundle name is an ArgumentNullException "bundleName".
    explicit SmartAssetBundle(std::string bundleName, std::optional<std::string> namePrefix = std::nullopt)
        : BundleName(std::move(bundleName)), _namePrefix(std::move(namePrefix)) {
        if (BundleName.empty()) throw vx::ArgumentNullException("bundleName");
    }

    std::string BundleName;

    std::string GetAssetName(const TIndex& index) const {
        std::string name = _namePrefix.value_or("");
        if constexpr (std::is_same_v<TIndex, std::string>) name += index;
        else if constexpr (vx::ReflectedEnum<TIndex>) name += ToString(index);
        else name += std::to_string(index);
        if constexpr (std::is_same_v<TEntity, Engine::SceneObject>) name += ".prefab";
        return name;
    }

    vx::ObjectRef<TEntity> Get(const TIndex& index, const vx::Object* caller, bool throwIfNotFound) const {
        return Utils::AssetBundleManager::Load<TEntity>(BundleName, GetAssetName(index), caller, throwIfNotFound);
    }
    bool TryGet(const TIndex& index, vx::ObjectRef<TEntity>& result, const vx::Object* caller) const {
        return Utils::AssetBundleManager::TryLoad<TEntity>(BundleName, GetAssetName(index), result, caller);
    }

    // Loads the asset into `target` through `valueApplier` (the target applier); a missing applier
    // or target is an ArgumentNullException naming it.
    template <class TTarget>
    void GetAsync(std::function<void(vx::ObjectRef<TTarget>, vx::ObjectRef<TEntity>)> valueApplier,
                  vx::ObjectRef<TTarget> target, const TIndex& index, vx::ObjectRef<TEntity> fallbackValue,
                  vx::Delegate<void()> onComplete, bool resetFirst, vx::ObjectRef<TEntity> resetedValue) const {
        if (!valueApplier) throw vx::ArgumentNullException("valueApplier");
        if (!target.has_value()) throw vx::ArgumentNullException("target");
        Utils::AssetBundleManager::SetValue<vx::ObjectRef<TTarget>, TEntity>(
            [valueApplier](vx::ObjectRef<TTarget> t, vx::ObjectRef<TEntity> v) { valueApplier(std::move(t), std::move(v)); },
            std::move(target), GetAssetName(index), BundleName, std::move(fallbackValue), std::move(onComplete), resetFirst,
            std::move(resetedValue));
    }

    // The sprite of the asset (itself for sprite groups, else what `spriteRetrievalFunction` takes
    // out of it) on a sprite renderer.
    void LoadSpriteAsync(vx::ObjectRef<Engine::SpriteRenderer> target, const TIndex& index,
                         vx::ObjectRef<Engine::Sprite> fallbackValue, vx::Delegate<void()> onComplete, bool resetFirst,
                         vx::ObjectRef<Engine::Sprite> resetedValue, SpriteRetrieval spriteRetrievalFunction = {}) const {
        if (!target.has_value()) throw vx::ArgumentNullException("target");
        Utils::AssetBundleManager::SetValue<vx::ObjectRef<Engine::SpriteRenderer>, TEntity, vx::ObjectRef<Engine::Sprite>>(
            &ApplySpriteToSpriteRenderer, std::move(target), GetAssetName(index), BundleName,
            Conversion(std::move(spriteRetrievalFunction)), std::move(fallbackValue), std::move(onComplete), resetFirst,
            std::move(resetedValue));
    }
    // The same on an interface image: nothing for a missing one; an image that shows nothing yet
    // shows the transparent sprite until the art comes (and keeps it when there is none).
    void LoadSpriteAsync(vx::ObjectRef<Engine::Image> target, const TIndex& index, vx::ObjectRef<Engine::Sprite> fallbackValue,
                         vx::Delegate<void()> onComplete, SpriteRetrieval spriteRetrievalFunction = {}) const {
        if (!target.alive()) return;
        const bool resetFirst = !target->sprite().alive();
        vx::ObjectRef<Engine::Sprite> resetedValue;
        if (resetFirst) {
            resetedValue = smart_bundle_detail::TransparentSprite();
            if (!fallbackValue.alive()) fallbackValue = resetedValue;
        }
        Utils::AssetBundleManager::SetValue<vx::ObjectRef<Engine::Image>, TEntity, vx::ObjectRef<Engine::Sprite>>(
            &ApplySpriteToImage, std::move(target), GetAssetName(index), BundleName, Conversion(std::move(spriteRetrievalFunction)),
            std::move(fallbackValue), std::move(onComplete), resetFirst, std::move(resetedValue));
    }

    static void ApplySpriteToSpriteRenderer(vx::ObjectRef<Engine::SpriteRenderer> target, vx::ObjectRef<Engine::Sprite> sprite) {
        if (target.alive()) target->SetSprite(std::move(sprite));
    }
    static void ApplySpriteToImage(vx::ObjectRef<Engine::Image> target, vx::ObjectRef<Engine::Sprite> sprite) {
        if (target.alive()) target->SetSprite(std::move(sprite));
    }

private:
    static std::function<vx::ObjectRef<Engine::Sprite>(vx::ObjectRef<TEntity>)> Conversion(SpriteRetrieval retrieval) {
        if constexpr (std::is_same_v<TEntity, Engine::Sprite>) return {};
        else return retrieval;
    }

    std::optional<std::string> _namePrefix;
};

} // namespace Vexlings::Game::AssetsDatabase
