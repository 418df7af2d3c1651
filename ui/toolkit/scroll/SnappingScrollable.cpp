/*
 * Scrolls a row or column of cards and brings the selected one to a snap point. A drag moves
 * Content and tracks the card at the snap point; ending the drag selects that card, and Update
 * then glides it into place. Both ways of moving go through SetCurrentScroll, which also rescales
 * the cards by their distance and, with WrapAround, moves cards from one end to the other.
 * _isDragging blocks selection changes and the glide. After cards are added or removed,
 * UpdateAfterCollectionChanged has to run so that the standard size and backgrounds are renewed.
 */
#include "ui/toolkit/scroll/SnappingScrollable.h"

#include "runtime/exceptions/ElementNotFoundException.h"
#include "ui/toolkit/extensions/GuiExtensions.h"
#include "utils/extensions/EventExtensions.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "models/VexlingsEntity.h"

#include <algorithm>
#include <cmath>

namespace Vexlings::Game::Battlefield::GUI {

namespace {
// Slack for rounding when SetCurrentScroll checks whether a card has shrunk to its smallest size.
constexpr float kSizeTolerance = 1e-3f;
}

// Listeners are dropped together with the card references, so neither side keeps hold of the other
// after release.
void SnappingScrollable::ReleaseReferences() {
    Engine::ComponentBase<SnappingScrollable>::ReleaseReferences();
    BeginDrag.Clear();
    Dragging.Clear();
    EndDrag.Clear();
    _selectionChanged.Clear();
    _selectedElement = {};
    _centeredElement = {};
}

std::vector<Engine::SceneObject*> SnappingScrollable::ContentObjects() const {
    std::vector<Engine::SceneObject*> objects;
    if (!Content.alive() || !Content->gameObjectPtr()) return objects;
    Engine::SceneObject* holder = Content->gameObjectPtr();
    for (int i = 0; i < holder->childCount(); ++i)
        if (const auto child = holder->GetChild(i); child.alive()) objects.push_back(child.get());
    return objects;
}

// Lists the live cards that have a RectTransform, in sibling order. Wrapping reorders the
// siblings, so an index into this list is valid only until the next scroll.
std::vector<Engine::RectTransform*> SnappingScrollable::Children() const {
    std::vector<Engine::RectTransform*> children;
    if (!Content.alive() || !Content->gameObjectPtr()) return children;
    Engine::SceneObject* holder = Content->gameObjectPtr();
    for (int i = 0; i < holder->childCount(); ++i) {
        const auto child = holder->GetChild(i);
        if (!child.alive()) continue;
        if (const auto rect = child->GetComponent<Engine::RectTransform>()) children.push_back(rect.get());
    }
    return children;
}

float SnappingScrollable::AlongAxis(Engine::Vector2 value) const {
    return Direction == ScrollDirection::Horizontal ? value.x : value.y;
}

// The first live component implementing the interface stands for the card; null means the card has
// none.
ISelectableEntityRelatedUiElement* SnappingScrollable::ElementOf(const Engine::RectTransform* card) {
    if (!card || !card->gameObjectPtr()) return nullptr;
    for (const auto& component : card->gameObjectPtr()->components())
        if (!component->IsDestroyed())
            if (auto* element = dynamic_cast<ISelectableEntityRelatedUiElement*>(component.get())) return element;
    return nullptr;
}

// A card can have several highlightable components and all of them are told, while the selected
// state goes to the one element ElementOf finds.
void SnappingScrollable::TellSelection(Engine::RectTransform* card, bool selected) {
    if (!card || card->IsDestroyed() || !card->gameObjectPtr()) return;
    if (auto* element = ElementOf(card)) element->SetSelected(selected);
    for (const auto& component : card->gameObjectPtr()->components())
        if (!component->IsDestroyed())
            if (auto* highlightable = dynamic_cast<IHighlightable*>(component.get())) highlightable->SetIsHighlighted(selected);
}

Engine::RectTransform* SnappingScrollable::SelectedElement() const {
    return _selectedElement.alive() ? _selectedElement.get() : nullptr;
}

// Does nothing during a drag or when the card is already selected. Otherwise the old card is told
// first, then the new one, then the listeners. A destroyed selection reads as null, so it is not
// told, and selecting null after it raises no event.
void SnappingScrollable::SetSelectedElement(Engine::RectTransform* value) {
    if (_isDragging || value == SelectedElement()) return;
    Engine::RectTransform* previous = SelectedElement();
    _selectedElement = vx::ObjectRef<Engine::RectTransform>(value);
    // The card an entity view asked for is told once; its own request back finds it selected.
    if (previous) TellSelection(previous, false);
    if (value) TellSelection(value, true);
    Utils::ExtensionMethods::SafeInvoke(_selectionChanged, SelectedElement());
}

ISelectableEntityRelatedUiElement* SnappingScrollable::SelectedButton() const { return ElementOf(SelectedElement()); }

// An element that is not an engine component clears the selection, just as null does.
void SnappingScrollable::SetSelectedButton(ISelectableEntityRelatedUiElement* value) {
    SetSelectedElement(value && dynamic_cast<Engine::Component*>(value) ? value->ElementTransform() : nullptr);
}

std::shared_ptr<Models::VexlingsEntity> SnappingScrollable::SelectedEntity() const {
    ISelectableEntityRelatedUiElement* button = SelectedButton();
    return button ? button->RelatedVexlingsEntity() : nullptr;
}

// Null clears the selection. An entity without a card throws and leaves the selection as it was,
// because the lookup comes before any change.
void SnappingScrollable::SetSelectedEntity(std::shared_ptr<Models::VexlingsEntity> value) {
    if (!value) {
        SetSelectedElement(nullptr);
        return;
    }
    ISelectableEntityRelatedUiElement* button = GetButton(value->Id(), false);
    if (!button)
        throw vx::InvalidOperationException(vx::Format(
            "Unable to select entity \"{0}\" because there is no RadioButton associated with.", value->Name().value_or("")));
    SetSelectedButton(button);
}

// The first card in sibling order with a matching id wins. Cards without an element or an entity
// are passed over.
ISelectableEntityRelatedUiElement* SnappingScrollable::GetButton(std::int32_t id, bool throwExceptionIfNotFound) const {
    for (Engine::RectTransform* card : Children())
        if (auto* element = ElementOf(card))
            if (auto entity = element->RelatedVexlingsEntity(); entity && entity->Id() == id) return element;
    if (throwExceptionIfNotFound)
        throw Exceptions::ElementNotFoundException("Cannot find any Ui Element related to an entity with id " +
                                                   std::to_string(id));
    return nullptr;
}

// Also hides the placeholder again once there are cards. The result is true only when the list is
// empty and a placeholder exists to be shown.
bool SnappingScrollable::CheckForPlaceholderNeed() {
    const bool empty = Children().empty();
    if (_emptyCollectionPlaceholder.alive()) _emptyCollectionPlaceholder->SetActive(empty);
    return empty && _emptyCollectionPlaceholder.alive();
}

void SnappingScrollable::UpdateAfterCollectionChanged() {
    ResetStandardElementSize();
    if (AlternateBackgrounds.empty()) return;
    const std::vector<Engine::RectTransform*> children = Children();
    // Backgrounds repeat in order: with two sprites, cards 0, 2 and 4 get the first and cards 1
    // and 3 the second. Cards without an image still use up their turn.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (const auto image = children[i]->gameObjectPtr()->GetComponent<Engine::Image>())
            image->SetSprite(AlternateBackgrounds[i % AlternateBackgrounds.size()]);
}

// Stops at the ends even with WrapAround: with five cards and the last selected, an offset of 1
// gives index 5 and is ignored. Without a selection the offset is not used, and the first card, or
// the middle one when wrapping, is chosen.
void SnappingScrollable::SelectNext(int offset) {
    const std::vector<Engine::RectTransform*> children = Children();
    if (children.empty()) return;
    Engine::RectTransform* selected = SelectedElement();
    if (!selected) {
        SetSelectedElement(children[WrapAround ? children.size() / 2 : 0]);
        return;
    }
    const auto at = std::find(children.begin(), children.end(), selected);
    if (at == children.end()) return;
    // Signed arithmetic, so that a step back from the first card gives -1 and fails the range
    // check instead of becoming a huge index.
    const auto index = static_cast<std::ptrdiff_t>(at - children.begin()) + offset;
    if (index >= 0 && index < static_cast<std::ptrdiff_t>(children.size())) SetSelectedElement(children[static_cast<std::size_t>(index)]);
}

float SnappingScrollable::CurrentScroll() const {
    return Content.alive() ? AlongAxis(Content->anchoredPosition()) : 0.0f;
}

// Moves the content, rescales the cards and, when wrapping, moves at most one card to the other
// end. With a smallest size of 120 and a spacing of 10, a drag of more than 130 is needed. At 135
// to the left, the front card goes to the back, the content shifts right by 130 so the other cards
// stay where they were on screen, and 5 remains in _wrapDrag.
void SnappingScrollable::SetCurrentScroll(float value) {
    if (!Content.alive()) return;
    const float old = CurrentScroll();
    Engine::Vector2 position = Content->anchoredPosition();
    (Direction == ScrollDirection::Horizontal ? position.x : position.y) = value;
    Content->SetAnchoredPosition(position);
    AdjustElementsSize();
    if (!WrapAround) return;

    _wrapDrag += old - value;
    const float threshold = MinScale * AlongAxis(_standardElementSize);
    if (std::abs(_wrapDrag) <= threshold + _spacing) return;
    const std::vector<Engine::RectTransform*> children = Children();
    if (children.empty()) return;
    const bool vertical = Direction == ScrollDirection::Vertical;
    // Horizontal content moving left gives a positive _wrapDrag, vertical content moving up a
    // negative one. In both cases the front card is the one leaving.
    const bool first = vertical ? _wrapDrag <= 0.0f : _wrapDrag >= 0.0f;
    Engine::RectTransform* card = first ? children.front() : children.back();
    const float size = AlongAxis(card->rect().size());
    // The distance is used up even when the card then stays, so the next attempt comes after about
    // another card length of dragging.
    _wrapDrag -= std::copysign(size + _spacing, _wrapDrag);
    // Only a card at its smallest leaves its end: a larger one is still in view.
    if (std::abs(size - threshold) > kSizeTolerance) return;
    const float shift = size + _spacing;
    Engine::Vector2 content = Content->anchoredPosition();
    if (first) {
        card->gameObjectPtr()->SetAsLastSibling();
        (vertical ? content.y : content.x) += vertical ? -shift : shift;
    } else {
        card->gameObjectPtr()->SetAsFirstSibling();
        (vertical ? content.y : content.x) += vertical ? shift : -shift;
    }
    Content->SetAnchoredPosition(content);
}

// Converts SnapPoint into the content's coordinates, where card positions can be compared with it.
// Horizontally, a SnapPoint of 300 and a left offset of -500 give 800. Vertically the sign is
// turned, because y falls towards the bottom: 300 with a top offset of 500 gives -800.
float SnappingScrollable::RelativeSnapPoint() const {
    if (!Content.alive()) return SnapPoint;
    return Direction == ScrollDirection::Horizontal ? SnapPoint - Content->offsetMin().x : -SnapPoint - Content->offsetMax().y;
}

// A card has full size at the snap point and shrinks linearly to MinScale at the reference
// distance, which can differ per side. With MinScale 0.5 and a reference of 400, a card 100 away
// has t = 0.25 and scale 0.875, so 240 becomes 210. Cards without a LayoutElement keep their size.
void SnappingScrollable::AdjustElementsSize() {
    if (MinScale == 1.0f) return;
    const float snap = RelativeSnapPoint();
    for (Engine::RectTransform* card : Children()) {
        const float distance = snap - AlongAxis(card->anchoredPosition());
        const float reference = distance > 0.0f ? RightOrBottomMinScaleDistance : LeftOrTopMinScaleDistance;
        const float t = std::clamp(std::abs(distance) / reference, 0.0f, 1.0f);
        const float scale = MinScale + (1.0f - MinScale) * (1.0f - t);
        if (const auto layout = card->gameObjectPtr()->GetComponent<Engine::LayoutElement>()) {
            layout->SetPreferredWidth(scale * _standardElementSize.x);
            layout->SetPreferredHeight(scale * _standardElementSize.y);
        }
    }
}

// Takes the last card's preferred size as the standard for all cards, or 240 by 240 if it has no
// LayoutElement. This has to precede AdjustElementsSize, which multiplies by it. Without cards the
// former size stays.
void SnappingScrollable::ResetStandardElementSize() {
    const std::vector<Engine::RectTransform*> children = Children();
    if (children.empty()) return;
    _standardElementSize = Engine::Vector2(240.0f, 240.0f);
    if (const auto layout = children.back()->gameObjectPtr()->GetComponent<Engine::LayoutElement>())
        _standardElementSize = Engine::Vector2(layout->preferredWidth(), layout->preferredHeight());
    // Distance gathered with the former cards and sizes must not trigger a wrap among the new
    // ones.
    _wrapDrag = 0.0f;
    AdjustElementsSize();
}

// Returns the first card whose far edge reaches the snap point. For cards spanning 0 to 240 and
// 250 to 490, a snap point of 245 lies in the gap and gives the second. Past the last card, the
// last one is returned.
Engine::RectTransform* SnappingScrollable::FindCenteredElement() const {
    const std::vector<Engine::RectTransform*> children = Children();
    if (children.empty()) return nullptr;
    const float snap = RelativeSnapPoint();
    for (Engine::RectTransform* card : children) {
        if (Direction == ScrollDirection::Horizontal ? card->offsetMax().x >= snap : card->offsetMin().y <= snap)
            return card;
    }
    return children.back();
}

void SnappingScrollable::OnBeginDrag(Engine::PointerEventData&) {
    _isDragging = true;
    // Asked for while the drag mark is set, so the selection stays until the drag ends.
    SetSelectedElement(nullptr);
    Utils::ExtensionMethods::SafeInvoke(BeginDrag, this);
}

// Dragging listeners run after the scroll but before _centeredElement is updated. The tracked card
// is what OnEndDrag selects.
void SnappingScrollable::OnDrag(Engine::PointerEventData& eventData) {
    SetCurrentScroll(CurrentScroll() + AlongAxis(eventData.delta));
    Engine::RectTransform* centered = FindCenteredElement();
    Utils::ExtensionMethods::SafeInvoke(Dragging, this);
    if (centered && centered != (_centeredElement.alive() ? _centeredElement.get() : nullptr)) {
        _centeredElement = vx::ObjectRef<Engine::RectTransform>(centered);
        if (AutoSelectOnPassage) SetSelectedElement(centered);
    }
}

void SnappingScrollable::OnEndDrag(Engine::PointerEventData&) {
    Utils::ExtensionMethods::SafeInvoke(EndDrag, this);
    // The mark is cleared after the EndDrag listeners, so a selection they ask for is refused, and
    // before the selection below, which would otherwise be refused too.
    _isDragging = false;
    if (_centeredElement.alive()) SetSelectedElement(_centeredElement.get());
}

void SnappingScrollable::Start() {
    // The spacing comes from the layout group, so that the shift made when wrapping matches the
    // real gap between cards.
    if (Content.alive())
        if (const auto group = Content->gameObjectPtr()->GetComponent<Engine::HorizontalOrVerticalLayoutGroup>())
            _spacing = group->spacing();
    const std::vector<Engine::RectTransform*> children = Children();
    if (children.empty()) {
        CheckForPlaceholderNeed();
        return;
    }
    if (Engine::RectTransform* stored = SelectedElement()) {
        // Raised again with none, then with the card, so listeners set up since hear of it.
        SetSelectedElement(nullptr);
        SetSelectedElement(stored);
    } else {
        // With wrapping, starting in the middle leaves cards on both sides of the snap point.
        SetSelectedElement(children[WrapAround ? children.size() / 2 : 0]);
    }
    ResetStandardElementSize();
}

// Glides the selected card to the snap point, frame by frame. It rests during a drag, while the
// card is inactive, and once the card is less than one unit away, which keeps it from trembling
// around the target.
void SnappingScrollable::Update() {
    Engine::RectTransform* selected = SelectedElement();
    if (!selected || _isDragging || !selected->gameObjectPtr() || !selected->gameObjectPtr()->activeInHierarchy()) return;
    const float distance = RelativeSnapPoint() - AlongAxis(selected->anchoredPosition());
    if (std::abs(distance) < 1.0f) return;
    // Limiting the step to the remaining distance prevents overshooting. At a distance of -50, a
    // speed of 1000 and a frame of 0.02 s, the scroll value falls by 20.
    const float step = std::min(std::abs(distance), MaxScrollSpeed * Engine::Time::deltaTime());
    SetCurrentScroll(CurrentScroll() + std::copysign(step, distance));
}

} // namespace Vexlings::Game::Battlefield::GUI

VX_COMPONENT_FIELDS(Vexlings::Game::Battlefield::GUI::SnappingScrollable);
