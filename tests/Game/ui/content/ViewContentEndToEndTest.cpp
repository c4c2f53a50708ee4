// A layout written as a file, opened in the scene: its views ask for their content as they load, follow
// the user after a refresh, and a button started without its action hands none over.
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPUserName.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/ui/content/ContentFixture.h"
#include "devworld/LayoutWriter.h"

namespace {

using ContentTests::NodeRef;
using TestSupport::LayoutWriter;

// Default flags for the nodes built below. The nodes that pass their own flags leave out 0x4000
// (the two area pictures, the area number and the friend button), and the test reads those only
// right after opening, before the refresh.
constexpr uint32_t kContentFlags = 0x3 | 0x4000;

// The rectangle is x, y, width and height. Every node starts at 1.0 by 0.5, so a caller needing
// another size overwrites entries 2 and 3 afterwards, as the root does.
LayoutWriter::Node ViewNodeOf(const std::string& name, const std::string& type, float x, float y,
                              uint32_t flags = kContentFlags) {
    LayoutWriter::Node node;
    node.name = name;
    node.typeName = type;
    node.hasView = true;
    node.flags = flags;
    node.rect[0] = x;
    node.rect[1] = y;
    node.rect[2] = 1.0f;
    node.rect[3] = 0.5f;
    return node;
}

class EndToEndTest : public ContentTests::ContentGame {};

TEST_F(EndToEndTest, OpenedLayoutShowsTheUserAndFollowsRefreshes) {
    StartWithData();
    GPUserName me("Rowan", 1);
    User().SetName(&me);
    User().SetBattleSpeed(4);
    User().SetStamina(50);
    User().SetMaxStamina(100);
    // Stage 1203 yields both area results: the number row reads "2-3", and of the two area
    // pictures only txt_area_2 stays visible.
    M().SetSelectedStageId(1203);

    LayoutWriter::Node root = ViewNodeOf("screen", "ContainerView", 0, 0);
    root.rect[2] = 8;
    root.rect[3] = 6;
    root.children.push_back(ViewNodeOf("account_name", "Textbox", -3, 2));
    root.children.push_back(ViewNodeOf("battlefield_speed_2x", "Checkbox", -3, 1));
    root.children.push_back(ViewNodeOf("battlefield_speed_4x", "Checkbox", -2, 1));
    LayoutWriter::Node area = ViewNodeOf("area_name_top", "ImageView", 0, 2);
    area.children.push_back(ViewNodeOf("txt_area_2", "ImageView", 0, 0, 0x3 | 0x20));
    area.children.push_back(ViewNodeOf("txt_area_3", "ImageView", 0, 0, 0x3 | 0x20));
    root.children.push_back(area);
    root.children.push_back(ViewNodeOf("area_num", "Textbox", 1, 2, 0x3));
    root.children.push_back(ViewNodeOf("gauge_stamina", "BarGauge", 0, 0));
    root.children.push_back(ViewNodeOf("btn_friend_10", "Button", 2, -1, 0x3));
    root.children.push_back(ViewNodeOf("invite_reward", "Button", 2, -2));
    root.children.push_back(ViewNodeOf("account_change_btn", "Button", -2, -2));
    // The file must exist before OpenUI asks for it. It is written below "res/" but opened by the
    // path without that prefix.
    ASSERT_TRUE(LayoutWriter::Write(m_dir.File("res/ui/account.vyu"), root));

    NodeRef screen = M().GetScene()->OpenUI("ui/account.vyu", false, false);
    ASSERT_TRUE(screen);
    auto checked = [&](const char* name) {
        return NodeOf(screen, name)->HasFlag(Game::UINode::kFlagChecked);
    };
    auto stamina = [&] { return ViewAt<Game::UIBarGauge>(screen, "gauge_stamina")->GetValue(); };
    NodeRef change = NodeOf(screen, "account_change_btn");

    EXPECT_EQ(TextOf(screen, "account_name"), "Rowan");
    EXPECT_TRUE(checked("battlefield_speed_2x"));
    // Speed 4 checks the 2x box as well as the 4x box. After the change to speed 2 only the 2x box
    // stays checked.
    EXPECT_TRUE(checked("battlefield_speed_4x"));
    EXPECT_FALSE(IsHidden(screen, "txt_area_2"));
    EXPECT_TRUE(IsHidden(screen, "txt_area_3"));
    EXPECT_EQ(TextOf(screen, "area_num"), "2-3");
    EXPECT_FLOAT_EQ(stamina(), 0.5f);
    EXPECT_TRUE(NodeOf(screen, "btn_friend_10")->HasFlag(Game::UINode::kFlagDisabled))
        << "no friend plays yet";
    EXPECT_TRUE(change->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_FALSE(M().OnTriggerAction(change, "Open UI.", {}, 0.0f)) << "a tap hands no action over";

    User().SetBattleSpeed(2);
    User().SetStamina(100);
    // Both user values change before this single refresh. The gauge goes from 50 / 100 = 0.5 to
    // 100 / 100 = 1.0, while the suppressed action has to survive, so the button is tapped again
    // at the end.
    M().UpdateUIViewContents(false);
    EXPECT_TRUE(checked("battlefield_speed_2x"));
    EXPECT_FALSE(checked("battlefield_speed_4x"));
    EXPECT_FLOAT_EQ(stamina(), 1.0f);
    EXPECT_TRUE(change->HasFlag(Game::UINode::kFlagActionSuppressed))
        << "a refresh keeps the first-load set-up";
    EXPECT_FALSE(M().OnTriggerAction(change, "Open UI.", {}, 0.0f));
}

} // namespace
