#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace Engine {
class GLTexture;
}

namespace Game {

// The state of one sprite pass, owned by the scene: the pass colour and matrices, the locations in the
// sprite program, the texture bound for sprites that have none, which orders the pass draws, the visible
// part of the sprite plane and the camera position in that plane.
struct SpriteRenderContext {
    SpriteRenderContext() : viewMatrix(true), projectionMatrix(true) {}

    float color[4] = {0, 0, 0, 1};
    Engine::Matrix4<float> viewMatrix;
    Engine::Matrix4<float> projectionMatrix;
    int positionLocation = -1;
    int texCoordLocation = -1;
    int textureLocation = -1;
    int colorLocation = -1;
    Engine::PointerTo<Engine::GLTexture> defaultTexture;
    // Debug drawing: every node's outline and origin cross. Nothing in the game sets them.
    uint8_t showOutlines = 0;
    uint8_t showOrigins = 0;
    float crossHalfSize[2] = {1, 1};
    float outlineColor[4] = {0, 0, 0, 1};
    // Negative orders are the foreground, the others the background.
    uint8_t drawForeground = 0;
    uint8_t drawBackground = 0;
    Engine::Rectangle<float, true> viewRect;
    Engine::Vector3<float> cameraOffset{0, 0, 0};
};

} // namespace Game
