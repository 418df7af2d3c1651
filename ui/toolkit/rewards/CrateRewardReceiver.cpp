/*
 * Lets a crate card take part in the reward show: it registers with the RewardManager, accepts
 * crates of its own kind and shows their arrival on the banner. InitializeReception must come
 * before ReceiveReward, because it records whether the banner had to be opened. ReceiveReward uses
 * that record to decide what to close after kShowTime, then reports completion.
 */
#include "ui/toolkit/rewards/CrateRewardReceiver.h"

#include "menus/bazaar/Crate.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "ui/toolkit/rewards/RewardManager.h"
#include "models/economy/Reward.h"
#include "runtime/routines/Async.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Vexlings::Game::Battlefield::GUI {

using Menu::RecapMenu;
using Utils::Coroutines::Async;

void CrateRewardReceiver::Awake() { Initialize(); }

void CrateRewardReceiver::Initialize() {
    if (_initialized) return;
    // Set before registering, so a repeated call cannot register the receiver twice.
    _initialized = true;
    if (!_crateControl.alive()) _crateControl = gameObjectPtr()->GetComponent<Menu::Crate>();
    Menu::RewardManager::RegisterReceiver(RewardType, this);
}

bool CrateRewardReceiver::IsActive() const { return !IsDestroyed() && gameObjectPtr() && !gameObjectPtr()->IsDestroyed(); }

bool CrateRewardReceiver::CanReceiveReward(const Models::Reward& reward) const {
    // The card is checked before its Type is read; a receiver without a card refuses every reward.
    return IsActive() && reward.Type == RewardType && _crateControl.alive() &&
           reward.Content == static_cast<std::int32_t>(_crateControl->Type);
}

Engine::RectTransform* CrateRewardReceiver::ReceivingZone() const {
    return IsActive() ? gameObjectPtr()->GetComponent<Engine::RectTransform>().get() : nullptr;
}

void CrateRewardReceiver::InitializeReception(float& timeNeededForInit) {
    // Cleared first, so a record left by an earlier reception cannot close a banner that was
    // already open this time.
    _hasOpenedTheRecapMenu = false;
    if (RecapMenu::IsCurrentlyInstanced()) {
        if (!RecapMenu::IsVisible()) {
            RecapMenu::Show();
            _hasOpenedTheRecapMenu = true;
        }
        RecapMenu::Singleton()->OpenPanel(RecapMenu::RecapMenuPanels::Balance);
    }
    timeNeededForInit = 0.3f;
}

bool CrateRewardReceiver::ReceiveReward(const Models::Reward&) {
    // On false nothing is scheduled, so no completion report follows from this call.
    if (!IsActive()) return false;
    if (_crateControl.alive()) {
        _crateControl->Refresh();
        _crateControl->PulseAmountText();
    }
    // The show waits for this report whatever happens to the card meanwhile: the receiver is only
    // named, never used, once the wait is over.
    IRewardReceiver* receiver = this;
    // Read and cleared in one step and captured by value, so the delayed action needs nothing from
    // this object.
    const bool openedTheBanner = std::exchange(_hasOpenedTheRecapMenu, false);
    Async::Call(kShowTime, Async::Action([receiver, openedTheBanner] {
                    // A banner opened for this reward is hidden whole; one that was already up
                    // only loses its balance panel.
                    if (openedTheBanner)
                        RecapMenu::Hide();
                    else if (RecapMenu::IsCurrentlyInstanced())
                        RecapMenu::Singleton()->ClosePanel(RecapMenu::RecapMenuPanels::Balance);
                    Menu::RewardManager::NotifyReceiverCompletion(receiver);
                }),
                Async::AsyncTimeMode::UnscaledTime, Utils::ExecutionCycle::Update);
    return true;
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::CrateRewardReceiver);
