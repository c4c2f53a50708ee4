/*
 * Tests how a character's event entries, read from its text table, turn into effects, camera
 * targets, colour flashes, time scale and background layer. SetUpField writes the tables, loads
 * them, starts a play and places a hero and a monster, and each test then asks the hero, or
 * sometimes the monster, to resolve or play entries by name. Options, time scale and flags live in
 * shared managers, so the tests set them explicitly before each check that depends on them.
 * Expected positions follow from the unit positions and the fixed camera.
 */
#include "Game/manager/GameManager.h"
#include "engine/render/Camera.h"
#include "tests/Game/battle/PresentationFixture.h"

namespace {

using namespace Presentation;

class EventEntriesTest : public Presentation::Fixture {
protected:
    // A hero source at the origin and a monster at x = 3, both drawn once so their bones are known; the
    // play's camera at (2, -30, 1).
    void SetUpField(const std::vector<std::pair<std::string, std::string>>& heroKeys,
                    const std::vector<std::pair<std::string, std::string>>& monsterKeys = {}) {
        // The tables are written before the master data is loaded and the play started, so that
        // the characters created below find their entries.
        WriteTable("cfg/h_0001.txt", heroKeys);
        WriteTable("cfg/h_0002.txt", monsterKeys);
        LoadMasterData();
        StartPlay();
        m_scene->ResetCamera();
        m_scene->GetCamera()->SetPosition({2, -30, 1});
        // The field anchors read the play's kept camera position.
        m_play->SetCameraPosition({2, -30, 1});
        hero = Hero(NewHero(), {0, 0, 0});
        monster = Monster(NewMonster(), {3, 0, 0});
        // A tiny step draws both characters without visibly moving time on. Before it the head and
        // body anchors would have no bone positions to read.
        Frame(0.0001);
    }

    PointerTo<CharacterObject> hero;
    PointerTo<CharacterObject> monster;
};

// Covers anchor names, offsets and fallbacks. An entry without an anchor uses the target's body,
// while a name that does not match exactly, such as the lower-case one, falls back to the source's
// foot, as does a target anchor without a target. Field anchors lie 3.5 either side of the
// camera's x of 2, at -1.5 and 5.5.
TEST_F(EventEntriesTest, AnchorsPlaceEffectsOnSourceTargetOrField) {
    SetUpField({{"SF.Anchor", "SourceFoot"},
                {"SH.Anchor", "SourceHead"},
                {"TF.Anchor", "TargetFoot"},
                {"THN.Anchor", "TargetHead_NS"},
                {"FS.Anchor", "FieldSource"},
                {"FC.Anchor", "FieldCenter"},
                {"FT.Anchor", "FieldTarget"},
                {"LC.Anchor", "targetbody"},
                {"OX.Anchor", "SourceFoot"},
                {"OX.OffsetX", "0.5"},
                {"OY.Anchor", "SourceFoot"},
                {"OY.OffsetY", "-1.0"}},
               {{"FS.Anchor", "FieldSource"}, {"OX.Anchor", "SourceFoot"}, {"OX.OffsetX", "0.5"}});
    const Vector3<float> body = monster->GetBodyPosition();
    struct Case {
        const char* entry;
        bool withTarget;
        Vector3<float> point;
        // The expected effect scale and also the monster's own scale afterwards. It is 1.6 for
        // target anchors, but 1 for the _NS form and whenever the source's foot is used instead.
        float scale;
    };
    const Case cases[] = {
        {"SF", true, {0, 0, 0}, 1},
        {"SH", true, {0, 0, 2}, 1},
        {"TF", true, {3, 0, 0}, 1.6f},
        {"THN", true, {3, 0, 2}, 1},
        {"none: TargetBody by default", true, {body.x, 0, body.z}, 1.6f},
        {"TF", false, {0, 0, 0}, 1},
        {"FS", false, {-1.5f, 0.3f, 0.3f}, 1},
        {"FC", false, {2, 0.3f, 0.3f}, 1},
        {"FT", false, {5.5f, 0.3f, 0.3f}, 1},
        {"LC", true, {0, 0, 0}, 1},
        {"OX", false, {0.5f, 0, 0}, 1},
        {"OY", false, {0, -1, 0}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        // Resolving a scaled anchor changes the monster itself, so it is put back to 1 before each
        // case; otherwise a 1.6 left by one case would fail the next that expects 1.
        monster->GameObject::SetScale(1.0f);
        float scale = 0;
        const Vector3<float> p = hero->ResolveAnchorPosition(
            k.entry, k.withTarget ? monster : PointerTo<CharacterObject>(), scale);
        EXPECT_TRUE(NearVector(p, k.point));
        EXPECT_FLOAT_EQ(scale, k.scale);
        EXPECT_FLOAT_EQ(monster->Game::GameObject::GetScale(), k.scale)
            << "a scaled anchor scales its target";
    }

    // From a monster source the sides and the x offset turn round.
    float scale = 0;
    // For the monster the source side is the right one, so FieldSource gives 5.5 instead of -1.5,
    // and an x offset of 0.5 is subtracted from its position: 3 - 0.5 = 2.5.
    EXPECT_TRUE(NearVector(monster->ResolveAnchorPosition("FS", PointerTo<CharacterObject>(), scale),
                           {5.5f, 0.3f, 0.3f}));
    EXPECT_TRUE(
        NearVector(monster->ResolveAnchorPosition("OX", PointerTo<CharacterObject>(), scale), {2.5f, 0, 0}));
}

// Camera targets differ from effect anchors: body targets are raised by 0.5, the offset form also
// moves 0.8 to the left, and field targets keep the camera's own y and z of -30 and 1. Without a
// target the source's foot takes the target's place but the raise and offset still apply, hence
// (-0.8, 0, 0.5). An unknown name gives the plain foot even when a target is present.
TEST_F(EventEntriesTest, CameraTargetsFallBackToTheSourceFoot) {
    SetUpField({{"SH.CameraTarget", "SourceHead"},
                {"TB.CameraTarget", "TargetBody"},
                {"TBO.CameraTarget", "TargetBodyOffset"},
                {"TF.CameraTarget", "TargetFoot"},
                {"FS.CameraTarget", "FieldSource"},
                {"FC.CameraTarget", "FieldCenter"},
                {"FT.CameraTarget", "FieldTarget"},
                {"XX.CameraTarget", "Elsewhere"}});
    const Vector3<float> body = monster->GetBodyPosition();
    struct Case {
        const char* entry;
        bool withTarget;
        Vector3<float> point;
    };
    const Case cases[] = {
        {"SH", false, {0, 0, 2}},         {"TB", true, {body.x, body.y, body.z + 0.5f}},
        {"TB", false, {0, 0, 0.5f}},      {"TBO", true, {body.x - 0.8f, body.y, body.z + 0.5f}},
        {"TBO", false, {-0.8f, 0, 0.5f}}, {"TF", true, {3, 0, 0}},
        {"TF", false, {0, 0, 0}},         {"FS", false, {-1.5f, -30, 1}},
        {"FC", false, {2, -30, 1}},       {"FT", false, {5.5f, -30, 1}},
        {"XX", true, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.entry) + (k.withTarget ? " with target" : " alone"));
        EXPECT_TRUE(NearVector(
            hero->ResolveCameraTarget(k.entry, k.withTarget ? monster : PointerTo<CharacterObject>()),
            k.point));
    }
    // The approach target stands in for a missing target.
    hero->BeginApproach(monster, 2);
    EXPECT_TRUE(NearVector(hero->ResolveCameraTarget("TF", PointerTo<CharacterObject>()), {3, 0, 0}));
}

// The two skip options cover separate attacks: one reduces plain attacks, the other critical ones,
// and neither stands in for the other. Editor mode and a raid boss in play mode 9 override the
// options; a tap or the event flag reduces the presentation with both options off.
TEST_F(EventEntriesTest, ReducedPresentationFollowsOptionsEditorTapAndTheEventFlag) {
    SetUpField({});
    Game::GameManager& manager = Game::GameManager::GetInstance();
    struct Case {
        const char* title;
        int skipExtra;
        int skipCritical;
        bool critical;
        bool editor;
        bool tapped;
        bool eventFlag;
        uint32_t playMode;
        bool raidBoss;
        bool reduced;
    };
    const Case cases[] = {
        {"plain", 0, 0, false, false, false, false, 0, false, false},
        {"skip extra", 1, 0, false, false, false, false, 0, false, true},
        {"skip extra, critical attack", 1, 0, true, false, false, false, 0, false, false},
        {"skip critical, critical attack", 0, 1, true, false, false, false, 0, false, true},
        {"skip critical, plain attack", 0, 1, false, false, false, false, 0, false, false},
        {"both", 1, 1, true, false, false, false, 0, false, true},
        {"both in the editor", 1, 1, false, true, false, false, 0, false, false},
        {"a tapped character", 0, 0, false, false, true, false, 0, false, true},
        {"the animation event flag", 0, 0, false, false, false, true, 0, false, true},
        {"both, raid boss in play mode 9", 1, 1, false, false, false, false, 9, true, false},
        {"both, raid boss in play mode 4", 1, 1, false, false, false, false, 4, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // Every input is written for every case, including the false and zero ones, because the
        // managers keep their values from the case before.
        manager.SetOptionSkipExtraEffects(k.skipExtra);
        manager.SetOptionSkipCriticalEffects(k.skipCritical);
        manager.SetEffectEditorMode(k.editor);
        manager.SetCharacterTapped(k.tapped);
        GCClientManager::GetInstance().SetAnimationEventFlag(k.eventFlag);
        user->SetPlayMode(k.playMode);
        // A new character for each case, so a critical attack begun in one does not count in the
        // next.
        PointerTo<CharacterObject> c =
            k.raidBoss ? Monster(NewMonster(CharacterObject::kRaidBossA), {5, 0, 0}) : Hero(NewHero());
        if (k.critical) {
            c->BeginCriticalAttack(monster, false);
        }
        EXPECT_EQ(c->IsPresentationReduced(), k.reduced);
    }
}

TEST_F(EventEntriesTest, AnEntryCreatesItsEffectsAndChangesTimeColourAndLayer) {
    SetUpField({{"E.PlayEffect", "eff/hit.vym"},
                {"E.ScaleX", "2"},
                {"L.SetLayer", "bg/battle_dark.vys"},
                {"L.PlayEffect", "eff/hit.vym"},
                {"L.Anchor", "SourceFoot"},
                {"T1.TimeScale", "2.5"},
                {"T2.TimeScale", "0.25"},
                {"C.CharacterColor.Red", "300"},
                {"C.CharacterColor.Green", "-20"},
                {"C.CharacterColor.BlendingType", "Blending"},
                {"M.CharacterColor.Blue", "255"},
                {"M.CharacterColor.Interval", "15"},
                {"M.CharacterColor.BlendingType", "Tint"},
                {"N.CharacterColor.Red", "255"}});
    // Three targets, the second gone: one effect on each live target, the later one returned.
    PointerTo<CharacterObject> second = Monster(NewMonster(), {6, 0, 0});
    PointerTo<CharacterObject> third = Monster(NewMonster(), {9, 0, 0});
    CharacterObject::TargetList targets;
    for (const PointerTo<CharacterObject>& t : {monster, second, third}) {
        targets.PushBack(CharacterObject::WeakCharacter(t));
    }
    hero->PrepareSkill(1, targets, false, false, false);
    ASSERT_EQ(hero->GetTargets().count, 3u);
    second->RemoveFromScene();
    second.Destroy();
    const uint32_t effects = EffectCount();
    // The entry names no anchor, so it uses the body of each target. The removed target is
    // skipped, which makes two effects, and the result is the one on the last target, at x = 9.
    IndexTo<SceneEffect> made = hero->PlayEventEntry("E", PointerTo<CharacterObject>());
    EXPECT_EQ(EffectCount(), effects + 2);
    ASSERT_TRUE(made);
    EXPECT_NEAR(made->GetPosition().x, third->GetBodyPosition().x, 1e-4f);
    // ScaleX of 2 is multiplied by the 1.6 of the target anchor, giving 3.2; with no z scale in
    // the entry, the second axis takes the same value.
    EXPECT_FLOAT_EQ(made->GetScaleA(), 2.0f * 1.6f) << "scale x 2 times the target's width";
    EXPECT_FLOAT_EQ(made->GetScaleB(), 2.0f * 1.6f) << "scale z follows scale x";
    EXPECT_FALSE(hero->PlayEventEntry("absent", monster)) << "no effect: a null result";

    // The layer switches unless reduced; the effect comes either way.
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // With this option a plain hero counts as reduced, so the first call must leave the background
    // name empty. The option is cleared before the second call, which then switches it.
    manager.SetOptionSkipExtraEffects(1);
    hero->PlayEventEntry("L", PointerTo<CharacterObject>());
    EXPECT_EQ(m_scene->GetBackgroundSpriteName(), "");
    manager.SetOptionSkipExtraEffects(0);
    const uint32_t before = EffectCount();
    hero->PlayEventEntry("L", PointerTo<CharacterObject>());
    EXPECT_EQ(m_scene->GetBackgroundSpriteName(), "bg/battle_dark.vys");
    EXPECT_EQ(EffectCount(), before + 1);

    struct Time {
        const char* entry;
        double before;
        double after;
    };
    // The starting value differs from the expected one for T1 and T2, so a change must come from
    // the entry: 2.5 is limited to 1.0, and 0.25 is taken as it is. An absent entry leaves 0.5
    // alone rather than going back to normal speed.
    for (const Time& t : {Time{"T1", 0.5, 1.0}, Time{"T2", 1.0, 0.25}, Time{"absent", 0.5, 0.5}}) {
        SCOPED_TRACE(t.entry);
        manager.SetTimeScale(t.before);
        hero->PlayEventEntry(t.entry, PointerTo<CharacterObject>());
        EXPECT_DOUBLE_EQ(manager.GetTimeScale(), t.after);
        EXPECT_DOUBLE_EQ(manager.GetGameSpeedFactor(), t.after) << "the factor of the game clock";
    }

    // Colour flashes go to the targets, else to the approach target, else to the character itself.
    hero->StopAction();
    hero->PlayEventEntry("C", PointerTo<CharacterObject>());
    SceneCharacter* model = hero->GetSceneCharacterRef().Get();
    // Colour parts are limited to 0 to 255 before scaling: 300 becomes 1.0 and -20 becomes 0. With
    // no interval given the flash lasts 10 frames at 30 a second.
    EXPECT_FLOAT_EQ(model->GetBlendColor().r, 1.0f);
    EXPECT_FLOAT_EQ(model->GetBlendColor().g, 0.0f);
    EXPECT_FLOAT_EQ(hero->GetColorTimer(), 10.0f / 30.0f);
    hero->BeginApproach(monster, 2);
    hero->PlayEventEntry("M", PointerTo<CharacterObject>());
    SceneCharacter* target = monster->GetSceneCharacterRef().Get();
    EXPECT_FLOAT_EQ(target->GetColor().b, 1.0f) << "any other blending type multiplies";
    EXPECT_FLOAT_EQ(target->GetBlendColor().a, 0.0f);
    // An interval of 15 frames at 30 a second is half a second. No frame runs before the next
    // check, so an unchanged 0.5 there shows that entry N did not restart the timer.
    EXPECT_FLOAT_EQ(monster->GetColorTimer(), 0.5f);
    hero->PlayEventEntry("N", PointerTo<CharacterObject>());
    EXPECT_FLOAT_EQ(monster->GetColorTimer(), 0.5f) << "no blending type: no flash";

    // A tapped character plays effect and sound only.
    manager.SetCharacterTapped(true);
    // T1 would raise this to 1.0 if a tapped character were allowed to change the time scale.
    manager.SetTimeScale(0.5);
    hero->PlayEventEntry("T1", PointerTo<CharacterObject>());
    EXPECT_DOUBLE_EQ(manager.GetTimeScale(), 0.5);
}

TEST_F(EventEntriesTest, EventSlotsPlayEightEntriesInOrder) {
    std::vector<std::pair<std::string, std::string>> keys;
    // Nine slots are written on purpose, one more than is played. Each gets its own x offset from
    // the hero's foot at the origin, so an effect's x tells which slot made it.
    for (int n = 1; n <= 9; ++n) {
        keys.push_back({"OnAppear.Slot" + std::to_string(n) + ".PlayEffect", "eff/hit.vym"});
        keys.push_back({"OnAppear.Slot" + std::to_string(n) + ".Anchor", "SourceFoot"});
        keys.push_back({"OnAppear.Slot" + std::to_string(n) + ".OffsetX", std::to_string(n)});
    }
    SetUpField(keys);
    const uint32_t before = EffectCount();
    hero->PlayEventSlots("OnAppear", PointerTo<CharacterObject>());
    ASSERT_EQ(EffectCount(), before + 8) << "slots 1 to 8, not 9";
    std::vector<float> xs;
    for (const PointerTo<SceneEffect>& effect : m_scene->GetEffects()) {
        // Skips empty places in the scene's list and effects from other files. The rest must
        // appear in slot order, which the comparison of x values 1 to 8 checks along with their
        // number.
        if (effect && effect->GetFileName() == "eff/hit.vym") {
            xs.push_back(effect->GetPosition().x);
        }
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
