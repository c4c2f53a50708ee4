// The reward panel of the stage result on a started game: the item form wins over the hero form, a random
// tip of the form, the item's icon and texts, the hero's portrait and star, the element-hero tutorial once
// per result, and the currency form with its pictures, labels, amounts and bonus percentages.
#include "Game/handlers/GCPacketParser.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/ServerSettings.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIImageView.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/screens/ResultScreensGame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using ResultScreensTests::NodeRef;

// The tests store a battle answer in the client manager, or feed it in as a packet, set the play
// mode, and then open the stage result, which fills its nodes on opening. Mode, answer and account
// settings must therefore be in place before OpenStageResult. The helpers close extra layouts,
// filter sent tutorial steps, count open layouts and store a tower answer.
class StageResultRewardsTest : public ResultScreensTests::ResultScreensGame {
protected:
    // Closes the layouts opened after the first `keep` ones.
    void CloseAllBut(size_t keep) {
        // Counts again after every close, since a test may leave one layout or several on top.
        // With `keep` or fewer layouts open it does nothing.
        while (OpenLayouts().size() > keep) {
            Game::Action::CloseTopUIFile();
        }
    }
    // The tutorial steps the game server received since the last call.
    std::vector<int> StepsSent() {
        std::vector<int> steps;
        // Taking the requests empties the queue, so packets with other ids are dropped by this
        // call as well.
        for (const ShellTests::Bytes& packet : TakeRequests()) {
            // The step is the byte at offset 6, so a packet needs at least 7 bytes before it may
            // be read.
            if (Id(packet) == 2020 && packet.size() >= 7) {
                steps.push_back(packet[6]);
            }
        }
        return steps;
    }
    int CountOpened(const std::string& file) {
        // Held in a local so that begin and end belong to the same vector.
        const std::vector<std::string> layouts = OpenLayouts();
        return static_cast<int>(std::count(layouts.begin(), layouts.end(), file));
    }
    static void SetTowerResult(uint32_t gold, uint32_t ruby, int16_t fame, uint32_t bonus) {
        GCClientManager::Result341 tower;
        // The answer stores ruby before gold, the reverse of this function's parameter order.
        tower.first[0] = ruby;
        tower.first[1] = gold;
        tower.small = fame;
        tower.rest[2] = bonus;
        // Clearing comes first, so the answer of an earlier case cannot linger beside the new one.
        GCClientManager::GetInstance().ClearBattleResults();
        GCClientManager::GetInstance().SetResult341(tower);
    }
};

TEST_F(StageResultRewardsTest, AnItemWinsOverAHeroAndFillsItsIconTextsAndNoticeFlag) {
    StartResults();
    User().SetPlayMode(2);
    // The answer carries item 7001 and hero 501 together, which is what makes the precedence
    // visible.
    SetStageResult(0, 0, 0, 7001, 501, 0);
    // The flag has to be clear before opening; otherwise the check at the end would not show that
    // the screen set it.
    ASSERT_FALSE(GCClientManager::GetInstance().IsAcquisitionNoticeSent());
    const NodeRef root = OpenStageResult();
    EXPECT_TRUE(Open(root, "img_item_icon"));
    auto* icon = ViewAt<Game::UIItemIcon>(root, "img_item_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetIcon(), 21);
    EXPECT_EQ(icon->GetGrade(), 4);
    EXPECT_EQ(Text(root, "txt_item_name"), "Blade");
    // The expected texts come from the same lookups for item 7001, so these checks pin which text
    // goes into which box, not the wording.
    EXPECT_EQ(Text(root, "txt_item_desc_type1"), Utf8(M().GetItemMainStatName(7001)));
    EXPECT_EQ(Text(root, "txt_item_desc_type1_num"), Utf8(M().GetItemMainStatValueText(7001, 0)));
    EXPECT_EQ(Text(root, "txt_item_desc_type2"), Utf8(M().GetItemSubStatName(7001)));
    EXPECT_EQ(Text(root, "txt_item_desc_type2_num"), Utf8(M().GetItemSubStatValueText(7001)));
    // The hero of the same result shows nowhere.
    auto* portrait = ViewAt<Game::UIHeroCardPortrait>(root, "hero_reward_result");
    ASSERT_NE(portrait, nullptr);
    // Id 0 means the portrait was not given hero 501.
    EXPECT_EQ(portrait->GetHeroId(), 0);
    EXPECT_TRUE(GCClientManager::GetInstance().IsAcquisitionNoticeSent());
}

TEST_F(StageResultRewardsTest, TheTipIsDrawnFromTheFormsPairOfKeys) {
    StartResults();
    User().SetPlayMode(2);
    // The first tip loads the table; the draws after it are one per tip.
    Game::ResourceManager::GetInstance()->GetRandomTip(0);
    struct Case {
        const char* label;
        uint32_t item;
        uint32_t hero;
        const char* first;
        const char* second;
    };
    // The two texts stand for draws 0 and 1. In the currency case the second key has no entry, so
    // draw 1 must leave the bare prefix instead of picking the first tip again.
    const Case cases[] = {
        {"item", 7001, 0, "Tip: item100", "Tip: item101"},
        {"hero", 0, 501, "Tip: hero0", "Tip: hero1"},
        {"currency, second key missing", 0, 0, "Tip: coin200", "Tip: "},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(std::string(c.label) + " seed " + std::to_string(seed));
            // The generator is seeded, read once to learn the coming draw, and seeded again to
            // rewind it. The screen's tip then sees the same first value. This holds as long as
            // nothing between the second seeding and the tip's own draw calls rand.
            std::srand(seed);
            const int draw = std::rand() % 2;
            std::srand(seed);
            SetStageResult(0, 0, 0, c.item, c.hero, 0);
            const NodeRef root = OpenStageResult();
            EXPECT_EQ(Text(root, "txt_game_tip"), draw == 0 ? c.first : c.second);
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(StageResultRewardsTest, AHeroGetsItsPortraitStarAndTheElementTutorialOncePerResult) {
    StartResults();
    ConnectToPeer();
    // Throws away the steps sent while starting and connecting, so the first case begins with an
    // empty record.
    StepsSent();
    User().SetPlayMode(3);
    // Clears the flag of step 13, the step the element hero is expected to send below.
    User().GetTutorialFlags()[13] = 0;
    struct Case {
        const char* label;
        uint32_t hero;
        const char* star;
        int model;
    };
    // Hero 9001 has grade 7 while the star nodes checked run from grade_1 to grade_6, so its null
    // star means that none of the six may show.
    const Case cases[] = {
        {"grade 4", 501, "grade_4", 12},
        {"element hero of grade 7", 9001, nullptr, 14},
    };
    // Taken before the first result opens. A case may leave the result screen with the tutorial
    // layout above it, and closing back to this count removes both.
    const size_t base = OpenLayouts().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GCClientManager::Result341 tower;
        // In mode 3 the hero is read from this slot of the tower answer.
        tower.rest[1] = c.hero;
        GCClientManager::GetInstance().ClearBattleResults();
        GCClientManager::GetInstance().SetResult341(tower);
        const NodeRef root = OpenStageResult();
        EXPECT_TRUE(Open(root, "img_hero_icon"));
        auto* icon = ViewAt<Game::UIHeroIcon>(root, "img_hero_icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), c.hero == 501 ? 31 : 32);
        EXPECT_EQ(Text(root, "txt_item_name"), c.hero == 501 ? "Valk" : "Flame");
        auto* portrait = ViewAt<Game::UIHeroCardPortrait>(root, "hero_reward_result");
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->GetHeroId(), static_cast<int>(c.hero));
        EXPECT_EQ(portrait->GetModelId(), c.model);
        EXPECT_EQ(portrait->GetAnimationNumber(), 9);
        EXPECT_GE(portrait->GetCharacterResetCount(), 1);
        // Shown yields the visible names among those given, so the comparison also proves that the
        // other stars are hidden.
        EXPECT_EQ(Shown(root, Numbered("grade_", 1, 6)),
                  c.star != nullptr ? std::vector<std::string>{c.star} : std::vector<std::string>{});
        // Only the element hero opens the tutorial layout.
        EXPECT_EQ(CountOpened("ui/element_tutorial.vyu"), c.hero == 9001 ? 1 : 0);
        EXPECT_EQ(StepsSent(), c.hero == 9001 ? std::vector<int>{13} : std::vector<int>{});
        CloseAllBut(base);
    }
    // Loading the screen again for the same result opens no second tutorial layout; a new result does.
    OpenStageResult();
    // The stored answer was neither cleared nor replaced since the last case, so this opening
    // still belongs to the same result.
    EXPECT_EQ(CountOpened("ui/element_tutorial.vyu"), 0);
    EXPECT_TRUE(StepsSent().empty());
    CloseAllBut(base);
    GCClientManager::Result341 again;
    again.rest[1] = 9001;
    // The hero is 9001 as before; clearing and storing the answer anew is enough to count as a new
    // result and bring the tutorial back.
    GCClientManager::GetInstance().ClearBattleResults();
    GCClientManager::GetInstance().SetResult341(again);
    OpenStageResult();
    EXPECT_EQ(CountOpened("ui/element_tutorial.vyu"), 1);
    EXPECT_EQ(StepsSent(), std::vector<int>{13});
}

TEST_F(StageResultRewardsTest, TheCurrencyFormByModeAmountsAndBonusLines) {
    StartResults();
    struct Case {
        const char* label;
        uint32_t mode;
        uint32_t towerGold;
        uint32_t towerRuby;
        int16_t towerFame;
        uint32_t towerBonus;
        uint32_t stageGold;
        uint8_t grade;
        uint8_t kind;
        float rate;
        int platform;
        const char* picture;
        const char* icon;
        const char* label1;
        const char* amount;
        const char* label2;
        const char* line;
        const char* vipCount;
        const char* peltaCount;
    };
    // Tower gold includes the bonus: 500 + 50 = 550 and 500 + 1 = 501. Both cases show 11% at the
    // same grade, so the percentage does not come from the bonus amount. On the stage, the cases
    // labelled VIP 250 and VIP 99 give 2% and no line at all. A rate of 0.15 reads 15%. On
    // platform 2 the messenger line disappears when it would stand alone, but the combined line
    // stays.
    const Case cases[] = {
        {"tower fame", 3, 0, 0, 7, 0, 0, 3, 0, 0, 0, "reward_3", "icon_fame", "filed_fame", "7", "txt_fame",
         nullptr, nullptr, nullptr},
        {"tower gold with bonus", 3, 500, 0, 0, 50, 0, 3, 0, 0, 0, "reward_1", "icon_gold", "tower_gold",
         "550", "txt_gold", "txt_vip_gold", "11%", nullptr},
        {"tower bonus gold 1", 3, 500, 0, 0, 1, 0, 3, 0, 0, 0, "reward_1", "icon_gold", "tower_gold", "501",
         "txt_gold", "txt_vip_gold", "11%", nullptr},
        {"super messenger-A only", 2, 0, 0, 0, 0, 30, 0, 16, 0.15f, 0, "reward_1", "icon_gold", "filed_gold",
         "30", "txt_gold", "txt_pelta_svip_gold", nullptr, "15%"},
        {"tower ruby", 3, 0, 4, 0, 0, 0, 3, 0, 0, 0, "reward_2", "icon_gem", "filed_ruby", "4", "txt_ruby",
         nullptr, nullptr, nullptr},
        {"stage gold 0, VIP 250", 2, 0, 0, 0, 0, 0, 3, 0, 0, 0, "reward_1", "icon_gold", "filed_gold", "0",
         "txt_gold", "txt_vip_gold", "2%", nullptr},
        {"stage, VIP 99", 2, 0, 0, 0, 0, 30, 4, 0, 0, 0, "reward_1", "icon_gold", "filed_gold", "30",
         "txt_gold", nullptr, nullptr, nullptr},
        {"stage, messenger-A only", 2, 0, 0, 0, 0, 30, 0, 1, 0.15f, 0, "reward_1", "icon_gold", "filed_gold",
         "30", "txt_gold", "txt_pelta_vip_gold", nullptr, "15%"},
        {"super VIP combined", 2, 0, 0, 0, 0, 30, 5, 16, 0.1f, 0, "reward_1", "icon_gold", "filed_gold", "30",
         "txt_gold", "txt_vip_gold_2", "3%", "10%"},
        {"guest combined", 2, 0, 0, 0, 0, 30, 5, 1, 0.1f, 2, "reward_1", "icon_gold", "filed_gold", "30",
         "txt_gold", "txt_vip_gold_1", "3%", "10%"},
        {"guest messenger-A only", 2, 0, 0, 0, 0, 30, 0, 1, 0.1f, 2, "reward_1", "icon_gold", "filed_gold",
         "30", "txt_gold", nullptr, nullptr, nullptr},
        {"arena", 6, 0, 0, 0, 0, 0, 3, 0, 0, 0, "reward_3", "icon_fame", "filed_fame", "9989", nullptr,
         nullptr, nullptr, nullptr},
        {"week dungeon without gold", 7, 0, 0, 0, 0, 0, 3, 0, 0, 0, "", "", nullptr, "", nullptr, nullptr,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        User().SetPlayMode(c.mode);
        // Grade, kind and platform are set in every pass because they outlive the screen and would
        // otherwise carry over from the previous case.
        User().SetVipGrade(c.grade);
        User().SetPeltaVipType(c.kind);
        M().SetMessengerPlatform(c.platform);
        // Mode 3 reads the tower answer. The other modes get a stage answer, which for the arena
        // and the week dungeon holds no gold, so the arena's 9989 cannot come from it.
        if (c.mode == 3) {
            SetTowerResult(c.towerGold, c.towerRuby, c.towerFame, c.towerBonus);
        } else {
            SetStageResult(0, 0, c.stageGold, 0, 0, c.rate);
        }
        const NodeRef root = OpenStageResult();
        auto* picture = ViewAt<Game::UIImageView>(root, "img_count_item_icon");
        auto* icon = ViewAt<Game::UIImageView>(root, "result_reward_icon_tower");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(picture->GetCutName(), c.picture);
        EXPECT_EQ(icon->GetCutName(), c.icon);
        // Listing all four labels proves that the expected one is shown and the other three are
        // hidden; a null label expects none of them.
        EXPECT_EQ(Shown(root, {"filed_gold", "tower_gold", "filed_ruby", "filed_fame"}),
                  c.label1 != nullptr ? std::vector<std::string>{c.label1} : std::vector<std::string>{});
        EXPECT_EQ(Text(root, "txt_item_name"), c.amount);
        EXPECT_EQ(Shown(root, {"txt_gold", "txt_ruby", "txt_fame"}),
                  c.label2 != nullptr ? std::vector<std::string>{c.label2} : std::vector<std::string>{});
        // Kind 16 has its own pair of lines. The names are chosen per case so that the check
        // covers the pair the account's kind would use.
        const std::string pelta = c.kind == 16 ? "txt_pelta_svip_gold" : "txt_pelta_vip_gold";
        const std::string combined = c.kind == 16 ? "txt_vip_gold_2" : "txt_vip_gold_1";
        EXPECT_EQ(Shown(root, {"txt_vip_gold", pelta, combined}),
                  c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        if (c.vipCount != nullptr) {
            // The count is looked up inside the expected line, because several lines have a count
            // node of this name. A case that gives a count must therefore name its line too.
            EXPECT_EQ(TextIn(root, c.line, "txt_vip_gold_count"), c.vipCount);
        }
        if (c.peltaCount != nullptr) {
            EXPECT_EQ(TextIn(root, c.line, "txt_pelta_gold_count"), c.peltaCount);
        }
        Game::Action::CloseTopUIFile();
    }
    M().SetMessengerPlatform(0);
}

TEST_F(StageResultRewardsTest, EachModeReadsTheAnswerOfItsOwnBattle) {
    StartResults();
    // Grade 0 with kind 1 leaves the messenger bonus as the one percentage the stage case can
    // show, on the line meant for it alone.
    User().SetVipGrade(0);
    User().SetPeltaVipType(1);
    User().SetExp(100);
    M().SetBattleExpSnapshot(100);
    struct Case {
        const char* label;
        uint32_t mode;
        PacketBuilder answer;
        // The text of txt_item_name, which is an amount in the currency form but the item's name,
        // "Ring", in the stage case.
        const char* amount;
        std::vector<std::string> labels;
        // Read in mode 2 alone, so the other cases leave it null.
        const char* minutes;
    };
    const float rate = 0.53f;
    uint32_t rateBits = 0;
    // The packet field is written as a 32-bit integer, so the float's bytes are copied unchanged.
    // A cast would convert 0.53 to 0 instead.
    std::memcpy(&rateBits, &rate, sizeof rateBits);
    // The answers are laid out by byte offset, and each size must cover the last field: the stage
    // rate at 160 takes 4 bytes and ends exactly at 164. The play time is cut to whole minutes,
    // 125 / 60 = 2.
    const Case cases[] = {
        // Stage: item 7002 (the currency labels keep the layout's state), reward gold 40, 150 experience of
        // 1000, 125 s, bonus rate 0.53.
        {"stage",
         2,
         PacketBuilder(300, 164)
             .U32(6, 1101)
             .U32(14, 40)
             .U64(18, 900)
             .U16(27, 10)
             .U32(29, 150)
             .U8(34, 1)
             .U64(35, 555)
             .U32(35 + 16, 7002)
             .U32(156, 125)
             .U32(160, rateBits),
         "Ring",
         {"filed_gold", "tower_gold", "filed_ruby", "filed_fame"},
         "2min"},
        // Tower: ruby 0, gold 500, fame 0, VIP bonus gold 50.
        {"tower",
         3,
         PacketBuilder(341, 171).U32(6, 5).U32(10, 0).U32(14, 500).U32(151, 50),
         "550",
         {"tower_gold"},
         nullptr},
        // Week dungeon: gold 80, no drop.
        {"week dungeon", 7, PacketBuilder(3091, 139).U32(10, 80), "80", {"tower_gold"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        User().SetPlayMode(c.mode);
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(
            c.answer.Data(), static_cast<int>(c.answer.Size()), GCPacketSource::GameServer));
        // Pushing hands the packet to the parser; the answer has to be processed before the screen
        // opens and reads it.
        M().ProcessReceivedPackets();
        const NodeRef root = OpenStageResult();
        EXPECT_EQ(Text(root, "txt_item_name"), c.amount);
        EXPECT_EQ(Shown(root, {"filed_gold", "tower_gold", "filed_ruby", "filed_fame"}), c.labels);
        if (c.mode == 2) {
            EXPECT_TRUE(Open(root, "img_item_icon"));
            EXPECT_EQ(Text(root, "txt_min_playtime_1"), c.minutes);
            EXPECT_EQ(Text(root, "text_result_exp"), "15 %");
            const NodeRef only = NodeOf(NodeOf(root, "clear_result"), "txt_pelta_vip_gold_only");
            EXPECT_FALSE(IsHidden(only, "txt_pelta_gold_count"));
            // The nearest float to 0.53 lies slightly below it, so times 100 it is about
            // 52.999997, and cutting the fraction gives 52 rather than 53.
            EXPECT_EQ(TextIn(only, "txt_pelta_vip_gold_only", "txt_pelta_gold_count"), "52");
        }
        if (c.mode == 3) {
            EXPECT_EQ(Shown(root, {"txt_gold", "txt_ruby", "txt_fame"}),
                      std::vector<std::string>{"txt_gold"});
            // The line appears because the answer holds 50 bonus gold, yet the percentage follows
            // the account's grade 0 and reads 0%, not the 10% that 50 of 500 would make.
            EXPECT_EQ(TextIn(root, "txt_vip_gold", "txt_vip_gold_count"), "0%");
        }
        Game::Action::CloseTopUIFile();
    }
}

} // namespace
