// The castle war around a siege battle: the entry checks before request 1372, the messages of the result
// codes, and the accepted entry (answer 1373) that places the heroes, copies the waves and loads the siege
// warfare play; all on the started game with the siege world map play current.
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"
#include "tests/Game/social/GuildScreensGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace GuildScreensTests {

namespace {

constexpr uint32_t kCastleWarBoxUI = 403;
constexpr const char* kCastleWarBoxFile = "ui/castle_war_box.vyu";
// The siege's extra-entry popups: VIP 0, none left, some left.
constexpr const char* kCastleWarRemainFiles[] = {"ui/siege_remain_vip0.vyu", "ui/siege_remain_none.vyu",
                                                 "ui/siege_remain_some.vyu"};
// The same id is registered as the stage record in SetUp, expected in request 1372 and sent back
// in answer 1373, so the three have to change together.
constexpr uint32_t kCastleWarStage = 20103;
constexpr uint32_t kCastleWarHeroTemplate = 1001;

// Stands in for the siege world map as play type 4. With empty load and unload steps,
// ChangePlay(4) can be called at the start of any case without touching assets.
class CastleWarMapPlay : public Game::BaseGamePlay {
public:
    CastleWarMapPlay() : BaseGamePlay(4) {}
    // Shares the scene of the started game instead of building one. SetUp does this before
    // registering the play, so the scene is already there when ChangePlay makes the play current.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

// The siege warfare play: loading it makes the battle current without a battle scene.
class CastleWarBattlePlay : public Game::BaseGamePlay {
public:
    CastleWarBattlePlay() : BaseGamePlay(9) {}
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

class CastleWarTest : public GuildScreensGame {
protected:
    void SetUp() override {
        GuildScreensGame::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before going on with a half-started game.
        if (HasFatalFailure()) {
            return;
        }
        Add(kCastleWarBoxUI, kCastleWarBoxFile,
            LNode("castle_war_box", "", {Text("txt_error_title"), Text("txt_error_msg")}));
        // UI ids 504 to 506 follow the order of kCastleWarRemainFiles, so the array index is also
        // the popup number that TakeRemainPopup returns.
        for (uint32_t i = 0; i < 3; ++i) {
            Add(504 + i, kCastleWarRemainFiles[i],
                LNode("siege_remain_" + std::to_string(i), "",
                      {Text("txt_siege_remain_count"), Text("txt_siege_remain_unlimited")}));
        }
        // The one stage these tests register in this table. The "unknown stage" case relies on 999
        // having no record here.
        m_master.Add(14).U32(0, kCastleWarStage).I16(118, 0);
        StartGuild();
        if (HasFatalFailure()) {
            return;
        }
        Engine::PointerTo<CastleWarMapPlay> map;
        map.Create()->UseScene(M().GetScene());
        Game::PlayModuleManager::GetInstance().SetPlay(4, map);
        Engine::PointerTo<CastleWarBattlePlay> battle;
        battle.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(9, battle);
        Game::PlayModuleManager::GetInstance().ChangePlay(4, false, false, true);
        // Starting the game may already have reached the bridge. Clearing both lists lets a test
        // count its own calls and alerts from zero.
        TestSupport::Bridge().calls.clear();
        TestSupport::Bridge().messageBoxes.clear();
    }

    static Game::SiegeInfo& Siege() { return Game::GameManager::GetInstance().GetSiegeInfo(); }

    // The message of the open castle-war box (closed again), "" when none is open.
    std::string TakeCastleWarBox(const char* title = "System") {
        NodeRef box = OpenRoot(kCastleWarBoxFile);
        if (!box) {
            return "";
        }
        // A null title skips the title check, for a message whose box title is not part of the
        // expectation.
        if (title != nullptr) {
            EXPECT_EQ(TextOf(box->FindNode("txt_error_title", true)), title);
        }
        // The text is read before the box is closed, and closing it keeps this message from being
        // taken again by the next case.
        const std::string shown = TextOf(box->FindNode("txt_error_msg", true));
        Game::Action::CloseUIFile(box);
        return shown;
    }
    // Which extra-entry popup is open (closed again): 0 VIP 0, 1 none left, 2 some left, -1 none.
    int TakeRemainPopup() {
        int open = -1;
        for (int i = 0; i < 3; ++i) {
            // The inner loop closes repeated copies of the same popup too. Should different popups
            // be open together, the one with the highest index is reported.
            while (NodeRef root = OpenRoot(kCastleWarRemainFiles[i])) {
                open = i;
                Game::Action::CloseUIFile(root);
            }
        }
        return open;
    }

    // The siege entry answer: stage, wave count, deck index and `records` wave records, record i filled
    // with the byte i + 1 after its unit count.
    static PacketBuilder EntryAnswer(uint32_t stage, uint32_t waves, uint8_t deck, int records) {
        // The packet is a 29-byte head followed by 324 bytes per record, so three records give 29
        // + 972 = 1001 bytes.
        PacketBuilder answer(1373, 29 + 324 * static_cast<size_t>(records));
        // Byte 6 is the count of free entries left, 2 unless a test overwrites it. The wave count
        // is written separately from the number of records, so a test can announce more waves than
        // it sends.
        answer.U8(6, 2).U32(7, stage).U32(11, waves).U8(15, deck);
        for (int i = 0; i < records; ++i) {
            // Record 0 starts at byte 29, record 1 at 353 and record 2 at 677.
            const size_t at = 29 + 324 * static_cast<size_t>(i);
            answer.U32(at, 1);
            // The fill starts after the four bytes of the unit count. Byte 4 of a copied record
            // therefore tells which record it came from: 1 for the first, 2 for the second.
            for (size_t b = 4; b < 324; ++b) {
                answer.U8(at + b, static_cast<uint8_t>(i + 1));
            }
        }
        return answer;
    }
};

TEST_F(CastleWarTest, TheEntryChecksRunInOrderAndTheLastSendsTheRequest) {
    struct Case {
        const char* name;
        uint32_t guild;
        bool hero;
        int32_t entries;
        bool guardRecent; // an entry was sent within the last 3 s
        const char* box;  // message of the box shown
        const char* title;
        // The value expected from TakeRemainPopup, where -1 means that no popup opened.
        int popup;
        bool sent;
    };
    // The first row fails all four checks at once, and each following row clears one more. The
    // message shown then proves the order: guild, hero, entries left, request guard.
    const Case cases[] = {
        {"no guild and no hero", 0, false, 0, true, "err_msg_siege_not_join_guild", "System", -1, false},
        {"no hero", 7, false, 0, true, "err_msg_siege_hero_count_zero", "System", -1, false},
        {"no entry, guard busy", 7, true, 0, true, "", "", 0, false},
        {"guard busy", 7, true, 2, true, "system_again_try", nullptr, -1, false},
        {"sent", 7, true, 2, false, "", "", -1, true},
        // Only a count of exactly 0 opens the purchase popup; the server judges any other count.
        {"negative count sent", 7, true, -1, false, "", "", -1, true},
    };
    GCHero* hero = MakeHero(91, kCastleWarHeroTemplate);
    // Castle levels count from 1 and siegeLevels from 0, so level 3 uses index 2. Together with
    // the value 2 there, the request must name level 3 and kCastleWarStage.
    Siege().currentLevel = 3;
    Siege().siegeLevels[2] = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().SetGuildIndex(c.guild);
        if (c.hero) {
            User().GetDeck(0)->SetHero(1, hero);
        } else {
            User().GetDeck(0)->RemoveHero(1);
        }
        User().SetCurrentDeckIndex(0);
        Siege().remainingEntries = c.entries;
        // Ten seconds outlast the 3 s guard that an earlier case may have started, so each case
        // sets the guard's state for itself.
        PassSeconds(10);
        if (c.guardRecent) {
            // Asking is what starts the guard: this call is granted, and the same question from
            // the entry check moments later is refused. It has to come after the wait above, or it
            // could be refused itself.
            ASSERT_TRUE(M().IsRequestAllowed(5, 3));
        }
        // Drops whatever the setup steps queued, so the requests taken later come from the entry
        // command.
        TakeRequests();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Siege CheckAndSend.", {});
        EXPECT_EQ(TakeCastleWarBox(c.title), c.box);
        EXPECT_EQ(TakeRemainPopup(), c.popup);
        const std::vector<Bytes> sent = TakeRequests();
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(IdOf(sent[0]), 1372);
        EXPECT_EQ(SizeOf(sent[0]), 33);
        EXPECT_EQ(sent[0].size(), 33u);
        EXPECT_EQ(GPWire::LoadU32(sent[0].data() + 6), 3u) << "castle level";
        EXPECT_EQ(GPWire::LoadU32(sent[0].data() + 10), kCastleWarStage);
    }
}

TEST_F(CastleWarTest, EachResultCodeShowsItsMessageOrPopup) {
    struct Case {
        uint32_t code;
        // Wider than the 32-bit code in the answer, so that -1 can mark a case without an answer
        // and not clash with a real value.
        int64_t subCode; // -1: no answer
        const char* box;
        int popup;
        const char* bridgeCall;
    };
    const Case cases[] = {
        {501, -1, "err_msg_ca_WrongStageTemplateID", -1, nullptr},
        {502, -1, "err_msg_ca_InvalidDeckInfo", -1, nullptr},
        {503, -1, "err_msg_ca_EmptyDeck", -1, nullptr},
        {504, -1, "err_msg_ca_InvalidCastle", -1, nullptr},
        {505, -1, "err_msg_ca_NotStartCA", -1, nullptr},
        {506, -1, "err_msg_ca_NotBelongToGuild", -1, nullptr},
        {508, -1, "err_msg_ca_WrongStepInfo", -1, nullptr},
        {510, -1, "err_msg_ca_FailedToCAReward", -1, nullptr},
        {511, -1, "err_msg_ca_CannotCAReward", -1, nullptr},
        {512, -1, "err_msg_ca_NotYetinProgress", -1, nullptr},
        {513, -1, "err_msg_ca_NeedCrystal", -1, nullptr},
        {509, -1, "509", -1, nullptr},
        {515, -1, "515", -1, nullptr},
        {507, -1, "", 0, nullptr},
        {514, -1, "", 0, nullptr},
        {800, -1, "800", -1, nullptr},
        {800, 2, "err_msg_ca_NotEnoughCrystal", -1, nullptr},
        {800, 7, "err_msg_corra_7", -1, nullptr},
        {800, 3, "", -1, "NativeRefreshMoorloToken"},
    };
    // Just long enough for the sub code, which occupies bytes 10 to 13.
    uint8_t answer[14] = {};
    // Starts at 5 so that the 0 expected after the loop shows a real change.
    User().SetDailyCount(4, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << "/" << c.subCode);
        TestSupport::Bridge().calls.clear();
        GPWire::StoreU32(answer + 10, c.subCode < 0 ? 0 : static_cast<uint32_t>(c.subCode));
        Siege().ShowCastleWarResult(c.code, c.subCode < 0 ? nullptr : answer);
        EXPECT_EQ(TakeCastleWarBox(), c.box);
        EXPECT_EQ(TakeRemainPopup(), c.popup);
        // The bridge calls are cleared for each case, so a count of 1 belongs to this code alone.
        if (c.bridgeCall != nullptr) {
            EXPECT_EQ(TestSupport::Bridge().CallsNamed(c.bridgeCall).size(), 1u);
        }
    }
    EXPECT_EQ(User().GetDailyCount(4), 0) << "514 at VIP 0: the day's purchases at the grade's maximum, 0";

    // A restriction pauses the game and ends it through the native alert.
    Siege().ShowCastleWarResult(901, nullptr);
    EXPECT_EQ(TakeCastleWarBox(), "");
    // The loop above clears the bridge's calls but not its message boxes. A size of 1 therefore
    // also shows that none of the codes in the table raised a native alert.
    ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    EXPECT_EQ(TestSupport::Bridge().messageBoxes[0].firstButton, "msgbox_ok_btn");
    EXPECT_EQ(TestSupport::Bridge().messageBoxes[0].secondButton, "");
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes[0].exitAfter);
}

TEST_F(CastleWarTest, AnAcceptedEntryPlacesTheHeroesCopiesTheWavesAndLoadsTheSiegeWarfare) {
    GCHero* hero = MakeHero(91, kCastleWarHeroTemplate);
    // Deck 1 is in use when the answer arrives and deck 3 is the one the answer names. The hero is
    // placed by deck 1's formation, while the verification sum is taken from deck 3.
    User().GetDeck(1)->SetHero(2, hero);
    // The answer's deck holds the hero as well, so its verification sum is not zero.
    User().GetDeck(3)->SetHero(2, hero);
    // Formation kind 2, number 1: the hero's slot (the second) at x 5, z 2.
    GPFormationPosition::Values places{};
    // Each slot has an x and z pair, so the second slot uses indexes 2 and 3.
    places[2] = 5.0f;
    places[3] = 2.0f;
    ASSERT_TRUE(GPFormationPositionTable::GetInstance().AddPosition(2, places));
    User().GetDeck(1)->SetFormation(1);
    GCGame* stage = GCClientManager::GetInstance().GetStageState();
    ASSERT_NE(stage, nullptr);
    struct Case {
        const char* name;
        uint32_t stage;
        uint32_t waves;
        int records;
        // The user's speed setting, not the factor itself: settings 1, 2 and 3 are expected to
        // give game speeds 1.0, 2.0 and 4.0.
        uint8_t speed;
        bool occupied; // an earlier battle's record in slot 0
        bool starts;
        double gameSpeed;
        // Waves expected in the slots, which is limited by the records sent: two announced waves
        // with one record fill one slot.
        int copied;
        uint8_t timeLimit;
        // The play value expected from the time limit byte: 1 gives 60 and 0 gives 0.
        uint32_t levelValue;
    };
    const Case cases[] = {
        {"unknown stage", 999, 1, 1, 1, false, false, 0.0, 0, 1, 60},
        {"no waves", kCastleWarStage, 0, 0, 1, false, true, 1.0, 0, 0, 0},
        {"four waves, three records", kCastleWarStage, 4, 3, 2, true, true, 2.0, 3, 1, 60},
        {"two waves, one record", kCastleWarStage, 2, 1, 3, false, true, 4.0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the slots first, so a record left by the previous case cannot pass for a copied
        // one.
        for (int i = 0; i < GCGame::kWaveSlotCount; ++i) {
            stage->DeleteSiegeWaveData(i);
        }
        // The slot then holds a record that the answer has to replace; the check of byte 4 below
        // would not find the value 1 otherwise.
        if (c.occupied) {
            *stage->GetSiegeWaveSlot(0) = new GPWeekDungeonWaveData();
        }
        Game::PlayModuleManager::GetInstance().ChangePlay(4, false, false, true);
        User().SetCurrentDeckIndex(1);
        User().SetBattleSpeed(c.speed);
        User().SetPlayMode(0);
        // These starting values differ from the results expected of an accepted entry, so a step
        // that was skipped shows up as an old 3, 0.0 or 7.
        M().SetBattleMode(3);
        M().SetGameSpeed(0.0);
        stage->SetPlayValue(7);
        stage->SetDeckVerificationSum(7);
        Deliver(EntryAnswer(c.stage, c.waves, 3, c.records).U8(20, c.timeLimit));
        EXPECT_EQ(User().GetCurrentDeckIndex(), 3) << "the answer's deck is in use";
        // The time limit and the verification sum of the deck that went in, whatever the stage.
        EXPECT_EQ(stage->GetPlayValue(), c.levelValue);
        EXPECT_EQ(stage->GetDeckVerificationSum(),
                  BattleTally::ComputeDeckVerification(User().GetCurrentDeck()));
        // Two sums over an empty deck could be equal as well, so the equality above means
        // something only when the sum is not zero.
        EXPECT_NE(stage->GetDeckVerificationSum(), 0u);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        // An unknown stage leaves the map current and the play mode at 0, although the deck, play
        // value and verification sum have already been taken over.
        if (!c.starts) {
            EXPECT_EQ(plays.GetCurrentPlayType(), 4u);
            EXPECT_EQ(User().GetPlayMode(), 0u);
            continue;
        }
        auto* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->GetTargetType(), 9u);
        EXPECT_EQ(stage->GetStageID(), kCastleWarStage);
        // The stage keeps at most three waves: an answer announcing four gives 3, one announcing
        // two gives 2 even with a single record.
        EXPECT_EQ(stage->GetWaveCount(), c.waves < 3 ? c.waves : 3u);
        EXPECT_EQ(stage->GetGameType(), 2u);
        EXPECT_FLOAT_EQ(stage->GetWaveOffsetX(), 10.0f);
        EXPECT_DOUBLE_EQ(M().GetGameSpeed(), c.gameSpeed);
        EXPECT_EQ(User().GetPlayMode(), 4u);
        EXPECT_EQ(M().GetBattleMode(), 4) << "the siege's return kind is the battle mode";
        // The hero of the deck in use before the answer, at full health behind its place.
        EXPECT_EQ(hero->GetActionState(), 2);
        EXPECT_EQ(hero->GetHP(), hero->GetMaxHP());
        // The values fit the place at x 5 and the wave offset of 10: the hero stands at 5 - 10 =
        // -5 and its home is 5 + 10 = 15.
        EXPECT_FLOAT_EQ(hero->GetPositionX(), -5.0f);
        EXPECT_FLOAT_EQ(hero->GetHomePositionX(), 15.0f);
        EXPECT_FLOAT_EQ(hero->GetPositionZ(), 2.0f);
        for (int i = 0; i < GCGame::kWaveSlotCount; ++i) {
            GPWeekDungeonWaveData* wave = *stage->GetSiegeWaveSlot(i);
            // Slots past the copied records must stay null, including a slot whose wave was
            // announced but came without a record.
            if (i >= c.copied) {
                EXPECT_EQ(wave, nullptr) << i;
                continue;
            }
            ASSERT_NE(wave, nullptr) << i;
            EXPECT_EQ(wave->GetBytes()[4], i + 1) << "wave " << i << " holds the answer's record";
        }
    }
}

TEST_F(CastleWarTest, TheSiegesPlayClockRunsWhateverTheLastBattleLeft) {
    Engine::PointerTo<Game::BaseGamePlay> battle = Game::PlayModuleManager::GetInstance().GetPlay(9);
    ASSERT_NE(battle.Get(), nullptr);
    // A stage battle's last wave leaves the battle finished; no siege wave marks it.
    for (const bool earlierBattleFinished : {false, true}) {
        SCOPED_TRACE(earlierBattleFinished);
        Game::PlayModuleManager::GetInstance().ChangePlay(4, false, false, true);
        // Set after the play change and before the answer, so the entry itself has to cope with
        // the flag of the earlier battle.
        M().SetBattleFinished(earlierBattleFinished);
        Deliver(EntryAnswer(kCastleWarStage, 1, 3, 1));
        // Both rounds use the same play object, so the test compares the difference and not the
        // total time.
        const double before = battle->GetPlayTime();
        battle->Update(0.25, 0.25, 0, 0);
        EXPECT_DOUBLE_EQ(battle->GetPlayTime() - before, 0.25);
    }
}

TEST_F(CastleWarTest, FromTheSiegeMapTheEntryCommandAndItsAnswerLoadTheSiegeWarfare) {
    User().SetGuildIndex(7);
    User().GetDeck(0)->SetHero(1, MakeHero(91, kCastleWarHeroTemplate));
    User().SetCurrentDeckIndex(0);
    Siege().currentLevel = 3;
    Siege().siegeLevels[2] = 2;
    Siege().remainingEntries = 1;
    TakeRequests();
    Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Siege CheckAndSend.", {});
    const Bytes request = SentOne();
    EXPECT_EQ(IdOf(request), 1372);
    EXPECT_EQ(request.size(), 33u);
    // A failed EXPECT does not stop the test, so this guards the read of bytes 10 to 13 below.
    ASSERT_GE(request.size(), 14u);
    EXPECT_EQ(GPWire::LoadU32(request.data() + 10), kCastleWarStage);

    Deliver(EntryAnswer(kCastleWarStage, 1, 0, 1));
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    EXPECT_EQ(plays.GetCurrentPlayType(), Game::PlayModuleManager::kPlayLoading);
    auto* loading = dynamic_cast<Game::LoadingPlay*>(plays.GetLoadingPlay().Get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetTargetType(), 9u);
    // The count was 1 before the entry and the answer carries 2, so the value can only have come
    // from the answer.
    EXPECT_EQ(Siege().remainingEntries, 2) << "the answer's entries left";
}

// The entry answer's count of free entries left is what the next entry check weighs.
TEST_F(CastleWarTest, TheEntryAnswersFreeEntriesDecideTheNextEntry) {
    User().SetGuildIndex(7);
    User().GetDeck(0)->SetHero(1, MakeHero(91, kCastleWarHeroTemplate));
    User().SetCurrentDeckIndex(0);
    Siege().currentLevel = 3;
    Siege().siegeLevels[2] = 2;
    struct Case {
        uint8_t entries;
        bool sent; // otherwise the purchase popup opens
    };
    // remainingEntries is not set by hand here; the answer delivered in each round supplies it.
    // Three entries let the request go out, zero opens popup 0 and sends nothing.
    for (const Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE(static_cast<int>(c.entries));
        PacketBuilder answer = EntryAnswer(kCastleWarStage, 1, 0, 1);
        answer.U8(6, c.entries);
        Deliver(answer);
        // Back on the siege map after the battle.
        Game::PlayModuleManager::GetInstance().ChangePlay(4, false, false, true);
        // Lets the entry guard run out, so that the count of entries alone decides the outcome.
        PassSeconds(10);
        TakeRequests();
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "Siege CheckAndSend.", {});
        EXPECT_EQ(TakeRemainPopup(), c.sent ? -1 : 0);
        const std::vector<Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(IdOf(sent[0]), 1372);
        }
    }
}

} // namespace

} // namespace GuildScreensTests
