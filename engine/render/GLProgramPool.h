#pragma once

#include "engine/core/Map.h"
#include "engine/core/PointerTo.h"
#include "engine/render/GLProgram.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

// Builds each program once per pair of constant source texts and shares it. The key is the identity of
// the two texts (their addresses), not their contents. A failed build is cached too, with program 0,
// until the pool is cleared.
class GLProgramPool {
public:
    // (tag, (vertex-source address, fragment-source address)); the tag is always 0.
    using Key = std::pair<int64_t, std::pair<int64_t, int64_t>>;

    GLProgramPool() = default;
    ~GLProgramPool();
    GLProgramPool(const GLProgramPool&) = delete;
    GLProgramPool& operator=(const GLProgramPool&) = delete;

    PointerTo<GLProgram> GetProgram(const char* vertexSource, const char* fragmentSource);
    // Destroys every program now (other holders then see empty references) and empties the pool.
    void Clear();
    // After a GL context loss: forgets every program's names without deleting them, then clears.
    void InvalidateAll();

    size_t GetCount() const { return m_programs.size(); }

private:
    Map<Key, PointerTo<GLProgram>> m_programs;
};

} // namespace Engine
