/*
 * Compiles two shader sources, links them into a GL program and owns the three resulting names.
 * Create releases what was held, lets CompileAndLink do the GL work and stores the program name.
 * Release needs the context that made the names; once that is lost, Invalidate must run before the
 * destructor.
 */
#include "engine/render/GLProgram.h"

#include "platform/log/Log.h"

#include <GLES2/gl2.h>

namespace Engine {

namespace {

void LogProgramFailure(GLuint program) {
    if (!Platform::IsLogEnabled(Platform::LogLevel::Debug))
        return;
    // Zeroed so that the message is an empty string if GL writes nothing; a longer log is cut to
    // 2047 characters.
    char log[2048] = {0};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Platform::Log(Platform::LogLevel::Debug, "GLProgram", "link failed: %s", log);
}

} // namespace

GLProgram::~GLProgram() {
    Release();
}

unsigned GLProgram::Create(const char* vertexSource, const char* fragmentSource) {
    Release();
    m_program = CompileAndLink(vertexSource, fragmentSource);
    return m_program;
}

unsigned GLProgram::CompileShader(const char* source, unsigned type) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0)
        return 0;
    // The null length array tells GL that the source ends at its NUL.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE && Platform::IsLogEnabled(Platform::LogLevel::Debug)) {
        char log[2048] = {0};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Platform::Log(Platform::LogLevel::Debug, "GLProgram", "compile failed: %s", log);
    }
    return shader;
}

// Overwrites the shader names without deleting earlier ones and returns the program without
// storing it, so Create calls Release before it and assigns m_program after it.
unsigned GLProgram::CompileAndLink(const char* vertexSource, const char* fragmentSource) {
    if (vertexSource == nullptr || fragmentSource == nullptr)
        return 0;
    m_vertexShader = CompileShader(vertexSource, GL_VERTEX_SHADER);
    if (m_vertexShader == 0)
        return 0;
    m_fragmentShader = CompileShader(fragmentSource, GL_FRAGMENT_SHADER);
    if (m_fragmentShader == 0) {
        glDeleteShader(m_vertexShader);
        m_vertexShader = 0;
        return 0;
    }
    const GLuint program = glCreateProgram();
    if (program == 0) {
        glDeleteShader(m_vertexShader);
        glDeleteShader(m_fragmentShader);
        m_vertexShader = m_fragmentShader = 0;
        return 0;
    }
    glAttachShader(program, m_vertexShader);
    glAttachShader(program, m_fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // A failed compile shows up here too, so every failure cleans up in one place.
        LogProgramFailure(program);
        // The shaders are still attached, so these calls only mark them; GL frees them when the
        // program is deleted below.
        glDeleteShader(m_vertexShader);
        glDeleteShader(m_fragmentShader);
        m_vertexShader = m_fragmentShader = 0;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The program goes first, which detaches the shaders and lets their own deletion take effect.
// Zeroing the names makes a second call harmless.
void GLProgram::Release() {
    if (m_program != 0)
        glDeleteProgram(m_program);
    if (m_vertexShader != 0)
        glDeleteShader(m_vertexShader);
    if (m_fragmentShader != 0)
        glDeleteShader(m_fragmentShader);
    m_program = m_vertexShader = m_fragmentShader = 0;
}

void GLProgram::Invalidate() {
    m_program = m_vertexShader = m_fragmentShader = 0;
}

} // namespace Engine
