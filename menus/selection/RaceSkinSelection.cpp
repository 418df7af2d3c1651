/*
 * Builds the race and skin scene of a match's set-up and connects the shared race and skin menu to
 * the side being configured. Each skin the menu takes, clicked or chosen along with a race, is
 * also written into the set-up, which Confirm and a double click ask before moving on. The set-up
 * has to be fetched before the race cards are requested, because the race shown first is derived
 * from it once those cards exist. Overrides that extend the base menu run its part first where
 * they depend on the selection it stores.
 */
#include "menus/selection/RaceSkinSelection.h"

#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "menus/bazaar/RaceControl.h"
#include "menus/bazaar/SkinControl.h"
#include "menus/players/MenuOpponentControl.h"
#include "menus/selection/SelectionSceneParts.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Menu {

namespace {
using Battlefield::GUI::TemplateParts::Placed;
using Engine::SceneObject;
using Utils::Scene;
namespace Parts = SelectionSceneParts;
namespace Navigation = Models::Extensions::ModelNavigationExtensions;
using Utils::ModelsExtensions::IsAvailableForUse;
} // namespace

void RaceSkinSelection::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::RaceSkinSelection), [](Engine::Scene) {
        // The card templates are registered before anything else, because the menu later asks for
        // its race and skin cards by template name.
        Parts::EnsureCardTemplatesRegistered();
        auto canvas = Parts::MakeCanvas();
        auto content = Parts::MakeContent(canvas.get(), "Choose your race");
        SceneObject* area = content->gameObjectPtr();
        auto holder = SceneObject::Create("RaceSkinSelection");
        // The controller's object stays inactive until its references and listeners are in place,
        // and is activated as the last step. InitializeOnAwake reads _animalPreviews, so an early
        // start would find no previews to collect images from.
        holder->SetActive(false);
        auto scene = holder->AddComponent<RaceSkinSelection>();
        scene->NextScene = Scene::FortressSelection;
        scene->PreviousScene = Scene::MainMenu;
        scene->AssociatedIslandZone = IslandSections::Local;
        scene->RacesPanel = Parts::CardGroup("Races", area, {570.0f, 460.0f}, {-600.0f, 110.0f}, {270.0f, 76.0f}, 2);
        Parts::Text("SkinsTitle", area, {570.0f, 50.0f}, {-600.0f, -150.0f}, 34.0f, "Skins");
        scene->SkinsPanel = Parts::CardGroup("Skins", area, {570.0f, 150.0f}, {-600.0f, -250.0f}, {230.0f, 64.0f}, 2);

        auto previews = Placed("Previews", area, {660.0f, 300.0f}, {20.0f, 60.0f});
        // The three animals stand at -220, 0 and 220, centred in the holder.
        float x = -220.0f;
        for (const auto animal : {Models::AnimalType::Small, Models::AnimalType::Fat, Models::AnimalType::Tall}) {
            auto object = SceneObject::Create("Vexling" + ToString(animal), previews->gameObjectPtr());
            auto preview = Battlefield::GUI::Controls::AnimalPreviewTemplate::Build(object.get(), animal);
            object->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({x, 0.0f});
            // The previews stay hidden until the race cards are ready;
            // ProceedAfterRaceIconsCreation in the base class shows them.
            object->SetActive(false);
            scene->_animalPreviews.push_back(preview);
            x += 220.0f;
        }
        scene->_emptyPlaceholder = Parts::Text("EmptyPlaceholder", area, {600.0f, 80.0f}, {20.0f, 60.0f}, 40.0f,
                                               "Pick a race on the left")
                                       ->gameObject();
        auto padlock = Placed("UnlockIcon", area, {90.0f, 90.0f}, {20.0f, 230.0f});
        padlock->gameObject()->AddComponent<Engine::Image>()->SetSprite(nullptr);
        padlock->gameObject()->GetComponent<Engine::Image>()->SetColor(Engine::Color(0.25f, 0.25f, 0.3f, 0.9f));
        padlock->gameObject()->SetActive(false);
        scene->_unlockIcon = padlock->gameObject();
        scene->SkinNameText = Parts::Text("SkinName", area, {600.0f, 60.0f}, {20.0f, -140.0f}, 40.0f);

        scene->HealthBar = Parts::Bar("HealthBar", area, {480.0f, 54.0f}, {620.0f, 280.0f}, Engine::Color(0.85f, 0.25f, 0.25f, 1.0f));
        // The health bar and the special-move panel start hidden and appear with the first race,
        // when the placeholder text is destroyed.
        scene->HealthBar->gameObject()->SetActive(false);
        auto special = Placed("SpecialMovePanel", area, {500.0f, 300.0f}, {620.0f, 60.0f});
        special->gameObject()->SetActive(false);
        scene->_specialMovePanel = special->gameObject();
        // The icon sits in a frame inside this container, which makes the container its
        // grandparent. The base class finds it that way, as _specialMoveIconContainer is not set
        // here; taking out the frame would make it scale the whole special-move panel.
        auto container = Placed("SpecialMoveIconContainer", special->gameObjectPtr(), {110.0f, 110.0f}, {-180.0f, 80.0f});
        auto frame = Placed("Frame", container->gameObjectPtr(), {110.0f, 110.0f}, {});
        scene->SpecialMoveIcon = Battlefield::GUI::TemplateParts::Picture("SpecialMoveIcon", frame->gameObjectPtr(), {100.0f, 100.0f}, {});
        scene->SpecialMoveName = Parts::Text("SpecialMoveName", special->gameObjectPtr(), {360.0f, 60.0f}, {60.0f, 80.0f}, 34.0f);
        scene->SpecialMoveDescription =
            Parts::Text("SpecialMoveDescription", special->gameObjectPtr(), {480.0f, 160.0f}, {0.0f, -60.0f}, 24.0f);

        scene->_confirmButton = Parts::Button("Confirm", area, {420.0f, 110.0f}, {620.0f, -340.0f}, "Confirm");
        // Confirm starts disabled and Unlock hidden, since no skin is chosen yet;
        // ChangeSelectedSkin then sets both from the lock of the selected skin.
        scene->_confirmButton->SetInteractable(false);
        auto unlock = Parts::Button("Unlock", area, {300.0f, 90.0f}, {620.0f, -200.0f}, "Unlock");
        unlock->gameObject()->SetActive(false);
        scene->_unlockButton = unlock->gameObject();
        auto back = Parts::Button("Back", area, {220.0f, 90.0f}, {-780.0f, -390.0f}, "Back");
        scene->SetOpponentBanner(Parts::OpponentBanner(canvas.get()).get());

        // The listeners hold an object reference and test it, so a click after the controller is
        // gone does nothing.
        vx::ObjectRef<RaceSkinSelection> self(scene);
        scene->_confirmButton->onClick().AddListener([self] {
            if (self.alive()) self->ConfirmChoices(self->_confirmButton.get());
        });
        unlock->onClick().AddListener([self] {
            if (self.alive()) self->Unlock();
        });
        back->onClick().AddListener([self] {
            if (self.alive()) self->RunBackAction();
        });
        holder->SetActive(true);
    });
}

void RaceSkinSelection::StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>>) {
    _match = ApiProxy::MatchSetup::Current();
    // The pointer is not owned here, and ReleaseReferences clears it. It must be set before the
    // cards are requested, because their completion reads the configured skin through it.
    _setup = &ApiProxy::MatchSetup::Config();
    RefreshRacesPanel();
}

// No race chosen counts as locked, which also makes IsCurrentSkinLocked true before the first
// choice.
bool RaceSkinSelection::IsCurrentRaceLocked() const { return !_selectedRace || !IsAvailableForUse(_selectedRace.get()); }

std::function<void(RaceControl*)> RaceSkinSelection::RaceControlCustomization() {
    vx::ObjectRef<RaceSkinSelection> self(this);
    // The customization is handed to the list refresh and may run after this call has returned, so
    // the scene is tested again for each card.
    return [self](RaceControl* card) {
        if (self.alive()) self->AssignDoubleClickToSelect(card);
    };
}

std::function<void(SkinControl*)> RaceSkinSelection::SkinControlCustomization() {
    vx::ObjectRef<RaceSkinSelection> self(this);
    return [self](SkinControl* card) {
        if (self.alive()) self->AssignDoubleClickToSelect(card);
    };
}

void RaceSkinSelection::AssignDoubleClickToSelect(Engine::Component* control) {
    if (!control || !control->gameObjectPtr()) return;
    // The handler sits on the card's own object, so race cards and skin cards lead to the same
    // confirmation.
    auto handler = control->gameObjectPtr()->AddComponent<Battlefield::GUI::DoubleClickHandler>();
    vx::ObjectRef<RaceSkinSelection> self(this);
    handler->DoubleClicked() += vx::Delegate<void(SceneObject*)>([self](SceneObject* clicked) {
        if (self.alive()) self->ImmediatelySelectAndProceed(clicked);
    });
}

void RaceSkinSelection::ImmediatelySelectAndProceed(SceneObject*) {
    // The first click of the double click has already selected the card.
    ConfirmChoices(nullptr);
}

void RaceSkinSelection::ConfirmChoices(Battlefield::GUI::VexlingsButton*) {
    // A double click does not pass through the Confirm button, so the test is made here and not
    // left to the button's state. Without a set-up or a configured skin the scene stays where it
    // is.
    if (_setup && _setup->IsSkinConfigured()) MoveToNextScene();
}

void RaceSkinSelection::ProceedAfterRaceIconsCreation() {
    if (_setup)
        if (const auto skin = _setup->SelectedSkin())
            if (const auto race = Navigation::GetRace(*skin)) {
                // A configured race may have no card in the list, so the card is selected only
                // when it exists, while the race itself is taken either way.
                if (RacesPanel.alive() && RacesPanel->GetButton(race, false)) RacesPanel->SetSelectedEntity(race);
                // Only the race is taken from the set-up; the skin shown is the one remembered for
                // that race, and it is written back into the set-up. After a rebuild for the same
                // race this call does nothing, so the current skin stays.
                SetSelectedRace(race);
            }
    // The base part comes last so that it already finds _selectedRace and can highlight its card.
    RaceSkinMenuBase::ProceedAfterRaceIconsCreation();
}

void RaceSkinSelection::RefreshRace() {
    RaceSkinMenuBase::RefreshRace();
    // The hint moves on only if it is the one being shown and the race is usable, so picking a
    // locked race leaves it open.
    if (_hintToCloseWhenSelectingRace.alive() && Battlefield::GUI::Riruva::HintCurrentlyShown() == _hintToCloseWhenSelectingRace &&
        _selectedRace && IsAvailableForUse(_selectedRace.get()))
        Battlefield::GUI::Riruva::ProceedAfterExternalEvent();
}

void RaceSkinSelection::SetSelectedSkin(std::shared_ptr<Models::Skin> skin) {
    // The base class makes the same test but reports nothing back, so it is repeated here to keep
    // an unchanged skin from being written to the set-up again.
    if (!skin || skin == _selectedSkin) return;
    RaceSkinMenuBase::SetSelectedSkin(skin);
    if (_setup) _setup->SetSelectedSkin(skin);
}

void RaceSkinSelection::ChangeSelectedSkin(Engine::RectTransform* selectedElement) {
    // The base part stores the new skin first, and the lock asked for below is judged on that
    // skin.
    RaceSkinMenuBase::ChangeSelectedSkin(selectedElement);
    if (!selectedElement) {
        // With no card selected Confirm is disabled, but the skin in hand and the set-up keep
        // their values.
        if (_confirmButton.alive()) _confirmButton->SetInteractable(false);
        return;
    }
    const bool locked = IsCurrentSkinLocked();
    if (_confirmButton.alive()) _confirmButton->SetInteractable(!locked);
    if (_unlockButton.alive()) _unlockButton->SetActive(locked);
}

void RaceSkinSelection::ProceedWhenSelectingRace(vx::ObjectRef<Battlefield::GUI::Hint> hintBeingShown) {
    // The hint is only noted here. It closes at the next change to a usable race, not for a race
    // chosen earlier.
    _hintToCloseWhenSelectingRace = std::move(hintBeingShown);
}

// Going back from this scene means giving up the match being set up, so the player is asked first.
void RaceSkinSelection::BackClick() { AskToAbandonGame(); }

void RaceSkinSelection::CheckIfDeepLinkCanChangeScene(const DeepLink&, std::function<void(bool)> callback) {
    // The callback is handed on to the prompt, so a deep link waits for the player's answer.
    ShowAbandonGamePrompt(std::move(callback));
}

void RaceSkinSelection::ReleaseReferences() {
    // The base part takes its delegate off the skin panel before the references of this class are
    // dropped.
    RaceSkinMenuBase::ReleaseReferences();
    _confirmButton.reset();
    _unlockButton.reset();
    _hintToCloseWhenSelectingRace.reset();
    _match.reset();
    // Methods that use the set-up test this pointer, so a late callback finds null and leaves the
    // set-up alone.
    _setup = nullptr;
}

} // namespace Vexlings::Game::Menu
