/*
 * Arranges children in equal cells in two stages: the child count is first turned into the size
 * the group asks for, then the cells are applied to the children. The horizontal set step fixes
 * only anchors and sizes. Positions on both axes wait for the vertical step, because a flexible
 * grid needs its final width and height to know how many cells fit.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows give 2.33 and so 3 columns. The small
        // subtraction stops a float error just above a whole number from adding an empty column; 6
        // children in 3 rows stay at 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(fixed) - 0.001f));
    } else {
        minColumns = 1;
        // A flexible grid prefers a roughly square shape: 10 children have a root of about 3.16,
        // so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column counts one gap, and the last has none after it, so one spacing comes off. Three
    // columns of 100 with spacing 10 and padding 20 ask for 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(fixed) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // The row count depends on the width already assigned, so this must run after the
        // horizontal pass has set it. One spacing is added because n cells have n - 1 gaps: a
        // width of 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        // The 0.001 keeps such an exact fit from being floored to 2.
        const float width = rectTransform()->rect().width;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                            (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float minSpace = static_cast<float>(padding.vertical()) +
                           (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first, so the positioning pass can use them.
        for (RectTransform* child : children) {
            // With both anchors on the same point the parent's size no longer stretches the child,
            // so sizeDelta alone is its size.
            if (child->anchorMin() != Vector2(0, 1)) child->SetAnchorMin(Vector2(0, 1));
            if (child->anchorMax() != Vector2(0, 1)) child->SetAnchorMax(Vector2(0, 1));
            if (child->sizeDelta() != cellSize) child->SetSizeDelta(cellSize);
        }
        return;
    }
    if (count == 0) return;
    const Rect r = rectTransform()->rect();
    const int fixed = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixed;
        // Integer division rounded up: 7 children in 3 columns give 2 full rows plus 1 for the
        // remainder.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellCountX = fit(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellCountY = fit(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    // Splits the corner value into two flags: the remainder is 1 for the right-hand corners, the
    // quotient 1 for the lower ones. LowerLeft is 2, giving 0 and 1. Renumbering the enum would
    // break this.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Limits the counts to cells the children can occupy, so alignment works on the filled
        // block and not on empty columns. Two children in a grid with room for 5 columns use an
        // actualX of 2 and an actualY of 1.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, (count + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    const Vector2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 startOffset(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int posX, posY;
        if (startAxis == Axis::Horizontal) {
            // The index runs along the start axis and wraps: with 3 cells per row, child 5 lands
            // in column 2 of row 1.
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the position within the used cells for a right or lower start corner: with 3
        // columns in use, column 0 becomes 2.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, startOffset.x + (cellSize.x + spacing.x) * static_cast<float>(posX),
                          cellSize.x);
        SetChildAlongAxis(child, 1, startOffset.y + (cellSize.y + spacing.y) * static_cast<float>(posY),
                          cellSize.y);
    }
}

} // namespace engine
