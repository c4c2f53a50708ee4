// The widget classes through the view factory and layout files, copies, and the thin views: containers,
// images and combo boxes.
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITextbox.h"
#include "tests/engine/ui/ProbeView.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::UINode;
using Game::UIRect;
using Game::UIView;
using Game::ViewFactory;
using TestSupport::Rgba;

struct Kind {
    const char* typeName;
    const char* className;
};
// Both the factory test and the layout test walk this table. The layout test also uses typeName as
// the node's name and finds the node by it, so a type name may appear only once.
const Kind kKinds[] = {
    {"ContainerView", "UIContainerView"}, {"ImageView", "UIImageView"},
    {"Combobox", "UICombobox"},           {"Textbox", "UITextbox"},
    {"ScrollView", "UIScrollView"},       {"Checkbox", "UICheckbox"},
    {"RadioButton", "UIRadioButton"},     {"Editbox", "UIEditbox"},
    {"BarGauge", "UIBarGauge"},
};

class WidgetViewsTest : public TestSupport::WidgetFixture {};

// The cut file stands for the base fields: it is set on the source before copying, so finding it
// in the copy shows that copying a derived view carries the base part along.
TEST_F(WidgetViewsTest, TheFactoryMakesEachClassAndCopiesKeepIt) {
    for (const Kind& kind : kKinds) {
        PointerTo<UIView> view = ViewFactory::GetInstance().CreateView(kind.typeName);
        ASSERT_TRUE(view) << kind.typeName;
        EXPECT_STREQ(view->GetTypeName(), kind.className);
        view->SetCutFile("ux/frame.vyc");
        PointerTo<UIView> copy = view->Copy();
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy == view);
        EXPECT_STREQ(copy->GetTypeName(), kind.className);
        EXPECT_EQ(copy->GetCutFile(), "ux/frame.vyc");
        EXPECT_STREQ(view->CopyRaw()->GetTypeName(), kind.className);
        EXPECT_STREQ(view->GetWeakPointer()->GetTypeName(), kind.className);
    }
}

// Each block sets fields through the derived class, copies through the base UIView interface and
// reads them from the copy. A Copy that handled just the base part could still report the right
// class name, so the name check alone would not notice lost fields.
TEST_F(WidgetViewsTest, CopiesTakeTheClassFields) {
    auto text = ViewFactory::GetInstance().CreateView("Textbox");
    auto* box = dynamic_cast<Game::UITextbox*>(text.Get());
    box->SetMaxLength(8);
    box->SetLineSpacing(1.5f);
    PointerTo<UIView> textCopyHeld = text->Copy();
    auto* textCopy = dynamic_cast<Game::UITextbox*>(textCopyHeld.Get());
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->GetMaxLength(), 8);
    EXPECT_EQ(textCopy->GetLineSpacing(), 1.5f);

    // A gauge shows its value through its node, so it has one, as every loaded gauge does.
    PointerTo<UINode> gaugeNode = MakeNode("gauge", UIRect(-1, 1, 2, 1), "BarGauge");
    PointerTo<UIView> gauge = gaugeNode->GetView();
    auto* bar = dynamic_cast<Game::UIBarGauge*>(gauge.Get());
    ASSERT_NE(bar, nullptr);
    bar->SetMinScale(0.25f);
    // The getters below show where the arguments land: target value 2, delay 0.5, speed 3 and
    // keep-full false. The copy is made right after the start, so it carries an animation that has
    // not been advanced.
    bar->StartValueAnimation(2.0f, 0.5f, 3.0f, false);
    PointerTo<UIView> gaugeCopy = gauge->Copy();
    auto* barCopy = dynamic_cast<Game::UIBarGauge*>(gaugeCopy.Get());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->GetMinScale(), 0.25f);
    EXPECT_EQ(barCopy->GetTargetValue(), 2.0f);
    EXPECT_EQ(barCopy->GetDelay(), 0.5f);
    EXPECT_EQ(barCopy->GetSpeed(), 3.0f);
    EXPECT_FALSE(barCopy->GetKeepFull());

    auto list = ViewFactory::GetInstance().CreateView("ScrollView");
    auto* scroll = dynamic_cast<Game::UIScrollView*>(list.Get());
    scroll->SetVelocity(2.0f, -1.0f);
    PointerTo<UIView> listCopy = list->Copy();
    EXPECT_EQ(dynamic_cast<Game::UIScrollView*>(listCopy.Get())->GetVelocityX(), 2.0f);

    auto edit = ViewFactory::GetInstance().CreateView("Editbox");
    auto* editBox = dynamic_cast<Game::UIEditbox*>(edit.Get());
    editBox->SetKeyboardType(3);
    PointerTo<UIView> editCopy = edit->Copy();
    auto* editBoxCopy = dynamic_cast<Game::UIEditbox*>(editCopy.Get());
    ASSERT_NE(editBoxCopy, nullptr);
    EXPECT_EQ(editBoxCopy->GetNextKeyboardType(), 3);
    // Copying the fields is not enough for an edit box: the copy must be registered with the
    // dispatcher as an object of its own, and the source must stay registered.
    EXPECT_TRUE(TextInput::IMEDispatcher::GetInstance().IsRegistered(editBoxCopy));
    EXPECT_TRUE(TextInput::IMEDispatcher::GetInstance().IsRegistered(editBox));
}

TEST_F(WidgetViewsTest, LoadedLayoutsBecomeTheirClasses) {
    // A list includes the layout of its rows, as every list in a screen does.
    SaveLayout("ui/row.vyu", MakeNode("row", UIRect(-1, 0.5f, 2, 0.5f)));
    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    for (const Kind& kind : kKinds) {
        // Named after its type, so that the loop after loading can find it with the same table
        // entry.
        PointerTo<UINode> node = MakeNode(kind.typeName, UIRect(-1, 1, 2, 1), kind.typeName);
        // Only the list gets a file reference; the row layout it names was saved first, so it can
        // be read when the screen opens.
        if (std::string(kind.typeName) == "ScrollView") {
            PointerTo<Game::UIFileReference> rows;
            rows.Create()->SetFileName("ui/row.vyu");
            node->SetFileReference(rows);
        }
        root->AddChild(node, true);
    }
    SaveLayout("ui/all.vyu", root);
    PointerTo<UINode> screen = OpenLayout("ui/all.vyu");
    ASSERT_TRUE(screen);
    for (const Kind& kind : kKinds) {
        PointerTo<UINode> node = screen->FindNode(kind.typeName, false);
        ASSERT_TRUE(node) << kind.typeName;
        EXPECT_EQ(node->GetTypeName(), kind.typeName);
        EXPECT_STREQ(node->GetView()->GetTypeName(), kind.className);
        EXPECT_TRUE(node->GetView()->GetOwner() == node);
    }
}

TEST_F(WidgetViewsTest, AnImageTakesPressesThatLandOnItUnlessInputIsDisabled) {
    struct Case {
        bool inputDisabled;
        bool imageTakes;
    };
    // Both nodes cover the same square around (0, 0). With input enabled the picture takes the
    // press and the button stays up; with input disabled the press falls through and the button
    // goes down.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        PointerTo<UINode> root = MakeNode("root", UIRect(-5, 3, 10, 6));
        // The button first in the list: behind the picture.
        PointerTo<UINode> button = MakeNode("button", UIRect(-1, 1, 2, 2), "Button");
        button->SetFlags(0);
        PointerTo<UINode> picture = MakeNode("picture", UIRect(-1, 1, 2, 2), "ImageView");
        picture->SetFlags(c.inputDisabled ? static_cast<uint32_t>(UINode::kFlagInputDisabled) : 0u);
        root->AddChild(button, true);
        root->AddChild(picture, true);
        auto* pressed = ViewOf<Game::UIButton>(button);
        // True in both cases, since either the picture or the button takes the press; only
        // IsPressed tells which one did.
        EXPECT_TRUE(root->OnMouseInput(Touch(0, 0, true, false, false)));
        EXPECT_EQ(pressed->IsPressed(), !c.imageTakes) << c.inputDisabled;
        // Asking the view directly leaves out the routing from the root, so this shows that the
        // image itself turns the press down when its node has input disabled.
        auto* image = picture->GetView().Get();
        EXPECT_EQ(image->OnMouseInput(Touch(0, 0, true, false, false), false), c.imageTakes);
        // Moves, releases and presses beside it are not taken.
        EXPECT_FALSE(image->OnMouseInput(Touch(0, 0, false, false, true), false));
        EXPECT_FALSE(image->OnMouseInput(Release(0, 0), false));
        // The picture spans x from -1 to 1, so 1.5 lies half a unit past its right edge.
        EXPECT_FALSE(image->OnMouseInput(Touch(1.5f, 0, true, false, false), false));
    }
}

TEST_F(WidgetViewsTest, AContainerNeverClipsAndPassesEveryTouchToItsChildren) {
    WriteFrameSet();
    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    PointerTo<UINode> group = MakeNode("group", UIRect(-1, 1, 2, 2), "ContainerView");
    group->SetFlags(UINode::kFlagClip);
    // A picture reaching past the container on the right.
    PointerTo<UINode> wide = MakeNode("wide", UIRect(-1, 1, 4, 2), "ImageView");
    wide->SetFlags(UINode::kFlagOutOfBounds);
    wide->GetView()->SetCutFile("ux/frame.vyc");
    wide->GetView()->SetCutId(2);
    group->AddChild(wide, true);
    root->AddChild(group, true);
    SaveLayout("ui/group.vyu", root);
    PointerTo<UINode> screen = OpenLayout("ui/group.vyu");
    ASSERT_TRUE(screen);
    PointerTo<UINode> loaded = screen->FindNode("group", false);
    // The clip flag was set before saving and has to be gone once the screen is open.
    EXPECT_FALSE(loaded->HasFlag(UINode::kFlagClip));
    // Not content nodes: no requests.
    EXPECT_TRUE(m_widgets->contentRequests.empty());

    Draw(*screen);
    const UIRect inside = loaded->GetScreenRect(nullptr, true);
    const UIRect picture = screen->FindNode("wide", false)->GetScreenRect(nullptr, true);
    // The white middle of the picture, right of the container.
    const float x = picture.x + picture.width * 0.625f;
    // In the units of the saved layout the point is -1 + 4 * 0.625 = 1.5, while the container ends
    // at -1 + 2 = 1. Clipping to the container would leave the pixel checked next without the
    // picture.
    EXPECT_GT(x, inside.x + inside.width);
    EXPECT_EQ(PixelAt(x, picture.y - picture.height * 0.5f), (Rgba{255, 255, 255, 255}));

    // A press on the picture outside the container still reaches it.
    EXPECT_TRUE(screen->OnMouseInput(Touch(x, picture.y - 0.5f, true, false, false)));
    // The point (50, 50) is far outside the whole 10 by 6 screen, yet the container counts it as
    // inside, so its own rectangle does not keep presses from children that stick out.
    EXPECT_TRUE(loaded->GetView()->IsMouseInputInside(Touch(50, 50, true, false, false)));
}

TEST_F(WidgetViewsTest, ContentNodesAskForTheirContent) {
    PointerTo<UINode> root = MakeNode("screen", UIRect(-5, 3, 10, 6));
    for (const char* type : {"ContainerView", "ImageView", "Combobox"}) {
        for (const bool content : {false, true}) {
            const std::string name = std::string(type) + (content ? "+" : "-");
            PointerTo<UINode> node = MakeNode(name, UIRect(-1, 1, 2, 1), type);
            node->SetFlags(content ? static_cast<uint32_t>(UINode::kFlagContent) : 0u);
            root->AddChild(node, true);
        }
    }
    SaveLayout("ui/content.vyu", root);
    PointerTo<UINode> screen = OpenLayout("ui/content.vyu");
    ASSERT_TRUE(screen);
    // Opening the layout has already produced the load requests; this second pass adds the refresh
    // ones, so the order of the two calls fixes the order of the list.
    screen->RefreshContents();
    std::vector<std::string> asked;
    // Six nodes lead to four requests: the three without the flag stay silent, and so does
    // "Combobox+", because a combo box does not ask even with the flag set.
    for (const auto& request : m_widgets->contentRequests) {
        asked.push_back(request.node + (request.afterLoad ? " load" : " refresh"));
    }
    // In list order, loads first.
    EXPECT_EQ(asked, (std::vector<std::string>{"ContainerView+ load", "ImageView+ load",
                                               "ContainerView+ refresh", "ImageView+ refresh"}));
}

TEST_F(WidgetViewsTest, AComboBoxDrawsItsPictureAndDeclinesInput) {
    WriteFrameSet();
    PointerTo<UINode> node = MakeNode("combo", UIRect(-1, 1, 2, 2), "Combobox");
    // No flag is left that could disable input, so the false result at the end comes from the
    // combo box itself.
    node->SetFlags(0);
    node->GetView()->SetCutFile("ux/frame.vyc");
    node->GetView()->SetCutId(2);
    Draw(*node);
    EXPECT_EQ(PixelAt(0, 0), (Rgba{255, 255, 255, 255}));
    EXPECT_FALSE(node->OnMouseInput(Touch(0, 0, true, false, false)));
}

} // namespace
