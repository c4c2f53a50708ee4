/*
 * Turns a node's text into something visible in one of two ways, chosen in OnFontChanged by the
 * font's file extension: lines drawn with a GLFont, or one image child node per character. On the
 * line path LayoutText fills m_lines, AcquireFont keeps m_font at the pixel size in demand, and
 * RenderText draws the lines between BeginDraw and EndDraw. On the glyph path LayoutGlyphs builds
 * the children and records them in m_glyphNodes, so that ClearGlyphNodes can later remove just
 * those. Number counting sits on top of both: Update moves a float towards a target and writes its
 * whole part into the node as text.
 */
#include "engine/ui/UITextbox.h"

#include "engine/ui/UIHost.h"

#include "engine/core/Color.h"
#include "engine/core/FileUtility.h"
#include "engine/core/Matrix4.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/GLFont.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRenderContext.h"
#include "engine/ui/UIScreenMetrics.h"

#include <cmath>

namespace Game {

namespace {

constexpr unsigned int kCarriageReturn = 13;
constexpr unsigned int kLineFeed = 10;
constexpr unsigned int kBackslash = 92;
constexpr unsigned int kLetterN = 110;
// Marks a cached line width that has to be measured again. It must be negative, because 0 is the
// real width of an empty line.
constexpr int kUnmeasured = -1;
// Same idea for the glyph sizes. It is assigned and compared as the same exact float, so testing
// it with == is reliable.
constexpr float kNotComputed = -1.0f;

bool IsBreak(unsigned int c) {
    return c == kCarriageReturn || c == kLineFeed;
}

} // namespace

UITextbox::UITextbox() {
    ResetTextFields();
}

UITextbox::~UITextbox() {
    // A node that is going away takes its glyph children with it.
    if (m_glyphNodes.count != 0 && GetOwner().Get() != nullptr) {
        ClearGlyphNodes();
    }
}

const char* UITextbox::GetTypeName() const {
    return "UITextbox";
}

Engine::WeakPointerTo<UIView> UITextbox::GetWeakPointer() {
    return Engine::WeakPointerTo<UITextbox>(this);
}

// Unlike CopyRaw, this also runs OnCopied on the result, which is what points the copy at its own
// glyph children.
Engine::PointerTo<UIView> UITextbox::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UITextbox::CopyRaw() const {
    return Engine::PointerTo<UITextbox>(const_cast<UITextbox*>(this)).CopyRaw();
}

// Leaves m_lines and m_glyphNodes alone: the lines stay until the next layout, and the glyph
// children have to go through ClearGlyphNodes because they also hang in the node. Value and target
// end up equal, so Update has nothing to count.
void UITextbox::ResetTextFields() {
    m_lineWidths.Clean();
    m_maxLength = kDefaultMaxLength;
    m_bitmapFont = false;
    m_glyphRowWidth = kNotComputed;
    m_glyphContentWidth = kNotComputed;
    m_glyphContentHeight = kNotComputed;
    m_fontScaleProduct = 1.0f;
    m_numberValue = 0;
    m_numberTarget = 0;
    m_numberRate = 1.0f;
    m_numberFirstStepFactor = 1.0f;
    m_numberStart = 0;
    m_numberWrap = false;
    m_numberRollOver = false;
    m_font.Release();
    m_fontPixelSize = 0;
    m_lineSpacing = 1.0f;
    m_wrapWidth = 0;
    m_glyphMaskLimit = kDefaultGlyphMaskLimit;
    m_truncateWidth = 0;
}

void UITextbox::Reset() {
    // Finds the children through the owner node, so it runs before the base class resets its own
    // state.
    ClearGlyphNodes();
    ResetTextFields();
    UIView::Reset();
}

// The copied node holds copies of the glyph children at the same list positions; the copied view must
// hold those, not its source's.
void UITextbox::OnCopied() {
    UIView::OnCopied();
    if (m_glyphNodes.count == 0) {
        return;
    }
    UINode* node = GetOwner().Get();
    Engine::ArrayOf<Engine::IndexTo<UINode>> own;
    if (node != nullptr) {
        const UINode::ChildList& children = node->GetChildren();
        for (uint32_t i = 0; i < m_glyphNodes.count; ++i) {
            const int index = m_glyphNodes[i].index;
            // Position 0 is the end mark of a child list, so real positions start at 1. A position
            // that is out of range or free in the copied node is dropped.
            if (index > 0 && static_cast<uint32_t>(index) < children.capacity && !children.IsFree(index)) {
                own.PushBack(Engine::IndexTo<UINode>(children.Item(index), index));
            }
        }
    }
    // Without an owner this list is empty, so the copy then tracks no glyphs rather than those of
    // its source.
    m_glyphNodes = std::move(own);
}

void UITextbox::RequestContent(bool afterLoad) {
    if (UIHost* host = UIHost::GetHost()) {
        host->OnUIViewContentUpdateNeeded(GetWeakPointer(), afterLoad);
    }
}

// LayoutText reads its text through this virtual, so an override changes the lines that are laid
// out; LayoutGlyphs reads the node directly.
UITextbox::UIString UITextbox::GetDisplayText() {
    const UINode* node = OwnerOrReport("UITextbox::GetDisplayText");
    return node != nullptr ? node->GetDisplayText() : UIString();
}

// Fonts.

const Engine::PointerTo<Engine::GLFont>& UITextbox::AcquireFont(bool* widthsStale, float pixelScale) {
    // Returns a reference to the member, so a later fetch or release changes what the caller sees;
    // callers that draw copy the pointer first. Without an owner the current font, possibly null,
    // comes back unchanged.
    const UINode* node = OwnerOrReport("UITextbox::AcquireFont");
    if (node == nullptr) {
        return m_font;
    }
    // The cast drops the fraction: a scale product of 1.5, a font scale of 12 and 2.2 pixels per
    // unit give 39.6, so size 39. Small scale changes that stay within one whole pixel therefore
    // keep the font.
    const int size = static_cast<int>(m_fontScaleProduct * node->GetFontScale() * pixelScale);
    if (m_font && size == m_fontPixelSize) {
        return m_font;
    }
    m_font = ResourceManager::GetInstance()->GetFont(node->GetFontName(true).c_str(), 0, size);
    m_fontPixelSize = size;
    if (node->GetTextAlignment() != 1 && widthsStale != nullptr) {
        *widthsStale = true;
    }
    return m_font;
}

void UITextbox::PrepareTextRenderer(float pixelScale) {
    if (!m_font) {
        AcquireFont(nullptr, pixelScale);
    }
}

int UITextbox::GetLineWidth(unsigned int line, bool force, float pixelScale) {
    // The range test comes first so that an unknown line is never read. The callers in this file
    // that measure this way hold BeginDraw on the font and pass the same pixel scale they acquired
    // it with; another scale could replace m_font in the middle of drawing.
    if (line >= m_lineWidths.count || m_lineWidths[line] == kUnmeasured || force) {
        AcquireFont(nullptr, pixelScale);
        while (m_lines.count <= line) {
            m_lines.PushBack();
        }
        Engine::GLFont* font = m_font.Get();
        // Without a font the width is cached as 0, no longer as unmeasured, so a later call reads
        // 0 until something forces a measure or resets the entry.
        m_lineWidths[line] = font != nullptr ? font->MeasureWidth(m_lines[line]) : 0;
    }
    return m_lineWidths[line];
}

// The width of a line while laying out, between BeginDraw and EndDraw; false when the font cannot draw.
// The line only grows while it is laid out, so the width of the part already measured is carried over:
// GLFont::MeasureWidth reads a line front to back, each step reading at most one colour tag ahead, so
// only the steps that reached the line's current end are measured again.
bool UITextbox::MeasureForLayout(unsigned int line, float pixelScale, int& width, LayoutMeasure& measure) {
    Engine::PointerTo<Engine::GLFont> font = AcquireFont(nullptr, pixelScale);
    if (!font || !font->BeginDraw()) {
        return false;
    }
    while (m_lines.count <= line) {
        m_lines.PushBack();
    }
    const unsigned int* text = m_lines[line].c_str();
    // The carried width holds only for one font, size and line; a change in any of them starts
    // again from the first character.
    if (measure.font != font.Get() || measure.pixelSize != m_fontPixelSize || measure.line != line) {
        measure = LayoutMeasure{font.Get(), m_fontPixelSize, line, 0, 0};
    }
    for (;;) {
        const unsigned int* step = text + measure.settled;
        // A '[' at the very end may turn into a colour tag once the next character arrives, so it
        // is not settled yet. With "ab[" the widths of a and b are kept and '[' is measured as the
        // tail; if 'x' follows, '[' is settled as a plain character on the next call.
        if (*step == 0 || (step[0] == '[' && step[1] == 0)) {
            break;
        }
        if (step[0] == '[' && step[1] == '#') {
            const unsigned int* after = step;
            font->ParseColorTag(after);
            // The tag reaches the end of the line and may still be growing, so it stays in the
            // tail that is measured afresh each time.
            if (*after == 0) {
                break;
            }
            // A complete tag is stepped over and adds nothing to the width.
            measure.settled = static_cast<std::size_t>(after - text);
            continue;
        }
        // Measures a single character by giving it its own terminating zero.
        const unsigned int one[2] = {step[0], 0};
        measure.width += font->MeasureWidth(one);
        ++measure.settled;
    }
    width = measure.width + font->MeasureWidth(text + measure.settled);
    m_lineWidths[line] = width;
    font->EndDraw();
    return true;
}

void UITextbox::OnFontChanged(bool /*nameChanged*/, bool /*sizeChanged*/) {
    m_bitmapFont = false;
    // Releasing is enough to force a new fetch: AcquireFont compares sizes only while it holds a
    // font, so the old m_fontPixelSize does no harm.
    m_font.Release();
    for (uint32_t i = 0; i < m_lineWidths.count; ++i) {
        m_lineWidths[i] = kUnmeasured;
    }
    m_glyphRowWidth = kNotComputed;
    m_glyphContentWidth = kNotComputed;
    m_glyphContentHeight = kNotComputed;
    const UINode* node = OwnerOrReport("UITextbox::OnFontChanged");
    if (node == nullptr) {
        return;
    }
    // The extension is compared in lower case, so the spelling of the file name does not matter.
    // Either branch gets rid of the old glyph children, since LayoutGlyphs clears them before it
    // builds new ones.
    if (Engine::ToLower(Engine::GetFileExtension(node->GetFontName(true), false)) == "vyf") {
        m_bitmapFont = true;
        LayoutGlyphs();
    } else {
        ClearGlyphNodes();
    }
}

void UITextbox::OnGraphicsReloaded() {
    UIView::OnGraphicsReloaded();
    if (m_font) {
        m_font->InvalidateGLResources();
        // The next AcquireFont finds no font, fetches one and, for alignments other than 1,
        // reports the widths as stale, so RenderText measures every line again.
        m_font.Release();
    }
}

// Layout.

void UITextbox::SetWrapWidth(float width) {
    const float perUnit = LayoutPixelsPerUnit();
    // The limit is stored in font pixels, converted with the scale in force now; a later change of
    // scale or screen does not adjust it. At 4 pixels per unit a width of 100 is kept as 400. A
    // conversion factor of 0 switches wrapping off.
    m_wrapWidth = perUnit != 0 ? width * perUnit : 0.0f;
}

void UITextbox::SetTruncateWidth(float width) {
    const float perUnit = LayoutPixelsPerUnit();
    m_truncateWidth = perUnit != 0 ? width * perUnit : 0.0f;
}

float UITextbox::LayoutPixelsPerUnit() {
    const UINode* node = OwnerOrReport("UITextbox layout width");
    if (node == nullptr) {
        return 0;
    }
    float sx = 0;
    float sy = 0;
    node->GetEffectiveScale(sx, sy);
    // Screen units covered by one font pixel after the node's scaling; the result is its inverse.
    // With 0.5 units per pixel and a node scale of 0.5 that is 0.25, so 4 pixels per unit. A zero
    // scale yields 0 instead of a division by zero.
    const float unitsPerPixel = UIScreenMetrics::FromManager().UnitsPerPixelX() * sx;
    return unitsPerPixel != 0 ? 1.0f / unitsPerPixel : 0.0f;
}

void UITextbox::LayoutText() {
    m_lines.Clean();
    m_lineWidths.Clean();
    const UIString text = GetDisplayText();
    const std::size_t n = text.size();
    m_lineWidths[0] = kUnmeasured;
    // Empty text leaves m_lines empty, which GetTextHeight reports as 0 while GetContentRect still
    // counts one line.
    if (n == 0) {
        return;
    }
    const UINode* node = OwnerOrReport("UITextbox::LayoutText");
    if (node == nullptr) {
        return;
    }
    const UIScreenMetrics metrics = UIScreenMetrics::FromManager();
    // Truncation and wrapping measure at different pixel scales, so possibly with different fonts.
    LayoutMeasure truncateMeasure;
    LayoutMeasure wrapMeasure;
    unsigned int line = 0;
    std::size_t i = 0;
    while (i < n) {
        const unsigned int c = text[i];
        if (IsBreak(c)) {
            ++line;
            while (m_lines.count < line + 1) {
                m_lines.PushBack();
            }
            m_lineWidths[line] = kUnmeasured;
            // Two adjacent break characters are taken as one break, which makes CR LF a single
            // line end. The same holds for LF LF: a, LF, LF, b gives two lines.
            i += (i + 1 < n && IsBreak(text[i + 1])) ? 2 : 1;
            continue;
        }
        if (c == kBackslash && i + 1 < n && text[i + 1] == kLetterN) {
            ++line;
            while (m_lines.count < line + 1) {
                m_lines.PushBack();
            }
            m_lineWidths[line] = kUnmeasured;
            i += 2;
            continue;
        }
        m_lines[line].push_back(c);

        if (m_truncateWidth != 0) {
            int width = 0;
            if (MeasureForLayout(line, metrics.PixelsPerUnitX(), width, truncateMeasure) &&
                static_cast<float>(width) >= m_truncateWidth) {
                // Reached with the character that fills the width already appended. Returning here
                // drops all remaining text, later lines included.
                m_lines[line] += UIString{'.', '.'};
                return;
            }
        }
        if (m_wrapWidth != 0) {
            int width = 0;
            // Stays 0 when the font cannot draw, so nothing wraps then.
            float scaled = 0;
            if (MeasureForLayout(line, metrics.PixelsPerUnitY(), width, wrapMeasure)) {
                // The factor is 1 at node scale 1 and 0.5 at scale 1.5; GetTextWidth and
                // GetTextHeight apply the same one, so wrapping and measuring agree.
                scaled = static_cast<float>(width) * (2.0f - node->GetScale());
            }
            // Checked after the character was added, so a line can exceed the limit by that one
            // character. Breaks fall between any two characters, not at spaces. Only the width
            // entry is made here, so a wrap after the last character adds no empty line to
            // m_lines.
            if (m_wrapWidth < scaled) {
                // The next character opens the line.
                ++line;
                m_lineWidths[line] = kUnmeasured;
            }
        }
        ++i;
    }
}

void UITextbox::ClearGlyphNodes() {
    if (m_glyphNodes.count == 0) {
        return;
    }
    UINode* node = OwnerOrReport("UITextbox::ClearGlyphNodes");
    if (node != nullptr) {
        const UINode::ChildList& children = node->GetChildren();
        for (uint32_t i = 0; i < m_glyphNodes.count; ++i) {
            const Engine::IndexTo<UINode>& glyph = m_glyphNodes[i];
            const int index = glyph.index;
            // Only the glyph itself: the list may have been emptied and its positions reused since.
            if (index > 0 && static_cast<uint32_t>(index) < children.capacity && !children.IsFree(index) &&
                children.Item(index).Get() == glyph.Get()) {
                node->RemoveChildAt(index);
            }
        }
    }
    // Emptied even when the owner is gone or an entry no longer matched, so stale positions are
    // never tried twice.
    m_glyphNodes.Clean();
}

void UITextbox::LayoutGlyphs() {
    if (!m_bitmapFont) {
        return;
    }
    // Makes a repeated call a rebuild: text, font and alignment changes can all call this without
    // piling up children.
    ClearGlyphNodes();
    UINode* node = OwnerOrReport("UITextbox::LayoutGlyphs");
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    const std::pair<std::string, std::string> info =
        ResourceManager::GetInstance()->GetFileHeadLines(node->GetFontName(false).c_str());
    const UIString text = node->GetDisplayText();
    float cursor = 0;
    float contentWidth = 0;
    float contentHeight = 0;
    for (const unsigned int c : text) {
        Engine::PointerTo<UINode> glyph;
        UINode* glyphNode = glyph.Create();
        uint32_t flags = glyphNode->GetFlags() | UINode::kFlagTransient | UINode::kFlagIncludedRoot;
        flags |= node->GetFlags() & UINode::kFlagScreenFixed;
        if (node->HasFlag(UINode::kFlagInputDisabled)) {
            flags |= UINode::kFlagInputDisabled;
        }
        glyphNode->SetFlags(flags);

        Engine::PointerTo<UIImageView> image;
        UIImageView* imageView = image.Create();
        imageView->SetCutFile(info.first.c_str());
        // The cut name is the second head line followed by the character's low byte: with "n_" and
        // the character 7 it is "n_7". Characters above 255 share names with their low byte, so
        // 0x141 picks the cut for 0x41, the letter A.
        const std::string cutName = info.second + static_cast<char>(c & 0xFF);
        imageView->SetCutName(cutName.c_str());
        glyphNode->AttachView(Engine::PointerTo<UIView>(image), "ImageView");
        UIRect rect = glyphNode->GetRect();
        rect.x += cursor;
        glyphNode->SetRect(rect);

        const int index = node->AddChild(glyph, true);
        m_glyphNodes.PushBack(Engine::IndexTo<UINode>(glyph, index));
        // Read only after AddChild, when the glyph has its place under the node; the sum so far is
        // the x offset of the next glyph.
        cursor += glyphNode->GetScreenRect(nullptr, true).width;
        const UIRect content = imageView->GetContentRect(nullptr);
        // The y of a rectangle is its top edge, so the largest one is the height of the tallest
        // glyph.
        if (content.y > contentHeight) {
            contentHeight = content.y;
        }
        contentWidth += content.width;
    }
    // Empty text stores 0 here, not kNotComputed, so GetContentRect does not lay it out again on
    // each call.
    m_glyphRowWidth = cursor;
    m_glyphContentWidth = contentWidth;
    m_glyphContentHeight = contentHeight;

    const int alignment = node->GetTextAlignment();
    if (alignment == 1) {
        return;
    }
    // The room left in the node beside the row. With a node 200 wide and a row of 120 it is 80,
    // and alignment 3 moves the glyphs by half, 40. A row wider than the node gives a negative
    // shift.
    float shift = node->GetScreenRect(nullptr, true).width - m_glyphRowWidth;
    if (alignment == 3) {
        shift *= 0.5f;
    }
    UINode::ChildList children(node->GetChildren());
    for (int index = children.head; index != 0; index = children.Next(index)) {
        if (UINode* child = children.Item(index).Get()) {
            UIRect rect = child->GetRect();
            rect.x += shift;
            child->SetRect(rect);
        }
    }
}

// Measures.

float UITextbox::GetTextWidth() {
    const UINode* node = OwnerOrReport("UITextbox::GetTextWidth");
    if (node == nullptr) {
        return 0;
    }
    const UIScreenMetrics metrics = UIScreenMetrics::FromManager();
    const float pixelScale = metrics.PixelsPerUnitY();
    Engine::PointerTo<Engine::GLFont> font = AcquireFont(nullptr, pixelScale);
    if (!font || !font->BeginDraw()) {
        return 0;
    }
    float sx = 0;
    float sy = 0;
    node->GetEffectiveScale(sx, sy);
    const float unitsPerPixel = metrics.UnitsPerPixelX();
    float widest = 0;
    for (uint32_t i = 0; i < m_lines.count; ++i) {
        // Forced, because the cached widths may come from a layout at another pixel size. A line
        // of 200 font pixels at 0.5 units per pixel and scale 1 is 100 units wide.
        const float width = static_cast<float>(GetLineWidth(i, true, pixelScale)) * unitsPerPixel * sx;
        if (width > widest) {
            widest = width;
        }
    }
    font->EndDraw();
    return widest * (2.0f - node->GetScale());
}

float UITextbox::GetTextHeight() {
    const UINode* node = OwnerOrReport("UITextbox::GetTextHeight");
    if (node == nullptr || m_lines.count == 0) {
        return 0;
    }
    float sx = 0;
    float sy = 0;
    node->GetEffectiveScale(sx, sy);
    // Three lines at font scale 20 with spacing 1.2 and all scales at 1 make 72.
    return static_cast<float>(m_lines.count) * node->GetFontScale() * sy * (2.0f - node->GetScale()) *
           m_lineSpacing;
}

float UITextbox::GetLineHeight() {
    const UINode* node = OwnerOrReport("UITextbox::GetLineHeight");
    if (node == nullptr) {
        return 0;
    }
    float sx = 0;
    float sy = 0;
    node->GetEffectiveScale(sx, sy);
    return node->GetFontScale() * sy * (2.0f - node->GetScale()) * m_lineSpacing;
}

Engine::Rectangle<float, true> UITextbox::GetContentRect(bool* empty) {
    if (empty != nullptr) {
        *empty = false;
    }
    if (m_bitmapFont) {
        // Asking for the rectangle can therefore rebuild the glyph children when their sizes were
        // invalidated.
        if (m_glyphContentHeight == kNotComputed || m_glyphContentWidth == kNotComputed) {
            LayoutGlyphs();
        }
        return {0, m_glyphContentHeight, m_glyphContentWidth, m_glyphContentHeight};
    }
    const UINode* node = OwnerOrReport("UITextbox::GetContentRect");
    const float fontScale = node != nullptr ? node->GetFontScale() : 0.0f;
    const float lines = m_lines.count != 0 ? static_cast<float>(m_lines.count) : 1.0f;
    // The width is a fixed 0.5 and does not follow the text; GetTextWidth measures that. The top
    // edge lies one line up and the height runs down from there: three lines at font scale 20 give
    // y 20 and height 60.
    return {0, fontScale, 0.5f, lines * fontScale};
}

Engine::Rectangle<float, true> UITextbox::GetCellRect(bool* empty, int row, int col) {
    if (empty != nullptr) {
        *empty = true;
    }
    // A textbox has a single cell, numbered from 1. Any other one is an empty rectangle, with the
    // flag set to true.
    if (row == 1 && col == 1) {
        return GetContentRect(empty);
    }
    return {};
}

// Node notifications.

void UITextbox::OnUINodeLoaded() {
    // The qualified name calls this class's version even when a subclass overrides it. It comes
    // first because it decides m_bitmapFont, and for a bitmap font it has already laid out the
    // glyphs.
    UITextbox::OnFontChanged(true, true);
    if (!m_bitmapFont) {
        LayoutText();
    }
    RequestContent(true);
}

void UITextbox::OnTransformChanged(bool sizeChanged, bool /*keepCaches*/) {
    if (!sizeChanged || m_bitmapFont) {
        return;
    }
    // Multiplies the vertical scales from the node up to the root: 2, 0.5 and 1.5 give 1.5. No
    // font is fetched here; the next AcquireFont notices if the pixel size came out different.
    float product = 1.0f;
    for (const UINode* node = GetOwner().Get(); node != nullptr; node = node->GetParent().Get()) {
        float x = 0;
        float y = 0;
        node->GetLocalScale(x, y);
        product *= y;
    }
    m_fontScaleProduct = product;
}

void UITextbox::UpdateContent() {
    RequestContent(false);
}

void UITextbox::OnTextChanged() {
    m_glyphRowWidth = kNotComputed;
    m_glyphContentWidth = kNotComputed;
    m_glyphContentHeight = kNotComputed;
    if (m_bitmapFont) {
        m_lines.Clean();
        m_lineWidths.Clean();
        LayoutGlyphs();
    } else {
        LayoutText();
    }
}

void UITextbox::OnTextAlignmentChanged() {
    // Glyph children carry the alignment in their positions and must be placed anew. Drawn lines
    // need nothing, as DrawLine applies the alignment on each draw.
    if (m_bitmapFont) {
        LayoutGlyphs();
    }
}

// Numbers.

void UITextbox::SetNumber(int value) {
    // With value and target equal any running count stops. A float holds whole numbers exactly up
    // to 16777216; larger ones may be rounded.
    m_numberValue = static_cast<float>(value);
    m_numberTarget = m_numberValue;
    UpdateNumberText();
}

void UITextbox::StartNumberCount(int target, float rate, float firstStepFactor, bool wrap, bool rollOver) {
    // A count still under way jumps to its old target first: restarted towards 80 while at 20 on
    // the way to 50, it shows 50 and counts on from there. The old target must be read before it
    // is overwritten below.
    m_numberValue = m_numberTarget;
    m_numberStart = m_numberTarget;
    UpdateNumberText();
    m_numberTarget = static_cast<float>(target);
    m_numberRate = rate;
    m_numberFirstStepFactor = firstStepFactor;
    m_numberWrap = wrap;
    m_numberRollOver = rollOver;
}

void UITextbox::UpdateNumberText() {
    UINode* node = OwnerOrReport("UITextbox::UpdateNumberText");
    if (node == nullptr) {
        return;
    }
    // Adding 0 turns a truncated -0 into 0, so a count just above -1 never shows "-0".
    const double shown = std::trunc(static_cast<double>(m_numberValue)) + 0.0;
    node->SetText(Engine::StringToU32String(Engine::FloatToString(shown, 0)));
}

void UITextbox::Update(double dt, double /*time*/) {
    if (m_numberValue == m_numberTarget) {
        return;
    }
    const float step = static_cast<float>(dt);
    // Counting down uses the plain rate; the first-step factor and wrapping apply only on the way
    // up. Each branch stops at the target, so a long frame cannot overshoot it.
    if (m_numberTarget < m_numberValue) {
        m_numberValue -= step * m_numberRate;
        if (m_numberValue < m_numberTarget) {
            m_numberValue = m_numberTarget;
        }
    } else if (std::trunc(m_numberValue) == std::trunc(m_numberStart) && m_numberFirstStepFactor > 0) {
        m_numberValue += m_numberFirstStepFactor * step * m_numberRate;
        if (m_numberValue > m_numberTarget) {
            m_numberValue = m_numberTarget;
        }
    } else if (m_numberWrap) {
        // Passing 100 starts over from 0 with the target reduced by as much: from 40 to 130 the
        // value climbs to 100, restarts at 0 and ends at 30. The test precedes the step, so the
        // value that reached 100 is shown for one update.
        if (m_numberValue >= 100.0f) {
            m_numberValue = 0;
            m_numberTarget -= 100.0f;
        }
        m_numberValue += step * m_numberRate;
        if (m_numberValue >= m_numberTarget) {
            // A target of exactly 100 ends as 0 when rolling over, and setting both fields to 0
            // also ends the count. Otherwise it rests at 100.
            if (m_numberTarget == 100.0f && m_numberRollOver) {
                m_numberValue = 0;
                m_numberTarget = 0;
            } else {
                m_numberValue = m_numberTarget;
            }
        }
    } else {
        m_numberValue += step * m_numberRate;
        if (m_numberValue > m_numberTarget) {
            m_numberValue = m_numberTarget;
        }
    }
    UpdateNumberText();
}

// Drawing.

void UITextbox::Render(const UIRenderContext& context) {
    // The base view draws first, so the text lies over it. Bitmap text is not drawn here, as its
    // characters are child nodes.
    UIView::Render(context);
    const UINode* node = GetOwner().Get();
    if (!m_bitmapFont && node != nullptr && !node->GetDisplayText().empty()) {
        RenderText(context);
    }
}

void UITextbox::RenderText(const UIRenderContext& context) {
    const UINode* node = OwnerOrReport("UITextbox::RenderText");
    if (node == nullptr) {
        return;
    }
    const int alignment = node->GetTextAlignment();
    bool stale = false;
    const float pixelScale = UIScreenMetrics::FromContext(context).PixelsPerUnitY();
    Engine::PointerTo<Engine::GLFont> font = AcquireFont(&stale, pixelScale);
    if (!font || !font->BeginDraw()) {
        return;
    }
    const float* own = node->GetTextColor();
    const float darkness = GetDarkness();
    const float* tint = GetColor();
    const Engine::Color view(tint[0], tint[1], tint[2], tint[3]);
    // Darkness takes its share from each colour channel and leaves alpha alone: 0.8 at darkness
    // 0.25 becomes 0.6. The view's own colour is multiplied in afterwards.
    Engine::Color text(own[0] - own[0] * darkness, own[1] - own[1] * darkness, own[2] - own[2] * darkness,
                       own[3]);
    text *= view;
    font->SetTextColors(text, view);
    const bool topDown = node->HasFlag(UINode::kFlagKeepHeight);
    const float fontScale = node->GetFontScale();
    for (uint32_t i = 0; i < m_lines.count; ++i) {
        // Passing stale as the force flag makes each line's width be measured again in the one
        // frame after the font was replaced.
        DrawLine(context, i, alignment, stale, topDown, fontScale);
    }
    font->EndDraw();
}

void UITextbox::DrawLine(const UIRenderContext& context, unsigned int line, int alignment, bool force,
                         bool topDown, float fontScale) {
    UINode* node = OwnerOrReport("UITextbox::DrawLine");
    Engine::GLFont* font = m_font.Get();
    if (node == nullptr || font == nullptr || line >= m_lines.count) {
        return;
    }
    const UIScreenMetrics metrics = UIScreenMetrics::FromContext(context);
    float sx = 0;
    float sy = 0;
    node->GetEffectiveScale(sx, sy);
    float lineWidth = 0;
    // Alignment 1 starts at the left edge and needs no width, which is why AcquireFont does not
    // report stale widths for it.
    if (alignment != 1) {
        lineWidth = static_cast<float>(GetLineWidth(line, force, metrics.PixelsPerUnitY())) *
                    metrics.UnitsPerPixelX() * sx;
    }
    const UIRect rect = node->GetScreenRect(nullptr, true);
    const float step = fontScale * m_lineSpacing * node->GetScale();
    const float index = static_cast<float>(line);
    // With y pointing up, a rectangle top of 100, height 30 and step 20 put the first two lines at
    // 80 and 60 when filling from the top. Otherwise the first sits on the bottom edge at 70 and
    // the next goes below it, at 50.
    const float y =
        (alignment == 4 || topDown) ? rect.y - (index + 1.0f) * step : (rect.y - rect.height) - index * step;
    float ux = metrics.UnitsPerPixelX();
    float uy = metrics.UnitsPerPixelY();
    // Under a zoomed play camera a screen-fixed node's glyphs shrink by the zoom.
    if (node->HasFlag(UINode::kFlagScreenFixed)) {
        const UIHost* host = UIHost::GetHost();
        const Engine::PointerTo<Engine::Camera> camera =
            host != nullptr ? host->GetCurrentPlayCamera() : Engine::PointerTo<Engine::Camera>();
        if (const Engine::Camera* object = camera.Get()) {
            ux /= object->GetCustomZoom();
            uy /= object->GetCustomZoom();
        }
    }

    Engine::Matrix4<float> matrix(true);
    matrix.Scale(ux, uy, 1.0f);
    matrix.Scale(sx, sy, 1.0f);
    bool placed = true;
    float x = 0;
    switch (alignment) {
    case 3:
        // With a left edge of 10, a node width of 100 and a line width of 40, centring gives 40
        // and right alignment 70.
        x = rect.x + rect.width * 0.5f - lineWidth * 0.5f;
        break;
    case 2:
        x = rect.x + rect.width - lineWidth;
        break;
    case 1:
    case 4:
        x = rect.x;
        break;
    default:
        placed = false;
        break;
    }
    if (placed) {
        // Added to the translation after the scaling, because x and y are already in UI units and
        // must not be scaled again.
        matrix.m[12] += x;
        matrix.m[13] += y;
    }
    font->SetGlyphLimit(static_cast<uint32_t>(m_glyphMaskLimit));
    font->Draw(m_lines[line], matrix * context.uiMatrix);
}

} // namespace Game
