/*
 * Celebrates a level-up in a full-screen panel that first shows the old level, switches to the new
 * one after a delay and closes on a click. The account code reaches it through hooks: Celebrate
 * there creates a pause on reward reception and, after its own delay, passes it to Show. The panel
 * then owns that pause and lets it go when disabled or released, so rewards wait for the
 * celebration to end. Closing takes two steps, a pop-out and then a delayed destruction that
 * raises Dismissed, with _closing marking the time between.
 */
#include "menus/mainmenu/LevelUpPanel.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "backend/AuthenticationManager.h"
#include "menus/players/BannerPole.h"
#include "menus/players/PlayerBannerControl.h"
#include "menus/players/PlayerBannerTemplate.h"
#include "models/player/Player.h"
#include "models/player/PlayerFull.h"
#include "runtime/InterfaceHooks.h"
#include "runtime/routines/Async.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/rewards/PauseRewardReception.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "utils/extensions/EventExtensions.h"
#include "utils/graphics/ColorExtensions.h"

#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Button.h"

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::TemplateParts::Placed;
using Battlefield::GUI::TemplateParts::Stretch;
using Engine::Color32;
using Engine::SceneObject;
using Utils::Coroutines::Async;
namespace Art = AssetsDatabase::PlaceholderArt;
namespace Mapped = Battlefield::GUI::Controls::EntityMapped;

vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                                      float fontSize, Engine::Color color) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, {}, color);
}

// Builds the panel in code. The child name "Overlay" is part of the contract: Celebrate and Close
// look the object up by it to reach the button.
vx::ObjectRef<SceneObject> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(LevelUpPanel::TEMPLATE_NAME);
    root->AddComponent<Engine::RectTransform>();
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*root);
    auto panel = root->AddComponent<LevelUpPanel>();

    // The whole screen dims and takes the click that closes the celebration.
    auto overlay = Battlefield::GUI::TemplateParts::Rect("Overlay", root.get());
    Stretch(*overlay);
    overlay->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.05f, 0.03f, 0.08f, 0.75f));
    // The button gets no listener here; Celebrate attaches it on each showing.
    overlay->gameObject()->AddComponent<Engine::Button>();

    auto window = Placed("Window", overlay->gameObjectPtr(), {900.0f, 760.0f}, {});
    panel->_window = window->gameObject();
    auto flare = Placed("LevelUpFlare", window->gameObjectPtr(), {620.0f, 620.0f}, {0.0f, 40.0f});
    panel->_levelUpFlare = flare->gameObject()->AddComponent<Engine::Image>();
    panel->_levelUpFlare->SetSprite(Art::Ring(Color32(255, 220, 120, 160), 128, 64));
    panel->_levelUpFlare->SetRaycastTarget(false);
    auto title = Label("Title", window->gameObjectPtr(), {860.0f, 110.0f}, {0.0f, 310.0f}, 88.0f, Engine::Color(1.0f, 0.86f, 0.35f, 1.0f));
    title->SetFontStyle(Engine::FontStyle::Bold);
    title->SetText("LEVEL UP!");
    auto bannerObject = SceneObject::Create("Banner", window->gameObjectPtr());
    panel->_banner = Mapped::PlayerBannerTemplate::Build(bannerObject.get());
    bannerObject->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
    panel->_message = Label("Message", window->gameObjectPtr(), {860.0f, 90.0f}, {0.0f, -220.0f}, 56.0f, Engine::Color::white());
    auto hint = Label("Continue", window->gameObjectPtr(), {860.0f, 60.0f}, {0.0f, -320.0f}, 30.0f, Engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
    hint->SetText("Tap to continue");
    // A click anywhere on the panel closes it: nothing in the window takes it first.
    for (const auto& image : window->gameObjectPtr()->GetComponentsInChildren<Engine::Image>(true)) image->SetRaycastTarget(false);
    for (const auto& text : window->gameObjectPtr()->GetComponentsInChildren<Engine::RichText>(true)) text->SetRaycastTarget(false);
    return root;
}

// The built template only stands in where the bundle does not ship one under the same path.
void EnsureTemplate() {
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, LevelUpPanel::ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

// Accepts an empty pointer and a pause that has already ended, so callers need not check which
// state theirs is in.
void LetGo(const LevelUpPanel::RewardsPause& pause) {
    if (pause && pause->IsActive()) pause->Unpause();
}

} // namespace

void LevelUpPanel::RegisterWithAccounts() {
    Utils::LevelUpHooks hooks;
    hooks.Celebrate = [](std::int16_t previous, std::int16_t reached, float delay) {
        // The reward show waits from now until the celebration has closed.
        auto pause = std::make_shared<Battlefield::GUI::PauseRewardReception>(vx::ObjectRef<Engine::RectTransform>{});
        // The manager is given a raw pointer, while the delayed action's shared copy keeps the
        // pause alive until Show takes it over.
        RewardManager::AddPendingReceiver(pause.get());
        Async::Call(delay, Async::Action([previous, reached, pause] { Show(previous, reached, pause); }),
                    Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    };
    Utils::LevelUpHooks::Register(std::move(hooks));
}

vx::Event<>& LevelUpPanel::Dismissed() { return Utils::LevelUpHooks::Dismissed; }

// The instance check comes first so that merely asking never reaches for a singleton that isn't
// there. A panel that is popping out no longer counts as visible.
bool LevelUpPanel::IsVisible() { return IsCurrentlyInstanced() && !Singleton()->_closing && Singleton()->gameObjectPtr()->activeInHierarchy(); }

// Every path must either hand the pause to a panel or let it go, or the rewards would stay held
// back. With nobody logged in, or when no panel can be created now, it is let go at once.
void LevelUpPanel::Show(std::int16_t oldLevel, std::int16_t newLevel, RewardsPause rewardsPause) {
    if (!ApiProxy::AuthenticationManager::LoggedInPlayer() || !CanBeInstancedNow()) {
        LetGo(rewardsPause);
        return;
    }
    if (IsCurrentlyInstanced()) {
        LevelUpPanel* current = Singleton();
        // A repeat of the level already on show changes nothing. A different level falls through
        // and restarts the open panel: level 6 arriving while 5 is shown reuses it.
        if (!current->_closing && current->_newLevel == newLevel) {
            LetGo(rewardsPause);
            return;
        }
        // One on its way out goes at once: the new level gets a celebration of its own.
        if (current->_closing) {
            // Dismissed is raised here because the delayed step in Close will find its panel
            // destroyed and return without raising it.
            Utils::ExtensionMethods::SafeInvoke(Dismissed());
            Destroy();
        }
    }
    EnsureTemplate();
    Singleton()->Celebrate(oldLevel, newLevel, std::move(rewardsPause));
}

void LevelUpPanel::Celebrate(std::int16_t oldLevel, std::int16_t newLevel, RewardsPause rewardsPause) {
    // A reused panel may still hold the pause of the earlier level. It is let go unless the same
    // one was passed in again.
    if (_rewardsPause != rewardsPause) LetGo(_rewardsPause);
    _rewardsPause = std::move(rewardsPause);
    _oldLevel = oldLevel;
    _newLevel = newLevel;
    _shownLevel = oldLevel;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The banner shows the old level until the level changes.
    _player = std::make_shared<Models::PlayerFull>(*player);
    // The experience is changed on a copy, so the logged-in player keeps the real value. Going
    // from level 4 to 5, the banner is first fed the experience of level 4.
    _player->ExperiencePoints = Models::Player::LevelToXp(oldLevel);
    if (_banner.alive()) {
        _banner->SetRelatedEntity(_player);
        if (_banner->_currentPole.alive()) _banner->_currentPole->SetLevel(oldLevel);
    }
    if (_message.alive()) _message->SetText(vx::Format("Level {0}", oldLevel));
    if (auto overlay = gameObjectPtr()->FindChild("Overlay"))
        if (auto button = overlay->GetComponent<Engine::Button>(); button.alive()) {
            // Clearing first prevents listeners from piling up when an open panel is reused.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([] { Hide(); });
        }
    gameObjectPtr()->SetActive(true);
    if (_window.alive()) Battlefield::GUI::GuiExtensions::PopIn(_window.get(), 0.3f);
    const vx::ObjectRef<LevelUpPanel> self(this);
    // The level is captured so that an outdated timer does nothing: if 6 replaces 5 before the
    // switch, the timer for 5 sees _newLevel at 6 and skips, and the timer for 6 makes the change.
    const std::int16_t celebrated = newLevel;
    Async::Call(SWITCH_LEVEL_DELAY, Async::Action([self, celebrated] {
                    if (self.alive() && !self->_closing && self->_newLevel == celebrated) self->SwitchLevelNumber();
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void LevelUpPanel::SwitchLevelNumber() {
    _shownLevel = _newLevel;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The player may have logged out during the delay, in which case the effect is white.
    const Engine::Color color = player ? Utils::ExtensionMethods::ToColor(player->SecondaryColor) : Engine::Color::white();
    if (_banner.alive() && _banner->_currentPole.alive())
        _banner->_currentPole->ChangeLevelWithEffects(_newLevel, color, 1.0f, _levelUpFlare.alive() ? _levelUpFlare.get() : nullptr);
    if (_message.alive()) _message->SetText(Models::Player::GetLevelUpMessage(_newLevel));
}

// Extra clicks during the pop-out end here, since IsVisible is already false.
void LevelUpPanel::Hide() {
    if (!IsVisible()) return;
    Singleton()->Close();
}

void LevelUpPanel::Close() {
    // Set before anything else, as it makes IsVisible false and stops a level switch that is still
    // waiting.
    _closing = true;
    if (_window.alive()) Battlefield::GUI::GuiExtensions::PopOut(_window.get(), Battlefield::GUI::PopOutAction::None, 0.3f);
    if (auto overlay = gameObjectPtr()->FindChild("Overlay"))
        if (auto button = overlay->GetComponent<Engine::Button>(); button.alive()) button->onClick().RemoveAllListeners();
    const vx::ObjectRef<LevelUpPanel> self(this);
    Async::Call(DISMISS_DELAY, Async::Action([self] {
                    // Show may have destroyed this panel in the meantime and raised Dismissed
                    // itself.
                    if (!self.alive() || self->IsDestroyed()) return;
                    Utils::ExtensionMethods::SafeInvoke(Dismissed());
                    // The static Destroy acts on the singleton, so a panel that no longer holds
                    // that place removes its own object instead.
                    if (self->IsCurrentlyAssignedSingleton()) Destroy();
                    else Engine::Destroy(self->gameObject());
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
}

void LevelUpPanel::ReleasePause() {
    // The field is emptied before the pause ends, so a call that comes back here during Unpause
    // finds nothing to release.
    auto pause = std::move(_rewardsPause);
    _rewardsPause.reset();
    LetGo(pause);
}

void LevelUpPanel::OnDisable() { ReleasePause(); }

// Releases the pause here too, for a panel torn down without being disabled first; a second
// release has no effect. References to destroyed objects are then dropped.
void LevelUpPanel::ReleaseReferences() {
    ReleasePause();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    drop.Remap(_banner);
    drop.Remap(_window);
    drop.Remap(_message);
    drop.Remap(_levelUpFlare);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::LevelUpPanel);
