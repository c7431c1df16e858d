#pragma once
// Where content sits inside a rect: rows upper, middle, lower; columns left, center, right.
// (value % 3) is the column and (value / 3) the row, which layout code relies on.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

} // namespace engine
