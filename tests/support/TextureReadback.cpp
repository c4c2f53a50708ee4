/*
 * Attaches the texture level to a temporary framebuffer and copies it out with glReadPixels, since
 * OpenGL ES 2.0 has no call that reads a texture directly.
 */
#include "tests/support/TextureReadback.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace TestSupport {

std::vector<uint8_t> ReadTextureLevel(unsigned texture, int level, int width, int height) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Levels above 0 rely on GL_OES_fbo_render_mipmap, which Mesa has.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    std::vector<uint8_t> pixels;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // Four bytes a pixel: a 3 by 2 level gives 24. Both sides are widened before the
        // multiplication, so it is not done in int.
        pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

} // namespace TestSupport
