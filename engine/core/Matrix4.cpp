/*
 * Builds, combines, splits and inverts 4x4 transforms for row vectors. Builders overwrite the
 * whole matrix, while Rotate, Scale and the compound products multiply on the right, so the new
 * step acts after the existing ones. Rotations are computed by Matrix3 and widened here. Inversion
 * rests on GetCofactor, which also supplies the determinant.
 */
#include "engine/core/Matrix4.h"

#include "engine/core/Matrix3.h"

#include <cmath>

namespace Engine {

namespace {

// Absolute limit on the determinant, not scaled to the size of the elements.
constexpr float kEpsilon = 1.1920929e-07f;

} // namespace

template <typename T> Matrix4<T>::Matrix4(bool identity) {
    for (T& e : m) {
        e = 0;
    }
    if (identity) {
        m[0] = m[5] = m[10] = m[15] = 1;
    }
}

template <typename T> void Matrix4<T>::MakeIdentity() {
    *this = Matrix4(true);
}

// Sets the last row and column too, so any earlier translation or projection is lost.
template <typename T> void Matrix4<T>::BuildFromMatrix3(const Matrix3<T>& m3) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m[4 * r + c] = m3.m[3 * r + c];
        }
        m[4 * r + 3] = 0;
    }
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

template <typename T> Matrix4<T> Matrix4<T>::GetTranslationMatrix(T x, T y, T z) {
    Matrix4 result(true);
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

template <typename T> Matrix4<T> Matrix4<T>::GetScalingMatrix(T x, T y, T z) {
    Matrix4 result(true);
    result.m[0] = x;
    result.m[5] = y;
    result.m[10] = z;
    return result;
}

template <typename T> void Matrix4<T>::MakeRotationMatrix(T angle, T x, T y, T z) {
    Matrix3<T> rotation;
    rotation.MakeRotationMatrix(angle, x, y, z);
    BuildFromMatrix3(rotation);
}

template <typename T> void Matrix4<T>::Rotate(T angle, T x, T y, T z) {
    Matrix4 rotation;
    rotation.MakeRotationMatrix(angle, x, y, z);
    *this = *this * rotation;
}

// The scaling comes last, so it also stretches the translation: an x offset of 3 scaled by 2
// becomes 6.
template <typename T> void Matrix4<T>::Scale(T x, T y, T z) {
    *this = *this * GetScalingMatrix(x, y, z);
}

template <typename T> Matrix4<T> Matrix4<T>::operator*(const Matrix4& o) const {
    // The product is built apart from both operands, which lets the callers here assign it back to
    // *this.
    Matrix4 result;
    const T* b = o.m;
    for (int i = 0; i < 4; ++i) {
        const T* a = m + 4 * i;
        for (int j = 0; j < 4; ++j) {
            result.m[4 * i + j] = a[0] * b[j] + a[1] * b[4 + j] + a[2] * b[8 + j] + a[3] * b[12 + j];
        }
    }
    return result;
}

template <typename T> Matrix4<T> Matrix4<T>::operator*(const Matrix3<T>& o) const {
    // Widening gives the 3x3 operand a zero translation, but the left matrix's own translation
    // still gets transformed by it.
    Matrix4 wide;
    wide.BuildFromMatrix3(o);
    return *this * wide;
}

template <typename T> Matrix4<T>& Matrix4<T>::operator*=(const Matrix4& o) {
    *this = *this * o;
    return *this;
}

template <typename T> Matrix4<T>& Matrix4<T>::operator*=(const Matrix3<T>& o) {
    *this = *this * o;
    return *this;
}

// Exact comparison without tolerance: results that differ by rounding are unequal, and a NaN
// element makes a matrix unequal even to itself.
template <typename T> bool Matrix4<T>::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) {
            return false;
        }
    }
    return true;
}

template <typename T> void Matrix4<T>::MakePerspectiveProjectionMatrix(T fovY, T aspect, T zNear, T zFar) {
    // fovY is the full vertical angle in radians; a quarter turn gives f = 1.
    const double f = 1.0 / std::tan(static_cast<double>(fovY) * 0.5);
    *this = Matrix4(false);
    m[0] = static_cast<T>(f / aspect);
    m[5] = static_cast<T>(f);
    m[10] = (zNear + zFar) / (zNear - zFar);
    // Puts -z into w, so the later division by w shrinks distant points. With zNear = 1 and zFar =
    // 3, m[10] is -2 and m[14] is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    m[11] = -1;
    m[14] = static_cast<T>(2.0 * zNear * zFar / (static_cast<double>(zNear) - zFar));
}

template <typename T> void Matrix4<T>::MakeOrthogonalProjectionMatrix(T width, T height, T zNear, T zFar) {
    *this = Matrix4(false);
    m[0] = 2 / width;
    m[5] = 2 / height;
    // The view looks down negative z. With zNear = 1 and zFar = 5, m[10] and m[14] are both -0.25,
    // so z = -1 maps to 0 and z = -5 to 1.
    m[10] = 1 / (zNear - zFar);
    m[14] = zNear / (zNear - zFar);
    m[15] = 1;
}

template <typename T>
void Matrix4<T>::MakeLookAtViewMatrix(const Vector3<T>& eye, const Vector3<T>& target, const Vector3<T>& up) {
    // Points from the target back to the eye, because the camera looks along its negative z axis.
    Vector3<T> d = eye - target;
    d.Normalize();
    // up need not be perpendicular to the view direction, but it must not be parallel to it: the
    // cross product would be zero and leave no x axis.
    Vector3<T> x = up.Cross(d);
    x.Normalize();
    // Already of unit length, since d and x are perpendicular unit vectors.
    const Vector3<T> y = d.Cross(x);
    // The camera axes fill the columns, so multiplying a row vector takes its dot product with
    // each axis. The last row then moves the eye to the origin.
    m[0] = x.x;
    m[4] = x.y;
    m[8] = x.z;
    m[1] = y.x;
    m[5] = y.y;
    m[9] = y.z;
    m[2] = d.x;
    m[6] = d.y;
    m[10] = d.z;
    m[3] = m[7] = m[11] = 0;
    m[12] = -x.Dot(eye);
    m[13] = -y.Dot(eye);
    m[14] = -d.Dot(eye);
    m[15] = 1;
}

template <typename T>
void Matrix4<T>::Decompose(Vector3<T>& translation, Matrix3<T>& rotation, Vector3<T>& scale) const {
    translation = Vector3<T>(m[12], m[13], m[14]);
    T s[3];
    for (int r = 0; r < 3; ++r) {
        const T* row = m + 4 * r;
        // Each row is a rotation row times its scale, so its length is the scale: (0, 2, 0) splits
        // into 2 and (0, 1, 0). Lengths are never negative, so a mirroring stays in the rotation
        // part.
        s[r] = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        for (int c = 0; c < 3; ++c) {
            // A collapsed axis has no direction to recover; leave it zero.
            rotation.m[3 * r + c] = s[r] != 0 ? row[c] / s[r] : 0;
        }
    }
    scale = Vector3<T>(s[0], s[1], s[2]);
}

template <typename T> T Matrix4<T>::GetCofactor(int row, int column) const {
    int r[3];
    int c[3];
    for (int i = 0; i < 3; ++i) {
        // Takes the other three indices in wrapped order: row 1 gives 2, 3, 0. Rotating three
        // items is an even permutation, so the minor keeps its sign. Row indices are multiplied by
        // 4 to serve as offsets into m.
        r[i] = ((row + 1 + i) & 3) * 4;
        c[i] = (column + 1 + i) & 3;
    }
    const T minor = m[r[0] + c[0]] * (m[r[1] + c[1]] * m[r[2] + c[2]] - m[r[1] + c[2]] * m[r[2] + c[1]]) -
                    m[r[0] + c[1]] * (m[r[1] + c[0]] * m[r[2] + c[2]] - m[r[1] + c[2]] * m[r[2] + c[0]]) +
                    m[r[0] + c[2]] * (m[r[1] + c[0]] * m[r[2] + c[1]] - m[r[1] + c[1]] * m[r[2] + c[0]]);
    return ((row + column) & 1) ? -minor : minor;
}

template <typename T> T Matrix4<T>::GetDeterminant() const {
    return m[0] * GetCofactor(0, 0) + m[1] * GetCofactor(0, 1) + m[2] * GetCofactor(0, 2) +
           m[3] * GetCofactor(0, 3);
}

template <typename T> Matrix4<T> Matrix4<T>::GetInversed() const {
    const T d = GetDeterminant();
    // A small uniform scale can fall under this limit: 0.004 has determinant 0.000000064. Callers
    // that must tell an inverse from the unchanged matrix have to check the determinant
    // themselves.
    if (std::fabs(d) < kEpsilon) {
        return *this;
    }
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row and column are swapped on purpose: the inverse is the transposed cofactor matrix
            // divided by the determinant.
            result.m[4 * r + c] = GetCofactor(c, r) / d;
        }
    }
    return result;
}

template <typename T> void Matrix4<T>::Inverse() {
    *this = GetInversed();
}

// Matches the extern template declaration in the header; another element type needs its own
// instantiation here.
template class Matrix4<float>;

} // namespace Engine
