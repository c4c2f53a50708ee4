/*
 * Shares linked programs between users that pass the same source pointers. GetProgram builds on a
 * miss and rebuilds when the cached program was destroyed elsewhere.
 */
#include "engine/render/GLProgramPool.h"

namespace Engine {

GLProgramPool::~GLProgramPool() {
    Clear();
}

PointerTo<GLProgram> GLProgramPool::GetProgram(const char* vertexSource, const char* fragmentSource) {
    // Equal text at two addresses gives two programs, so callers should pass constants whose
    // address stays the same.
    const Key key{0,
                  {static_cast<int64_t>(reinterpret_cast<intptr_t>(vertexSource)),
                   static_cast<int64_t>(reinterpret_cast<intptr_t>(fragmentSource))}};
    auto found = m_programs.find(key);
    if (found != m_programs.end()) {
        if (found->second)
            return found->second;
        m_programs.erase(found); // destroyed through another holder
    }
    PointerTo<GLProgram> program;
    program.Create()->Create(vertexSource, fragmentSource);
    m_programs.emplace(key, program);
    return program;
}

void GLProgramPool::Clear() {
    // Taken out first, so that the pool is consistent while destructors run.
    Map<Key, PointerTo<GLProgram>> programs;
    programs.swap(m_programs);
    for (auto& entry : programs)
        entry.second.Destroy();
}

void GLProgramPool::InvalidateAll() {
    // With the names zeroed, the destructors that Clear triggers make no GL call.
    for (auto& entry : m_programs) {
        if (GLProgram* program = entry.second.Get())
            program->Invalidate();
    }
    Clear();
}

} // namespace Engine
