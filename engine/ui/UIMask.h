#pragma once

#include "engine/ui/UIView.h"

namespace Engine {
class GLProgram;
}

namespace Game {

// Clips its node's children to the opaque part of its own image through the depth buffer: before the
// children it writes the nearest depth where the image's alpha is 0.1 or more, the children are drawn with
// GL_GREATER, and afterwards the farthest depth goes back over the same shape. Colour writes are off while
// it draws, so the mask itself never shows. The programs come from the shared program pool.
//
// A mask inside another mask's subtree clips to both shapes: it sets the pixels of the enclosing region
// outside its own shape back to far, and after its children it rebuilds the enclosing region from the
// masks still open, so the enclosing mask's later children stay clipped.
class UIMask : public UIView {
public:
    // One of the depth-writing programs with the locations the view base's drawing feeds.
    struct ShapeProgram {
        Engine::PointerTo<Engine::GLProgram> program;
        int positionAttrib = 0;
        int texCoordAttrib = 0;
        int textureUniform = 0;
        int colorUniform = 0;
        int matrixUniform = 0;
    };

    UIMask() = default;
    UIMask(const UIMask&) = default;
    UIMask& operator=(const UIMask&) = default;
    ~UIMask() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Render(const UIRenderContext& context) override;
    void PreRenderChildren(const UIRenderContext& context) override;
    void PostRenderChildren(const UIRenderContext& context) override;
    void OnGraphicsReloaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Obtains the mark and clear programs and their locations.
    void CreatePrograms();
    // Writes the farthest depth over the shape again.
    void ClearShape(const UIRenderContext& context);

    const ShapeProgram& GetMarkProgram() const { return m_mark; }
    const ShapeProgram& GetClearProgram() const { return m_clear; }

private:
    void ResetMaskFields();
    void CreateNestingPrograms();
    // Draws the image through `shape`'s program with colour writes off and depth writes on.
    void DrawShape(const UIRenderContext& context, ShapeProgram& shape);
    // Far depth everywhere outside the shape (only used inside another mask).
    void CutOutside(const UIRenderContext& context);
    // Far depth over the screen outside the image's quads.
    void FillAround(const UIRenderContext& context);
    static void RebuildOpenRegion();

    ShapeProgram m_mark;
    ShapeProgram m_clear;
    // Nesting only: far depth where the image is transparent, and far depth over plain quads.
    ShapeProgram m_cut;
    ShapeProgram m_fill;
};

} // namespace Game
