/*
 * Sets attributes, text and frames on the payment widgets, then checks what they store, how they
 * lay out and what UIViewPainter paints of them. The picture checks read pixels through
 * WidgetPixel, and WidgetInkOf turns a whole picture into the box around its dark pixels, so text
 * can be measured without comparing glyphs. Layout has to run before frames are read, either
 * through layoutIfNeeded or through a render. The last test reads the SDK's bundle from disk
 * instead of building a widget.
 */
#include "platform/foundation/AppFolders.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/CorraRZAttributedLabel.h"
#include "sdk/payment/UICornerTextView.h"
#include "sdk/payment/UIDotBorderedAttributeLabel.h"
#include "sdk/payment/UIInsetsLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Gives one pixel as red, green, blue, alpha in 0 to 255. A point outside the picture records a
// failure but lets the test go on, and the -1 values then match no real colour.
std::array<int, 4> WidgetPixel(const Platform::UIImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    // Pixels lie row by row, four bytes each: in a picture 100 wide, x 5 and y 2 give (2 * 100 +
    // 5) * 4 = 820. The cast comes first so that the product is worked out in size_t.
    const std::size_t at = (static_cast<std::size_t>(y) * image.GetWidth() + x) * 4;
    const auto& p = image.GetPixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// The rows and columns holding ink (any pixel darker than the white background), as [min, max].
struct WidgetInk {
    // The limits start inside out, so the first ink pixel sets all four. A picture without ink
    // keeps maxX at -1, which a test can check for.
    int minX = 1 << 20;
    int maxX = -1;
    int minY = 1 << 20;
    int maxY = -1;
};

// Judges by the red channel alone: values under 160 count, so pale edge pixels do not, and neither
// does pure red at 255. The tests give their view a white background before using it.
WidgetInk WidgetInkOf(const Platform::UIImage& image) {
    WidgetInk ink;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (WidgetPixel(image, x, y)[0] < 160) {
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
        }
    }
    return ink;
}

// Each row goes to a fresh label, and colour, font and underline must all give the same answer for
// it, so the three setters share one range rule.
TEST(PayWidgetsTest, RangeOperationsRefuseRangesOutsideTheTextCountedInUtf16Units) {
    // "金币×6" is 4 units; the emoji takes two.
    struct Range {
        const char* text;
        long index;
        long length;
        bool accepted;
    };
    // The start must lie inside the text even when the length is 0: 4+0 on four units is refused,
    // yet 0+0 on an empty text is accepted. 2+3 would end at 5, past 4. In the emoji text, b is
    // unit 3, so 1+3 ends exactly at the length of 4.
    const Range ranges[] = {
        {"金币×6", 0, 4, true},   {"金币×6", 3, 1, true},  {"金币×6", 4, 0, false},
        {"金币×6", -1, 1, false}, {"金币×6", 2, 3, false}, {"金币×6", 1, -1, false},
        {"a😀b", 1, 3, true},      {"a😀b", 4, 0, false},    {"", 0, 0, true},
    };
    for (const Range& r : ranges) {
        CorraRZAttributedLabel label;
        label.setText(r.text);
        EXPECT_EQ(label.setColor(Platform::UIColor::White(), r.index, r.length), r.accepted)
            << r.text << " " << r.index << "+" << r.length;
        EXPECT_EQ(label.setFont(Platform::UIFont::systemFontOfSize(12), r.index, r.length), r.accepted);
        EXPECT_EQ(label.setStyle(CorraRZAttributedLabel::kUnderlineStyleSingle, r.index, r.length),
                  r.accepted);
        // A refused setFont must leave no font behind. The length check is there because an empty
        // text has no index 0 to read.
        if (!r.accepted && label.attString()->length() > 0) {
            EXPECT_FALSE(label.attString()->attributesAtIndex(0).font.has_value());
        }
    }
    // Setting the text again drops the attributes.
    CorraRZAttributedLabel label;
    label.setText("abc");
    ASSERT_TRUE(label.setColor(Platform::UIColor::Black(), 0, 3));
    // The same words count as new text too, so attributes must be set after setText, not before.
    label.setText("abc");
    EXPECT_FALSE(label.attString()->attributesAtIndex(0).foregroundColor.has_value());
}

// The label stores twice the size asked for and scales it back: 12 points become 24, the layer's
// bounds become 200x60, and the 0.5 transform brings them to the 100x30 of the view.
TEST(PayWidgetsTest, TwelvePointTextIsHeldAtTwentyFourAndDrawnAtHalfByOneTextLayer) {
    auto box = std::make_shared<Platform::UIView>(Platform::CGRect(0, 0, 100, 30));
    box->setBackgroundColor(Platform::UIColor::White());
    auto label = std::make_shared<CorraRZAttributedLabel>(Platform::CGRect(0, 0, 100, 30));
    label->setText("HHHH");
    ASSERT_TRUE(label->setFont(Platform::UIFont::systemFontOfSize(12), 0, 4));
    ASSERT_TRUE(label->setColor(Platform::UIColor::Black(), 0, 4));
    box->addSubview(label);
    EXPECT_EQ(label->attString()->attributesAtIndex(0).font->pointSize, 24.0);

    const Platform::UIImage first = Platform::UIViewPainter::Render(*box);
    // Holding the old layer keeps it alive, so the later check for a different layer can't be
    // fooled by a new one placed at the same address.
    const std::shared_ptr<Platform::CATextLayer> layer = label->textLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->transform.a, 0.5);
    EXPECT_EQ(layer->transform.d, 0.5);
    EXPECT_EQ(layer->frame(), Platform::CGRect(0, 0, 100, 30));
    EXPECT_EQ(layer->boundsSize(), (Platform::CGSize{200, 60}));
    // A capital H of DejaVu Sans at 12 points stands about 8.75 points high; four are about 36 wide.
    const WidgetInk ink = WidgetInkOf(first);
    // Both limits are inclusive, hence the + 1: rows 10 to 18 are 9 rows. The tolerance accepts 8
    // to 10 rows and, below, 32 to 38 columns.
    EXPECT_NEAR(ink.maxY - ink.minY + 1, 9, 1);
    EXPECT_NEAR(ink.maxX - ink.minX + 1, 35, 3);

    // A new pass replaces the layer and paints the same picture (the label's text shows once).
    const Platform::UIImage second = Platform::UIViewPainter::Render(*box);
    EXPECT_NE(label->textLayer(), layer);
    EXPECT_EQ(second.GetPixels(), first.GetPixels());
    // A colour changed by range alone is a change of the picture.
    const std::uint64_t before = Platform::UIViewPainter::Signature(*box);
    // Only the second H changes colour, while text, font and frame stay. The signature must
    // therefore take in the attributes of each range.
    ASSERT_TRUE(label->setColor(Platform::UIColor::FromBytes(255, 0, 0), 1, 1));
    EXPECT_NE(Platform::UIViewPainter::Signature(*box), before);
    // Ranges without a colour take the text layer's white: nothing shows on white.
    label->setText("HHHH");
    ASSERT_TRUE(label->setFont(Platform::UIFont::systemFontOfSize(12), 0, 4));
    EXPECT_EQ(WidgetInkOf(Platform::UIViewPainter::Render(*box)).maxX, -1);
}

// The diagonal runs from the upper left to the lower right corner. (95, 5) and (70, 30) have x
// greater than y and are orange; (5, 95) and (30, 70) lie on the other side and must stay
// transparent.
TEST(PayWidgetsTest, TheRibbonPaintsItsUpperRightTriangleOrange) {
    // The version is held by a shared instance, so it outlasts this test.
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    const auto ribbon = UICornerTextView::cornerTextView();
    ribbon->setFrame({0, 0, 100, 100});
    // The width starts at 0, so the 101.42 checked below comes from the layout and not from this
    // frame.
    ribbon->label().setFrame({0, 0, 0, 20});
    ribbon->layoutIfNeeded();
    EXPECT_NEAR(ribbon->label().bounds().size.width, 101.42, 0.01);
    const Platform::UIImage picture = Platform::UIViewPainter::Render(*ribbon);
    const std::array<int, 4> orange{255, 119, 0, 255};
    EXPECT_EQ(WidgetPixel(picture, 95, 5), orange);
    EXPECT_EQ(WidgetPixel(picture, 70, 30), orange);
    EXPECT_EQ(WidgetPixel(picture, 5, 95)[3], 0);
    EXPECT_EQ(WidgetPixel(picture, 30, 70)[3], 0);
}

TEST(PayWidgetsTest, TheDottedLabelCentresItsTextInTheDashedBox) {
    UIDotBorderedAttributeLabel label(Platform::CGRect(0, 0, 80, 30));
    label.setText("金币×6");
    ASSERT_TRUE(label.setFont(Platform::UIFont::systemFontOfSize(12), 0, 4));
    // Units 2 and 3 are the × and the 6. The next call starts at 4, past the last unit, and must
    // be refused.
    ASSERT_TRUE(label.setColor(Platform::UIColor::FromBytes(255, 119, 0), 2, 2));
    EXPECT_FALSE(label.setColor(Platform::UIColor::Black(), 4, 1));
    EXPECT_EQ(label.text(), "金币×6");
    EXPECT_EQ(label.cornerRadius(), 2.0);
    label.layoutIfNeeded();

    const Platform::CGSize measured = label.measuringLabel().frame().size;
    EXPECT_EQ(label.measuringLabel().font().pointSize, 12.0);
    // Keeps the centring check meaningful: a text measured as 0x0 would pass it too, at (40, 15).
    EXPECT_GT(measured.width, 20.0);
    const Platform::CGRect text =
        CommonUtility::getSubview(&label, UIDotBorderedAttributeLabel::kTagText)->frame();
    EXPECT_EQ(text, Platform::CGRect((80 - measured.width) / 2, (30 - measured.height) / 2, measured.width,
                                     measured.height));
    ASSERT_FALSE(label.subviews().empty());
    auto* box = dynamic_cast<Platform::UIImageView*>(label.subviews().front().get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->frame(), Platform::CGRect(0, 0, 80, 30));
    // The dashed box comes from the SDK's bundle beside the program.
    ASSERT_NE(box->image(), nullptr);
}

// The second inset is the left one: 40 taken from a width of 120 leaves a text area that starts at
// x 40 and is 80 wide.
TEST(PayWidgetsTest, TheInsetsLabelDrawsItsTextInsideItsMargins) {
    UIInsetsLabel label(Platform::CGRect(0, 0, 120, 40), {0, 40, 0, 0});
    label.setBackgroundColor(Platform::UIColor::White());
    label.setText("HH");
    EXPECT_EQ(label.textRect({0, 0, 120, 40}), Platform::CGRect(40, 0, 80, 40));
    const WidgetInk inset = WidgetInkOf(Platform::UIViewPainter::Render(label));
    label.setInsets({});
    const WidgetInk plain = WidgetInkOf(Platform::UIViewPainter::Render(label));
    // Both pictures show the same text from the same label, so the blank space before the first H
    // cancels out and the difference is exactly the inset.
    EXPECT_EQ(inset.minX - plain.minX, 40);
    EXPECT_EQ(inset.minY, plain.minY);
}

TEST(PayWidgetsTest, TheBundleBesideTheProgramHoldsThePicturesAndTheLocal404Page) {
    for (const char* name : {"kavobill_dashbox", "kavobill_iconclose", "kavobill_iconhint",
                             "kavobill_iconsuc", "kavobill_line", "kavobill_iconsend", "kavobill_load"}) {
        const std::shared_ptr<const Platform::UIImage> image = CommonUtility::imageNamed(name);
        ASSERT_NE(image, nullptr) << name;
        EXPECT_GT(image->GetWidth(), 0) << name;
    }
    // A page that can't be opened leaves html empty, and both searches below then fail, so no
    // separate check of the stream is needed.
    std::ifstream page(CommonUtility::frameworkBundle() + "/404.html");
    std::stringstream html;
    html << page.rdbuf();
    // The page is searched as raw HTML, where the & of a link is written &amp;.
    EXPECT_NE(html.str().find("kavobill.sdk.ios/?page=404&amp;action=refresh"), std::string::npos);
    EXPECT_NE(html.str().find("kavobill.sdk.ios/?page=404&amp;action=returntogame"), std::string::npos);
}

} // namespace
