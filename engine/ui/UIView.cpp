/*
 * Draws a node's image, measures it for the node's layout, and serves as the base whose empty
 * handlers other views override. The image comes from a cut in a sprite set, from a texture file
 * or from a texture handed in. Setters record the choice and adjust bits in m_state; ResolveCut
 * later fetches whatever those bits mark as missing, and the measuring and drawing code calls it
 * first. Control also runs the other way: the view asks its owner node for screen rectangles, and
 * tells it to drop cached ones when the image changes.
 */
#include "engine/ui/UIView.h"

#include "engine/core/Loader.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/core/Saver.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SpriteCut.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "platform/log/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace Game {

namespace {

constexpr uint8_t kLowStateBits = 0x0F;
// ResolveCut has nothing to do once all of these are set. The pixels-per-unit bit is kept apart
// because that value can be known without an image.
constexpr uint8_t kResolvedBits =
    UIView::kStateCutResolved | UIView::kStateTextureFileKnown | UIView::kStateTextureLoaded;

void ZeroFields(float* values, int count) {
    for (int i = 0; i < count; ++i) {
        values[i] = 0;
    }
}

} // namespace

// The scale starts out as known, so GetPixelsPerUnit returns the default without trying to resolve
// an image.
UIView::UIView()
    : m_darkness(0), m_color{1, 1, 1, 1}, m_cutId(0),
      m_state(kStatePixelsPerUnitKnown), m_textureRect{0, 0, 0, 0}, m_borders{0, 0, 0, 0}, m_pivot{0, 0},
      m_pixelsPerUnit(kDefaultPixelsPerUnit), m_pathMode(0) {}

UIView::~UIView() = default;

const char* UIView::GetTypeName() const {
    return "UIView";
}

Engine::WeakPointerTo<UIView> UIView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIView>(this);
}

Engine::PointerTo<UIView> UIView::Copy() const {
    // CopyRaw does not call OnCopied, so code that uses it directly has to do so itself if the
    // copy needs its follow-up work.
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIView::CopyRaw() const {
    return Engine::PointerTo<UIView>(const_cast<UIView*>(this)).CopyRaw();
}

void UIView::Reset() {
    m_darkness = 0;
    SetColor(1, 1, 1, 1);
    // Drops the link to the node: until a new owner is set, methods that go through OwnerOrReport
    // report a missing object and give up.
    m_owner = Engine::null;
    m_cutFile.clear();
    m_cutId = 0;
    m_texture.Release();
    m_spriteCut.Release();
    // Clears the resolve progress so that the next ResolveCut starts afresh, but keeps the upper
    // four bits.
    m_state = static_cast<uint8_t>((m_state & ~kLowStateBits) | kStatePixelsPerUnitKnown);
    m_textureFile.clear();
    ZeroFields(m_textureRect, 4);
    ZeroFields(m_borders, 4);
    ZeroFields(m_pivot, 2);
    m_pixelsPerUnit = kDefaultPixelsPerUnit;
    m_pathMode = 0;
}

// The defaults from here on do nothing. The input handlers return false, which leaves the event to
// others, and IsMouseInputInside accepts every position.
void UIView::Update(double /*dt*/, double /*time*/) {}
void UIView::OnCopied() {}
void UIView::OnResize(int /*width*/, int /*height*/) {}
bool UIView::IsMouseInputInside(const GameMouseInput& /*input*/) {
    return true;
}
void UIView::OnUINodeLoaded() {}
void UIView::OnUINodeUnloaded() {}
void UIView::OnTransformChanged(bool /*sizeChanged*/, bool /*keepCaches*/) {}
void UIView::UpdateContent() {}
void UIView::OnTextChanged() {}
void UIView::OnTextAlignmentChanged() {}
void UIView::OnFontChanged(bool /*nameChanged*/, bool /*sizeChanged*/) {}
void UIView::OnVisibilityChanged(bool /*hidden*/) {}
void UIView::OnDisabledChanged(bool /*disabled*/) {}
void UIView::PreRenderChildren(const UIRenderContext& /*context*/) {}
void UIView::PostRenderChildren(const UIRenderContext& /*context*/) {}
bool UIView::OnMouseInput(const GameMouseInput& /*input*/, bool /*childHandled*/) {
    return false;
}
bool UIView::OnKeyInput(const UIKeyInput& /*key*/) {
    return false;
}

void UIView::SetColor(float r, float g, float b, float a) {
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
}

// Can still return null after the report, so callers must test the result.
UINode* UIView::OwnerOrReport(const char* where) const {
    UINode* owner = m_owner.Get();
    if (owner == nullptr) {
        Engine::OnNullPointerAccess(where);
    }
    return owner;
}

// The node's cached rectangles were computed from the old image; a new one must be measured again.
void UIView::InvalidateOwner() {
    if (UINode* owner = m_owner.Get()) {
        owner->InvalidateTransform(true, false);
    }
}

// Records.

void UIView::Save(Engine::Saver& saver) const {
    saver.BeginChunk(kTagView);
    // Load reads these fields in the same order, so both must change together. Rectangles, borders
    // and pivot are not written, as ResolveCut takes them from the cut set.
    saver(m_cutFile);
    saver.Write(m_cutId);
    saver(m_owner);
    saver.EndChunk();
}

namespace {

// The views whose Load is running, innermost last: the owner field can hold a node that names the view again.
thread_local std::vector<const UIView*> g_viewsBeingRead;

} // namespace

// The list is kept per thread, so this is true only on the thread that is running the view's Load.
bool UIView::IsBeingRead(const UIView* view) {
    return std::find(g_viewsBeingRead.begin(), g_viewsBeingRead.end(), view) != g_viewsBeingRead.end();
}

void UIView::Load(Engine::Loader& loader) {
    // Entered before the owner is read, because reading it can lead back to this view. Nested
    // loads push and pop in strict order, so the last entry is the one that just ended.
    g_viewsBeingRead.push_back(this);
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        if (loader.ReadChunkHeader() == kTagView) {
            loader(m_cutFile);
            loader.Read(m_cutId);
            loader(m_owner);
        }
        // Runs for every record, so a chunk with another tag is passed over.
        loader.SkipChunk();
    }
    g_viewsBeingRead.pop_back();
}

// Image selection.

void UIView::SetCutFile(const char* file) {
    const char* name = file != nullptr ? file : "";
    // Setting the same name again costs nothing and keeps the loaded texture. A null name counts
    // as an empty one.
    if (m_cutFile == name) {
        return;
    }
    m_cutFile = name;
    // The resolved cut stays in force until the cut name changes.
    m_state = static_cast<uint8_t>(
        m_state & ~(kStateTextureFileKnown | kStateTextureLoaded | kStatePixelsPerUnitKnown));
    // The name belonged to the old set. Left in place, it would be loaded again if the new set
    // could not be found.
    m_textureFile.clear();
    InvalidateOwner();
}

bool UIView::SetCutFileById(int id) {
    const std::string name =
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, static_cast<uint32_t>(id));
    // The limit includes the terminator. A name that is too long is refused rather than cut, and
    // the current cut file stays in use.
    if (name.size() >= kCutFileNameSize) {
        Platform::Log(Platform::LogLevel::Warning, "UI", "cut-set name of id %d is longer than %zu bytes", id,
                      kCutFileNameSize - 1);
        return false;
    }
    SetCutFile(name.c_str());
    return true;
}

void UIView::SetCutName(const char* name) {
    const char* cut = name != nullptr ? name : "";
    if (m_cutName == cut) {
        return;
    }
    m_cutName = cut;
    // ResolveCut prefers a non-zero id to the name, so the old id would hide the new name.
    m_cutId = 0;
    m_state = static_cast<uint8_t>(m_state & ~kStateCutResolved);
    InvalidateOwner();
}

void UIView::SetTextureFile(const char* file) {
    const char* name = file != nullptr ? file : "";
    if (m_textureFile == name) {
        return;
    }
    m_textureFile = name;
    // Marks everything but the texture as done, so the next ResolveCut with load set only has to
    // fetch the file. The scale keeps its present value.
    m_state = static_cast<uint8_t>((m_state & ~kLowStateBits) | kStateCutResolved | kStateTextureFileKnown |
                                   kStatePixelsPerUnitKnown);
    ZeroFields(m_borders, 4);
    ZeroFields(m_pivot, 2);
    // ResolveCut looks at the cut file first; a name left here would make it use the set instead
    // of this texture.
    m_cutFile.clear();
    m_cutName.clear();
    m_cutId = 0;
    InvalidateOwner();
}

void UIView::SetTexture(const Engine::PointerTo<Engine::GLTexture>& texture) {
    m_texture = texture;
    // With the low bits all set ResolveCut returns at once and cannot replace the texture given
    // here.
    m_state = static_cast<uint8_t>(m_state | kLowStateBits);
    InvalidateOwner();
}

void UIView::SetTextureRect(const float rect[4]) {
    // A cut that is still waiting must be resolved first, or its rectangle would later overwrite
    // this one. The texture itself is not needed for that, so it is not loaded.
    ResolveCut(false);
    std::memcpy(m_textureRect, rect, sizeof m_textureRect);
    InvalidateOwner();
}

void UIView::SetPivot(float u, float v) {
    m_pivot[0] = u;
    m_pivot[1] = v;
    InvalidateOwner();
}

void UIView::SetPixelsPerUnit(float pixelsPerUnit) {
    m_pixelsPerUnit = pixelsPerUnit;
    // Stops GetPixelsPerUnit from resolving the cut for a value. Loading a cut set's texture later
    // still writes the set's own scale over this one.
    m_state = static_cast<uint8_t>(m_state | kStatePixelsPerUnitKnown);
    InvalidateOwner();
}

float UIView::GetPixelsPerUnit() {
    if ((m_state & kStatePixelsPerUnitKnown) == 0) {
        ResolveCut(true);
        // Set even if the resolve found no scale, so the search is not repeated and the last value
        // is returned.
        m_state = static_cast<uint8_t>(m_state | kStatePixelsPerUnitKnown);
    }
    return m_pixelsPerUnit;
}

Engine::PointerTo<Engine::GLTexture> UIView::GetTexture() {
    ResolveCut(true);
    return m_texture;
}

// Works in stages, each guarded by its own state bit: the texture's name, the texture, then the
// cut's rectangles. With load false the texture stage is left out, so borders and rectangles can
// be read without loading an image. A missing set or texture still marks its stage as done, so
// after a full resolve the work is not repeated until a setter or a graphics reload clears a bit.
void UIView::ResolveCut(bool load) {
    if ((m_state & kResolvedBits) == kResolvedBits) {
        return;
    }
    if (m_cutFile.empty()) {
        // Without a cut set, the first resolving call loads the file. The branch below is reached
        // when the texture counts as loaded but another bit is still missing.
        if ((m_state & kStateTextureLoaded) == 0) {
            if (!load) {
                return;
            }
            m_texture.Release();
            if (!m_textureFile.empty()) {
                m_texture = ResourceManager::GetInstance()->GetTexture(m_textureFile.c_str(),
                                                                       kTextureCategory, m_pathMode != 0);
            }
            m_state = static_cast<uint8_t>(m_state | kStateTextureLoaded);
        } else {
            if (!m_texture && !m_textureFile.empty()) {
                m_texture = ResourceManager::GetInstance()->GetTexture(m_textureFile.c_str(),
                                                                       kTextureCategory, false);
            }
            // There is no cut to describe a part of the image, so id, rectangle, borders and pivot
            // all go to zero.
            m_cutId = 0;
            m_state = static_cast<uint8_t>(m_state | kResolvedBits);
            ZeroFields(m_textureRect, 4);
            ZeroFields(m_borders, 4);
            ZeroFields(m_pivot, 2);
        }
        return;
    }

    m_spriteCut = ResourceManager::GetInstance()->GetSpriteCut(m_cutFile.c_str());
    SpriteCut* set = m_spriteCut.Get();
    if ((m_state & kStateTextureFileKnown) == 0) {
        // If the set is missing the name stays as it was, which is empty after SetCutFile, and no
        // texture is loaded below.
        if (set != nullptr) {
            m_textureFile = set->GetTextureName();
        }
        // The resolved cut (bit 0) stays: a new set keeps the cut's rectangles until the cut name changes.
        m_state = static_cast<uint8_t>((m_state & ~kStateTextureLoaded) | kStateTextureFileKnown);
    }
    if ((m_state & kStateTextureLoaded) == 0 && load) {
        m_texture.Release();
        if (!m_textureFile.empty()) {
            m_texture = ResourceManager::GetInstance()->GetTexture(m_textureFile.c_str(), kTextureCategory,
                                                                   m_pathMode != 0);
            if (set != nullptr) {
                // The set's scale is taken only together with its texture; a call with load false
                // leaves m_pixelsPerUnit alone.
                m_pixelsPerUnit = set->GetPixelsPerUnit();
            }
            m_state = static_cast<uint8_t>(m_state | kStatePixelsPerUnitKnown);
        }
        m_state = static_cast<uint8_t>(m_state | kStateTextureLoaded);
    }
    if ((m_state & kStateCutResolved) == 0) {
        if (set != nullptr) {
            // Whichever key was used, the cut found supplies the name and, if it has one, the id,
            // so the two describe the same cut afterwards.
            const SpriteCut::CutInfo& cut =
                m_cutId != 0 ? set->GetCutById(m_cutId) : set->GetCutByName(m_cutName.c_str());
            m_cutName = cut.name;
            m_textureRect[0] = cut.left;
            m_textureRect[1] = cut.top;
            // The cut stores edges, the view an origin and a size: left 0.25 and right 0.75 become
            // u 0.25 and width 0.5.
            m_textureRect[2] = cut.right - cut.left;
            m_textureRect[3] = cut.bottom - cut.top;
            m_borders[0] = cut.borderLeft;
            m_borders[1] = cut.borderTop;
            // Borders are insets from their own side, but the right and bottom ones are stored as
            // differences. Left 0.1 and right 0.2 are kept as 0.1 and 0.1. A stored 0 here means
            // that both insets are equal, not that there is no right border, so readers must add
            // the left one back.
            m_borders[2] = cut.borderRight - cut.borderLeft;
            m_borders[3] = cut.borderBottom - cut.borderTop;
            m_pivot[0] = cut.pivotU;
            m_pivot[1] = cut.pivotV;
            // A cut without an id leaves the present one alone.
            if (cut.id != 0) {
                m_cutId = cut.id;
            }
        }
        // Set even without a cut set, in which case the previous rectangles stay in use.
        m_state = static_cast<uint8_t>(m_state | kStateCutResolved);
    }
}

// Geometry.

Engine::Rectangle<float, true> UIView::ImageRect(const float area[4], bool middleCol, bool middleRow,
                                                 bool* empty) {
    // The texture's size and the scale are both needed below, so this has to be a full resolve.
    ResolveCut(true);
    const float k = m_pixelsPerUnit != 0 ? 1.0f / m_pixelsPerUnit : 0.0f;
    const Engine::GLTexture* texture = m_texture.Get();
    // Without a texture the image counts as half a unit wide and high: at 100 pixels per unit, 50
    // texels.
    const float tw = static_cast<float>(texture != nullptr ? texture->GetTextureWidth()
                                                           : static_cast<int>(m_pixelsPerUnit * 0.5f));
    const float th = static_cast<float>(texture != nullptr ? texture->GetTextureHeight()
                                                           : static_cast<int>(m_pixelsPerUnit * 0.5f));
    const float u = area[0];
    const float v = area[1];
    const float w = area[2];
    const float h = area[3];
    float hw = 0;
    float hh = 0;
    float ox = 0;
    float oy = 0;
    // The result is relative to the pivot. At 100 pixels per unit and a 200-texel texture, u 0 and
    // width 0.5 give a half width of 0.5. With the pivot at 0.25 the offset is 0 and the image
    // spans -0.5 to 0.5; with the pivot at 0 the offset is -0.5 and it spans 0 to 1.
    if (w != 0) {
        hw = k * w * tw * 0.5f;
        ox = k * tw * (m_pivot[0] - (u + w * 0.5f));
    } else if (middleCol) {
        // An empty middle column still gets a width of 0.5, centred on the pivot, so the node has
        // something to measure.
        hw = 0.25f;
    } else {
        // An empty outer column has no width, but its edge is still placed relative to the pivot.
        ox = k * tw * (m_pivot[0] - u);
    }
    if (h != 0) {
        hh = k * h * th * 0.5f;
        oy = k * th * (m_pivot[1] - (v + h * 0.5f));
    } else if (middleRow) {
        hh = 0.25f;
    } else {
        oy = k * th * (m_pivot[1] - v);
    }
    // Reports the texture area as empty even where the rectangle got the substitute size.
    if (empty != nullptr) {
        *empty = w == 0 || h == 0;
    }
    // The y value is the top edge. Texture v grows downwards and y upwards, which is why the
    // vertical offset is added and the horizontal one subtracted.
    return {-hw - ox, hh + oy, 2 * hw, 2 * hh};
}

Engine::Rectangle<float, true> UIView::GetContentRect(bool* empty) {
    // The whole image is treated as a middle cell, so one without any area still measures 0.5 by
    // 0.5.
    return ImageRect(m_textureRect, true, true, empty);
}

// Does not resolve the cut itself; callers must do so before they ask for a cell.
void UIView::GetCellTextureRect(int row, int col, float area[4]) const {
    const float u = m_textureRect[0];
    const float v = m_textureRect[1];
    const float w = m_textureRect[2];
    const float h = m_textureRect[3];
    const float left = m_borders[0];
    const float top = m_borders[1];
    const float right = m_borders[2] + left;
    const float bottom = m_borders[3] + top;
    // With width 1, left inset 0.1 and right inset 0.2 the columns are 0.1, 0.7 and 0.2 wide and
    // start at u, u + 0.1 and u + 0.8. With no borders the outer cells have no size and the middle
    // one is the whole image.
    const float widths[3] = {left, w - left - right, right};
    const float heights[3] = {top, h - top - bottom, bottom};
    const float xs[3] = {u, u + left, u + w - right};
    const float ys[3] = {v, v + top, v + h - bottom};
    area[0] = xs[col];
    area[1] = ys[row];
    area[2] = widths[col];
    area[3] = heights[row];
}

Engine::Rectangle<float, true> UIView::GetCellRect(bool* empty, int row, int col) {
    ResolveCut(true);
    float area[4];
    GetCellTextureRect(row, col, area);
    return ImageRect(area, col == 1, row == 1, empty);
}

bool UIView::HasNineSlice() {
    // Borders come from the cut set alone, so the texture is not loaded for this question.
    ResolveCut(false);
    const float left = m_borders[0];
    const float top = m_borders[1];
    return left != 0 || top != 0 || m_borders[2] + left != 0 || m_borders[3] + top != 0;
}

Engine::Rectangle<float, true> UIView::GetBoundingRect(bool* empty) {
    UINode* owner = OwnerOrReport("UIView::GetBoundingRect");
    if (owner == nullptr) {
        if (empty != nullptr) {
            *empty = true;
        }
        return {};
    }
    bool ownEmpty = false;
    bool childrenEmpty = false;
    const UIRect own = owner->GetContentRect(&ownEmpty);
    const UIRect children = owner->GetChildrenScreenRect(&childrenEmpty);
    if (empty != nullptr) {
        *empty = ownEmpty && childrenEmpty;
    }
    // An empty rectangle is left out of the union, as its position would stretch the result. If
    // both are empty the node's own one is returned, with the empty flag set.
    if (childrenEmpty) {
        return own;
    }
    if (ownEmpty) {
        return children;
    }
    return own.GetUnion(children);
}

// Drawing.

void UIView::Render(const UIRenderContext& context) {
    UINode* owner = OwnerOrReport("UIView::Render");
    if (owner == nullptr) {
        return;
    }
    const GLuint position = static_cast<GLuint>(context.positionLocation);
    const GLuint texCoord = static_cast<GLuint>(context.texCoordLocation);
    glUniformMatrix4fv(context.matrixLocation, 1, GL_FALSE, context.uiMatrix.m);
    glEnableVertexAttribArray(position);
    glEnableVertexAttribArray(texCoord);

    const float light = 1.0f - m_darkness;
    // Darkness scales red, green and blue but not alpha, so a darkened view stays as opaque as
    // before.
    glUniform4f(context.colorLocation, context.color[0] * light * m_color[0],
                context.color[1] * light * m_color[1], context.color[2] * light * m_color[2],
                context.color[3] * m_color[3]);

    ResolveCut(true);
    const Engine::GLTexture* texture = m_texture ? m_texture.Get() : context.defaultTexture.Get();
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->GetHandle() : 0);
    // The filter belongs to the bound texture object, not to the draw call, so it has to be set
    // after the bind and again at each draw.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, context.linearFilter != 0 ? GL_LINEAR : GL_NEAREST);
    glUniform1i(context.textureLocation, 0);

    const bool mirrorX = owner->HasFlag(UINode::kFlagMirrorX);
    const bool mirrorY = owner->HasFlag(UINode::kFlagMirrorY);
    // Room for nine cells, each with two triangles of three corners and two floats per corner,
    // which makes 12 floats.
    float positions[9 * 12];
    float coords[9 * 12];
    int cells = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float area[4];
            GetCellTextureRect(row, col, area);
            // Also skips the outer cells of an image without borders, so a plain image is drawn as
            // one quad.
            if (area[2] == 0 || area[3] == 0) {
                continue;
            }
            float u0 = area[0];
            float u1 = area[0] + area[2];
            float t0 = area[1];
            float t1 = area[1] + area[3];
            if (mirrorX) {
                // Mirroring swaps texture coordinates only; the corners come unchanged from the
                // rectangle that the node returns for the cell.
                std::swap(u0, u1);
            }
            if (mirrorY) {
                std::swap(t0, t1);
            }
            const UIRect s = owner->GetCellScreenRect(nullptr, row, col, true);
            // Written as a negated test so that a size that is not a number is skipped as well.
            if (!(s.width > 0 && s.height > 0)) {
                continue;
            }
            const float left = s.x;
            const float right = s.x + s.width;
            const float top = s.y;
            const float bottom = s.y - s.height;
            // Both arrays list the corners in the same order: top left, bottom left, bottom right,
            // then bottom right, top right, top left. Changing one without the other would twist
            // the image.
            const float p[12] = {left,  top,    left,  bottom, right, bottom,
                                 right, bottom, right, top,    left,  top};
            const float t[12] = {u0, t0, u0, t1, u1, t1, u1, t1, u1, t0, u0, t0};
            std::memcpy(positions + cells * 12, p, sizeof p);
            std::memcpy(coords + cells * 12, t, sizeof t);
            ++cells;
        }
    }
    if (cells > 0) {
        // The pointers refer to the arrays on the stack, which GL reads during the draw call, so
        // the draw must happen before this method returns.
        glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(texCoord, 2, GL_FLOAT, GL_FALSE, 0, coords);
        glDrawArrays(GL_TRIANGLES, 0, cells * 6);
    }
    glDisableVertexAttribArray(position);
    glDisableVertexAttribArray(texCoord);

    bool empty = false;
    // Measured only when empty views are to be outlined; otherwise the flag stays false.
    if (context.outlineEmpty != 0) {
        owner->GetScreenRect(&empty, true);
    }
    if (context.outlineAll == 0 && context.markCenters == 0) {
        // With neither outlines nor centre marks wanted for all views, drawing goes on only for a
        // view without area or texture, and only if empty views are to be shown.
        if ((!empty && m_texture) || context.outlineEmpty == 0) {
            return;
        }
    }
    RenderOutline(context, empty || !m_texture);
}

namespace {

// The texture coordinate array is not enabled here, so all points share one constant coordinate;
// binding the default texture keeps the view's own image out of the lines.
void DrawLines(const UIRenderContext& context, const float* points, int count, GLenum mode) {
    const GLuint position = static_cast<GLuint>(context.positionLocation);
    const Engine::GLTexture* white = context.defaultTexture.Get();
    glBindTexture(GL_TEXTURE_2D, white != nullptr ? white->GetHandle() : 0);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, points);
    glDrawArrays(mode, 0, count);
    glDisableVertexAttribArray(position);
}

} // namespace

void UIView::RenderOutline(const UIRenderContext& context, bool forced) {
    UINode* owner = OwnerOrReport("UIView::RenderOutline");
    if (owner == nullptr) {
        return;
    }
    glUniformMatrix4fv(context.matrixLocation, 1, GL_FALSE, context.uiMatrix.m);
    const UIRect r = owner->GetScreenRect(nullptr, true);
    const float* c = context.outlineColor;
    // Full blue sets a forced outline, one for an empty or untextured view, apart from the
    // ordinary ones.
    glUniform4f(context.colorLocation, c[0], c[1], forced ? 1.0f : c[2], c[3]);
    if (context.outlineAll != 0 || forced) {
        // Corners run from the top left down and round to the top right; the line loop closes the
        // last side.
        const float loop[8] = {r.x,           r.y, r.x, r.y - r.height, r.x + r.width, r.y - r.height,
                               r.x + r.width, r.y};
        DrawLines(context, loop, 4, GL_LINE_LOOP);
    }
    if (context.markCenters != 0 || forced) {
        float cx = 0;
        float cy = 0;
        owner->GetWorldCenter(cx, cy);
        const float w = context.markerHalfWidth;
        const float h = context.markerHalfHeight;
        // Two separate lines, vertical then horizontal, as GL_LINES takes the points in pairs.
        const float cross[8] = {cx, cy + h, cx, cy - h, cx - w, cy, cx + w, cy};
        DrawLines(context, cross, 4, GL_LINES);
    }
    // Puts the colour back to white so that the outline's colour does not carry over into later
    // drawing with the same program.
    glUniform4f(context.colorLocation, 1, 1, 1, 1);
}

// Needs neither an owner nor a resolved image, so it can outline a rectangle that is not the
// view's own.
void UIView::DrawRectOutline(const UIRenderContext& context, const Engine::Rectangle<float, true>& r) {
    glUniformMatrix4fv(context.matrixLocation, 1, GL_FALSE, context.uiMatrix.m);
    const float* c = context.outlineColor;
    glUniform4f(context.colorLocation, c[0], c[1], c[2], c[3]);
    const float loop[8] = {r.x, r.y, r.x, r.y - r.height, r.x + r.width, r.y - r.height, r.x + r.width, r.y};
    DrawLines(context, loop, 4, GL_LINE_LOOP);
    glUniform4f(context.colorLocation, 1, 1, 1, 1);
}

void UIView::OnGraphicsReloaded() {
    if (m_texture) {
        // Invalidated through the shared pointer before this view lets go of it, as other holders
        // may still have the same texture.
        m_texture->Invalidate();
        m_texture.Release();
    }
    // Only the texture bit is cleared: the next full resolve fetches the image again from
    // m_textureFile, while the cut's rectangles stay valid.
    m_state = static_cast<uint8_t>(m_state & ~kStateTextureLoaded);
}

} // namespace Game
