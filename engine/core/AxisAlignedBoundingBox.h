#pragma once

#include "engine/core/Vector3.h"

namespace Engine {

// Axis-aligned box. The empty box has every minimum at the largest value and
// every maximum at the lowest, so that any union with it gives the other box.
template <typename T> class AxisAlignedBoundingBox {
public:
    Vector3<T> minimum;
    Vector3<T> maximum;

    AxisAlignedBoundingBox() { MakeEmpty(); }
    AxisAlignedBoundingBox(const Vector3<T>& minimum_, const Vector3<T>& maximum_)
        : minimum(minimum_), maximum(maximum_) {}

    void MakeEmpty();
    bool IsEmpty() const;

    // Points are read count times, stride BYTES apart from the first, so they
    // may sit inside larger vertex records. A count below 1 gives the empty box.
    void BuildFromPoints(const void* points, int count, int stride);
    AxisAlignedBoundingBox GetUnion(const AxisAlignedBoundingBox& o) const;
};

extern template class AxisAlignedBoundingBox<float>;

} // namespace Engine
