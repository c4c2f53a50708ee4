#pragma once

#include "engine/core/HeaderOfPointerTo.h"

#include <cstddef>
#include <new>

namespace Engine::Detail {

// Storage of an object owned through references: the object of class T, then (aligned for a pointer) the
// back-pointer to its control block. The slot's place depends on sizeof(T), so it is only found again
// through the object's exact class.
template <class T> struct ObjectStorage {
    static constexpr std::size_t kSlotAlign = alignof(HeaderOfPointerTo*);
    static constexpr std::size_t kBackPointerOffset = (sizeof(T) + kSlotAlign - 1) / kSlotAlign * kSlotAlign;
    static constexpr std::size_t kSize = kBackPointerOffset + sizeof(HeaderOfPointerTo*);
    static constexpr std::size_t kAlign = alignof(T) > kSlotAlign ? alignof(T) : kSlotAlign;
    // The aligned allocation functions are slower; ordinary alignments use the plain ones.
    static constexpr bool kOverAligned = kAlign > __STDCPP_DEFAULT_NEW_ALIGNMENT__;

    static HeaderOfPointerTo*& BackPointer(const T* object) {
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<T*>(object));
        return *std::launder(reinterpret_cast<HeaderOfPointerTo**>(bytes + kBackPointerOffset));
    }

    // Default-constructs a T. The back-pointer is null while the constructor runs, so a reference made from
    // `this` inside the constructor stays empty instead of reading garbage.
    static T* New() {
        void* raw = Allocate();
        ::new (static_cast<unsigned char*>(raw) + kBackPointerOffset) HeaderOfPointerTo*(nullptr);
        try {
            return ::new (raw) T();
        } catch (...) {
            Free(raw);
            throw;
        }
    }

    static void Delete(void* object) {
        T* typed = static_cast<T*>(object);
        // T is the object's exact class, recorded when it was made: no virtual dispatch is wanted.
        typed->T::~T();
        Free(object);
    }

private:
    static void* Allocate() {
        if constexpr (kOverAligned) {
            return ::operator new (kSize, std::align_val_t{kAlign});
        } else {
            return ::operator new(kSize);
        }
    }

    static void Free(void* raw) {
        if constexpr (kOverAligned) {
            ::operator delete (raw, std::align_val_t{kAlign});
        } else {
            ::operator delete(raw);
        }
    }
};

} // namespace Engine::Detail
