#pragma once

#include "platform/gl/GLContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace TestSupport {

using Rgba = std::array<uint8_t, 4>;

// A current headless context of width x height in the state a new context starts in: no objects, default
// state, a cleared surface. The one context a test gives back with KeepHeadlessContext is handed out again,
// since making a context costs far more than most tests under the address sanitizer. Null, with `error` set,
// when no context can be made.
std::unique_ptr<Platform::GLContext> TakeHeadlessContext(int width, int height, std::string* error);
// Gives a context taken above back for the next test; a null one is ignored.
void KeepHeadlessContext(std::unique_ptr<Platform::GLContext> context);

// A test with a current headless GL ES 2 context of kWidth x kHeight pixels.
class GLTest : public testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override;
    void TearDown() override;

    // The colour at (x, y), with y counted from the bottom row as GL counts it.
    Rgba ReadPixel(int x, int y) const;

    std::unique_ptr<Platform::GLContext> m_context;
};

// GL ES 2 cannot read depth back: a white quad over the whole viewport at clip depth 0.5, depth-tested with
// GL_LESS, shows where the depth is above that (cleared to 1) and where it is not. Draws with `program` when
// an earlier call answered it, else makes the program; answers it, left current, the caller's to delete.
// Leaves the depth test on and blending off.
unsigned int DrawDepthProbe(unsigned int program = 0);

} // namespace TestSupport
