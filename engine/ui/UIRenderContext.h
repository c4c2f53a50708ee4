#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"

#include <cstdint>

namespace Engine {
class GLTexture;
}

namespace Game {

// The drawing state the scene hands to its UI tree. A node passes a copy with its tint applied to its
// children; views draw with whatever program is bound through the five locations.
struct UIRenderContext {
    float color[4] = {1, 1, 1, 1};
    // View times projection of the 3D pass, for elements that follow world positions.
    Engine::Matrix4<float> worldMatrix{true};
    // Orthographic view of UI space.
    Engine::Matrix4<float> uiMatrix{true};
    // Locations in the UI program.
    int positionLocation = -1;
    int texCoordLocation = -1;
    int textureLocation = -1;
    int colorLocation = -1;
    int matrixLocation = -1;
    // Bound by views that have no texture of their own.
    Engine::PointerTo<Engine::GLTexture> defaultTexture;
    // Debug outlines.
    uint8_t outlineAll = 0;
    uint8_t markCenters = 0;
    uint8_t outlineEmpty = 0;
    float markerHalfWidth = 1;
    float markerHalfHeight = 1;
    float outlineColor[4] = {1, 1, 1, 1};
    // The GL viewport {x, top, width, height} in pixels, the top counted up from the bottom of the surface:
    // the game manager's view rectangle, handed on to the scenes that scene views draw. All zero when the
    // pass carries none.
    float secondVector[4] = {0, 0, 0, 0};
    // The UI screen rectangle {left, top, width, height} in UI units.
    float viewRect[4] = {0, 0, 0, 0};
    // UI rectangle of the pass; nodes whose screen rectangle misses it are not drawn.
    Engine::Rectangle<float, true> clipRect;
    // The size of the scene's own viewport.
    uint32_t viewportWidth = 0;
    uint32_t viewportHeight = 0;
    uint8_t linearFilter = 1;
    uint8_t renderHidden = 0;
};

} // namespace Game
