#include "menus/matchmaking/FortressSlot.h"

#include "assets/ResourceManager.h"
#include "models/extensions/ModelsExtensions.h"
#include "runtime/callbacks/Callbacks.h"

#include "engine/core/FieldListCopy.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

FortressSlot::FortressSlot() = default;
FortressSlot::~FortressSlot() = default;

void FortressSlot::PerformAdditionalMappings() {
    const std::shared_ptr<Models::Fortress>& fortress = RelatedEntity();
    if (!fortress) return;
    if (_fortressName.alive()) _fortressName->SetText(fortress->Name().value_or(""));
    if (!_fortressImage.alive()) return;
    if (auto* resources = AssetsDatabase::ResourceManager::Singleton()) _fortressImage->SetSprite(resources->FortressImageNotAvailable);
    using Texture = vx::ObjectRef<Engine::Texture2D>;
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<Texture>>();
    vx::ObjectRef<FortressSlot> self(this);
    // The callback shares ownership of this fortress, so its address cannot be reused while the
    // comparison with the card's current one is pending.
    const std::shared_ptr<Models::Fortress> shown = fortress;
    callbacks->AddSuccessWithResultHandler([self, shown](Texture texture) {
        // A card re-bound meanwhile shows its new fortress's picture, not this one.
        if (!self.alive() || self->RelatedEntity() != shown || !texture.alive() || !self->_fortressImage.alive()) return;
        // The sprite covers the whole texture: one of 256 by 128 gives the rectangle (0, 0, 256,
        // 128).
        self->_fortressImage->SetSprite(Engine::Sprite::Create(
            texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()))));
    });
    Utils::ModelsExtensions::UpdateImage(fortress.get(), callbacks, false);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::FortressSlot);
