#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {
class GLProgramPool;
class GLTexturePool;
} // namespace Engine

namespace Game {

// What one Game::Scene::Render call draws with, filled by its caller: the pass colour, the camera's
// matrices, the visible part of the sprite plane, the pools, and a switch per pass.
struct SceneRenderContext {
    SceneRenderContext() : viewMatrix(true), projectionMatrix(true) {}

    // The callers set 0.001; the scene does not read it.
    float threshold = 0;
    float color[4] = {0, 0, 0, 1};
    Engine::Matrix4<float> viewMatrix;
    Engine::Matrix4<float> projectionMatrix;
    // Left, top, width, height in the sprite plane; sprite nodes outside it are not drawn.
    float viewRect[4] = {0, 0, 0, 0};
    // Handed on to the UI drawing.
    float secondVector[4] = {0, 0, 0, 0};
    Engine::PointerTo<Engine::GLTexturePool> texturePool;
    Engine::PointerTo<Engine::GLProgramPool> programPool;
    uint8_t characters = 1;
    uint8_t shadows = 1;
    uint8_t ui = 1;
    uint8_t foregroundSprites = 1;
    uint8_t backgroundSprites = 1;
    uint8_t objects = 1;
    uint8_t effects = 1;
    // Set by a scene view: the scene's depth clears keep to depthClearRect, pixels {x, y, width, height} from
    // the surface's bottom left, so each small view clears its own depth and not the whole surface's.
    uint8_t depthClearClipped = 0;
    int32_t depthClearRect[4] = {0, 0, 0, 0};
};

} // namespace Game
