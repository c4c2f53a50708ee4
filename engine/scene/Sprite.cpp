/*
 * Draws one cut of a texture as up to nine quads, so that borders and middle can be sized
 * separately. Prepare resolves the cut set, the texture and the cut on demand and remembers each
 * step in a flag; the getters and Render go through it. Render skips nodes outside the pass or the
 * view, builds the quads in local arrays and adds the debug overlay when asked. It relies on the
 * program, matrix and blend state already being set.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Loader.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SpriteCut.h"
#include "engine/scene/SpriteRenderContext.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <utility>

namespace Game {

namespace {

// A null texture leaves the previous binding in place.
void BindTexture(const Engine::GLTexture* texture) {
    if (texture != nullptr) {
        glBindTexture(GL_TEXTURE_2D, texture->GetHandle());
    }
}

} // namespace

Sprite::~Sprite() {
    Reset();
    m_textureName.clear();
    m_cutName.clear();
    m_cutSetName.clear();
}

// The names are kept, so a later Prepare can load the set again. As the id is now 0, it finds the
// cut by m_cutName.
void Sprite::Reset() {
    m_cutId = 0;
    m_pixelsPerUnit = SpriteNode::kDefaultPixelsPerUnit;
    m_cutSelected = 0;
    m_cutSetLoaded = 0;
    m_textureLoaded = 0;
    m_texture.Release();
    m_cutSet.Release();
}

// Only stores the set's name and the cut id; the resources are fetched when Prepare first needs
// them.
void Sprite::Load(Engine::Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kTagSprite) {
            loader(m_cutSetName);
            loader.Read(m_cutId);
        }
        loader.SkipChunk();
    }
}

// Runs the steps whose flag is still 0. A step sets its flag even when it finds nothing, so a
// missing set or texture is not tried again on each draw. With loadTexture false the cut and
// declared size are available without creating a texture.
void Sprite::Prepare(bool loadTexture) {
    if (m_cutSetLoaded != 0 && m_cutSelected != 0 && m_textureLoaded != 0) {
        return;
    }
    ResourceManager* manager = ResourceManager::GetInstance().Get();
    if (manager == nullptr) {
        return;
    }
    m_cutSet = manager->GetSpriteCut(m_cutSetName.c_str());
    SpriteCut* cutSet = m_cutSet.Get();
    if (m_cutSetLoaded == 0) {
        m_declaredWidth = 0;
        m_declaredHeight = 0;
        if (cutSet != nullptr) {
            cutSet->GetTextureSize(m_declaredWidth, m_declaredHeight);
            m_textureName = cutSet->GetTextureName();
        }
        // A newly loaded set makes the old cut and texture out of date, so both later steps run
        // again.
        m_cutSelected = 0;
        m_cutSetLoaded = 1;
        m_textureLoaded = 0;
    }
    if (m_textureLoaded == 0 && loadTexture) {
        const std::string name = cutSet != nullptr ? cutSet->GetTextureName() : std::string();
        m_texture.Release();
        // A name can only be non-empty when cutSet is not null, which the second line below
        // depends on.
        if (!name.empty()) {
            m_texture = manager->GetTexture(name.c_str(), 2, false);
            m_pixelsPerUnit = cutSet->GetPixelsPerUnit();
        }
        m_textureLoaded = 1;
    }
    if (m_cutSelected == 0) {
        SpriteCut::CutInfo c;
        if (cutSet != nullptr) {
            // A non-zero id wins over the name.
            c = m_cutId != 0 ? cutSet->GetCutById(m_cutId) : cutSet->GetCutByName(m_cutName.c_str());
        } else {
            // Without a set no cut is found; the same answer a set without cuts gives.
            c.name =
                m_cutId != 0 ? "Not Found" : (m_cutName == "Not Selected" ? "Not Selected" : "Not Found");
        }
        // Edges become origin and size, and the borders shrink the inner rectangle. With left
        // 0.25, right 0.5 and side borders of 0.0625, the outer part starts at 0.25 and is 0.25
        // wide; the inner one starts at 0.3125 and is 0.125 wide.
        m_outer = UVRect{c.left, c.top, c.right - c.left, c.bottom - c.top};
        const float innerU = c.left + c.borderLeft;
        const float innerV = c.top + c.borderTop;
        m_inner =
            UVRect{innerU, innerV, (c.right - c.borderRight) - innerU, (c.bottom - c.borderBottom) - innerV};
        m_pivot = SpriteNode::Point{c.pivotU, c.pivotV};
        m_cutName = c.name;
        // A found cut stores its id, so the next selection goes by id. An id of 0 leaves the
        // stored one alone.
        if (c.id != 0) {
            m_cutId = c.id;
        }
        m_cutSelected = 1;
    }
}

// The loaded image's size comes first; until there is one, the size declared by the cut set is
// given, without loading the texture.
void Sprite::GetTextureSize(uint32_t& width, uint32_t& height) {
    if (m_textureLoaded != 0) {
        if (const Engine::GLTexture* texture = m_texture.Get()) {
            width = static_cast<uint32_t>(texture->GetImageWidth());
            height = static_cast<uint32_t>(texture->GetImageHeight());
            return;
        }
    }
    Prepare(false);
    width = m_declaredWidth;
    height = m_declaredHeight;
}

Engine::PointerTo<Engine::GLTexture>& Sprite::GetTexture() {
    Prepare(true);
    return m_texture;
}

Sprite::UVRect Sprite::GetUVRect() {
    Prepare(false);
    return m_outer;
}

Sprite::UVRect Sprite::GetUVRectPart(int row, int column) {
    Prepare(false);
    UVRect r = m_outer;
    const UVRect& i = m_inner;
    if (row == 0) {
        r.height = i.v - r.v;
    } else if (row == 1) {
        r.v = i.v;
        r.height = i.height;
    } else if (row == 2) {
        const float end = r.v + r.height;
        r.v = i.v + i.height;
        r.height = end - r.v;
    }
    if (column == 0) {
        r.width = i.u - r.u;
    } else if (column == 1) {
        r.u = i.u;
        r.width = i.width;
    } else if (column == 2) {
        const float end = r.u + r.width;
        r.u = i.u + i.width;
        r.width = end - r.u;
    }
    return r;
}

SpriteNode::Point Sprite::GetPivot() {
    Prepare(false);
    return m_pivot;
}

// Undoes the texture step only: the cut stays selected, and the next Prepare(true) fetches the
// texture again.
void Sprite::InvalidateGLResources() {
    m_textureLoaded = 0;
    if (Engine::GLTexture* texture = m_texture.Get()) {
        texture->Invalidate();
    }
    m_texture.Release();
}

void Sprite::Render(SpriteNode& node, SpriteRenderContext& context) {
    if (!context.InPass(node)) {
        return;
    }
    uint8_t empty = 0;
    const SpriteNode::Rect bounds = node.GetWorldRect(context.cameraOffset, &empty);
    // Tested before Prepare(true), so this draw does not load a texture for a sprite out of view.
    if (!bounds.IsIntersect(context.viewRect)) {
        return;
    }
    const GLuint position = static_cast<GLuint>(context.positionLocation);
    const GLuint texCoord = static_cast<GLuint>(context.texCoordLocation);
    glEnableVertexAttribArray(position);
    glEnableVertexAttribArray(texCoord);
    // Node alpha scales the pass alpha: 0.5 and 0.5 give 0.25.
    const float color[4] = {context.color[0], context.color[1], context.color[2],
                            context.color[3] * node.GetAlpha()};
    glUniform4fv(context.colorLocation, 1, color);

    Prepare(true);
    // A sprite without a texture draws with the pass's default one. It is bound, not kept: keeping it
    // would make the 1 x 1 default texture this sprite's size from the second frame on.
    BindTexture(m_texture ? m_texture.Get() : context.defaultTexture.Get());
    glUniform1i(context.textureLocation, 0);

    // Twelve floats are six corners of x and y, two triangles per quad. The 3 x 3 grid can fill
    // nine quads, so kMaxQuads must be at least 9.
    float positions[kMaxQuads * 12];
    float coords[kMaxQuads * 12];
    int quads = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const UVRect part = GetUVRectPart(row, column);
            if (part.width == 0 || part.height == 0) {
                continue;
            }
            float u0 = part.u;
            float u1 = part.u + part.width;
            if (node.IsFlipped()) {
                std::swap(u0, u1);
            }
            const float v0 = part.v;
            const float v1 = part.v + part.height;
            const SpriteNode::Rect q = node.GetPartRect(context.cameraOffset, nullptr, row, column);
            // Written as a negation so that a NaN size is skipped too.
            if (!(q.width > 0 && q.height > 0)) {
                continue;
            }
            // Texture and position corners must stay in the same order. y points up in the plane
            // while v runs down the image, so v0 goes with the top edge.
            const float t[12] = {u0, v0, u0, v1, u1, v1, u1, v1, u1, v0, u0, v0};
            const float left = q.x;
            const float right = q.x + q.width;
            const float top = q.y;
            const float bottom = q.y - q.height;
            const float p[12] = {left,  top,    left,  bottom, right, bottom,
                                 right, bottom, right, top,    left,  top};
            std::copy(t, t + 12, coords + quads * 12);
            std::copy(p, p + 12, positions + quads * 12);
            ++quads;
        }
    }
    if (quads > 0) {
        // GL reads these local arrays during glDrawArrays; with an array buffer bound, the
        // pointers would be taken as offsets into it.
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, coords);
        glDrawArrays(GL_TRIANGLES, 0, 6 * quads);
    }
    glDisableVertexAttribArray(position);
    glDisableVertexAttribArray(texCoord);
    // An empty node is outlined even with both debug switches off.
    if (context.showOutlines != 0 || context.showOrigins != 0 || empty != 0) {
        RenderDebugOverlay(node, context);
    }
}

void Sprite::RenderDebugOverlay(SpriteNode& node, SpriteRenderContext& context) {
    if (!context.InPass(node)) {
        return;
    }
    uint8_t empty = 0;
    const SpriteNode::Rect r = node.GetWorldRect(context.cameraOffset, &empty);
    if (!r.IsIntersect(context.viewRect)) {
        return;
    }
    const GLuint position = static_cast<GLuint>(context.positionLocation);
    glEnableVertexAttribArray(position);
    const float cx = r.x + r.width / 2;
    const float cy = r.y - r.height / 2;
    const float c = std::cos(node.GetRotation());
    const float s = std::sin(node.GetRotation());
    const float corners[4][2] = {
        {r.x, r.y}, {r.x, r.y - r.height}, {r.x + r.width, r.y - r.height}, {r.x + r.width, r.y}};
    // For a 2 x 2 rectangle centred on 0, a quarter turn (c = 0, s = 1) takes the corner (-1, 1)
    // to (-1, -1).
    float outline[8];
    for (int i = 0; i < 4; ++i) {
        // Rotated about the rectangle's centre, as row vectors turn about z.
        const float dx = corners[i][0] - cx;
        const float dy = corners[i][1] - cy;
        outline[i * 2] = cx + dx * c - dy * s;
        outline[i * 2 + 1] = cy + dx * s + dy * c;
    }
    // An empty node gets full blue whatever blue the outline colour has.
    const float color[4] = {context.outlineColor[0], context.outlineColor[1],
                            empty != 0 ? 1.0f : context.outlineColor[2], context.outlineColor[3]};
    glUniform4fv(context.colorLocation, 1, color);
    BindTexture(context.defaultTexture.Get());
    context.DrawDebugLines(node, outline, empty != 0);
}

} // namespace Game
