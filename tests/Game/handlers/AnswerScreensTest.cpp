// Answers that open screens, on a started game whose scene opens real layouts: purchase refusals, the paid
// revive, the paid level-up refusals, a raid-material mail and the guild answers' popups and panels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/BattleStateFields.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/StartedGame.h"

namespace {

using Engine::PointerTo;
using Game::UINode;
using TestSupport::LayoutWriter;

// Feeds hand-built server answers to a started game and checks which layout ends up on top, what
// its text nodes say and what the user, guild, inventory and timer records hold. The fixture
// writes small layouts, their name table, texts and master data to disk, then goes online against
// a peer it owns. Deliver pushes a packet into the parser and drains the manager's queue at once,
// so results can be read on the next line. Many tests first open layout 600 as a marker: if it is
// still on top, the answer opened nothing. Game state lives in singletons, so steps inside one
// test build on each other.
constexpr uint32_t kScreensHero = 1001;
constexpr int kScreensRewardPeriod = 86400;

LayoutWriter::Node ScreensNode(const std::string& name, const std::string& type = "",
                               std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}

// Narrows text for comparison with plain literals. Characters from 0x80 up all become '?', so a
// comparison is exact for ASCII text and nothing else.
std::string ScreensNarrow(const UINode::UIString& text) {
    std::string out;
    for (unsigned int c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

class AnswerScreensTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // An ASSERT that fails inside the base SetUp returns from that function and not from this
        // one, so the failure has to be asked for before going on. The same holds after
        // StartOnline below.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt").Add(10009, "ux/setting.txt");
        // Layout id and root node for the screens whose text or buttons the tests read. The node
        // names must match those the answers fill in, or TopText returns "(missing)".
        std::vector<std::pair<uint32_t, LayoutWriter::Node>> layouts = {
            {403, ScreensNode(
                      "box", "",
                      {ScreensNode("txt_error_title", "Textbox"), ScreensNode("txt_error_msg", "Textbox")})},
            {326, ScreensNode("raid_mail", "",
                              {ScreensNode("img_raid_mail_receive", "ImageView"),
                               ScreensNode("txt_raid_mail_receive", "Textbox")})},
            {39, ScreensNode("guild_created", "", {ScreensNode("guild_popup_guildname", "Textbox")})},
            {40, ScreensNode("guild_joined", "", {ScreensNode("guild_name", "Textbox")})},
            {41, ScreensNode("guild_asked", "", {ScreensNode("guild_name", "Textbox")})},
            {42, ScreensNode("guild_own", "", {ScreensNode("guild_info_name", "Textbox")})},
            {43, ScreensNode("guild_visit", "", {ScreensNode("guild_visit_info_name", "Textbox")})},
            {45, ScreensNode("guild_left", "", {ScreensNode("guild_name", "Textbox")})},
            {601, ScreensNode(
                      "attendance", "",
                      {ScreensNode("attendance_reward_btn", "Button", {ScreensNode("label", "Textbox")})})},
        };
        LayoutWriter::Node introduction = ScreensNode("guild_master_introduce_chatting", "Textbox");
        // The 1321 answer of kind 1 carries no text, so the introduction has to come from this
        // node; the settings test expects exactly these words in the guild record.
        introduction.text = "Hello all";
        LayoutWriter::Node modify = ScreensNode("guild_master_introduce_modify");
        // Starts hidden so that the settings test can see the answer reveal it.
        modify.flags |= UINode::kFlagHidden;
        layouts.emplace_back(
            602, ScreensNode("guild_master", "",
                             {introduction, modify, ScreensNode("guild_master_join_option", "Checkbox")}));
        // These need no inner nodes, because the tests tell them apart by which one is on top.
        for (uint32_t plain : {38u, 44u, 329u, 330u, 373u, 374u, 375u, 376u, 521u, 600u}) {
            layouts.emplace_back(plain, ScreensNode("plain " + std::to_string(plain)));
        }
        for (const auto& [id, root] : layouts) {
            names.Add(id, LayoutFile(id));
            // The layout files sit in a "ui" subdirectory, which must exist before the writer can
            // create a file in it.
            Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + LayoutFile(id))));
            ASSERT_TRUE(LayoutWriter::Write(m_dir.File("res/" + LayoutFile(id)), root));
        }
        // Written after the loop, because the loop is what adds the layout ids to the table; an
        // earlier write would leave them without a file name.
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteTexts("ux/setting.txt", {{"guild_reward_time", std::to_string(kScreensRewardPeriod)}});
        // The two halves put around a new guild's name: "[" + "Wolves" + "] made" gives the popup
        // text "[Wolves] made".
        WriteTexts("ux/ui_text.txt", {{"!friend_invite1", "["}, {"guild_create_name", "] made"}});
        WriteTexts("ux/message_text.txt", {{"System", "Sys"}});

        TestSupport::MasterDataWriter data;
        MasterData::AddHero(data, kScreensHero);
        StartOnline(data, m_peer);
        if (HasFatalFailure()) {
            return;
        }
        const GPUserName me("Me", 1);
        User().SetName(&me);
    }

    static std::string LayoutFile(uint32_t id) { return "ui/l" + std::to_string(id) + ".vyu"; }
    static GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }

    // Returns whether the parser accepted the packet, not whether its handler did anything. The
    // queue is drained either way, and packets posted by a handler run in the same call.
    static bool Deliver(const PacketBuilder& packet) {
        const bool queued = GCPacketParser::GetInstance().PushPacket(
            packet.Data(), static_cast<int>(packet.Size()), GCPacketSource::GameServer);
        Game::GameManager::GetInstance().ProcessReceivedPackets();
        return queued;
    }

    // The top-most layout's root under the scene's UI root.
    static PointerTo<UINode> TopLayout() {
        PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return {};
        }
        UINode::ChildList& children = scene->GetUIRoot()->GetChildren();
        // A tail of 0 means the list has no children; the last child is the one drawn above the
        // others, hence the top layout. Without a scene or UI root the result is an empty handle,
        // which TopName turns into an empty string.
        return children.tail != 0 ? children.Item(children.tail) : PointerTo<UINode>();
    }
    static std::string TopName() {
        PointerTo<UINode> top = TopLayout();
        // An opened root goes by its file path, not by the name written in the layout: layout 600
        // is stored as "plain 600" but reads "ui/l600.vyu" here, which is why expectations use
        // LayoutFile.
        return top ? top->GetName() : std::string();
    }
    static std::string TopText(const std::string& node) {
        PointerTo<UINode> top = TopLayout();
        PointerTo<UINode> found = top ? top->FindNode(node, false) : PointerTo<UINode>();
        return found ? ScreensNarrow(found->GetText()) : std::string("(missing)");
    }
    // Opens a layout to stand on top; the answers under test open theirs above it or close it.
    static void OpenMarker() {
        Game::Action::OpenUIFileById(600, false);
        // A failed ASSERT here leaves this helper and not the calling test, which would then go on
        // with another layout on top.
        ASSERT_EQ(TopName(), LayoutFile(600));
    }

    // A hero of the current deck, given through the server's hero list.
    GCHero* DeckHero(uint64_t uid) {
        // A list of one hero: the count at 6, then one 31-byte record from 10, 41 bytes in all.
        PacketBuilder p(250, 10 + 31);
        p.U32(6, 1);
        Operations::HeroChange(p, 10, uid, kScreensHero, 1);
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The caller must check the returned pointer for null.
        EXPECT_TRUE(Deliver(p));
        GCHero* hero = GCHeroPool::GetInstance().Find(uid, true);
        if (hero != nullptr) {
            // Empties the deck first, so this hero is the one member whose revival the test has to
            // look at.
            User().GetCurrentDeck()->Reset();
            User().GetCurrentDeck()->SetHero(2, hero);
        }
        return hero;
    }

    // A guild record of 382 bytes at `at`: index first, the name at 54, the master at 90.
    static void GuildRecord(PacketBuilder& p, size_t at, uint32_t index, const std::string& name) {
        // Offsets are relative to the record, so one helper serves both answers: in 1306 it starts
        // at 14 and ends at 396, the packet's size; in 1330 it starts at 7 and ends at 389, just
        // before the seconds at 390.
        p.U32(at, index).Text(at + 54, name).Text(at + 90, "Boss");
    }

    // The server end of the connection; the attendance test reads from it what the client sent.
    TestSupport::GameServerPeer m_peer;
};

TEST_F(AnswerScreensTest, ARefusedPurchaseStartOpensTheBillingLayoutOrItsBoxAndLeavesThePurchase) {
    struct Case {
        uint32_t result;
        std::string top;
        std::string message;
    };
    // Result 12 has a layout of its own, 1, 13 and 14 share box 403 and differ in its message, and
    // 15 and 0 open nothing, so the marker stays on top.
    const Case cases[] = {
        {12, LayoutFile(521), ""},
        {1, LayoutFile(403), "Not Crystal"},
        {13, LayoutFile(403), "billing_verify_already_processing"},
        {14, LayoutFile(403), "DB Write Fail"},
        {15, LayoutFile(600), ""},
        {0, LayoutFile(600), ""},
    };
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result));
        OpenMarker();
        int runs = 0;
        manager.SetPurchaseCallable([&runs] { ++runs; });
        ASSERT_TRUE(Deliver(PacketBuilder(2792, 10).U32(6, c.result)));
        EXPECT_EQ(TopName(), c.top);
        if (!c.message.empty()) {
            EXPECT_EQ(TopText("txt_error_msg"), c.message);
        }
        // The refusal only tells why: the stored purchase stays for its 2791.
        EXPECT_TRUE(manager.HasPurchaseCallable());
        EXPECT_EQ(runs, 0);
        // The callable holds a reference to this iteration's counter, so it must be dropped before
        // the counter goes out of scope.
        manager.SetPurchaseCallable(nullptr);
    }
}

TEST_F(AnswerScreensTest, APaidReviveClosesTheOfferRevivesTheDeckAndStartsTheNextTurn) {
    GCHero* hero = DeckHero(7001);
    ASSERT_NE(hero, nullptr);
    // Gives the hero a maximum above zero, so that the later check of HP against the maximum
    // stands for a real refill from 0.
    hero->SetBaseMaxHP(500);
    // Death is kept in three places, HP, the dead flag and the action state, and the revive has to
    // undo each of them.
    hero->SetHP(0);
    hero->SetDead(1);
    hero->SetActionState(GPMoveObject::kDeadState);
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    BattleState::SetCoolTimeArmPending(game, false);
    Game::GameManager::GetInstance().SetContinueOffered(true);
    OpenMarker();

    ASSERT_TRUE(Deliver(PacketBuilder(3081, 10).U32(6, 321)));
    // What lies under the marker is not fixed by the test, so it checks that the marker is gone
    // and not which layout follows.
    EXPECT_NE(TopName(), LayoutFile(600)) << "the continue offer on top is closed";
    EXPECT_FALSE(Game::GameManager::GetInstance().IsContinueOffered());
    EXPECT_EQ(hero->GetActionState(), GPMoveObject::kIdleState);
    EXPECT_EQ(hero->IsDead(), 0);
    EXPECT_EQ(hero->GetHP(), hero->GetMaxHP());
    EXPECT_EQ(User().GetInventory()->GetRuby(), 321u);
    // The posted turn (400) ran in the same drain, after the revive state, and armed the deck's cool times.
    EXPECT_FALSE(BattleState::IsCoolTimeArmPending(game));
}

TEST_F(AnswerScreensTest, APaidLevelUpRefusalOpensItsLayoutOrPaymentBox) {
    struct Case {
        uint32_t result;
        uint32_t sub;
        std::string top;
        std::string message;
    };
    // The sub-code matters with result 6: 2 opens layout 329, while 17 goes into the box's message
    // as "err_msg_corra_17". Result 5 leaves the marker on top.
    const Case cases[] = {
        {1, 0, LayoutFile(373), ""}, {4, 0, LayoutFile(376), ""},
        {6, 2, LayoutFile(329), ""}, {6, 17, LayoutFile(403), "err_msg_corra_17"},
        {5, 0, LayoutFile(600), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("result " + std::to_string(c.result) + " sub-code " + std::to_string(c.sub));
        OpenMarker();
        ASSERT_TRUE(Deliver(PacketBuilder(2302, 14).U32(6, c.result).U32(10, c.sub)));
        EXPECT_EQ(TopName(), c.top);
        if (!c.message.empty()) {
            EXPECT_EQ(TopText("txt_error_msg"), c.message);
        }
    }
}

TEST_F(AnswerScreensTest, AMailOfRaidMaterialsOnlyShowsItsOwnPopup) {
    GPInventory* inventory = User().GetInventory();
    // Materials only: the raid popup. A mail that also gives gold: the rewards summary instead.
    PacketBuilder materials(2511, 197);
    materials.U64(6, 91).U32(26, 2).U32(30, 3).U32(56 + 4, 8);
    OpenMarker();
    ASSERT_TRUE(Deliver(materials));
    EXPECT_EQ(TopName(), LayoutFile(326));
    // The balance is the 8 at offset 60, not the 3 at offset 30: the answer brings the new total,
    // which replaces the old one.
    EXPECT_EQ(inventory->GetCurrency(2), 8u);

    PacketBuilder withGold(2511, 197);
    withGold.U64(6, 92).U32(18, 5).U64(42, 500).U32(26, 2).U32(30, 3).U32(56 + 4, 11);
    OpenMarker();
    ASSERT_TRUE(Deliver(withGold));
    EXPECT_NE(TopName(), LayoutFile(326));
    EXPECT_EQ(inventory->GetGold(), 500u);
}

TEST_F(AnswerScreensTest, GuildAnswersOpenTheirPopupsAndPanels) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    Game::GameManager& manager = Game::GameManager::GetInstance();

    ASSERT_TRUE(Deliver(PacketBuilder(1303, 6)));
    EXPECT_EQ(TopName(), LayoutFile(38)) << "a free name without the name popup open";

    // 14 bytes ahead of the 382-byte guild record make 396.
    PacketBuilder created(1306, 396);
    created.U64(6, 700);
    GuildRecord(created, 14, 31, "Wolves");
    ASSERT_TRUE(Deliver(created));
    EXPECT_EQ(TopName(), LayoutFile(39));
    EXPECT_EQ(TopText("guild_popup_guildname"), "[Wolves] made");
    // Holds although the record names "Boss" as master and the user is called "Me": creating the
    // guild is enough to be its master.
    EXPECT_TRUE(manager.GetGuildUI().IsMaster());
    EXPECT_EQ(User().GetGuildIndex(), 31u);

    // Information of the own guild: its panel, and countdown timer 4 from the setting and the answer.
    PacketBuilder own(1330, 394);
    // The byte at 6 tells the own guild (1) from a visited one (0) and so picks the panel.
    own.U8(6, 1).U32(390, 120);
    GuildRecord(own, 7, 31, "Wolves");
    ASSERT_TRUE(Deliver(own));
    EXPECT_EQ(TopName(), LayoutFile(42));
    EXPECT_EQ(TopText("guild_info_name"), "Wolves");
    EXPECT_NEAR(manager.GetTimerRemaining(4), 120.0, 1e-6);
    // 120 seconds left of a period of 86400 give a progress of about 0.0014.
    EXPECT_NEAR(manager.GetTimerProgress(4), 120.0 / kScreensRewardPeriod, 1e-9);
    // Without seconds the timer is run out; its period still comes from the setting.
    own.U32(390, 0);
    ASSERT_TRUE(Deliver(own));
    EXPECT_EQ(manager.GetTimerRemaining(4), 0.0);

    PacketBuilder other(1330, 394);
    other.U8(6, 0);
    // A visited guild must not replace the own one: the leaving step below still expects "Wolves".
    GuildRecord(other, 7, 44, "Bears");
    ASSERT_TRUE(Deliver(other));
    EXPECT_EQ(TopName(), LayoutFile(43));
    EXPECT_EQ(TopText("guild_visit_info_name"), "Bears");

    // Asking the visited guild to join keeps it as asked; joining at once forgets the asked guilds.
    struct Join {
        int8_t kind;
        uint32_t layout;
        bool asked;
    };
    // The order matters. The first answer puts "Bears" among the asked guilds, so that its absence
    // after the second shows the list was cleared.
    for (const Join& join : {Join{2, 41, true}, Join{1, 40, false}}) {
        SCOPED_TRACE("join answer " + std::to_string(join.kind));
        PacketBuilder answer(1309, 43);
        // The name field runs from 6 to 41 and the kind follows at 42, which makes 43 bytes.
        answer.Text(6, "Bears").U8(42, static_cast<uint8_t>(join.kind));
        ASSERT_TRUE(Deliver(answer));
        EXPECT_EQ(TopName(), LayoutFile(join.layout));
        EXPECT_EQ(TopText("guild_name"), "Bears");
        EXPECT_EQ(guilds.FindRequestedGuild("Bears") != nullptr, join.asked);
    }

    // Leaving shows the guild's name as it was, then forgets the guild.
    ASSERT_TRUE(Deliver(PacketBuilder(1315, 6)));
    EXPECT_EQ(TopName(), LayoutFile(45));
    EXPECT_EQ(TopText("guild_name"), "Wolves");
    EXPECT_EQ(User().GetGuildIndex(), 0u);
    EXPECT_FALSE(manager.GetGuildUI().IsMaster());

    ASSERT_TRUE(Deliver(PacketBuilder(1324, 6)));
    EXPECT_EQ(TopName(), LayoutFile(44)) << "a dissolved guild";
}

TEST_F(AnswerScreensTest, GuildSettingsTakeTheMastersEditsAndFlipTheJoinOption) {
    Game::Action::OpenUIFileById(602, false);
    GCGuildData& guilds = GCGuildData::GetInstance();
    Game::GameManager& manager = Game::GameManager::GetInstance();
    PointerTo<UINode> modify = manager.FindUINode("guild_master_introduce_modify");
    ASSERT_TRUE(modify);
    ASSERT_TRUE(modify->HasFlag(UINode::kFlagHidden));

    ASSERT_TRUE(Deliver(PacketBuilder(1321, 26).U8(6, 1)));
    EXPECT_EQ(guilds.GetMyGuild().GetIntroduction(), "Hello all");
    EXPECT_FALSE(modify->HasFlag(UINode::kFlagHidden));

    PointerTo<UINode> option = manager.FindUINode("guild_master_join_option");
    ASSERT_TRUE(option);
    // The cast gives null unless the layout's "Checkbox" type produced a checkbox view, so the
    // pointer is checked before use.
    auto* box = dynamic_cast<Game::UICheckbox*>(option->GetView().Get());
    ASSERT_NE(box, nullptr);
    // The same packet twice: it carries no value, so the handler flips the option it holds, 0 to 1
    // and back to 0, and the box has to follow.
    for (const uint32_t expected : {1u, 0u}) {
        ASSERT_TRUE(Deliver(PacketBuilder(1321, 26).U8(6, 3)));
        EXPECT_EQ(guilds.GetMyGuild().GetJoinOption(), expected);
        EXPECT_EQ(box->IsChecked(), expected == 1u);
    }
}

TEST_F(AnswerScreensTest, TheAttendanceRewardDisablesItsButtonAndAsksForTheMail) {
    Game::Action::OpenUIFileById(601, false);
    PointerTo<UINode> button = Game::GameManager::GetInstance().FindUINode("attendance_reward_btn");
    ASSERT_TRUE(button);
    // Both rewards 0: the button is spent all the same, and nothing is granted.
    ASSERT_TRUE(Deliver(PacketBuilder(1361, 24)));
    EXPECT_TRUE(button->HasFlag(0x200000));
    EXPECT_FLOAT_EQ(button->GetView()->GetDarkness(), 0.5f);
    PointerTo<UINode> label = button->FindNode("label", false);
    ASSERT_TRUE(label);
    // Darkening has to reach the button's child too, or the label would stay bright on a spent
    // button.
    EXPECT_FLOAT_EQ(label->GetView()->GetDarkness(), 0.5f);
    EXPECT_NE(TopName(), LayoutFile(330));

    // One nonzero reward, the 5 at offset 8, is enough to open layout 330 and send the mail
    // request.
    ASSERT_TRUE(Deliver(PacketBuilder(1361, 24).U32(8, 5)));
    EXPECT_EQ(TopName(), LayoutFile(330));
    TestSupport::GameServerPeer::Packet mail;
    // The request travels over the connection to the peer, so the test waits for it instead of
    // reading it straight away.
    ASSERT_TRUE(m_peer.WaitForPacket(2500, &mail));
    // Guards the reads at 6 and 10 below, which would run past the end of a shorter packet.
    ASSERT_GE(mail.bytes.size(), 14u);
    EXPECT_EQ(mail.bytes[6], 1u);
    EXPECT_EQ(mail.bytes[10], 0u);
}

} // namespace
