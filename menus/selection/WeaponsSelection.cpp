#include "menus/selection/WeaponsSelection.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RacesDictionary.h"
#include "backend/ApiConfig.h"
#include "backend/RequestParameters.h"
#include "data/Cache.h"
#include "lobby/LobbyClient.h"
#include "lobby/MatchSetup.h"
#include "lobby/MessageAwaiter.h"
#include "lobby/codec/IBinaryMessage.h"
#include "lobby/codec/IMatchRelatedMessage.h"
#include "menus/bazaar/UnlockItemPanel.h"
#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponCardTemplates.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponSlot.h"
#include "menus/selection/WeaponsSelectionTemplate.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/Player.h"
#include "models/fortress/Composition.h"
#include "models/staticdata/Skin.h"
#include "models/staticdata/Weapon.h"
#include "runtime/ExecutionFlow.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/GuiExtensionsLists.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"
#include "utils/extensions/HierarchyExtensions.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Vexlings::Game::Menu {

namespace {

using ApiProxy::MatchSetup;
using Battlefield::GUI::GuiExtensions;
using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::Controls::Draggable;
using Battlefield::GUI::Controls::DraggableWeapon;
using Battlefield::GUI::Controls::DropZone;
using Battlefield::GUI::Controls::WeaponSlot;
using Battlefield::GUI::Controls::EntityMapped::WeaponCardTemplates;
using Battlefield::GUI::Controls::EntityMapped::WeaponControl;
using Models::AnimalType;
using Utils::Scene;
namespace BinaryMessages = Models::Proxy::BinaryMessages;

// The other view's container of a card's container.
Engine::RectTransform* OtherView(WeaponsSelection& scene, const WeaponControl& card) {
    const bool inGrid = scene.WeaponsPanelGrid.alive() && card.gameObjectPtr()->IsChildOf(scene.WeaponsPanelGrid->gameObjectPtr());
    const auto& other = inGrid ? scene.WeaponsPanelList : scene.WeaponsPanelGrid;
    return other.alive() ? other.get() : nullptr;
}

// Asks the player whether to abort the match being set up; on a yes it is resigned and the main
// menu loads, otherwise the loading screen that covered the wait comes back.
void AskToAbandonWhileWaiting() {
    if (!MatchSetup::Current()) return;
    const bool waiting = Ostrel::PopupManager::Singleton()->IsLoadingScreenVisible();
    BaseMenuScene::ShowAbandonGamePrompt([waiting](bool abort) {
        if (abort) {
            MatchSetup::ResignCurrentMatch();
            Utils::ExecutionFlow::Load(Scene::MainMenu);
            return;
        }
        if (waiting) Ostrel::PopupManager::Singleton()->ShowLoadingScreen(WeaponsSelection::WAITING_TEXT, true, true, false);
    });
}

} // namespace

void WeaponsSelection::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::WeaponsSelection), [](Engine::Scene) {
        WeaponCardTemplates::EnsureRegistered();
        WeaponsSelectionTemplate::Build();
    });
}

void WeaponsSelection::InitializeOnAwake() {
    vx::ObjectRef<WeaponsSelection> self(this);
    for (const auto& slot : Engine::FindObjectsOfType<WeaponSlot>()) {
        _slots[slot->Animal] = slot;
        slot->Dropped() += vx::Delegate<void(DropZone*, Draggable*)>([self](DropZone* zone, Draggable* item) {
            if (self.alive()) self->WeaponDropped(zone, item);
        });
    }
    if (!MatchSetup::Current()) return;
    SetSelectedWeapons(MatchSetup::Config().SelectedWeapons());
    // The animals stand in the skin this side chose.
    if (const auto& skinId = MatchSetup::Config().Composition()->SkinId) {
        const auto skin = Models::Caching::Cache::Manager().Get<Models::Skin>(*skinId);
        const auto assets = AssetsDatabase::ResourceManager::Races().GetAssets(skin.get());
        for (const auto& preview : Engine::FindObjectsOfType<Battlefield::GUI::Controls::AnimalPreview>()) preview->SetSkin(assets);
    }
}

void WeaponsSelection::StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>>) {
    ShowGridView(Utils::Prefs::Get(Utils::PrefBool::WeaponsSelection_UseGridView, false));
}

WeaponSlot* WeaponsSelection::SlotOf(AnimalType animal) const {
    const auto found = _slots.find(animal);
    return found != _slots.end() && found->second.alive() ? found->second.get() : nullptr;
}

WeaponsSelection::WeaponMap WeaponsSelection::SelectedWeapons() const {
    WeaponMap weapons;
    for (const auto& [animal, slot] : _slots)
        if (slot.alive()) weapons[animal] = slot->AssignedWeapon();
    return weapons;
}

void WeaponsSelection::SetSelectedWeapons(const std::optional<WeaponMap>& weapons) {
    for (const auto& [animal, slot] : _slots) {
        if (!slot.alive()) continue;
        std::shared_ptr<Models::Weapon> weapon;
        if (weapons)
            if (const auto found = weapons->find(animal); found != weapons->end()) weapon = found->second;
        slot->SetAssignedWeapon(std::move(weapon));
    }
    UpdateRecap();
}

void WeaponsSelection::UpdateRecap() {
    std::optional<std::map<Battlefield::GUI::ProgressBarMeaning, float>> damage;
    float reload = 0.0f;
    for (const auto& [animal, slot] : _slots) {
        if (!slot.alive() || !slot->AssignedWeapon()) continue;
        damage = GuiExtensions::ToProgressBarValues(slot->AssignedWeapon()->Damage, damage);
        reload += Utils::ModelsExtensions::ReloadTimeScore(slot->AssignedWeapon().get());
    }
    if (damage && TotalDamageBar.alive())
        for (const auto& [meaning, value] : *damage) TotalDamageBar->SetValue(value / 3.0f, meaning, false);
    if (TotalReloadBar.alive()) TotalReloadBar->SetPercentage(reload / 3.0f);
    if (_confirmButton.alive())
        _confirmButton->SetInteractable(MatchSetup::Current() && MatchSetup::Config().AreWeaponsConfigured());
}

void WeaponsSelection::ShowGridView(bool gridMode) {
    const auto show = [](const vx::ObjectRef<Engine::RectTransform>& container, bool visible) {
        if (container.alive() && container->gameObjectPtr()->parentPtr()) container->gameObjectPtr()->parentPtr()->SetActive(visible);
    };
    show(WeaponsPanelList, !gridMode);
    show(WeaponsPanelGrid, gridMode);
    if (gridMode && !_isGridInitialized) {
        _isGridInitialized = true;
        RefreshWeapons(WeaponsPanelGrid.get(), WeaponCardTemplates::COMPACT_TEMPLATE, false);
    } else if (!gridMode && !_isListInitialized) {
        _isListInitialized = true;
        RefreshWeapons(WeaponsPanelList.get(), WeaponCardTemplates::LIST_TEMPLATE, true);
    }
    Utils::Prefs::Set(Utils::PrefBool::WeaponsSelection_UseGridView, gridMode);
    _isGridCurrentView = gridMode;
    // The toggle names the view it switches to.
    if (_viewToggle.alive()) _viewToggle->SetText(gridMode ? "List view" : "Grid view");
}

void WeaponsSelection::RefreshWeapons(Engine::RectTransform* weaponsContainer, const std::string& templateName, bool selectFirst) {
    if (!weaponsContainer) return;
    auto weapons = Models::Caching::Cache::Manager().GetAll<Models::Weapon>();
    std::stable_sort(weapons.begin(), weapons.end(), [](const auto& a, const auto& b) {
        return Utils::ModelsExtensions::GetAffordabilityRatio(a.get(), false) > Utils::ModelsExtensions::GetAffordabilityRatio(b.get(), false);
    });
    vx::ObjectRef<WeaponsSelection> self(this);
    GuiExtensions::RefreshList<Models::Weapon, WeaponControl>(
        weaponsContainer, weapons, [self](WeaponControl* card) {
            if (self.alive()) self->AssignDoubleClickToSelect(card);
        },
        [self](WeaponControl* card) {
            vx::ObjectRef<WeaponControl> clicked(card);
            UnlockItemPanel::Show<Models::Weapon>(
                card, {},
                [self, clicked](Battlefield::GUI::EntityMappedControl<Models::Weapon>*) {
                    if (!self.alive() || !clicked.alive()) return;
                    // The bought weapon is usable now: its icons here and in the other view look again.
                    const auto weapon = clicked->RelatedEntity();
                    if (const auto icon = clicked->gameObjectPtr()->GetComponentInChildren<DraggableWeapon>(true)) {
                        icon->SetWeapon(nullptr);
                        icon->SetWeapon(weapon);
                    }
                    Engine::RectTransform* other = OtherView(*self, *clicked);
                    if (other && weapon) {
                        for (const auto& icon : other->gameObjectPtr()->GetComponentsInChildren<DraggableWeapon>(true)) {
                            if (!icon->Weapon() || icon->Weapon()->Id() != weapon->Id()) continue;
                            icon->SetWeapon(nullptr);
                            icon->SetWeapon(weapon);
                            if (const auto card = icon->gameObjectPtr()->GetComponentInParent<WeaponControl>(true)) {
                                card->Invalidate();
                                card->SetRelatedEntity(weapon);
                            }
                            break;
                        }
                    }
                    if (self->WeaponsPanelList.alive()) GuiExtensions::RefreshLockProgress(self->WeaponsPanelList.get());
                    if (self->WeaponsPanelGrid.alive()) GuiExtensions::RefreshLockProgress(self->WeaponsPanelGrid.get());
                },
                NavigationArrowsMode::ShowAll, false);
        },
        templateName, std::nullopt, selectFirst);
}

void WeaponsSelection::AssignDoubleClickToSelect(WeaponControl* weaponControl) {
    const auto button = Utils::ExtensionMethods::GetChild(weaponControl->gameObjectPtr(), "WeaponButton", false, false, false);
    if (!button.alive()) return;
    auto handler = button->GetComponent<Battlefield::GUI::DoubleClickHandler>();
    if (!handler) handler = button->AddComponent<Battlefield::GUI::DoubleClickHandler>();
    vx::ObjectRef<WeaponsSelection> self(this);
    vx::ObjectRef<WeaponControl> card(weaponControl);
    handler->DoubleClicked() += vx::Delegate<void(Engine::SceneObject*)>([self, card](Engine::SceneObject*) {
        if (self.alive() && card.alive() && card->RelatedEntity()) self->SelectNextWeapon(card->RelatedEntity());
    });
}

void WeaponsSelection::SelectNextWeapon(const std::shared_ptr<Models::Weapon>& weapon) {
    if (!_sortedSlots) _sortedSlots = std::array{vx::ObjectRef<WeaponSlot>(SlotOf(AnimalType::Tall)),
                                                 vx::ObjectRef<WeaponSlot>(SlotOf(AnimalType::Small)),
                                                 vx::ObjectRef<WeaponSlot>(SlotOf(AnimalType::Fat))};
    const bool anyEmpty = std::any_of(_sortedSlots->begin(), _sortedSlots->end(),
                                      [](const auto& slot) { return slot.alive() && !slot->AssignedWeapon(); });
    for (int attempt = 0; attempt < 3; ++attempt) {
        _lastSlotAssignedWithDoubleClick = (_lastSlotAssignedWithDoubleClick + 1) % 3;
        const auto& slot = (*_sortedSlots)[static_cast<std::size_t>(_lastSlotAssignedWithDoubleClick)];
        if (!slot.alive()) continue;
        if (!anyEmpty || !slot->AssignedWeapon()) {
            slot->SetAssignedWeapon(weapon);
            ApplyNewlySelectedWeapons();
            return;
        }
    }
}

void WeaponsSelection::WeaponDropped(DropZone*, Draggable*) { ApplyNewlySelectedWeapons(); }

void WeaponsSelection::ApplyNewlySelectedWeapons() {
    if (MatchSetup::Current()) MatchSetup::Config().SetSelectedWeapons(SelectedWeapons());
    UpdateRecap();
}

void WeaponsSelection::ConfirmChoices(VexlingsButton* caller) {
    if (!MatchSetup::Current() || !MatchSetup::Config().AreWeaponsConfigured()) return;
    _canGoBackward = false;
    auto callbacks = Utils::CallbacksExtensions::WrapNew(caller ? caller->AsHandler() : nullptr);
    vx::ObjectRef<WeaponsSelection> self(this);
    callbacks->AddSuccessHandler([self] {
        if (self.alive()) self->WaitForOpponent();
    });
    callbacks->AddFailureHandler([self](std::string, std::exception_ptr) {
        if (self.alive()) self->_canGoBackward = true;
    });
    try {
        MatchSetup::Config().UpdateMatchSettings(callbacks);
    } catch (...) {
        // The set-up has failed the handler, which shows the error on the button.
        Engine::Debug::LogException(std::current_exception(), this);
    }
}

bool WeaponsSelection::IsOpponentReadyMessage(const BinaryMessages::IBinaryMessage& message, std::int32_t matchId) {
    if (message.MessageType() != BinaryMessages::BinaryMessageType::MatchConfigurationFinished) return false;
    const auto* related = dynamic_cast<const BinaryMessages::IMatchRelatedMessage*>(&message);
    return related && related->MatchId() == matchId;
}

void WeaponsSelection::WaitForOpponent() {
    if (_isWaitingForOpponent || !MatchSetup::Current() || !MatchSetup::Config().IsFullyConfigured() ||
        !Utils::ExecutionFlow::IsActive(Scene::WeaponsSelection) || IsDestroyed())
        return;
    const auto matchId = MatchSetup::Id();
    if (!matchId) return;
    if (ApiProxy::LobbyClient::IsCurrentlyInstanced()) {
        const std::int32_t id = *matchId;
        // Only the word that this match is configured ends the wait; any other message the lobby
        // passes on (a chat line, a friend's request, another match) leaves the poll running.
        ApiProxy::LobbyClient::Singleton()->AddMessageAwaiter(std::make_shared<ApiProxy::MessageAwaiter>(
            READY_POLL_INTERVAL, std::make_shared<ApiProxy::RequestParameters>(ApiProxy::ApiConfig::Urls::MatchReadyCheck(), id),
            ApiProxy::MessageAwaiter::Check([id](const ApiProxy::MessageAwaiter::MessagePtr& message) {
                return message && IsOpponentReadyMessage(*message, id);
            }),
            true));
    }
    _isWaitingForOpponent = true;
    auto* popups = Ostrel::PopupManager::Singleton();
    popups->ShowLoadingScreen(WAITING_TEXT, true, true, false);
    // The back button stays in reach above the loading screen.
    if (BackButton.alive()) {
        Engine::SceneObject* button = BackButton->gameObjectPtr();
        button->SetParent(popups->gameObjectPtr(), true);
        button->SetAsLastSibling();
    }
}

void WeaponsSelection::CheckIfDeepLinkCanChangeScene(const DeepLink&, std::function<void(bool)> callback) {
    // Leaving by a link abandons the match being set up: the player says so first.
    ShowAbandonGamePrompt(std::move(callback));
}

void WeaponsSelection::BackClick() {
    if (_canGoBackward) {
        BaseMenuScene::BackClick();
        return;
    }
    AskToAbandonWhileWaiting();
}

void WeaponsSelection::OnDestroy() {
    // The back button may have moved under the pop-up manager, which outlives the scene.
    if (BackButton.alive()) Engine::Destroy(BackButton->gameObject());
    BaseMenuScene::OnDestroy();
}

void WeaponsSelection::ReleaseReferences() {
    BaseMenuScene::ReleaseReferences();
    _slots.clear();
    _sortedSlots.reset();
    WeaponsPanelList = {};
    WeaponsPanelGrid = {};
    TotalDamageBar = {};
    TotalReloadBar = {};
    _confirmButton = {};
    _viewToggle = {};
    BackButton = {};
}

} // namespace Vexlings::Game::Menu
