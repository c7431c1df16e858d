#pragma once
// A 3×4 affine map kept as plain rows, so per-texel transforms in the stamp loops inline fully.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

struct PaintAffine {
    /// Row-major: rows 0..2, columns 0..2 linear part, column 3 translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static PaintAffine FromMatrix(const Matrix4x4& matrix) {
        PaintAffine a;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) a.m[r][c] = matrix.values[c * 4 + r];
        return a;
    }
    /// The map doing `inner` first, then `outer`.
    static PaintAffine Compose(const PaintAffine& outer, const PaintAffine& inner) {
        PaintAffine r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = j == 3 ? outer.m[i][3] : 0.0f;
                for (int k = 0; k < 3; ++k) v += outer.m[i][k] * inner.m[k][j];
                r.m[i][j] = v;
            }
        }
        return r;
    }
    Vector3 Point(const Vector3& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vector3 Direction(const Vector3& d) const {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
};

} // namespace engine
