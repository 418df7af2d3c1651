/*
 * Builds the weapons scene entirely in code: small helpers make texts, framed panels, buttons,
 * animal slots and card views, and Build puts them together. The visible parts hang under one
 * window panel on a canvas, while the controller sits on a separate object that is kept inactive
 * until its references are set. The card views start empty and hidden, and the slots start without
 * a weapon, so what the player sees after that depends on the controller. Button clicks reach the
 * controller through weak references that are tested at each click.
 */
#include "menus/selection/WeaponsSelectionTemplate.h"

#include "assets/PlaceholderArt.h"
#include "menus/selection/WeaponCardTemplates.h"
#include "menus/selection/WeaponControl.h"
#include "menus/selection/WeaponSlot.h"
#include "menus/selection/WeaponsSelection.h"
#include "ui/players/AnimalPreview.h"
#include "ui/players/AnimalPreviewTemplate.h"
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/extensions/TemplateParts.h"

#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/layout/GridLayoutGroup.h"

#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::Controls::WeaponSlot;
using Battlefield::GUI::Controls::EntityMapped::WeaponCardTemplates;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

// The layout's one text colour goes in here, so the header, slot names, bar labels and button
// captions all match.
vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

// Sliced drawing keeps the sprite's border undistorted while the middle stretches, which lets the
// same helper frame a 180 by 80 button and the 1840 by 1040 window.
vx::ObjectRef<Engine::Image> Panel(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill) {
    auto image = Placed(name, parent, size, position)->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(fill, Color32(90, 60, 30, 255), 20));
    image->SetType(Engine::Image::Type::Sliced);
    return image;
}

vx::ObjectRef<VexlingsButton> Button(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    auto image = Panel(name, parent, size, position, fill);
    auto button = image->gameObject()->AddComponent<VexlingsButton>();
    button->SetTargetGraphic(image);
    // The caption area is 20 narrower and 10 lower than the button, so a 180 by 80 button gets a
    // 160 by 70 label and its text stays off the border.
    button->Label = Text("Label", image->gameObjectPtr(), {size.x - 20.0f, size.y - 10.0f}, {}, 36.0f, caption);
    return button;
}

// A slot: the animal's name over the animal in the side's skin and the place its weapon shows, the
// weapon's part shown only with one.
void Slot(SceneObject* parent, Models::AnimalType animal, Vector2 position) {
    auto frame = Panel(vx::Format("{0}Slot", animal), parent, {240.0f, 240.0f}, position, Color32(225, 205, 165, 255));
    Text("Animal", frame->gameObjectPtr(), {220.0f, 40.0f}, {0.0f, 95.0f}, 30.0f, ToString(animal));
    auto preview = SceneObject::Create("AnimalPreview");
    Battlefield::GUI::Controls::AnimalPreviewTemplate::Build(preview.get(), animal);
    preview->SetParent(frame->gameObjectPtr(), false);
    // Position and scale are set after the parenting, so both are relative to the frame. The
    // animal goes 58 to one side and the weapon 58 to the other, which lets them share the
    // 240-wide frame. This relies on Build having given the preview a RectTransform.
    preview->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-58.0f, -22.0f});
    preview->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    auto slot = frame->gameObject()->AddComponent<WeaponSlot>();
    slot->Animal = animal;
    auto appearance = Placed("WeaponAppearance", frame->gameObjectPtr(), {120.0f, 170.0f}, {58.0f, -20.0f});
    // The slot keeps the whole weapon part for showing and hiding, and the icon separately for its
    // content. The icon is a child of that part, so switching the part off hides it as well.
    slot->_weaponApperance = appearance->gameObject();
    slot->WeaponIcon = WeaponCardTemplates::BuildSlotIcon(appearance->gameObjectPtr(), {120.0f, 170.0f});
    appearance->gameObject()->SetActive(false);
}

// A view of the cards: its parent is what shows and hides it.
vx::ObjectRef<Engine::RectTransform> CardView(const std::string& name, SceneObject* parent, Vector2 cell, int columns) {
    // Returns the inner container, which receives the cards, not the outer view. Showing a view
    // therefore means activating the container's parent; activating the container alone changes
    // nothing on screen. Both views occupy the same place, so only one should be active at a time.
    auto view = Placed(name + "View", parent, {1760.0f, 660.0f}, {0.0f, -200.0f});
    auto container = Placed(name, view->gameObjectPtr(), {1760.0f, 660.0f}, {});
    auto grid = container->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(cell);
    grid->SetSpacing({14.0f, 12.0f});
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // The columns must fit the 1760 width with 14 between them: the list takes 4 x 420 + 3 x 14 =
    // 1722, the grid 9 x 180 + 8 x 14 = 1732. In the 660 height the list has room for 4 rows (636
    // with gaps) and the grid for 3 (624).
    grid->SetConstraintCount(columns);
    view->gameObject()->SetActive(false);
    return container;
}

} // namespace

vx::ObjectRef<WeaponsSelection> WeaponsSelectionTemplate::Build() {
    auto canvas = SceneObject::Create("MenuCanvas");
    auto rect = canvas->AddComponent<Engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*canvas);
    auto backdrop = canvas->AddComponent<Engine::Image>();
    // The backdrop is fully transparent and ignores raycasts, so it neither covers what lies
    // behind the canvas nor catches clicks outside the window.
    backdrop->SetColor(Engine::Color::clear());
    backdrop->SetRaycastTarget(false);

    auto content = Panel("WindowContent", canvas.get(), {1840.0f, 1040.0f}, {}, Color32(245, 230, 200, 235));
    SceneObject* root = content->gameObjectPtr();
    Text("HeaderTitle", root, {900.0f, 80.0f}, {0.0f, 470.0f}, 60.0f, "Choose your weapons");
    // The frames are 240 wide and placed 260 apart, which leaves a gap of 20 between neighbours.
    Slot(root, Models::AnimalType::Small, {-760.0f, 280.0f});
    Slot(root, Models::AnimalType::Fat, {-500.0f, 280.0f});
    Slot(root, Models::AnimalType::Tall, {-240.0f, 280.0f});
    Text("DamageLabel", root, {200.0f, 40.0f}, {40.0f, 340.0f}, 30.0f, "Damage");
    auto damage = WeaponCardTemplates::BuildSegmentedBar("TotalDamageBar", root, {520.0f, 36.0f}, {420.0f, 340.0f});
    Text("ReloadLabel", root, {200.0f, 40.0f}, {40.0f, 270.0f}, 30.0f, "Reload");
    auto reload = WeaponCardTemplates::BuildBar("TotalReloadBar", root, {520.0f, 36.0f}, {420.0f, 270.0f});
    auto list = CardView("WeaponsList", root, {420.0f, 150.0f}, 4);
    auto grid = CardView("WeaponsGrid", root, {180.0f, 200.0f}, 9);
    auto back = Button("BackButton", root, {180.0f, 80.0f}, {-800.0f, 470.0f}, Color32(230, 190, 120, 255), "Back");
    // The controller's _isGridCurrentView starts as false, so from that state a press of the
    // toggle asks for the grid, as the caption says.
    auto toggle = Button("ViewToggle", root, {240.0f, 80.0f}, {420.0f, 190.0f}, Color32(230, 190, 120, 255), "Grid view");
    auto confirm = Button("ConfirmButton", root, {260.0f, 130.0f}, {760.0f, 300.0f}, Color32(150, 200, 90, 255), "Confirm");

    // Woken once it is wired, so that its set-up finds the slots and buttons in place.
    auto holder = SceneObject::Create("WeaponsSelection");
    // This object has no parent, so hiding the canvas would not switch the controller off.
    holder->SetActive(false);
    auto scene = holder->AddComponent<WeaponsSelection>();
    scene->PreviousScene = Utils::Scene::FortressSelection;
    scene->WeaponsPanelList = list;
    scene->WeaponsPanelGrid = grid;
    scene->TotalDamageBar = damage;
    scene->TotalReloadBar = reload;
    scene->_confirmButton = confirm;
    scene->_viewToggle = toggle;
    scene->BackButton = back;
    vx::ObjectRef<WeaponsSelection> self(scene);
    vx::ObjectRef<VexlingsButton> confirmRef(confirm);
    confirm->onClick().AddListener([self, confirmRef] {
        // The controller is tested before use, so a click that arrives after its destruction does
        // nothing. ConfirmChoices gets null as its caller if the button itself has gone.
        if (self.alive()) self->ConfirmChoices(confirmRef.alive() ? confirmRef.get() : nullptr);
    });
    toggle->onClick().AddListener([self] {
        if (self.alive()) self->ToggleView();
    });
    back->onClick().AddListener([self] {
        if (self.alive()) self->RunBackAction();
    });
    // Any further reference the controller needs while waking has to be assigned above this line.
    holder->SetActive(true);
    return scene;
}

} // namespace Vexlings::Game::Menu
