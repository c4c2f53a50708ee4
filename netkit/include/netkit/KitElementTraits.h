#pragma once

#include <cstdint>
#include <type_traits>

#include "netkit/HostID.h"

namespace Netkit {

// Hash and equality of container elements and map keys. Integers and enumerations hash to their value
// widened to 32 bits, pointers to the low 32 bits of the address; any other key type specialises this.
template <typename T> struct CKitElementTraits {
    static uint32_t Hash(const T& value) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<uint32_t>(value);
        else if constexpr (std::is_pointer_v<T>)
            return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
        else
            static_assert(sizeof(T) == 0, "specialise CKitElementTraits for this key type");
    }
    static bool CompareElements(const T& a, const T& b) { return a == b; }
    // Ordering for sorting: pointers compare as unsigned addresses, host ids (the only 32-bit unsigned
    // elements the kit sorts) as signed values, everything else with <.
    static bool Less(const T& a, const T& b) {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
        else if constexpr (std::is_same_v<T, HostID>)
            return HostIDLess(a, b);
        else
            return a < b;
    }
};

// Ends the life of a container element in its node; the node's memory stays for the next insertion.
template <typename T> void CallDestructor(T& element) {
    element.~T();
}

} // namespace Netkit
