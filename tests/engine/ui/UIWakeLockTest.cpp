/*
 * Runs wake-lock nodes inside small layout screens and checks, through the recorded bridge calls,
 * when they switch automatic sleep off and when they put it back. A typical test opens a screen
 * with OpenScreen, feeds it time with Update, closes it with CloseScreen and compares Calls() with
 * the expected sequence of booleans. The sleep state and the call list are shared by the nodes of
 * a test, so the order of opening, updating and closing decides the result. Further tests cover
 * the fixed text and scale, the copied time count and drawing.
 */
#include "engine/ui/UIWakeLock.h"

#include "Game/manager/NativeBridge.h"
#include "engine/core/DataPath.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "tests/engine/ui/UIFixture.h"
#include "devworld/LayoutWriter.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIWakeLock;
using TestSupport::LayoutWriter;

class UIWakeLockTest : public TestSupport::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Sleep is set before the recorder is reset, so that this switch is not among the calls a
        // test counts.
        SetAutoSleep(true);
        TestSupport::ResetBridge();
    }

    // "Option.PowerSavingMode" in the player's settings file, written before the manager reads it.
    static void WritePowerSaving(int value) {
        Engine::KeyValueFile settings;
        settings.SetInt("Option.PowerSavingMode", value);
        ASSERT_TRUE(settings.SaveAs(Engine::DataPath("GameSettings.txt"), false));
    }

    // A screen with one wake-lock node, loaded as a copy and told it is loaded.
    PointerTo<UINode> OpenScreen(bool disabled) {
        LayoutWriter::Node root;
        root.name = "screen";
        LayoutWriter::Node lock;
        lock.name = "wake";
        lock.typeName = "Wake Lock";
        lock.hasView = true;
        lock.text = "keep awake";
        lock.fontScale = 0.5f;
        lock.flags = disabled ? 0x10 : 0;
        root.children.push_back(lock);
        // Each screen of a test gets a file of its own, wake0.vyu and then wake1.vyu, so nested
        // screens do not come from one cached layout.
        const std::string name = "ui/wake" + std::to_string(m_screens++) + ".vyu";
        Engine::MakeDirectories(Res("ui"));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the screen. A failed load comes back as null, which callers check.
        EXPECT_TRUE(LayoutWriter::Write(Res(name), root));
        PointerTo<UINode> screen = Game::ResourceManager::GetInstance()->LoadUIFile(name.c_str(), true);
        if (screen) {
            screen->UpdateViewContents();
        }
        return screen;
    }

    // The tree must still exist to be notified, so the release comes second. The pointer is taken
    // by reference, which leaves the caller's own pointer empty.
    static void CloseScreen(PointerTo<UINode>& screen) {
        screen->NotifyUnloaded();
        screen.Release();
    }

    static std::vector<bool>& Calls() { return TestSupport::Bridge().autoSleep; }

    int m_screens = 0;
};

TEST_F(UIWakeLockTest, SwitchesSleepOffAfterThreeSecondsAndRestoresItAtUnload) {
    PointerTo<UINode> screen = OpenScreen(false);
    ASSERT_TRUE(screen);
    // Five steps of 0.5 s make 2.5 s, still short of the limit. 0.5 is exact in binary, so the
    // sixth step lands on 3.0 without a rounding error.
    for (int i = 0; i < 5; ++i) {
        screen->Update(0.5, 0);
    }
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(IsAutoSleepEnabled());
    screen->Update(0.5, 0); // 3.0 s
    EXPECT_EQ(Calls(), std::vector<bool>{false});
    EXPECT_FALSE(IsAutoSleepEnabled());
    for (int i = 0; i < 10; ++i) {
        screen->Update(0.5, 0);
    }
    EXPECT_EQ(Calls().size(), 1u); // once only
    CloseScreen(screen);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Calls(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(IsAutoSleepEnabled());
}

// 2.9 s is below the limit, so the one expected call is the write-back at closing. Starting from
// both states shows that the found value is restored, rather than sleep simply being switched on.
TEST_F(UIWakeLockTest, AScreenClosedEarlyOnlyWritesBackWhatItFound) {
    for (bool before : {true, false}) {
        SetAutoSleep(before);
        Calls().clear();
        PointerTo<UINode> screen = OpenScreen(false);
        ASSERT_TRUE(screen);
        screen->Update(2.9, 0);
        CloseScreen(screen);
        EXPECT_EQ(Calls(), std::vector<bool>{before}) << before;
    }
}

// Any nonzero option counts as power saving: 1 and 7 each give one call with true, while 0 and a
// missing file give none.
TEST_F(UIWakeLockTest, ADisabledNodeAllowsSleepOnlyWithPowerSaving) {
    struct Case {
        int option; // -1: no settings file
        std::vector<bool> calls;
    };
    const Case cases[] = {{1, {true}}, {0, {}}, {-1, {}}, {7, {true}}};
    for (const Case& c : cases) {
        // The manager reads its settings file when it is made.
        std::remove(Engine::DataPath("GameSettings.txt"));
        if (c.option >= 0) {
            WritePowerSaving(c.option);
        }
        // The assignment destroys the previous manager, so the new one must be registered and
        // given its view size before a screen is opened.
        m_manager = std::make_unique<TestSupport::RecordingGameManager>();
        Game::GameManager::SetInstance(m_manager.get());
        m_manager->SetViewSize(m_width, m_height);
        SetAutoSleep(false);
        Calls().clear();
        PointerTo<UINode> screen = OpenScreen(true);
        ASSERT_TRUE(screen);
        screen->Update(3.0, 0);
        screen->Update(3.0, 0);
        // Compared before the screen closes, so that only calls made while it runs count. The
        // second 3 s step must add nothing to the first.
        EXPECT_EQ(Calls(), c.calls) << c.option;
        CloseScreen(screen);
    }
}

// The outer node finds sleep on and switches it off at 3 s; the inner one finds it off and closes
// after 1 s. That gives false from the outer node, false from the inner write-back and true from
// the outer write-back.
TEST_F(UIWakeLockTest, NestedScreensRestoreInReverse) {
    PointerTo<UINode> outer = OpenScreen(false);
    ASSERT_TRUE(outer);
    outer->Update(3.0, 0);
    EXPECT_FALSE(IsAutoSleepEnabled());
    PointerTo<UINode> inner = OpenScreen(false);
    ASSERT_TRUE(inner);
    inner->Update(1.0, 0);
    outer->Update(1.0, 0);
    CloseScreen(inner); // puts back what it found: sleep off, as the outer node set it
    EXPECT_FALSE(IsAutoSleepEnabled());
    CloseScreen(outer);
    EXPECT_TRUE(IsAutoSleepEnabled());
    EXPECT_EQ(Calls(), (std::vector<bool>{false, false, true}));
}

TEST_F(UIWakeLockTest, FixedTextAndScaleAtLoadAndCopy) {
    LayoutWriter::Node root;
    root.name = "wake";
    root.typeName = "Wake Lock";
    root.hasView = true;
    root.text = "ignored";
    root.fontScale = 0.9f;
    Engine::MakeDirectories(Res("ui"));
    ASSERT_TRUE(LayoutWriter::Write(Res("ui/lock.vyu"), root));
    // The cached tree was loaded, never copied or told it loaded: the layout's own text.
    PointerTo<UINode> cached = Game::ResourceManager::GetInstance()->LoadUIFile("ui/lock.vyu", false);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->GetText(), Engine::UTF8ToU32String("ignored"));
    PointerTo<UINode> copy = Game::ResourceManager::GetInstance()->LoadUIFile("ui/lock.vyu", true);
    EXPECT_EQ(copy->GetText(), Engine::UTF8ToU32String(" "));
    EXPECT_FLOAT_EQ(copy->GetFontScale(), 0.22f);

    // Setting other values first shows that the load notification alone, without a copy, also
    // forces the blank text and the 0.22 scale.
    cached->SetText(Engine::UTF8ToU32String("again"));
    cached->SetFontScale(1);
    cached->UpdateViewContents();
    EXPECT_EQ(cached->GetText(), Engine::UTF8ToU32String(" "));
    EXPECT_FLOAT_EQ(cached->GetFontScale(), 0.22f);

    auto* view = static_cast<UIWakeLock*>(copy->GetView().Get());
    ASSERT_STREQ(view->GetTypeName(), "UIWakeLock");
    // The display text belongs to the view and is separate from the node's text, which is a single
    // space here.
    EXPECT_EQ(view->GetDisplayText(), Engine::UTF8ToU32String("WakeLock"));
}

TEST_F(UIWakeLockTest, TheCountRunsFromConstructionAndCopiesTakeItOver) {
    PointerTo<UINode> node = MakeNode("wake", Game::UIRect(0, 0, 1, 1), "Wake Lock");
    auto* view = static_cast<UIWakeLock*>(node->GetView().Get());
    node->Update(2.0, 0);
    PointerTo<Game::UIView> copy = view->CopyRaw();
    auto* copied = static_cast<UIWakeLock*>(copy.Get());
    EXPECT_FLOAT_EQ(copied->GetElapsed(), 2.0f);
    // The copy starts at the 2 s it took over, so one more second reaches the limit of 3; a count
    // starting from zero would leave it unapplied.
    copied->Update(1.0, 0);
    EXPECT_TRUE(copied->IsApplied());
    view->Reset();
    EXPECT_FLOAT_EQ(view->GetElapsed(), 0);
    EXPECT_FALSE(view->IsApplied());
    EXPECT_TRUE(view->GetSavedAutoSleep());
}

TEST_F(UIWakeLockTest, DrawsNothing) {
    UseDefaultFont();
    PointerTo<UINode> screen = OpenScreen(false);
    ASSERT_TRUE(screen);
    PointerTo<UINode> node = screen->FindNode("wake", false);
    // Loading left a blank text at a small scale, which would show nothing in any case. Visible
    // text at full scale, with a font in place, makes the black surface a result of the view
    // itself.
    node->SetText(Engine::UTF8ToU32String("WakeLock WakeLock"));
    node->SetFontScale(1);
    Draw(*screen);
    for (int x = 0; x < m_width; x += 2) {
        for (int y = 0; y < m_height; y += 2) {
            ASSERT_EQ(ReadPixel(x, y)[0], 0) << x << "," << y;
        }
    }
}

} // namespace
