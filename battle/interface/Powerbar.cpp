/*
 * Builds the special-move bar of one side and keeps its fill, colours and buttons in step with the
 * move. Create assembles the scene objects, AssignSpecialMove ties the bar to a move and its
 * events, and from then on power changes arrive through HandlePowerChanged and end in Refresh.
 * SetInteractionAllowed opens and closes the bar for input. Clicks change nothing in the bar
 * itself: they become messages handed to the move's owner.
 */
#include "battle/interface/Powerbar.h"

#include "assets/PlaceholderArt.h"
#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/behaviours/BasePowerBar.h"
#include "battle/entities/behaviours/BaseSpecialMove.h"
#include "battle/interface/PowerbarTextureGenerator.h"
#include "battle/presentation/effects/AnimatedGuiImage.h"
#include "lobby/MatchSetup.h"
#include "lobby/MatchSetupPlayers.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "lobby/messages/SpecialMoveMessage.h"
#include "models/player/Player.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

#include <algorithm>

namespace Vexlings::Game::Battlefield::GUI {

namespace {

namespace Colors = Utils::ExtensionMethods;
namespace Art = AssetsDatabase::PlaceholderArt;
using Engine::Vector2;

vx::ObjectRef<Engine::RectTransform> Element(const char* name, Engine::SceneObject* parent, Vector2 size) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// Anchors on opposite corners with a zero size delta make the element exactly as large as its
// parent, replacing the fixed size given by Element.
void Stretch(Engine::RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

// The same image is the button's background and its target graphic; Refresh later recolours that
// image on the activation button.
vx::ObjectRef<Engine::Button> MakeButton(const char* name, Engine::SceneObject* parent, Vector2 size, Vector2 position,
                                         Engine::Color32 fill) {
    auto rect = Element(name, parent, size);
    rect->SetAnchoredPosition(position);
    auto image = rect->gameObjectPtr()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, {70, 50, 30, 255}, 20));
    auto button = rect->gameObjectPtr()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

} // namespace

// Lays out a bar anchored to the lower left or lower right corner, with offsets mirrored between
// the sides: 300 from the left edge or -300 from the right one.
vx::ObjectRef<Powerbar> Powerbar::Create(Engine::SceneObject* parent, Models::ScreenSide side) {
    const bool left = side == Models::ScreenSide::LeftSide;
    const Vector2 extent(420.0f, 44.0f);
    auto background = Element(left ? "Powerbar LeftSide" : "Powerbar RightSide", parent, extent);
    background->SetAnchorMin({left ? 0.0f : 1.0f, 0.0f});
    background->SetAnchorMax({left ? 0.0f : 1.0f, 0.0f});
    background->SetAnchoredPosition({left ? 300.0f : -300.0f, 60.0f});
    Engine::SceneObject& object = *background->gameObjectPtr();
    // Stays inactive until all children, fields and click listeners are in place, so the bar is
    // not shown or updated half built. The matching SetActive(true) has to remain the last step.
    object.SetActive(false);
    auto backgroundImage = object.AddComponent<Engine::Image>();
    backgroundImage->SetSprite(Art::RoundedPanel({40, 36, 32, 230}, {20, 16, 12, 255}, 14));
    backgroundImage->SetRaycastTarget(false);
    auto mask = Element("Mask", &object, extent);
    Stretch(*mask);
    auto maskImage = mask->gameObjectPtr()->AddComponent<Engine::Image>();
    // The fill amount of this image decides how much of the bar is seen. Fill and the bubbles are
    // children of the mask and so are cut off at that edge, while the mask's own graphic is not
    // drawn.
    maskImage->SetType(Engine::Image::Type::Filled);
    maskImage->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    maskImage->SetRaycastTarget(false);
    mask->gameObjectPtr()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto fill = Element("Fill", mask->gameObjectPtr(), extent);
    Stretch(*fill);
    auto fillImage = fill->gameObjectPtr()->AddComponent<Engine::Image>();
    fillImage->SetRaycastTarget(false);
    std::vector<vx::ObjectRef<PowerbarBubble>> bubbles;
    // A fixed pool: the bubbles are made once, left inactive, and started again by Update whenever
    // one is free.
    for (int i = 0; i < 3; ++i) {
        auto bubble = Element("Bubble", mask->gameObjectPtr(), {24.0f, 24.0f});
        auto image = bubble->gameObjectPtr()->AddComponent<Engine::Image>();
        image->SetSprite(Art::Ring({255, 255, 255, 255}, 32, 5));
        image->SetRaycastTarget(false);
        auto floating = bubble->gameObjectPtr()->AddComponent<PowerbarBubble>();
        floating->_image = image;
        bubble->gameObjectPtr()->SetActive(false);
        bubbles.push_back(floating);
    }
    // A child of the bar and not of the mask, so the step marks stay visible along its whole
    // length whatever the fill.
    auto steps = Element("Steps", &object, extent);
    Stretch(*steps);
    auto stepsImage = steps->gameObjectPtr()->AddComponent<Engine::Image>();
    stepsImage->SetRaycastTarget(false);

    auto bar = object.AddComponent<Powerbar>();
    bar->Side = side;
    bar->Size = ProgressBarSize::Powerbar;
    bar->_filledBar = fillImage;
    bar->_stepsOverlay = stepsImage;
    bar->_bubbles = std::move(bubbles);
    // Puts the button at the end facing the middle of the screen: 280 to the right on the left
    // bar, 280 to the left on the right one.
    const float towardsCentre = left ? 1.0f : -1.0f;
    bar->_activationButton = MakeButton("SpecialMoveButton", &object, {110.0f, 110.0f}, {towardsCentre * 280.0f, 10.0f}, {250, 200, 90, 255});
    auto icon = Element("SpecialMoveIcon", bar->_activationButton->gameObjectPtr(), {70.0f, 70.0f});
    bar->_specialMoveIcon = icon->gameObjectPtr()->AddComponent<Engine::Image>();
    bar->_specialMoveIcon->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 20));
    bar->_specialMoveIcon->SetRaycastTarget(false);
    bar->_skipButton = MakeButton("SkipButton", &object, {160.0f, 70.0f}, {0.0f, 90.0f}, {200, 200, 200, 255});
    bar->_skipButton->gameObjectPtr()->SetActive(false);
    auto flares = Element("Flares", &object, {470.0f, 90.0f});
    bar->_flares = flares->gameObjectPtr()->AddComponent<Engine::Image>();
    bar->_flares->SetSprite(Art::Ring({255, 255, 255, 255}, 64, 4));
    bar->_flares->SetRaycastTarget(false);
    // Flat in x and y, the same scale that SetInteractionAllowed(false) shrinks to, so the flares
    // stay unseen until interaction is first allowed.
    flares->gameObjectPtr()->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 1.0f));
    auto nickname = Element("Nickname", &object, {420.0f, 40.0f});
    nickname->SetAnchoredPosition({0.0f, -44.0f});
    bar->_nickname = nickname->gameObjectPtr()->AddComponent<Engine::Text>();
    bar->_nickname->SetFontSize(30);
    // The listeners hold an object reference and test it on each click, so a click that comes
    // after the bar is gone does nothing.
    const vx::ObjectRef<Powerbar> self = bar;
    bar->_activationButton->onClick().AddListener([self] {
        if (self.alive()) self->UseSpecialMove();
    });
    bar->_skipButton->onClick().AddListener([self] {
        if (self.alive()) self->SkipTurn();
    });
    object.SetActive(true);
    return bar;
}

// A SecondaryColor of 0 counts as not set. The fallback is orange for the right side and blue
// otherwise, which includes a null owner.
Engine::Color Powerbar::PlayerColor(const Core::Opponent* owner) {
    if (owner != nullptr && owner->PlayerInfo && owner->PlayerInfo->SecondaryColor != 0)
        return Colors::ToColor(owner->PlayerInfo->SecondaryColor, 255);
    const bool right = owner != nullptr && owner->Side == Models::ScreenSide::RightSide;
    return right ? Engine::Color(0.95f, 0.45f, 0.25f, 1.0f) : Engine::Color(0.25f, 0.6f, 0.95f, 1.0f);
}

void Powerbar::Initialize() {
    ColoredBar::Initialize();
    // Create fills this field itself; for a bar set up without it, the first button among the
    // children is taken, inactive ones included.
    if (!_activationButton.alive())
        if (const auto button = gameObjectPtr()->GetComponentInChildren<Engine::Button>(true); button.alive()) _activationButton = button;
    SetPercentage(0.0f, 0.0f, Utils::ProgressSoundType::None, false, nullptr);
}

Core::BaseSpecialMove* Powerbar::SpecialMove() const { return _specialMove.alive() ? _specialMove.get() : nullptr; }

// Throws on a missing move. Expects to be called once per bar, since it adds its handlers without
// detaching from an earlier move.
void Powerbar::AssignSpecialMove(vx::ObjectRef<Core::BaseSpecialMove> move) {
    if (!move.alive()) throw vx::ArgumentNullException("move");
    _specialMove = move;
    const auto owner = move->Owner();
    // Without player information the side is not treated as a local human, so its button is
    // switched off here.
    const bool localHuman = owner.alive() && owner->IsLocallyOperated && owner->PlayerInfo &&
                            !Utils::ExtensionMethods::IsAi(owner->PlayerInfo.get());
    if (!localHuman && _activationButton.alive()) _activationButton->SetInteractable(false);
    if (_nickname.alive() && owner.alive() && owner->PlayerInfo) _nickname->SetText(owner->PlayerInfo->Name().value_or(""));
    move->PowerBar().PowerChanged.Add(VX_BIND(this, &Powerbar::HandlePowerChanged));
    // Needs _specialMove to be set already. It ends in Refresh, which also gives the bar its first
    // fill without waiting for a power change.
    RefreshPlayerColors();
    move->FullyConfigured.Add(VX_BIND(this, &Powerbar::HandleFullyConfigured));
}

void Powerbar::HandlePowerChanged(Core::BaseSpecialMove* move) { Refresh(move); }

// Works once: it takes itself off the event, then draws the step marks, which depend on the
// configured move.
void Powerbar::HandleFullyConfigured() {
    if (_specialMove.alive()) _specialMove->FullyConfigured.Remove(VX_BIND(this, &Powerbar::HandleFullyConfigured));
    GenerateSteps();
}

// Opens or closes the bar for input. The flag is kept besides the button's own state because
// UseSpecialMove, SkipTurn and ButtonStatus read it.
void Powerbar::SetInteractionAllowed(bool value) {
    _interactionAllowed = value;
    if (_activationButton.alive()) _activationButton->SetInteractable(value);
    if (_specialMove.alive() && _skipButton.alive()) {
        const auto owner = _specialMove->Owner();
        // Skipping is offered only while input is allowed and the side has nothing it can shoot
        // with.
        _skipButton->gameObjectPtr()->SetActive(value && owner.alive() && !owner->IsCapableOfShooting());
    }
    // Has to follow SetInteractable, because Refresh picks the button's colour from
    // interactable().
    Refresh(SpecialMove());
    // The tween runs on unscaled time, so the flares grow or shrink at the same speed when game
    // time is slowed or paused.
    if (_flares.alive())
        Engine::Tweens::ScaleTo(*_flares->gameObjectPtr(), value ? Engine::Vector3(1.0f, 1.0f, 1.0f) : Engine::Vector3(0.0f, 0.0f, 1.0f), 0.3f)
            ->SetUnscaled(true);
}

// An empty value drops the override, and the bar goes back to its ready or charging colour.
void Powerbar::SetCustomColor(std::optional<Engine::Color> value) {
    _customColor = value;
    UpdateBarColor();
}

// Brings the whole display in line with the move; a null move leaves it as it is, so callers can
// pass SpecialMove() unchecked.
void Powerbar::Refresh(Core::BaseSpecialMove* move) {
    if (move == nullptr) return;
    const float fill = move->PowerBar().FillPercent();
    // Refresh also runs for colour and input changes. Comparing first keeps those from setting the
    // same percentage again.
    if (fill != Percentage()) SetPercentage(fill);
    UpdateBarColor();
    const bool ready = move->IsReady();
    // A clickable button is tinted white, which leaves its sprite in its own colours. Otherwise it
    // takes the ready or the charging colour.
    if (_activationButton.alive())
        if (const auto image = _activationButton->gameObjectPtr()->GetComponent<Engine::Image>(); image.alive())
            image->SetColor(_activationButton->interactable() ? Engine::Color::white() : (ready ? _readyColor : _chargingColor));
    if (_specialMoveIcon.alive()) _specialMoveIcon->SetColor(ready ? Engine::Color::white() : Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

void Powerbar::UpdateBarColor() {
    const bool ready = _specialMove.alive() && _specialMove->IsReady();
    SetBarColor(_customColor.value_or(ready ? _readyColor : _chargingColor));
}

// Derives both bar colours from the owner's colour and repaints everything that uses them. Without
// a move or owner, PlayerColor supplies its fallback.
void Powerbar::RefreshPlayerColors() {
    const auto owner = _specialMove.alive() ? _specialMove->Owner() : vx::ObjectRef<Core::Opponent>();
    const Engine::Color c = PlayerColor(owner.alive() ? owner.get() : nullptr);
    _readyColor = c;
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    // For the blue fallback (0.25, 0.6, 0.95) the saturation is 0.7 / 0.95, about 0.74, so it
    // charges at about 0.44. A saturation of 0.35 would fall to 0.05 and is held at 0.1.
    Engine::Color::RGBToHSV(c, h, s, v);
    // Paler while charging, but never greyer than a saturation of 0.1 (one already at or below stays).
    _chargingColor = s <= 0.1f ? c : Colors::SetSaturation(c, std::max(s - 0.3f, 0.1f));
    // Set after the choice above, so the charging colour is translucent in both cases while
    // _readyColor keeps its alpha.
    _chargingColor.a = 0.6f;
    if (_flares.alive()) _flares->SetColor(c);
    Refresh(SpecialMove());
}

bool Powerbar::IsCurrentlyCompleted() const { return _specialMove.alive() && _specialMove->IsReady(); }

// Permission alone does not make the button clickable: an unfinished bar reports Charging even
// when input is allowed.
Powerbar::PowerbarButtonStatus Powerbar::ButtonStatus() const {
    if (!IsCurrentlyCompleted()) return PowerbarButtonStatus::Charging;
    return _interactionAllowed ? PowerbarButtonStatus::Clickable : PowerbarButtonStatus::Ready;
}

// Draws the step marks at the overlay's current size in whole units. With no move, no overlay or
// an empty rectangle it returns early and _stepsGenerated is not set.
void Powerbar::GenerateSteps() {
    if (!_specialMove.alive() || !_stepsOverlay.alive()) return;
    const auto rect = _stepsOverlay->gameObjectPtr()->GetComponent<Engine::RectTransform>();
    if (!rect.alive()) return;
    const int width = static_cast<int>(rect->rect().width);
    const int height = static_cast<int>(rect->rect().height);
    if (width <= 0 || height <= 0) return;
    PowerbarTextureGenerator generator(width, height, _specialMove.get());
    _stepsOverlay->SetSprite(generator.Generate());
    _stepsGenerated = true;
}

// Sends the request with the match id and current turn number and leaves the power alone; the fill
// follows when the move raises PowerChanged. Nothing is sent without a match id, a living move or
// permission.
void Powerbar::UseSpecialMove() {
    const auto matchId = ApiProxy::MatchSetup::Id();
    if (!matchId || !_specialMove.alive() || !_interactionAllowed) return;
    if (const auto owner = _specialMove->Owner(); owner.alive())
        owner->NotifyInput(std::make_shared<Models::Proxy::BinaryMessages::SpecialMoveMessage>(*matchId, Core::Match::CurrentTurnNumber()));
}

// Follows the same conditions as UseSpecialMove, so a click that comes after input was closed
// sends nothing.
void Powerbar::SkipTurn() {
    const auto matchId = ApiProxy::MatchSetup::Id();
    if (!matchId || !_specialMove.alive() || !_interactionAllowed) return;
    if (const auto owner = _specialMove->Owner(); owner.alive())
        owner->NotifyInput(std::make_shared<Models::Proxy::BinaryMessages::SkipTurnMessage>(*matchId, Core::Match::CurrentTurnNumber()));
}

// The move can outlive the bar, so both handlers are taken back. FullyConfigured is included
// because the bar may be destroyed before that event has fired.
void Powerbar::OnDestroy() {
    if (!_specialMove.alive()) return;
    _specialMove->PowerBar().PowerChanged.Remove(VX_BIND(this, &Powerbar::HandlePowerChanged));
    _specialMove->FullyConfigured.Remove(VX_BIND(this, &Powerbar::HandleFullyConfigured));
}

// The base class goes first, then the references held here. A new object reference in this class
// needs its own line, including those kept in containers.
void Powerbar::ReleaseReferences() {
    ColoredBar::ReleaseReferences();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_stepsOverlay);
    drop.Remap(_specialMoveIcon);
    drop.Remap(_activationButton);
    drop.Remap(_skipButton);
    drop.Remap(_flares);
    drop.Remap(_nickname);
    drop.Remap(_specialMove);
    for (auto& bubble : _bubbles) drop.Remap(bubble);
}

void Powerbar::Update() {
    // Decoration only: a bubble now and then in the filled part, in the side's colour.
    _sinceLastBubble += Engine::Time::unscaledDeltaTime();
    if (_sinceLastBubble < BUBBLE_PERIOD) return;
    // Reset to zero instead of reduced by the period, so one very long frame does not lead to a
    // burst of bubbles. It is also reset when the bar is empty, which puts the next try a full
    // period later.
    _sinceLastBubble = 0.0f;
    if (!ProgressMask().alive() || !(ProgressMask()->fillAmount() > 0.0f)) return;
    const auto owner = _specialMove.alive() ? _specialMove->Owner() : vx::ObjectRef<Core::Opponent>();
    // Starts the first bubble that is not in use and stops there. While all three are active, this
    // round passes without a new one.
    for (const auto& bubble : _bubbles) {
        if (!bubble.alive() || bubble->gameObjectPtr()->activeSelf()) continue;
        bubble->Initialize(ProgressMask().get(), owner.alive() && owner->PlayerInfo ? owner->PlayerInfo.get() : nullptr);
        bubble->Show();
        return;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Powerbar);
