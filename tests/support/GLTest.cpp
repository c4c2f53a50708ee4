#include "tests/support/GLTest.h"

#include <GLES2/gl2.h>

namespace TestSupport {

void GLTest::SetUp() {
    std::string error;
    m_context = Platform::GLContext::CreateHeadless(kWidth, kHeight, &error);
    ASSERT_NE(m_context, nullptr) << error;
}

void GLTest::TearDown() {
    m_context.reset();
}

Rgba GLTest::ReadPixel(int x, int y) const {
    Rgba pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

} // namespace TestSupport
