#pragma once

#include <functional>
#include <map>

namespace Engine {

// The standard ordered map under the engine's name; it adds nothing.
template <class Key, class Value, class Compare = std::less<Key>> using Map = std::map<Key, Value, Compare>;

} // namespace Engine
