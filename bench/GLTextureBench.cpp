// GLTexture::Create (downscaling and padding) against a plain glTexImage2D of the same pixels.
#include "engine/render/GLTexture.h"
#include "platform/gl/GLContext.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace GLTextureBenches {

// Measures what Engine::GLTexture::Create costs over a bare glTexImage2D upload of the same square
// RGBA image. Context creates one headless GL context on first use and both benchmarks share it;
// they check it before any GL call and skip when it is null. The image is generated ahead of the
// loop, and glFinish within the loop makes the pass wait for the upload.
Platform::GLContext* Context() {
    static std::unique_ptr<Platform::GLContext> context = Platform::GLContext::CreateHeadless(16, 16);
    return context.get();
}

std::vector<uint8_t> Pixels(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // The product wraps at 256, so neighbouring bytes differ: byte 9 is 279, stored as 23.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 31 + (i % 4 == 3 ? 255 : 0));
    return pixels;
}

void BM_PlainTexImage2D(benchmark::State& state) {
    if (Context() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const std::vector<uint8_t> pixels = Pixels(width, width);
    for (auto _ : state) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, width, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glFinish();
        // Deletion is part of the timed pass, which also keeps textures from piling up over the
        // iterations.
        glDeleteTextures(1, &texture);
    }
}
BENCHMARK(BM_PlainTexImage2D)->Arg(2048)->Arg(1000)->Unit(benchmark::kMillisecond);

// Arguments: side, downscale factor.
void BM_GLTextureCreate(benchmark::State& state) {
    if (Context() == nullptr) {
        state.SkipWithError("no GL context");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const float factor = static_cast<float>(state.range(1));
    const std::vector<uint8_t> pixels = Pixels(width, width);
    for (auto _ : state) {
        // A local of the loop body, so its destructor is timed as well.
        Engine::GLTexture texture;
        texture.Create(pixels.data(), 4, width, width, factor);
        glFinish();
    }
}
BENCHMARK(BM_GLTextureCreate)
    ->Args({2048, 1})
    ->Args({2048, 2})
    ->Args({2048, 4})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace GLTextureBenches
