#pragma once

#include "engine/core/Vector3.h"

namespace Engine {

template <typename T> class Matrix3;

// 4x4 matrix for row vectors: p' = p * M, translation in m[12..14], A * B
// applies A first. The layout is what GL takes for a uniform matrix as is.
template <typename T> class Matrix4 {
public:
    T m[16];

    Matrix4() = default;
    // true: identity; false: all zeros.
    explicit Matrix4(bool identity);

    void MakeIdentity();
    void BuildFromMatrix3(const Matrix3<T>& m3);

    static Matrix4 GetTranslationMatrix(T x, T y, T z);
    static Matrix4 GetScalingMatrix(T x, T y, T z);

    void MakeRotationMatrix(T angle, T x, T y, T z);
    void Rotate(T angle, T x, T y, T z); // this = this * rotation
    void Scale(T x, T y, T z);           // this = this * scaling

    Matrix4 operator*(const Matrix4& o) const;
    Matrix4 operator*(const Matrix3<T>& o) const;
    Matrix4& operator*=(const Matrix4& o);
    Matrix4& operator*=(const Matrix3<T>& o);
    bool operator==(const Matrix4& o) const;

    // Depth maps to -1..1 through w.
    void MakePerspectiveProjectionMatrix(T fovY, T aspect, T zNear, T zFar);
    // Centred on the view axis; depth maps to 0..1.
    void MakeOrthogonalProjectionMatrix(T width, T height, T zNear, T zFar);
    void MakeLookAtViewMatrix(const Vector3<T>& eye, const Vector3<T>& target, const Vector3<T>& up);

    // Inverts scale * rotation * translation.
    void Decompose(Vector3<T>& translation, Matrix3<T>& rotation, Vector3<T>& scale) const;

    T GetCofactor(int row, int column) const;
    T GetDeterminant() const;
    // A matrix whose |determinant| is below the float epsilon is not
    // invertible and comes back unchanged.
    Matrix4 GetInversed() const;
    void Inverse();
};

// The point transformed as a row vector with w = 1 (no division by w).
template <typename T> inline Vector3<T> operator*(const Vector3<T>& v, const Matrix4<T>& mat) {
    const T* m = mat.m;
    return {v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
            v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]};
}

extern template class Matrix4<float>;

} // namespace Engine
