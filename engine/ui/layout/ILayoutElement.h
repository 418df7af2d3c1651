#pragma once
// The two sides of automatic layout. A layout element tells the sizes it wants along each axis
// (minimum, preferred, and the share of the spare room it takes); a layout controller sets the
// sizes and places of rectangles (a group its children, a fitter its own rectangle). Layout is
// worked out per axis, horizontal first, since heights may depend on widths (wrapped text).

#include <cstdint>

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the sizes along that axis are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Negative: this element does not say.
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among several elements on one object, the highest priority that says a value wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called parents first.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // A digest of what the controller's result depends on besides its elements' sizes (its children
    // and their activity, its own or its parent's size); a change marks it for a rebuild.
    virtual std::uint64_t InputSignature() const { return 0; }
};

// Sets the sizes and places of its object's children.
class ILayoutGroup : public ILayoutController {};
// Sets the size of its own object's rectangle.
class ILayoutSelfController : public ILayoutController {};

// An element that the parent's group leaves out of its layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace Engine
