/*
 * Builds the arena screen in code and drives the search for an online opponent from it.
 * RegisterScene supplies the builder, which creates one card per row of kModes and stores it in
 * _gameModeButtons, the map that the later methods walk to show, hide or reset the cards. Pressing
 * a card starts a search through the lobby client, and cancelling it or failing leads back to
 * ResetButtons. A found match arrives separately, through the delegate subscribed in
 * StaticDataReady, and sends the content off the screen. That subscription must be removed in
 * OnDestroy while the delegate is still held.
 */
#include "menus/arena/Arena.h"

#include "assets/PlaceholderArt.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchmakingSession.h"
#include "menus/arena/GameModeControl.h"
#include "menus/arena/LocalMatchPanel.h"
#include "models/extensions/EconomyExtensions.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Callbacks;
using Battlefield::GUI::GuiExtensions;
using Battlefield::GUI::VexlingsButton;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Utils::Scene;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

using Battlefield::GUI::TemplateParts::Placed;

// A text in this screen's colour.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    return Battlefield::GUI::TemplateParts::RoundedButton(name, parent, size, position, fill, caption, 40.0f, kTextColor);
}

// Everything that differs between the mode cards. The caption is used twice, as the card's text
// and as its object name, which becomes the header's title during a search. The description is the
// header's subtitle at that time, not the rules written on the card.
struct ModeRow {
    Models::MatchType mode;
    AssetsDatabase::FeatureType feature;
    const char* caption;
    const char* description;
    Color32 colour;
};

// The order here is the order on the screen, from left to right: the builder starts at x = -450
// and adds 450 per row, giving -450, 0 and 450. A further row would land at 900, outside the
// 1500-wide window, so the layout has to change with it.
const ModeRow kModes[] = {
    {Models::MatchType::Skirmish, AssetsDatabase::FeatureType::Arena_Skirmish, "Skirmish",
     "Looking for an opponent for a skirmish", Color32(240, 200, 110, 255)},
    {Models::MatchType::Battle, AssetsDatabase::FeatureType::Arena_Battle, "Battle", "Looking for an opponent for a battle",
     Color32(230, 160, 90, 255)},
    {Models::MatchType::Warfare, AssetsDatabase::FeatureType::Arena_Warfare, "Warfare",
     "Looking for an opponent for a warfare", Color32(210, 120, 80, 255)},
};

// Where a mode's button stands while usable or searching, and where it steps aside to.
constexpr float kButtonY = 0.0f;
// Far below the 900-high window, so a hidden card is moved out of view and not deactivated.
constexpr float kHiddenButtonY = -1400.0f;
// The cards are dark, so that the rules' white amounts read on them.
const Color32 kCardFill(118, 84, 58, 255);
const Engine::Color kCardText(0.98f, 0.93f, 0.82f, 1.0f);

// Text applies the screen's dark colour, so the label is recoloured afterwards to stay readable on
// a card.
vx::ObjectRef<Engine::RichText> CardText(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position,
                                         float fontSize, const std::string& text) {
    auto label = Text(name, parent, size, position, fontSize, text);
    label->SetColor(kCardText);
    return label;
}

// A game-mode button: its icon, name and rules, its lock, and the progress of its search with the
// button that cancels it.
vx::ObjectRef<GameModeControl> ModeButton(const ModeRow& row, SceneObject* parent, float x) {
    // The caption goes in as the object's name and the button's own text stays empty.
    // StartLookingForAMatch reads that name back for the header, so renaming the object changes
    // what the player sees.
    auto button = Button(row.caption, parent, {420.0f, 540.0f}, {x, kButtonY}, kCardFill, "");
    auto root = button->gameObjectPtr();
    // The card has its own labels for the name and the rules, so the button's built-in one is
    // switched off.
    button->Label->gameObject()->SetActive(false);
    auto control = root->AddComponent<GameModeControl>();
    control->_gameMode = row.mode;
    control->_feature = row.feature;
    control->ModeDescription = row.description;
    control->_buttonComponent = button;
    control->_gameModeIcon = Placed("Icon", root, {120.0f, 120.0f}, {0.0f, 195.0f})->gameObject()->AddComponent<Engine::Image>();
    control->_gameModeIcon->SetSprite(Art::RoundedPanel(row.colour, Color32(60, 40, 20, 255), 30));
    // The decorations do not take the pointer, which leaves the click to the card's button.
    control->_gameModeIcon->SetRaycastTarget(false);
    control->_nameLabel = CardText("Name", root, {400.0f, 60.0f}, {0.0f, 100.0f}, 46.0f, row.caption);
    control->_descriptionLabel = CardText("Rules", root, {390.0f, 320.0f}, {0.0f, -100.0f}, 17.0f, "");
    // The rules read from under the name down.
    control->_descriptionLabel->SetAlignment(Engine::TextAnchor::UpperCenter);
    auto lock = Placed("Locked", root, {400.0f, 120.0f}, {0.0f, -90.0f});
    control->_lockedIcon = vx::ObjectRef<SceneObject>(lock->gameObjectPtr());
    auto padlock = lock->gameObject()->AddComponent<Engine::Image>();
    padlock->SetSprite(Art::RoundedPanel(Color32(70, 50, 35, 230), Color32(40, 28, 18, 255), 16));
    padlock->SetType(Engine::Image::Type::Sliced);
    padlock->SetRaycastTarget(false);
    // The {0} stays in the text as the place for the level.
    control->_lockedCaption = CardText("Caption", lock->gameObjectPtr(), {390.0f, 100.0f}, {}, 32.0f, "Unlocks at level {0}");
    // The lock and the progress block are both built complete but inactive, so a new card shows
    // neither.
    lock->gameObject()->SetActive(false);
    auto progress = Placed("Progress", root, {400.0f, 240.0f}, {0.0f, -110.0f});
    control->_progressGameObject = vx::ObjectRef<SceneObject>(progress->gameObjectPtr());
    control->_timerLabel = CardText("Timer", progress->gameObjectPtr(), {380.0f, 60.0f}, {0.0f, 85.0f}, 48.0f, "00:00");
    control->_averageWaitTimeLabel = CardText("Average", progress->gameObjectPtr(), {380.0f, 36.0f}, {0.0f, 40.0f}, 24.0f, "");
    // The track and the bar have the same size and position. The bar is created second so that it
    // lies over the track, and it grows by its fill amount: at 0.5 it covers 170 of the 340 units.
    auto track = Placed("Track", progress->gameObjectPtr(), {340.0f, 20.0f}, {0.0f, 5.0f})->gameObject()->AddComponent<Engine::Image>();
    track->SetSprite(Art::Solid(Color32(70, 50, 35, 255)));
    track->SetRaycastTarget(false);
    control->_progressBar = Placed("Bar", progress->gameObjectPtr(), {340.0f, 20.0f}, {0.0f, 5.0f})->gameObject()->AddComponent<Engine::Image>();
    control->_progressBar->SetSprite(Art::Solid(Color32(240, 150, 50, 255)));
    control->_progressBar->SetType(Engine::Image::Type::Filled);
    control->_progressBar->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    control->_progressBar->SetFillAmount(0.0f);
    control->_progressBar->SetRaycastTarget(false);
    progress->gameObject()->SetActive(false);
    // A usable card and a searching one share the same height, so the pressed card stays where it
    // is while the others move to the hidden offset.
    control->_offsets[GameModeControl::GameModeControlStatus::Interactable] = kButtonY;
    control->_offsets[GameModeControl::GameModeControlStatus::Processing] = kButtonY;
    control->_offsets[GameModeControl::GameModeControlStatus::Hidden] = kHiddenButtonY;
    return control;
}

} // namespace

void Arena::RegisterScene() {
    // Nothing is created at registration; the objects are built when the scene manager runs this
    // function.
    Engine::SceneManager::RegisterScene(ToString(Scene::Arena), [](Engine::Scene) {
        auto canvas = SceneObject::Create("MenuCanvas");
        auto rect = canvas->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*canvas);
        auto backdrop = canvas->AddComponent<Engine::Image>();
        backdrop->SetColor(Engine::Color::clear());
        backdrop->SetRaycastTarget(false);
        auto arena = SceneObject::Create("Arena")->AddComponent<Arena>();
        // The back key leaves for the island.
        arena->PreviousScene = Scene::MainMenu;
        auto content = Placed("WindowContent", canvas.get(), {1500.0f, 900.0f}, {});
        // One canvas group over the whole content lets HandleMatchFound fade the cards, separators
        // and buttons together.
        arena->_windowContent = content->gameObject()->AddComponent<Engine::CanvasGroup>();
        auto panel = content->gameObject()->AddComponent<Engine::Image>();
        panel->SetSprite(Art::RoundedPanel(Color32(245, 230, 200, 235), Color32(90, 60, 30, 255), 24));
        panel->SetType(Engine::Image::Type::Sliced);
        auto separators = Placed("VerticalSeparators", content->gameObjectPtr(), {1400.0f, 540.0f}, {0.0f, kButtonY});
        arena->_verticalSeparators = separators->gameObject()->AddComponent<AppearingToggle>();
        // The separators stand in the gaps between cards. A card is 420 wide, so the middle one
        // ends at 210 and the right one starts at 450 - 210 = 240, and 225 is halfway. Changing
        // the card width or the spacing means recomputing these.
        for (const float x : {-225.0f, 225.0f}) {
            auto line = Placed("Separator", separators->gameObjectPtr(), {6.0f, 500.0f}, {x, 0.0f})->gameObject()->AddComponent<Engine::Image>();
            line->SetSprite(Art::Solid(Color32(140, 110, 80, 255)));
            line->SetRaycastTarget(false);
        }
        // The header and the searched mode's picture stand over the content, which leaves before
        // them when a match is found.
        auto header = Placed("Header", canvas.get(), {1400.0f, 160.0f}, {0.0f, 355.0f});
        arena->_header = vx::ObjectRef<SceneObject>(header->gameObjectPtr());
        arena->_headerTitle = Text("HeaderTitle", header->gameObjectPtr(), {1400.0f, 90.0f}, {0.0f, 25.0f}, 64.0f, "Arena");
        arena->_headerSubtitle = Text("HeaderSubtitle", header->gameObjectPtr(), {1400.0f, 60.0f}, {0.0f, -45.0f}, 36.0f,
                                      "Take on a random opponent online, or the computer here");
        auto imageHolder = Placed("ImageModeHolder", canvas.get(), {1500.0f, 600.0f}, {0.0f, kButtonY});
        // The picture slides in from beside the searched mode's button.
        auto imagePanel = Placed("ImageModePanel", imageHolder->gameObjectPtr(), {300.0f, 300.0f}, {-480.0f, 0.0f});
        arena->_imageModePanel = imagePanel->gameObject()->AddComponent<AppearingToggle>();
        arena->_imageModePanel->Direction = AnimatedToggle::ToggleDirection::Right;
        arena->_imageModePanel->OnPos = 120.0f;
        arena->_imageModePanel->AnimationTime = 0.3f;
        arena->_imageModePicture = Placed("Picture", imagePanel->gameObjectPtr(), {260.0f, 260.0f}, {})->gameObject()->AddComponent<Engine::Image>();
        arena->_imageModePicture->SetRaycastTarget(false);
        float x = -450.0f;
        for (const auto& row : kModes) {
            auto control = ModeButton(row, content->gameObjectPtr(), x);
            // The listeners keep checked references to the arena and the card, so a click that
            // comes after either is destroyed is ignored.
            vx::ObjectRef<Arena> self(arena);
            vx::ObjectRef<GameModeControl> pressed(control);
            control->_buttonComponent->onClick().AddListener([self, pressed] {
                if (self.alive() && pressed.alive()) self->StartLookingForAMatch(pressed.get());
            });
            // Placed inside the progress block, the cancel button appears and disappears with it
            // and needs no switching of its own.
            auto cancel = Button("Cancel", control->_progressGameObject.get(), {260.0f, 70.0f}, {0.0f, -70.0f},
                                 Color32(220, 120, 90, 255), "Cancel");
            vx::ObjectRef<VexlingsButton> cancelButton(cancel);
            cancel->onClick().AddListener([self, cancelButton] {
                if (self.alive()) self->StopLookingForAMatch(cancelButton.alive() ? cancelButton.get() : nullptr);
            });
            // A card missing from this map would not step aside for a search, nor come back after
            // one.
            arena->_gameModeButtons[row.mode] = control;
            x += 450.0f;
        }
        arena->LocalMatchButton = Button("LocalMatch", content->gameObjectPtr(), {900.0f, 100.0f}, {0.0f, -345.0f},
                                         Color32(150, 200, 90, 255), "Play against the computer");
        // This listener captures nothing from the arena, and the mode it passes is fixed.
        arena->LocalMatchButton->onClick().AddListener(
            [] { LocalMatchPanel::PlayLocal(false, false, Models::MatchType::Warfare); });
    });
}

// Keeps the header's texts before a search can replace them. ResetButtons writes these copies
// back, and StaticDataReady already calls it, so this has to run first or the header would be
// blanked.
void Arena::InitializeOnAwake() {
    if (_headerTitle.alive()) _originalHeaderTitle = _headerTitle->text();
    if (_headerSubtitle.alive()) _originalHeaderSubtitle = _headerSubtitle->text();
}

void Arena::StaticDataReady(std::shared_ptr<Callbacks<void>>) {
    for (auto& [mode, button] : _gameModeButtons)
        if (button.alive()) button->ApplyGameMode();
    // The modes are applied before the statuses are set, and this happens even without a lobby
    // client, so the screen is laid out in both cases.
    ResetButtons();
    if (!ApiProxy::LobbyClient::IsCurrentlyInstanced()) return;
    vx::ObjectRef<Arena> self(this);
    // Stored in a member because OnDestroy has to hand the same delegate back to unsubscribe.
    // Without a lobby client it stays empty, which OnDestroy takes as nothing to remove.
    _matchFound = vx::Delegate<void()>([self] {
        if (self.alive()) self->HandleMatchFound();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound += _matchFound;
}

// Hides only a panel that is showing, so ResetButtons can ask for it at any time without starting
// a needless animation. ShowSeparators follows the same rule.
void Arena::ShowImagePanel(bool show) {
    if (!_imageModePanel.alive()) return;
    if (show) _imageModePanel->Show();
    else if (_imageModePanel->Toggled()) _imageModePanel->Hide();
}

void Arena::ShowSeparators(bool show) {
    if (!_verticalSeparators.alive()) return;
    if (show) _verticalSeparators->Show();
    else if (_verticalSeparators->Toggled()) _verticalSeparators->Hide();
}

// The screen changes in two stages. The other cards and the local match button go away at once, so
// that no second choice can be made while the request is under way; the progress, the picture and
// the header wait for the request to succeed.
void Arena::StartLookingForAMatch(GameModeControl* button) {
    if (!button) return;
    for (auto& [mode, other] : _gameModeButtons)
        if (other.alive() && other.get() != button) other->SetStatus(GameModeControl::GameModeControlStatus::Hidden);
    if (LocalMatchButton.alive()) LocalMatchButton->gameObject()->SetActive(false);
    vx::ObjectRef<Arena> self(this);
    vx::ObjectRef<GameModeControl> pressed(button);
    // The new handler wraps the card's own, so the card also learns the outcome. The member holds
    // the handler of the latest request, whether it starts a search or stops one.
    _cancelCallbacks = Utils::CallbacksExtensions::WrapNew(button->Callbacks() ? button->Callbacks()->AsHandler() : nullptr);
    // Success here means that the search is running, not that an opponent was found; that news
    // comes through MatchFound.
    _cancelCallbacks->AddSuccessHandler([self, pressed] {
        if (!self.alive() || !pressed.alive()) return;
        pressed->SetStatus(GameModeControl::GameModeControlStatus::Processing);
        self->ShowSeparators(false);
        if (self->_imageModePicture.alive()) self->_imageModePicture->SetSprite(pressed->Sprite());
        self->ShowImagePanel(true);
        if (self->_headerTitle.alive()) self->_headerTitle->SetText(pressed->gameObject()->name());
        if (self->_headerSubtitle.alive()) self->_headerSubtitle->SetText(pressed->ModeDescription);
    });
    // Brings back the cards and the local match button that were put away before the request was
    // sent.
    _cancelCallbacks->AddFailureHandler([self](std::string message, std::exception_ptr) {
        Engine::Debug::LogWarning("The search for an opponent failed: " + message);
        if (self.alive()) self->ResetButtons();
    });
    try {
        ApiProxy::LobbyClient::Singleton()->Matchmaking().StartLookingForMatch(
            Models::Extensions::ExtensionMethods::GetMatchmakingType(button->GameMode(), Models::OpponentType::RandomOnlineOpponent),
            _cancelCallbacks);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("The search for an opponent could not start: ") + e.what());
        ResetButtons();
    }
}

// Accepts a null caller, which is how the back key cancels. The cards return only when the
// cancellation succeeds, so until then the screen keeps showing the search.
void Arena::StopLookingForAMatch(VexlingsButton* caller) {
    vx::ObjectRef<Arena> self(this);
    _cancelCallbacks = Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    _cancelCallbacks->AddSuccessHandler([self] {
        if (self.alive()) self->ResetButtons();
    });
    ApiProxy::LobbyClient::Singleton()->Matchmaking().StopLookingForMatch(_cancelCallbacks);
}

// Returns the screen to its idle state whatever came before, and may be called repeatedly. It
// serves the first layout, a failed search, one that could not start and a cancelled one.
void Arena::ResetButtons() {
    for (auto& [mode, button] : _gameModeButtons)
        if (button.alive()) button->SetStatus(GameModeControl::GameModeControlStatus::Interactable);
    if (LocalMatchButton.alive()) LocalMatchButton->gameObject()->SetActive(true);
    ShowSeparators(true);
    ShowImagePanel(false);
    if (_headerTitle.alive()) _headerTitle->SetText(_originalHeaderTitle);
    if (_headerSubtitle.alive()) _headerSubtitle->SetText(_originalHeaderSubtitle);
}

void Arena::HandleMatchFound() {
    // The content leaves the screen for the match that was found.
    _appearingMode = AppearingMode::None;
    _disappearingMode = AppearingMode::None;
    if (_windowContent.alive()) {
        // The fade's completion may come after the content is already destroyed, so it holds a
        // checked reference. The cards, their cancel buttons and the local match button all sit
        // under this object, which is why other methods test them before use.
        vx::ObjectRef<SceneObject> content(_windowContent->gameObjectPtr());
        auto fade = GuiExtensions::ChangeAlphaOvertime(_windowContent.get(), 0.0f, 1.0f);
        if (fade.alive()) fade->OnComplete([content] {
            if (content.alive()) Engine::Destroy(content.get());
        });
    }
    ShowImagePanel(false);
    // The holder moves up, not the panel, because the panel is busy with its own hiding animation
    // from the call above. The two movements thus act on different objects.
    if (_imageModePanel.alive())
        if (auto* parent = _imageModePanel->gameObjectPtr()->parentPtr()) GuiExtensions::MoveUiY(parent, 2000.0f, 1.0f);
    // The header covers the same distance as the picture's holder but takes 5 where the holder
    // takes 1, so it leaves last.
    if (_header.alive()) GuiExtensions::MoveUiY(_header.get(), 2000.0f, 5.0f);
}

// During a search the back key cancels it and stays on the screen. Only when no search is running
// does it reach the base class and leave the arena.
void Arena::BackClick() {
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced() && ApiProxy::LobbyClient::Singleton()->Matchmaking().IsLookingForMatch()) {
        StopLookingForAMatch(nullptr);
        return;
    }
    BaseMenuScene::BackClick();
}

// Removes the subscription made in StaticDataReady before the base class tears down, and only if
// there was one and the lobby client still exists.
void Arena::OnDestroy() {
    if (_matchFound && ApiProxy::LobbyClient::IsCurrentlyInstanced())
        ApiProxy::LobbyClient::Singleton()->Matchmaking().MatchFound -= _matchFound;
    BaseMenuScene::OnDestroy();
}

// Empties the delegate along with the scene references. OnDestroy unsubscribes only while that
// delegate is set, so it has to run before this.
void Arena::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _matchFound = {};
    _cancelCallbacks.reset();
    _gameModeButtons.clear();
    LocalMatchButton = {};
    _windowContent = {};
    _verticalSeparators = {};
    _header = {};
    _imageModePanel = {};
    _imageModePicture = {};
    _headerTitle = {};
    _headerSubtitle = {};
}

} // namespace Vexlings::Game::Menu
