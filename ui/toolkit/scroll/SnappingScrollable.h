#pragma once
// A carousel of equally sized cards: a drag moves the strip along one axis; when it ends, the card
// that passed the snap point becomes the selection and the strip glides until that card sits on
// the snap point. Cards shrink with their distance from the snap point, and with wrap-around the
// strip is endless (a card leaving one end at its smallest moves to the other end). Entity views
// inside it use it as their selection collection; the list filling refreshes it.

#include "ui/toolkit/selection/SelectionInterfaces.h"
#include "ui/toolkit/scroll/ScrollDirection.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/math/Vector2.h"
#include "engine/ui/events/EventInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace Vexlings::Game::Battlefield::GUI {

class SnappingScrollable final : public Engine::ComponentBase<SnappingScrollable>,
                                 public Engine::IBeginDragHandler,
                                 public Engine::IDragHandler,
                                 public Engine::IEndDragHandler,
                                 public ISelectableUiCollection {
public:
    vx::Event<SnappingScrollable*> BeginDrag;
    vx::Event<SnappingScrollable*> Dragging;
    vx::Event<SnappingScrollable*> EndDrag;

    // The rectangle whose children are the cards (set on the template).
    vx::ObjectRef<Engine::RectTransform> Content;
    ScrollDirection Direction = ScrollDirection::Vertical;
    bool WrapAround = true;
    // Where the selected card comes to rest along the axis, in the carousel's units.
    float SnapPoint = 0.0f;
    // Backgrounds given to the cards in turn.
    std::vector<vx::ObjectRef<Engine::Sprite>> AlternateBackgrounds;
    // The scale of a card far from the snap point.
    float MinScale = 0.5f;
    // How far from the snap point a card reaches MinScale, past it and before it.
    float RightOrBottomMinScaleDistance = 200.0f;
    float LeftOrTopMinScaleDistance = 400.0f;
    // Gliding speed, units per second of game time.
    float MaxScrollSpeed = 800.0f;
    bool AutoSelectOnPassage = false;
    vx::ObjectRef<Engine::SceneObject> _emptyCollectionPlaceholder;

    template <class V>
    static void Fields(V& v) {
        v.Link("Content", &SnappingScrollable::Content);
        v.Value("Direction", &SnappingScrollable::Direction);
        v.Value("WrapAround", &SnappingScrollable::WrapAround);
        v.Value("SnapPoint", &SnappingScrollable::SnapPoint);
        v.Asset("AlternateBackgrounds", &SnappingScrollable::AlternateBackgrounds);
        v.Value("MinScale", &SnappingScrollable::MinScale);
        v.Value("RightOrBottomMinScaleDistance", &SnappingScrollable::RightOrBottomMinScaleDistance);
        v.Value("LeftOrTopMinScaleDistance", &SnappingScrollable::LeftOrTopMinScaleDistance);
        v.Value("MaxScrollSpeed", &SnappingScrollable::MaxScrollSpeed);
        v.Value("AutoSelectOnPassage", &SnappingScrollable::AutoSelectOnPassage);
        v.Link("EmptyCollectionPlaceholder", &SnappingScrollable::_emptyCollectionPlaceholder);
    }

    SnappingScrollable() = default;

    Engine::RectTransform* SelectedElement() const override;
    // Ignored during a drag; the old card hears of its deselection before the new one of its selection.
    void SetSelectedElement(Engine::RectTransform* value) override;
    ISelectableEntityRelatedUiElement* SelectedButton() const override;
    void SetSelectedButton(ISelectableEntityRelatedUiElement* value) override;
    std::shared_ptr<Models::VexlingsEntity> SelectedEntity() const override;
    // An entity without a card is an InvalidOperationException.
    void SetSelectedEntity(std::shared_ptr<Models::VexlingsEntity> value) override;
    vx::Event<Engine::RectTransform*>& SelectionChanged() override { return _selectionChanged; }

    // The first card whose entity has the id (entities are matched by id alone).
    ISelectableEntityRelatedUiElement* GetButton(std::int32_t id, bool throwExceptionIfNotFound) const;
    // The first card whose view of entities of T holds one with the entity's id; none for no entity
    // or no content.
    template <class T>
    Engine::SceneObject* FindChild(const std::shared_ptr<T>& relatedEntity) const {
        if (!relatedEntity) return nullptr;
        for (Engine::SceneObject* child : ContentObjects())
            for (const auto& component : child->components()) {
                if (component->IsDestroyed()) continue;
                const auto* view = dynamic_cast<const IEntityRelatedUiElement<T>*>(component.get());
                if (view && view->RelatedEntity() && view->RelatedEntity()->Id() == relatedEntity->Id()) return child;
            }
        return nullptr;
    }
    bool CheckForPlaceholderNeed() override;
    // After cards were added or removed: measures the card size again and gives out the backgrounds.
    void UpdateAfterCollectionChanged();
    // The card `offset` places after the selected one; without a selection the middle card with
    // wrap-around, else the first.
    void SelectNext(int offset);

    // The content's position along the axis; setting it rescales the cards and, with wrap-around,
    // moves a card that left one end at its smallest to the other end.
    float CurrentScroll() const;
    void SetCurrentScroll(float value);
    // The snap point in the content's coordinates.
    float RelativeSnapPoint() const;
    bool IsDragging() const noexcept { return _isDragging; }
    Engine::Vector2 StandardElementSize() const noexcept { return _standardElementSize; }

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    void Start() override;
    void Update() override;
    void ReleaseReferences() override;

private:
    std::vector<Engine::RectTransform*> Children() const;
    // The content's children, none without content.
    std::vector<Engine::SceneObject*> ContentObjects() const;
    float AlongAxis(Engine::Vector2 value) const;
    void AdjustElementsSize();
    void ResetStandardElementSize();
    Engine::RectTransform* FindCenteredElement() const;
    static ISelectableEntityRelatedUiElement* ElementOf(const Engine::RectTransform* card);
    static void TellSelection(Engine::RectTransform* card, bool selected);

    bool _isDragging = false;
    Engine::Vector2 _standardElementSize{240.0f, 240.0f};
    vx::ObjectRef<Engine::RectTransform> _centeredElement;
    float _wrapDrag = 0.0f;
    float _spacing = 0.0f;
    vx::ObjectRef<Engine::RectTransform> _selectedElement;
    vx::Event<Engine::RectTransform*> _selectionChanged;
};

} // namespace Vexlings::Game::Battlefield::GUI
