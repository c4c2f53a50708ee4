// The return commands in a started game: each target sets its own flag of a real village play, then the
// local mode change 391 goes into the real parser queue; the stage arithmetic of the result screens reads
// stage templates written with the master-data writer; the answers the village's arrival waits for come
// from a game-server peer on 127.0.0.1. A chained "&Test code11." shows whether the chain ran.
#include "Game/data/records/GCHero.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "devworld/GameServerPeer.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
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

// The request guards read the client's frame clock; the game's clock moves with it.
void SetReturnNow(double seconds) {
    Engine::Clock::SetTestTime(seconds);
    GCClientManager::GetInstance().SetTimeMs(static_cast<uint32_t>(seconds * 1000.0));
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

    // The game server answers every visit request with a visit answer for the friend of that name; the
    // friend play is current.
    void AnswerVisitsAs(const std::string& friendName) {
        TestSupport::GameServerPeer::Bytes visit = TestSupport::GameServerPeer::ZeroRecord(2971);
        ASSERT_GE(visit.size(), 6 + friendName.size());
        std::copy(friendName.begin(), friendName.end(), visit.begin() + 6);
        Peer().SetAnswer(2970, visit);
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(2);
    }
    // "Go to Visit." from a village button, which carries the name escaped.
    void GoToVisit(const std::string& who) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Go to Visit.",
                                  Game::TriggerText::EscapeActionName(Engine::UTF8ToU32String(who)));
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

    // The client connected to a game-server peer; the village's refresh requests stay unanswered.
    TestSupport::GameServerPeer& Peer() {
        if (!m_peer) {
            m_peer = std::make_unique<TestSupport::GameServerPeer>();
            for (const uint16_t id : {2050, 2503, 3400}) {
                m_peer->SetStep(id, TestSupport::GameServerPeer::Step::Silent);
            }
            GCClientManager& clients = GCClientManager::GetInstance();
            clients.SetNetworkEnabled(true);
            clients.SetGameSendMode(0);
            EXPECT_TRUE(m_peer->Connect(GameNetClient::GetInstance()));
        }
        return *m_peer;
    }
    // Receives and handles the server's packets until the condition holds; false when it never does.
    bool HandleUntil(const std::function<bool()>& condition) {
        return TestSupport::GameServerPeer::PumpUntil(GameNetClient::GetInstance(), [&] {
            M().ProcessReceivedPackets();
            return condition();
        });
    }
    // How many requests of the id the server holds once everything sent before has arrived.
    size_t SentCount(uint16_t id) {
        const size_t markers = Peer().Count(1338);
        GameNetClient::GetInstance().SendRequest1338(0);
        EXPECT_TRUE(Peer().WaitForPacket(1338, nullptr, markers));
        return Peer().Count(id);
    }

    std::unique_ptr<TestSupport::GameServerPeer> m_peer;
    std::unique_ptr<GCHero> m_arenaHero;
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

// The deck and shop shortcuts back to the arena: the village's arrival asks for the arena, its answer opens
// the screen of the shortcut and ends it, and the next arrival neither asks again nor opens anything.
TEST_F(ReturnCommandsTest, TheArenaDeckAndShopShortcutsOpenTheirScreenOnceTheArenaAnswers) {
    StartReturns();
    for (const uint32_t id : {332u, 333u}) {
        const std::string file = "ui/p" + std::to_string(id) + ".vyu";
        NameLayout(id, file);
        WriteViewTree(file, {.name = "p" + std::to_string(id)});
    }
    Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 1008, "Arena Main.");
    TestSupport::GameServerPeer& peer = Peer();
    peer.SetAnswer(1335, TestSupport::GameServerPeer::ZeroRecord(1336));
    struct Case {
        const char* command;
        Village::ReturnTarget target;
        const char* layout;
    };
    const Case cases[] = {
        {"Go to Village and Arena and Deck.", Village::kReturnArenaDeck, "ui/p332.vyu"},
        {"Go to Village and Arena and Shop.", Village::kReturnArenaShop, "ui/p333.vyu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Village& village = FreshVillage();
        const size_t asked = SentCount(1335);
        EXPECT_TRUE(Run(c.command));
        EXPECT_EQ(TakeQueued(), ToVillage());
        const size_t open = OpenLayouts().size();
        village.OnPlayModuleLoaded();
        ASSERT_TRUE(HandleUntil([&] { return village.GetReturnFlag(c.target) == 0; }));
        EXPECT_EQ(peer.Count(1335), asked + 1);
        EXPECT_EQ(TopLayout(), c.layout);
        ASSERT_EQ(OpenLayouts().size(), open + 1);
        Game::Action::CloseTopUIFile();
        village.OnPlayModuleLoaded();
        EXPECT_EQ(SentCount(1335), asked + 1) << "the next arrival asks for nothing";
        EXPECT_EQ(OpenLayouts().size(), open);
    }
}

// The siege shortcut: the arrival opens the siege, the siege main answer ends the shortcut, and the next
// arrival (past the siege request's guard) does not open the siege again.
TEST_F(ReturnCommandsTest, TheSiegeShortcutEndsWithTheSiegeMainAnswer) {
    StartReturns();
    TestSupport::GameServerPeer& peer = Peer();
    peer.SetStep(1363, TestSupport::GameServerPeer::Step::Silent);
    SetReturnNow(1000.0);
    Village& village = FreshVillage();
    EXPECT_TRUE(Run("Go to Village and Siege."));
    EXPECT_EQ(TakeQueued(), ToVillage());
    village.OnPlayModuleLoaded();
    ASSERT_TRUE(peer.WaitForPacket(1363));
    EXPECT_EQ(village.GetReturnFlag(Village::kReturnSiege), 1);
    peer.Send(TestSupport::GameServerPeer::ZeroRecord(1370));
    ASSERT_TRUE(HandleUntil([&] { return village.GetReturnFlag(Village::kReturnSiege) == 0; }));
    SetReturnNow(1002.0);
    village.OnPlayModuleLoaded();
    EXPECT_EQ(SentCount(1363), 1u);
}

// In the friend's village the friend battle goes to the friend the visit answer named.
TEST_F(ReturnCommandsTest, TheFriendBattleFromTheFriendsVillageNamesTheVisitedFriend) {
    StartReturns();
    SetReturnNow(1000.0);
    m_arenaHero = std::make_unique<GCHero>();
    m_arenaHero->SetType(1);
    m_arenaHero->SetUID(41);
    ASSERT_NE(User().GetDeck(3), nullptr);
    ASSERT_EQ(User().GetDeck(3)->AddHero(1, m_arenaHero.get()), 1);
    TestSupport::GameServerPeer& peer = Peer();
    TestSupport::GameServerPeer::Bytes visit = TestSupport::GameServerPeer::ZeroRecord(2971);
    const std::string friendId = "visited";
    ASSERT_GE(visit.size(), 6 + friendId.size());
    std::copy(friendId.begin(), friendId.end(), visit.begin() + 6);
    peer.SetAnswer(2970, visit);
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(2);
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Go to Visit.",
                              Engine::StringToU32String(friendId));
    ASSERT_TRUE(HandleUntil([&] { return M().GetFriendState().visitedNickname == U"visited"; }));
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Friend Battle Start.",
                              Engine::StringToU32String("other"));
    TestSupport::GameServerPeer::Packet battle;
    ASSERT_TRUE(peer.WaitForPacket(1344, &battle));
    ASSERT_GE(battle.bytes.size(), 60u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(battle.bytes.data() + 24)), friendId);
    User().GetDeck(3)->RemoveHero(1);
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

// In the friend's village the hero deck is asked for, and the friend request offered, by the name the visit
// answer gave, byte for byte: a name whose characters' low bytes read "&Go to Visit.\r\nZed" chains nothing.
TEST_F(ReturnCommandsTest, TheHeroDeckAndTheFriendRequestInTheFriendsVillageTakeTheVisitedName) {
    const std::string friendName = "\xE4\xB8\xA6Go to Visit.\xC4\x8D\xC4\x8AZed";
    const Game::TriggerText::Text name = Engine::UTF8ToU32String(friendName);
    StartReturns();
    NameLayout(209, "ui/p209.vyu");
    WriteViewTree("ui/p209.vyu",
                  {.name = "p209", .children = {{.name = "game_nickname"}, {.name = "friend_add_send"}}});
    SetReturnNow(1000.0);
    TestSupport::GameServerPeer& peer = Peer();
    ASSERT_NO_FATAL_FAILURE(AnswerVisitsAs(friendName));
    GoToVisit(friendName);
    const std::u32string visited(name.begin(), name.end());
    ASSERT_TRUE(HandleUntil([&] { return M().GetFriendState().visitedNickname == visited; }));

    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Friend HeroDeckInfo.", {});
    ASSERT_EQ(SentCount(2980), 1u);
    TestSupport::GameServerPeer::Packet deck;
    ASSERT_TRUE(peer.WaitForPacket(2980, &deck));
    ASSERT_GE(deck.bytes.size(), 42u);
    std::vector<uint8_t> record(friendName.begin(), friendName.end());
    record.resize(36, 0);
    EXPECT_EQ(std::vector<uint8_t>(deck.bytes.begin() + 6, deck.bytes.begin() + 42), record);

    // The request button carries the visited account key; the popup shows the name and passes the key on.
    const Game::TriggerText::Text key = Game::TriggerText::EscapeActionName(U32("zed_1"));
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Friend Add Village.", key);
    const NodeRef popup = OpenRoot("ui/p209.vyu");
    ASSERT_TRUE(popup);
    const NodeRef nickname = popup->FindNode("game_nickname", false);
    const NodeRef send = popup->FindNode("friend_add_send", false);
    ASSERT_TRUE(nickname && send);
    EXPECT_EQ(nickname->GetText(), name);
    EXPECT_EQ(send->GetActionName(), "Friend Add Send.");
    EXPECT_EQ(send->GetActionText(), key);
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

// The village the visit answer shows is the visited friend's: a visit to that friend again asks for nothing,
// a visit to another friend asks once, with that friend's name.
TEST_F(ReturnCommandsTest, AVisitToTheFriendWhoseVillageIsShownSendsNothing) {
    const std::string friendName = "\xE4\xB8\xA6Go to Visit.\xC4\x8D\xC4\x8AZed";
    const std::string otherName = "\xE4\xB8\xA6Yan";
    StartReturns();
    SetReturnNow(1000.0);
    TestSupport::GameServerPeer& peer = Peer();
    ASSERT_NO_FATAL_FAILURE(AnswerVisitsAs(friendName));
    GoToVisit(friendName);
    const Game::TriggerText::Text name = Engine::UTF8ToU32String(friendName);
    const std::u32string visited(name.begin(), name.end());
    ASSERT_TRUE(HandleUntil([&] { return M().GetFriendState().GetVisitNickname() == visited; }));
    ASSERT_EQ(SentCount(2970), 1u);

    GoToVisit(friendName);
    EXPECT_EQ(SentCount(2970), 1u);

    GoToVisit(otherName);
    ASSERT_EQ(SentCount(2970), 2u);
    TestSupport::GameServerPeer::Packet request;
    ASSERT_TRUE(peer.WaitForPacket(2970, &request, 1));
    ASSERT_GE(request.bytes.size(), 42u);
    std::vector<uint8_t> record(otherName.begin(), otherName.end());
    record.resize(36, 0);
    EXPECT_EQ(std::vector<uint8_t>(request.bytes.begin() + 6, request.bytes.begin() + 42), record);
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(0);
}

} // namespace ReturnCommandTests
} // namespace
