/*
 * Turns a fortress design into a tree of interface objects and fits that picture into its host.
 * SetFortress stores the design and UpdateFortress clears the old picture, has LoadRecursively
 * build the new one and sizes the postcard from the bounds gathered on the way. ShowLoadedPreview
 * then tilts and scales the whole and raises the changed event. An animated change passes through
 * UpdateFortress twice, before and after the pop-out. The postcard, pins and animal previews are
 * reused from picture to picture, so they are moved between parents instead of being rebuilt.
 */
#include "menus/selection/FortressPreview.h"

#include "assets/ResourceManager.h"
#include "assets/AssetsDb.h"
#include "assets/database/RacesDictionary.h"
#include "assets/database/StagedSprites.h"
#include "data/Cache.h"
#include "lobby/MatchSetup.h"
#include "lobby/OpponentSetup.h"
#include "models/extensions/ModelNavigationExtensions.h"
#include "models/fortress/FortressFull.h"
#include "models/staticdata/Block.h"
#include "models/staticdata/Skin.h"
#include "runtime/events/SafeInvoke.h"
#include "ui/players/AnimalPreview.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/graphics/ScreenshotExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Random.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace Vexlings::Game::Battlefield::GUI::Controls {

namespace {
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Models::BuildingElementType;
using AssetsDatabase::ResourceManager;

// The grid step of a block's size, in design units.
constexpr float kBlockUnit = 0.375f;

// Null means that no skin can be had: no current setup, none configured or none selected. A
// failure is logged and also becomes null, so the fortress is still drawn and the animals just get
// no new skin.
std::shared_ptr<AssetsDatabase::RaceAssets> ConfiguredSkinAssets() {
    if (!ApiProxy::MatchSetup::Current()) return nullptr;
    try {
        auto& side = ApiProxy::MatchSetup::Config();
        if (!side.IsSkinConfigured()) return nullptr;
        const auto skin = side.SelectedSkin();
        return skin ? ResourceManager::Races().GetAssets(skin.get()) : nullptr;
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        return nullptr;
    }
}
} // namespace

FortressPreview::FortressPreview() = default;
FortressPreview::~FortressPreview() = default;

// Composes translation, rotation and scale as a matrix whose columns are (a, b) for the local x
// axis and (c, d) for the y axis. From an identity frame, 90 degrees with sx = -1 and sy = 1 gives
// a = 0, b = -1, c = -1, d = 0, so the local point (1, 0) lands at origin + (0, -1).
FortressPreview::Frame FortressPreview::Frame::Then(Vector2 position, float degrees, float sx, float sy) const {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // This frame, then the child's translation, rotation and scale (the order objects compose in).
    Frame child;
    // The position is mapped by the parent's whole frame, so a child of a rotated or mirrored
    // group ends up where that group really carries it.
    child.origin = Map(position);
    const float ra = cosine * sx, rb = sine * sx, rc = -sine * sy, rd = cosine * sy;
    child.a = a * ra + c * rb;
    child.b = b * ra + d * rb;
    child.c = a * rc + c * rd;
    child.d = b * rc + d * rd;
    return child;
}

// The first point becomes both corners. Without the flag the zero corners would pull the origin
// into the box: (200, 100) and (300, 150) must give a minimum of (200, 100), not (0, 0).
void FortressPreview::Bounds::Add(Vector2 p) {
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

// A null design is stored too, but UpdateFortress then returns at once and the picture already
// shown stays.
void FortressPreview::SetFortress(std::shared_ptr<Models::FortressFull> fortress) {
    _fortress = std::move(fortress);
    UpdateFortress(false);
}

void FortressPreview::UpdateFortress(bool alreadyDelayed) {
    if (!_fortress || !gameObjectPtr()) return;
    SceneObject* self = gameObjectPtr();
    // No host is known on the first draw. The default scale has to be read here, before
    // ShowLoadedPreview overwrites the local scale with a fitted one; taken later, one fit would
    // multiply into the next.
    if (!_parentTransform.alive()) {
        _defaultScale = self->transform().localScale();
        if (auto parent = self->parent(); parent.alive()) _parentTransform = parent->GetComponent<RectTransform>();
        _ownTransform = self->GetComponent<RectTransform>();
        // There is no old picture to pop out the first time, so the host is just hidden until the
        // new root exists.
        if (_animateChange && _parentTransform.alive()) _parentTransform->gameObject()->SetActive(false);
    } else if (_animateChange && !alreadyDelayed) {
        // The component may be gone when the tween ends, so the callback tests a reference. The
        // rest of the method is left to the second call, which passes true and so skips this
        // branch; it reads the stored design again and draws the latest one.
        vx::ObjectRef<FortressPreview> preview(this);
        auto tween = GuiExtensions::PopOut(_parentTransform->gameObjectPtr(), PopOutAction::None, 0.2f, 0.0f);
        if (tween.alive())
            tween->OnComplete([preview] {
                if (preview.alive()) preview->UpdateFortress(true);
            });
        else UpdateFortress(true);
        return;
    }
    // Undoes the tilt and fit left by the last ShowLoadedPreview. The vertical offset below is
    // divided by this scale and would otherwise depend on the previous picture.
    self->transform().SetLocalRotation(Engine::Quaternion::identity());
    self->transform().SetLocalScale(_defaultScale);
    const auto assets = ConfiguredSkinAssets();
    // Done once: the animals are hidden and gathered under this object, and LoadRecursively later
    // shows those the design contains. The skin is applied in this pass alone.
    if (!_animalsInitialized) {
        _animalsInitialized = true;
        for (const auto& animal : AnimalsPreview) {
            if (!animal.alive()) continue;
            animal->gameObject()->SetActive(false);
            animal->gameObject()->SetParent(self, false);
            if (assets) animal->SetSkin(assets);
        }
    }
    // ShowLoadedPreview left the pins directly under this object. They go back to the postcard
    // before the loop below, which destroys direct children by name and could take them for parts
    // of the old picture.
    for (const auto* pin : {&TopLeftPin, &BottomRightPin})
        if (pin->alive() && Postcard.alive()) (*pin)->gameObject()->SetParent(Postcard->gameObjectPtr(), true);
    // The animal previews (and the postcard) carry "Vexling" in their object names and stay; the
    // last picture goes at the end of the frame, once the animals have left it.
    for (int i = self->childCount(); i-- > 0;) {
        auto child = self->GetChild(i);
        if (child.alive() && child->name().find("Vexling") == std::string::npos) Engine::Destroy(child);
    }
    auto rootObject = SceneObject::Create(_fortress->Name().value_or("Fortress"), self);
    // The root has no size and hangs from the centre of this object, so one anchored position
    // moves the whole picture.
    auto root = rootObject->AddComponent<RectTransform>();
    root->SetAnchorMin({0.5f, 0.5f});
    root->SetAnchorMax({0.5f, 0.5f});
    root->SetPivot({0.5f, 0.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    // The offset is half the host's height in design units: a height of 560 at 100 units and scale
    // 1 gives 2.8. A zero scale counts as 1 to avoid the division, and no host gives 0. The shift
    // enters the bounds as well, so centring the root takes it out again.
    const float parentHeight = _parentTransform.alive() ? _parentTransform->rect().height : 0.0f;
    const float yScale = self->transform().localScale().y;
    _verticalOffset = parentHeight * 0.5f / PixelPerUnit / (yScale != 0.0f ? yScale : 1.0f);
    if (_parentTransform.alive()) {
        _parentTransform->gameObject()->SetActive(true);
        _parentTransform->gameObject()->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    Bounds bounds;
    // Starting from an identity frame makes the root's units the common measure of the bounds at
    // any depth.
    LoadRecursively(_fortress->Elements, bounds, rootObject.get(), Frame{}, false, false, true);
    for (const auto& animal : AnimalsPreview)
        if (animal.alive()) animal->gameObject()->SetAsLastSibling();
    // Each element adds at least its own position, so the box is empty only for a design without
    // elements. The origin then stands in, and the default border still gives a postcard of 150 by
    // 150.
    if (bounds.empty) bounds.Add({});
    bounds.min -= Vector2(PostcardBorder * 0.5f, PostcardBorder * 0.5f);
    bounds.max += Vector2(PostcardBorder * 0.5f, PostcardBorder * 0.5f);
    const Vector2 centre((bounds.min.x + bounds.max.x) * 0.5f, (bounds.min.y + bounds.max.y) * 0.5f);
    if (Postcard.alive()) {
        // Setting the offsets also moves the card, so its position is put back to zero afterwards.
        // What remains is the size; the root is moved to meet the card.
        Postcard->SetOffsetMin(bounds.min);
        Postcard->SetOffsetMax(bounds.max);
        Postcard->SetAnchoredPosition({0.0f, 0.0f});
    }
    // With bounds from (-100, 0) to (300, 400) the centre is (100, 200) and the root goes to
    // (-100, -250), which leaves the fortress 50 units below the middle of the card.
    root->SetAnchoredPosition(-(centre + Vector2(0.0f, 50.0f)));
    if (_animateChange && _parentTransform.alive()) _parentTransform->gameObject()->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    ShowLoadedPreview();
}

// Gives each element an object with a local position, rotation and scale, and repeats the same
// transform in a Frame to measure it without asking the scene. The two must be changed together or
// the postcard no longer matches the picture. A missing or empty list is no work; a null parent
// throws.
void FortressPreview::LoadRecursively(const std::optional<std::vector<Models::BuildingElement>>& elements, Bounds& bounds,
                                      SceneObject* parentGo, const Frame& parentFrame, bool parentFlipX, bool parentFlipY,
                                      bool topLevel) {
    if (!parentGo) throw vx::ArgumentNullException("parentGo");
    if (!elements || elements->empty()) return;
    // Later kinds draw over earlier ones: blocks, then groups, animals and joints.
    std::vector<const Models::BuildingElement*> ordered;
    for (const auto& element : *elements) ordered.push_back(&element);
    // The sort is stable, so elements of one kind keep the design's order. Pointers are sorted,
    // which leaves the shared design untouched.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) { return a->Type < b->Type; });
    for (const Models::BuildingElement* element : ordered) {
        auto object = SceneObject::Create(vx::Format("{0} [{1}]", ToString(element->Type), element->ElementId), parentGo);
        auto rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta({0.0f, 0.0f});
        // An element is mirrored where its flag differs from the flip passed down by its parent.
        // In a flipped top-level group, a child with the flag set gets 1 and is mirrored by the
        // group alone; a child without it gets -1, which cancels the group's flip.
        const bool flipX = element->FlipX != parentFlipX, flipY = element->FlipY != parentFlipY;
        const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
        rect->gameObject()->transform().SetLocalScale({sx, sy, 1.0f});
        Vector2 position(element->OffsetX, element->OffsetY);
        // Elements inside a group are placed relative to it and the group already carries this
        // offset; applying it again would sink them.
        if (topLevel) position.y -= _verticalOffset;
        const Vector2 anchored = position * PixelPerUnit;
        rect->SetAnchoredPosition(anchored);
        rect->gameObject()->transform().SetLocalEulerAngles({0.0f, 0.0f, element->RotationZ});
        const Frame frame = parentFrame.Then(anchored, element->RotationZ, sx, sy);
        bounds.Add(frame.Map({}));
        switch (element->Type) {
        case BuildingElementType::Block: {
            // A failure costs this one block: it is logged and the remaining elements are still
            // built. The block then counts in the bounds by its position, added above.
            try {
                vx::ObjectRef<AssetsDatabase::StagedSprites> sprites;
                // The first staged sprite is used when the set loads, is not empty and is marked
                // for previews; otherwise the block's own object is copied.
                const bool pictured = ResourceManager::BuildingBlockSprites().TryGet(element->ElementId, sprites, this) &&
                                      sprites.alive() && !sprites->Sprites().empty() && sprites->UseInFortressPreview();
                if (pictured) {
                    auto image = object->AddComponent<Engine::Image>();
                    image->SetSprite(sprites->Sprites().front());
                    image->SetRaycastTarget(false);
                    image->SetNativeSize();
                } else {
                    const auto source = ResourceManager::BuildingBlocks().Get(element->ElementId, this, true);
                    Utils::ExtensionMethods::CreateUiCopy(source.get(), {}, object.get(), true, false);
                }
                // The size comes from the block's data, whichever picture was used. A width of 4
                // at 100 units is 4 x 100 x 0.375 = 150, so half is 75. All four corners are added
                // because after a rotation any of them can be the outermost.
                const auto block = Models::Caching::Cache::Manager().Get<Models::Block>(element->ElementId);
                const Vector2 half(block->Width * PixelPerUnit * kBlockUnit * 0.5f, block->Height * PixelPerUnit * kBlockUnit * 0.5f);
                for (const Vector2 corner : {Vector2(-half.x, -half.y), Vector2(half.x, -half.y), Vector2(-half.x, half.y), half})
                    bounds.Add(frame.Map(corner));
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(vx::Format("Unable to load Building Block graphics ({0}): {1}", element->ElementId, e.what()));
            }
            break;
        }
        case BuildingElementType::Group:
            // The group's points are brought into the root's frame through the group's own frame.
            LoadRecursively(element->Elements, bounds, object.get(), frame, flipX, flipY, false);
            break;
        case BuildingElementType::Animal: {
            // The preview is moved, not copied, so of two elements with the same animal the later
            // one gets it.
            for (const auto& animal : AnimalsPreview) {
                if (!animal.alive() || static_cast<std::int32_t>(animal->Animal) != element->ElementId) continue;
                animal->gameObject()->SetParent(object.get(), false);
                if (auto animalRect = animal->gameObject()->GetComponent<RectTransform>()) {
                    animalRect->SetAnchoredPosition({0.0f, AverageHalfAnimalBounds.y * 0.5f});
                }
                animal->gameObject()->SetActive(true);
                break;
            }
            // The first value is half the width and the second the full height: by default the box
            // runs from (-100, 0) to (100, 300), and the preview sits at half that height, 150.
            // The room is counted even when no preview matches.
            bounds.Add(frame.Map({-AverageHalfAnimalBounds.x, 0.0f}));
            bounds.Add(frame.Map(AverageHalfAnimalBounds));
            break;
        }
        // A joint counts in the bounds by its position alone, and a failed load is logged without
        // stopping the others.
        case BuildingElementType::Joint:
            try {
                const auto source = ResourceManager::JointBlocks().Get(element->ElementId, this, true);
                Utils::ExtensionMethods::CreateUiCopy(source.get(), {}, object.get(), true, false);
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(vx::Format("Unable to load Joint Block graphics ({0}): {1}", element->ElementId, e.what()));
            }
            break;
        }
    }
}

// The larger overflow ratio marks the tighter axis. A 400 x 300 picture in a 760 x 560 host has
// ratios of about -0.47 and -0.46, so the height decides: 560 / 300 = 1.87, and a tilt of 10 takes
// off an eighth, leaving about 1.63. Small pictures are thus enlarged. A size that is not positive
// returns the default scale without the tilt.
float FortressPreview::FitScale(Vector2 scaled, Vector2 parentSize, Vector2 defaultScale, int tilt) {
    if (scaled.x <= 0.0f || scaled.y <= 0.0f || parentSize.x <= 0.0f || parentSize.y <= 0.0f) return defaultScale.x;
    const Vector2 overflow = scaled - parentSize;
    const float fit = overflow.x / parentSize.x > overflow.y / parentSize.y ? parentSize.x / scaled.x * defaultScale.x
                                                                           : parentSize.y / scaled.y * defaultScale.y;
    return fit * (1.0f - std::abs(2.0f * static_cast<float>(tilt) / 160.0f));
}

void FortressPreview::ShowLoadedPreview() {
    if (IsDestroyed() || !gameObjectPtr()) return;
    _tilt = Engine::Random::Range(-10, 10);
    gameObjectPtr()->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(_tilt)});
    // A missing card or host counts as size zero, which makes FitScale fall back to the default
    // scale.
    const Vector2 postcard = Postcard.alive() ? Postcard->rect().size() : Vector2{};
    const Vector2 parent = _parentTransform.alive() ? _parentTransform->rect().size() : Vector2{};
    const float fit = FitScale(postcard * _defaultScale.x, parent, {_defaultScale.x, _defaultScale.y}, _tilt);
    gameObjectPtr()->transform().SetLocalScale({fit, fit, fit});
    // Brings the card to the middle by subtracting its own offset, enlarged by the fit: an offset
    // of 20 at a fit of 1.5 moves this object by 30.
    if (_ownTransform.alive() && Postcard.alive()) {
        GuiExtensions::SetAnchorsToCenter(_ownTransform.get());
        const Engine::Vector3 local = Postcard->gameObject()->transform().localPosition();
        _ownTransform->SetAnchoredPosition(_ownTransform->anchoredPosition() - Vector2(local.x, local.y) * fit);
        GuiExtensions::SetAnchorsToCorners(_ownTransform.get());
    }
    // The pins leave the card to take the inverse scale under this object, so they keep their size
    // whatever the fit: at 1.6 they get 0.625, and the product is 1.
    if (TopLeftPin.alive() && BottomRightPin.alive()) {
        for (const auto* pin : {&TopLeftPin, &BottomRightPin}) {
            (*pin)->gameObject()->SetParent(gameObjectPtr(), true);
            (*pin)->gameObject()->transform().SetLocalRotation(Engine::Quaternion::identity());
            (*pin)->gameObject()->transform().SetLocalScale({1.0f / fit, 1.0f / fit, 1.0f});
        }
    }
    // The pop-in starts once tilt, fit and pins are settled, so it is the finished picture that
    // grows.
    if (_animateChange && _parentTransform.alive()) {
        _parentTransform->gameObject()->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
        GuiExtensions::PopIn(_parentTransform->gameObjectPtr(), 0.3f, 0.05f);
    }
    // Listeners run last and can read the new tilt and scale, though a pop-in may still be under
    // way.
    Utils::ExtensionMethods::SafeInvoke(_fortressPreviewChanged);
}

void FortressPreview::ReleaseReferences() {
    Engine::Component::ReleaseReferences();
    _fortressPreviewChanged.Clear();
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::Controls::FortressPreview);
