// The return commands in a started game: each target sets its own flag of a real village play, then the
// local mode change 391 goes into the real parser queue; the stage arithmetic of the result screens reads
// stage templates written with the master-data writer. A chained "&Test code11." shows whether the chain
// ran.
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
namespace ReturnCommandTests {

using DetailTests::NodeRef;
using Village = Game::VillagePlay;

constexpr const char* kReturnProbe = "&Test code11.";

size_t ReturnProbes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// A play that declines every action, for the play switch the encyclopedia makes.
class ReturnQuietPlay : public Game::BaseGamePlay {
public:
    ReturnQuietPlay() : BaseGamePlay(7) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

class ReturnCommandsTest : public DetailTests::DetailGame {
protected:
    void StartReturns() {
        m_master.Add(14).U32(0, 1105).U32(4, 1106);
        m_master.Add(14).U32(0, 1106).U32(4, 0);
        StartWithData();
        for (const uint32_t id : {227u, 228u}) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
        TestSupport::ResetBridge();
    }

    // A fresh village play, every target flag clear, and an empty received queue.
    Village& FreshVillage() {
        Engine::PointerTo<Village> village;
        village.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(1, village);
        TakeQueued();
        return *village;
    }

    // The local packets waiting in the received queue (taken out) as id and first u32.
    static std::vector<std::pair<uint16_t, uint32_t>> TakeQueued() {
        std::vector<std::pair<uint16_t, uint32_t>> queued;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            EXPECT_EQ(buffer->source, GCPacketSource::Local);
            uint32_t value = 0;
            if (buffer->length >= 10) {
                std::memcpy(&value, buffer->bytes + 6, 4);
            }
            queued.emplace_back(static_cast<uint16_t>(buffer->bytes[2] | buffer->bytes[3] << 8), value);
            parser.GetFreePool()->Push(buffer);
        }
        return queued;
    }
    static std::vector<std::pair<uint16_t, uint32_t>> ToVillage() { return {{391, 1}}; }

    bool Run(const std::string& command) {
        const size_t before = ReturnProbes();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(kReturnProbe));
        return ReturnProbes() > before;
    }

    // The targets whose flag is set.
    static std::vector<Village::ReturnTarget> SetTargets(const Village& village) {
        std::vector<Village::ReturnTarget> set;
        for (int target = 0; target < Village::kReturnTargetCount; ++target) {
            if (village.GetReturnFlag(static_cast<Village::ReturnTarget>(target)) != 0) {
                set.push_back(static_cast<Village::ReturnTarget>(target));
            }
        }
        return set;
    }

    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }
};

TEST_F(ReturnCommandsTest, EachTargetSetsItsOwnFlagThenPostsTheModeChange) {
    StartReturns();
    M().SetSelectedStageId(1105);
    struct Case {
        const char* command;
        std::vector<Village::ReturnTarget> targets;
    };
    const Case cases[] = {
        {"Go to battlefield try again.", {Village::kReturnBattlefieldTryAgain}},
        {"Go to battlefield end hero control.", {Village::kReturnBattlefieldHeroDeck}},
        {"Go to battlefield end shop.", {Village::kReturnBattlefieldShop}},
        {"Go to world map.", {Village::kReturnWorldMap}},
        {"Go to Raid UI.", {Village::kReturnRaidUI}},
        {"Go to Raid Select UI.", {Village::kReturnRaidSelectUI}},
        {"Go to limitless tower floor.", {Village::kReturnLimitlessTowerFloor}},
        {"Go to secret dungeon.", {Village::kReturnSecretDungeon}},
        {"Go to Visit Arena.", {Village::kReturnVisitArena}},
        {"Go to Village and Arena Main.", {Village::kReturnArenaMain}},
        {"Go to Village and Arena and Deck.", {Village::kReturnArenaDeck}},
        {"Go to Village and Arena and Shop.", {Village::kReturnArenaShop}},
        {"Go to Village and Siege.", {Village::kReturnSiege}},
        {"Go to Friend Battle Retry.", {Village::kReturnFriendBattleRetry}},
        {"Go to village.", {}},
    };
    for (const Case& c : cases) {
        Village& village = FreshVillage();
        EXPECT_TRUE(Run(c.command)) << c.command;
        EXPECT_EQ(SetTargets(village), c.targets) << c.command;
        EXPECT_EQ(TakeQueued(), ToVillage()) << c.command;
    }
}

TEST_F(ReturnCommandsTest, ThePostStageIsTheStageBeforeTheOneJustPlayed) {
    StartReturns();
    struct Case {
        uint32_t played;
        uint32_t selected;
        bool returned;
    };
    const Case cases[] = {
        {2301, 2210, true},
        {2305, 2304, true},
        {3101, 2710, true},
        {2101, 1710, true},
        {1102, 1101, true},
        {1101, 7, false},
        {4101, 7, true},
        {0, 7, false},
        // Above 99,999 the area is the ten-thousands: area 12 of chapter 120.
        {120101, 121110, true},
        {120102, 120101, true},
    };
    for (const Case& c : cases) {
        Village& village = FreshVillage();
        GCClientManager::GetInstance().GetStageState()->SetStageID(c.played);
        M().SetSelectedStageId(7);
        const size_t open = OpenLayouts().size();
        const bool chained = Run("Go to battlefield post stage.");
        EXPECT_EQ(M().GetSelectedStageId(), c.selected) << c.played;
        EXPECT_EQ(village.GetReturnFlag(Village::kReturnBattlefieldTryAgain), c.returned ? 1 : 0) << c.played;
        EXPECT_EQ(TakeQueued().size(), c.returned ? 1u : 0u) << c.played;
        // The first stage of the game opens its notice and leaves out the chain.
        EXPECT_EQ(chained, c.played != 1101) << c.played;
        EXPECT_EQ(TopLayout() == "ui/p228.vyu", c.played == 1101) << c.played;
        while (OpenLayouts().size() > open) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(ReturnCommandsTest, TheNextStageFollowsTheTemplateAndWithoutOneOpensItsNotice) {
    StartReturns();
    Village& village = FreshVillage();
    M().SetSelectedStageId(1105);
    EXPECT_TRUE(Run("Go to battlefield next stage."));
    EXPECT_EQ(M().GetSelectedStageId(), 1106u);
    EXPECT_EQ(village.GetReturnFlag(Village::kReturnBattlefieldTryAgain), 1);
    EXPECT_EQ(TakeQueued(), ToVillage());

    Village& again = FreshVillage();
    EXPECT_TRUE(Run("Go to battlefield next stage."));
    EXPECT_EQ(M().GetSelectedStageId(), 1106u);
    EXPECT_EQ(TopLayout(), "ui/p227.vyu");
    EXPECT_EQ(again.GetReturnFlag(Village::kReturnBattlefieldTryAgain), 0);
    EXPECT_TRUE(TakeQueued().empty());

    // Nothing selected: nothing but the chain.
    M().SetSelectedStageId(0);
    for (const char* command : {"Go to battlefield next stage.", "Go to battlefield try again."}) {
        EXPECT_TRUE(Run(command)) << command;
        EXPECT_TRUE(TakeQueued().empty()) << command;
    }
}

TEST_F(ReturnCommandsTest, APendingRaidAppearanceIsOnlyShownFirst) {
    StartReturns();
    M().SetSelectedStageId(1105);
    for (const char* command : {"Go to battlefield try again.", "Go to battlefield next stage.",
                                "Go to village.", "Go to world map."}) {
        Village& village = FreshVillage();
        M().SetBattleMode(9);
        M().SetSelectedStageId(1105);
        M().GetRaidModel().SetNewRaidFound(true);
        EXPECT_TRUE(Run(command)) << command;
        EXPECT_FALSE(M().GetRaidModel().IsNewRaidFound()) << command;
        EXPECT_TRUE(SetTargets(village).empty()) << command;
        EXPECT_TRUE(TakeQueued().empty()) << command;
        EXPECT_EQ(M().GetBattleMode(), 9) << command;
        // The second press does the command's own work.
        EXPECT_TRUE(Run(command)) << command;
        EXPECT_EQ(TakeQueued(), ToVillage()) << command;
    }
    EXPECT_EQ(M().GetBattleMode(), 2);
}

TEST_F(ReturnCommandsTest, GoingToTheVillageLiftsTheBackButtonBlockAndAsksForARefresh) {
    StartReturns();
    Village& village = FreshVillage();
    M().SetBackButtonBlocked(true);
    EXPECT_TRUE(Run("Go to village."));
    EXPECT_FALSE(M().IsBackButtonBlocked());
    EXPECT_EQ(village.GetRefreshFlag(), 1);
    EXPECT_EQ(TakeQueued(), ToVillage());
}

TEST_F(ReturnCommandsTest, TheEncyclopediaKeepsItsSpellingAndEntersThroughTheLoadingPlay) {
    StartReturns();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    Engine::PointerTo<ReturnQuietPlay> quiet;
    quiet.Create();
    plays.SetPlay(7, quiet);
    plays.ChangePlay(7, false, false, true);
    EXPECT_TRUE(Run("Go to encyclopedia."));
    EXPECT_EQ(plays.GetCurrentPlayType(), 7u);
    EXPECT_TRUE(Run("Go to encylopedia."));
    EXPECT_EQ(plays.GetCurrentPlayType(), Game::PlayModuleManager::kPlayLoading);
}

} // namespace ReturnCommandTests
} // namespace
