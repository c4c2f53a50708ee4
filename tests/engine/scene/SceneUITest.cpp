// The scene's screens: opening, closing, hiding, refreshing, input, the full-screen search and the fit of
// the UI root to the viewport.
#include "engine/ui/GameMouseInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIKeyInput.h"
#include "tests/engine/scene/SpriteSceneFixture.h"
#include "tests/engine/ui/ProbeView.h"

#include <string>
#include <vector>

namespace SpriteScene {
namespace {

using Game::Scene;
using Game::UINode;

// Each test starts with a new scene whose UI root is the layout "base"; the other four layouts are
// on disk but not yet opened.
class SceneUITest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the files and the scene would be made on a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        WriteAtlas();
        for (const char* name : {"base", "a", "b", "top", "cover"}) {
            WriteLayout(name, 1);
        }
        m_scene.Create();
        m_scene->LoadUIRoot("ui/base.vyu");
        ASSERT_TRUE(m_scene->GetUIRoot());
    }

    void TearDown() override {
        // The scene goes before the base fixture is torn down, so it never outlives what that
        // fixture set up.
        m_scene.Release();
        Fixture::TearDown();
    }

    // Names of the root's direct children in list order, the last being the topmost. An opened
    // screen bears its path as its name, so "ui/a.vyu" is cut to "a": 3 characters off the front
    // and 4 off the end, 7 in all. Other children, such as "base image", keep their full names.
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        for (const PointerTo<UINode>& child : m_scene->GetUIRoot()->GetChildren()) {
            if (child->GetName().rfind("ui/", 0) == 0) {
                names.push_back(child->GetName().substr(3, child->GetName().size() - 7));
            } else {
                names.push_back(child->GetName());
            }
        }
        return names;
    }

    // Takes the short name that Screens() gives back, so "a" opens "ui/a.vyu".
    PointerTo<UINode> Open(const char* name, bool fullScreen = false, bool stayOnTop = false) {
        return m_scene->OpenUI((std::string("ui/") + name + ".vyu").c_str(), fullScreen, stayOnTop);
    }

    // The layout's image inside an opened screen.
    static PointerTo<UINode> Widget(const PointerTo<UINode>& screen, const std::string& name) {
        return screen->FindNode(name + " image", true);
    }

    PointerTo<Scene> m_scene;
};

TEST_F(SceneUITest, OpenedScreensIncludeTheirLayoutAndKeepStayOnTopLast) {
    // The layout's own root children ("base image") come first.
    const std::vector<std::string> before = Screens();
    // Opened first but expected last: screens opened later without the stay-on-top flag go in
    // before it, which gives a, b, top.
    PointerTo<UINode> top = Open("top", false, true);
    PointerTo<UINode> a = Open("a");
    PointerTo<UINode> b = Open("b");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetName(), "ui/a.vyu");
    EXPECT_TRUE(a->HasFlag(UINode::kFlagContent));
    EXPECT_FALSE(a->HasFlag(UINode::kFlagCovering));
    EXPECT_FALSE(a->HasFlag(UINode::kFlagStayOnTop));
    EXPECT_TRUE(top->HasFlag(UINode::kFlagStayOnTop));
    EXPECT_EQ(a->GetParent().Get(), m_scene->GetUIRoot().Get());
    EXPECT_TRUE(Widget(a, "a"));
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), {"a", "b", "top"});
    EXPECT_EQ(Screens(), expected);

    // 0 means that no screen covers the others. Any other result is a position to hand to the
    // child list's Item, as done below.
    EXPECT_EQ(m_scene->FindTopFullScreenUI(), 0);
    PointerTo<UINode> cover = Open("cover", true);
    EXPECT_TRUE(cover->HasFlag(UINode::kFlagCovering));
    const UINode::ChildList& children = m_scene->GetUIRoot()->GetChildren();
    const int found = m_scene->FindTopFullScreenUI();
    ASSERT_NE(found, 0);
    EXPECT_EQ(children.Item(found).Get(), cover.Get());
}

TEST_F(SceneUITest, TheTopFullScreenLayoutIsTheLastCoveringScreen) {
    // Two covering screens with a plain one and a stay-on-top one above them. The search has to
    // pass over b and top, which do not cover, and stop at a without going on to the earlier
    // cover.
    PointerTo<UINode> cover = Open("cover", true);
    PointerTo<UINode> a = Open("a", true);
    Open("b");
    Open("top", false, true);
    const UINode::ChildList& children = m_scene->GetUIRoot()->GetChildren();
    int found = m_scene->FindTopFullScreenUI();
    ASSERT_NE(found, 0);
    EXPECT_EQ(children.Item(found).Get(), a.Get());

    // With the later one closed the earlier cover is the top one again.
    m_scene->CloseUI(a);
    found = m_scene->FindTopFullScreenUI();
    ASSERT_NE(found, 0);
    EXPECT_EQ(children.Item(found).Get(), cover.Get());
}

TEST_F(SceneUITest, CloseUIClosesTheWholeScreenOfAWidgetAndLeavesOutsidersAlone) {
    std::vector<std::string> events;
    PointerTo<UINode> a = Open("a");
    PointerTo<UINode> b = Open("b");
    PointerTo<UINode> widget = Widget(a, "a");
    ASSERT_TRUE(widget);
    // The probe writes what happens to the widget into events, so the unloading of the closed
    // screen can be checked as well as its place in the list.
    TestSupport::AttachProbe(*widget, &events);
    const std::vector<std::string> before = Screens();
    ASSERT_GE(before.size(), 2u);

    // A node outside the root, and one whose chain leads elsewhere.
    PointerTo<UINode> stranger;
    stranger.Create()->SetName("stranger");
    PointerTo<UINode> strangerChild;
    strangerChild.Create();
    stranger->AddChild(strangerChild, true);
    // None of the three belongs to this root: stranger has no parent, the chain of strangerChild
    // ends at stranger, and the last is null.
    m_scene->CloseUI(stranger);
    m_scene->CloseUI(strangerChild);
    m_scene->CloseUI(PointerTo<UINode>());
    EXPECT_EQ(Screens(), before);

    m_scene->CloseUI(Engine::WeakPointerTo<UINode>(widget));
    // The list ended with a and b. Taking both off and putting b back gives the list without a,
    // with the other children untouched.
    std::vector<std::string> expected(before.begin(), before.end() - 2);
    expected.push_back("b");
    EXPECT_EQ(Screens(), expected);
    EXPECT_EQ(events, std::vector<std::string>{"a image:unloaded"});
    // The local reference keeps the node alive after the close, so its cleared parent can be read
    // and the same node passed in again.
    EXPECT_FALSE(a->GetParent());
    // Closing it again does nothing.
    m_scene->CloseUI(a);
    EXPECT_EQ(Screens(), expected);
}

TEST_F(SceneUITest, CloseTopUIClosesStayOnTopFirst) {
    Open("top", false, true);
    Open("a");
    // The list ends with a, top. The first close takes top although it was opened earlier, the
    // second takes a, and what remains last is the base layout's own child.
    m_scene->CloseTopUI();
    std::vector<std::string> screens = Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "a");
    m_scene->CloseTopUI();
    screens = Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.back(), "base image");

    // Without a UI root nothing opens or closes.
    PointerTo<Scene> bare;
    bare.Create();
    // Calls that return something must answer null, 0 or false here; the others only have to come
    // back without touching the absent root.
    EXPECT_FALSE(bare->OpenUI("ui/a.vyu", false, false));
    bare->CloseTopUI();
    bare->SetUIHidden(true);
    bare->UpdateUIContents(true);
    EXPECT_EQ(bare->FindTopFullScreenUI(), 0);
    EXPECT_FALSE(bare->DispatchMouseInput(Game::GameMouseInput()));
    EXPECT_FALSE(bare->DispatchKeyInput(Game::UIKeyInput()));
}

TEST_F(SceneUITest, HiddenRefreshAndInputFollowTheScreens) {
    std::vector<std::string> events;
    PointerTo<UINode> a = Open("a");
    PointerTo<UINode> b = Open("b");
    // Both probes write into one list, so the order of its entries is the order in which the
    // screens were reached.
    TestSupport::ProbeView* pa = TestSupport::AttachProbe(*Widget(a, "a"), &events);
    TestSupport::ProbeView* pb = TestSupport::AttachProbe(*Widget(b, "b"), &events);

    m_scene->SetUIHidden(true);
    for (const PointerTo<UINode>& child : m_scene->GetUIRoot()->GetChildren()) {
        EXPECT_TRUE(child->HasFlag(UINode::kFlagHidden)) << child->GetName();
    }
    // Hiding works on the root's children and leaves the root's own flag clear.
    EXPECT_FALSE(m_scene->GetUIRoot()->HasFlag(UINode::kFlagHidden));
    m_scene->SetUIHidden(false);
    EXPECT_FALSE(b->HasFlag(UINode::kFlagHidden));

    events.clear();
    // With true, only the topmost of the two probed screens is refreshed; with false both are, in
    // list order from the bottom up.
    m_scene->UpdateUIContents(true);
    EXPECT_EQ(events, std::vector<std::string>{"b image:content"});
    events.clear();
    m_scene->UpdateUIContents(false);
    EXPECT_EQ(events, (std::vector<std::string>{"a image:content", "b image:content"}));

    // Input goes to the topmost screen first.
    pa->answer = true;
    pb->answer = true;
    events.clear();
    Game::GameMouseInput touch;
    touch.began = 1;
    touch.hasPosition = 1;
    EXPECT_TRUE(m_scene->DispatchMouseInput(touch));
    ASSERT_FALSE(events.empty());
    // Both probes are set to take the input, so the first entry tells which screen was asked
    // first. Whatever follows it is left open.
    EXPECT_EQ(events.front(), "b image:mouse");
    events.clear();
    Game::UIKeyInput key;
    key.hasKey = 1;
    EXPECT_TRUE(m_scene->DispatchKeyInput(key));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "b image:key");
}

TEST_F(SceneUITest, OpenUIByIdCopiesTheNameBounded) {
    WriteNames({{700, "ui/a.vyu"}});
    // Longer than any name file holds, so given to the table directly.
    Game::GameDataNameTable::GetInstance().AddEntry(0, 701, "ui/" + std::string(200, 'n') + ".vyu");
    PointerTo<UINode> a = m_scene->OpenUIById(700, false, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetName(), "ui/a.vyu");
    const uint32_t count = m_scene->GetUIRoot()->GetChildren().count;
    // The name stored for 701 has 3 + 200 + 4 = 207 characters. Opening it must fail cleanly: a
    // null result and no child added to the root.
    EXPECT_FALSE(m_scene->OpenUIById(701, false, false));
    EXPECT_EQ(m_scene->GetUIRoot()->GetChildren().count, count);
}

TEST_F(SceneUITest, ViewportChangesTheCameraOnlyWhenTheSizeChangesButAlwaysRefits) {
    Game::GameManager& game = Game::GameManager::GetInstance();
    // The UI rect is 6.25 units high and, at 16:9, 6.25 * 16 / 9 = 11.11 wide. It starts at its
    // left and top edges, -5.56 and 3.125, so it is centred on the origin.
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().width, 6.25f * 16 / 9);
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().x, -6.25f * 16 / 9 / 2);
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().y, 3.125f);
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().height, 6.25f);
    m_scene->ResetCamera();
    m_scene->SetViewportSize(200, 100);
    EXPECT_FLOAT_EQ(m_scene->GetAspect(), 2.0f);
    EXPECT_FLOAT_EQ(m_scene->GetCamera()->GetAspect(), 2.0f);
    EXPECT_EQ(m_scene->GetUIContext().viewportWidth, 200u);
    const Game::UIRect fitted = m_scene->GetUIRoot()->GetScreenRect(nullptr, true);

    // Same size: the camera keeps what it was given, the UI is fitted again to the manager's (now narrower)
    // screen, which never goes below 1.5.
    m_scene->GetCamera()->SetAspect(true, false, 3.0f);
    // A square view has an aspect of 1, which is raised to 1.5, so the rect should become 6.25 *
    // 1.5 = 9.375 wide. The scene's own size stays 200 by 100.
    game.SetViewSize(100, 100);
    m_scene->SetViewportSize(200, 100);
    EXPECT_FLOAT_EQ(m_scene->GetCamera()->GetAspect(), 3.0f);
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().width, 6.25f * 1.5f);
    const Game::UIRect refitted = m_scene->GetUIRoot()->GetScreenRect(nullptr, true);
    // The root's width before and after the second call, 10.42 against 9.375, shows that it was
    // fitted again although the scene's size had not changed.
    EXPECT_NEAR(fitted.width, 10.416667f, 1e-4);
    EXPECT_NEAR(refitted.width, 6.25f * 1.5f, 1e-4);
    // The manager is shared, so its 16:9 view is put back. The last check needs it too: a square
    // view would leave the rect 9.375 wide.
    game.SetViewSize(1600, 900);
    glViewport(0, 0, kWidth, kHeight);
    m_scene->Resize(0, 0);
    EXPECT_FLOAT_EQ(m_scene->GetAspect(), 2.0f); // a surface without area keeps the last aspect
    // Even with no area to draw on, the UI rect has followed the manager's view from 9.375 back to
    // 11.11 wide.
    EXPECT_FLOAT_EQ(m_scene->GetUIRect().width, 6.25f * 16 / 9);
}

} // namespace
} // namespace SpriteScene
