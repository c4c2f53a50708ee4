// A screen with a text box taking its text from the UI text table, a ten-item list, a radio group and an
// edit box, saved with the engine's saver, opened in the game manager's own scene, drawn into the EGL
// surface and driven by scripted drags, taps and typed text through the scene and the dispatcher.
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITextbox.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <string>

namespace {
namespace WidgetsEndToEndTests {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using TestSupport::Bridge;
using TestSupport::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

class WidgetsEndToEndTest : public TestSupport::WidgetFixture {
protected:
    void WriteScreen() {
        WriteFrameSet();
        WriteTable("ux/ui_text.txt", {{"title", "[#FF0000]Red[#] white"}});
        // A list item: the frame cut (red top-left corner) one unit wide.
        PointerTo<UINode> cell = MakeNode("cell", UIRect(-0.5f, 0.5f, 1, 1), "ImageView");
        cell->SetFlags(0);
        cell->GetView()->SetCutFile("ux/frame.vyc");
        cell->GetView()->SetCutId(1);
        SaveLayout("ui/cell.vyu", cell);
        PointerTo<UINode> look = MakeNode("look", UIRect(-0.5f, 0.25f, 1, 0.5f));
        SaveLayout("ui/tab.vyu", look);

        PointerTo<UINode> root = MakeNode("shop", UIRect(-5.5f, 3.125f, 11, 6.25f));
        PointerTo<UINode> title = MakeText("title", UIRect(-5, 3, 6, 1), "[@title]", kSans, 4);
        title->SetFontScale(0.8f);
        root->AddChild(title, true);

        PointerTo<UINode> list = MakeNode("goods", UIRect(-2.5f, 1, 5, 1), "ScrollView");
        list->SetFlags(UINode::kFlagScrollX | UINode::kFlagContent);
        PointerTo<Game::UIFileReference> item;
        item.Create()->SetFileName("ui/cell.vyu");
        list->SetFileReference(item);
        root->AddChild(list, true);

        PointerTo<UINode> tabs = MakeNode("tabs", UIRect(-3, -0.5f, 6, 1));
        for (int i = 0; i < 3; ++i) {
            const std::string name = "tab" + std::to_string(i);
            PointerTo<UINode> tab =
                MakeNode(name, UIRect(-3 + 2.0f * static_cast<float>(i), 0.5f, 2, 1), "RadioButton");
            tab->SetFlags(i == 0 ? static_cast<uint32_t>(UINode::kFlagChecked) : 0u);
            tab->SetActionName("Show " + name + ".");
            PointerTo<Game::UIFileReference> reference;
            reference.Create()->SetFileName("ui/tab.vyu");
            tab->SetFileReference(reference);
            tabs->AddChild(tab, true);
        }
        root->AddChild(tabs, true);

        PointerTo<UINode> name = MakeText("nickname", UIRect(-2, -2, 4, 0.5f), "", kMono, 1, "Editbox");
        name->SetActionName("Set nickname.");
        root->AddChild(name, true);
        SaveLayout("ui/shop.vyu", root);
    }

    // The UI root drawn with the fixture's program.
    void DrawScene() { Draw(*m_scene->GetUIRoot()); }

    bool Dispatch(const Game::GameMouseInput& input) { return m_scene->DispatchMouseInput(input); }

    void Tap(const PointerTo<UINode>& node) {
        const UIRect r = node->GetScreenRect(nullptr, true);
        Dispatch(Touch(r.x + r.width * 0.5f, r.y - r.height * 0.5f, true, false, false));
        Dispatch(Release(r.x + r.width * 0.5f, r.y - r.height * 0.5f));
    }

    Game::Scene* m_scene = nullptr;
};

TEST_F(WidgetsEndToEndTest, AShopScreenIsDrawnScrolledTappedAndTypedInto) {
    WriteScreen();
    m_scene = &OwnScene();
    PointerTo<UINode> screen = m_scene->OpenUI("ui/shop.vyu", false, false);
    ASSERT_TRUE(screen);

    // The list asked for its content at load; the game fills it with ten items.
    PointerTo<UINode> goods = m_widgets->FindUINode("goods");
    auto* list = ViewOf<Game::UIScrollView>(goods);
    ASSERT_NE(list, nullptr);
    bool asked = false;
    for (const auto& request : m_widgets->contentRequests) {
        asked = asked || (request.node == "goods" && request.afterLoad);
    }
    EXPECT_TRUE(asked);
    for (int i = 1; i < 10; ++i) {
        list->AddItem();
    }
    list->SetScrollOffset(true, false, list->GetScrollOffsetX(), 0);
    ASSERT_EQ(list->GetItems().count, 10u);

    DrawScene();
    // The title: "Red" in red from the markup, " white" in the text colour.
    PointerTo<UINode> title = m_widgets->FindUINode("title");
    const UIRect titleRect = title->GetScreenRect(nullptr, true);
    // Its first line lies between its top and one font scale (0.8) below; the list starts lower.
    const int titleTop = static_cast<int>(PixelY(titleRect.y));
    const int titleBottom = static_cast<int>(PixelY(titleRect.y - 1.0f));
    const PixelBox red =
        FindPixels([](const Rgba& c) { return c[0] > 200 && c[1] < 60 && c[2] < 60; }, titleBottom, titleTop);
    const PixelBox white = FindPixels([](const Rgba& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; },
                                      titleBottom, titleTop);
    ASSERT_TRUE(red.found);
    ASSERT_TRUE(white.found);
    // From the left edge, after the first glyph's side bearing.
    EXPECT_GE(static_cast<float>(red.left), PixelX(titleRect.x) - 1.0f);
    EXPECT_LE(static_cast<float>(red.left), PixelX(titleRect.x) + 8.0f);
    // "Red" comes before " white".
    EXPECT_LT(red.right, white.left);
    // The list: item corners inside the view, nothing drawn past its right end although items are there.
    const UIRect view = goods->GetScreenRect(nullptr, true);
    EXPECT_EQ(PixelAt(view.x + 0.1f, view.y - 0.1f), kRed);
    EXPECT_EQ(PixelAt(view.x + 2.1f, view.y - 0.1f), kRed);
    EXPECT_EQ(PixelAt(view.x + view.width + 0.1f, view.y - 0.1f), kBlack);
    EXPECT_EQ(PixelAt(view.x + view.width + 1.1f, view.y - 0.1f), kBlack);

    // Drag the list left by a unit and a half of finger (2.25 of content), then let it settle.
    const float y = view.y - view.height * 0.5f;
    EXPECT_TRUE(Dispatch(Touch(0, y, true, false, false)));
    Dispatch(Move(-0.2f, y, -0.2f, 0));
    Dispatch(Move(-1.7f, y, -1.5f, 0));
    Dispatch(Release(-1.5f, y));
    for (int i = 0; i < 60; ++i) {
        m_scene->Update(1.0 / 30, 0);
    }
    EXPECT_NEAR(list->GetScrollOffsetX(), -2.0f - 2.25f, 1e-4);
    DrawScene();
    // Items now start 0.25 before the view's left end: a corner 0.75 in, none at 0.35.
    EXPECT_EQ(PixelAt(view.x + 0.85f, view.y - 0.1f), kRed);
    EXPECT_NE(PixelAt(view.x + 0.35f, view.y - 0.1f), kRed);

    // A tab and the edit box: nothing runs before the next task-queue run.
    Tap(m_widgets->FindUINode("tab2"));
    EXPECT_TRUE(m_widgets->FindUINode("tab2")->HasFlag(UINode::kFlagChecked));
    EXPECT_FALSE(m_widgets->FindUINode("tab0")->HasFlag(UINode::kFlagChecked));
    PointerTo<UINode> nickname = m_widgets->FindUINode("nickname");
    Tap(nickname);
    ASSERT_FALSE(Bridge().keyboardRequests.empty());
    EXPECT_TRUE(Bridge().keyboardRequests.back().show);
    TextInput::IMEDispatcher::GetInstance().DispatchInsertText("N\xC3\xA9o");
    TextInput::IMEDispatcher::GetInstance().DispatchDeleteBackward();
    TextInput::IMEDispatcher::GetInstance().DispatchInsertText("o\n");
    EXPECT_EQ(nickname->GetText(), Engine::UTF8ToU32String("N\xC3\xA9o"));
    EXPECT_FALSE(Bridge().keyboardRequests.back().show);
    EXPECT_TRUE(m_widgets->handled.empty());
    RunTasks();
    ASSERT_EQ(m_widgets->handled.size(), 2u);
    EXPECT_EQ(m_widgets->handled[0].action, "Show tab2.");
    EXPECT_EQ(m_widgets->handled[1].action, "Set nickname.");
    EXPECT_EQ(m_widgets->handled[1].node, "nickname");

    // The typed name is drawn (editing ended, so no caret).
    ViewOf<Game::UIEditbox>(nickname)->SetEditing(false);
    DrawScene();
    const UIRect field = nickname->GetScreenRect(nullptr, true);
    const PixelBox typed = FindPixels([](const Rgba& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
    ASSERT_TRUE(typed.found);
    EXPECT_LE(static_cast<float>(typed.bottom), PixelY(field.y - field.height) + 1);

    // Closing the screen unloads it: the edit box leaves the dispatcher with it.
    m_scene->CloseUI(screen);
    screen.Release();
    nickname.Release();
    goods.Release();
    title.Release();
    EXPECT_EQ(TextInput::IMEDispatcher::GetInstance().GetAttachedDelegate(), nullptr);
}

} // namespace WidgetsEndToEndTests
} // namespace
