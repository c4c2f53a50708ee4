// The S commands of raid making, the siege, hero selection boxes, the world map and cameras, and the shell
// and speed calls, in a started game: layouts written as typed trees, master data from the master-data
// writer, requests read by a game-server peer on 127.0.0.1, local posts in the real parser queue and the
// shell bridge recorded. A chained "&Test code11." shows whether the chain ran.
#include "Game/data/records/GPStageProgress.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UITooltip.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace RaidSiegeMapTests {

using DetailTests::NodeRef;
using TestSupport::GameServerPeer;

constexpr const char* kProbe = "&Test code11.";
// The raid layouts are opened by path and not by id, so a test has to write each file it expects
// under exactly this path, and TopLayout returns the same string for the comparison.
constexpr const char* kRaidFull = "ux/mode_raid/ui_popup_creat_item_fail_inven_full.vyu";
constexpr const char* kRaidLack = "ux/mode_raid/ui_popup_create_item_fail_material.vyu";
constexpr const char* kRaidRunning = "ux/mode_raid/ui_popup_raid_item_create_ing.vyu";
constexpr const char* kRaidMake = "ux/mode_raid/ui_popup_creat_item.vyu";
constexpr const char* kRaidDecide = "ux/mode_raid/ui_popup_raid_item_create_1.vyu";
constexpr const char* kRaidCancel = "ux/mode_raid/ui_popup_raid_item_create_cancel_1.vyu";
constexpr const char* kRaidNow = "ux/mode_raid/ui_popup_raid_item_create_immediate_commit_1.vyu";

// The request guards read the client's frame clock; the game's clock moves with it.
void SetNow(double seconds) {
    // Both clocks get the same instant, 1002.5 becoming 1,002,500 ms. The milliseconds must fit 32
    // bits, so seconds may not be negative or reach about 4,294,967.
    Engine::Clock::SetTestTime(seconds);
    GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(seconds * 1000.0));
}

// The count runs from the last time the bridge was reset or its calls were cleared. Take both
// readings of a comparison without a clearing in between, or the difference means nothing.
size_t Probes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// A play that declines every action, for the play types the commands ask after.
class QuietMapPlay : public Game::BaseGamePlay {
public:
    // The base gets type 4, the same number under which the siege entry test registers this play
    // and makes it current. The empty overrides let the play become current without any resources
    // behind it.
    QuietMapPlay() : BaseGamePlay(4) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

// Tests add recipes first, then call StartCommands, then Peer if they need requests, and send
// commands through Run. Refusals and pop-ups are told apart by comparing the open layouts with a
// count taken before the command.
class RaidSiegeMapTest : public DetailTests::DetailGame {
protected:
    // Each id listed here gets an empty layout named after it, so a notice opened by id 403 shows
    // up as "ui/p403.vyu". A test that expects another notice by id needs that id added here.
    static constexpr uint32_t kLayoutIds[] = {4, 5, 245, 257, 403, 559, 560, 561};

    void StartCommands() {
        StartWithData();
        for (const uint32_t id : kLayoutIds) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
        // Every test begins at 1000 s, which gives the request guards and the making times a known
        // base; later steps such as 1002 and 1004 are counted from it. The bridge is reset last so
        // that shell calls of the start are not taken for those of a command.
        SetNow(1000.0);
        TestSupport::ResetBridge();
    }

    // The client connected to a game-server peer that records every request.
    GameServerPeer& Peer() {
        // The peer is built on the first call and reused afterwards, so tests that send nothing
        // open no connection. Call this before the first command whose request is to be read,
        // since only then is the network switched on here.
        if (!m_peer) {
            m_peer = std::make_unique<GameServerPeer>();
            GCClientManager& clients = GCClientManager::GetInstance();
            clients.SetNetworkEnabled(true);
            clients.SetGameSendMode(0);
            // An EXPECT is used because ASSERT macros return without a value and so cannot stand
            // in a function that returns a reference. After a failed connection the test goes on
            // and fails again at its waits.
            EXPECT_TRUE(m_peer->Connect(GameNetClient::GetInstance()));
        }
        return *m_peer;
    }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        // The verdict is a difference of counts, so probes of earlier commands do not matter. It
        // is taken as soon as the handler returns, which means a chain held back by a wait would
        // read as not run.
        const size_t before = Probes();
        // The text "13\r\n9000000000" reaches the handler as three lines, the third being the
        // probe. An empty text is not sent as an empty first line: the probe then comes first,
        // which is how the tests express a command without arguments.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text.empty() ? kProbe : text + "\r\n" + kProbe));
        return Probes() > before;
    }

    // The last entry is the layout opened most recently. With nothing open the result is an empty
    // string, which equals no layout path.
    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }
    // Layouts are closed from the top until the given number is left, so those below, open since
    // before the command, stay. If a command opened nothing, the loop does not run.
    void CloseAbove(size_t count) {
        while (OpenLayouts().size() > count) {
            Game::Action::CloseTopUIFile();
        }
    }

    static void SetLatestStage(uint32_t stage) {
        GPStageProgress& progress = GPStageProgress::GetInstance();
        // Clearing first lets a later case set a lower stage than an earlier one, as 5000 followed
        // by 3800. For 0 the store stays empty, which stands for a player without any latest
        // stage.
        progress.Clear();
        if (stage != 0) {
            progress.AddStage(stage, 0, 1, GPStageProgress::kLatestStageKind);
        }
    }

    // A making recipe: materials (type, count) 1 and 2, the result item and the icon.
    void AddRecipe(uint32_t id, int16_t type1, uint32_t count1, int16_t type2, uint32_t count2,
                   uint32_t result = 0) {
        // The widths fill the record without overlap: a 16-bit type at 6 is followed by its 32-bit
        // count at 8, the second pair sits at 12 and 14, and the result at 18. A type of 0 asks
        // for no material, whatever its count says.
        m_master.Add(29)
            .U32(0, id)
            .I16(6, type1)
            .U32(8, count1)
            .I16(12, type2)
            .U32(14, count2)
            .U32(18, result)
            .Text(822, "Recipe " + std::to_string(id))
            .I16(902, 12);
    }

    // Stays null until Peer is called. The fixture owns the peer, and as each test gets its own
    // fixture object, packet counts start from zero in every test.
    std::unique_ptr<GameServerPeer> m_peer;
};

// --- World map and cameras ---

TEST_F(RaidSiegeMapTest, AWorldMapLevelIsGrantedUpToTheLatestStagesZone) {
    StartCommands();
    struct Case {
        uint32_t latest;
        std::string level;
        int stored;
        std::string notice;
    };
    // With latest stage 1005 the levels 2 and 3 are refused, each with a notice of its own, while
    // 2001 is enough for level 2. Without a latest stage nothing is refused, so level 3 is stored
    // without a notice.
    const Case cases[] = {
        {1005, "2", 1, "ui/p4.vyu"},
        {1005, "3", 1, "ui/p5.vyu"},
        {2001, "2", 2, ""},
        {0, "3", 3, ""},
    };
    const size_t base = OpenLayouts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latest) + " " + c.level);
        SetLatestStage(c.latest);
        // The zone starts at 1 in every case, so a refused level can be recognised by the 1 that
        // is still there.
        M().SetWorldMapZone(1);
        EXPECT_TRUE(Run("Set world map level.", c.level));
        EXPECT_EQ(M().GetWorldMapZone(), c.stored);
        EXPECT_EQ(OpenLayouts().size() > base ? TopLayout() : std::string(), c.notice);
        CloseAbove(base);
    }
}

TEST_F(RaidSiegeMapTest, TheWorldMapKindSetsTheLevelThatFitsIt) {
    StartCommands();
    struct Case {
        std::string kind;
        uint32_t lastStage;
        uint32_t latest;
        int stored;
        bool notice;
    };
    // No line with last stage 2007 gives level 2, and kind 1 gives 3 even for a last stage as
    // large as 123456. Kind 2 turns on the latest stage: 3800 opens the notice and keeps 1, 3801
    // is the first to give 3. The unknown kind 7 changes nothing.
    const Case cases[] = {
        {"", 2007, 5000, 2, false}, {"1", 5003, 5000, 3, false}, {"1", 123456, 5000, 3, false},
        {"2", 1001, 3800, 1, true}, {"2", 1001, 3801, 3, false}, {"7", 2007, 5000, 1, false},
    };
    const size_t base = OpenLayouts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.lastStage) + " " + std::to_string(c.latest));
        M().SetWorldMapZone(1);
        User().SetLastStageID(c.lastStage);
        SetLatestStage(c.latest);
        EXPECT_TRUE(Run("Set world map change.", c.kind));
        EXPECT_EQ(M().GetWorldMapZone(), c.stored);
        EXPECT_EQ(OpenLayouts().size() > base && TopLayout() == "ui/p245.vyu", c.notice);
        CloseAbove(base);
    }
}

TEST_F(RaidSiegeMapTest, TheSceneCameraLooksAtTheOriginFromTheLinesOrItsDefaults) {
    StartCommands();
    // This is a reference to the scene's own pointer and not a copy, so if a command puts another
    // camera into the scene, the checks below look at the new one.
    Engine::PointerTo<Engine::Camera>& camera = M().GetScene()->GetCamera();
    ASSERT_TRUE(camera);
    // Without a line the whole set of defaults applies: 300 above the origin with a field of view
    // of 0.7853982 radians, which is 45 degrees.
    EXPECT_TRUE(Run("Scene Camera Type Change.", ""));
    EXPECT_TRUE(camera->IsPerspective());
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 300.0f);
    EXPECT_NEAR(camera->GetFovY(), 0.7853982f, 1e-6f);
    EXPECT_FLOAT_EQ(camera->GetPerspectiveNear(), 1.0f);
    EXPECT_FLOAT_EQ(camera->GetPerspectiveFar(), 1000.0f);
    EXPECT_TRUE(Run("Scene Camera Type Change.", "10"));
    EXPECT_FLOAT_EQ(camera->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetFovY(), 0.0f);
}

// --- Shell, nodes and speeds ---

TEST_F(RaidSiegeMapTest, OnlyWebAddressesReachTheBrowser) {
    StartCommands();
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        {"https://help.example/notice", true},
        {"HTTP://help.example/", true},
        {"http://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"tel:123", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Clearing per case makes the size below the number of calls of this address alone. It has
        // to come before Run, which takes its own count of the probes first.
        TestSupport::Bridge().calls.clear();
        EXPECT_TRUE(Run("Show web.", c.url)) << c.url;
        const auto opened = TestSupport::Bridge().CallsNamed("NativeOpenUrl");
        ASSERT_EQ(opened.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            // The shell receives the address as it was written; the upper-case "HTTP" is not
            // rewritten on the way.
            EXPECT_EQ(opened[0].args, std::vector<std::string>{c.url});
        }
    }
    // The last address case cleared the calls and made none to these two functions, so the counts
    // of exactly one belong to these three commands and also show that none repeats the call of
    // another.
    EXPECT_TRUE(Run("Show popup.", ""));
    EXPECT_TRUE(Run("Show banner.", ""));
    EXPECT_TRUE(Run("Show notice.", ""));
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeCreateEventPopup").size(), 1u);
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeShowBanner").size(), 1u);
}

TEST_F(RaidSiegeMapTest, PlaySpeedIsPostedAndThePreviewSpeedFollowsTheCheckedFlag) {
    StartCommands();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // Speed 4 is accepted only when the server environment is 0. The expectation is taken from the
    // running settings, so the case holds in either environment.
    const bool development = ServerSettings::GetInstance().GetServerEnvironment() == 0;
    const struct {
        std::string line;
        bool posted;
        uint8_t stored;
    } cases[] = {{"", true, 1}, {"2", true, 2}, {"4", development, 4}};
    for (const auto& c : cases) {
        // No case stores 9, so a 9 after the command means that no speed arrived. Without this a
        // dropped command could not be told from one that set the speed of the case before.
        User().SetBattleSpeed(9);
        const int queued = parser.GetQueuedCount();
        EXPECT_TRUE(Run("Set play speed.", c.line)) << c.line;
        EXPECT_EQ(parser.GetQueuedCount() > queued, c.posted) << c.line;
        // The command puts a local packet in the parser's queue, and this call hands it on to the
        // user data. The queue length is therefore compared before it and the stored speed after
        // it; no line is stored as speed 1.
        M().ProcessReceivedPackets();
        EXPECT_EQ(User().GetBattleSpeed(), c.posted ? c.stored : 9) << c.line;
    }
    const NodeRef box = NodeOf(
        OpenTree("ui/preview.vyu", {.name = "preview", .children = {{.name = "box", .type = "Checkbox"}}}),
        "box");
    // The preview command has no line to read here and goes by the state of the node that
    // triggered it: checked gives speed 2, unchecked 1.
    box->SetFlag(Game::UINode::kFlagChecked, true);
    EXPECT_TRUE(Run("Set skill preview play speed.", "", box));
    EXPECT_EQ(M().GetGameSpeed(), 2.0);
    box->SetFlag(Game::UINode::kFlagChecked, false);
    EXPECT_TRUE(Run("Set skill preview play speed.", "", box));
    EXPECT_EQ(M().GetGameSpeed(), 1.0);
}

TEST_F(RaidSiegeMapTest, ShowNodeShowsOnlyAHiddenNode) {
    StartCommands();
    const NodeRef root =
        OpenTree("ui/nodes.vyu",
                 {.name = "nodes", .children = {{.name = "shown"}, {.name = "hidden", .hidden = true}}});
    // The command does not toggle: the hidden node becomes visible, the one already shown stays
    // so, and a name that no node has leaves the chain running.
    EXPECT_TRUE(Run("Show node.", "hidden"));
    EXPECT_FALSE(Hidden(root, "hidden"));
    EXPECT_TRUE(Run("Show node.", "shown"));
    EXPECT_FALSE(Hidden(root, "shown"));
    EXPECT_TRUE(Run("Show node.", "missing"));
}

// --- Raids ---

TEST_F(RaidSiegeMapTest, RaidDetailSelectsTheRaidAndAsksForItWithItsInstance) {
    StartCommands();
    GameServerPeer& peer = Peer();
    // The index is given a real value first, so that the -1 below proves that choosing a raid
    // drops the place held in the former one.
    M().GetRaidModel().SetMyParticipantIndex(3);
    EXPECT_TRUE(Run("Set Raid Detail Info.", "12"));
    EXPECT_EQ(M().GetRaidModel().GetSelectedRaidId(), 12u);
    EXPECT_EQ(M().GetRaidModel().GetMyParticipantIndex(), -1);
    EXPECT_EQ(M().GetRaidTargetId(), 12u);
    GameServerPeer::Packet detail;
    // The raid id takes four bytes at offset 6 and the instance eight at 10, hence the least size
    // of 18. Without a second line the instance is sent as 0.
    ASSERT_TRUE(peer.WaitForPacket(3403, &detail));
    ASSERT_GE(detail.bytes.size(), 18u);
    EXPECT_EQ(GPWire::LoadU32(detail.bytes.data() + 6), 12u);
    EXPECT_EQ(GPWire::LoadU64(detail.bytes.data() + 10), 0u);
    // The instance 9,000,000,000 is above the 32-bit limit of 4,294,967,295, so it arrives whole
    // only if it is read and sent with 64 bits. The clock has not moved since the first request,
    // so no time guard stands between the two.
    EXPECT_TRUE(Run("Set Raid Detail Info.", "13\r\n9000000000"));
    ASSERT_TRUE(peer.WaitForPacket(3403, &detail, 1));
    EXPECT_EQ(GPWire::LoadU64(detail.bytes.data() + 10), 9000000000u);
    // Without a line nothing is asked.
    EXPECT_TRUE(Run("Set Raid Detail Info.", ""));
    EXPECT_EQ(M().GetRaidModel().GetSelectedRaidId(), 13u);
}

TEST_F(RaidSiegeMapTest, MakingChecksTheFreeSlotFirstAndThenExactMaterialCounts) {
    AddRecipe(21, 1, 5, 0, 0);
    AddRecipe(22, 2, 3, 4, 7);
    AddRecipe(23, 0, 9, 0, 9);
    StartCommands();
    WriteViewTree(kRaidMake, {.name = "make",
                              .children = {{.name = "txt_raid_item_name"},
                                           {.name = "raid_made_item_icon", .type = "Icon"}}});
    for (const char* file : {kRaidFull, kRaidLack}) {
        WriteViewTree(file, {.name = "refusal"});
    }
    const size_t base = OpenLayouts().size();
    GPInventory* inventory = User().GetInventory();
    // With no room the refusal comes even though no recipe is named, which shows that the slot is
    // checked before the line is read. With room for 50 the same command opens nothing.
    inventory->SetLimit(0);
    EXPECT_TRUE(Run("Set Raid Item Made.", ""));
    EXPECT_EQ(TopLayout(), kRaidFull);
    CloseAbove(base);
    inventory->SetLimit(50);
    EXPECT_TRUE(Run("Set Raid Item Made.", ""));
    EXPECT_EQ(OpenLayouts().size(), base);
    struct Case {
        std::string recipe;
        uint32_t held[5];
        std::string opened;
    };
    // Recipe 21 needs 5 of type 1, so 5 will do and 4 will not. Recipe 22 needs 3 of type 2 and 7
    // of type 4, and 6 of the latter are refused although the first material is there. Recipe 23
    // has only type 0 and needs nothing; the unknown 99 opens nothing even with stock of all five
    // types.
    const Case cases[] = {
        {"21", {5, 0, 0, 0, 0}, kRaidMake}, {"21", {4, 0, 0, 0, 0}, kRaidLack},
        {"22", {0, 3, 0, 7, 0}, kRaidMake}, {"22", {0, 3, 0, 6, 0}, kRaidLack},
        {"23", {0, 0, 0, 0, 0}, kRaidMake}, {"99", {9, 9, 9, 9, 9}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe + " " + std::to_string(c.held[0]) + std::to_string(c.held[3]));
        // All five types are written in every case, zeros included, so stock from the case before
        // cannot help a recipe along. Types count from 1 and the array from 0.
        for (int type = 1; type <= 5; ++type) {
            inventory->SetCurrency(type, c.held[type - 1]);
        }
        // The item is reset because it is stored only when the make layout opens; a refusal has to
        // leave the 0 in place.
        M().GetRaidModel().SetItemBeingMade(0);
        EXPECT_TRUE(Run("Set Raid Item Made.", c.recipe));
        EXPECT_EQ(OpenLayouts().size() > base ? TopLayout() : std::string(), c.opened);
        const bool made = c.opened == kRaidMake;
        EXPECT_EQ(M().GetRaidModel().GetItemBeingMade(),
                  made ? static_cast<uint32_t>(std::stoi(c.recipe)) : 0u);
        if (made) {
            EXPECT_EQ(NodeText(OpenRoot(kRaidMake), "txt_raid_item_name"), "Recipe " + c.recipe);
        }
        CloseAbove(base);
    }
}

TEST_F(RaidSiegeMapTest, ARunningMakingIsShownBeforeAnyMaterialCheck) {
    AddRecipe(21, 1, 5, 0, 0, 7001);
    StartCommands();
    for (const char* file : {kRaidRunning, kRaidLack, kRaidDecide}) {
        WriteViewTree(file, {.name = "popup"});
    }
    const size_t base = OpenLayouts().size();
    // Recipe 21 is marked as running while its 5 materials are still absent. The running layout
    // and not the refusal must appear, which fixes the order of the two checks; the steps below
    // then take away the making and add the stock.
    User().SetItemMakingValue(21);
    EXPECT_TRUE(Run("Set Decide Raid Item Made.", "21"));
    EXPECT_EQ(TopLayout(), kRaidRunning);
    CloseAbove(base);
    User().SetItemMakingValue(0);
    User().SetItemMakingEndTime(0);
    EXPECT_TRUE(Run("Set Decide Raid Item Made.", "21"));
    EXPECT_EQ(TopLayout(), kRaidLack);
    CloseAbove(base);
    User().GetInventory()->SetCurrency(1, 5);
    EXPECT_TRUE(Run("Set Decide Raid Item Made.", "21"));
    EXPECT_EQ(TopLayout(), kRaidDecide);
    EXPECT_EQ(M().GetRaidModel().GetItemBeingMade(), 21u);
    CloseAbove(base);
}

// The three commands without a making record leave out their chain, a chained "Wait." included.
TEST_F(RaidSiegeMapTest, MissingMakingRecordsLeaveOutTheChain) {
    AddRecipe(21, 1, 5, 0, 0);
    StartCommands();
    WriteViewTree(kRaidFull, {.name = "full"});
    User().SetItemMakingValue(0);
    const size_t base = OpenLayouts().size();
    // The handler is called directly because Run judges at once and would miss a chain delayed by
    // its wait. The frames that follow give such a chain time to reach its probe, and the total of
    // 0 further down covers it.
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Set Decide Raid Item Made.",
                              Engine::StringToU32String("99\r\n&Wait.\r\n0.5\r\n&Test code11."));
    RunFrames(10);
    // The first command lacks a recipe line, while the other two go by the user's making value,
    // which was set to 0 above. In all three there is no record to show.
    EXPECT_FALSE(Run("Set Decide Raid Item Made.", ""));
    EXPECT_FALSE(Run("Set Decide Raid Item Made Cancel.", ""));
    EXPECT_FALSE(Run("Set Decide Raid Item Made Immediately.", ""));
    EXPECT_EQ(Probes(), 0u);
    // A full inventory refuses first, and the chain runs then.
    User().GetInventory()->SetLimit(0);
    EXPECT_TRUE(Run("Set Decide Raid Item Made Immediately.", ""));
    EXPECT_EQ(TopLayout(), kRaidFull);
    CloseAbove(base);
}

TEST_F(RaidSiegeMapTest, FinishingAtOnceCostsTenTopazPerStartedBlock) {
    AddRecipe(21, 1, 5, 2, 8);
    StartCommands();
    WriteTexts("ux/ui_text.txt", {{"raid_made_item_1", "Bone"}, {"raid_made_item_2", "Scale"}});
    WriteViewTree(kRaidNow, {.name = "now",
                             .children = {{.name = "item_icon", .type = "Icon"}, {.name = "txt_topaz"}}});
    WriteViewTree(kRaidCancel, {.name = "cancel",
                                .children = {{.name = "raid_item_count"},
                                             {.name = "txt_material_name"},
                                             {.name = "raid_item_count2"},
                                             {.name = "txt_material_name2"},
                                             {.name = "raid_decide_item_made_cancel"}}});
    User().SetItemMakingValue(21);
    const size_t base = OpenLayouts().size();
    const struct {
        // Each started block of 7200 s costs 10: 1 and 7200 fall in the first block, 7201 starts
        // the second and costs 20. Nothing left, or an end already past, costs 0.
        int remain;
        std::string price;
    } cases[] = {{1, "10"}, {7200, "10"}, {7201, "20"}, {0, "0"}, {-7200, "0"}};
    for (const auto& c : cases) {
        // The clock stands at 1000 s, so this end time leaves exactly the given remainder. For
        // -7200 the sum is -6200, which wraps to 4,294,961,096 as an unsigned value; the price of
        // 0 shows that such an end still counts as past.
        User().SetItemMakingEndTime(static_cast<uint32_t>(1000 + c.remain));
        EXPECT_TRUE(Run("Set Decide Raid Item Made Immediately.", "")) << c.remain;
        EXPECT_EQ(NodeText(OpenRoot(kRaidNow), "txt_topaz"), c.price) << c.remain;
        CloseAbove(base);
    }
    // The counts 5 and 8 come from the two materials of the recipe, and the name of type 2 from
    // the text key ending in 2. The button is given the recipe id 21 as its action text.
    EXPECT_TRUE(Run("Set Decide Raid Item Made Cancel.", ""));
    const NodeRef cancel = OpenRoot(kRaidCancel);
    EXPECT_EQ(NodeText(cancel, "raid_item_count"), "5");
    EXPECT_EQ(NodeText(cancel, "txt_material_name2"), "Scale");
    EXPECT_EQ(NodeText(cancel, "raid_item_count2"), "8");
    EXPECT_EQ(Utf8(NodeOf(cancel, "raid_decide_item_made_cancel")->GetActionText()), "21");
}

TEST_F(RaidSiegeMapTest, NoMaterialOpensItsNoticeForAFlagReadingZero) {
    StartCommands();
    const size_t base = OpenLayouts().size();
    const struct {
        std::string line;
        // Text that is no number reads as 0 and opens the notice like a written "0". A line that
        // is absent is not taken for 0 and opens nothing.
        bool opened;
    } cases[] = {{"abc", true}, {"0", true}, {"1", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Run("Set Raid Item Made Not Material.", c.line)) << c.line;
        EXPECT_EQ(OpenLayouts().size() > base && TopLayout() == "ui/p257.vyu", c.opened) << c.line;
        CloseAbove(base);
    }
}

// --- Siege ---

TEST_F(RaidSiegeMapTest, SiegeOpenSendsOncePerSecondAndAFailedSendForgetsTheReturn) {
    StartCommands();
    GameServerPeer& peer = Peer();
    EXPECT_TRUE(Run("Siege Open.", ""));
    EXPECT_TRUE(Run("Siege Open.", ""));
    // The main screen's request marks the end of what was sent.
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    // The own castle level equals the line of the next command, which makes it ask for the home
    // level with 1369 and not for another level with 1366.
    siege.ownCastleLevel = 2;
    EXPECT_TRUE(Run("Siege Main.", "2"));
    GameServerPeer::Packet open;
    ASSERT_TRUE(peer.WaitForPacket(1369));
    ASSERT_TRUE(peer.WaitForPacket(1363, &open));
    EXPECT_EQ(peer.Count(1363), 1u);
    // The level asked for is the single byte at offset 6. Opening the siege sends 1 there, and the
    // main level change, which uses the same request, sends its line.
    ASSERT_GE(open.bytes.size(), 7u);
    EXPECT_EQ(open.bytes[6], 1u);
    EXPECT_EQ(siege.currentLevel, 2);

    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(Game::VillagePlay::kType, village);
    village->SetReturnToSiege();
    // Two seconds later the one-second guard lets the command through again, so what stops it is
    // the disabled network. Only then does a cleared return flag prove the handling of a failed
    // send.
    SetNow(1002.0);
    GCClientManager::GetInstance().SetNetworkEnabled(false);
    EXPECT_TRUE(Run("Siege Open.", ""));
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnSiege), 0);
    // The client manager is a single shared instance, so the network is switched on again for
    // whatever runs after this test.
    GCClientManager::GetInstance().SetNetworkEnabled(true);
}

TEST_F(RaidSiegeMapTest, SiegeMainAsksForTheHomeLevelOrAnotherWithTheMainLevel) {
    StartCommands();
    GameServerPeer& peer = Peer();
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    siege.ownCastleLevel = 3;
    EXPECT_TRUE(Run("Siege Main.", "5"));
    GameServerPeer::Packet other;
    ASSERT_TRUE(peer.WaitForPacket(1366, &other));
    ASSERT_GE(other.bytes.size(), 12u);
    EXPECT_EQ(GPWire::LoadU32(other.bytes.data() + 6), 5u);
    EXPECT_EQ(other.bytes[10], 1u);
    EXPECT_EQ(other.bytes[11], 1u);
    // Within the second the guard drops it; without a line nothing is chosen.
    EXPECT_TRUE(Run("Siege Main.", "3"));
    EXPECT_EQ(siege.currentLevel, 5);
    // The clock moves on before the call without a line, so that the absent line and not the guard
    // decides it. It moves again before the last call, which then goes out even if that call had
    // started the guard anew.
    SetNow(1002.0);
    EXPECT_TRUE(Run("Siege Main.", ""));
    SetNow(1004.0);
    EXPECT_TRUE(Run("Siege Main.", "3"));
    GameServerPeer::Packet home;
    ASSERT_TRUE(peer.WaitForPacket(1369, &home));
    ASSERT_GE(home.bytes.size(), 10u);
    EXPECT_EQ(GPWire::LoadU32(home.bytes.data() + 6), 3u);
}

TEST_F(RaidSiegeMapTest, TheEntryCommandsActOnlyOnTheSiegeMap) {
    StartCommands();
    GameServerPeer& peer = Peer();
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    siege.currentLevel = 2;
    siege.siegeLevels[1] = 4;
    const size_t base = OpenLayouts().size();
    // No play of type 4 is current yet, so both entry commands end without a notice or a request,
    // although the level and its grade are set. The same ruby command sends 1372 once the play has
    // changed below.
    EXPECT_TRUE(Run("Siege CheckAndSend.", ""));
    EXPECT_TRUE(Run("Siege Siege CheckAndSend Ruby.", ""));
    EXPECT_EQ(OpenLayouts().size(), base);

    Engine::PointerTo<QuietMapPlay> map;
    map.Create();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(4, map);
    plays.ChangePlay(4, false, false, true);
    EXPECT_TRUE(Run("Siege Siege CheckAndSend Ruby.", ""));
    GameServerPeer::Packet entry;
    ASSERT_TRUE(peer.WaitForPacket(1372, &entry));
    // Within three seconds the paid entry asks to try again.
    EXPECT_TRUE(Run("Siege Siege CheckAndSend Ruby.", ""));
    EXPECT_EQ(TopLayout(), "ui/p403.vyu");
    // Both refusals open the same layout. The first has to be closed here, or the check after the
    // free entry would be met by the notice left over from the paid one.
    CloseAbove(base);
    // The free entry needs a guild first.
    User().SetGuildIndex(0);
    EXPECT_TRUE(Run("Siege CheckAndSend.", ""));
    EXPECT_EQ(TopLayout(), "ui/p403.vyu");
    CloseAbove(base);
}

TEST_F(RaidSiegeMapTest, MainLevelChangeClosesItsLayoutAndRewardsAreGuarded) {
    StartCommands();
    GameServerPeer& peer = Peer();
    const size_t base = OpenLayouts().size();
    const NodeRef popup = OpenTree("ui/main.vyu", {.name = "main", .children = {{.name = "pick"}}});
    // The triggering node lies inside the pop-up, and the layout that holds it is the one closed.
    // The request goes out all the same, with the 5 of the line in its level byte.
    EXPECT_TRUE(Run("Siege Main Level Change.", "5", NodeOf(popup, "pick")));
    EXPECT_EQ(OpenLayouts().size(), base);
    GameServerPeer::Packet level;
    ASSERT_TRUE(peer.WaitForPacket(1363, &level));
    ASSERT_GE(level.bytes.size(), 7u);
    EXPECT_EQ(level.bytes[6], 5u);
    // The reward request waits two seconds between sends.
    EXPECT_TRUE(Run("Siege Reward.", ""));
    EXPECT_TRUE(Run("Siege Reward.", ""));
    // The first reward request went out at 1000 s and the second call was dropped. At 1002.5 s the
    // two seconds are over, so three calls give two requests, and index 1 waits for the second of
    // them.
    SetNow(1002.5);
    EXPECT_TRUE(Run("Siege Reward.", ""));
    ASSERT_TRUE(peer.WaitForPacket(1378, nullptr, 1));
    EXPECT_TRUE(Run("Siege Continue Fail.", ""));
    EXPECT_TRUE(Run("Siege Continue Succes.", ""));
    EXPECT_EQ(peer.Count(1378), 2u);
}

TEST_F(RaidSiegeMapTest, RewardNoticeShowsThePointRangesOfTheSevenCuts) {
    WriteTexts("ux/setting.txt", {{"siege_point_cut_1_11", "100"},
                                  {"siege_point_cut_1_12", "500"},
                                  {"siege_point_cut_1_13", "1000"},
                                  {"siege_point_cut_1_14", "5000"},
                                  {"siege_point_cut_1_15", "10000"}});
    StartCommands();
    DetailTests::ViewNode cuts{.name = "cuts"};
    for (int i = 1; i <= 7; ++i) {
        cuts.children.push_back({.name = "siege_cut_" + std::to_string(i)});
    }
    const NodeRef root = OpenTree("ui/cuts.vyu", cuts);
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    // Level 0 lies below and level 8 above the levels accepted. All refused calls come before the
    // accepted one, while the nodes are still without text, since an empty text would prove
    // nothing afterwards.
    for (const int level : {0, 8}) {
        siege.currentLevel = level;
        EXPECT_TRUE(Run("Siege Reward Notice.", "1"));
        EXPECT_EQ(NodeText(root, "siege_cut_7"), "") << level;
    }
    siege.currentLevel = 1;
    for (const char* kind : {"4", "-1", ""}) {
        EXPECT_TRUE(Run("Siege Reward Notice.", kind));
        EXPECT_EQ(NodeText(root, "siege_cut_1"), "") << kind;
    }
    EXPECT_TRUE(Run("Siege Reward Notice.", "1"));
    // The five cuts make seven ranges, highest first. Each range ends one below the next cut, so
    // 5,000 runs to 9,999 under the cut of 10,000. The top has no upper end, 1 to 99 lies below
    // the lowest cut, and 0 stands alone.
    const std::vector<std::string> expected = {
        "10,000", "5,000 ~ 9,999", "1,000 ~ 4,999", "500 ~ 999", "100 ~ 499", "1 ~ 99", "0"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(NodeText(root, "siege_cut_" + std::to_string(i)), expected[static_cast<size_t>(i - 1)])
            << i;
    }
}

TEST_F(RaidSiegeMapTest, LevelChangeOpensTheRefusalOrTheGradeUpPopupOfTheGrade) {
    StartCommands();
    // The file name ends in the grade, so grade 3 opens this layout. It is the only grade-up
    // layout written, as no other case gets that far.
    WriteViewTree("ux/mode_siege/ui_popup_siege_lv_up3.vyu",
                  {.name = "up3", .children = {{.name = "btn_siege_upgrade"}}});
    Game::SiegeInfo& siege = M().GetSiegeInfo();
    siege.ownCastleLevel = 1;
    // The arrays count from 0 while levels count from 1, so index 1 belongs to level 2: grade 2 at
    // present, 4 at most.
    siege.siegeLevels[1] = 2;
    siege.maxSiegeLevels[1] = 4;
    const size_t base = OpenLayouts().size();
    struct Case {
        int level;
        std::string grade;
        std::string opened;
    };
    // For level 2 the present grade 2 is refused with 560 and 5, above the highest grade 4, with
    // 561; 3 lies between and opens its pop-up. Level 1 is refused with 559, and no grade opens
    // nothing.
    const Case cases[] = {
        {1, "3", "ui/p559.vyu"},
        {2, "2", "ui/p560.vyu"},
        {2, "5", "ui/p561.vyu"},
        {2, "3", "ux/mode_siege/ui_popup_siege_lv_up3.vyu"},
        {2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.grade);
        siege.currentLevel = c.level;
        EXPECT_TRUE(Run("Siege Level Change.", c.grade));
        EXPECT_EQ(OpenLayouts().size() > base ? TopLayout() : std::string(), c.opened);
        if (c.grade == "3" && c.level == 2) {
            EXPECT_EQ(Utf8(NodeOf(OpenRoot(c.opened), "btn_siege_upgrade")->GetActionText()), "3");
        }
        CloseAbove(base);
    }
}

TEST_F(RaidSiegeMapTest, LevelChangeSendClosesTheLayoutEvenWithoutAGrade) {
    StartCommands();
    GameServerPeer& peer = Peer();
    M().GetSiegeInfo().currentLevel = 6;
    const size_t base = OpenLayouts().size();
    NodeRef popup = OpenTree("ui/send.vyu", {.name = "send", .children = {{.name = "ok"}}});
    EXPECT_TRUE(Run("Siege Level Change Send.", "", NodeOf(popup, "ok")));
    EXPECT_EQ(OpenLayouts().size(), base);
    // The first command closed the layout, so it is opened anew and the node looked up again for
    // the second. Only this one has a grade, and the single 1320 counted below shows that the
    // first sent nothing.
    popup = OpenTree("ui/send.vyu", {.name = "send", .children = {{.name = "ok"}}});
    EXPECT_TRUE(Run("Siege Level Change Send.", "3", NodeOf(popup, "ok")));
    EXPECT_EQ(OpenLayouts().size(), base);
    ASSERT_TRUE(peer.WaitForPacket(1320));
    EXPECT_EQ(peer.Count(1320), 1u);
}

// The index comes from the start of the node's own text, also when the command runs chained.
TEST_F(RaidSiegeMapTest, MemberNameShowsTheMemberOfTheNodesOwnTextInTheNearestTooltip) {
    StartCommands();
    NameLayout(468, "ui/tooltip_row_a.vyu");
    NameLayout(469, "ui/tooltip_row_b.vyu");
    for (const char* file : {"ui/tooltip_row_a.vyu", "ui/tooltip_row_b.vyu"}) {
        WriteViewTree(file, {.name = "row",
                             .children = {{.name = "t_image", .type = "ImageView"},
                                          {.name = "t_text", .type = "Textbox"}}});
    }
    // Each record takes 44 bytes with the name at offset 4. The array starts out zeroed, so every
    // name is followed by zero bytes and needs no end mark of its own.
    uint8_t records[8 * 44] = {};
    for (int i = 0; i < 8; ++i) {
        const std::string name = "member" + std::to_string(i);
        std::memcpy(records + i * 44 + 4, name.data(), name.size());
        records[i * 44] = static_cast<uint8_t>(80 - i);
    }
    M().GetSiegeInfo().SetMembers(records, 8, 8);
    const NodeRef root =
        OpenTree("ui/members.vyu", {.name = "members",
                                    .children = {{.name = "marker", .children = {{.name = "member_button"}}},
                                                 DetailTests::TooltipNode("touch_tooltip_text")}});
    const NodeRef button = NodeOf(root, "member_button");
    const NodeRef tooltip = NodeOf(root, "touch_tooltip_text");
    // Gives one entry per row of the tooltip, empty for a row without a text node so that the
    // number of rows stays visible. Before any rows exist, or if the view is no tooltip, the list
    // is empty.
    auto rows = [&] {
        std::vector<std::string> texts;
        auto* view = dynamic_cast<Game::UITooltip*>(tooltip->GetView().Get());
        if (view != nullptr && view->GetRowParent()) {
            for (NodeRef& row : view->GetRowParent()->GetChildren()) {
                const NodeRef text = row ? row->FindNode("t_text", true) : NodeRef();
                texts.push_back(text ? Utf8(text->GetText()) : std::string());
            }
        }
        return texts;
    };
    // The node says 31, beyond the eight members, while the line holds the valid 5. That the
    // tooltip stays hidden proves that the line is not used in place of the node's text.
    button->SetActionText(Engine::StringToU32String("31"));
    EXPECT_TRUE(Run("Siege Member Name", "5", button));
    EXPECT_TRUE(Hidden(root, "touch_tooltip_text"));
    // Only the number at the start counts, so the second line is ignored and member 7 is shown
    // although the command's line says 0.
    button->SetActionText(Engine::StringToU32String("7\r\nmore"));
    EXPECT_TRUE(Run("Siege Member Name", "0", button));
    EXPECT_FALSE(Hidden(root, "touch_tooltip_text"));
    EXPECT_EQ(rows(), std::vector<std::string>{"member7"});
    // The list holds member0 alone afterwards, so showing a member replaces the rows of the one
    // before and does not add to them.
    button->SetActionText(Engine::StringToU32String("0"));
    EXPECT_TRUE(Run("Siege Member Name", "", button));
    EXPECT_EQ(rows(), std::vector<std::string>{"member0"});
    // Without a node nothing is shown.
    EXPECT_TRUE(Run("Siege Member Name", "3"));
    EXPECT_EQ(rows(), std::vector<std::string>{"member0"});
}

// --- Hero selection, presets and the ruby event ---

TEST_F(RaidSiegeMapTest, ABoxHeroIsStoredOnlyWhereTheCardIsShown) {
    StartCommands();
    // Without an open layout that has the card, neither selecting nor unselecting may touch the
    // choice, so it is given a value that differs from both 4001 and 0.
    M().SetSelectBoxChoice(5);
    EXPECT_TRUE(Run("Set Select Hero icon.", "4001"));
    EXPECT_TRUE(Run("Set UnSelect Hero icon.", ""));
    EXPECT_EQ(M().GetSelectBoxChoice(), 5);
    OpenTree("ui/box.vyu", {.name = "box", .children = {{.name = "select_deck"}}});
    // An id without a hero template is still stored.
    EXPECT_TRUE(Run("Set Select Hero icon.", "987654"));
    EXPECT_EQ(M().GetSelectBoxChoice(), 987654);
    EXPECT_TRUE(Run("Set Select Hero icon.", ""));
    EXPECT_EQ(M().GetSelectBoxChoice(), 987654);
    EXPECT_TRUE(Run("Set UnSelect Hero icon.", ""));
    EXPECT_EQ(M().GetSelectBoxChoice(), 0);
}

TEST_F(RaidSiegeMapTest, PresetsKeepTheLowByteAndRubyEventsAskEachTime) {
    StartCommands();
    GameServerPeer& peer = Peer();
    // 258 is 0x102, and its low byte is 2. The next call has no line and keeps that 2 instead of
    // falling back to 0.
    EXPECT_TRUE(Run("Select SkillTree Preset.", "258"));
    EXPECT_EQ(User().GetSkillPresetIndex(), 2u);
    EXPECT_TRUE(Run("Select SkillTree Preset.", ""));
    EXPECT_EQ(User().GetSkillPresetIndex(), 2u);
    // Both commands run at the same clock time and both must reach the peer, so this request has
    // no time guard; index 1 below waits for the second one.
    EXPECT_TRUE(Run("Show Ruby Consume Event.", ""));
    EXPECT_TRUE(Run("Show Ruby Consume Event.", ""));
    EXPECT_TRUE(M().IsRubyConsumePopupPending());
    GameServerPeer::Packet second;
    ASSERT_TRUE(peer.WaitForPacket(3536, &second, 1));
    EXPECT_EQ(second.bytes.size(), 7u);
    // Before any fame was given only the views refresh.
    EXPECT_TRUE(Run("Send fame messanger.", ""));
    EXPECT_TRUE(TestSupport::Bridge().CallsNamed("NativeSendHeartToFriend").empty());
}

// The messenger message goes to the fame target's friend record only for relation states 0 and 2 with the
// messenger flag bit 1.
TEST_F(RaidSiegeMapTest, TheFameMessageGoesOnlyToAMessengerFriend) {
    StartCommands();
    M().GetPlatformUser().userId = "me";
    M().GetPlatformUser().nickname = "Myself";
    const struct {
        std::string id;
        int32_t relation;
        uint8_t flag;
        bool sent;
    } cases[] = {
        {"friend_a", 0, 0x2, true},  {"friend_b", 2, 0x3, true},  {"friend_c", 2, 0x1, false},
        {"friend_d", 3, 0x2, false}, {"friend_e", 1, 0x2, false},
    };
    for (const auto& c : cases) {
        GPPacketDataFriend entry;
        // The entry is filled byte by byte, so everything not set here has to be zero, the end of
        // the id included. The relation begins at the odd offset 101 and is copied with memcpy,
        // since a plain 32-bit write there would be misaligned.
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes() + 36, c.id.data(), c.id.size());
        entry.GetBytes()[100] = 1;
        std::memcpy(entry.GetBytes() + 101, &c.relation, 4);
        // The messenger flags of the friend entry (bit 1: a fame message may go through the messenger).
        entry.GetBytes()[135] = c.flag;
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }
    // All five friends are stored before the first message, so each target has to be found among
    // the others. Flag 0x3 passes as it contains bit 1 and 0x1 does not; relations 3 and 1 are
    // refused even with the bit set.
    for (const auto& c : cases) {
        // The zeroed buffer of fixed size ends the id with a zero as long as the id is shorter
        // than the buffer, which any id added to the cases must be.
        char target[Game::GameManager::kFameMessageTargetSize] = {};
        std::memcpy(target, c.id.data(), c.id.size());
        M().SetFameMessageTarget(target);
        M().SetFameMessagePlatform(1);
        TestSupport::Bridge().calls.clear();
        EXPECT_TRUE(Run("Send fame messanger.", "")) << c.id;
        const auto sent = TestSupport::Bridge().CallsNamed("NativeSendHeartToFriend");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.id;
        if (c.sent) {
            // The shell gets the friend's id first and then the player's own nickname, not the
            // player's user id.
            EXPECT_EQ(sent[0].args, (std::vector<std::string>{c.id, "Myself"}));
        }
    }
}

} // namespace RaidSiegeMapTests
} // namespace
