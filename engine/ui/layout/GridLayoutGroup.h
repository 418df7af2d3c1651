#pragma once
// Lays the children out in cells of one size, row by row from the upper left corner, with as many
// columns as fit (or a fixed number of columns or rows).

#include "engine/core/math/Vector2.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Engine {

class GridLayoutGroup final : public ComponentBase<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    template <class V>
    static void Fields(V& v) {
        LayoutGroup::Fields(v);
        v.Value("cellSize", &GridLayoutGroup::_cellSize);
        v.Value("spacing", &GridLayoutGroup::_spacing);
        v.Value("constraint", &GridLayoutGroup::_constraint);
        v.Value("constraintCount", &GridLayoutGroup::_constraintCount);
    }

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 value);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 value);
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint value);
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    int ColumnCount() const;

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace Engine
