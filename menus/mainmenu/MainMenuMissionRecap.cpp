/*
 * Builds a strip of mission cards on the hub's canvas and keeps it in step with the logged-in
 * player's active missions. Create lays out the cards, Start records the instance that Current
 * hands out and runs the first Refresh, and Refresh binds each card by index or destroys the strip
 * when nothing runs. Initialize has to succeed once before any binding happens, which takes a
 * logged-in player and an instanced RecapMenu, so Refresh tries it again on later calls. Hiding
 * works on the cards and leaves the strip's own object active.
 */
#include "menus/mainmenu/MainMenuMissionRecap.h"

#include "backend/AuthenticationManager.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "menus/framework/DeepLink.h"
#include "models/missions/Mission.h"
#include "models/player/PlayerFull.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/events/SceneChangeEvents.h"
#include "runtime/routines/Async.h"
#include "ui/missions/MissionControl.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/ReferenceMap.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Controls::EntityMapped::MissionControl;
using Utils::Coroutines::Async;

constexpr Engine::Vector2 kCardSize{170.0f, 56.0f};
constexpr float kGap = 8.0f;

} // namespace

vx::ObjectRef<MainMenuMissionRecap> MainMenuMissionRecap::Create(Engine::SceneObject* canvas) {
    if (canvas == nullptr) return {};
    // A strip of cards along the hub's lower edge, right of the crates icon, under the island's zones.
    const Engine::Vector2 size{static_cast<float>(CARDS) * kCardSize.x + static_cast<float>(CARDS - 1) * kGap, kCardSize.y};
    // Four cards of 170 and three gaps of 8 give a strip 704 wide and 56 high.
    auto rect = Battlefield::GUI::TemplateParts::Placed("MainMenuMissionRecap", canvas, size, {});
    rect->SetAnchorMin({1.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    // Anchored to the lower right corner, the strip's centre lands at (-376, 36), which leaves 24
    // free at its right and 8 below it.
    rect->SetAnchoredPosition({-size.x / 2.0f - 24.0f, size.y / 2.0f + 8.0f});
    auto recap = rect->gameObject()->AddComponent<MainMenuMissionRecap>();
    for (std::size_t i = 0; i < CARDS; ++i) {
        // Card centres are measured from the strip's middle: -267, -89, 89 and 267 for the four
        // cards, a step of 178 each time.
        const float x = -size.x / 2.0f + kCardSize.x / 2.0f + static_cast<float>(i) * (kCardSize.x + kGap);
        auto card = MissionControl::Create("Mission " + std::to_string(i + 1), rect->gameObjectPtr(), kCardSize, {x, 0.0f});
        // A card takes the click on it: it opens the details as the summary does.
        const vx::ObjectRef<MainMenuMissionRecap> owner = recap;
        card->Click().AddListener([owner] {
            if (owner.alive()) owner->OpenMissionDetails();
        });
        // The cards have to be in the list before Start runs, because an initialized Refresh that
        // counts no running card destroys the strip.
        recap->_missions.push_back(card);
    }
    return recap;
}

MainMenuMissionRecap* MainMenuMissionRecap::Current() { return _current.alive() && !_current->IsDestroyed() ? _current.get() : nullptr; }

void MainMenuMissionRecap::Start() {
    _current = vx::ObjectRef<MainMenuMissionRecap>(this);
    Refresh();
}

// Leaving early keeps _isInitialized false, so a strip that started before RecapMenu existed gets
// another chance at the next Refresh.
void MainMenuMissionRecap::Initialize() {
    if (!ApiProxy::AuthenticationManager::LoggedInPlayer() || !RecapMenu::IsCurrentlyInstanced()) {
        SetShown(false);
        return;
    }
    _isInitialized = true;
    // It hides while a scene loads, and shows shortly unless the top banner is open over it.
    const vx::ObjectRef<MainMenuMissionRecap> self(this);
    _hideOnSceneLoading = vx::Delegate<void(Utils::Scene)>::FromCallable("MainMenuMissionRecap.Hide", [self](Utils::Scene) {
        if (self.alive()) self->SetShown(false);
    });
    Utils::ExecutionFlow::SceneChangeEvents::AsyncLoadingStarting.Add(_hideOnSceneLoading);
    SetShown(false);
    // Asking for a card that is still active keeps this late call from bringing the strip back
    // after a scene load has hidden it.
    Async::Call(SHOW_DELAY, Async::Action([self] {
        if (self.alive() && !self->IsDestroyed() && !RecapMenu::IsVisible() && self->ShownCards() > 0) self->SetShown(true);
    }));
}

void MainMenuMissionRecap::Refresh() {
    if (IsDestroyed()) return;
    if (!_isInitialized) Initialize();
    if (!_isInitialized) return;
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    std::size_t counted = 0;
    for (std::size_t i = 0; i < _missions.size(); ++i) {
        if (!_missions[i].alive()) continue;
        // Cards are not closed up: with mission 0 completed and mission 1 running, card 0 hides
        // and card 1 keeps its place. Without a player each card gets null and hides.
        const std::shared_ptr<Models::Mission> mission = player && i < player->ActiveMissions.size() ? player->ActiveMissions[i] : nullptr;
        const bool running = mission && !mission->IsCompleted() && !mission->IsElapsed();
        _missions[i]->gameObjectPtr()->SetActive(running);
        if (!running) continue;
        _missions[i]->SetRelatedEntity(mission);
        ++counted;
    }
    if (counted == 0) {
        Engine::Destroy(gameObject());
        return;
    }
    if (!RecapMenu::IsVisible()) SetShown(true);
}

std::size_t MainMenuMissionRecap::ShownCards() const {
    std::size_t shown = 0;
    for (const auto& card : _missions)
        if (card.alive() && card->gameObjectPtr()->activeSelf()) ++shown;
    return shown;
}

void MainMenuMissionRecap::SetShown(bool shown) {
    // The cards carry the summary's looks: hiding them leaves this object to hear the next refresh.
    for (const auto& card : _missions)
        if (card.alive() && !shown) card->gameObjectPtr()->SetActive(false);
    // A card comes back when the mission bound at the last Refresh is still the player's mission
    // at that index and still runs; a card with an outdated mission stays hidden until Refresh
    // binds it again.
    if (shown) {
        const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
        for (std::size_t i = 0; i < _missions.size(); ++i)
            if (_missions[i].alive() && _missions[i]->RelatedEntity() && player && i < player->ActiveMissions.size() &&
                _missions[i]->RelatedEntity() == player->ActiveMissions[i] && !_missions[i]->RelatedEntity()->IsCompleted() &&
                !_missions[i]->RelatedEntity()->IsElapsed())
                _missions[i]->gameObjectPtr()->SetActive(true);
    }
}

void MainMenuMissionRecap::OpenMissionDetails() {
    DeepLink link(std::string("recapmenu/Missions"));
    RecapMenu::OpenDeepLink(link);
}

void MainMenuMissionRecap::OnPointerClick(Engine::PointerEventData&) { OpenMissionDetails(); }

void MainMenuMissionRecap::OnDestroy() {
    if (Utils::ExecutionFlow::IsApplicationShuttingDown()) return;
    // Removal needs the very delegate that was added, hence the member; it is empty when
    // Initialize never got through.
    if (_hideOnSceneLoading) Utils::ExecutionFlow::SceneChangeEvents::AsyncLoadingStarting.Remove(_hideOnSceneLoading);
}

void MainMenuMissionRecap::ReleaseReferences() {
    _hideOnSceneLoading = {};
    for (auto& card : _missions)
        if (card.alive()) card->Click().RemoveAllListeners();
    const auto drop = Engine::ReferenceMap::DroppingDestroyed();
    for (auto& card : _missions) drop.Remap(card);
}

} // namespace Vexlings::Game::Menu
