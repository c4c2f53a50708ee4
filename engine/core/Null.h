#pragma once

namespace Engine {

// Tag whose assignment clears a reference: `reference = Engine::null;`.
struct Null {};

inline constexpr Null null{};

} // namespace Engine
