#pragma once

namespace Engine {

// 3x3 matrix for row vectors (p' = p * M); A * B applies A first.
template <typename T> class Matrix3 {
public:
    T m[9];

    Matrix3() = default;

    void MakeIdentity();
    void SetData(T m0, T m1, T m2, T m3, T m4, T m5, T m6, T m7, T m8);

    // Right-handed rotation about the axis, which is normalised first. A zero
    // axis names no rotation and gives the identity.
    void MakeRotationMatrix(T angle, T x, T y, T z);
    // this = this * rotation
    void Rotate(T angle, T x, T y, T z);

    Matrix3 operator*(const Matrix3& o) const;
    Matrix3& operator*=(const Matrix3& o);
    bool operator==(const Matrix3& o) const;
};

extern template class Matrix3<float>;

} // namespace Engine
