/*
 * Converts between unit quaternions and 3x3 rotation matrices and blends two rotations. Build and
 * ConvertToMatrix share one layout, columns stored one after another, so each undoes the other up
 * to the quaternion's sign.
 */
#include "engine/core/Quaternion.h"

#include "engine/core/Matrix3.h"

#include <cmath>

namespace Engine {

template <typename T> void Quaternion<T>::Build(const Matrix3<T>& rotation) {
    const T* m = rotation.m;
    // R(i, j) reads row i, column j of the rotation as a column-vector matrix.
    auto R = [m](int i, int j) { return m[3 * j + i]; };
    // For a rotation the trace equals 4w² - 1, so a positive one means w is large enough to divide
    // by. Identity: trace 3, s = 0.25, w = 1.
    const T trace = m[0] + m[4] + m[8];
    if (trace > 0) {
        const T s = static_cast<T>(0.5) / std::sqrt(trace + 1);
        w = static_cast<T>(0.25) / s;
        x = (R(2, 1) - R(1, 2)) * s;
        y = (R(0, 2) - R(2, 0)) * s;
        z = (R(1, 0) - R(0, 1)) * s;
    } else if (m[0] > m[4] && m[0] > m[8]) {
        // Otherwise the largest diagonal entry picks the component to solve first, which keeps s
        // away from zero. A half turn about x has diagonal 1, -1, -1: s = 4, x = 1, w = 0.
        const T s = 2 * std::sqrt(1 + m[0] - m[4] - m[8]);
        x = s / 4;
        w = (R(2, 1) - R(1, 2)) / s;
        y = (R(0, 1) + R(1, 0)) / s;
        z = (R(0, 2) + R(2, 0)) / s;
    } else if (m[4] > m[8]) {
        const T s = 2 * std::sqrt(1 + m[4] - m[0] - m[8]);
        y = s / 4;
        w = (R(0, 2) - R(2, 0)) / s;
        x = (R(0, 1) + R(1, 0)) / s;
        z = (R(1, 2) + R(2, 1)) / s;
    } else {
        const T s = 2 * std::sqrt(1 + m[8] - m[0] - m[4]);
        z = s / 4;
        w = (R(1, 0) - R(0, 1)) / s;
        x = (R(0, 2) + R(2, 0)) / s;
        y = (R(1, 2) + R(2, 1)) / s;
    }
}

template <typename T> void Quaternion<T>::ConvertToMatrix(Matrix3<T>& out) const {
    T* m = out.m;
    m[0] = 1 - 2 * y * y - 2 * z * z;
    m[1] = 2 * x * y + 2 * z * w;
    m[2] = 2 * x * z - 2 * y * w;
    m[3] = 2 * x * y - 2 * z * w;
    m[4] = 1 - 2 * x * x - 2 * z * z;
    m[5] = 2 * y * z + 2 * x * w;
    m[6] = 2 * x * z + 2 * y * w;
    m[7] = 2 * y * z - 2 * x * w;
    m[8] = 1 - 2 * x * x - 2 * y * y;
}

template <typename T> Quaternion<T> Quaternion<T>::Slerp(const Quaternion& other, T t) const {
    Quaternion b = other;
    T d = Dot(other);
    // q and -q are the same rotation; negating one when the dot product is negative takes the
    // shorter arc.
    if (d < 0) {
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        d = -d;
    }
    // Below 0.95 the angle is over about 18 degrees, so sinTheta is well clear of zero. The linear
    // branch also takes dot products that rounding pushed above 1, where acos would give NaN.
    if (d < static_cast<T>(0.95)) {
        const double theta = std::acos(static_cast<double>(d));
        const double sinTheta = std::sin(theta);
        const double ka = std::sin((1.0 - t) * theta) / sinTheta;
        const double kb = std::sin(t * theta) / sinTheta;
        return Quaternion(static_cast<T>(x * ka + b.x * kb), static_cast<T>(y * ka + b.y * kb),
                          static_cast<T>(z * ka + b.z * kb), static_cast<T>(w * ka + b.w * kb));
    }
    // Nearly equal: blend linearly and renormalise.
    Quaternion r(x * (1 - t) + b.x * t, y * (1 - t) + b.y * t, z * (1 - t) + b.z * t, w * (1 - t) + b.w * t);
    const double length = std::sqrt(static_cast<double>(r.Dot(r)));
    // A zero-length blend, as from two zero quaternions, is returned undivided.
    if (length > 0) {
        r = Quaternion(static_cast<T>(r.x / length), static_cast<T>(r.y / length),
                       static_cast<T>(r.z / length), static_cast<T>(r.w / length));
    }
    return r;
}

// The header declares this instantiation extern and the member bodies are only here, so users of
// the float class link against this line.
template class Quaternion<float>;

} // namespace Engine
