#pragma once

#include <new>

namespace Engine {

// Returns an object to its constructed state where it stands, so every reference to it stays valid: the
// tests' way back to a singleton's starting state. No other thread may use the object meanwhile.
template <class T> void RebuildInPlace(T& object) {
    object.~T();
    ::new (static_cast<void*>(&object)) T();
}

} // namespace Engine
