#include "engine/core/Vector3.h"

#include <cmath>

namespace Engine {

template <typename T> T Vector3<T>::Length() const {
    return static_cast<T>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
}

template <typename T> void Vector3<T>::Normalize() {
    // The sum of squares is taken in T, the root and the divisions in double.
    const double length = std::sqrt(static_cast<double>(x * x + y * y + z * z));
    if (length == 0.0) {
        return;
    }
    x = static_cast<T>(x / length);
    y = static_cast<T>(y / length);
    z = static_cast<T>(z / length);
}

template class Vector3<float>;

} // namespace Engine
