/*
 * Raises one GL error on purpose and expects the check to report it once, then to find nothing,
 * both straight afterwards and after a valid texture bind.
 */
#include "engine/core/CheckGLError.h"

#include "tests/support/GLTest.h"

#include <GLES2/gl2.h>

namespace {

using CheckGLErrorTest = TestSupport::GLTest;

TEST_F(CheckGLErrorTest, ReportsAnErrorOnceAndClearsIt) {
    EXPECT_FALSE(Engine::CheckGLError("CheckGLErrorTest", 0, ""));
    glEnable(0xFFFF); // not a capability: GL_INVALID_ENUM
    EXPECT_TRUE(Engine::CheckGLError("CheckGLErrorTest", 1, ""));
    EXPECT_FALSE(Engine::CheckGLError("CheckGLErrorTest", 2, ""));
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_FALSE(Engine::CheckGLError("CheckGLErrorTest", 3, ""));
}

} // namespace
