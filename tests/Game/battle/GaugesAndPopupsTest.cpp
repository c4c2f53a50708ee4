/*
 * Checks what the battle presentation shows for a record: gauge layout, status icons, name plate,
 * experience bar, hit popups, and the life of effect and projectile objects. The tests load master
 * data, start the play, and then make records and the objects that present them. They change a
 * record or call its object and read the resulting UI nodes or positions. Where something must
 * appear or vanish, they compare counts of play objects, UI root children or scene effects taken
 * before and after, so earlier cases in a loop do not disturb later ones.
 */
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GCProjectile.h"
#include "Game/data/units/GPAbnormal.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/battle/PresentationFixture.h"

namespace {

using namespace Presentation;

// The two abnormal helpers go together: GiveAbnormals looks up modules that LoadWithAbnormals
// wrote, so the count loaded must be at least as large as the largest count given later. The last
// two helpers read back what the object or the play now holds.
class GaugesAndPopupsTest : public Presentation::Fixture {
protected:
    // Abnormal i (1-based) is module 500 + i of skill 600 + i with icon 60 + i; the skills exist unless
    // asked otherwise.
    void LoadWithAbnormals(int count, bool skills = true) {
        LoadMasterData([&](MasterData::MasterDataWriter& w) {
            for (int i = 1; i <= count; ++i) {
                BattleTesting::AddModuleRecord(w, 500 + i, 600 + i, 0);
                // With skills off, the module still names skill 600 + i, but that skill has no
                // record to take an icon from.
                if (skills) {
                    MasterData::AddSkill(w, 600 + i).I16(95, static_cast<int16_t>(60 + i));
                }
            }
        });
    }
    // Clearing first makes the count absolute: a call with 3 after one with 2 leaves three
    // abnormals, not five. The character object is not told here, so the caller refreshes its
    // status afterwards.
    static void GiveAbnormals(GPMoveObject* record, int count) {
        record->GetAbnormalList().clear();
        for (int i = 1; i <= count; ++i) {
            GPAbnormal abnormal;
            abnormal.InitFromTemplate(GPMDBManager::GetInstance().FindSkillModule(500 + i));
            record->GetAbnormalList().push_back(abnormal);
        }
    }
    // A slot without a view counts as not shown. The hidden flag is read from the node that owns
    // the view, not from the view itself.
    static int ShownIcons(const CharacterObject& c) {
        int shown = 0;
        for (int i = 0; i < CharacterObject::kStatusIconCount; ++i) {
            if (Game::UIView* view = c.GetStatusIcon(i).Get()) {
                shown += view->GetOwner()->HasFlag(UINode::kFlagHidden) ? 0 : 1;
            }
        }
        return shown;
    }
    // Index 0 stands for an empty list, so a tail of 0 gives null. The cast is unchecked: call
    // this only when the newest object is known to be an effect object, as after a hit that has
    // just raised the object count.
    Game::EffectObject* LastEffectObject() {
        Game::BaseGamePlay::ObjectList& objects = m_play->GetObjects();
        return objects.tail == 0 ? nullptr
                                 : static_cast<Game::EffectObject*>(objects.Item(objects.tail).Get());
    }
};

TEST_F(GaugesAndPopupsTest, TheGaugeLayoutFollowsSideLevelDeckAndBossFlag) {
    LoadMasterData([](MasterData::MasterDataWriter& w) { AddTemplate(w, 3001, 2, "Boss", 1); });
    StartPlay();
    struct Case {
        const char* title;
        bool hero;
        uint32_t templateId;
        int16_t level;
        uint8_t deck;
        const char* layout;
    };
    // Neighbouring cases differ in one input. The units at level 40 differ only by deck: deck 3
    // gives ui_gauge_04, while deck 0 gives the same layout as a unit at level 10. Template 3001
    // differs from the plain unit at level 10 by its boss flag.
    const Case cases[] = {
        {"hero", true, kHeroTemplate, 10, 0, "ui_gauge_00"},
        {"hero at 40", true, kHeroTemplate, 40, 0, "ui_gauge_02"},
        {"unit at 100", false, kMonsterTemplate, 100, 0, "ui_gauge_03"},
        {"unit at 40 with deck 3", false, kMonsterTemplate, 40, 3, "ui_gauge_04"},
        {"unit at 40 with deck 0", false, kMonsterTemplate, 40, 0, "ui_gauge_01"},
        {"boss unit", false, 3001, 10, 0, "ui_gauge_boss"},
        {"unit", false, kMonsterTemplate, 10, 0, "ui_gauge_01"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // Deck and level are set before the character object is made, because the layout is read
        // straight after that with no refresh in between.
        user->SetCurrentDeckIndex(k.deck);
        GPMoveObject* record = k.hero ? NewHero(k.templateId) : NewMonster(k.templateId);
        record->SetLevel(k.level);
        PointerTo<CharacterObject> c = k.hero ? Hero(record) : Monster(static_cast<GPUnitObject*>(record));
        ASSERT_TRUE(c->GetGauge());
        EXPECT_EQ(c->GetGauge()->GetName(), k.layout);
    }
}

TEST_F(GaugesAndPopupsTest, StatusIconsLowerTheGaugeCeilingAndLevelsShowOnGaugeAndPlate) {
    LoadWithAbnormals(21);
    StartPlay();
    GPUnitObject* record = NewMonster();
    record->SetLevel(103);
    PointerTo<CharacterObject> c = Monster(record, {1, 0, 9});
    c->SetNamePlateVisible(true);
    struct Case {
        int abnormals;
        int shown;
        int counted;
        float ceiling;
    };
    // The ceilings fit 2.7 for no icons, and otherwise 2.7 - 0.075 x (counted / 3 + 1) with whole
    // division. Five icons give 1 + 1 = 2 steps, so 2.55; nineteen give 6 + 1 = 7 steps, so 2.175.
    // With 21 abnormals the 20 slots are all shown, yet the count stops at 19.
    const Case cases[] = {{0, 0, 0, 2.7f},  {1, 1, 1, 2.625f}, {2, 2, 2, 2.625f},   {3, 3, 3, 2.55f},
                          {5, 5, 5, 2.55f}, {6, 6, 6, 2.475f}, {21, 20, 19, 2.175f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.abnormals);
        GiveAbnormals(record, k.abnormals);
        c->RefreshStatus();
        EXPECT_EQ(ShownIcons(*c), k.shown);
        EXPECT_EQ(c->GetStatusIconCount(), k.counted);
        // Setting the same position again after the refresh means the rectangle below is checked
        // with the new icon count in force. Adding or taking half the size keeps the expected
        // edges independent of the layout's own width and height.
        c->SetPosition({1, 0, 9});
        const Game::UIRect r = c->GetGauge()->GetRect();
        EXPECT_NEAR(r.y - r.height / 2, k.ceiling, 1e-5f) << "the head at 9 + 2 is above every ceiling";
        EXPECT_NEAR(r.x, 1 - 5.0f - r.width / 2, 1e-5f) << "the template's gauge x-offset 0, less 5.0";
    }
    // The icons are cells of the 8 x 8 skill sheets, numbered from 1: icon 61 is cell 60 of sheet 01, icon
    // 65 the first cell of sheet 02.
    struct Icon {
        int slot;
        int icon;
        const char* sheet;
        int cell;
    };
    // Sheet and cell follow from icon - 1 over 64 cells. Icon 64 gives 63, the last cell of sheet
    // 01; icon 80 gives 79, which is cell 79 - 64 = 15 of sheet 02.
    for (const Icon& k :
         {Icon{0, 61, "ux/ux_icon_skill_m_01.png", 60}, Icon{3, 64, "ux/ux_icon_skill_m_01.png", 63},
          Icon{19, 80, "ux/ux_icon_skill_m_02.png", 15}}) {
        SCOPED_TRACE(k.slot);
        const Game::UIIcon* icon = c->GetStatusIcon(k.slot).Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetIcon(), k.icon);
        EXPECT_EQ(icon->GetSheetFile(), k.sheet);
        EXPECT_EQ(icon->GetCell(), k.cell);
    }
    Game::UITextbox* gaugeLevel = c->GetLevelText().Get();
    // The same level 103 reads as 3 on the gauge and in full on the name plate.
    EXPECT_EQ(gaugeLevel->GetOwner()->GetDisplayText(), UINode::UIString({'3'}));
    UINode* plate = c->GetNamePlate().Get();
    EXPECT_EQ(plate->FindNode("txt_level", false)->GetDisplayText(), (UINode::UIString{'1', '0', '3'}));
    // The name carries colour markup around the level, while the shade node gets the same words
    // without it. The two strings must therefore be built apart.
    const std::string expected = "[@!level]Lv103[#] Golem";
    EXPECT_EQ(plate->FindNode("txt_hero_name", false)->GetText(),
              UINode::UIString(expected.begin(), expected.end()));
    const std::string shade = "Lv103 Golem";
    EXPECT_EQ(plate->FindNode("txt_hero_name_shade_4", false)->GetText(),
              UINode::UIString(shade.begin(), shade.end()));
    EXPECT_FALSE(plate->FindNode("img_grade_star_03", false)->HasFlag(UINode::kFlagHidden));
    EXPECT_TRUE(plate->FindNode("img_grade_star_02", false)->HasFlag(UINode::kFlagHidden));
}

TEST_F(GaugesAndPopupsTest, ExperienceFillsByWholePercentsAndRestartsAfterALevelUp) {
    LoadMasterData();
    StartPlay();
    // The level thresholds are set by hand so that the percentages below can be worked out: 300 at
    // level 10 and 400 at level 11.
    GPGameRule::GetInstance().SetHeroExp(10, 300);
    GPGameRule::GetInstance().SetHeroExp(11, 400);
    GPMoveObject* record = NewHero();
    record->SetExp(100);
    PointerTo<CharacterObject> c = Hero(record);
    Game::UIBarGauge* bar = c->GetExpBar().Get();
    ASSERT_TRUE(bar && c->GetExpDelayBar());
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.33f) << "floor(100 x 100 / 300) / 100";
    struct Step {
        const char* title;
        int16_t level;
        uint32_t exp;
        uint64_t uid;
        bool shown;
        float target;
        float startsFrom;
    };
    // The targets are 150 / 300 = 0.5 and 40 / 400 = 0.1. The two hidden cases keep the earlier
    // 0.1: the last would be 200 / 400 = 0.5 if its experience were taken up.
    const Step steps[] = {
        {"more experience", 10, 150, 101, true, 0.5f, 0.33f},
        {"level-up: from 0 again", 11, 40, 101, true, 0.1f, 0.0f},
        {"at the cap", 40, 40, 101, false, 0.1f, 0.1f},
        {"a record that shows no experience", 11, 200, CharacterObject::kNoExpUID, false, 0.1f, 0.1f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.title);
        // Settling the bar on its old target gives each step a known start. Without it the second
        // step would begin from 0.33 instead of 0.5, and the restart from 0 would show less.
        bar->SetValue(bar->GetTargetValue());
        record->SetLevel(s.level);
        record->SetExp(s.exp);
        record->SetUID(s.uid);
        c->UpdateExpGauge();
        EXPECT_EQ(!c->GetExpNode()->HasFlag(UINode::kFlagHidden), s.shown);
        EXPECT_FLOAT_EQ(bar->GetTargetValue(), s.target);
        EXPECT_FLOAT_EQ(bar->GetValue(), s.startsFrom);
        if (s.shown) {
            EXPECT_FLOAT_EQ(bar->GetSpeed(), 1.4f) << "1.4 bar lengths per second";
            // The delay bar stands at the new target at once, while the main bar still holds its
            // starting value because no frame has passed.
            EXPECT_FLOAT_EQ(c->GetExpDelayBar()->GetValue(), s.target);
        }
    }
}

TEST_F(GaugesAndPopupsTest, HitKindsChooseThePopupItsRiseAndShift) {
    LoadMasterData();
    StartPlay();
    GPUnitObject* record = NewMonster();
    PointerTo<CharacterObject> c = Monster(record, {4, 0, 1});
    const Vector3<float> p = c->GetPosition();
    const float h = 2.0f;
    struct Case {
        int kind;
        const char* layout; // null: no popup
        const char* effect; // null: nothing at all
        float rise;
        float shift;
    };
    // Kinds 0 to 2 are damage, critical and block; 4 to 6 and 7 to 9 repeat them, raised by 0.5
    // and 1.0. Kind 3 has an effect without a popup, and the values on both sides of the range, -1
    // and 10, show nothing.
    const Case cases[] = {
        {0, "popup_damage", "eff/3520.vym", 0, 2},
        {1, "popup_critical", "eff/3521.vym", 0, 0},
        {2, "popup_block", "eff/3523.vym", 0, 0},
        {3, nullptr, "eff/3524.vym", 0, 0},
        {4, "popup_damage", "eff/3520.vym", 0.5f, 2},
        {5, "popup_critical", "eff/3521.vym", 0.5f, 0},
        {6, "popup_block", "eff/3523.vym", 0.5f, 0},
        {7, "popup_damage", "eff/3520.vym", 1.0f, 2},
        {8, "popup_critical", "eff/3521.vym", 1, 0},
        {9, "popup_block", "eff/3523.vym", 1.0f, 0},
        {10, nullptr, nullptr, 0, 0},
        {-1, nullptr, nullptr, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        const uint32_t objects = m_play->GetObjects().count;
        const uint32_t children = UIChildren();
        c->OnDamaged(nullptr, 77, k.kind, true, 20);
        // This must stop the test on failure, since the newest object is cast to an effect object
        // below.
        ASSERT_EQ(m_play->GetObjects().count, objects + (k.effect ? 1 : 0));
        EXPECT_EQ(UIChildren(), children + (k.layout ? 1 : 0));
        if (k.effect == nullptr) {
            continue;
        }
        Game::EffectObject* object = LastEffectObject();
        EXPECT_EQ(object->GetFileName(), k.effect);
        // The effect takes the character's z for both its second and third coordinates. With p =
        // (4, 0, 1), kind 0 lands at (6, -4, 1 + 2 - 2 = 1) and kind 8 at (4, -4, 1 + 2 + 1 = 4).
        EXPECT_TRUE(NearVector(object->GetPosition(), {p.x + k.shift, p.z - 5, p.z + h + k.rise - k.shift}));
        if (k.layout != nullptr) {
            const UINode* popup = object->GetPopup().Get();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->GetName(), k.layout);
            const std::string number = "77";
            // Dropping the six letters of "popup_" gives the number node's name: popup_damage
            // holds num_damage.
            const std::string text = "num_" + std::string(k.layout).substr(6);
            EXPECT_EQ(const_cast<UINode*>(popup)->FindNode(text, false)->GetDisplayText(),
                      UINode::UIString(number.begin(), number.end()));
        }
    }
}

TEST_F(GaugesAndPopupsTest, APopupRidesTheNumNodeAndLeavesOnceWithItsObject) {
    LoadMasterData();
    StartPlay();
    Engine::PointerTo<UINode> popup =
        Game::ResourceManager::GetInstance()->LoadUIFile("ux/battlefield/ui_num_damage.vyu", true);
    ASSERT_TRUE(popup);
    const int index = m_scene->GetUIRoot()->AddChild(popup, true);
    // Counted after the popup was added, so its departure must show as exactly one child fewer.
    const uint32_t children = UIChildren();
    const Vector3<float> origin(0, 0, 0);
    PointerTo<Game::EffectObject> object(static_cast<Game::EffectObject*>(
        m_play->AddEffectObject("eff/3520.vym", &origin, IndexTo<UINode>(popup, index)).Get()));
    ASSERT_TRUE(object->GetEffect());
    EXPECT_EQ(object->GetKind(), 5u);
    // A tiny step lets the effect place the popup while it is still practically at its first
    // frame.
    Frame(0.0001);
    const Game::UIRect r = popup->GetRect();
    EXPECT_NEAR(r.x, -18.0f, 1e-3f);
    EXPECT_NEAR(r.y, 13.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.width, 40.0f);
    EXPECT_FLOAT_EQ(r.height, 20.0f);
    float sx = 0;
    float sy = 0;
    popup->GetLocalScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 1.0f);
    // The effect ends after 0.5 s; two play updates pass before the task turn.
    for (int i = 0; i < 6 && object->GetEffect(); ++i) {
        Frame(0.1);
    }
    ASSERT_FALSE(object->GetEffect()) << "the effect removed itself";
    m_play->UpdateObjects(0.1);
    m_play->UpdateObjects(0.1);
    EXPECT_EQ(UIChildren(), children - 1) << "the popup left the UI root once";
    // The object stays in the play's list through both updates and leaves it when the task queue
    // runs. The second update meets an object whose popup is already gone, and must not remove
    // another child.
    EXPECT_EQ(m_play->GetObjects().count, 1u);
    Queue()->Run(0.1f);
    EXPECT_EQ(m_play->GetObjects().count, 0u);
    EXPECT_EQ(UIChildren(), children - 1);
}

TEST_F(GaugesAndPopupsTest, AProjectileFollowsItsRecordAndTakesItsEffectAlong) {
    LoadMasterData();
    StartPlay();
    IndexTo<SceneEffect> effect =
        m_scene->CreateEffect("eff/hit.vym", {0, 0, 0}, 1, 1, 0, false, true, false, false);
    GCProjectile record;
    record.SetStartPoint(1, 2, 3);
    PointerTo<Game::ProjectileObject> projectile;
    // The projectile is made by hand and holds a pointer to the local record, so the record is
    // declared first and outlives it. The test has to call Update and Release itself.
    projectile.Create()->Init(-1.0f, effect, &record, {1, 2, 3});
    EXPECT_EQ(projectile->GetKind(), 4u);
    EXPECT_TRUE(NearVector(effect->GetPosition(), {1, 1, 3}));
    for (int frame = 1; frame <= 5; ++frame) {
        record.SetStartPoint(static_cast<float>(frame), 2, 3);
        projectile->Update(0.1, 0);
        // The x follows the record from 1 to 5, and the record's y of 2 is shown as 1, as it was
        // right after Init.
        EXPECT_TRUE(NearVector(projectile->GetPosition(), {static_cast<float>(frame), 1, 3}));
    }
    const uint32_t effects = EffectCount();
    projectile->Release();
    EXPECT_EQ(EffectCount(), effects - 1);
    // The handle turns empty together with the removed effect, so the projectile's release leaves
    // no live handle here.
    EXPECT_FALSE(effect);
}

} // namespace
