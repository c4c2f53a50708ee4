// The locally worked-out skill result (610), the death reports (740) and the deck after a battle result, on
// master data written to a file, the real pools, decks and stage state, read back from the received queue and
// a recording play made current in the real manager.
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPItem.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/BattleTally.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <string>
#include <vector>

namespace {

using MasterData::MasterDataWriter;

// Stands in as the current play and logs the calls it gets as short strings in arrival order, so a
// test can compare both what reached the play and in which sequence.
class LocalSkillPlay : public Game::BaseGamePlay {
public:
    // Heroes and units use their uid as object index, so target 31 shows up in the log as "dead
    // 31". The narrowing to int keeps this readable for small uids only.
    int FindHeroObject(long long uid) override { return static_cast<int>(uid); }
    int FindUnitObject(long long uid) override { return static_cast<int>(uid); }
    void OnCharacterDead(int index, int) override { calls.push_back("dead " + std::to_string(index)); }
    void OnCharacterStunBegin(int index, bool looping) override {
        calls.push_back("stun " + std::to_string(index) + " " + std::to_string(looping));
    }
    // Only the index and the effect number are logged, as in "effect 31 501"; a changed position
    // or duration would not fail a test here.
    void OnCharacterAddEffect(int index, int, int effect, const Engine::Vector3<float>&, bool, int,
                              float) override {
        calls.push_back("effect " + std::to_string(index) + " " + std::to_string(effect));
    }
    // The hero is dereferenced unchecked, so the caller has to pass one; user and position are
    // ignored.
    void AddCharacter(GCUser*, GPMoveObject* hero, const Engine::Vector3<float>*) override {
        calls.push_back("add " + std::to_string(hero->GetUID()));
    }
    void RemoveCharacter(uint32_t, uint64_t uid) override {
        calls.push_back("remove " + std::to_string(uid));
    }
    std::vector<std::string> calls;
};

// Caster and target have different uids so that the uid in a result entry tells which of the two
// it was written for.
constexpr uint64_t kCaster = 1;
constexpr uint64_t kTarget = 31;

class LocalBattleStepsTest : public MasterData::MasterDataTest {
protected:
    // Hero template 600 + k runs skill 700 + k (active skill 1) and 800 + k (active skill 2, no modules);
    // the modules of skill 700 + k have the kinds given. Both skills hit at indexes 0 and 2; the hit flag
    // bytes are 8 and 9.
    static void AddCase(MasterDataWriter& w, int k, std::vector<int16_t> kinds, uint8_t byte8,
                        uint8_t byte9) {
        // For k = 3 this gives hero 603 with skills 703 and 803.
        const uint32_t hero = 600 + k;
        MasterData::AddHero(w, hero).U32(269, 700 + k).U32(273, 800 + k);
        MasterData::AddSkill(w, 700 + k);
        MasterData::AddSkill(w, 800 + k);
        for (size_t i = 0; i < kinds.size(); ++i) {
            // Each module gets its own id: k = 6 with two kinds writes 9060 and 9061, both tied to
            // skill 706. More than ten kinds for one k would run into the ids of the next.
            MasterData::AddAbnormal(w, 9000 + 10 * k + static_cast<uint32_t>(i), 700 + k, 0)
                .I16(12, kinds[i]);
        }
        // Both skills get a row under the same hero, so slot 2 finds its hit values too. The
        // values 5 lie at offsets 26 and 34, which are indexes 0 and 2 of four-byte steps from 26.
        for (uint32_t skill : {700u + k, 800u + k}) {
            w.Add(13)
                .U32(0, hero)
                .I32(4, static_cast<int32_t>(skill))
                .U8(8, byte8)
                .U8(9, byte9)
                .I32(26, 5)
                .I32(34, 5);
        }
    }

    // The rows have to be written before Load, and play 7 has to be registered before ChangePlay
    // can make it current. Each test gets a new play, so its log starts empty.
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterDataWriter w;
        AddCase(w, 0, {6}, 0, 0);
        AddCase(w, 1, {5}, 1, 0);
        AddCase(w, 2, {2}, 1, 1);
        AddCase(w, 3, {4}, 1, 0);
        AddCase(w, 4, {7}, 1, 0);
        AddCase(w, 5, {99}, 1, 0);
        // The special kind 5 is written ahead of the kill kind 6 on purpose: the expected calls
        // still begin with the kill, so the order cannot come from the rows.
        AddCase(w, 6, {5, 6}, 1, 0);
        // Hero 690 names a skill that does not exist.
        MasterData::AddHero(w, 690).U32(269, 12345);
        ASSERT_TRUE(Load(w));
        GCClientManager::GetInstance().CreateUser();
        GCPacketParser::GetInstance().AllocateBuffers(8);
        Engine::PointerTo<LocalSkillPlay> play;
        m_play = play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(7, play);
        Game::PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
    }

    // Drains the received queue, oldest packet first, so a second call without new posts returns
    // an empty list.
    static std::vector<std::vector<uint8_t>> Posted() {
        std::vector<std::vector<uint8_t>> posted;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            // The bytes are copied before the buffer goes back to the free pool, where it may be
            // reused.
            posted.emplace_back(buffer->bytes, buffer->bytes + buffer->length);
            parser.GetFreePool()->Push(buffer);
        }
        return posted;
    }

    // A plain pointer to the play registered in SetUp, kept for reading its log; it is valid only
    // while that play stays alive.
    LocalSkillPlay* m_play = nullptr;
};

// Runs one local result per case and checks the play's calls, the animation event flag and the
// packet. The hit flag comes out 1 when byte 8 is zero or byte 9 is set: hero 600 has 0 and 0 and
// gives 1, 601 has 1 and 0 and gives 0, 602 has 1 and 1 and gives 1.
TEST_F(LocalBattleStepsTest, TheLocalSkillResultFollowsTheSkillsModuleKinds) {
    struct Case {
        const char* name;
        uint32_t heroTemplate;
        int slot;
        // When false, nothing may be queued and the fields below are not compared, except the
        // calls.
        bool posted;
        uint64_t entryUid;
        uint32_t entryKind;
        uint32_t code;
        uint8_t hitFlag;
        // The animation event flag expected after the call; it stays set for the kill and special
        // kinds and is cleared for the other posted cases.
        bool flag;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"kill; a zero first byte sets the hit flag", 600, 1, true, kTarget, 0, 202, 1, true, {"dead 31"}},
        {"special", 601, 1, true, kTarget, 0, 111, 0, true, {"stun 31 1", "effect 31 501"}},
        {"effect on the caster; the second byte sets the flag", 602, 1, true, kCaster, 0, 0, 1, false, {}},
        {"effect on the target", 603, 1, true, kTarget, 0, 0, 0, false, {}},
        {"self alone", 604, 1, true, kCaster, 5, 0, 0, false, {}},
        {"no mark: a paired entry", 605, 1, true, kTarget, 0, 0, 0, false, {}},
        {"kill before special",
         606,
         1,
         true,
         kTarget,
         0,
         202,
         0,
         true,
         {"dead 31", "stun 31 1", "effect 31 501"}},
        {"slot 2 runs the second skill", 600, 2, true, kTarget, 0, 0, 1, false, {}},
        {"no skill template", 690, 1, false, 0, 0, 0, 0, false, {}},
    };
    GPMoveObject caster;
    caster.SetType(1);
    caster.SetUID(kCaster);
    GPMoveObject target;
    target.SetType(2);
    target.SetUID(kTarget);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_play->calls.clear();
        // Set again for each case, so a false afterwards can only come from this case's call.
        GCClientManager::GetInstance().SetAnimationEventFlag(true);
        caster.SetTemplateID(c.heroTemplate);

        PostLocalPacket610(&caster, &target, c.slot);

        const std::vector<std::vector<uint8_t>> posted = Posted();
        // Compared before the early continue, so the case without a skill template also proves
        // that the play was left alone.
        EXPECT_EQ(m_play->calls, c.calls);
        if (!c.posted) {
            EXPECT_TRUE(posted.empty());
            continue;
        }
        EXPECT_EQ(GCClientManager::GetInstance().GetAnimationEventFlag(), c.flag);
        ASSERT_EQ(posted.size(), 1u);
        // The view reads the bytes held in posted, which therefore has to outlive the packet
        // pointer.
        GPPacketView view(posted[0].data(), posted[0].size());
        const GPPacket610* packet = view.As<GPPacket610>();
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->GetObjectUID(), kCaster);
        EXPECT_EQ(packet->GetHitKind(), 11u);
        EXPECT_EQ(packet->GetHitFlag(), c.hitFlag);
        EXPECT_EQ(packet->GetEntryIndex(), 1);
        for (int group = 0; group < GPPacket610::kGroups; ++group) {
            const GPPacketDataSkillEffect* entry = packet->GetEntry(group, 0);
            ASSERT_NE(entry, nullptr);
            // Hits 0 and 2 have values; the others carry no entry.
            const bool hit = group == 0 || group == 2;
            EXPECT_EQ(entry->GetUID(), hit ? c.entryUid : 0u) << group;
            EXPECT_EQ(entry->GetEntryKind(), hit ? c.entryKind : 0u) << group;
            EXPECT_EQ(entry->GetCode(), hit ? c.code : 0u) << group;
        }
    }
}

// The first report is held back, and the report that completes the list releases both packets
// together, in the order the deaths were registered.
TEST_F(LocalBattleStepsTest, DeathReportsWaitForTheLastAwaitedAnimation) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    GPMoveObject first;
    first.SetType(2);
    first.SetUID(41);
    GPMoveObject second;
    second.SetType(1);
    second.SetUID(42);
    game->AddSkillDeadAnimationEnd(41, 2);
    game->AddSkillDeadAnimationEnd(42, 1);

    PostLocalPacket740(&first);
    EXPECT_TRUE(Posted().empty()) << "one death still runs";
    GPMoveObject stranger;
    stranger.SetUID(77);
    PostLocalPacket740(&stranger);
    EXPECT_TRUE(Posted().empty()) << "a death nobody awaits";

    PostLocalPacket740(&second);
    const std::vector<std::vector<uint8_t>> posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    // Little-endian layout: length 18, id 0x02E4 = 740, two zero bytes, the object type in four
    // bytes, then the uid in eight.
    EXPECT_EQ(posted[0], (std::vector<uint8_t>{18, 0, 0xE4, 2, 0, 0, 2, 0, 0, 0, 41, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(posted[1], (std::vector<uint8_t>{18, 0, 0xE4, 2, 0, 0, 1, 0, 0, 0, 42, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game->GetDeathAnimationCount(), 0);
    PostLocalPacket740(&second);
    EXPECT_TRUE(Posted().empty()) << "the list was emptied";
}

// Covers two separate restorations in one call: the helper in slot 2 gives way to the hero it
// replaced, and the substitute in slot 3 gives way to hero 4.
TEST_F(LocalBattleStepsTest, AfterTheResultTheHelperLeavesAndSubstitutionsEnd) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(8));
    // Uses EXPECT because a fatal assertion returns without a value and would not compile in a
    // lambda that returns the hero.
    const auto hero = [](uint64_t uid) {
        GCHero* h = GCHeroPool::GetInstance().Acquire(true);
        h->SetType(1);
        h->SetUID(uid);
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(h, true));
        return h;
    };
    GCHero* own = hero(1);
    GCHero* fallen = hero(2);
    GCHero* helper = hero(0x7FFFFFFFFFFFFF00ull);
    GCHero* substitute = hero(3);
    GCHero* substituted = hero(4);
    GPDeck* deck = user->GetCurrentDeck();
    // SetHero counts slots from 1 while GetHero counts from 0, so the hero set at 3 is read back
    // with GetHero(2).
    deck->SetHero(1, own);
    deck->SetHero(2, helper);
    deck->SetHero(3, substitute);
    user->SetWildCardHero(helper);
    user->SetReplacedHero(fallen);
    // The hero of slot 1 still holds a substitution: its bench puts hero 4 back in slot 3.
    own->IncAbnormalCount(30);
    // The substitution lists count from 0, so index 2 belongs to the deck's slot 3.
    user->SetAllySubstitute(2, substitute);
    user->SetAllyReplaced(2, substituted);

    clients.ApplyBattleResultToDeck();

    EXPECT_EQ(deck->GetHero(0), own);
    EXPECT_EQ(deck->GetHero(1), fallen);
    EXPECT_EQ(deck->GetHero(2), substituted);
    EXPECT_EQ(own->GetAbnormalCount(30), 0);
    // The helper and the substitute must be gone from the pool as well, not merely out of the
    // deck.
    EXPECT_EQ(GCHeroPool::GetInstance().Find(0x7FFFFFFFFFFFFF00ull, true), nullptr);
    EXPECT_EQ(GCHeroPool::GetInstance().Find(3, true), nullptr);
    EXPECT_EQ(user->GetWildCardHero(), nullptr);
    EXPECT_EQ(user->GetReplacedHero(), nullptr);
    EXPECT_EQ(user->GetAllySubstitute(2), nullptr);
    // Only the substitution reaches the play, the old character leaving before the new one is
    // added; the helper's exchange makes no call.
    EXPECT_EQ(m_play->calls, (std::vector<std::string>{"remove 3", "add 4", "dead 4"}));
}

TEST_F(LocalBattleStepsTest, TheDeckVerificationSumWrapsAt64Bits) {
    ASSERT_TRUE(GCHeroPool::GetInstance().Allocate(4));
    GCHero* first = GCHeroPool::GetInstance().Acquire(true);
    // This uid is 2^64 - 16, so adding the enchant of 5 and the second hero's uid of 20 already
    // passes the 64-bit limit.
    first->SetUID(0xFFFFFFFFFFFFFFF0ull);
    first->SetTemplateID(600);
    first->SetEnchant(5);
    ASSERT_TRUE(GCHeroPool::GetInstance().Add(first, true));
    GCHero* second = GCHeroPool::GetInstance().Acquire(true);
    second->SetUID(20);
    second->SetTemplateID(4242);
    second->SetEnchant(3);
    ASSERT_TRUE(GCHeroPool::GetInstance().Add(second, true));
    GPItem sword;
    sword.SetUID(100);
    sword.SetLevel(7);
    ASSERT_TRUE(second->SetEquipItem(2, &sword));
    GPDeck deck;
    deck.SetHero(1, first);
    deck.SetHero(4, second);

    // The template parts are taken from the same manager, so the test pins down the summing and
    // its wrap and not the table values. Item template 0 stands for the sword, which is given no
    // template here.
    const uint64_t templates =
        static_cast<uint64_t>(GPMDBManager::GetInstance().SumHeroTemplateValues(600)) +
        static_cast<uint64_t>(GPMDBManager::GetInstance().SumHeroTemplateValues(4242)) +
        static_cast<uint64_t>(GPMDBManager::GetInstance().SumItemTemplateValues(0));
    // 2^64 - 16 + 5 + 20 + 3 + 100 + 7 wraps to 119.
    EXPECT_EQ(BattleTally::ComputeDeckVerification(&deck), 119u + templates);
    EXPECT_EQ(BattleTally::ComputeDeckVerification(nullptr), 0u);
    // The sword is a local object while the hero belongs to the pool, so it is taken off before it
    // goes out of scope.
    second->ClearEquipItem(2);
}

} // namespace
