/*
 * Fills a banner from a player: name, shape, portrait, colours, title and, on large banners, the
 * pole. PerformAdditionalMappings runs these steps in order when a player is bound, and the same
 * setters can be called singly afterwards. Shape goes before colour so that freshly made secondary
 * layers are coloured too. The portrait has extra state: a loaded flag and event that
 * CallWhenFullyLoaded builds on, and a wanted and an applied tint that are brought together only
 * while the banner is active.
 */
#include "menus/players/PlayerBannerControl.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/BannerElements.h"
#include "menus/players/BannerPole.h"
#include "menus/players/PortraitIcon.h"
#include "models/extensions/RankExtensions.h"
#include "models/staticdata/AnimalType.h"
#include "models/staticdata/Skin.h"
#include "runtime/events/SafeInvoke.h"
#include "runtime/exceptions/UnallowedOperationException.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <map>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

namespace Colors = Utils::ExtensionMethods;
using Menu::BannerSize;
using Models::PlayerTitle;

// Player colours are used for their hue and brightness only; their alpha is replaced so that no
// layer or text turns see-through.
Engine::Color Opaque(Engine::Color color) {
    color.a = 1.0f;
    return color;
}

// Built once, at the first call. The sprite tags are rich-text markup, so each name must exist
// among the label's sprites for the icons to show.
const std::map<PlayerTitle, std::string>& TitleTexts() {
    static const std::map<PlayerTitle, std::string> texts = {
        {PlayerTitle::Patron, "<sprite name=\"Patron\"> Patron <sprite name=\"Patron\">"},
        {PlayerTitle::Developer, "<sprite name=\"Developer\"> Developer <sprite name=\"Developer\">"},
        {PlayerTitle::Tester, "<sprite name=\"Tester\"> Tester <sprite name=\"Tester\">"},
    };
    return texts;
}

} // namespace

PlayerBannerControl::PlayerBannerControl() = default;
PlayerBannerControl::~PlayerBannerControl() = default;

std::string PlayerBannerControl::GetPlayerTitleText(PlayerTitle title) {
    const auto& texts = TitleTexts();
    // The title is looked up as one whole value, so flags set together match no entry.
    const auto found = texts.find(title);
    return found == texts.end() ? std::string() : found->second;
}

void PlayerBannerControl::SetupMappings() {
    // Remembers where the template's pole stands before SetBannerPole can destroy it; replacement
    // poles are put at the same spot. Without a pole in the template the position stays at zero.
    if (_currentPole.alive())
        if (auto rect = _currentPole->gameObject()->GetComponent<Engine::RectTransform>())
            _poleAnchoredPosition = rect->anchoredPosition();
}

// Catches up on a tint that was set while the banner was inactive, since ApplyPortraitTint does
// nothing then.
void PlayerBannerControl::InternalOnEnable() { ApplyPortraitTint(); }

void PlayerBannerControl::PerformAdditionalMappings() {
    const std::shared_ptr<Models::Player>& player = RelatedEntity();
    if (!player) return;
    SetBannerName(player->Name().value_or(""));
    SetBannerShape(player->BannerId);
    SetAnimalPortrait(player->PortraitId);
    SetBannerColor(*player);
    DisplayTitle(player->Title);
    // Only large banners carry a pole. The call throws when no pole template exists for the
    // player's rank.
    if (_bannerSize == BannerSize::Large) SetBannerPole(player.get());
    if (_nicknameLabel.alive()) GuiExtensions::EnsureNoFlip(_nicknameLabel.get(), {_titleLabel.get()});
    else if (_titleLabel.alive()) GuiExtensions::EnsureNoFlip(_titleLabel.get());
    // Loading a new portrait clears this flag, so the banner is hidden here only when
    // SetAnimalPortrait returned early. A first player with portrait 7 leaves the banner shown;
    // one with portrait -1, equal to the initial value, hides it until a different portrait is
    // set.
    if (_disableUntilFullyLoaded && gameObjectPtr()) gameObjectPtr()->SetActive(false);
}

void PlayerBannerControl::SetBannerName(const std::string& nickname) {
    if (_nicknameLabel.alive()) _nicknameLabel->SetText(nickname);
}

// Makes a child image that covers the main one, for designs that need a second colour the template
// has no image for. Gives an empty reference when there is no main image, which the callers' later
// checks accept.
vx::ObjectRef<Engine::Image> PlayerBannerControl::CreateSecondaryImage(const vx::ObjectRef<Engine::Image>& main) {
    if (!main.alive()) return {};
    auto object = Engine::SceneObject::Create(main->gameObject()->name() + "Secondary", main->gameObjectPtr());
    auto rect = object->AddComponent<Engine::RectTransform>();
    // Anchors at both corners with zero offsets make the child follow the parent's size.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetOffsetMin({0.0f, 0.0f});
    rect->SetOffsetMax({0.0f, 0.0f});
    // Placed ahead of children already under the main image, so it is drawn before them.
    object->SetAsFirstSibling();
    auto image = object->AddComponent<Engine::Image>();
    // The layer is decoration and must not catch pointer input meant for the banner.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    // A layer made after the colours were set gets the stored one at once; otherwise it would stay
    // uncoloured until the next SetBannerColor.
    if (_currentSecondaryColor) GuiExtensions::SetColorShader(image.get(), ColorShader::Hsv, *_currentSecondaryColor);
    return image;
}

void PlayerBannerControl::SetBannerShape(std::int32_t bannerId) {
    auto design = AssetsDatabase::ResourceManager::GetBannerElements(bannerId, this);
    // An unknown design leaves the shape shown so far untouched.
    if (!design.alive()) return;
    // Missing layers are made before the sprites are handed out, so the switch below can fill them
    // in the same call. Existing ones are reused.
    if (design->HasSecondaryBackground() && !_backgroundSecondary.alive()) _backgroundSecondary = CreateSecondaryImage(_background);
    if (design->HasSecondaryForeground() && !_foregroundSecondary.alive()) _foregroundSecondary = CreateSecondaryImage(_foreground);
    auto set = [](const vx::ObjectRef<Engine::Image>& image, vx::ObjectRef<Engine::Sprite> sprite) {
        if (image.alive()) image->SetSprite(std::move(sprite));
    };
    // Each size has its own set of sprites in the design. Any other size is an error and throws.
    switch (_bannerSize) {
    case BannerSize::Large:
        set(_background, design->MainBackground());
        set(_backgroundSecondary, design->SecondaryBackground());
        set(_foreground, design->MainForeground());
        set(_foregroundSecondary, design->SecondaryForeground());
        break;
    case BannerSize::Small:
        set(_background, design->SmallMainBackground());
        set(_backgroundSecondary, design->SmallSecondaryBackground());
        set(_foreground, design->SmallMainForeground());
        set(_foregroundSecondary, design->SmallSecondaryForeground());
        break;
    default: throw vx::NotSupportedException(vx::Format("Banner size {0} is not supported", static_cast<int>(_bannerSize)));
    }
    if (_canChangePortrait) return;
    // A design without a layer shows none; an editing banner keeps the image for the next design.
    if (!design->HasSecondaryBackground() && _backgroundSecondary.alive()) {
        // The reference is cleared along with the object, so a later design with this layer makes
        // a new image.
        Engine::Destroy(_backgroundSecondary->gameObjectPtr());
        _backgroundSecondary = {};
    }
    if (!design->HasSecondaryForeground() && _foregroundSecondary.alive()) {
        Engine::Destroy(_foregroundSecondary->gameObjectPtr());
        _foregroundSecondary = {};
    }
}

void PlayerBannerControl::SetAnimalPortrait(std::int32_t portraitId) {
    // Setting the portrait already shown does nothing, so PortraitLoaded doesn't fire again for
    // it.
    if (portraitId == _currentlyDisplayedPortrait) return;
    _isPortraitLoaded = false;
    AssetsDatabase::ResourceManager::SetBannerPortrait(_portrait, portraitId, _bannerSize);
    // The id is stored before the event goes out, so a handler asking for the same portrait again
    // returns early instead of looping.
    _currentlyDisplayedPortrait = portraitId;
    OnPortraitLoaded();
}

void PlayerBannerControl::SetAnimalPortrait(const Models::Skin& skin, Models::AnimalType animalType) {
    SetAnimalPortrait(PortraitIcon::GetPortraitId(skin.Id(), animalType));
}

void PlayerBannerControl::OnPortraitLoaded() {
    // The flag is set before the handlers run, so CallWhenFullyLoaded called from one of them acts
    // at once. The hiding option is spent here: after the first load, later changes no longer hide
    // the banner.
    _isPortraitLoaded = true;
    if (_disableUntilFullyLoaded) {
        if (gameObjectPtr()) gameObjectPtr()->SetActive(true);
        _disableUntilFullyLoaded = false;
    }
    _portraitLoaded.Invoke();
}

void PlayerBannerControl::SetBannerColor(const Models::Player& player) {
    SetBannerColor(Colors::ToColor(player.MainColor), Colors::ToColor(player.SecondaryColor));
}

void PlayerBannerControl::SetBannerColor(Engine::Color mainColor, Engine::Color secondaryColor) {
    const Engine::Color main = Opaque(mainColor);
    const Engine::Color secondary = Opaque(secondaryColor);
    // Main layers take the main colour and secondary layers the secondary one, through the same
    // shader.
    GuiExtensions::SetColorShaderTo(main, ColorShader::Hsv, {_foreground, _background});
    GuiExtensions::SetColorShaderTo(secondary, ColorShader::Hsv, {_foregroundSecondary, _backgroundSecondary});
    _currentSecondaryColor = secondary;
    // Texts start from the secondary colour and are adjusted against the main one, with 0.35 as
    // the contrast setting, since two similar player colours would make the name unreadable.
    const Engine::Color textColor = Colors::EnsureEnoughContrast(secondary, main, 0.35f);
    if (_nicknameLabel.alive()) _nicknameLabel->SetColor(textColor);
    if (_titleLabel.alive()) _titleLabel->SetColor(textColor);
    if (_currentPole.alive()) _currentPole->SetLevelGemColor(secondary);
    // Replaces any tint given earlier through SetPortraitTint; a custom tint has to be set after
    // the colours.
    _desiredPortraitTint = secondary;
    ApplyPortraitTint();
}

void PlayerBannerControl::SetPortraitTint(std::optional<Engine::Color> value) {
    // An empty value asks for the default shader, not for a white tint.
    _desiredPortraitTint = value;
    ApplyPortraitTint();
}

void PlayerBannerControl::ApplyPortraitTint() {
    // An inactive banner keeps the wanted tint for InternalOnEnable. Set red and then blue while
    // hidden, and only blue is applied on enabling.
    if (IsDestroyed() || !gameObjectPtr() || !gameObjectPtr()->activeInHierarchy()) return;
    // Compares the optionals themselves, so an untinted portrait that should stay untinted costs
    // no shader change.
    if (_desiredPortraitTint == _appliedPortraitTint || !_portrait.alive()) return;
    if (_desiredPortraitTint) GuiExtensions::SetColorShader(_portrait.get(), ColorShader::Tint, *_desiredPortraitTint);
    else GuiExtensions::SetDefaultShader({_portrait});
    _appliedPortraitTint = _desiredPortraitTint;
}

void PlayerBannerControl::DisplayTitle(PlayerTitle title) {
    // Small banners have no title, so a missing label is no error for them; on other sizes it is
    // logged and the rest of the banner still gets filled.
    if (_bannerSize == BannerSize::Small) return;
    if (!_titleLabel.alive()) {
        const auto& player = RelatedEntity();
        Engine::Debug::LogException(
            Exceptions::UnallowedOperationException(vx::Format("Unable to set title on this Banner ({0}, {1}): _titleLabel is null",
                                                          gameObjectPtr() ? gameObjectPtr()->name() : std::string(),
                                                          player ? player->Name().value_or("") : std::string())),
            this);
        return;
    }
    if (title == PlayerTitle::None) {
        // The label's object is switched off rather than emptied, and its old text stays until the
        // next title.
        _titleLabel->gameObject()->SetActive(false);
        return;
    }
    _titleLabel->SetText(GetPlayerTitleText(title));
    _titleLabel->gameObject()->SetActive(true);
}

void PlayerBannerControl::SetBannerPole(const Models::Player* player) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    // The rank shown is the player's chosen pole; year, season and division describe his
    // achievement.
    SetBannerPole(player->BannerPole, player, player->AchievementYear, player->AchievementSeason,
                  Models::Extensions::ExtensionMethods::GetDivisionName(player->AchievementDivision));
}

void PlayerBannerControl::SetBannerPole(Models::Rank rank, const Models::Player* player, std::uint8_t year,
                                        Models::Season season, const std::string& divisionName) {
    if (player == nullptr) throw vx::ArgumentNullException("player");
    // A pole of the right rank is kept and only filled again at the end. Another rank means
    // another template, so the old pole is destroyed and its reference cleared; if a throw
    // follows, the banner is left with no pole.
    if (!_currentPole.alive() || _currentPole->Rank() != rank) {
        if (_currentPole.alive()) Engine::Destroy(_currentPole->gameObjectPtr());
        _currentPole = {};
        auto* resources = AssetsDatabase::ResourceManager::Singleton();
        if (resources == nullptr) throw vx::InvalidOperationException("No resource manager to take a banner pole from");
        const vx::ObjectRef<Engine::SceneObject>& poleTemplate = AssetsDatabase::ResourceManager::Lookup(resources->BannerPoles, rank);
        if (!poleTemplate.alive())
            throw vx::KeyNotFoundException(vx::Format("No banner pole for the rank {0}", vx::EnumToString(rank)));
        auto pole = Engine::Instantiate(*poleTemplate, gameObjectPtr());
        pole->SetName("Pole");
        if (auto rect = pole->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition(_poleAnchoredPosition);
            Engine::Vector3 local = rect->transform().localPosition();
            // Depth is flattened so the pole lies in the banner's plane whatever its template
            // says.
            rect->transform().SetLocalPosition({local.x, local.y, 0.0f});
        }
        _currentPole = pole->GetComponent<BannerPole>();
        // A template may come without the component. Rank and parts are set up before Initialize
        // uses the pole.
        if (!_currentPole.alive()) _currentPole = pole->AddComponent<BannerPole>();
        _currentPole->SetRank(rank);
        _currentPole->LinkParts();
    }
    _currentPole->Initialize(player, year, season, divisionName);
}

void PlayerBannerControl::CallWhenFullyLoaded(std::function<void(PlayerBannerControl&)> action, bool callJustOnce) {
    if (!action) return;
    if (_isPortraitLoaded) {
        // An exception from the action is logged here and doesn't reach the caller, and a
        // repeating action is still subscribed below.
        try {
            action(*this);
        } catch (...) {
            Engine::Debug::LogException(std::current_exception(), this);
        }
        if (callJustOnce) return;
    }
    // The handler keeps a reference it can test, not a bare pointer, so an event after the banner
    // is gone runs nothing. With callJustOnce false on a loaded banner, the action has run once
    // already and runs again at each later load.
    vx::ObjectRef<PlayerBannerControl> self(this);
    _portraitLoaded.Subscribe(Utils::AutoUnsubscribingEvent<>::Handler::FromCallable(
                                  "CallWhenFullyLoaded", [self, action] { if (self.alive()) action(*self); }, self),
                              callJustOnce);
}

void PlayerBannerControl::ReleaseReferences() {
    PlayerMappedControl::ReleaseReferences();
    _portraitLoaded.Clear();
}

void PlayerBannerControl::SetCanChangePortrait(bool value) {
    if (value == _canChangePortrait) return;
    // Turning it on after a player is bound is reported as an error but still takes effect. From
    // then on SetBannerShape keeps unused secondary layers; any it removed before return when a
    // design needs them.
    if (value && RelatedEntity())
        Engine::Debug::LogError("Cannot set CanChangePortrait to true after it has already been initialized. (" +
                                    (gameObjectPtr() ? gameObjectPtr()->name() : std::string()) + ")",
                                this);
    _canChangePortrait = value;
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::EntityMapped::PlayerBannerControl);
