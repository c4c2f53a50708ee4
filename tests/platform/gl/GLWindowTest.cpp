/*
 * Exercises the windowed and the headless kind of context through their common interface:
 * creation, drawing, read-back, rebuilding and resizing. Each test makes its own context and then
 * issues plain GL calls, which act on whichever context is current on the thread. The two kinds
 * differ in who sets the size: a headless surface is resized through the context, while a window
 * is resized through SDL and the context then re-reads it.
 */
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Runs under Xvfb (the program's test command): a real window with a GL ES 2 context.
TEST(GLWindowTest, AWindowHasTheHeadlessKindsInterface) {
    std::string error;
    auto context = Platform::GLContext::CreateInWindow("test", 96, 64, &error);
    ASSERT_TRUE(context) << error;
    EXPECT_TRUE(context->IsWindow());
    EXPECT_NE(context->GetWindowHandle(), nullptr);
    EXPECT_EQ(context->Width(), 96);
    EXPECT_EQ(context->Height(), 64);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);

    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string pixels = context->ReadPixels();
    ASSERT_EQ(pixels.size(), 96u * 64u * 4u);
    // A pixel is four bytes in the order red, green, blue, alpha. The cast matters because char
    // may be signed, and 255 would then compare as -1.
    EXPECT_EQ(static_cast<uint8_t>(pixels[0]), 0);
    EXPECT_EQ(static_cast<uint8_t>(pixels[1]), 255);
    context->SwapBuffers();

    // A new context on the same window draws again; the old one's objects are gone.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ASSERT_TRUE(context->RecreateContext());
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(static_cast<uint8_t>(context->ReadPixels()[0]), 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLWindowTest, WithoutADisplayNoWindowIsMadeAndTheReasonIsGiven) {
    // The values are copied into strings before unsetenv, since the pointer from getenv need not
    // stay valid after the environment changes.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    const std::string wayland =
        std::getenv("WAYLAND_DISPLAY") != nullptr ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    EXPECT_FALSE(Platform::GLContext::CreateInWindow("test", 64, 64, &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_FALSE(Platform::GLContext::IsDisplayAvailable());
    // Later tests in this process need the display again, so the variables are put back. One that
    // was unset or empty before stays unset.
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    if (!wayland.empty()) {
        setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    }
}

TEST(GLWindowTest, TheHeadlessKindRebuildsItsContextToo) {
    auto context = Platform::GLContext::CreateHeadless(32, 16);
    ASSERT_TRUE(context);
    EXPECT_FALSE(context->IsWindow());
    ASSERT_TRUE(context->RecreateContext());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(static_cast<uint8_t>(context->ReadPixels()[2]), 255);
    // Mesa offers the discard extension; where it exists the depth discard raises no error.
    if (context->HasDiscardFramebuffer()) {
        EXPECT_TRUE(context->DiscardDepth());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    } else {
        EXPECT_FALSE(context->DiscardDepth());
    }
}

TEST(GLWindowTest, TheHeadlessKindTakesANewSurfaceSizeUnderTheSameContext) {
    auto context = Platform::GLContext::CreateHeadless(32, 16);
    ASSERT_TRUE(context);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Generating only reserves a name; the first bind creates the texture object that glIsTexture
    // reports below.
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(context->ResizeSurface(48, 40));
    EXPECT_EQ(context->Width(), 48);
    EXPECT_EQ(context->Height(), 40);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE) << "the context's objects stay";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL sets the viewport to the surface size when a context is first made current, here 32 by
    // 16, and a later surface change does not touch it.
    EXPECT_EQ(viewport[2], 32) << "the viewport is its owner's to set";
    EXPECT_EQ(viewport[3], 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // glClear ignores the viewport, so the whole 48 by 40 surface is filled although the viewport
    // still covers 32 by 16.
    glClear(GL_COLOR_BUFFER_BIT);
    const std::string pixels = context->ReadPixels();
    ASSERT_EQ(pixels.size(), 48u * 40u * 4u);
    // Rows run from bottom to top. Of 7680 bytes the last pixel starts at 7676, so index 7677 is
    // its green byte.
    EXPECT_EQ(static_cast<uint8_t>(pixels[pixels.size() - 3]), 255) << "the top right pixel is drawn";
    // No size without area; the surface stays.
    for (const auto& size : {std::pair{0, 10}, std::pair{10, -1}}) {
        EXPECT_FALSE(context->ResizeSurface(size.first, size.second));
    }
    EXPECT_EQ(context->Width(), 48);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GLWindowTest, AWindowsDrawableFollowsTheWindow) {
    std::string error;
    auto context = Platform::GLContext::CreateInWindow("test", 96, 64, &error);
    ASSERT_TRUE(context) << error;
    EXPECT_FALSE(context->ResizeSurface(120, 80)) << "the window decides its drawable's size";
    SDL_SetWindowSize(static_cast<SDL_Window*>(context->GetWindowHandle()), 120, 80);
    // Width and Height are expected to show the new size once UpdateSize has run after the SDL
    // call.
    context->UpdateSize();
    EXPECT_EQ(context->Width(), 120);
    EXPECT_EQ(context->Height(), 80);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(Platform::GLContext::IsDisplayAvailable(&width, &height));
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

} // namespace
