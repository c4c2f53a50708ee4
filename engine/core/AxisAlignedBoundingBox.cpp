/*
 * Grows and joins axis-aligned boxes one axis at a time. Building and joining both lean on the
 * inverted empty box, which loses every comparison with an ordinary coordinate, so neither treats
 * the first point or an empty operand specially.
 */
#include "engine/core/AxisAlignedBoundingBox.h"

#include <cstring>
#include <limits>

namespace Engine {

template <typename T> void AxisAlignedBoundingBox<T>::MakeEmpty() {
    const T big = std::numeric_limits<T>::max();
    minimum = Vector3<T>(big, big, big);
    maximum = Vector3<T>(-big, -big, -big);
}

template <typename T> bool AxisAlignedBoundingBox<T>::IsEmpty() const {
    // One inverted axis is enough to be empty; a box around a single point has equal corners and
    // is not.
    return minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z;
}

template <typename T>
void AxisAlignedBoundingBox<T>::BuildFromPoints(const void* points, int count, int stride) {
    MakeEmpty();
    if (points == nullptr) {
        return;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(points);
    for (int k = 0; k < count; ++k) {
        // Vertex records need not keep the floats aligned.
        T p[3];
        // Computed in 64 bits: record 100,000,000 at stride 32 starts 3,200,000,000 bytes in, past
        // a 32-bit int.
        std::memcpy(p, bytes + static_cast<long long>(k) * stride, sizeof p);
        T* lo[3] = {&minimum.x, &minimum.y, &minimum.z};
        T* hi[3] = {&maximum.x, &maximum.y, &maximum.z};
        for (int i = 0; i < 3; ++i) {
            if (p[i] < *lo[i]) {
                *lo[i] = p[i];
            }
            // Not an else branch: the first point has to set both corners.
            if (p[i] > *hi[i]) {
                *hi[i] = p[i];
            }
        }
    }
}

template <typename T>
AxisAlignedBoundingBox<T> AxisAlignedBoundingBox<T>::GetUnion(const AxisAlignedBoundingBox& o) const {
    auto lower = [](T a, T b) { return a < b ? a : b; };
    auto higher = [](T a, T b) { return a > b ? a : b; };
    return AxisAlignedBoundingBox(Vector3<T>(lower(minimum.x, o.minimum.x), lower(minimum.y, o.minimum.y),
                                             lower(minimum.z, o.minimum.z)),
                                  Vector3<T>(higher(maximum.x, o.maximum.x), higher(maximum.y, o.maximum.y),
                                             higher(maximum.z, o.maximum.z)));
}

template class AxisAlignedBoundingBox<float>;

} // namespace Engine
