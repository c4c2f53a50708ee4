/*
 * Checks, against a live GLES2 context, how a pool of shader programs caches, fails, empties and
 * recovers. A request passes two source pointers to GetProgram, which returns a PointerTo handle;
 * the handle tests false once the program behind it is destroyed or the pool is invalidated. Tests
 * therefore copy GL names out of a program before letting go of it, and ask GL afterwards whether
 * those names still exist. NoGLObjectsLeft looks for leaks the same way, which works while nothing
 * else in the context has created a shader or program.
 */
#include "engine/render/GLProgramPool.h"
#include "tests/support/GLTest.h"

#include <GLES2/gl2.h>

#include <string>

namespace {

using Engine::GLProgram;
using Engine::GLProgramPool;
using Engine::PointerTo;

const char kVertex[] = "attribute vec2 position; void main() { gl_Position = vec4(position, 0.0, 1.0); }";
// Paints opaque green, the colour AProgramFromThePoolDraws reads back.
const char kFragment[] = "precision mediump float; void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
// The same texts at other addresses.
const char kVertexCopy[] = "attribute vec2 position; void main() { gl_Position = vec4(position, 0.0, 1.0); }";
const char kFragmentCopy[] =
    "precision mediump float; void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }";
const char kBroken[] = "void main() { this is not GLSL }";
// Compiles, but reads a varying the vertex shader never declares, so it does not link.
const char kUnmatchedFragment[] =
    "precision mediump float; varying vec4 colour; void main() { gl_FragColor = colour; }";

class GLProgramPoolTest : public TestSupport::GLTest {
protected:
    // No shader or program name in use: a fresh context hands out small names, so this range covers them.
    static bool NoGLObjectsLeft() {
        // Starts at 1 because GL reserves name 0 and never gives it to an object.
        for (GLuint name = 1; name < 256; ++name)
            if (glIsShader(name) || glIsProgram(name))
                return false;
        return true;
    }
};

TEST_F(GLProgramPoolTest, BuildsOneProgramPerPairOfSourceAddresses) {
    GLProgramPool pool;
    PointerTo<GLProgram> first = pool.GetProgram(kVertex, kFragment);
    PointerTo<GLProgram> again = pool.GetProgram(kVertex, kFragment);
    ASSERT_TRUE(first);
    EXPECT_NE(first->GetProgram(), 0u);
    EXPECT_NE(first->GetVertexShader(), 0u);
    EXPECT_NE(first->GetFragmentShader(), 0u);
    EXPECT_EQ(first, again);
    EXPECT_EQ(pool.GetCount(), 1u);

    // The key is the pair of pointers, not the text: (kVertex, kFragment), (kVertexCopy,
    // kFragmentCopy) and (kVertex, kFragmentCopy) make three entries, even though the three
    // programs are built from equal sources.
    PointerTo<GLProgram> copy = pool.GetProgram(kVertexCopy, kFragmentCopy);
    PointerTo<GLProgram> halfCopy = pool.GetProgram(kVertex, kFragmentCopy);
    EXPECT_FALSE(copy == first);
    EXPECT_FALSE(halfCopy == first);
    EXPECT_NE(copy->GetProgram(), first->GetProgram());
    EXPECT_EQ(pool.GetCount(), 3u);
}

TEST_F(GLProgramPoolTest, FailedBuildsLeaveNothingAndAreCached) {
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
    } cases[] = {
        {"broken vertex source", kBroken, kFragment},
        {"broken fragment source", kVertex, kBroken},
        {"compiles but does not link", kVertex, kUnmatchedFragment},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GLProgramPool pool;
        PointerTo<GLProgram> program = pool.GetProgram(c.vertex, c.fragment);
        // A failed build still yields a program object, with its three names at 0, so callers have
        // to test GetProgram() and not the pointer.
        ASSERT_TRUE(program);
        EXPECT_EQ(program->GetProgram(), 0u);
        EXPECT_EQ(program->GetVertexShader(), 0u);
        EXPECT_EQ(program->GetFragmentShader(), 0u);
        // In the link case both shaders have compiled by the time the build fails, so they must be
        // deleted along with the program.
        EXPECT_TRUE(NoGLObjectsLeft());
        EXPECT_EQ(pool.GetProgram(c.vertex, c.fragment), program);
        EXPECT_TRUE(NoGLObjectsLeft()); // no second build
        EXPECT_EQ(pool.GetCount(), 1u);
    }
}

TEST_F(GLProgramPoolTest, AProgramFromThePoolDraws) {
    GLProgramPool pool;
    PointerTo<GLProgram> program = pool.GetProgram(kVertex, kFragment);
    ASSERT_NE(program->GetProgram(), 0u);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program->GetProgram());
    // Gives -1 for a name that is not an active attribute, which the cast to GLuint below would
    // turn into a huge index.
    const GLint position = glGetAttribLocation(program->GetProgram(), "position");
    ASSERT_GE(position, 0);
    // The triangle takes in the bottom-left corner and ends at the diagonal, so (4, 4) turns green
    // while the pixel near the opposite corner keeps the clear colour.
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1};
    glEnableVertexAttribArray(static_cast<GLuint>(position));
    glVertexAttribPointer(static_cast<GLuint>(position), 2, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(static_cast<GLuint>(position));
    glUseProgram(0);
    EXPECT_EQ(ReadPixel(4, 4), (TestSupport::Rgba{0, 255, 0, 255}));
    EXPECT_EQ(ReadPixel(kWidth - 4, kHeight - 4), (TestSupport::Rgba{0, 0, 0, 255}));
}

TEST_F(GLProgramPoolTest, ClearDestroysEveryProgramAndTheNextRequestBuildsAnew) {
    GLProgramPool pool;
    PointerTo<GLProgram> held = pool.GetProgram(kVertex, kFragment);
    const GLuint name = held->GetProgram();
    ASSERT_TRUE(glIsProgram(name));
    pool.Clear();
    EXPECT_FALSE(held);
    EXPECT_FALSE(glIsProgram(name));
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_TRUE(NoGLObjectsLeft());

    PointerTo<GLProgram> rebuilt = pool.GetProgram(kVertex, kFragment);
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(glIsProgram(rebuilt->GetProgram()));
    EXPECT_EQ(pool.GetCount(), 1u);
}

TEST_F(GLProgramPoolTest, InvalidateAllForgetsNamesWithoutDeletingThem) {
    GLProgramPool pool;
    PointerTo<GLProgram> held = pool.GetProgram(kVertex, kFragment);
    const GLuint program = held->GetProgram();
    const GLuint vertex = held->GetVertexShader();
    // After this the pool no longer knows the names, so deleting the program falls to the test.
    pool.InvalidateAll();
    EXPECT_FALSE(held);
    EXPECT_EQ(pool.GetCount(), 0u);
    EXPECT_TRUE(glIsProgram(program));
    EXPECT_TRUE(glIsShader(vertex));
    glDeleteProgram(program);
}

TEST_F(GLProgramPoolTest, AProgramDestroyedElsewhereIsBuiltAgain) {
    GLProgramPool pool;
    PointerTo<GLProgram> held = pool.GetProgram(kVertex, kFragment);
    // Destroys the object itself, not just this reference. The pool must notice that its entry is
    // dead and refill it: the count stays 1 instead of reaching 2.
    held.Destroy();
    PointerTo<GLProgram> again = pool.GetProgram(kVertex, kFragment);
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetProgram(), 0u);
    EXPECT_EQ(pool.GetCount(), 1u);
}

TEST_F(GLProgramPoolTest, ReleaseAndInvalidateOfAProgram) {
    GLProgram program;
    ASSERT_NE(program.Create(kVertex, kFragment), 0u);
    const GLuint name = program.GetProgram();
    program.Release();
    EXPECT_EQ(program.GetProgram(), 0u);
    EXPECT_FALSE(glIsProgram(name));
    EXPECT_TRUE(NoGLObjectsLeft());
    program.Release(); // names already 0: nothing to do
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
