#pragma once

namespace Engine {

// One linked GL ES 2 program and its two shaders. Users read the program name and make their own
// attribute and uniform lookups. Held through Engine::PointerTo<Engine::GLProgram>.
class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Builds the program from two NUL-terminated GLSL ES 1.00 sources; returns its name, 0 when a
    // compile or the link failed (then no GL object is left and all three names are 0).
    unsigned Create(const char* vertexSource, const char* fragmentSource);
    unsigned CompileAndLink(const char* vertexSource, const char* fragmentSource);
    // The new shader's name, also when the compile failed (the link reports it); 0 only when GL gave none.
    static unsigned CompileShader(const char* source, unsigned type);

    // Deletes the program and shaders; no GL call when all names are 0.
    void Release();
    // Forgets the names without a GL call, for when the context that owned them is gone.
    void Invalidate();

    unsigned GetProgram() const { return m_program; }
    unsigned GetVertexShader() const { return m_vertexShader; }
    unsigned GetFragmentShader() const { return m_fragmentShader; }

private:
    unsigned m_program = 0;
    unsigned m_vertexShader = 0;
    unsigned m_fragmentShader = 0;
};

} // namespace Engine
