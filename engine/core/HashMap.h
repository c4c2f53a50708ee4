#pragma once

#include <functional>
#include <unordered_map>

namespace Engine {

// The standard hash map under the engine's name; it adds nothing.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using HashMap = std::unordered_map<Key, Value, Hash, Equal>;

} // namespace Engine
