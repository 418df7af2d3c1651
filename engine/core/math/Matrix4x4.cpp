/*
 * Builds affine matrices from position, rotation and scale, multiplies and inverts them, and
 * applies them to points and vectors. Points take up the translation column, vectors do not.
 * Vectors stand on the right, so a * b applies b first and then a.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    // Each column is the image of one scaled axis: an x scale of 2 turned 90 degrees about z gives
    // (0, 2, 0).
    Vector3 cx = q * Vector3(s.x, 0.0f, 0.0f);
    Vector3 cy = q * Vector3(0.0f, s.y, 0.0f);
    Vector3 cz = q * Vector3(0.0f, 0.0f, s.z);
    Matrix4x4 r;
    r.m[0][0] = cx.x; r.m[1][0] = cx.y; r.m[2][0] = cx.z;
    r.m[0][1] = cy.x; r.m[1][1] = cy.y; r.m[2][1] = cy.z;
    r.m[0][2] = cz.x; r.m[1][2] = cz.y; r.m[2][2] = cz.z;
    r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
    // For a TRS matrix w is 1; at w = 0 the undivided point is returned.
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 Matrix4x4::TranslationOfProduct(const Matrix4x4& a, Vector3 translation) {
    // TRS's last column: the translation over a 1.
    const float column[4] = {translation.x, translation.y, translation.z, 1.0f};
    float out[3];
    for (int i = 0; i < 3; ++i) {
        float sum = 0.0f;
        // Must add in operator*'s order, from 0 up to k = 3: float sums depend on order, and the
        // result has to equal the product's last column exactly.
        for (int k = 0; k < 4; ++k) sum += a.m[i][k] * column[k];
        out[i] = sum;
    }
    return {out[0], out[1], out[2]};
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting in double precision; a singular matrix gives all zeros.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        // A zero scale on one axis ends here. A new matrix starts as identity, so the zeros must
        // be written out.
        if (std::fabs(a[pivot][col]) < 1e-30) {
            Matrix4x4 zero;
            for (auto& row : zero.m)
                for (float& v : row) v = 0.0f;
            return zero;
        }
        // Whole rows are swapped, right half included, so no reordering is left to undo at the
        // end.
        if (pivot != col)
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        double inv = 1.0 / a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            // Copied first, since the loop overwrites a[r][col] at j = col while later columns
            // still need it.
            double f = a[r][col];
            if (f == 0.0) continue;
            for (int j = 0; j < 8; ++j) a[r][j] -= f * a[col][j];
        }
    }
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = static_cast<float>(a[i][j + 4]);
    return r;
}

} // namespace Engine
