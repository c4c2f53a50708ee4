#pragma once

namespace Engine {

template <typename T> class Matrix3;

// Rotation quaternion, w last; unit length when it stands for a rotation.
template <typename T> class Quaternion {
public:
    T x, y, z, w;

    Quaternion() = default;
    constexpr Quaternion(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}

    // The quaternion whose ConvertToMatrix is the given rotation.
    void Build(const Matrix3<T>& rotation);
    void ConvertToMatrix(Matrix3<T>& out) const;
    // Between this (t = 0) and other (t = 1) the short way round.
    Quaternion Slerp(const Quaternion& other, T t) const;
    T Dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }

    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

extern template class Quaternion<float>;

} // namespace Engine
