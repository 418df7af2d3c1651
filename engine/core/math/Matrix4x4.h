#pragma once
// 4x4 float matrix (column vectors, m[row][col]) for transform chains and camera projections.

#include "engine/core/math/Quaternion.h"

namespace Engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

    float operator()(int row, int col) const { return m[row][col]; }
    float& operator()(int row, int col) { return m[row][col]; }

    Vector3 MultiplyPoint(Vector3 p) const;      // full projective transform
    Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine part only
    Vector3 MultiplyVector(Vector3 v) const;     // no translation
    Matrix4x4 inverse() const;
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    // The translation column of a * TRS(translation, r, s) for any r and s, summed in the order the
    // product sums it, so the two agree bit for bit.
    static Vector3 TranslationOfProduct(const Matrix4x4& a, Vector3 translation);
};

} // namespace Engine
