// The app market's update popup on a started game: the shell's many-values message, the popup opened in
// the next frame with both sizes in megabytes, the gauge, and the two buttons.
#include "Game/screens/ShelfoSaveUpdate.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/screens/CostumeChatGame.h"

namespace CostumeChatTests {

namespace {

// Drives the update popup from the shell message to its buttons against a layout, name table and
// texts written to disk before the game starts. A message only queues a task, and the next game
// frame opens the popup, so most steps send and then run a frame. The tests look the popup up
// again by its file name instead of holding it, because a held reference would keep it alive after
// a close. ShelfoSaveUpdate's shared instance outlives each popup and is asked whether one is
// still open.
class MarketUpdatePopupTest : public CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // writes below would go on with a half-prepared game.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        names.Add(479, "ui/market_update.vyu");
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteNodes("ui/market_update.vyu",
                   Layout("market_update", "",
                          {Layout("txt_update_msg", "Textbox"), Layout("txt_update1", "Textbox"),
                           Layout("txt_update2", "Textbox"), Layout("patch_bar", "BarGauge"),
                           Layout("txt_update_gauge", "Textbox"), Layout("btn_normal_update", "Button"),
                           Layout("btn_saving_update", "Button")}));
        WriteTexts(kLoginTextFile, {{"save_update", "Saving "}, {"common_update", "Normal "}});
        StartWithData();
    }

    NodePtr Popup() { return OpenRoot("ui/market_update.vyu"); }
    // Sends the values and runs one frame, so an accepted message has its popup open on return.
    // The values stand in the order message text, normal size, saving size, both sizes in bytes.
    void Market(const std::vector<const char*>& values) {
        SendValues("shelfoShowSaveUpdateDlg", values);
        Game::GameManager::GetInstance().Frame(0.0);
    }
    // Needs an open popup whose layout has the gauge and its text, since nothing is checked before
    // use. The bar goes to 0.5 along with the text so that a later clear can be seen to touch the
    // text and leave the bar.
    void SetGaugeText(const char* text) {
        Popup()->FindNode("txt_update_gauge", true)->SetText(U32(text));
        dynamic_cast<Game::UIBarGauge*>(Popup()->FindNode("patch_bar", true)->GetView().Get())
            ->SetValue(0.5f);
    }
};

struct SizeCase {
    const char* normal;
    const char* saving;
    const char* savingLine;
    const char* normalLine;
};

TEST_F(MarketUpdatePopupTest, ThePopupShowsBothSizesInMegabytesWithOneDecimal) {
    // Sizes are divided by 1048576: 3145728 gives 3.0 and 1572864 gives 1.5. A saving size of 0,
    // or one that is no number such as "abc", falls back to the normal size, so 10485760 with "0"
    // shows 10.0M on both lines. With both at 0 the lines still appear, as 0.0M.
    const std::vector<SizeCase> cases = {
        {"10485760", "3145728", "[#d0bf85]Saving (3.0M)", "[#d0bf85]Normal (10.0M)"},
        {"10485760", "0", "[#d0bf85]Saving (10.0M)", "[#d0bf85]Normal (10.0M)"},
        {"0", "0", "[#d0bf85]Saving (0.0M)", "[#d0bf85]Normal (0.0M)"},
        {"1572864", "abc", "[#d0bf85]Saving (1.5M)", "[#d0bf85]Normal (1.5M)"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.normal);
        SendValues("shelfoShowSaveUpdateDlg", {"Update ready", c.normal, c.saving});
        EXPECT_FALSE(Popup()) << "nothing opens before the next frame";
        // The waiting task goes by the plain task name.
        const Engine::ListOf<Engine::PointerTo<Engine::Task>>& tasks =
            Game::GameManager::GetInstance().GetTaskQueue()->GetTasks();
        // Index 0 means an empty list, so a tail other than 0 proves that a task is waiting before
        // it is read.
        ASSERT_NE(tasks.tail, 0);
        EXPECT_STREQ(tasks.Item(tasks.tail)->GetTypeName(), "Task");
        Game::GameManager::GetInstance().Frame(0.0);
        {
            // This local reference ends with the braces. Kept any longer, it would hold the popup
            // through the close below and IsPopupOpen would still answer true.
            const NodePtr popup = Popup();
            ASSERT_TRUE(popup);
            EXPECT_TRUE(popup->HasFlag(Game::UINode::kFlagStayOnTop));
            EXPECT_TRUE(popup->HasFlag(Game::UINode::kFlagCovering));
            EXPECT_EQ(NodeText(popup, "txt_update_msg"), "Update ready");
            EXPECT_EQ(NodeText(popup, "txt_update1"), c.savingLine);
            EXPECT_EQ(NodeText(popup, "txt_update2"), c.normalLine);
            EXPECT_EQ(NodeText(popup, "txt_update_gauge"), "");
            auto* gauge =
                dynamic_cast<Game::UIBarGauge*>(popup->FindNode("patch_bar", true)->GetView().Get());
            ASSERT_NE(gauge, nullptr);
            EXPECT_EQ(gauge->GetValue(), 0.0f);
        }
        // Closed with no reference left to it, the popup is gone for the instance too.
        Game::Action::CloseUIFile(Popup());
        EXPECT_FALSE(Game::ShelfoSaveUpdate::GetInstance()->IsPopupOpen());
    }
}

TEST_F(MarketUpdatePopupTest, AnOpenPopupKeepsItsTextsAndTheButtonsClearOnlyTheProgressText) {
    Market({"first", "10485760", "3145728"});
    ASSERT_TRUE(Popup());
    SetGaugeText("42%");
    // A second message while open, and messages of two or four values, change nothing.
    Market({"second", "1048576", "1048576"});
    Market({"short", "1048576"});
    Market({"long", "1048576", "1048576", "x"});
    EXPECT_EQ(CountOpen("ui/market_update.vyu"), 1);
    EXPECT_EQ(NodeText(Popup(), "txt_update_msg"), "first");
    EXPECT_EQ(NodeText(Popup(), "txt_update2"), "[#d0bf85]Normal (10.0M)");
    EXPECT_EQ(NodeText(Popup(), "txt_update_gauge"), "42%");

    for (const char* button : {"btn_normal_update", "btn_saving_update"}) {
        // Filled again for each button, because the first one has already emptied the text and the
        // second would otherwise pass without doing anything.
        SetGaugeText("42%");
        M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(Popup()->FindNode(button, true)), "", {},
                            0.0f);
        M().Frame(0.0);
        EXPECT_EQ(NodeText(Popup(), "txt_update_gauge"), "") << button;
        EXPECT_EQ(NodeText(Popup(), "txt_update1"), "[#d0bf85]Saving (3.0M)");
        auto* gauge = dynamic_cast<Game::UIBarGauge*>(Popup()->FindNode("patch_bar", true)->GetView().Get());
        EXPECT_EQ(gauge->GetValue(), 0.5f);
    }

    // Closed, a button does nothing; the next message opens a fresh popup.
    Game::Action::CloseUIFile(Popup());
    EXPECT_FALSE(Game::ShelfoSaveUpdate::GetInstance()->IsPopupOpen());
    // Called with no popup open: it has to return quietly, and the message after it must still
    // open a popup.
    Game::ShelfoSaveUpdate::ClearProgressText();
    Market({"third", "2097152", "1048576"});
    ASSERT_TRUE(Popup());
    EXPECT_EQ(NodeText(Popup(), "txt_update_msg"), "third");
    EXPECT_EQ(NodeText(Popup(), "txt_update1"), "[#d0bf85]Saving (1.0M)");
    // The instance keeps the size in megabytes, not bytes: 2097152 / 1048576 = 2.0, which a double
    // holds exactly.
    EXPECT_EQ(Game::ShelfoSaveUpdate::GetInstance()->GetNormalSize(), 2.0);
}

TEST_F(MarketUpdatePopupTest, APopupWithoutAGaugeViewOrProgressTextStillShowsItsTexts) {
    // "patch_bar" as a plain image counts as missing, like the progress text that is not there at all.
    WriteNodes("ui/market_update.vyu",
               Layout("market_update", "",
                      {Layout("txt_update_msg", "Textbox"), Layout("txt_update1", "Textbox"),
                       Layout("patch_bar", "ImageView")}));
    // The second size line and both buttons are absent from this layout as well. The saving size
    // of 0 takes over the normal 1048576 bytes, hence 1.0M.
    Market({"plain", "1048576", "0"});
    ASSERT_TRUE(Popup());
    EXPECT_EQ(NodeText(Popup(), "txt_update_msg"), "plain");
    EXPECT_EQ(NodeText(Popup(), "txt_update1"), "[#d0bf85]Saving (1.0M)");
    // The button handler finds no progress text to clear here; it must neither fail nor close the
    // popup.
    Game::ShelfoSaveUpdate::OnUpdateButton();
    EXPECT_TRUE(Game::ShelfoSaveUpdate::GetInstance()->IsPopupOpen());
}

} // namespace

} // namespace CostumeChatTests
