#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/IndexTo.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Engine {
class GLFont;
}

namespace Game {

// Shows the display text of its node. The text is laid out into lines (breaks at CR, LF and the two
// characters '\' 'n', optional wrapping and truncation) and drawn with the node's FreeType font at the
// pixel size the node's font scale asks for on this screen. A node whose font is a "vyf" bitmap font shows
// one image child per character instead. Numbers can be shown directly or counted up or down to a target.
// Edit boxes, timers and wake locks derive from it.
class UITextbox : public UIView {
public:
    using UIString = std::basic_string<unsigned int>;

    static constexpr int kDefaultMaxLength = 100;
    static constexpr int kDefaultGlyphMaskLimit = 100000;

    UITextbox();
    UITextbox(const UITextbox&) = default;
    UITextbox& operator=(const UITextbox&) = default;
    ~UITextbox() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void Render(const UIRenderContext& context) override;
    void OnCopied() override;
    Engine::Rectangle<float, true> GetContentRect(bool* empty) override;
    Engine::Rectangle<float, true> GetCellRect(bool* empty, int row, int col) override;
    void OnUINodeLoaded() override;
    void OnTransformChanged(bool sizeChanged, bool keepCaches) override;
    void UpdateContent() override;
    void OnTextChanged() override;
    void OnTextAlignmentChanged() override;
    void OnFontChanged(bool nameChanged, bool sizeChanged) override;
    void OnGraphicsReloaded() override;

    // The text to lay out: the node's display text unless a subclass shows a text of its own.
    virtual UIString GetDisplayText();

    // Numbers.
    void SetNumber(int value);
    // Counts from the previous target to `target` at `rate` per second; see Update.
    void StartNumberCount(int target, float rate, float firstStepFactor, bool wrap, bool rollOver);
    void UpdateNumberText();

    // Layout settings, in UI units; they take effect at the next layout. 0 switches each off.
    void SetWrapWidth(float width);
    void SetTruncateWidth(float width);
    void SetLineSpacing(float spacing) { m_lineSpacing = spacing; }

    // Measures in UI units.
    float GetTextWidth();
    float GetTextHeight();
    // The height of one line, whatever the line count.
    float GetLineHeight();
    // Fetches the font for `pixelScale` pixels per unit when there is none yet.
    void PrepareTextRenderer(float pixelScale);

    void ResetTextFields();
    void ClearGlyphNodes();
    void LayoutText();
    void LayoutGlyphs();
    // Fetches the font again when the wanted pixel size changed; sets *widthsStale when the cached line
    // widths belong to the old size and are read while drawing (alignments other than 1).
    const Engine::PointerTo<Engine::GLFont>& AcquireFont(bool* widthsStale, float pixelScale);
    // The width of one line in font pixels, measured when unknown or when forced.
    int GetLineWidth(unsigned int line, bool force, float pixelScale);
    void RenderText(const UIRenderContext& context);
    void DrawLine(const UIRenderContext& context, unsigned int line, int alignment, bool force, bool topDown,
                  float fontScale);

    // Plain fields.
    const Engine::ArrayOf<UIString>& GetLines() const { return m_lines; }
    const Engine::ArrayOf<int>& GetLineWidths() const { return m_lineWidths; }
    int GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    bool IsBitmapFont() const { return m_bitmapFont; }
    const Engine::ArrayOf<Engine::IndexTo<UINode>>& GetGlyphNodes() const { return m_glyphNodes; }
    float GetGlyphRowWidth() const { return m_glyphRowWidth; }
    float GetFontScaleProduct() const { return m_fontScaleProduct; }
    float GetNumberValue() const { return m_numberValue; }
    float GetNumberTarget() const { return m_numberTarget; }
    const Engine::PointerTo<Engine::GLFont>& GetFont() const { return m_font; }
    int GetFontPixelSize() const { return m_fontPixelSize; }
    float GetLineSpacing() const { return m_lineSpacing; }
    float GetWrapWidth() const { return m_wrapWidth; }
    float GetTruncateWidth() const { return m_truncateWidth; }

protected:
    void RequestContent(bool afterLoad);

private:
    // Font pixels per UI unit along x at the node's effective x scale, for the layout widths.
    float LayoutPixelsPerUnit();
    // What LayoutText knows of the width of the line it is filling.
    struct LayoutMeasure {
        const Engine::GLFont* font = nullptr;
        int pixelSize = 0;
        unsigned int line = 0;
        std::size_t settled = 0; // characters whose width is in `width` for good
        int width = 0;
    };
    bool MeasureForLayout(unsigned int line, float pixelScale, int& width, LayoutMeasure& measure);

    Engine::ArrayOf<int> m_lineWidths;
    int m_maxLength;
    bool m_bitmapFont;
    float m_glyphRowWidth;
    float m_glyphContentWidth;
    float m_glyphContentHeight;
    Engine::ArrayOf<Engine::IndexTo<UINode>> m_glyphNodes;
    Engine::ArrayOf<UIString> m_lines;
    float m_fontScaleProduct;
    float m_numberValue;
    float m_numberTarget;
    float m_numberRate;
    float m_numberFirstStepFactor;
    float m_numberStart;
    bool m_numberWrap;
    bool m_numberRollOver;
    Engine::PointerTo<Engine::GLFont> m_font;
    int m_fontPixelSize;
    float m_lineSpacing;
    float m_wrapWidth;
    int m_glyphMaskLimit;
    float m_truncateWidth;
};

} // namespace Game
