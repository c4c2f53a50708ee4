#pragma once

#include <cstdint>

namespace Engine {

// Control block shared by every strong and weak reference to one object.
//
// The block outlives its object: the object goes when the strong count reaches 0 (or on an explicit
// Destroy), the block when the total count reaches 0. `object` is null once the object is gone.
//
// `destroyObject` runs the destructor of the object's exact class and frees its storage. It is recorded
// when the object is made (Create, TransformToDerivedType), so any holder - a base-class reference or the
// type-erased PointerTo<char> of the loader's id table - releases the object fully.
struct HeaderOfPointerTo {
    uint32_t totalCount = 0;  // strong plus weak holders
    uint32_t strongCount = 0; // PointerTo and IndexTo holders
    void* object = nullptr;
    void (*destroyObject)(void* object) = nullptr;
};

namespace Detail {

// Out of line on purpose: with `delete` visible at every inlined release, GCC's -Wuse-after-free cannot
// follow the counts and warns wherever two references to one block are dropped in a row.
void FreeHeader(HeaderOfPointerTo* header) noexcept;

// Detaches the object from its block before running its destructor: code inside the destructor that looks
// at the block through a weak reference sees no object rather than one half torn down.
inline void DestroyObjectOf(HeaderOfPointerTo* header) {
    void* object = header->object;
    if (object == nullptr) {
        return;
    }
    void (*destroy)(void*) = header->destroyObject;
    header->object = nullptr;
    header->destroyObject = nullptr;
    destroy(object);
}

inline void RetainStrong(HeaderOfPointerTo* header) {
    if (header != nullptr) {
        ++header->strongCount;
        ++header->totalCount;
    }
}

inline void RetainWeak(HeaderOfPointerTo* header) {
    if (header != nullptr) {
        ++header->totalCount;
    }
}

// The caller has already let go of the block pointer, so the reference being released may live inside the
// object that this destroys.
inline void ReleaseStrong(HeaderOfPointerTo* header) {
    if (header == nullptr) {
        return;
    }
    if (--header->strongCount == 0) {
        DestroyObjectOf(header);
    }
    if (--header->totalCount == 0) {
        FreeHeader(header);
    }
}

inline void ReleaseWeak(HeaderOfPointerTo* header) {
    if (header != nullptr && --header->totalCount == 0) {
        FreeHeader(header);
    }
}

} // namespace Detail
} // namespace Engine
