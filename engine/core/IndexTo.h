#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

// A strong reference plus the node index at which the object was linked into a ListOf kept by someone
// else (for example a UI node's children), so the holder can unlink it later by index. -1 until set.
template <class T> class IndexTo : public PointerTo<T> {
public:
    IndexTo() noexcept = default;

    IndexTo(const PointerTo<T>& reference, int32_t nodeIndex = -1) noexcept
        : PointerTo<T>(reference), index(nodeIndex) {}

    IndexTo(PointerTo<T>&& reference, int32_t nodeIndex = -1) noexcept
        : PointerTo<T>(std::move(reference)), index(nodeIndex) {}

    template <Detail::SharesBlockWith<T> U>
    IndexTo(const IndexTo<U>& other) noexcept : PointerTo<T>(other), index(other.index) {}

    IndexTo(const IndexTo&) noexcept = default;
    IndexTo(IndexTo&&) noexcept = default;
    IndexTo& operator=(const IndexTo&) noexcept = default;
    IndexTo& operator=(IndexTo&&) noexcept = default;

    // Assigning a plain reference or Null changes the reference and keeps the index.
    using PointerTo<T>::operator=;

    int32_t index = -1;
};

} // namespace Engine
