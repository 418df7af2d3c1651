/*
 * Builds the weapon cards in code from generated sprites, in three forms: a wide list card with
 * bars, a compact card, and a plain icon for a slot. Both cards start from the same base, which
 * puts the background and the WeaponControl on the root, and the same draggable icon; the builders
 * then add labels and bars and store them in the control's fields. The list and compact cards are
 * also wrapped as templates and offered to the interface bundle, while the slot icon is built
 * straight under its parent. A root must be fresh when it is passed in, because the builders add
 * components without looking for existing ones.
 */
#include "menus/selection/WeaponCardTemplates.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "assets/PlaceholderArt.h"
#include "menus/selection/DraggableWeapon.h"
#include "menus/selection/WeaponControl.h"
#include "ui/toolkit/bars/MultiColoredBar.h"
#include "ui/toolkit/bars/ProgressBar.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/labels/LabelWithIcon.h"
#include "ui/toolkit/visuals/DoubleClickHandler.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <string>

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using Engine::Color32;
using Engine::SceneObject;
using Engine::Vector2;
using TemplateParts::Placed;
using TemplateParts::Rect;
using TemplateParts::Stretch;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);

// Labels start without text; the weapon's data is expected to fill them later. Inside this
// namespace the short name hides the need to repeat the colour.
vx::ObjectRef<Engine::RichText> Label(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize) {
    return TemplateParts::Label(name, parent, size, position, fontSize, {}, kTextColor);
}

// The click area that takes double clicks, holding the draggable icon clipped by its frame: the
// frame is the icon's own mask and background, switched off while the icon travels.
void DraggableIcon(WeaponControl& card, SceneObject* root, Vector2 size, Vector2 position) {
    // Three nested squares share one centre, each smaller than the last. On the list card they are
    // 130 for the click area, 114 for the framed icon and 106 for the picture, which gives margins
    // of 8 and then 4 units.
    auto buttonRect = Placed("WeaponButton", root, size, position);
    card._weaponButton = buttonRect->gameObject()->AddComponent<Engine::Image>();
    card._weaponButton->SetSprite(Art::RoundedPanel(Color32(250, 240, 215, 255), Color32(90, 60, 30, 255), 14));
    card._weaponButton->SetType(Engine::Image::Type::Sliced);
    // The handler sits on the click area and not on the icon, so it stays in the card when the
    // icon is dragged away.
    buttonRect->gameObject()->AddComponent<DoubleClickHandler>();
    auto iconRect = Placed("Icon", buttonRect->gameObjectPtr(), {size.x - 16.0f, size.y - 16.0f}, {});
    // The mask takes its shape from this image, so both must be on the same object. The mask's
    // graphic is left visible, unlike in the bars below, because the white frame is also the
    // background behind the picture.
    auto frame = iconRect->gameObject()->AddComponent<Engine::Image>();
    frame->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), Color32(255, 255, 255, 255), 12));
    frame->SetType(Engine::Image::Type::Sliced);
    iconRect->gameObject()->AddComponent<Engine::Mask>();
    card._draggableWeapon = iconRect->gameObject()->AddComponent<DraggableWeapon>();
    // Let go anywhere but on a slot, the icon goes home.
    card._draggableWeapon->RevertWhenReleased = true;
    // The picture is a child of the dragged object: that is what makes it travel along with the
    // icon and what lets the frame clip it to rounded corners.
    card._weaponImage = Placed("WeaponImage", iconRect->gameObjectPtr(), {size.x - 24.0f, size.y - 24.0f}, {})
                            ->gameObject()
                            ->AddComponent<Engine::Image>();
    card._weaponImage->SetPreserveAspect(true);
}

// The control is added to the root itself, so whoever copies a template finds it on the copy's top
// object. Its fields are still unset on return, and the calling builder has to assign the ones its
// card shows.
vx::ObjectRef<WeaponControl> Card(SceneObject* root, Vector2 size) {
    auto rect = root->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    auto background = root->AddComponent<Engine::Image>();
    background->SetSprite(Art::RoundedPanel(Color32(240, 220, 180, 255), Color32(90, 60, 30, 255), 16));
    background->SetType(Engine::Image::Type::Sliced);
    return root->AddComponent<WeaponControl>();
}

} // namespace

// The track, the mask and the fill are nested so that the mask's fill amount decides how much of
// the bar is seen. All three images ignore the pointer, so a bar does not get in the way of what
// lies under it.
vx::ObjectRef<ProgressBar> WeaponCardTemplates::BuildBar(const char* name, SceneObject* parent, Vector2 size, Vector2 position) {
    auto track = Placed(name, parent, size, position);
    auto trackImage = track->gameObject()->AddComponent<Engine::Image>();
    trackImage->SetSprite(Art::RoundedPanel(Color32(90, 64, 40, 255), Color32(60, 40, 24, 255), 8));
    trackImage->SetType(Engine::Image::Type::Sliced);
    trackImage->SetRaycastTarget(false);
    auto maskRect = Rect("Mask", track->gameObjectPtr());
    // The mask follows the track's size, less 6 units in each direction: a track of 250 by 20
    // leaves 244 by 14, a rim of 3 on each side.
    Stretch(*maskRect, {-6.0f, -6.0f});
    auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
    mask->SetSprite(Art::Solid(Color32(255, 255, 255, 255), 8));
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mask->SetRaycastTarget(false);
    // The white sprite serves only as a clipping shape. Were it drawn, it could show through at
    // the edges of the coloured fill.
    maskRect->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto fillRect = Rect("Fill", maskRect->gameObjectPtr());
    Stretch(*fillRect);
    auto fill = fillRect->gameObject()->AddComponent<Engine::Image>();
    fill->SetSprite(Art::Solid(Color32(210, 160, 80, 255), 8));
    fill->SetRaycastTarget(false);
    auto bar = track->gameObject()->AddComponent<ProgressBar>();
    bar->_filledBar = fill;
    bar->_progressFormat = "";
    return bar;
}

// Repeats BuildBar's nesting and rim with a darker track, so the two kinds line up when stacked on
// one card. The fill image gets neither a sprite nor a colour here, since a bar of several colours
// has no single one to set.
vx::ObjectRef<MultiColoredBar> WeaponCardTemplates::BuildSegmentedBar(const char* name, SceneObject* parent, Vector2 size,
                                                                      Vector2 position) {
    auto track = Placed(name, parent, size, position);
    auto trackImage = track->gameObject()->AddComponent<Engine::Image>();
    trackImage->SetSprite(Art::RoundedPanel(Color32(60, 50, 40, 255), Color32(40, 30, 20, 255), 8));
    trackImage->SetType(Engine::Image::Type::Sliced);
    trackImage->SetRaycastTarget(false);
    auto maskRect = Rect("Mask", track->gameObjectPtr());
    Stretch(*maskRect, {-6.0f, -6.0f});
    auto mask = maskRect->gameObject()->AddComponent<Engine::Image>();
    mask->SetSprite(Art::Solid(Color32(255, 255, 255, 255), 8));
    mask->SetType(Engine::Image::Type::Filled);
    mask->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    mask->SetRaycastTarget(false);
    maskRect->gameObject()->AddComponent<Engine::Mask>()->SetShowMaskGraphic(false);
    auto fillRect = Rect("Fill", maskRect->gameObjectPtr());
    Stretch(*fillRect);
    fillRect->gameObject()->AddComponent<Engine::Image>()->SetRaycastTarget(false);
    return track->gameObject()->AddComponent<MultiColoredBar>();
}

// The icon takes the left side, from -200 to -70, and the other elements share a column centred on
// 70. From the top, that column holds the name at 32 to 68, bars at 8 to 28, -18 to 2 and -44 to
// -24, and the reload label at -71 to -45, within a card of -75 to 75. A taller row therefore
// means moving its neighbours.
vx::ObjectRef<WeaponControl> WeaponCardTemplates::BuildListCard(SceneObject* root) {
    auto card = Card(root, {420.0f, 150.0f});
    DraggableIcon(*card, root, {130.0f, 130.0f}, {-135.0f, 0.0f});
    card->_weaponName = Label("WeaponName", root, {260.0f, 36.0f}, {70.0f, 50.0f}, 28.0f);
    card->_reloadTimeBar = BuildBar("ReloadTimeBar", root, {250.0f, 20.0f}, {70.0f, 18.0f});
    card->_accuracyBar = BuildBar("AccuracyBar", root, {250.0f, 20.0f}, {70.0f, -8.0f});
    card->_damageRecapBar = BuildSegmentedBar("DamageRecapBar", root, {250.0f, 20.0f}, {70.0f, -34.0f});
    auto reload = Placed("ReloadTimeLabel", root, {260.0f, 26.0f}, {70.0f, -58.0f});
    card->_reloadTimeLabelExtended = reload->gameObject()->AddComponent<LabelWithIcon>();
    // The label finds its text among its children.
    Label("Text", reload->gameObjectPtr(), {260.0f, 26.0f}, {}, 18.0f);
    return card;
}

// Only the name and the icon are made, so the bar and reload label fields stay unset, and code
// that handles both cards must allow for that. The icon spans heights -57 to 93 and the name -93
// to -63, which leaves 6 units between them.
vx::ObjectRef<WeaponControl> WeaponCardTemplates::BuildCompactCard(SceneObject* root) {
    auto card = Card(root, {180.0f, 200.0f});
    DraggableIcon(*card, root, {150.0f, 150.0f}, {0.0f, 18.0f});
    card->_weaponName = Label("WeaponName", root, {170.0f, 30.0f}, {0.0f, -78.0f}, 22.0f);
    return card;
}

// This form has no background, click area or draggable part, so it only displays a weapon.
vx::ObjectRef<WeaponControl> WeaponCardTemplates::BuildSlotIcon(SceneObject* parent, Vector2 size) {
    auto rect = Placed("WeaponIcon", parent, size, {});
    auto card = rect->gameObject()->AddComponent<WeaponControl>();
    card->SetGameObjectNameAsEntityName = false;
    // The picture scales with the slot but the name keeps its height of 30. The picture's lower
    // edge is at -0.25 of the height and the name's upper edge at -0.4 of it plus 15: they meet at
    // a height of 100 and move apart above that, to -50 and -65 at 200.
    card->_weaponImage = Placed("WeaponImage", rect->gameObjectPtr(), {size.x * 0.8f, size.y * 0.7f}, {0.0f, size.y * 0.1f})
                             ->gameObject()
                             ->AddComponent<Engine::Image>();
    card->_weaponImage->SetPreserveAspect(true);
    // The picture lets the pointer through to the slot it lies on.
    card->_weaponImage->SetRaycastTarget(false);
    card->_weaponName = Label("WeaponName", rect->gameObjectPtr(), {size.x, 30.0f}, {0.0f, -size.y * 0.4f}, 22.0f);
    return card;
}

namespace {

// The returned control is not needed here: it belongs to the root, and the root is what gets
// registered and copied.
vx::ObjectRef<SceneObject> ListTemplate() {
    auto root = SceneObject::CreateTemplate("WeaponSelectionButtonTemplate");
    WeaponCardTemplates::BuildListCard(root.get());
    return root;
}

vx::ObjectRef<SceneObject> CompactTemplate() {
    auto root = SceneObject::CreateTemplate("WeaponCompactTemplate");
    WeaponCardTemplates::BuildCompactCard(root.get());
    return root;
}

} // namespace

// Has to run before a list asks for either card, as these calls are what supply the templates when
// the bundle brings none. The slot icon is absent because it is not copied from a template.
void WeaponCardTemplates::EnsureRegistered() {
    using Utils::AssetBundleManager;
    AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, LIST_ASSET_PATH,
                                                 [] { return ListTemplate(); });
    AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, COMPACT_ASSET_PATH,
                                                 [] { return CompactTemplate(); });
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped
