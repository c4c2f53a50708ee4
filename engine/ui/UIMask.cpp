/*
 * Clips a node's children to the shape of an image by writing depth only. Render marks the shape,
 * PreRenderChildren switches the depth test to GL_GREATER and records the mask as open, and
 * PostRenderChildren clears the mark and removes the record, so the calls must come in that order
 * around the children. The list of open masks is shared by all masks; it tells a mask whether it
 * is nested and what to mark again afterwards. The depth buffer has to be far when an outermost
 * mask begins, since its mark relies on that.
 */
#include "engine/ui/UIMask.h"

#include "engine/ui/GameMouseInput.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/render/GLProgram.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace Game {

namespace {

// The pool keys programs by the addresses of their sources, so these texts are shared by every mask.
const char kMarkVertexShader[] = "attribute vec2 position;\n"
                                 "attribute vec2 texCoord;\n"
                                 "uniform mat4 modelViewProjection;\n"
                                 "varying vec2 texCoordVarying;\n"
                                 "void main() {\n"
                                 "    texCoordVarying = texCoord;\n"
                                 "    vec4 t = modelViewProjection * vec4(position, 0.0, 1.0);\n"
                                 "    gl_Position = vec4(t.x, t.y, -1.0, 1.0);\n"
                                 "}\n";
// The fixed z of 1.0 over w 1.0 lands on the far plane, depth 1 in the default range, where the
// mark shader's -1.0 gives depth 0. Under GL_GREATER a child's depth between the two passes over 0
// and fails against 1. Dropping t.w means the matrix must not be a perspective one.
const char kClearVertexShader[] = "attribute vec2 position;\n"
                                  "attribute vec2 texCoord;\n"
                                  "uniform mat4 modelViewProjection;\n"
                                  "varying vec2 texCoordVarying;\n"
                                  "void main() {\n"
                                  "    texCoordVarying = texCoord;\n"
                                  "    vec4 t = modelViewProjection * vec4(position, 0.0, 1.0);\n"
                                  "    gl_Position = vec4(t.x, t.y, 1.0, 1.0);\n"
                                  "}\n";
// The discard is what shapes the mask: a discarded fragment writes no depth, so pixels with alpha
// below 0.1 keep the depth they had.
const char kShapeFragmentShader[] = "precision mediump float;\n"
                                    "varying mediump vec2 texCoordVarying;\n"
                                    "uniform lowp vec4 ambientLight;\n"
                                    "uniform sampler2D texture;\n"
                                    "void main() {\n"
                                    "    if (texture2D(texture, texCoordVarying).a < 0.1) discard;\n"
                                    "    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n"
                                    "}\n";
// The shape's complement inside its quads, for a mask within another.
const char kCutFragmentShader[] = "precision mediump float;\n"
                                  "varying mediump vec2 texCoordVarying;\n"
                                  "uniform lowp vec4 ambientLight;\n"
                                  "uniform sampler2D texture;\n"
                                  "void main() {\n"
                                  "    if (texture2D(texture, texCoordVarying).a >= 0.1) discard;\n"
                                  "    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);\n"
                                  "}\n";
const char kFillFragmentShader[] = "precision mediump float;\n"
                                   "void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0); }\n";

// Far beyond any screen, in UI units: the quads around a shape reach past every edge.
constexpr float kBeyondScreen = 1000.0f;

// The masks whose children are being drawn, outermost first, with the drawing state each was given.
struct OpenMask {
    Engine::PointerTo<UIMask> mask;
    UIRenderContext context;
};

std::vector<OpenMask>& OpenMasks() {
    static std::vector<OpenMask> masks;
    return masks;
}

// Locations belong to one linked program, so they are read again for each program obtained. A name
// the linked program does not use comes back as -1, which glUniform calls ignore.
void Locate(UIMask::ShapeProgram& shape) {
    const GLuint program = shape.program->GetProgram();
    shape.positionAttrib = glGetAttribLocation(program, "position");
    shape.texCoordAttrib = glGetAttribLocation(program, "texCoord");
    shape.colorUniform = glGetUniformLocation(program, "ambientLight");
    shape.textureUniform = glGetUniformLocation(program, "texture");
    shape.matrixUniform = glGetUniformLocation(program, "modelViewProjection");
}

// A failed program with name 0 stays in the shape, but its locations are not asked for, since GL
// rejects queries on name 0. Callers must test Usable before drawing.
void Obtain(UIMask::ShapeProgram& shape, const char* vertex, const char* fragment) {
    shape.program = ResourceManager::GetInstance()->GetProgram(vertex, fragment);
    if (shape.program && shape.program->GetProgram() != 0) {
        Locate(shape);
    }
}

// A program that failed to build is pooled with name 0: as good as none.
bool Usable(const UIMask::ShapeProgram& shape) {
    return shape.program && shape.program->GetProgram() != 0;
}

void Forget(UIMask::ShapeProgram& shape) {
    if (Engine::GLProgram* program = shape.program.Get()) {
        program->Invalidate();
    }
    shape.program.Release();
}

GLint CurrentProgram() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

void DepthOnly() {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
}

// Puts back the program the caller saved but sets fixed masks: colour on, depth off. With depth
// writes off the children cannot overwrite the mark that clips them.
void ColourBack(GLint program) {
    glUseProgram(static_cast<GLuint>(program));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
}

} // namespace

UIMask::~UIMask() = default;

const char* UIMask::GetTypeName() const {
    return "UIMask";
}

Engine::WeakPointerTo<UIView> UIMask::GetWeakPointer() {
    return Engine::WeakPointerTo<UIMask>(this);
}

Engine::PointerTo<UIView> UIMask::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIMask::CopyRaw() const {
    return Engine::PointerTo<UIMask>(const_cast<UIMask*>(this)).CopyRaw();
}

void UIMask::ResetMaskFields() {
    m_mark = ShapeProgram();
    m_clear = ShapeProgram();
    m_cut = ShapeProgram();
    m_fill = ShapeProgram();
}

void UIMask::Reset() {
    ResetMaskFields();
    UIView::Reset();
}

void UIMask::CreatePrograms() {
    Obtain(m_mark, kMarkVertexShader, kShapeFragmentShader);
    Obtain(m_clear, kClearVertexShader, kShapeFragmentShader);
}

void UIMask::CreateNestingPrograms() {
    if (!m_cut.program) {
        Obtain(m_cut, kClearVertexShader, kCutFragmentShader);
    }
    if (!m_fill.program) {
        Obtain(m_fill, kClearVertexShader, kFillFragmentShader);
    }
}

// The view base draws with the locations in the context it is given. A copy with this shape's
// locations makes the same quads feed the depth program, while the caller's context stays as it
// was.
void UIMask::DrawShape(const UIRenderContext& context, ShapeProgram& shape) {
    UIRenderContext own = context;
    own.positionLocation = shape.positionAttrib;
    own.texCoordLocation = shape.texCoordAttrib;
    own.textureLocation = shape.textureUniform;
    own.colorLocation = shape.colorUniform;
    own.matrixLocation = shape.matrixUniform;
    // Debug outlines would write depth along their lines.
    own.outlineAll = 0;
    own.markCenters = 0;
    own.outlineEmpty = 0;
    glUseProgram(shape.program->GetProgram());
    UIView::Render(own);
}

void UIMask::FillAround(const UIRenderContext& context) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    // The quads the view base draws, as it computes them.
    ResolveCut(true);
    bool any = false;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            float area[4];
            GetCellTextureRect(row, col, area);
            if (area[2] == 0 || area[3] == 0) {
                continue;
            }
            const UIRect s = node->GetCellScreenRect(nullptr, row, col, true);
            if (!(s.width > 0 && s.height > 0)) {
                continue;
            }
            // The first drawn cell seeds the bounds and later ones widen them. Y grows upwards, so
            // the top takes the maximum and the bottom the minimum.
            left = any ? std::min(left, s.x) : s.x;
            right = any ? std::max(right, s.x + s.width) : s.x + s.width;
            top = any ? std::max(top, s.y) : s.y;
            bottom = any ? std::min(bottom, s.y - s.height) : s.y - s.height;
            any = true;
        }
    }
    const float b = kBeyondScreen;
    std::vector<float> points;
    auto quad = [&points](float l, float t, float r, float d) {
        points.insert(points.end(), {l, t, l, d, r, d, r, d, r, t, l, t});
    };
    if (!any) {
        quad(-b, b, b, -b);
    } else {
        // Left and right strips run the full height, and the other two fill the gap between them.
        // Bounds of -2 to 2 across and 1 down to -1 give strips from -1000 to -2 and from 2 to
        // 1000, then -2 to 2 from 1000 down to 1 and from -1 down to -1000.
        quad(-b, b, left, -b);
        quad(right, b, b, -b);
        quad(left, b, right, top);
        quad(left, bottom, right, -b);
    }
    glUseProgram(m_fill.program->GetProgram());
    glUniformMatrix4fv(m_fill.matrixUniform, 1, GL_FALSE, context.uiMatrix.m);
    const GLuint position = static_cast<GLuint>(m_fill.positionAttrib);
    glEnableVertexAttribArray(position);
    // The vertices are read from client memory, which requires that no GL_ARRAY_BUFFER is bound
    // and that the vector lives until the draw. Four quads of six corners are 48 floats, hence 24
    // vertices.
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, points.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points.size() / 2));
    glDisableVertexAttribArray(position);
}

void UIMask::CutOutside(const UIRenderContext& context) {
    DrawShape(context, m_cut);
    FillAround(context);
}

void UIMask::Render(const UIRenderContext& context) {
    UINode* node = OwnerOrReport("UIMask::Render");
    if (node == nullptr) {
        return;
    }
    // Without children nothing follows to clear the mark again, and there is nothing to clip.
    if (node->GetChildren().count == 0) {
        return;
    }
    // Tests the reference, not Usable, so a pooled program that failed to build is not requested
    // again every frame.
    if (!m_mark.program) {
        CreatePrograms();
    }
    const bool nested = !OpenMasks().empty();
    if (nested) {
        CreateNestingPrograms();
    }
    if (!Usable(m_mark) || (nested && (!Usable(m_cut) || !Usable(m_fill)))) {
        Engine::OnNullPointerAccess("UIMask::Render");
        return;
    }
    const GLint previous = CurrentProgram();
    DepthOnly();
    if (nested) {
        // The enclosing region is near and the test GL_GREATER: keep it only inside this shape.
        CutOutside(context);
    } else {
        // Depth is written only while the test is enabled, and the function must let 0 replace 1;
        // PostRenderChildren leaves GL_LESS behind for this.
        glEnable(GL_DEPTH_TEST);
        DrawShape(context, m_mark);
    }
    ColourBack(previous);
    if (!nested) {
        glDisable(GL_DEPTH_TEST);
    }
}

void UIMask::PreRenderChildren(const UIRenderContext& context) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    // The context is copied into the record because RebuildOpenRegion may have to draw this mask
    // again when an inner one ends.
    OpenMasks().push_back({Engine::PointerTo<UIMask>(this), context});
}

void UIMask::ClearShape(const UIRenderContext& context) {
    if (!m_clear.program) {
        CreatePrograms();
    }
    if (!Usable(m_clear)) {
        Engine::OnNullPointerAccess("UIMask::ClearShape");
        return;
    }
    const GLint previous = CurrentProgram();
    DepthOnly();
    // The test is still GL_GREATER here, so depth 1 replaces the 0 of the mark; the other pixels
    // are far already.
    DrawShape(context, m_clear);
    ColourBack(previous);
}

void UIMask::PostRenderChildren(const UIRenderContext& context) {
    ClearShape(context);
    std::vector<OpenMask>& open = OpenMasks();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (it->mask.Get() == this) {
            // next(it).base() is the forward iterator to the element that it refers to; base()
            // alone would point one past it.
            open.erase(std::next(it).base());
            break;
        }
    }
    // With the last mask closed, GL_LESS comes back for the next outermost mark and the depth test
    // goes off.
    if (open.empty()) {
        glDepthFunc(GL_LESS);
        glDisable(GL_DEPTH_TEST);
        return;
    }
    RebuildOpenRegion();
}

// After an inner mask the whole buffer is far; the masks still open mark their common region again.
void UIMask::RebuildOpenRegion() {
    std::vector<OpenMask>& open = OpenMasks();
    const GLint previous = CurrentProgram();
    DepthOnly();
    // The outermost shape goes in with GL_LESS over the far buffer, then each inner mask cuts it
    // down under GL_GREATER. The function must end as GL_GREATER, which the remaining children of
    // the open masks are drawn with.
    glDepthFunc(GL_LESS);
    UIMask* outer = open.front().mask.Get();
    if (outer != nullptr && Usable(outer->m_mark)) {
        outer->DrawShape(open.front().context, outer->m_mark);
    }
    glDepthFunc(GL_GREATER);
    for (std::size_t i = 1; i < open.size(); ++i) {
        UIMask* mask = open[i].mask.Get();
        if (mask != nullptr && Usable(mask->m_cut) && Usable(mask->m_fill)) {
            mask->CutOutside(open[i].context);
        }
    }
    ColourBack(previous);
}

void UIMask::OnGraphicsReloaded() {
    UIView::OnGraphicsReloaded();
    Forget(m_mark);
    Forget(m_clear);
    Forget(m_cut);
    Forget(m_fill);
}

bool UIMask::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    UINode* node = OwnerOrReport("UIMask::OnMouseInput");
    if (node == nullptr || node->HasFlag(UINode::kFlagInputDisabled)) {
        return false;
    }
    // The press is tested against the node's rectangle, not the image's alpha, so transparent
    // parts of the mask claim it too.
    if (input.began != 0 && input.button == 0) {
        return node->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
    }
    return false;
}

} // namespace Game
