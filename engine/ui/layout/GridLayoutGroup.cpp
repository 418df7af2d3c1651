/*
 * Reports the grid's size for each axis, then places the children in equal cells. Order matters:
 * with a flexible constraint the column count comes from the rectangle's current width, so the
 * width has to be settled before the vertical input and the placement are worked out. Both of
 * those steps use ColumnCount, so that the reported height and the placed rows agree.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void GridLayoutGroup::SetCellSize(Vector2 value) {
    if (value.x == _cellSize.x && value.y == _cellSize.y) return;
    _cellSize = value;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 value) {
    if (value.x == _spacing.x && value.y == _spacing.y) return;
    _spacing = value;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint value) {
    if (_constraint == value) return;
    _constraint = value;
    SetDirty();
}

void GridLayoutGroup::SetConstraintCount(int value) {
    // At least 1, since the count serves as a divisor when rows are fixed.
    value = std::max(1, value);
    if (_constraintCount == value) return;
    _constraintCount = value;
    SetDirty();
}

int GridLayoutGroup::ColumnCount() const {
    int count = static_cast<int>(rectChildren().size());
    if (_constraint == Constraint::FixedColumnCount) return _constraintCount;
    if (_constraint == Constraint::FixedRowCount)
        return std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount))));
    RectTransform* own = rectTransform();
    float width = own ? own->rect().width : 0.0f;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320, no
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
    // being rounded down to 2.
    int fit = static_cast<int>(std::floor((width - padding().horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(_constraintCount) - 0.001f));
    } else {
        // A flexible grid can shrink to one column and prefers as many columns as rows, roughly: 7
        // children ask for ceil(2.65) = 3 columns, 320 wide with cells of 100 and spacing 10.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    SetLayoutInputForAxis(padding().horizontal() + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          padding().horizontal() + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int columns = ColumnCount();
    // The small subtraction stops a quotient a hair above a whole number from adding an empty row.
    int rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns) - 0.001f));
    float minSpace = padding().vertical() + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    // Sizes go out along the horizontal pass, places once both are known.
    const auto& children = rectChildren();
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    int count = static_cast<int>(children.size());
    // Caps the columns at the number of children, so 2 children with room for 5 are aligned as a
    // block of 2.
    int columns = std::min(ColumnCount(), std::max(1, count));
    int rows = std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns) - 0.001f)));
    Vector2 required{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 goes to column 4 % 3 = 1 and row 4 / 3 = 1.
        int column = i % columns, row = i / columns;
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * column, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * row, _cellSize.y);
    }
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::GridLayoutGroup);
