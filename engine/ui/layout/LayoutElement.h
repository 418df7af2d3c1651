/*
 * Holds one object's wishes for its layout as plain fields, which LayoutUtility reads through the
 * two interfaces while the component is enabled. The getters return the fields as they are, and
 * the setters also mark the layout.
 */
#pragma once
// Overrides the sizes a rectangle asks its layout group for (a negative value says nothing), or
// takes it out of its group's layout altogether.

#include "engine/core/Component.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace Engine {

class LayoutElement final : public ComponentBase<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float minWidth() const override { return _minWidth; }
    void SetMinWidth(float value);
    float minHeight() const override { return _minHeight; }
    void SetMinHeight(float value);
    float preferredWidth() const override { return _preferredWidth; }
    void SetPreferredWidth(float value);
    float preferredHeight() const override { return _preferredHeight; }
    void SetPreferredHeight(float value);
    float flexibleWidth() const override { return _flexibleWidth; }
    void SetFlexibleWidth(float value);
    float flexibleHeight() const override { return _flexibleHeight; }
    void SetFlexibleHeight(float value);
    int layoutPriority() const override { return _layoutPriority; }
    void SetLayoutPriority(int value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();

    bool _ignoreLayout = false;
    // -1 in each size means no wish, so the next element on the object decides; 0 is a real wish
    // for no room.
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
    // Above the interface's default of 0, so a value set here beats that of a layout group on the
    // same object, even a larger one: 25 here wins over the group's 40.
    int _layoutPriority = 1;
};

} // namespace Engine
