/*
 * Stores the text and style of a label and hands them back. The setters only assign: they neither
 * mark the view for layout nor record a change for an animation block. Drawing is inherited
 * unchanged, so Draw yields just the background fill, and code that renders the text must read
 * these values itself.
 */
#pragma once

#include "platform/ui/UIView.h"
#include "platform/ui/kit/UIView.h"

#include <string>

namespace Platform::Kit {

// A view of text: font, colours, alignment and line count.
class UILabel : public UIView {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    using UIView::UIView;

    // The reference points into the label, so it sees later SetText calls and must not outlive the
    // view.
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    const UIFont& GetFont() const { return m_font; }
    void SetFont(const UIFont& font) { m_font = font; }
    const UIColor& GetTextColor() const { return m_textColor; }
    void SetTextColor(const UIColor& color) { m_textColor = color; }
    const UIColor& GetShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const UIColor& color) { m_shadowColor = color; }
    CGSize GetShadowOffset() const { return m_shadowOffset; }
    void SetShadowOffset(CGSize offset) { m_shadowOffset = offset; }
    Alignment GetTextAlignment() const { return m_alignment; }
    void SetTextAlignment(Alignment alignment) { m_alignment = alignment; }
    // 0: any number of lines.
    int GetNumberOfLines() const { return m_lines; }
    void SetNumberOfLines(int lines) { m_lines = lines; }

private:
    std::string m_text;
    UIFont m_font;
    UIColor m_textColor = UIColor::Black();
    UIColor m_shadowColor;
    CGSize m_shadowOffset;
    Alignment m_alignment = Alignment::Left;
    int m_lines = 1;
};

} // namespace Platform::Kit
