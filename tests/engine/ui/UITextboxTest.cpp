// Text boxes on a real GL surface with DejaVu Sans and DejaVu Sans Mono: layout, wrapping and truncation
// at the monospaced font's exact advances, measures, placement and colour read back from the surface, the
// bitmap-font mode over a PNG digit atlas, and number counting.
#include "engine/render/Camera.h"
#include "engine/render/GLFont.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UITextbox;
using TestSupport::Rgba;

class UITextboxTest : public TestSupport::WidgetFixture {
protected:
    static std::vector<std::string> Lines(const UITextbox& box) {
        std::vector<std::string> lines;
        for (uint32_t i = 0; i < box.GetLines().count; ++i) {
            const auto& line = box.GetLines()[i];
            const auto utf8 = Engine::U32StringToUTF8(line);
            lines.emplace_back(utf8.begin(), utf8.end());
        }
        return lines;
    }

    // The advance of one monospaced character at the text box's font size, in pixels.
    int MonoAdvance(UITextbox& box) {
        box.PrepareTextRenderer(57.6f);
        const PointerTo<Engine::GLFont>& font = box.GetFont();
        EXPECT_TRUE(font);
        return font ? font->MeasureWidth(U32("M")) : 0;
    }

    static constexpr float kUnitsPerPixel = 6.25f / 360.0f;

    // A 128 x 16 atlas whose first ten 8 x 16 cells are the digits, digit d coloured (25 d, 255 - 25 d,
    // 128); cuts "d_0" .. "d_9" with the pivot at each cell's centre, one texel one pixel on this surface;
    // and the bitmap font naming it.
    void WriteDigitFont(const std::string& fontName = "font/digits.vyf") {
        WriteImage("ux/digits.png", 128, 16, [](int x, int) {
            const int d = x / 8;
            return Rgba{static_cast<uint8_t>(25 * d), static_cast<uint8_t>(255 - 25 * d), 128, 255};
        });
        std::string cuts = "Version 3\nTexture ux/digits.png\nWidth 128\nHeight 16\nFit 0\nWorld 20\n"
                           "PixelsPerUnit 57.6\nName Id Left Top Right Bottom BL BT BR BB PX PY\n";
        for (int d = 0; d < 10; ++d) {
            cuts += "d_" + std::to_string(d) + "\n" + std::to_string(d + 1) + " " + std::to_string(8 * d) +
                    " 0 " + std::to_string(8 * d + 8) + " 16 0 0 0 0 " + std::to_string(8 * d + 4) + " 8\n";
        }
        m_dir.Write("res/ux/digits.vyc", cuts);
        m_dir.Write("res/" + fontName, "ux/digits.vyc\nd_\n");
    }
};

TEST_F(UITextboxTest, BreaksMakeLinesAndEverythingElseStaysOnTheLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\n\nB", {"A", "B"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\n\rB", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\\nB", {"A", "B"}},
        {"A\\x", {"A\\x"}},
        {"AB\\", {"AB\\"}},
        {"A\n", {"A", ""}},
        {"\n\rA", {"", "A"}},
        {"A\n\n\nB", {"A", "", "B"}},
        {"[#FF0000]red", {"[#FF0000]red"}},
        {"h\xC3\xA9", {"h\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeText("t", UIRect(-2, 1, 4, 1), c.text, kMono, 1);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Lines(*box), c.lines) << c.text;
        // Every line starts unmeasured.
        ASSERT_GE(box->GetLineWidths().count, box->GetLines().count) << c.text;
        for (uint32_t i = 0; i < box->GetLines().count; ++i) {
            EXPECT_EQ(box->GetLineWidths()[i], -1) << c.text;
        }
    }
}

TEST_F(UITextboxTest, WrappingAndTruncationBreakAtTheMonospacedAdvances) {
    struct Case {
        const char* text;
        float wrapAdvances;     // 0: off
        float truncateAdvances; // 0: off
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // The fourth character makes the line too wide and stays on it.
        {"ABCDEFGHIJ", 3.5f, 0, {"ABCD", "EFGH", "IJ"}},
        // A wrap at the end leaves no empty line.
        {"ABCDEFGH", 3.5f, 0, {"ABCD", "EFGH"}},
        {"ABC", 3.5f, 0, {"ABC"}},
        {"AB\nCDEFG", 3.5f, 0, {"AB", "CDEF", "G"}},
        // Spaces are ordinary characters.
        {"AB CD EF", 3.5f, 0, {"AB C", "D EF"}},
        // Truncation: ".." after the character that reached the width, nothing later, not even lines.
        {"ABCDEFG\nXYZ", 0, 3.5f, {"ABCD.."}},
        {"AB\nCDEFGH\nIJ", 0, 3.5f, {"AB", "CDEF.."}},
        {"ABC", 0, 3.5f, {"ABC"}},
        // Reaching the width truncates (just under four advances: float conversions may round up).
        {"ABCDEF", 0, 3.99f, {"ABCD.."}},
        // Truncation is tested first and wins.
        {"ABCDEFGH", 3.5f, 3.5f, {"ABCD.."}},
        {"ABCDEFGH", 3.5f, 5.5f, {"ABCD", "EFGH"}},
        // Colour tags are as wide as nothing once whole; while a line grows through one, its characters
        // count as the font reads them at that moment ('[' alone is a character, "[#" opens a tag of at
        // most seven more characters).
        {"[#FF0000]ABCDEFG", 3.5f, 0, {"[#FF0000]ABCD", "EFG"}},
        {"AB[#00FF00]CDEFG", 3.5f, 0, {"AB[#00FF00]CD", "EFG"}},
        {"ABC[#1234567890", 3.5f, 0, {"ABC[", "#123", "4567", "890"}},
        {"A[#123456789BCD", 3.5f, 0, {"A[#123456789B", "CD"}},
        {"A[B[#]CDE", 3.5f, 0, {"A[B[", "#]CD", "E"}},
        {"[#FF0000]ABCDEFG", 0, 3.5f, {"[#FF0000]ABCD.."}},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeText("t", UIRect(-2, 1, 4, 1), "", kMono, 1);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        const float advance = static_cast<float>(MonoAdvance(*box));
        ASSERT_GT(advance, 0);
        box->SetWrapWidth(c.wrapAdvances * advance * kUnitsPerPixel);
        box->SetTruncateWidth(c.truncateAdvances * advance * kUnitsPerPixel);
        EXPECT_NEAR(box->GetWrapWidth(), c.wrapAdvances * advance, 1e-3);
        node->SetText(U32(c.text));
        EXPECT_EQ(Lines(*box), c.lines)
            << c.text << " wrap " << c.wrapAdvances << " truncate " << c.truncateAdvances;
        // A width measured while wrapping is the width of the whole line.
        ASSERT_GE(box->GetLineWidths().count, box->GetLines().count) << c.text;
        for (uint32_t i = 0; i < box->GetLines().count; ++i) {
            const int width = box->GetLineWidths()[i];
            if (width != -1 && !Lines(*box)[i].ends_with("..")) {
                EXPECT_EQ(width, box->GetFont()->MeasureWidth(box->GetLines()[i])) << c.text << " line " << i;
            }
        }
        if (c.truncateAdvances != 0 && c.lines.back().ends_with("..")) {
            // The stored width is the one measured before the full stops were added.
            ASSERT_NE(box->GetLines().count, 0u) << c.text;
            const uint32_t last = box->GetLines().count - 1;
            EXPECT_EQ(box->GetLineWidths()[last], static_cast<int>(4 * advance)) << c.text;
        }
    }
}

TEST_F(UITextboxTest, FontSizeFollowsTheScalesAndTheFontPoolLimits) {
    struct Case {
        float fontScale;
        float parentScaleY;
        int asked;
        int drawn;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 28, 28},   // trunc(0.5 x 57.6)
        {0.5f, 2.0f, 57, 57},   // the ancestors' vertical scales multiply
        {3.0f, 1.0f, 172, 140}, // too big: drawn smaller than asked
        {0.1f, 1.0f, 5, 10},    // too small: drawn bigger
    };
    for (const Case& c : cases) {
        PointerTo<UINode> parent = MakeNode("p", UIRect(-3, 2, 6, 4));
        PointerTo<UINode> node = MakeText("t", UIRect(-2, 1, 4, 1), "Hi", kSans, 1);
        node->SetFontScale(c.fontScale);
        parent->AddChild(node, true);
        parent->SetLocalScale(1.0f, c.parentScaleY);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->GetFontScaleProduct(), c.parentScaleY);
        Draw(*parent);
        EXPECT_EQ(box->GetFontPixelSize(), c.asked) << c.fontScale;
        ASSERT_TRUE(box->GetFont());
        EXPECT_EQ(box->GetFont()->GetPixelHeight(), c.drawn) << c.fontScale;
    }
}

TEST_F(UITextboxTest, CachedWidthsAreMeasuredAgainAtANewSizeOnlyWhenDrawingReadsThem) {
    for (const int alignment : {1, 3}) {
        PointerTo<UINode> node = MakeText("t", UIRect(-2, 1, 4, 1), "MMMM", kMono, alignment);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        Draw(*node);
        const int small = box->GetLineWidth(0, false, 57.6f);
        EXPECT_EQ(small, 4 * MonoAdvance(*box));
        // Twice as tall: a new font size.
        node->SetLocalScale(1.0f, 2.0f);
        Draw(*node);
        EXPECT_EQ(box->GetFontPixelSize(), 57);
        ASSERT_GE(box->GetLineWidths().count, 1u);
        const int stored = box->GetLineWidths()[0];
        if (alignment == 1) {
            EXPECT_EQ(stored, small); // left-aligned text never measures while drawing
        } else {
            EXPECT_GT(stored, small * 3 / 2);
            EXPECT_EQ(stored, box->GetFont()->MeasureWidth(U32("MMMM")));
        }
    }
}

TEST_F(UITextboxTest, MeasuresAndContentRectangle) {
    PointerTo<UINode> node = MakeText("t", UIRect(-2, 1, 4, 1), "", kMono, 1);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    bool empty = true;
    EXPECT_EQ(box->GetContentRect(&empty), UIRect(0, 0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(empty);
    EXPECT_EQ(box->GetTextHeight(), 0);
    EXPECT_EQ(box->GetTextWidth(), 0);
    EXPECT_EQ(box->GetCellRect(&empty, 0, 1), UIRect());
    EXPECT_TRUE(empty);

    node->SetText(U32("MM\nMMMM\nM"));
    const float advance = static_cast<float>(MonoAdvance(*box));
    EXPECT_NEAR(box->GetTextWidth(), 4 * advance * kUnitsPerPixel, 1e-5);
    EXPECT_FLOAT_EQ(box->GetTextHeight(), 3 * 0.5f);
    box->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(box->GetTextHeight(), 3 * 0.5f * 1.5f);
    EXPECT_EQ(box->GetContentRect(nullptr), UIRect(0, 0.5f, 0.5f, 1.5f));
    EXPECT_EQ(box->GetCellRect(&empty, 1, 1), UIRect(0, 0.5f, 0.5f, 1.5f));
    EXPECT_FALSE(empty);

    // A node scale below 1 (a narrow screen's fit) widens the measures by 2 - scale.
    node->SetScale(0.8f);
    EXPECT_NEAR(box->GetTextWidth(), 4 * advance * kUnitsPerPixel * 0.8f * 1.2f, 1e-5);
    EXPECT_NEAR(box->GetTextHeight(), 3 * 0.5f * 0.8f * 1.2f * 1.5f, 1e-5);
}

TEST_F(UITextboxTest, AlignmentPlacesEachLineOnTheNodeOrAtTheOrigin) {
    struct Case {
        int alignment;
        bool topDown;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {3, true}, {0, false}, {7, true}};
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeText("t", UIRect(-4, 2, 3, 1), "MMM", kMono, c.alignment);
        if (c.topDown) {
            node->SetFlag(UINode::kFlagKeepHeight, true);
        }
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        Draw(*node);
        const PixelBox lit = FindPixels(Bright);
        ASSERT_TRUE(lit.found) << c.alignment;
        const UIRect rect = node->GetScreenRect(nullptr, true);
        const float width = static_cast<float>(3 * MonoAdvance(*box)) * kUnitsPerPixel;
        float left = rect.x;
        if (c.alignment == 2) {
            left = rect.x + rect.width - width;
        } else if (c.alignment == 3) {
            left = rect.x + rect.width * 0.5f - width * 0.5f;
        }
        float baseline = rect.y - rect.height;
        if (c.alignment == 4 || c.topDown) {
            baseline = rect.y - 0.5f;
        }
        if (c.alignment < 1 || c.alignment > 4) {
            left = 0;
            baseline = 0;
        }
        // "M" sits on the baseline and starts within a few pixels of the pen.
        EXPECT_NEAR(static_cast<float>(lit.left), PixelX(left), 4.0f) << c.alignment << " " << c.topDown;
        EXPECT_NEAR(static_cast<float>(lit.right + 1), PixelX(left + width), 4.0f) << c.alignment;
        EXPECT_NEAR(static_cast<float>(lit.bottom), PixelY(baseline), 2.0f)
            << c.alignment << " " << c.topDown;
    }
}

// A screen-fixed text is drawn smaller by the zoom of the current play's camera; other texts, and any text
// while no play has a camera, keep their size.
TEST_F(UITextboxTest, TheCurrentPlayCamerasZoomShrinksScreenFixedTextOnly) {
    struct Case {
        bool fixed;
        bool play;
        float zoom;
    };
    // The cases without a play come first: the play stays once installed.
    const Case cases[] = {
        {true, false, 2}, {false, true, 2}, {true, true, 1}, {true, true, 2}, {true, true, 0.5f}};
    Game::Scene* scene = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fixed " << c.fixed << ", play " << c.play << ", zoom " << c.zoom);
        if (c.play && scene == nullptr) {
            scene = TestPlays::InstallCurrentPlay(1)->GetScene().Create();
            scene->ResetCamera();
            // The main world's view, so a screen-fixed rectangle lands where a plain one does.
            scene->GetCamera()->SetOrthographicParams(Game::UIHost::kWorldScreenWidth, 6.25f, 1, 1000);
        }
        if (scene != nullptr) {
            scene->GetCamera()->SetCustomZoom(c.zoom);
        }
        PointerTo<UINode> node = MakeText("t", UIRect(-4, 2, 3, 1), "MMM", kMono, 1);
        node->SetFlag(UINode::kFlagScreenFixed, c.fixed);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        Draw(*node);
        const PixelBox lit = FindPixels(Bright);
        ASSERT_TRUE(lit.found);
        const float shrink = c.fixed && c.play ? c.zoom : 1.0f;
        const float width = static_cast<float>(3 * MonoAdvance(*box)) * kUnitsPerPixel / shrink;
        const UIRect rect = node->GetScreenRect(nullptr, true);
        EXPECT_NEAR(static_cast<float>(lit.left), PixelX(rect.x), 4.0f);
        EXPECT_NEAR(static_cast<float>(lit.right + 1), PixelX(rect.x + width), 4.0f);
        EXPECT_NEAR(static_cast<float>(lit.bottom), PixelY(rect.y - rect.height), 2.0f);
    }
}

TEST_F(UITextboxTest, FollowingLinesStepDownByFontScaleTimesSpacing) {
    PointerTo<UINode> node = MakeText("t", UIRect(-4, 2, 3, 1), "M\nM", kMono, 4);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    box->SetLineSpacing(2.0f);
    Draw(*node);
    const UIRect rect = node->GetScreenRect(nullptr, true);
    const PixelBox lit = FindPixels(Bright);
    ASSERT_TRUE(lit.found);
    // Second baseline: top - 2 x (0.5 x 2).
    EXPECT_NEAR(static_cast<float>(lit.bottom), PixelY(rect.y - 2.0f), 2.0f);
}

TEST_F(UITextboxTest, TextColourIsTheDarkenedNodeColourTimesTheViewColourWhichAlsoTintsMarkup) {
    // Full blocks leave solid pixels in the middle of each glyph.
    PointerTo<UINode> node =
        MakeText("t", UIRect(-4, 2, 6, 1), "\xE2\x96\x88[#00FF00]\xE2\x96\x88", kMono, 1);
    node->SetFontScale(1.0f);
    const float colour[4] = {1.0f, 0.5f, 1.0f, 1.0f};
    node->SetTextColor(colour);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    box->SetDarkness(0.5f);
    box->SetColor(1.0f, 1.0f, 0.5f, 1.0f);
    Draw(*node);
    const float advance = static_cast<float>(MonoAdvance(*box)) * kUnitsPerPixel;
    const UIRect rect = node->GetScreenRect(nullptr, true);
    const float y = rect.y - rect.height + 0.3f;
    // (1, 0.5, 1) darkened by half, times the view colour (1, 1, 0.5).
    const Rgba first = PixelAt(rect.x + advance * 0.5f, y);
    EXPECT_NEAR(first[0], 128, 3);
    EXPECT_NEAR(first[1], 64, 3);
    EXPECT_NEAR(first[2], 64, 3);
    // The markup's green times the view colour.
    const Rgba second = PixelAt(rect.x + advance * 1.5f, y);
    EXPECT_NEAR(second[0], 0, 3);
    EXPECT_NEAR(second[1], 255, 3);
    EXPECT_NEAR(second[2], 0, 3);
}

TEST_F(UITextboxTest, AfterAGLContextLossTheNextDrawFetchesTheFontAgain) {
    PointerTo<UINode> node = MakeText("t", UIRect(-4, 2, 6, 1), "Text", kSans, 1);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    Draw(*node);
    const PixelBox before = FindPixels(Bright);
    ASSERT_TRUE(before.found);
    // A context loss: the pools forget their GL names, then the UI tree does.
    Game::ResourceManager::GetInstance()->InvalidateGLResources();
    node->InvalidateGLResources();
    EXPECT_FALSE(box->GetFont());
    Draw(*node);
    EXPECT_TRUE(box->GetFont());
    const PixelBox after = FindPixels(Bright);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(UITextboxTest, ALoadedTextBoxLaysOutAndAsksForItsContent) {
    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    root->AddChild(MakeText("label", UIRect(-4, 2, 6, 1), "one\ntwo", kSans, 1), true);
    SaveLayout("ui/label.vyu", root);
    PointerTo<UINode> screen = OpenLayout("ui/label.vyu");
    ASSERT_TRUE(screen);
    PointerTo<UINode> label = screen->FindNode("label", false);
    auto* box = ViewOf<UITextbox>(label);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Lines(*box), (std::vector<std::string>{"one", "two"}));
    ASSERT_EQ(m_widgets->contentRequests.size(), 1u);
    EXPECT_EQ(m_widgets->contentRequests[0].node, "label");
    EXPECT_EQ(m_widgets->contentRequests[0].viewType, "UITextbox");
    EXPECT_TRUE(m_widgets->contentRequests[0].afterLoad);
    screen->RefreshContents();
    ASSERT_EQ(m_widgets->contentRequests.size(), 2u);
    EXPECT_FALSE(m_widgets->contentRequests[1].afterLoad);
}

TEST_F(UITextboxTest, ABitmapFontShowsOneImageChildPerCharacter) {
    WriteDigitFont("font/digits.VYF");
    PointerTo<UINode> node = MakeText("score", UIRect(-2, 1, 2, 0.5f), "", "font/digits.VYF", 1);
    node->SetFlags(UINode::kFlagInputDisabled | UINode::kFlagScreenFixed);
    node->SetText(U32("307"));
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsBitmapFont());
    EXPECT_EQ(box->GetLines().count, 0u);
    ASSERT_EQ(box->GetGlyphNodes().count, 3u);
    ASSERT_EQ(node->GetChildren().count, 3u);
    const char* names[] = {"d_3", "d_0", "d_7"};
    const float cell = 8.0f / 57.6f;
    for (uint32_t i = 0; i < 3; ++i) {
        const PointerTo<UINode>& glyph = box->GetGlyphNodes()[i];
        ASSERT_TRUE(glyph);
        EXPECT_TRUE(node->GetChildItem(box->GetGlyphNodes()[i].index) == glyph);
        EXPECT_STREQ(glyph->GetView()->GetTypeName(), "UIImageView");
        EXPECT_EQ(glyph->GetTypeName(), "ImageView");
        EXPECT_EQ(glyph->GetView()->GetCutFile(), "ux/digits.vyc");
        EXPECT_EQ(glyph->GetView()->GetCutName(), names[i]);
        const uint32_t wanted = UINode::kFlagTransient | UINode::kFlagIncludedRoot |
                                UINode::kFlagScreenFixed | UINode::kFlagInputDisabled;
        EXPECT_EQ(glyph->GetFlags() & wanted, wanted);
        EXPECT_NEAR(glyph->GetRect().x, cell * static_cast<float>(i), 1e-5);
    }
    EXPECT_NEAR(box->GetGlyphRowWidth(), 3 * cell, 1e-5);
    const UIRect content = box->GetContentRect(nullptr);
    EXPECT_EQ(content.x, 0);
    EXPECT_NEAR(content.y, 8.0f / 57.6f, 1e-5);
    EXPECT_NEAR(content.width, 3 * cell, 1e-5);
    EXPECT_NEAR(content.height, 8.0f / 57.6f, 1e-5);

    // Drawn: each glyph shows its digit's colour at its centre.
    Draw(*node);
    for (uint32_t i = 0; i < 3; ++i) {
        const int digit = names[i][2] - '0';
        const UIRect glyph = box->GetGlyphNodes()[i]->GetScreenRect(nullptr, true);
        const Rgba c = PixelAt(glyph.x + glyph.width * 0.5f, glyph.y - glyph.height * 0.5f);
        EXPECT_NEAR(c[0], 25 * digit, 2) << i;
        EXPECT_NEAR(c[1], 255 - 25 * digit, 2) << i;
    }

    // A new text replaces the glyphs; another font removes them.
    node->SetText(U32("42"));
    EXPECT_EQ(node->GetChildren().count, 2u);
    EXPECT_EQ(box->GetGlyphNodes()[1]->GetView()->GetCutName(), "d_2");
    node->SetFontName(kMono);
    EXPECT_FALSE(box->IsBitmapFont());
    EXPECT_EQ(node->GetChildren().count, 0u);
    EXPECT_EQ(box->GetGlyphNodes().count, 0u);
}

TEST_F(UITextboxTest, BitmapGlyphsShiftByAlignmentAndTheLowByteNamesTheCut) {
    WriteDigitFont();
    PointerTo<UINode> node = MakeText("score", UIRect(-2, 1, 2, 0.5f), "12", "font/digits.vyf", 1);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    const float width = node->GetScreenRect(nullptr, true).width;
    const float row = box->GetGlyphRowWidth();
    ASSERT_EQ(box->GetGlyphNodes().count, 2u);
    const float first = box->GetGlyphNodes()[0]->GetRect().x;
    struct Case {
        int alignment;
        float shift;
    };
    for (const Case& c : {Case{2, width - row}, Case{3, (width - row) * 0.5f}, Case{4, width - row},
                          Case{0, width - row}, Case{1, 0}}) {
        node->SetTextAlignment(c.alignment);
        ASSERT_EQ(box->GetGlyphNodes().count, 2u);
        EXPECT_NEAR(box->GetGlyphNodes()[0]->GetRect().x, first + c.shift, 1e-5) << c.alignment;
    }
    // Characters above 255 keep their low byte: U+0131 names "d_" + 0x31, the cut of "1".
    node->SetText(U32("\xC4\xB1"));
    ASSERT_EQ(box->GetGlyphNodes().count, 1u);
    EXPECT_EQ(box->GetGlyphNodes()[0]->GetView()->GetCutName(), "d_1");

    // A missing font file still makes the glyphs, named by the characters alone.
    node->SetFontName("font/none.vyf");
    node->SetText(U32("5"));
    ASSERT_EQ(box->GetGlyphNodes().count, 1u);
    EXPECT_EQ(box->GetGlyphNodes()[0]->GetView()->GetCutFile(), "");
    EXPECT_EQ(box->GetGlyphNodes()[0]->GetView()->GetCutName(), "5");
}

TEST_F(UITextboxTest, ACopiedBitmapTextKeepsItsOwnGlyphs) {
    WriteDigitFont();
    PointerTo<UINode> node = MakeText("score", UIRect(-2, 1, 2, 0.5f), "12", "font/digits.vyf", 1);
    PointerTo<UINode> copy = node.Copy();
    auto* box = ViewOf<UITextbox>(copy);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetGlyphNodes().count, 2u);
    EXPECT_TRUE(copy->GetChildItem(box->GetGlyphNodes()[0].index) == box->GetGlyphNodes()[0]);
    copy->SetText(U32("345"));
    EXPECT_EQ(copy->GetChildren().count, 3u);
    EXPECT_EQ(node->GetChildren().count, 2u);
}

TEST_F(UITextboxTest, NumbersShowTheTruncatedValueAndCount) {
    PointerTo<UINode> node = MakeText("n", UIRect(-2, 1, 4, 1), "", kSans, 1);
    auto* box = ViewOf<UITextbox>(node);
    ASSERT_NE(box, nullptr);
    const auto shown = [&node] {
        const auto utf8 = Engine::U32StringToUTF8(node->GetText());
        return std::string(utf8.begin(), utf8.end());
    };
    box->SetNumber(-7);
    EXPECT_EQ(shown(), "-7");
    box->SetNumber(1234567);
    EXPECT_EQ(shown(), "1234567");

    // Down from 10 at 10 a second: 5 after half a second, then it stops at 0.
    box->SetNumber(10);
    box->StartNumberCount(0, 10.0f, 0, false, false);
    for (int i = 0; i < 5; ++i) {
        node->Update(0.1, 0);
    }
    EXPECT_EQ(shown(), "5");
    for (int i = 0; i < 20; ++i) {
        node->Update(0.1, 0);
    }
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(box->GetNumberValue(), 0.0f);

    // A count starts from the previous target, not from the value shown.
    box->SetNumber(0);
    box->StartNumberCount(50, 1.0f, 0, false, false);
    node->Update(1.0, 0);
    box->StartNumberCount(60, 1.0f, 0, false, false);
    EXPECT_EQ(shown(), "50");

    // The first-step factor speeds the count while the shown integer is still the start.
    box->SetNumber(0);
    box->StartNumberCount(10, 1.0f, 4.0f, false, false);
    for (int i = 0; i < 3; ++i) {
        node->Update(0.1, 0);
    }
    EXPECT_NEAR(box->GetNumberValue(), 1.2f, 1e-5);
    node->Update(0.1, 0);
    EXPECT_NEAR(box->GetNumberValue(), 1.3f, 1e-5);

    // Just below zero shows 0, not -0.
    box->SetNumber(0);
    box->StartNumberCount(-1, 1.0f, 0, false, false);
    node->Update(0.5, 0);
    EXPECT_EQ(shown(), "0");
    node->Update(0.6, 0);
    EXPECT_EQ(shown(), "-1");
}

TEST_F(UITextboxTest, WrappedCountsRunInLapsOfAHundred) {
    struct Case {
        int start;
        int target;
        bool rollOver;
        int laps;
        std::string last;
    };
    const Case cases[] = {
        {80, 230, false, 2, "30"},
        {80, 100, true, 0, "0"},
        {80, 100, false, 0, "100"},
        {20, 200, true, 1, "0"},
    };
    for (const Case& c : cases) {
        PointerTo<UINode> node = MakeText("n", UIRect(-2, 1, 4, 1), "", kSans, 1);
        auto* box = ViewOf<UITextbox>(node);
        ASSERT_NE(box, nullptr);
        box->SetNumber(c.start);
        box->StartNumberCount(c.target, 100.0f, 0, true, c.rollOver);
        std::vector<int> values;
        for (int i = 0; i < 100 && box->GetNumberValue() != box->GetNumberTarget(); ++i) {
            node->Update(0.05, 0);
            values.push_back(Engine::WStringToInt(node->GetText()));
        }
        int laps = 0;
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_LE(values[i], 100);
            if (values[i] < values[i - 1] && values[i] != 0) {
                ++laps;
            }
            if (values[i] < values[i - 1] && values[i] == 0 && i + 1 < values.size()) {
                ++laps;
            }
        }
        EXPECT_EQ(laps, c.laps) << c.start << " -> " << c.target;
        const auto utf8 = Engine::U32StringToUTF8(node->GetText());
        EXPECT_EQ(std::string(utf8.begin(), utf8.end()), c.last) << c.start << " -> " << c.target;
    }
}

} // namespace
