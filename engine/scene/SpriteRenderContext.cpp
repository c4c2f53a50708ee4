/*
 * Decides which nodes belong to the running pass and draws a node's debug lines from client
 * memory, using the locations that the context holds.
 */
#include "engine/scene/SpriteRenderContext.h"

#include "engine/scene/SpriteNode.h"

#include <GLES2/gl2.h>

namespace Game {

bool SpriteRenderContext::InPass(const SpriteNode& node) const {
    return (drawBackground != 0 && node.GetOrder() >= 0) || (drawForeground != 0 && node.GetOrder() < 0);
}

void SpriteRenderContext::DrawDebugLines(const SpriteNode& node, const float outline[8], bool empty) const {
    const GLuint position = static_cast<GLuint>(positionLocation);
    if (showOutlines != 0 || empty) {
        // The array is read in place, so no buffer may be bound to GL_ARRAY_BUFFER, and the caller
        // must have enabled the attribute.
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, outline);
        glDrawArrays(GL_LINE_LOOP, 0, 4);
    }
    if (showOrigins != 0 || empty) {
        float ox = 0;
        float oy = 0;
        // Applies scales and positions from the node up to the root, leaving rotation out: x 2
        // under a parent at x 10 with scale 3 gives 2 x 3 + 10 = 16.
        for (const SpriteNode* walked = &node; walked != nullptr; walked = walked->GetParent().Get()) {
            ox = ox * walked->GetScaleX() + walked->GetX();
            oy = oy * walked->GetScaleY() + walked->GetY();
        }
        const SpriteNode::Point parallax = node.GetParallaxOffset(cameraOffset);
        ox += parallax.x;
        oy += parallax.y;
        const float cw = crossHalfSize[0];
        const float ch = crossHalfSize[1];
        const float cross[8] = {ox, oy - ch, ox, oy + ch, ox - cw, oy, ox + cw, oy};
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, cross);
        glDrawArrays(GL_LINES, 0, 4);
    }
    glDisableVertexAttribArray(position);
    const float white[4] = {1, 1, 1, 1};
    glUniform4fv(colorLocation, 1, white);
}

} // namespace Game
