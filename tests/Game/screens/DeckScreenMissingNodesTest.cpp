// Layouts that lack what the deck screen's views look for: every step that needs a missing node, view or
// list is skipped, the rest goes on, and the engine's null-access report (with its wait) is never reached:
// the test main fails a test that reaches it.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GPDeck.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroCardSelectVerticalScrollView.h"
#include "Game/screens/UIHeroDeckIcon.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "tests/Game/screens/DeckScreenGame.h"

#include <cstring>

namespace DeckScreenTests {

namespace {

time_t BareSundayClock() {
    return 1797163200;
}

GCPacketDataFriend BareLender(const char* nick, uint32_t minutes) {
    GPPacketDataFriend data;
    const GPUserName name(nick, 0);
    std::memcpy(data.GetBytes(), &name, sizeof name);
    std::memcpy(data.GetBytes() + 36, nick, std::strlen(nick));
    GPWire::StoreU32(data.GetBytes() + 101, 1);
    GPWire::StoreU32(data.GetBytes() + 105, minutes);
    GPWire::StoreU32(data.GetBytes() + 121, 2001);
    GCPacketDataFriend record;
    record.SetData(&data);
    record.SetSecondTime(GCClientManager::GetInstance().GetTimeMs());
    return record;
}

class DeckScreenMissingNodesTest : public DeckScreenGame {
protected:
    void SetUp() override {
        DeckScreenGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Rows with a cool-down text but not its image, and icons of another class.
        WriteNodes("ui/wildcard_row.vyu",
                   Node("bare_row", "",
                        {Node("txt_wildcard_btn_cooltime", "Textbox"), Node("icon_hero", "ImageView"),
                         Node("ondri_freind_img", "ImageView")}));
        LayoutWriter::Node list = Node("wildcard_list", "NormalSelectDeck ScrollView");
        list.flags = UINode::kFlagScrollY;
        list.include = "ui/wildcard_row.vyu";
        WriteNodes("ui/deck.vyu",
                   FullScreen(Node("bare_deck", "", {list, Node("deck_1", "Hero Deck Icon")})));
        LayoutWriter::Node cards = Node("select_list", "Hero Card Select Vertical ScrollView");
        cards.flags = UINode::kFlagScrollY;
        cards.include = "ui/card_row.vyu";
        WriteNodes("ui/card_row.vyu", Node("card_row", "", {Node("card_1"), Node("card_2")}));
        WriteNodes(kSelectPopupFile, FullScreen(Node("bare_popup", "", {cards})));

        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, 2001, 21, 3);
        MasterData::AddHero(data, 4063, 40, 5);
        data.Add(24).U32(0, 1).U32(4, 70).U32(12, 2001);
        data.Add(24).U32(0, 2).U32(4, 70).U32(12, 4063);
        data.Add(24).U32(0, 3).U32(4, 70).U32(12, 9999);
        Start(data);
    }
};

} // namespace

TEST_F(DeckScreenMissingNodesTest, TheWildCardListFillsWhatItFinds) {
    FriendRecordStore::GetInstance().Add(BareLender("a", 0));
    FriendRecordStore::GetInstance().Add(BareLender("b", 30));
    User().SetOptionFlag(Game::UINormalSelectDeck::kOptionTodayHero);
    User().GetWildCards()->SetClock(&BareSundayClock);
    M().SetBattleMode(3);
    M().SetSelectedStageId(10009);
    M().SetDeckHeaderRefresh(1);
    const PointerTo<UINode> screen = Game::Action::OpenUIFileById(kDeckScreenId, false);
    ASSERT_TRUE(screen);
    auto* list =
        dynamic_cast<Game::UINormalSelectDeck*>(screen->FindNode("wildcard_list", false)->GetView().Get());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    EXPECT_EQ(list->scrollBarNode.Get(), nullptr);
    EXPECT_EQ(M().GetDeckHeaderRefresh(), 0);
    // The cooling row has its text but no image: neither is touched.
    EXPECT_EQ(TextOf(RowsOf(*list)[2], "txt_wildcard_btn_cooltime"), "");

    list->SelectRow(1);
    EXPECT_TRUE(list->SelectOrLiftWildcard());
    EXPECT_EQ(M().GetSelectedWildcard(), 2u);
    // Without the row's three look nodes the play state is not written.
    EXPECT_EQ(GCClientManager::GetInstance().GetStageState()->GetSelectedWildCardTemplateID(), 0u);
    list->SetScrollOffset(false, true, 0, 0.5f);
    list->Update(0.7, 0);
    list->UpdateContent();

    // A slot icon with no hero card list on screen only clicks.
    float x = 0;
    float y = 0;
    Center(screen->FindNode("deck_1", false), x, y);
    M().selectedCardUID = 5;
    EXPECT_FALSE(screen->FindNode("deck_1", false)->GetView()->OnMouseInput(Touch(x, y, 0), false));
    EXPECT_EQ(M().selectedCardUID, 5u);
    Game::Action::CloseTopUIFile();
}

TEST_F(DeckScreenMissingNodesTest, TheSelectListWithoutBarOrPreview) {
    M().OpenHeroControlSelect(70, "btn_select_hero_req");
    PointerTo<Game::Scene>& scene = M().GetScene();
    UINode::ChildList& layouts = scene->GetUIRoot()->GetChildren();
    const PointerTo<UINode> popup = layouts.Item(layouts.tail);
    auto* list = dynamic_cast<Game::UIHeroCardSelectVerticalScrollView*>(
        popup->FindNode("select_list", false)->GetView().Get());
    ASSERT_NE(list, nullptr);
    // Three entries make one row of four columns; its two named cells take two of them.
    ASSERT_EQ(list->GetRowCount(), 1);
    EXPECT_FALSE(HiddenIn(RowsOf(*list)[0], "card_1"));
    EXPECT_FALSE(HiddenIn(RowsOf(*list)[0], "card_2"));
    EXPECT_EQ(list->scrollThumbNode.Get(), nullptr);
    list->SetScrollOffset(false, true, 0, 1);
    list->Update(1.0, 0);
    // Without the preview a pick is not kept.
    const PointerTo<UINode> card = RowsOf(*list)[0]->FindNode("card_1", false);
    M().OnTriggerAction(card, "Set Select Hero icon.", Engine::StringToU32String("2001"), -1);
    EXPECT_EQ(M().GetSelectBoxChoice(), 0);
}

} // namespace DeckScreenTests
