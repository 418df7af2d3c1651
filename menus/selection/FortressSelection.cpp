/*
 * Builds the fortress selection scene and runs it, from the card list to the move to the next
 * scene. StaticDataReady fills the list through RefreshFortresses, and once the cards are loaded
 * the side's earlier fortress is selected again. The panel's SelectionChanged event leads to
 * ChangeSelectedFortress, which writes the fortress to the side's setup and refreshes the preview,
 * bars and buttons. ConfirmChoices reads that setup, not the screen, so a selection has to be
 * written before it can be confirmed. Callbacks hold object references and do nothing once the
 * scene's component is gone.
 */
#include "menus/selection/FortressSelection.h"

#include "assets/ResourceManager.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "menus/bazaar/UnlockItemPanel.h"
#include "menus/matchmaking/FortressSlot.h"
#include "menus/players/MenuOpponentControl.h"
#include "menus/selection/FortressPreview.h"
#include "menus/selection/SelectionSceneParts.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/match/Match.h"
#include "runtime/GameScene.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/bars/ResistancesBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/controls/AppearingToggle.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "ui/toolkit/extensions/GuiExtensionsLists.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"
#include "utils/prefs/Prefs.h"

#include "assets/PlaceholderArt.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"

#include <algorithm>

namespace Vexlings::Game::Menu {

namespace {
using Battlefield::GUI::GuiExtensions;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::SceneObject;
using Engine::Vector2;
using Utils::Scene;
using Utils::ModelsExtensions::IsAvailableForUse;
namespace Parts = SelectionSceneParts;
namespace Art = AssetsDatabase::PlaceholderArt;

// Null while no match setup is current, so callers test the result. They fetch it anew for each
// use and do not keep the pointer.
ApiProxy::OpponentSetup* Side() {
    return ApiProxy::MatchSetup::Current() ? &ApiProxy::MatchSetup::Config() : nullptr;
}

// The postcard: its host bounds the picture; the card behind the fortress and the animal previews
// carry "Vexling" in their names, so a new picture keeps them.
vx::ObjectRef<Battlefield::GUI::Controls::FortressPreview> BuildPreview(SceneObject* area) {
    // The preview measures itself against its direct parent, so this host's 760 x 560 is the room
    // a picture is fitted into. The control between them is stretched over the host and carries
    // the tilt and scale.
    auto host = Placed("PreviewHost", area, {760.0f, 560.0f}, {-10.0f, 40.0f});
    auto control = Placed("FortressPreview", host->gameObjectPtr(), {}, {});
    Battlefield::GUI::TemplateParts::Stretch(*control);
    auto preview = control->gameObject()->AddComponent<Battlefield::GUI::Controls::FortressPreview>();
    // The size given here is a starting value; each drawn design sets the card's size from its own
    // bounds.
    auto postcard = Placed("VexlingsPostcard", control->gameObjectPtr(), {400.0f, 300.0f}, {});
    auto card = postcard->gameObject()->AddComponent<Engine::Image>();
    card->SetSprite(Art::RoundedPanel(Engine::Color32(255, 250, 235, 255), Engine::Color32(120, 90, 50, 255), 18));
    card->SetType(Engine::Image::Type::Sliced);
    card->SetRaycastTarget(false);
    preview->Postcard = postcard;
    // One preview is built for each kind because a design's animal element looks its preview up by
    // kind. They start under the host, and the first draw moves them under the control.
    for (const auto animal : {Models::AnimalType::Small, Models::AnimalType::Fat, Models::AnimalType::Tall}) {
        auto object = SceneObject::Create("Vexling" + ToString(animal), host->gameObjectPtr());
        preview->AnimalsPreview.push_back(Battlefield::GUI::Controls::AnimalPreviewTemplate::Build(object.get(), animal));
    }
    // Hidden until a fortress is picked; ChangeSelectedFortress turns the host on.
    host->gameObject()->SetActive(false);
    return preview;
}
} // namespace

// Registers a builder under the scene's name. The builder captures nothing, so each run makes its
// own canvas, holder and controls and shares no state with an earlier one.
void FortressSelection::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::FortressSelection), [](Engine::Scene) {
        Parts::EnsureCardTemplatesRegistered();
        auto canvas = Parts::MakeCanvas();
        auto content = Parts::MakeContent(canvas.get(), "Choose your fortress");
        SceneObject* area = content->gameObjectPtr();
        auto holder = SceneObject::Create("FortressSelection");
        // The holder stays inactive while the fields are filled in and is activated as the last
        // step. InitializeOnAwake needs the favourites button and both icons; run any earlier it
        // would find no button and leave the icon unset.
        holder->SetActive(false);
        auto scene = holder->AddComponent<FortressSelection>();
        scene->NextScene = Scene::WeaponsSelection;
        scene->PreviousScene = Scene::RaceSkinSelection;
        scene->AssociatedIslandZone = IslandSections::Local;

        auto viewport = Placed("FortressesView", area, {540.0f, 700.0f}, {-620.0f, 0.0f});
        // The image is both the list's pale background and the shape that the mask clips the cards
        // to.
        viewport->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
        viewport->gameObject()->AddComponent<Engine::Mask>();
        scene->FortressesPanel = Parts::CardGroup("Fortresses", viewport->gameObjectPtr(), {530.0f, 700.0f}, {}, {250.0f, 170.0f}, 2);
        // Anchors and pivot lie on the top edge, so a list that grows with its cards extends
        // downwards and its first row stays in place.
        auto listRect = scene->FortressesPanel->gameObject()->GetComponent<Engine::RectTransform>();
        listRect->SetAnchorMin({0.5f, 1.0f});
        listRect->SetAnchorMax({0.5f, 1.0f});
        listRect->SetPivot({0.5f, 1.0f});
        listRect->SetAnchoredPosition({0.0f, -10.0f});
        // The height follows the cards instead of the 700 given above. The scroll view takes its
        // range from this height, so without the fitter cards beyond the viewport could not be
        // reached.
        scene->FortressesPanel->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        scene->ScrollRect = viewport->gameObject()->AddComponent<Engine::ScrollRect>();
        scene->ScrollRect->SetContent(listRect);
        scene->ScrollRect->SetViewport(viewport);
        scene->ScrollRect->SetHorizontal(false);

        scene->FortressPreview = BuildPreview(area);
        // Stands at the preview's place while the preview host is hidden, and is destroyed at the
        // first selection.
        scene->_emptyPlaceholder =
            Parts::Text("EmptyPlaceholder", area, {600.0f, 80.0f}, {-10.0f, 40.0f}, 40.0f, "Pick a fortress on the left")->gameObject();
        scene->FortressName = Parts::Text("FortressName", area, {700.0f, 60.0f}, {-10.0f, -300.0f}, 44.0f);
        scene->LockedSymbol = Battlefield::GUI::TemplateParts::Picture("LockedSymbol", area, {70.0f, 70.0f}, {320.0f, -300.0f});
        scene->LockedSymbol->SetSprite(Art::RoundedPanel(Engine::Color32(70, 70, 80, 255), Engine::Color32(30, 30, 30, 255), 10));
        scene->LockedSymbol->gameObject()->SetActive(false);
        scene->CategoryIcon = Battlefield::GUI::TemplateParts::Picture("CategoryIcon", area, {80.0f, 80.0f}, {460.0f, 300.0f});
        scene->CategoryIcon->gameObject()->SetActive(false);
        Parts::Text("ValueTitle", area, {480.0f, 40.0f}, {640.0f, 230.0f}, 30.0f, "Value");
        scene->ValueBar = Parts::Bar("ValueBar", area, {480.0f, 46.0f}, {640.0f, 185.0f}, Engine::Color(0.95f, 0.7f, 0.2f, 1.0f));
        Parts::Text("HealthTitle", area, {480.0f, 40.0f}, {640.0f, 120.0f}, 30.0f, "Durability");
        scene->HealthBar = Parts::Bar("HealthBar", area, {480.0f, 46.0f}, {640.0f, 75.0f}, Engine::Color(0.85f, 0.25f, 0.25f, 1.0f));
        auto creator = Placed("CreatorPanel", area, {480.0f, 60.0f}, {640.0f, -40.0f});
        scene->_creatorPanel = creator->gameObject()->AddComponent<AppearingToggle>();
        scene->_creatorName = Parts::Text("CreatorName", creator->gameObjectPtr(), {480.0f, 60.0f}, {}, 28.0f);
        creator->gameObject()->SetActive(false);

        scene->ConfirmButton = Parts::Button("Confirm", area, {420.0f, 110.0f}, {620.0f, -340.0f}, "Confirm");
        // Stays off until a usable fortress is selected.
        scene->ConfirmButton->SetInteractable(false);
        auto unlock = Parts::Button("Unlock", area, {300.0f, 90.0f}, {620.0f, -200.0f}, "Unlock");
        unlock->gameObject()->SetActive(false);
        auto favourites = Parts::Button("Favorites", area, {90.0f, 90.0f}, {-280.0f, 400.0f}, "");
        // The button is kept by its image: UpdateFavoriteFilterIcon swaps the sprite on it, and
        // RefreshFortresses hides the button through it.
        scene->_favoritesToggleButton = favourites->gameObject()->GetComponent<Engine::Image>();
        scene->_favoritesOnIcon = Art::RoundedPanel(Engine::Color32(240, 190, 60, 255), Engine::Color32(90, 60, 30, 255), 18);
        scene->_favoritesOffIcon = Art::RoundedPanel(Engine::Color32(200, 190, 170, 255), Engine::Color32(90, 60, 30, 255), 18);
        auto back = Parts::Button("Back", area, {220.0f, 90.0f}, {-780.0f, -390.0f}, "Back");
        scene->SetOpponentBanner(Parts::OpponentBanner(canvas.get()).get());

        // The listeners share this reference instead of a plain pointer, so a click that arrives
        // after the component is destroyed is ignored.
        vx::ObjectRef<FortressSelection> self(scene);
        scene->ConfirmButton->onClick().AddListener([self] {
            if (self.alive()) self->ConfirmChoices(self->ConfirmButton.get());
        });
        unlock->onClick().AddListener([self] {
            if (self.alive()) self->Unlock();
        });
        favourites->onClick().AddListener([self] {
            if (self.alive()) self->ToggleFavoritesFilter();
        });
        back->onClick().AddListener([self] {
            if (self.alive()) self->RunBackAction();
        });
        holder->SetActive(true);
    });
}

// The filter lives in the preferences and not in the scene, so it is kept from one visit to the
// next; it is off until first set.
bool FortressSelection::UseFavoriteFilter() { return Utils::Prefs::Get(Utils::PrefBool::FortressSelection_FavoritesOnly, false); }
void FortressSelection::SetUseFavoriteFilter(bool value) { Utils::Prefs::Set(Utils::PrefBool::FortressSelection_FavoritesOnly, value); }

// Shows the stored filter on the button from the start, before the list is loaded.
void FortressSelection::InitializeOnAwake() { UpdateFavoriteFilterIcon(); }

void FortressSelection::UpdateFavoriteFilterIcon() {
    if (_favoritesToggleButton.alive()) _favoritesToggleButton->SetSprite(UseFavoriteFilter() ? _favoritesOnIcon : _favoritesOffIcon);
}

// Works from its arguments and touches no scene object. The filter applies only if it leaves
// something: of 12 candidates with 3 favourites it lists 3, but with no favourites it lists all
// 12. The optional anyFavorite reports whether there are favourites among the candidates, whatever
// the filter says.
std::vector<std::shared_ptr<Models::FortressFull>> FortressSelection::ListedFortresses(
    const std::vector<std::shared_ptr<Models::FortressFull>>& all, Models::FortressCategory allowed, bool favoritesOnly,
    bool* anyFavorite) {
    // Validated, of an allowed category and usable now: the rule every match draws its fortresses by.
    const auto candidates = Utils::ModelsExtensions::GetPlayable(&all, allowed);
    std::vector<std::shared_ptr<Models::FortressFull>> favourites;
    for (const auto& fortress : candidates)
        if (Utils::ModelsExtensions::IsFavorite(fortress.get())) favourites.push_back(fortress);
    if (anyFavorite) *anyFavorite = !favourites.empty();
    auto listed = !favourites.empty() && favoritesOnly ? favourites : candidates;
    // The most valuable come first, and fortresses of equal value keep the order of the
    // candidates.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a->Value > b->Value; });
    return listed;
}

// Returns the list at once, while the cards for it are made asynchronously. Code that needs the
// cards therefore belongs in the success handler, not after this call.
std::vector<std::shared_ptr<Models::FortressFull>> FortressSelection::RefreshFortresses() {
    const auto setup = ApiProxy::MatchSetup::Current();
    // Without a setup or a match there is no restriction, and all categories are allowed.
    const auto allowed = setup && setup->Match() ? setup->Match()->AllowedFortressCategories() : Models::FortressCategory::All;
    bool anyFavorite = false;
    auto listed = ListedFortresses(Models::Caching::Cache::Manager().GetAll<Models::FortressFull>(false), allowed,
                                   UseFavoriteFilter(), &anyFavorite);
    // With no favourites the filter would change nothing, so its button is taken away.
    if (!anyFavorite && _favoritesToggleButton.alive()) _favoritesToggleButton->gameObject()->SetActive(false);
    // The list is returned even without a panel, as the caller measures the durability range from
    // it.
    if (!FortressesPanel.alive()) return listed;
    vx::ObjectRef<FortressSelection> self(this);
    // Uses the confirm button's handler where there is one and a plain one otherwise; either way
    // the earlier fortress is selected when the cards are there.
    auto handler = ConfirmButton.alive()
                       ? Utils::CallbacksExtensions::WrapNew(ConfirmButton->AsHandler(), true)
                       : std::make_shared<Battlefield::GUI::Callbacks<void>>();
    handler->AddSuccessHandler([self] {
        if (self.alive()) self->ProceedAfterFortressesLoaded();
    });
    // The cards are typed for the base class. The pointers still refer to the full fortresses,
    // which is what lets ChangeSelectedFortress cast them back.
    std::vector<std::shared_ptr<Models::Fortress>> cards(listed.begin(), listed.end());
    GuiExtensions::RefreshListAsync<Models::Fortress, FortressSlot>(
        FortressesPanel.get(), cards, handler,
        [self](FortressSlot* card) {
            if (self.alive()) self->AssignDoubleClickToSelect(card);
        },
        std::function<void(FortressSlot*)>(), std::string(SelectionSceneParts::FORTRESS_CARD), std::nullopt, false);
    return listed;
}

void FortressSelection::StaticDataReady(std::shared_ptr<Battlefield::GUI::Callbacks<void>>) {
    _match = ApiProxy::MatchSetup::Current();
    // The range of durability is taken from the fortresses listed at this moment and is not
    // measured again when the filter is switched, so the health bar has to cope with values
    // outside it.
    for (const auto& fortress : RefreshFortresses()) {
        _minHealth = std::min(_minHealth, fortress->TotalDurability);
        _maxHealth = std::max(_maxHealth, fortress->TotalDurability);
    }
    if (!FortressesPanel.alive()) return;
    vx::ObjectRef<FortressSelection> self(this);
    // The delegate is kept in a member because ReleaseReferences must hand the same one back to
    // remove it.
    _selectionChanged = vx::Delegate<void(Engine::RectTransform*)>([self](Engine::RectTransform* element) {
        if (self.alive()) self->ChangeSelectedFortress(element);
    });
    FortressesPanel->SelectionChanged() += _selectionChanged;
}

// Runs once the cards exist, since the panel has nothing to select before. A fortress that the
// setup no longer finds valid is not restored. An exception is logged and goes no further, which
// leaves the screen usable with nothing selected.
void FortressSelection::ProceedAfterFortressesLoaded() {
    try {
        auto* side = Side();
        if (side && side->IsSelectedFortressValid() && FortressesPanel.alive()) FortressesPanel->SetSelectedEntity(side->SelectedFortress());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void FortressSelection::ChangeSelectedFortress(Engine::RectTransform* selectedElement) {
    // Losing the selection only blocks the confirm button; the preview, the stored fortress and
    // the setup keep the last one.
    if (!selectedElement || !selectedElement->gameObjectPtr()) {
        if (ConfirmButton.alive()) ConfirmButton->SetInteractable(false);
        return;
    }
    // The card's entity is a base fortress; one that is not a full fortress has no design to draw
    // and is ignored before anything has changed.
    const auto card = selectedElement->gameObjectPtr()->GetComponent<FortressSlot>();
    const auto fortress = card ? std::dynamic_pointer_cast<Models::FortressFull>(card->RelatedEntity()) : nullptr;
    if (!fortress) return;
    if (_emptyPlaceholder.alive()) Engine::Destroy(_emptyPlaceholder);
    // The host was built inactive. It is turned on before SetFortress, so the picture is drawn
    // into a visible host.
    if (FortressPreview.alive())
        if (auto host = FortressPreview->gameObject()->parent(); host.alive()) host->SetActive(true);
    _selectedFortress = fortress;
    // The setup takes the fortress even when it cannot be used now. What holds the player back is
    // the disabled button and the check in ConfirmChoices.
    if (auto* side = Side()) side->SetSelectedFortress(fortress);
    if (FortressPreview.alive()) FortressPreview->SetFortress(fortress);
    const bool usable = IsAvailableForUse(fortress.get());
    if (LockedSymbol.alive()) LockedSymbol->gameObject()->SetActive(!usable);
    if (ConfirmButton.alive()) ConfirmButton->SetInteractable(usable);
    if (FortressName.alive()) FortressName->SetText(fortress->Name().value_or(""));
    if (CategoryIcon.alive())
        if (const auto* resources = AssetsDatabase::ResourceManager::Singleton()) {
            CategoryIcon->gameObject()->SetActive(true);
            const auto icon = resources->FortressCategoriesIcons.find(fortress->Category);
            if (icon != resources->FortressCategoriesIcons.end()) CategoryIcon->SetSprite(icon->second);
        }
    if (ValueBar.alive()) ValueBar->SetPercentage(fortress->Value / Models::Fortress::FORTRESS_MAX_VALUE_LIMIT);
    // The bar shows the place within the measured range: with 200 to 1000, a durability of 600
    // gives 0.5. The clamp covers fortresses listed after the range was measured, and a range
    // without width gives 0 instead of a division by zero.
    if (HealthBar.alive())
        HealthBar->SetPercentage(_maxHealth > _minHealth
                                     ? std::clamp((fortress->TotalDurability - _minHealth) / (_maxHealth - _minHealth), 0.0f, 1.0f)
                                     : 0.0f);
    if (ResistancesBar.alive())
        ResistancesBar->SetResistances(fortress->AverageFireResistance, fortress->AverageElectricResistance,
                                       fortress->AverageExplosionResistance, false);
    // Brings the card into view, which matters when the selection was made by code and the card
    // lies further down the list.
    if (ScrollRect.alive()) {
        auto container = FortressesPanel.alive() ? FortressesPanel->gameObject()->GetComponent<Engine::RectTransform>()
                                                 : vx::ObjectRef<Engine::RectTransform>();
        GuiExtensions::ScrollToTarget(ScrollRect.get(), selectedElement, container.get());
    }
    if (_creatorPanel.alive()) {
        // The designer is named only for a fortress that is neither public nor the player's own.
        if (!fortress->IsPubliclyAvailableFortress && !fortress->IsCreatedByLoggedInUser()) {
            _creatorPanel->Show();
            // The seller's name is outside text: it follows the fixed words, never formats them.
            if (_creatorName.alive()) _creatorName->SetText("<alpha=#88>Designed by</color> " + fortress->SellerName.value_or(""));
        } else {
            _creatorPanel->Hide();
        }
    }
    // Moves the advisor on only if the hint showing now is the one given to
    // ProceedWhenSelectingFortress; a different hint is left alone.
    if (_hintToCloseWhenSelectingFortress.alive() &&
        Battlefield::GUI::Riruva::HintCurrentlyShown() == _hintToCloseWhenSelectingFortress)
        Battlefield::GUI::Riruva::ProceedAfterExternalEvent();
}

// Run for each card the list hands over, and adds a handler component to it, so calling it twice
// for one card would add two.
void FortressSelection::AssignDoubleClickToSelect(Engine::Component* control) {
    if (!control || !control->gameObjectPtr()) return;
    auto handler = control->gameObjectPtr()->AddComponent<Battlefield::GUI::DoubleClickHandler>();
    vx::ObjectRef<FortressSelection> self(this);
    handler->DoubleClicked() += vx::Delegate<void(SceneObject*)>([self](SceneObject* clicked) {
        if (self.alive()) self->ImmediatelySelectAndProceed(clicked);
    });
}

// The card is selected first because ConfirmChoices looks at the setup, which
// ChangeSelectedFortress fills. A clicked object without a rectangle selects nothing, and the
// present choice is confirmed.
void FortressSelection::ImmediatelySelectAndProceed(SceneObject* clickedGameObject) {
    if (clickedGameObject && FortressesPanel.alive())
        if (auto rect = clickedGameObject->GetComponent<Engine::RectTransform>()) FortressesPanel->SetSelectedElement(rect.get());
    ConfirmChoices(nullptr);
}

// The setup is checked again here because a double click arrives without passing the confirm
// button, whose disabled state therefore does not stop it. The button argument is not used, so
// null is fine.
void FortressSelection::ConfirmChoices(Battlefield::GUI::VexlingsButton*) {
    if (auto* side = Side(); side && side->IsSelectedFortressValid()) MoveToNextScene();
}

void FortressSelection::Unlock() {
    if (!FortressesPanel.alive()) return;
    auto* card = dynamic_cast<FortressSlot*>(FortressesPanel->SelectedButton());
    // The panel's callback may come after the list was rebuilt and this card destroyed, so it
    // holds a reference and refreshes the card only while it is alive.
    vx::ObjectRef<FortressSlot> noted(card);
    UnlockItemPanel::Show<Models::Fortress>(
        card,
        [noted] {
            if (noted.alive()) noted->ForceRefresh(true);
        },
        {}, NavigationArrowsMode::None, false);
}

// The new setting is stored first, because RefreshFortresses and the icon both read it from the
// preferences.
void FortressSelection::ToggleFavoritesFilter() {
    const bool on = !UseFavoriteFilter();
    SetUseFavoriteFilter(on);
    // Turning the filter on takes the other cards out of the present list and keeps the rest as
    // they are. Turning it off needs cards that are no longer there, so the list is loaded again.
    if (on && FortressesPanel.alive()) {
        FortressesPanel->RemoveElements<FortressSlot, Models::Fortress>(
            [](const std::shared_ptr<Models::Fortress>& fortress) { return !Utils::ModelsExtensions::IsFavorite(fortress.get()); });
    } else if (!on) {
        RefreshFortresses();
    }
    UpdateFavoriteFilterIcon();
}

// Just notes the hint; ChangeSelectedFortress compares it with the one showing at the next
// selection.
void FortressSelection::ProceedWhenSelectingFortress(vx::ObjectRef<Battlefield::GUI::Hint> hintBeingShown) {
    _hintToCloseWhenSelectingFortress = std::move(hintBeingShown);
}

// The link itself is not examined: the answer is left to the abandon prompt, which takes over the
// callback.
void FortressSelection::CheckIfDeepLinkCanChangeScene(const DeepLink&, std::function<void(bool)> callback) {
    ShowAbandonGamePrompt(std::move(callback));
}

void FortressSelection::ReleaseReferences() {
    // Unsubscribes while the panel can still be reached. Clearing the delegate afterwards makes a
    // second call skip this step, and the base class releases its part last.
    if (FortressesPanel.alive() && _selectionChanged) FortressesPanel->SelectionChanged().Remove(_selectionChanged);
    _selectionChanged = {};
    _match.reset();
    _hintToCloseWhenSelectingFortress.reset();
    ConfirmButton.reset();
    BaseMenuScene::ReleaseReferences();
}

} // namespace Vexlings::Game::Menu
