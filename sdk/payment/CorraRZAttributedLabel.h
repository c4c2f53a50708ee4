#pragma once

#include "platform/ui/CATextLayer.h"
#include "platform/ui/NSMutableAttributedString.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A label whose colour, font and underline change by range. Fonts are held at twice their point size and
// the text is drawn by a text layer scaled by 0.5, so that it shows at the requested size with double
// resolution. Ranges count UTF-16 code units; attributes are set after setText, which replaces them.
class CorraRZAttributedLabel : public Platform::UILabel {
public:
    // One UTF-16 unit as it shows: its font at the shown size and its colour (the text layer's defaults
    // where no range gave one).
    struct Run {
        Platform::UIFont font;
        Platform::UIColor color;
    };

    using Platform::UILabel::UILabel;

    void setText(const std::string& text);
    // The three range operations refuse (false) a negative index or length, a range past the end and, for a
    // non-empty text, an index at its end.
    bool setColor(const Platform::UIColor& color, long index, long length);
    // The font is stored at twice its point size.
    bool setFont(const Platform::UIFont& font, long index, long length);
    bool setStyle(int style, long index, long length);

    const std::shared_ptr<Platform::NSMutableAttributedString>& attString() const { return m_attString; }
    void setAttString(std::shared_ptr<Platform::NSMutableAttributedString> attString);

    // A drawing pass makes a new text layer over the label's bounds and draws it; the new layer replaces
    // the one of an earlier pass.
    void drawRect(Platform::UIGraphicsContext& context) override;
    const std::shared_ptr<Platform::CATextLayer>& textLayer() const { return m_textLayer; }
    std::uint64_t drawingSignature() const override;

    std::vector<Run> runs() const;
    // The text measured with the fonts of its ranges (at their shown size).
    Platform::CGSize sizeThatFits(const Platform::CGSize& size) const override;

    // Single line underline style.
    static constexpr int kUnderlineStyleSingle = 1;

private:
    bool AcceptsRange(long index, long length) const;

    std::shared_ptr<Platform::NSMutableAttributedString> m_attString;
    std::shared_ptr<Platform::CATextLayer> m_textLayer;
};
