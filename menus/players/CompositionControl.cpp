/*
 * Shows a composition for one player: Show stores the player, binds the composition and activates
 * the object, while PerformAdditionalMappings fills the previews, the fortress card and the texts.
 * The skin and the colour string are looked up on first use and then kept, since the mapping and
 * the text builders share them. The mapping needs both a player and a composition, and parts the
 * template lacks are passed over.
 */
#include "menus/players/CompositionControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RaceAssets.h"
#include "assets/database/RacesDictionary.h"
#include "data/Cache.h"
#include "menus/matchmaking/FortressSlot.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/Fortress.h"
#include "models/player/Player.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "ui/players/AnimalPreview.h"
#include "utils/graphics/ColorExtensions.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

// The displayed name wins; the plain name is the fallback, and with neither the result is empty.
std::string SkinName(const Models::Skin& skin) { return !skin.DisplayedName.empty() ? skin.DisplayedName : skin.Name().value_or(""); }

} // namespace

CompositionControl::CompositionControl() = default;
CompositionControl::~CompositionControl() = default;

void CompositionControl::Show(std::shared_ptr<Models::Composition> composition, std::shared_ptr<Models::Player> player) {
    // Stored before the entity is bound, because the mapping refuses to work without a player.
    _associatedPlayer = std::move(player);
    SetRelatedEntity(std::move(composition));
    if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
}

const std::shared_ptr<Models::Skin>& CompositionControl::RelatedSkin() {
    // A missing composition or skin id leaves the cache null, so a later call tries again.
    if (!_relatedSkin && RelatedEntity() && RelatedEntity()->SkinId)
        _relatedSkin = Models::Caching::Cache::Manager().Get<Models::Skin>(*RelatedEntity()->SkinId);
    return _relatedSkin;
}

const std::string& CompositionControl::PlayerColor() {
    // With no player the colour is made from the value 0, so the text builders still get a usable
    // tag.
    if (!_playerColor)
        _playerColor = "#" + Utils::ExtensionMethods::ToHex(Utils::ExtensionMethods::ToColor(_associatedPlayer ? _associatedPlayer->SecondaryColor : 0));
    return *_playerColor;
}

std::string CompositionControl::GetCreatorDescription(const Models::Fortress& fortress) {
    // Decided first, so a public fortress names neither its seller nor its owner.
    if (fortress.IsPubliclyAvailableFortress) return "<size=80%>Publicly</size>\navailable";
    std::string designer = fortress.SellerName.value_or("");
    // When the owner's id equals the player's, the pronoun replaces the seller's name. A fortress
    // without an owner id keeps the seller, or an empty name if there is none.
    if (fortress.OwnerId && _associatedPlayer && *fortress.OwnerId == _associatedPlayer->Id()) {
        switch (_associatedPlayer->Gender) {
        case Models::Extensions::Gender::Male: designer = "himself"; break;
        case Models::Extensions::Gender::Female: designer = "herself"; break;
        default: designer = "themself"; break;
        }
    }
    return "<size=80%>Designed by</size>\n<color=" + PlayerColor() + ">" + designer + "</color>";
}

void CompositionControl::PerformAdditionalMappings() {
    const std::shared_ptr<Models::Composition>& composition = RelatedEntity();
    // Hides the view instead of showing it half filled, and logs the object's name so the caller
    // can be found.
    if (!_associatedPlayer || !composition) {
        Engine::Debug::LogError("Cannot perform additional mappings on this CompositionControl (" +
                                    (gameObjectPtr() ? gameObjectPtr()->name() : std::string()) +
                                    "), since it hasn't been properly initialized through Show() method",
                                this);
        if (gameObjectPtr()) gameObjectPtr()->SetActive(false);
        return;
    }
    // Bound before the skin is looked up, so the card is filled even when the skin can't be found.
    if (_fortressPreview.alive() && composition->Fortress) _fortressPreview->SetRelatedEntity(composition->Fortress);
    const std::shared_ptr<Models::Skin>& skin = RelatedSkin();
    // Both descriptions come after this point, so without a skin the creator text stays unchanged
    // as well.
    if (!skin) return;
    auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(skin.get());
    // The previews share one set of assets, fetched once for the skin.
    for (const auto& preview : _animalPreviews)
        if (preview.alive()) preview->SetSkin(assets);
    if (_skinDescription.alive()) {
        const auto race = Models::Extensions::ModelNavigationExtensions::GetRace(*skin);
        const std::string raceName = race ? race->Name().value_or("") : std::string();
        // A default skin's name stays uncoloured; another skin's name is wrapped in the player's
        // colour.
        const bool defaultSkin = Models::Extensions::ModelNavigationExtensions::IsDefaultSkin(*skin);
        _skinDescription->SetText("<size=80%>" + raceName + "</size>\n" +
                                  (defaultSkin ? SkinName(*skin) : "<color=" + PlayerColor() + ">" + SkinName(*skin) + "</color>"));
    }
    if (_creatorDescription.alive() && composition->Fortress) _creatorDescription->SetText(GetCreatorDescription(*composition->Fortress));
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::CompositionControl);
