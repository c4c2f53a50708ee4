// The item upgrade result popup's point count: the popup remembers the upgraded item's grade when it opens,
// and the count's content fill reads that grade.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/ui/content/ContentFixture.h"

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

// A single test drives the popup through GameManager as the game does, then asks for the count's
// content by hand. Each case opens the popup for an item, puts a marker text into the count,
// refills it and closes the popup.
class UpgradeResultPointsTest : public ContentTests::ContentGame {};

TEST_F(UpgradeResultPointsTest, ThePointCountFollowsTheGradeTheResultPopupShows) {
    AddItem({.id = 7, .name = "Relic", .grade = 7, .type = 1, .attack = 90});
    AddItem({.id = 6, .name = "Blade", .grade = 6, .type = 1, .attack = 50});
    AddItem({.id = 5, .name = "Sword", .grade = 5, .type = 1, .attack = 40});
    StartWithData();
    NameLayout(Game::GameManager::kItemUpgradeResultUIId, "ui/upgrade_result.vyu");
    WriteViewTree("ui/upgrade_result.vyu",
                  {.name = "upgrade_result",
                   .children = {{.name = "img_item_icon", .type = "Item Icon"},
                                {.name = "txt_item_name"},
                                {.name = "txt_item_desc_type1"},
                                {.name = "txt_item_desc_type1_num"},
                                {.name = "txt_item_desc_type2"},
                                {.name = "txt_item_desc_type2_num"},
                                {.name = "6item_onemore"},
                                {.name = "img_item_upgrade_re_count", .type = "ImageView"},
                                {.name = "point_count", .type = "Textbox"}}});
    // The ids equal the grades, so a case reads as grade to points: 7 gives 2400, 6 gives 1800,
    // and for 5 the fill leaves the text as it was.
    const struct {
        uint32_t item;
        const char* points;
    } cases[] = {{7, "2400"}, {6, "1800"}, {5, "kept"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        M().ShowItemUpgradeResult(static_cast<int>(c.item), c.item, true);
        NodeRef popup = OpenRoot("ui/upgrade_result.vyu");
        ASSERT_TRUE(popup);
        NodeRef points = NodeOf(popup, "point_count");
        ASSERT_TRUE(points);
        // The marker goes in after the popup has opened, so a text set while opening can't pass
        // for the result of the fill below.
        points->SetText(Game::ViewContent::Bytes("kept"));
        Fill(popup, "point_count");
        EXPECT_EQ(TextOf(popup, "point_count"), c.points);
        // Without this, OpenRoot in the next case could find the popup of the previous item.
        Game::Action::CloseUIFile(popup);
    }
}

} // namespace
