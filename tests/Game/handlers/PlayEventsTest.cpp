// The play events of the handlers that build and change a battle, seen by a recording play: the handlers
// enter their play through the real loading play, which hands the events of the battle being built to it.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/LoadingPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/DataPath.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/GLTest.h"
#include "devworld/TempDir.h"

namespace {

// Here the handlers are checked by the calls they make on a play, not by the records they change.
// Two recorders stand in for the preview and raid plays and write each call down as a short text,
// while the loading play between them and the handlers is the real one. A packet that starts a
// battle makes the loading play current, which passes the calls on to the play being loaded; after
// MakeCurrent the handlers reach the recorder as the current play. The expected lists are compared
// whole, so both the calls and their order count.
constexpr uint32_t kEventsHero = 1001;
constexpr uint32_t kEventsBoss = 1002;
constexpr uint32_t kEventsDummy = 1101;
constexpr uint32_t kEventsRaidStage = 9001;
// The recorders have to be registered under the very types the handlers switch to, 14 for the
// preview and 17 for the raid; under other numbers they would hear nothing.
constexpr Game::PlayType kEventsPreviewPlay = 14;
constexpr Game::PlayType kEventsRaidPlay = 17;

// A battle play that notes the game events it is sent, in order.
class EventRecordingPlay : public Game::BaseBattlePlay {
public:
    explicit EventRecordingPlay(Game::PlayType type) : BaseBattlePlay(type) {}

    // Loading, updating and drawing do nothing, so the recorder needs no models or textures and
    // only the events leave a trace.
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}

    void SetLocalUser(GCLocalUser* user) override { Note(user != nullptr ? "user" : "no user"); }
    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* at) override {
        Note(std::string(owner != nullptr ? "hero " : "unowned hero ") + Id(hero) + Where(at));
    }
    void AddUnitCharacter(GPMoveObject* unit, const Engine::Vector3<float>* at) override {
        Note("unit " + Id(unit) + Where(at));
    }
    void RemoveUnitCharacter(uint64_t uid) override { Note("remove unit " + std::to_string(uid)); }
    void RemoveAllHeroCharacters(uint32_t userIndex) override {
        Note("remove heroes of " + std::to_string(userIndex));
    }
    void OnClearStageReward(int value) override { Note("clear reward " + std::to_string(value)); }
    void ShowRaidItemMadeResult(int kind, int item) override {
        Note("raid item " + std::to_string(kind) + " " + std::to_string(item));
    }

    // Grows until a test clears it. Tests clear it between steps so that each comparison sees only
    // the events of the last packet.
    std::vector<std::string> events;

private:
    void Note(const std::string& event) { events.push_back(event); }
    // Uses the template ID instead of the uid, so the expected texts can be written down in
    // advance. Two heroes of the same template read the same.
    static std::string Id(const GPMoveObject* record) {
        return record != nullptr ? std::to_string(record->GetTemplateID()) : "none";
    }
    static std::string Where(const Engine::Vector3<float>* at) {
        if (at == nullptr) {
            return " nowhere";
        }
        // %g prints six significant digits, which hides the rounding of a float: -1.2f comes out
        // as -1.2 and 0 as plain 0. The expected texts rely on that.
        char text[64];
        std::snprintf(text, sizeof text, " at (%g, %g, %g)", at->x, at->y, at->z);
        return text;
    }
};

// The engine's references make their objects without arguments.
template <Game::PlayType kType> class EventRecordingPlayOf : public EventRecordingPlay {
public:
    EventRecordingPlayOf() : EventRecordingPlay(kType) {}
};

class PlayEventsTest : public TestSupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // A failed ASSERT in the base class only returns from the base SetUp. Without this check
        // the set-up would carry on with no GL to work with.
        if (HasFatalFailure()) {
            return;
        }
        // The data directory and the resource folder are set before the load, because the master
        // data is asked for by its bare name and found at res/events.mdb below the temporary
        // folder.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_data.Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
        // The pools the battle plays switch to strong caching when they load.
        Game::ResourceManager::GetInstance()->Initialize();
        MasterData::MasterDataWriter writer;
        MasterData::AddHero(writer, kEventsHero);
        MasterData::AddHero(writer, kEventsBoss);
        MasterData::AddHero(writer, kEventsDummy);
        MasterData::AddStage(writer, kEventsRaidStage, 0, 1);
        ASSERT_TRUE(writer.Write(m_data.File("res/events.mdb")));
        ASSERT_TRUE(GPMDBManager::GetInstance().Load("events.mdb"));
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_user = GCClientManager::GetInstance().GetUser();
        ASSERT_NE(m_user, nullptr);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        // The real loading play and both recorders are registered before any packet is delivered,
        // as the handlers change the play while the packet is being handled.
        Engine::PointerTo<Game::LoadingPlay> loading;
        loading.Create();
        plays.SetPlay(Game::LoadingPlay::kType, loading);
        Engine::PointerTo<EventRecordingPlayOf<kEventsPreviewPlay>> preview;
        preview.Create();
        plays.SetPlay(kEventsPreviewPlay, preview);
        Engine::PointerTo<EventRecordingPlayOf<kEventsRaidPlay>> raid;
        raid.Create();
        plays.SetPlay(kEventsRaidPlay, raid);
    }

    // Gives null if the play under that type is not a recorder, for example the loading play. The
    // play manager holds the play; the pointer is only borrowed.
    EventRecordingPlay* Recorder(Game::PlayType type) {
        return dynamic_cast<EventRecordingPlay*>(Game::PlayModuleManager::GetInstance().GetPlay(type).Get());
    }

    // True means queued, not accepted. The packet has been handled by the time this returns, so
    // the recorders can be read at once.
    bool Deliver(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        const bool queued =
            GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        m_manager.ProcessReceivedPackets();
        return queued;
    }

    // The loading play has handed over to `type`.
    static void MakeCurrent(Game::PlayType type) {
        Game::PlayModuleManager::GetInstance().ChangePlay(type, false, false, true);
    }

    TestSupport::TempDir m_data;
    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GCLocalUser* m_user = nullptr;
};

TEST_F(PlayEventsTest, TheSkillPreviewBuildsItsHeroAndDummyInThePlayBeingLoaded) {
    ASSERT_TRUE(Deliver(PacketBuilder(3559, 10).U32(6, kEventsHero), GCPacketSource::Local));
    // The current play is still the loading one, yet the events below are already in the preview
    // play: the loading play has passed them on instead of keeping them.
    EXPECT_EQ(Game::PlayModuleManager::GetInstance().GetCurrentPlayType(), Game::LoadingPlay::kType);
    EventRecordingPlay* preview = Recorder(kEventsPreviewPlay);
    ASSERT_NE(preview, nullptr);
    // The user must come first, then the hero, then the dummy. The two stand on one line, 24.5 -
    // 18.5 = 6 apart.
    EXPECT_EQ(preview->events, (std::vector<std::string>{"user", "hero 1001 at (18.5, 0, -1.2)",
                                                         "unit 1101 at (24.5, 0, -1.2)"}));
    EXPECT_TRUE(Recorder(kEventsRaidPlay)->events.empty());

    // A leaving unit leaves the play it is shown in.
    MakeCurrent(kEventsPreviewPlay);
    preview->events.clear();
    // The uid is read before the packet goes out, because the unit is no longer in its pool
    // afterwards.
    const uint64_t dummy = m_user->GetGuestUnit()->GetUID();
    ASSERT_TRUE(Deliver(PacketBuilder(230, 14).U64(6, dummy), GCPacketSource::Local));
    EXPECT_EQ(preview->events, std::vector<std::string>{"remove unit " + std::to_string(dummy)});
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(dummy, true), nullptr);
}

PacketBuilder RaidStartPacket(uint32_t bossTemplate, uint32_t raidID) {
    PacketBuilder p(3407, 1019);
    p.U32(6, kEventsRaidStage).U16(15, 3).U16(17, 30).U32(995, 321).U32(999, raidID).U64(1011, 88);
    // One unit in wave 0: the count at 19 and the unit's template at 23.
    p.U32(19, 1).U32(23, bossTemplate).U16(23 + 5, 12);
    return p;
}

TEST_F(PlayEventsTest, TheRaidBattleAddsItsDeckAndBossThenTheSecondPhaseReplacesTheHeroes) {
    // A hero in the raid deck (4) and one in the helper deck (5); the raid 55 in the list.
    PacketBuilder heroes(250, 10 + 2 * 31);
    heroes.U32(6, 2);
    for (int i = 0; i < 2; ++i) {
        // Entries of 31 bytes from offset 10, so the second hero starts at 41. The uids are 901
        // and 902, and the 1 at +27 adds the hero.
        heroes.U64(10 + 31 * i, 901 + i)
            .U32(10 + 31 * i + 8, kEventsHero)
            .U16(10 + 31 * i + 13, 3)
            .U32(10 + 31 * i + 27, 1);
    }
    ASSERT_TRUE(Deliver(heroes));
    GCHero* first = GCHeroPool::GetInstance().Find(901, true);
    GCHero* second = GCHeroPool::GetInstance().Find(902, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(m_user->GetDeck(4)->AddHero(1, first), 1);
    ASSERT_EQ(m_user->GetDeck(5)->AddHero(1, second), 1);
    PacketBuilder list(3401, 10 + 75);
    // One raid that is not rare, with index 55 and 5000 hit points. It has to be in the list
    // before the boss step, which finds its raid by the ID given in the battle start.
    list.U8(6, 0).U8(7, 1).U16(8, 1).U32(10, 55).U32(10 + 62, 1).U32(10 + 66, 5000);
    ASSERT_TRUE(Deliver(list));

    ASSERT_TRUE(Deliver(RaidStartPacket(kEventsBoss, 55)));
    // The battle start brings in the user and the raid deck; the boss comes only with this second
    // packet from the client itself.
    ASSERT_TRUE(Deliver(PacketBuilder(3409, 6), GCPacketSource::Local));
    EventRecordingPlay* raid = Recorder(kEventsRaidPlay);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->events,
              (std::vector<std::string>{"user", "hero 1001 at (0, 0, 0)", "unit 1002 at (0.1, 0, 0)"}));

    MakeCurrent(kEventsRaidPlay);
    raid->events.clear();
    ASSERT_TRUE(Deliver(PacketBuilder(3410, 6), GCPacketSource::Local));
    // The first party is taken out before the hero of deck 5 goes in. The other way round, the
    // removal would take the new hero along, since it clears every hero of that user.
    EXPECT_EQ(raid->events,
              (std::vector<std::string>{"remove heroes of " + std::to_string(m_user->GetUserIndex()),
                                        "hero 1001 at (0, 0, 0)"}));

    // The reward and the crafting answers reach the current play too.
    raid->events.clear();
    // Only the sizes and packet numbers matter here. The values that reach the play are 0, so the
    // test checks that the calls arrive, and in which order.
    ASSERT_TRUE(Deliver(PacketBuilder(3412, 34)));
    ASSERT_TRUE(Deliver(PacketBuilder(3424, 6)));
    EXPECT_EQ(raid->events, (std::vector<std::string>{"clear reward 0", "raid item 0 0"}));
    EXPECT_TRUE(Recorder(kEventsPreviewPlay)->events.empty());
}

} // namespace
