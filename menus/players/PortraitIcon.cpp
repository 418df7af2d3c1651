/*
 * Ties a skin and an animal type to the small face image and to one number identifying the pair.
 * Initialize has to come before Id, whereas PortraitId may be asked at any time.
 */
#include "menus/players/PortraitIcon.h"

#include "assets/ResourceManager.h"
#include "assets/looks/BannerSize.h"
#include "models/staticdata/Skin.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/ui/Image.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

PortraitIcon::PortraitIcon() = default;
PortraitIcon::~PortraitIcon() = default;

void PortraitIcon::Initialize(std::shared_ptr<Models::Skin> skin, Models::AnimalType animalType) {
    // The check precedes the assignments, so a failed call leaves the earlier skin and animal type
    // in place.
    if (!skin) throw vx::ArgumentNullException("skin");
    _skin = std::move(skin);
    _animalType = animalType;
    AssetsDatabase::ResourceManager::SetBannerPortrait(_animalFace, *_skin, _animalType, Menu::BannerSize::Small);
}

std::optional<std::int32_t> PortraitIcon::PortraitId() const {
    if (!_skin) return std::nullopt;
    // For example, skin 7 with an animal type of value 2 gives 7 × 10 + 2 - 1 = 71.
    return GetPortraitId(_skin->Id(), _animalType);
}

std::int32_t PortraitIcon::Id() const {
    const std::optional<std::int32_t> id = PortraitId();
    if (!id) throw vx::InvalidOperationException("A portrait icon has no id before it is given a skin");
    return *id;
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PortraitIcon);
