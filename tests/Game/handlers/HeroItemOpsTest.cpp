// The answers of the hero and item operations over a recording play made current in the real play manager.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/handlers/BattleStateFields.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

constexpr uint32_t kOpsWeapon = 5101;

// Notes the result popups the answers ask for.
class OpsResultPlay : public Game::BaseGamePlay {
public:
    // The unnamed float is not noted, so these tests say nothing about it.
    void ShowEnchantResult(int hero, int costume, bool up, int gain, float) override {
        Note("enchant", {hero, costume, up ? 1 : 0, gain});
    }
    void ShowUpgradeResult(int hero, int costume) override { Note("slot", {hero, costume}); }
    void ShowItemEnchantResult(int item, int level, bool last) override {
        Note("item enchant", {item, level, last ? 1 : 0});
    }
    void ShowItemUpgradeResult(int item, uint64_t uid, bool upgrade) override {
        // The text below keeps only an int of the uid, so the full 64 bits are stored separately
        // for comparing.
        upgradedUids.push_back(uid);
        Note("item upgrade", {item, static_cast<int>(uid), upgrade ? 1 : 0});
    }
    void ShowCombineResult(int hero, long long uid) override {
        Note("combine", {hero, static_cast<int>(uid)});
    }
    void ShowBreakLimitResult(int hero, int costume) override { Note("limit", {hero, costume}); }
    void ShowEvolutionResult(int hero) override { Note("evolve", {hero}); }

    std::vector<std::string> calls;
    std::vector<uint64_t> upgradedUids;

private:
    // Joins the name and the values with single spaces: "enchant" with 1001, 0, 1, 0 becomes
    // "enchant 1001 0 1 0", the form the expected strings use.
    void Note(const std::string& name, std::initializer_list<int> values) {
        std::string text = name;
        for (int v : values) {
            text += " " + std::to_string(v);
        }
        calls.push_back(text);
    }
};

class HeroItemOpsTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        Engine::PointerTo<OpsResultPlay> play;
        // The object is handed to the play manager below, and m_play is only a plain pointer to it
        // for reading the notes. It is usable as long as the manager keeps this play.
        m_play = play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(7, play);
        // The play has to be stored under 7 before it can be made current; only the current play
        // gets the popups that the answers ask for.
        Game::PlayModuleManager::GetInstance().ChangePlay(7, false, false, false);
    }
    // Fills the fixture's hook, so that the item table holds kOpsWeapon by the time the tests look
    // up its template for Equip.
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        // A weapon whose worn value shows in the hero's item attack.
        MasterData::AddItem(writer, kOpsWeapon).U8(84, 1).U16(85, 1).U32(87, 25);
    }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> calls;
        // Swapping empties the play's list, so each check sees only the calls since the last take.
        // Tests also call this just before delivering, to drop whatever their preparation caused.
        calls.swap(m_play->calls);
        return calls;
    }

    OpsResultPlay* m_play = nullptr;
};

TEST_F(HeroItemOpsTest, HeroEnchantSuccessAndFailureReportTheirGain) {
    struct Case {
        uint8_t success;
        int16_t newPoints;
        uint8_t expectedEnchant;
        int16_t expectedPoints;
        const char* call;
    };
    // The hero starts at enchant 2 with 300 points. Success raises the enchant to 3 and sets the
    // points to 0, whatever number was sent, here 999. On failure the sent points are kept and the
    // gain fits their change divided by 100: 480 - 300 = 180 gives 1, 201 - 300 = -99 gives 0.
    // Rounding down instead would turn -150 into -2 and -99 into -1.
    const Case cases[] = {
        {1, 999, 3, 0, "enchant 1001 0 1 0"},
        {0, 150, 2, 150, "enchant 1001 0 0 -1"}, // -150 truncates toward zero
        {0, 480, 2, 480, "enchant 1001 0 0 1"},
        {0, 201, 2, 201, "enchant 1001 0 0 0"},
    };
    for (const Case& c : cases) {
        GCHero* hero = AddHero(501, kHeroA);
        ASSERT_NE(hero, nullptr);
        hero->SetEnchant(2);
        hero->SetEnchantPoint(300);
        ASSERT_NE(AddHero(502, kHeroB), nullptr);
        // Something must be retained first, or the check for a saved length of 0 would prove
        // nothing.
        RetainRequest(2100, 67);
        TakeCalls();

        // The hero entries start at 31 and take 31 bytes each. There is room for two, so the next
        // count always sits at 31 + 62 = 93, even though only one entry is used. Five 16-byte
        // records follow it from 97.
        PacketBuilder answer(2101, 97 + 16 * 5);
        answer.U8(6, c.success)
            .U64(7, 501)
            .U8(15, 3)
            .U16(16, static_cast<uint16_t>(c.newPoints))
            .U64(18, 777);
        answer.U32(27, 1);
        // The last argument tells what happens to the hero: 2 takes it out of the pool, 1 adds it.
        HeroChange(answer, 31, 502, kHeroB, 2); // the consumed material
        answer.U32(93, 5);
        ASSERT_TRUE(Deliver(answer));

        EXPECT_EQ(hero->GetEnchant(), c.expectedEnchant) << c.call;
        EXPECT_EQ(hero->GetEnchantPoint(), c.expectedPoints) << c.call;
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{c.call}));
        EXPECT_EQ(GCHeroPool::GetInstance().Find(502, true), nullptr) << "the material leaves";
        EXPECT_EQ(m_user->GetInventory()->GetGold(), 777u);
        EXPECT_EQ(SavedLength(), 0u);
        if (c.success != 0) {
            // The snapshot must be taken before the hero is changed: it still reads 2 and 300
            // while the hero already has 3 and 0.
            EXPECT_EQ(m_manager.GetOperationSnapshot().enchantPoint, 300) << "values before the enchant";
            EXPECT_EQ(m_manager.GetOperationSnapshot().enchant, 2);
        }
        // Next case from a fresh hero.
        PacketBuilder removal(250, 10 + 31);
        removal.U32(6, 1);
        // Takes 501 out with an ordinary change packet, so that the next case can add a hero under
        // the same uid.
        HeroChange(removal, 10, 501, kHeroA, 2);
        ASSERT_TRUE(Deliver(removal));
    }

    // An unknown hero still takes the entries and the gold.
    ASSERT_NE(AddHero(503, kHeroB), nullptr);
    PacketBuilder unknown(2101, 97);
    // The length ends at 97, with the second count left unset, so there are no records after it.
    unknown.U64(7, 9999).U64(18, 5).U32(27, 1);
    HeroChange(unknown, 31, 503, kHeroB, 2);
    ASSERT_TRUE(Deliver(unknown));
    EXPECT_EQ(GCHeroPool::GetInstance().Find(503, true), nullptr);
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 5u);
    // Without a hero there is nothing to show, so no popup may appear even though the entries were
    // applied.
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(HeroItemOpsTest, SlotLimitCombineAndEvolutionApplyTheirEntries) {
    GCHero* hero = AddHero(511, kHeroA);
    ASSERT_NE(hero, nullptr);
    TakeCalls();

    PacketBuilder slot(2104, 35 + 31);
    slot.U64(6, 511).U8(14, 0x30).U64(27, 40);
    // The entry adds 512, which the combine below uses up.
    HeroChange(slot, 35, 512, kHeroB, 1);
    ASSERT_TRUE(Deliver(slot));
    EXPECT_EQ(hero->GetUnlockFlags(), 0x30);
    EXPECT_NE(GCHeroPool::GetInstance().Find(512, true), nullptr);

    PacketBuilder limit(2121, 29);
    limit.U64(6, 511).U16(14, 70).U64(16, 41).U8(24, 0x70);
    ASSERT_TRUE(Deliver(limit));
    EXPECT_EQ(hero->GetMaxLevel(), 70);
    EXPECT_EQ(hero->GetUnlockFlags(), 0x70);
    EXPECT_TRUE(m_manager.IsEnchantExtraLayer());

    // Combine: the last added entry names the new hero; the book marks it.
    PacketBuilder combine(2111, 123 + 52);
    combine.U32(22, kBookHeroA).U32(26, 3);
    // 511 and 512 leave and 513 arrives, which is why one hero is left. The hero pointer belongs
    // to 511 and is not read after this.
    HeroChange(combine, 30, 511, kHeroA, 2);
    HeroChange(combine, 61, 512, kHeroB, 2);
    HeroChange(combine, 92, 513, kBookHeroA, 1);
    combine.U32(123, kBookHeroA);
    ASSERT_TRUE(Deliver(combine));
    EXPECT_EQ(m_user->GetHeroCount(), 1);
    EXPECT_NE(GCHeroPool::GetInstance().Find(513, true), nullptr);
    EXPECT_TRUE(m_manager.IsCombineResultShown());
    EXPECT_TRUE(GCStageTable::GetInstance().IsFlag1Set(2, 6));

    PacketBuilder evolve(2131, 131 + 52);
    evolve.U32(22, kBookHeroB).U64(26, 99).U32(34, 2);
    // 513, made by the combine above, is consumed here, so the four operations of this test depend
    // on their order.
    HeroChange(evolve, 38, 513, kBookHeroA, 2);
    HeroChange(evolve, 69, 514, kBookHeroB, 1);
    evolve.U32(131 + 4, 1).U32(131 + 8, kBookHeroB);
    ASSERT_TRUE(Deliver(evolve));
    EXPECT_NE(GCHeroPool::GetInstance().Find(514, true), nullptr);
    EXPECT_TRUE(GCStageTable::GetInstance().IsFlag2Set(3, 0));
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 99u);

    // The notes are taken once at the end, which also checks that the popups came in the order of
    // the answers, one for each.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"slot 1001 0", "limit 1001 0", "combine 1011 513", "evolve 1012"}));
}

TEST_F(HeroItemOpsTest, ItemEnchantReequipsAWornItemAndKeepsTheNextTargetBelowTheLastLevel) {
    GCHero* hero = AddHero(521, kHeroA);
    ASSERT_NE(hero, nullptr);
    GPItem* weapon = AddItem(81, kOpsWeapon);
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(AddItem(82, kItemB), nullptr);
    ASSERT_NE(AddItem(83, kItemB), nullptr);
    const GPMDBItemTemplate* weaponTemplate = GPMDBManager::GetInstance().FindItemTemplate(kOpsWeapon);
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(kHeroA);
    // An item is either in the inventory list or in a hero's slot. It has to leave the list before
    // Equip, as it would after being worn in the game.
    ASSERT_EQ(m_user->GetInventory()->RemoveItem(81), weapon);
    ASSERT_TRUE(hero->Equip(2, weapon, weaponTemplate, heroTemplate, false, 0));
    const int32_t wornAttack = hero->GetItemAttack();
    EXPECT_GE(wornAttack, 25);
    TakeCalls();

    struct Case {
        uint8_t level;
        uint64_t material;
        bool target;
        const char* call;
    };
    // 5 is the last level: the popup then gets 1 as its last value and the item stops being the
    // enchant target. At 4 it stays the target. Each case uses up its own material.
    const Case cases[] = {{4, 82, true, "item enchant 5101 4 0"}, {5, 83, false, "item enchant 5101 5 1"}};
    for (const Case& c : cases) {
        // Starting without a target shows that the 81 seen after level 4 was set by this answer.
        m_manager.SetEnchantItem(0, 0, 0, 0);
        PacketBuilder answer(2161, 29 + 32);
        answer.U64(6, 81).U8(14, c.level).U16(15, 12).U64(21, 1000 + c.level);
        // An item entry takes 32 bytes, one more than a hero entry, and uses the same 2 for
        // leaving and 1 for arriving.
        ItemChange(answer, 29, c.material, kItemB, 2);
        ASSERT_TRUE(Deliver(answer));
        EXPECT_EQ(weapon->GetLevel(), c.level);
        EXPECT_EQ(weapon->GetValueB(), 12);
        EXPECT_EQ(hero->GetEquipItem(2), weapon) << "back in its slot";
        EXPECT_EQ(m_user->GetInventory()->FindItem(81), nullptr) << "worn items stay out of the list";
        EXPECT_EQ(GCItemPool::GetInstance().Find(c.material, true), nullptr);
        // Below the last level the item stays the enchant popup's target, with its new values.
        EXPECT_EQ(m_manager.GetEnchantItemUid(), c.target ? 81u : 0u);
        EXPECT_EQ(m_manager.GetEnchantItemLevel(), c.target ? c.level : 0);
        EXPECT_EQ(m_manager.GetEnchantItemExp(), c.target ? 12 : 0);
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{c.call}));
    }

    // An unknown item stops at once: the material stays.
    ASSERT_NE(AddItem(84, kItemB), nullptr);
    PacketBuilder unknown(2161, 29 + 32);
    // Unlike the hero enchant, which applies its entries even for an unknown hero, this answer
    // ends before it reads them.
    unknown.U64(6, 4444).U64(21, 1);
    ItemChange(unknown, 29, 84, kItemB, 2);
    ASSERT_TRUE(Deliver(unknown));
    EXPECT_NE(GCItemPool::GetInstance().Find(84, true), nullptr);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(HeroItemOpsTest, UpgradeAndEvolutionPutTheNewItemWhereTheOldOneWas) {
    struct Case {
        uint16_t id;
        bool worn;
        const char* call;
        bool clearsSaved;
    };
    // Both answers swap the old item for the new one. They differ in the popup's last value, 1 for
    // 2171 and 0 for 2181, and in that only 2181 clears the retained request.
    const Case cases[] = {
        {2171, false, "item upgrade 5101 92 1", false},
        {2171, true, "item upgrade 5101 92 1", false},
        {2181, false, "item upgrade 5101 92 0", true},
        {2181, true, "item upgrade 5101 92 0", true},
    };
    // The new item's uid needs all 64 bits; its low half is 92.
    constexpr uint64_t kFresh = 0x1'0000'005Cull;
    for (const Case& c : cases) {
        GCHero* hero = AddHero(531, kHeroA);
        ASSERT_NE(hero, nullptr);
        GPItem* old = AddItem(91, kOpsWeapon);
        ASSERT_NE(old, nullptr);
        if (c.worn) {
            ASSERT_EQ(m_user->GetInventory()->RemoveItem(91), old);
            ASSERT_TRUE(hero->Equip(3, old, GPMDBManager::GetInstance().FindItemTemplate(kOpsWeapon),
                                    GPMDBManager::GetInstance().FindHeroTemplate(kHeroA), false, 0));
        }
        RetainRequest(2180, 16);
        TakeCalls();

        PacketBuilder answer(c.id, 39 + 64);
        answer.U64(6, 91).U64(27, 321).U32(35, 2);
        // The old item's entry comes at 39 and the new one's at 39 + 32 = 71, matching the count
        // of 2 at 35.
        ItemChange(answer, 39, 91, kOpsWeapon, 2);
        ItemChange(answer, 71, kFresh, kOpsWeapon, 1);
        ASSERT_TRUE(Deliver(answer));

        const std::string label = std::to_string(c.id) + (c.worn ? " worn" : " unworn");
        GPItem* fresh = GCItemPool::GetInstance().Find(kFresh, true);
        ASSERT_NE(fresh, nullptr) << label;
        EXPECT_EQ(GCItemPool::GetInstance().Find(91, true), nullptr) << label;
        EXPECT_EQ(m_user->GetInventory()->FindItem(91), nullptr) << label;
        // The new item takes over one place only: the list when the old one was unworn, slot 3
        // when it was worn. Being in both would break the rule that worn items stay out of the
        // list.
        EXPECT_EQ(m_user->GetInventory()->FindItem(kFresh) != nullptr, !c.worn) << label;
        EXPECT_EQ(hero->GetEquipItem(3), c.worn ? fresh : nullptr) << label;
        EXPECT_EQ(m_user->GetInventory()->GetGold(), 321u) << label;
        EXPECT_EQ(SavedLength() == 0, c.clearsSaved) << label;
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{c.call})) << label;
        // The notes hold just 92, so only this comparison would catch a uid cut to 32 bits on its
        // way to the popup.
        EXPECT_EQ(m_play->upgradedUids, std::vector<uint64_t>{kFresh}) << label;
        // TakeCalls empties only the notes; without this the second case would find two uids.
        m_play->upgradedUids.clear();

        // Next case from scratch.
        GCPacketParser::ClearSessionData();
        // Clearing the session may replace the user, so the fixture's pointer is fetched again
        // before the next case adds anything to it.
        m_user = GCClientManager::GetInstance().GetUser();
    }
}

TEST_F(HeroItemOpsTest, RefusalsShowAnEmptyResultAndClearTheRetainedRequestAsTabled) {
    struct Case {
        uint16_t id;
        std::vector<std::string> calls;
        bool clearsSaved;
    };
    // Each refusal is delivered with only its id and length set. Most of them show their popup
    // with zeros in place of a result. 2112 clears the request without a popup, and 2142 and 2152
    // do neither.
    const Case cases[] = {
        {2102, {"enchant 0 0 0 0"}, true},
        {2105, {"slot 0 0"}, true},
        {2112, {}, true},
        {2122, {"limit 0 0"}, true},
        {2132, {"evolve 0"}, true},
        {2162, {"item enchant 0 0 1"}, false},
        {2172, {"item upgrade 0 0 1"}, false},
        {2182, {"item upgrade 0 0 1"}, true},
        {2142, {}, false},
        {2152, {}, false},
    };
    for (const Case& c : cases) {
        // Retained again for each case: the first clearing answer would otherwise leave nothing
        // for the later ones to clear or to keep.
        RetainRequest(2100, 67);
        TakeCalls();
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, 64)));
        EXPECT_EQ(TakeCalls(), c.calls) << c.id;
        EXPECT_EQ(SavedLength() == 0, c.clearsSaved) << c.id;
    }
}

TEST_F(HeroItemOpsTest, SalesApplyTheirOneEntryAndTheGold) {
    ASSERT_NE(AddHero(541, kHeroA), nullptr);
    ASSERT_NE(AddItem(95, kItemA), nullptr);
    PacketBuilder heroSale(2141, 26 + 31);
    heroSale.U64(18, 11);
    // A sale has no entry count; its single entry follows at 26.
    HeroChange(heroSale, 26, 541, kHeroA, 2);
    ASSERT_TRUE(Deliver(heroSale));
    EXPECT_EQ(m_user->GetHeroCount(), 0);
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 11u);

    PacketBuilder itemSale(2151, 26 + 32);
    itemSale.U64(18, 12);
    ItemChange(itemSale, 26, 95, kItemA, 2);
    ASSERT_TRUE(Deliver(itemSale));
    EXPECT_EQ(m_user->GetInventory()->GetItemCount(), 0);
    // The gold in an answer is the new total, not an amount to add: after 11 from the hero sale it
    // reads 12, not 23.
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 12u);
}

TEST_F(HeroItemOpsTest, TopazTakeOffListsTheItemAgainAndTheTopazUpgradeSwapsLikeTheUpgrade) {
    GCHero* hero = AddHero(551, kHeroA);
    ASSERT_NE(hero, nullptr);
    const GPMDBItemTemplate* weapon = GPMDBManager::GetInstance().FindItemTemplate(kOpsWeapon);
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(kHeroA);
    GPItem* worn = AddItem(96, kOpsWeapon);
    // Moved out of the list by hand, so that finding 96 there later shows that the take-off put it
    // back.
    ASSERT_EQ(m_user->GetInventory()->RemoveItem(96), worn);
    ASSERT_TRUE(hero->Equip(2, worn, weapon, heroTemplate, false, 0));

    PacketBuilder takeOff(3176, 35);
    // The hero's uid is at 14, the slot at 30 and the new topaz total at 31; the item itself is
    // not named, so it must come from the hero's slot.
    takeOff.U64(14, 551).U8(30, 2).U32(31, 17);
    ASSERT_TRUE(Deliver(takeOff));
    EXPECT_EQ(hero->GetEquipItem(2), nullptr);
    EXPECT_EQ(hero->GetItemAttack(), 0) << "its values left the hero";
    EXPECT_EQ(m_user->GetInventory()->FindItem(96), worn);
    // The item returns marked as new and with its own slot number reset, as if it had just
    // arrived.
    EXPECT_EQ(worn->IsNew(), 1);
    EXPECT_EQ(worn->GetEquipSlot(), 0u);
    EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 17u);

    // An unknown hero still sets the topaz.
    ASSERT_TRUE(Deliver(PacketBuilder(3176, 35).U64(14, 4242).U8(30, 2).U32(31, 18)));
    EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 18u);

    // RemoveItem returns the item it takes out, so the weapon goes from the list straight into
    // slot 3 for the swap below.
    ASSERT_TRUE(hero->Equip(3, m_user->GetInventory()->RemoveItem(96), weapon, heroTemplate, false, 0));
    TakeCalls();
    PacketBuilder upgrade(3173, 43 + 64);
    // The same swap as 2171 but with other places: the old uid at 14, the topaz total at 35 and
    // the entries from 43, the second at 43 + 32 = 75.
    upgrade.U64(14, 96).U32(35, 19).U32(39, 2);
    ItemChange(upgrade, 43, 96, kOpsWeapon, 2);
    ItemChange(upgrade, 75, 97, kOpsWeapon, 1);
    ASSERT_TRUE(Deliver(upgrade));
    GPItem* fresh = GCItemPool::GetInstance().Find(97, true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(hero->GetEquipItem(3), fresh);
    EXPECT_EQ(m_user->GetInventory()->FindItem(97), nullptr);
    EXPECT_EQ(GCItemPool::GetInstance().Find(96, true), nullptr);
    EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 19u);
    // The popup's last value is 1, as for the plain upgrade.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"item upgrade 5101 97 1"}));
}

TEST_F(HeroItemOpsTest, APaidContinueRevivesTheDeckAndArmsTheCoolTimesAtTheNextTick) {
    for (uint16_t id : {3161, 3164}) {
        SCOPED_TRACE(id);
        // The uid depends on the id, 3761 and then 3764, so the second pass gets a hero of its own
        // beside the first.
        GCHero* hero = AddHero(600 + id, kHeroA);
        ASSERT_NE(hero, nullptr);
        // The deck is emptied so that the new hero is the only one in it.
        m_user->GetCurrentDeck()->Reset();
        m_user->GetCurrentDeck()->SetHero(1, hero);
        // A full HP of 500 against a current 0 makes the revival visible. HP, dead mark and action
        // state are set separately because the answer has to restore all three.
        hero->SetBaseMaxHP(500);
        hero->SetHP(0);
        hero->SetDead(1);
        hero->SetActionState(GPMoveObject::kDeadState);
        GCGame* game = GCClientManager::GetInstance().GetStageState();
        BattleState::SetCoolTimeArmPending(game, false);
        // Set to true so that the later check proves the answer withdrew the offer.
        Game::GameManager::GetInstance().SetContinueOffered(true);
        ASSERT_TRUE(Deliver(PacketBuilder(id, 18).U32(14, 40 + id)));
        EXPECT_FALSE(Game::GameManager::GetInstance().IsContinueOffered()) << "the offer is taken";
        EXPECT_EQ(hero->GetActionState(), GPMoveObject::kIdleState);
        EXPECT_EQ(hero->IsDead(), 0);
        EXPECT_EQ(hero->GetHP(), hero->GetMaxHP());
        // The total is 3201 for the first id and 3204 for the second, so a value left over from
        // the first pass can't satisfy the second.
        EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 40u + id);
        // The answer posts the next turn (400); its battle tick reads the request and arms the deck's cool
        // times, so nothing is left pending once the queue has run.
        EXPECT_FALSE(BattleState::IsCoolTimeArmPending(game));
    }
}

TEST_F(HeroItemOpsTest, AJoiningHelperIsATemporaryHeroOfTheUserUntilTheBattleResult) {
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // The helper joins with no hero of the user in the deck.
    m_user->GetCurrentDeck()->Reset();
    game->SetUseTodayHero(0);
    game->SetSelectedWildCard(kHeroA, 12, 1, "friend", 0);
    ASSERT_TRUE(GCPacketParser::JoinWildCardHero(m_user, game));
    GCHero* helper = m_user->GetWildCardHero();
    ASSERT_NE(helper, nullptr);
    // The helper must be found through the user's temporary heroes by its own uid, and not just
    // through the wild card pointer.
    EXPECT_EQ(m_user->FindTemporaryHero(helper->GetUID()), helper);
    GCClientManager::GetInstance().ApplyBattleResultToDeck();
    // The lookup goes by a literal uid, because the helper pointer is not to be read once the
    // result has been applied.
    EXPECT_EQ(m_user->FindTemporaryHero(0x7FFFFFFFFFFFFF00ull), nullptr);
}

TEST_F(HeroItemOpsTest, AContinuedBattlefieldFightGivesTheDeckBackTheLevelsTheDefeatRewound) {
    GCHero* hero = AddHero(3164, kHeroA);
    ASSERT_NE(hero, nullptr);
    m_user->GetCurrentDeck()->Reset();
    m_user->GetCurrentDeck()->SetHero(1, hero); // slot 0
    GCClientManager& clients = GCClientManager::GetInstance();
    // Level 3 before the battle, level 5 when the party fell; the defeat screen shows the climb from 3.
    clients.SaveTeamSnapshot(0, hero->GetUID(), 3, 300);
    // These must be set after the snapshot and before the restore: the snapshot keeps 3 and 300,
    // and the restore has to find 5 and 500 on the hero to be able to give them back later.
    hero->SetLevel(5);
    hero->SetExp(500);
    clients.RestoreTeamSnapshotA();
    ASSERT_EQ(hero->GetLevel(), 3);
    ASSERT_TRUE(Deliver(PacketBuilder(3164, 18).U32(14, 1)));
    // The packet sets nothing but the field at 14 and names no level, so the 5 and the 500 can
    // only come from what was kept when the snapshot was restored.
    EXPECT_EQ(hero->GetLevel(), 5);
    EXPECT_EQ(hero->GetExp(), 500);
}

} // namespace
