#include "tests/support/GLTest.h"

#include "tests/support/ResetProcessState.h"

#include <GLES2/gl2.h>

#include <utility>

namespace TestSupport {

void GLTest::SetUp() {
    std::string error;
    m_context = Platform::GLContext::CreateHeadless(kWidth, kHeight, &error);
    ASSERT_NE(m_context, nullptr) << error;
}

// Singletons let go of their textures and programs while the context they were made in is current.
void GLTest::TearDown() {
    ResetProcessState();
    m_context.reset();
}

Rgba GLTest::ReadPixel(int x, int y) const {
    Rgba pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

unsigned int DrawDepthProbe(unsigned int program) {
    if (program == 0) {
        const char* vertex = "attribute vec2 p; void main() { gl_Position = vec4(p, 0.5, 1.0); }";
        const char* fragment = "void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0); }";
        program = glCreateProgram();
        for (auto [type, source] : {std::pair{GL_VERTEX_SHADER, vertex}, {GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(program, 0, "p");
        glLinkProgram(program);
    }
    const float points[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glUseProgram(program);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glFinish();
    return program;
}

} // namespace TestSupport
