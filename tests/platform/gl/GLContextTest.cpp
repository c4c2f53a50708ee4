/*
 * Draws with plain GL ES 2 calls on the context its fixture supplies and reads pixels back, which
 * shows that clearing, shader building and drawing reach the surface. The remaining checks cover
 * the depth size, the length of a full read-back and the refusal of a surface without width.
 */
#include "tests/support/GLTest.h"

#include <GLES2/gl2.h>

namespace {

// A failed compile is recorded but does not stop the test, and the shader is returned either way.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    EXPECT_EQ(ok, GL_TRUE);
    return shader;
}

using GLContextTest = TestSupport::GLTest;

TEST_F(GLContextTest, ClearsAndDrawsATriangle) {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    GLuint program = glCreateProgram();
    GLuint vs =
        Compile(GL_VERTEX_SHADER, "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }");
    GLuint fs = Compile(GL_FRAGMENT_SHADER,
                        "precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }");
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations are fixed at link time, so p must be bound to 0 before linking for array 0 to feed
    // it.
    glBindAttribLocation(program, 0, "p");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(linked, GL_TRUE);
    glUseProgram(program);

    // The lower-left half of the surface.
    const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    glEnableVertexAttribArray(0);
    // With no buffer bound the last argument is a client memory address, so corners must stay
    // alive until the draw.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_EQ(ReadPixel(4, 4), (TestSupport::Rgba{255, 0, 0, 255}));
    // This point lies beyond the triangle's diagonal, so it keeps the blue of the clear.
    EXPECT_EQ(ReadPixel(kWidth - 4, kHeight - 4), (TestSupport::Rgba{0, 0, 255, 255}));

    glDeleteProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
}

TEST_F(GLContextTest, HasA16BitDepthBuffer) {
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_EQ(m_context->ReadPixels().size(), static_cast<size_t>(kWidth * kHeight * 4));
}

TEST(GLContextCreation, RefusesAnEmptySize) {
    std::string error;
    EXPECT_EQ(Platform::GLContext::CreateHeadless(0, 10, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
