/*
 * Builds, multiplies and compares 3x3 matrices stored row by row for row vectors. A
 * default-constructed matrix has unset elements, so the builders write all nine. Rotate makes a
 * separate rotation and multiplies it on the right, so it acts after what the matrix already does.
 */
#include "engine/core/Matrix3.h"

#include "engine/core/Vector3.h"

#include <cmath>

namespace Engine {

template <typename T> void Matrix3<T>::MakeIdentity() {
    SetData(1, 0, 0, 0, 1, 0, 0, 0, 1);
}

template <typename T> void Matrix3<T>::SetData(T m0, T m1, T m2, T m3, T m4, T m5, T m6, T m7, T m8) {
    m[0] = m0;
    m[1] = m1;
    m[2] = m2;
    m[3] = m3;
    m[4] = m4;
    m[5] = m5;
    m[6] = m6;
    m[7] = m7;
    m[8] = m8;
}

template <typename T> void Matrix3<T>::MakeRotationMatrix(T angle, T x, T y, T z) {
    Vector3<T> axis(x, y, z);
    axis.Normalize();
    if (axis.x == 0 && axis.y == 0 && axis.z == 0) {
        MakeIdentity();
        return;
    }
    // The angle is in radians.
    const T s = static_cast<T>(std::sin(static_cast<double>(angle)));
    const T c = static_cast<T>(std::cos(static_cast<double>(angle)));
    const T a[3] = {axis.x, axis.y, axis.z};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            // This assignment must come before the += and -= steps, which add the cosine to the
            // diagonal and the sine terms elsewhere.
            m[3 * r + k] = (1 - c) * a[r] * a[k];
        }
        m[4 * r] += c;
    }
    // A quarter turn about z ends with m[1] = 1 and m[3] = -1, so the row vector (1, 0, 0) becomes
    // (0, 1, 0).
    m[1] += s * a[2];
    m[2] -= s * a[1];
    m[3] -= s * a[2];
    m[5] += s * a[0];
    m[6] += s * a[1];
    m[7] -= s * a[0];
}

template <typename T> void Matrix3<T>::Rotate(T angle, T x, T y, T z) {
    Matrix3 rotation;
    rotation.MakeRotationMatrix(angle, x, y, z);
    *this = *this * rotation;
}

template <typename T> Matrix3<T> Matrix3<T>::operator*(const Matrix3& o) const {
    // A separate result keeps both operands intact while they are read, so a matrix can be
    // multiplied by itself.
    Matrix3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            result.m[3 * i + j] = m[3 * i] * o.m[j] + m[3 * i + 1] * o.m[3 + j] + m[3 * i + 2] * o.m[6 + j];
        }
    }
    return result;
}

template <typename T> Matrix3<T>& Matrix3<T>::operator*=(const Matrix3& o) {
    *this = *this * o;
    return *this;
}

template <typename T> bool Matrix3<T>::operator==(const Matrix3& o) const {
    for (int i = 0; i < 9; ++i) {
        if (m[i] != o.m[i]) {
            return false;
        }
    }
    return true;
}

template class Matrix3<float>;

} // namespace Engine
