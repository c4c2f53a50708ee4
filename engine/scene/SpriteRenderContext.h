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

class SpriteNode;

// The state of one sprite pass, owned by the scene: the pass colour and matrices, the locations in the
// sprite program, the texture bound for sprites that have none, which orders the pass draws, the visible
// part of the sprite plane and the camera position in that plane.
struct SpriteRenderContext {
    SpriteRenderContext() : viewMatrix(true), projectionMatrix(true) {}

    // The node's own pass: background for orders 0 and up, foreground below.
    bool InPass(const SpriteNode& node) const;
    // The debug lines of a node whose outline (four corners) is given and whose colour is set: the outline
    // and the origin cross when asked for or when the node is empty. Ends with the vertex array off and the
    // colour white again.
    void DrawDebugLines(const SpriteNode& node, const float outline[8], bool empty) const;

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
