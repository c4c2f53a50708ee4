/*
 * Turns a mesh file into something that can be placed, culled and drawn among sprites. Load fills
 * the fields from a record and Prepare builds either an effect or an object from them, once;
 * Update and Render call Prepare too, so a sprite set up by hand is built on first use. Render
 * borrows the GL state from the sprite pass, draws the mesh with its own program and depth test,
 * then puts back what sprites need. File name, kind and mirroring must therefore be set before the
 * first Prepare.
 */
#include "engine/scene/MeshSprite.h"

#include "engine/core/AxisAlignedBoundingBox.h"
#include "engine/core/Loader.h"
#include "engine/core/Matrix4.h"
#include "engine/render/GLProgramPool.h"
#include "engine/render/GLTexture.h"
#include "engine/render/GLTexturePool.h"
#include "engine/render/MeshPool.h"
#include "engine/render/MeshRenderContext.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteNode.h"
#include "engine/scene/SpriteRenderContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace Game {

MeshSprite::MeshSprite() = default;

MeshSprite::~MeshSprite() {
    m_object.Release();
    m_effect.Release();
}

void MeshSprite::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        // Chunks with another tag are passed over by SkipChunk, and a failed read of the scalars
        // leaves the flags and bounds as they were.
        if (loader.ReadChunkHeader() == kTagMeshSprite) {
            loader(m_meshFileName);
            unsigned char b[kScalarBytes];
            if (loader.ReadBytes(b, sizeof b)) {
                m_isEffect = b[0] != 0 ? 1 : 0;
                m_mirrored = b[1] != 0 ? 1 : 0;
                m_boundsEmpty = b[2] != 0 ? 1 : 0;
                float r[4];
                // The four floats start at byte 3, which is not aligned for a float, so they are
                // copied out rather than read in place. Three flag bytes and 16 bytes of floats
                // make up the 19.
                std::memcpy(r, b + 3, sizeof r);
                m_bounds = Rect(r[0], r[1], r[2], r[3]);
            }
        }
        loader.SkipChunk();
    }
    // Marks the sprite as prepared, so the later Prepare(true) calls return at once and cannot
    // replace the bounds from the file.
    Prepare(false);
}

void MeshSprite::Prepare(bool measure) {
    if (m_prepared != 0) {
        return;
    }
    ResourceManager* manager = ResourceManager::GetInstance().Get();
    const Engine::PointerTo<Engine::MeshPool> pool =
        manager != nullptr ? Engine::PointerTo<Engine::MeshPool>(manager->GetMeshPool())
                           : Engine::PointerTo<Engine::MeshPool>();
    Engine::AnimationMesh* mesh = nullptr;
    // Each branch releases the other kind, so only one of m_effect and m_object is set afterwards;
    // Update and Render rely on that when they pick one.
    if (m_isEffect != 0) {
        m_object.Release();
        m_effect.Create();
        m_effect->SetUpright(true);
        m_effect->LoadMesh(m_meshFileName.c_str(), pool);
        m_effect->SetFlipped(m_mirrored != 0);
        m_effect->SetPosition(Engine::Vector3<float>(0, 0, 0));
        mesh = m_effect.Get();
    } else {
        m_effect.Release();
        m_object.Create();
        m_object->SetUpright(true);
        m_object->LoadMesh(m_meshFileName.c_str(), pool);
        m_object->SetFlipped(m_mirrored != 0);
        m_object->SetPosition(Engine::Vector3<float>(0, 0, 0));
        mesh = m_object.Get();
    }
    // Measured only after mirroring and position are applied, so the box matches what is drawn.
    if (measure) {
        bool empty = false;
        const Engine::AxisAlignedBoundingBox<float> box = mesh->GetAnimatedBoundingBox(&empty);
        m_boundsEmpty = empty ? 1 : 0;
        if (!empty) {
            const float width = std::max(box.maximum.x - box.minimum.x, kMinimumExtent);
            const float height = std::max(box.maximum.y - box.minimum.y, kMinimumExtent);
            // The rectangle is stored as left, top, width and height with y up, and widening keeps
            // the centre. A box from x 1.0 to 1.2 is widened to 0.5 around 1.1, so its left side
            // becomes 0.85.
            m_bounds = Rect((box.minimum.x + box.maximum.x) / 2 - width / 2,
                            (box.minimum.y + box.maximum.y) / 2 + height / 2, width, height);
        }
    }
    m_prepared = 1;
}

void MeshSprite::Update(double frameTime, double /*totalTime*/) {
    Prepare(true);
    if (SceneEffect* effect = m_effect.Get()) {
        effect->Update(frameTime);
    } else if (SceneObject* object = m_object.Get()) {
        object->AdvanceTime(frameTime);
    }
}

MeshSprite::Rect MeshSprite::GetBounds(uint8_t* empty) const {
    if (empty != nullptr) {
        *empty = (m_boundsEmpty != 0 || (!m_effect && !m_object)) ? 1 : 0;
    }
    return m_bounds;
}

void MeshSprite::Render(SpriteNode& node, SpriteRenderContext& context) {
    if (!context.InPass(node)) {
        return;
    }
    uint8_t empty = 0;
    const Rect bounds = node.GetWorldRect(context.cameraOffset, &empty);
    if (!bounds.IsIntersect(context.viewRect)) {
        return;
    }
    Prepare(true);
    // The mesh draw may switch programs; the sprite pass's own is remembered here and made current
    // again below.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glEnable(GL_DEPTH_TEST);

    Engine::MeshRenderContext mesh;
    mesh.projectionMatrix = context.projectionMatrix;
    std::copy(context.color, context.color + 4, mesh.color);
    mesh.color[3] *= node.GetAlpha();
    mesh.defaultTexture = context.defaultTexture;
    if (ResourceManager* manager = ResourceManager::GetInstance().Get()) {
        mesh.programPool = Engine::PointerTo<Engine::GLProgramPool>(manager->GetProgramPool());
        mesh.texturePool = Engine::PointerTo<Engine::GLTexturePool>(manager->GetTexturePool());
    }
    mesh.textureCategory = 2;
    mesh.alphaBlending = 1;
    mesh.alphaTestThreshold = kAlphaTestThreshold;

    const SpriteNode::Point p = node.GetDrawPosition(context.cameraOffset);
    const int order = node.GetOrder();
    // Order 3 lies at depth -60, order 0 at 0, and order -1 at 20 + 80 = 100, so negative orders
    // stand clear in front of the rest.
    const float depth = -kDepthPerOrder * static_cast<float>(order) + (order < 0 ? kForegroundDepth : 0.0f);
    // Only the node's own scale: the ancestors' would also scale the mesh's depth.
    mesh.viewMatrix = Engine::Matrix4<float>::GetScalingMatrix(node.GetScaleX(), node.GetScaleY(), 1) *
                      Engine::Matrix4<float>::GetTranslationMatrix(p.x, p.y, depth) * context.viewMatrix;

    if (SceneEffect* effect = m_effect.Get()) {
        glEnable(GL_CULL_FACE);
        // Effects are tested against the depth buffer but do not write to it, so their blended
        // parts do not hide what is drawn later. Writing is switched on again at once, because the
        // mask would also block a depth clear.
        glDepthMask(GL_FALSE);
        effect->Render(mesh);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
    } else if (SceneObject* object = m_object.Get()) {
        glEnable(GL_CULL_FACE);
        object->Render(mesh);
        glDisable(GL_CULL_FACE);
    }

    // Must precede the debug overlay, whose glUniform4fv acts on the current program. Blending and
    // depth test are set to fixed values for the next sprites, not to values saved earlier.
    glUseProgram(static_cast<GLuint>(program));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    // Empty bounds are outlined even with both debug switches off.
    if (context.showOutlines != 0 || context.showOrigins != 0 || empty != 0) {
        RenderDebugOverlay(node, context);
    }
}

void MeshSprite::RenderDebugOverlay(SpriteNode& node, SpriteRenderContext& context) {
    if (!context.InPass(node)) {
        return;
    }
    uint8_t empty = 0;
    const Rect r = node.GetWorldRect(context.cameraOffset, &empty);
    if (!r.IsIntersect(context.viewRect)) {
        return;
    }
    const GLuint position = static_cast<GLuint>(context.positionLocation);
    glEnableVertexAttribArray(position);
    // Empty bounds show with full blue, whatever the configured outline colour.
    const float color[4] = {context.outlineColor[0], context.outlineColor[1],
                            empty != 0 ? 1.0f : context.outlineColor[2], context.outlineColor[3]};
    glUniform4fv(context.colorLocation, 1, color);
    if (const Engine::GLTexture* texture = context.defaultTexture.Get()) {
        glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    }
    // Corners run top left, bottom left, bottom right, top right. A rectangle at (10, 20) of size
    // 4 by 6 gives (10, 20), (10, 14), (14, 14), (14, 20).
    const float outline[8] = {r.x,           r.y, r.x, r.y - r.height, r.x + r.width, r.y - r.height,
                              r.x + r.width, r.y};
    context.DrawDebugLines(node, outline, empty != 0);
}

} // namespace Game
