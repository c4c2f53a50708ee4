// The diagnostics overlay drawn on a 1024 x 1024 headless context (one canvas unit per pixel) with DejaVu
// Sans as its font, read back pixel by pixel.
#include "engine/scene/DebugTextOverlay.h"

#include "Game/manager/GameManager.h"
#include "tests/support/StartedGame.h"

#include <GLES2/gl2.h>

#include <fstream>
#include <iterator>
#include <string>

namespace DebugTextOverlayTests {

constexpr int kSide = 1024;

class DebugTextOverlayTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure()) {
            return;
        }
        m_context.reset();
        std::string error;
        m_context = Platform::GLContext::CreateHeadless(kSide, kSide, &error);
        ASSERT_NE(m_context, nullptr) << error;
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        ASSERT_TRUE(in.good());
        // The font must be in the resource folder before anything is drawn, because the first draw
        // loads it.
        m_dir.Write("res/boot2/font/default.ttf", std::string(std::istreambuf_iterator<char>(in), {}));
        StartGame(kSide, kSide);
        Clear();
    }

    // Clears to alpha 0, so a pixel with any alpha afterwards was drawn; Drawn relies on this. The
    // queues are not touched.
    static void Clear() {
        glViewport(0, 0, kSide, kSide);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
    }

    // The canvas rows (y down) holding a pixel whose colour the test accepts, first and last; -1 when none.
    template <class Accept> std::pair<int, int> RowsWith(Accept accept, int x0 = 0, int x1 = kSide) const {
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int first = -1;
        int last = -1;
        for (int row = 0; row < kSide; ++row) {
            // glReadPixels returns the bottom row first, so canvas row 0 is GL row 1023.
            const int glRow = kSide - 1 - row;
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(glRow) * kSide + x) * 4];
                if (accept(p)) {
                    // The first hit fixes the upper row and later hits move the lower one. One
                    // accepted pixel settles a row, so the rest of it is skipped.
                    first = first < 0 ? row : first;
                    last = row;
                    break;
                }
            }
        }
        return {first, last};
    }
    // The colour tests leave a margin around the pure colour, which shuts out blended glyph edges
    // and the black outline.
    static bool Green(const uint8_t* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; }
    static bool Red(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
    static bool Blue(const uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
    static bool Drawn(const uint8_t* p) { return p[3] != 0; }

    // The record is allocated here but never deleted by the tests: the queue takes it over and
    // deletes it after drawing, when texts are disabled, or at the reset.
    static Game::_TDEBUG_TEXT* Text(const char* text, int x, int y, float r, float g, float b) {
        auto* record = new Game::_TDEBUG_TEXT;
        record->text = text;
        record->x = x;
        record->y = y;
        record->colour[0] = r;
        record->colour[1] = g;
        record->colour[2] = b;
        record->colour[3] = 1;
        return record;
    }
};

TEST_F(DebugTextOverlayTest, TheFirstFrameOnlyLoadsTheFontAndTheLineComesNext) {
    Game::QueueDebugLine("MMMM");
    Game::DrawDebugLines();
    EXPECT_EQ(RowsWith(Drawn).first, -1) << "the font-loading frame draws nothing";
    EXPECT_EQ(Game::CountDebugLines(), 1) << "the line waits";
    Game::DrawDebugLines();
    const std::pair<int, int> rows = RowsWith(Green);
    ASSERT_NE(rows.first, -1);
    // The tolerance accepts a first row from 18 to 82, since the glyph's top need not sit exactly
    // at the line's y.
    EXPECT_NEAR(rows.first, 50, 32) << "the first line hangs at y 50";
    EXPECT_EQ(Game::CountDebugLines(), 0);
}

TEST_F(DebugTextOverlayTest, LinesStepFiftyDownAndTheTwentyFirstFallsOffTheCanvas) {
    // An empty line makes the overlay load its font without leaving pixels, so the cases below
    // start with frames that draw.
    Game::QueueDebugLine("");
    Game::DrawDebugLines(); // the font
    struct Case {
        int index;
        bool visible;
    };
    // The index is the number of lines queued before the visible one. Index 19 sits at y 50 * 20 =
    // 1000, still on the 1024 canvas; index 20 would sit at 1050, below it.
    const Case cases[] = {{1, true}, {19, true}, {20, false}};
    int previous = -1;
    for (const Case& c : cases) {
        Clear();
        for (int i = 0; i < c.index; ++i) {
            // Empty lines take up their step but draw nothing, so the green rows found belong to
            // "MMMM" alone.
            Game::QueueDebugLine("");
        }
        Game::QueueDebugLine("MMMM");
        Game::DrawDebugLines();
        const std::pair<int, int> rows = RowsWith(Green);
        EXPECT_EQ(rows.first != -1, c.visible) << "line " << c.index + 1 << " at y " << 50 * (c.index + 1);
        if (rows.first != -1) {
            // A larger index must also lie lower, which a mere visibility check would miss.
            EXPECT_GT(rows.first, previous);
            previous = rows.first;
        }
    }
}

TEST_F(DebugTextOverlayTest, EnabledTextsDrawInQueueOrderEachOverItsBlackOutline) {
    Game::SetDebugTextsEnabled(true);
    Game::QueueDebugText(Text("M", 100, 100, 0, 1, 0));
    Game::DrawDebugTexts(); // the font
    EXPECT_EQ(Game::CountDebugTexts(), 1) << "kept for the next frame";
    Game::DrawDebugTexts();
    EXPECT_EQ(Game::CountDebugTexts(), 0);
    // Removes the green M of the font check, which would otherwise count as drawn pixels in the
    // outline comparison.
    Clear();
    // A then B at one place: B's outline and body come last.
    Game::QueueDebugText(Text("M", 100, 100, 1, 0, 0));
    Game::QueueDebugText(Text("M", 100, 100, 0, 0, 1));
    Game::DrawDebugTexts();
    EXPECT_NE(RowsWith(Blue).first, -1) << "the later text lies on top";
    EXPECT_EQ(RowsWith(Red).first, -1) << "the earlier text is covered";
    // The outline: drawn pixels two above and two below the body.
    const std::pair<int, int> body = RowsWith(Blue);
    const std::pair<int, int> all = RowsWith(Drawn);
    EXPECT_LT(all.first, body.first);
    EXPECT_GT(all.second, body.second);
}

TEST_F(DebugTextOverlayTest, DisabledTextsAreDeletedUnseen) {
    // Lines are drawn even while texts are disabled, so this loads the font. Otherwise the empty
    // canvas below could be put down to the loading frame.
    Game::QueueDebugLine("");
    Game::DrawDebugLines(); // the font
    Clear();
    // Texts are off until a test enables them; a setting left over from another test would stop
    // this one here.
    ASSERT_FALSE(Game::IsDebugTextsEnabled());
    Game::QueueDebugText(Text("MMM", 100, 100, 1, 0, 0));
    Game::QueueDebugText(Text("MMM", 300, 300, 1, 0, 0));
    Game::DrawDebugTexts();
    EXPECT_EQ(Game::CountDebugTexts(), 0);
    EXPECT_EQ(RowsWith(Drawn).first, -1);
}

TEST_F(DebugTextOverlayTest, TextsQueuedAtTheEndAreDeletedWithTheOverlay) {
    Game::SetDebugTextsEnabled(true);
    // No frame is drawn in this test, so drawing cannot be what deletes the record.
    Game::QueueDebugText(Text("left", 0, 0, 1, 1, 1));
    Game::QueueDebugText(nullptr);
    EXPECT_EQ(Game::CountDebugTexts(), 1) << "null is refused";
    // The process reset deletes the record; the leak checker would report it otherwise.
}

} // namespace DebugTextOverlayTests
