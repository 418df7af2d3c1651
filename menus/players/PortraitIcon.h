#pragma once
// One portrait to choose (portrait editing): the small face of an animal type in a skin. Its id is
// the portrait id a player stores: skin id × 10 + animal type − 1.

#include "models/IIdBased.h"
#include "models/staticdata/AnimalType.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
class Image;
} // namespace Engine

namespace Vexlings::Models {
class Skin;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

class PortraitIcon final : public Engine::ComponentBase<PortraitIcon>, public Models::IIdBased {
public:
    // Scene-data value.
    vx::ObjectRef<Engine::Image> _animalFace;

    template <class V>
    static void Fields(V& v) {
        v.Link("AnimalFace", &PortraitIcon::_animalFace);
    }

    PortraitIcon();
    ~PortraitIcon() override;

    static std::int32_t GetPortraitId(std::int32_t skinId, Models::AnimalType animalType) {
        return skinId * 10 + static_cast<std::int32_t>(animalType) - 1;
    }

    // ArgumentNullException without a skin.
    void Initialize(std::shared_ptr<Models::Skin> skin, Models::AnimalType animalType);
    const std::shared_ptr<Models::Skin>& Skin() const noexcept { return _skin; }
    Models::AnimalType AnimalType() const noexcept { return _animalType; }
    // None until a skin is given.
    std::optional<std::int32_t> PortraitId() const;
    // The portrait id; InvalidOperationException without a skin.
    std::int32_t Id() const override;

private:
    std::shared_ptr<Models::Skin> _skin;
    Models::AnimalType _animalType = Models::AnimalType::Small;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
