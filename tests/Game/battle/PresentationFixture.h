/*
 * Builds a small battle world from generated files and steps it frame by frame, so tests can watch
 * how characters, gauges, popups and effects behave. SetUp writes the files and registers the
 * report handlers; LoadMasterData adds the templates, and StartPlay creates the scene and makes
 * the play current, which must happen before Frame or the counting helpers are used. Records from
 * NewHero and NewMonster stay owned by the fixture, while characters work on plain pointers to
 * them. Frame moves objects, scene, drawing and tasks forward in a fixed order, and Drain then
 * turns the queued packets into a list of ids.
 */
#pragma once

// A battle scene on the headless GL context: models, animations, effects, layouts, name table, model
// configurations and master data written with the project's writers below a temporary resource folder;
// a play made current that keeps a character table and an object list as the battle plays do; and the
// packet parser queue with a handler that records the ids of the character's local reports.

#include "Game/battle/CharacterObject.h"
#include "Game/battle/EffectObject.h"
#include "Game/battle/ProjectileObject.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/battle/BattleFixture.h"
#include "tests/engine/scene/LivingSceneFixture.h"
#include "devworld/LayoutWriter.h"
#include "devworld/NameTableWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace Presentation {

using namespace LivingScene;
using Engine::IndexTo;
using Engine::WeakPointerTo;
using Game::CharacterObject;
using Game::Scene;
using Game::SceneCharacter;
using Game::SceneEffect;
using Game::UINode;
using TestSupport::LayoutWriter;

// StartPlay registers the play under this value and the play's constructor passes the same one to
// its base, so the two have to stay equal.
constexpr Game::PlayType kTestPlayType = 1;
constexpr uint32_t kHeroTemplate = 1001;
constexpr uint32_t kMonsterTemplate = 2001;
// Written into every template by AddTemplate and used as the key of the hit data in
// LoadMasterData; both must name the same skill.
constexpr uint32_t kSkillId = 7001;

// The ids of the local reports, in the order the drain hands them over.
inline std::vector<int>& ReportedIds() {
    // The static of an inline function is shared by the whole program, so this list outlives a
    // single test. That is why SetUp and TearDown both clear it.
    static std::vector<int> ids;
    return ids;
}
inline bool KeepReportedId(const GPPacketView& view) {
    ReportedIds().push_back(view.GetPacketID());
    return true;
}

// A play with the battle plays' character table (index 0 unused) and object list.
class TableBattlePlay : public Game::BaseGamePlay {
public:
    TableBattlePlay() : Game::BaseGamePlay(kTestPlayType) {}

    void UseScene(const PointerTo<Scene>& scene) { m_scene = scene; }
    // Gives null for 0, negative and too large indices, so callers can pass on an index without
    // checking it. With two characters added the table has size 3: 1 and 2 resolve, while 0 and 3
    // give null.
    CharacterObject* At(int index) const {
        return index > 0 && index < static_cast<int>(characters.size()) ? characters[index].Get() : nullptr;
    }

    // A character's index is its place in the order of adding, counted over heroes and units
    // together. OnAddedToPlay runs before the push, so during that call the table doesn't hold the
    // character yet. The position is dereferenced and must not be null.
    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Vector3<float>* position) override {
        PointerTo<CharacterObject> c;
        c.Create()->InitHero(owner, hero, *position);
        c->OnAddedToPlay();
        characters.push_back(c);
    }
    void AddUnitCharacter(GPMoveObject* unit, const Vector3<float>* position) override {
        PointerTo<CharacterObject> c;
        // The cast is unchecked: the record passed in must really be a GPUnitObject, as the ones
        // from NewMonster are.
        c.Create()->InitUnit(static_cast<GPUnitObject*>(unit), *position);
        c->SetGaugeVisible(true, true, false);
        c->OnAddedToPlay();
        characters.push_back(c);
    }
    void OnCharacterNormalAttackBegin(int index, int target) override {
        if (CharacterObject* c = At(index)) {
            // Unlike the attacker's index, the target's doesn't go through At and must lie inside
            // the table. Target 0 picks the empty first entry and so hands over a null pointer.
            c->BeginNormalAttack(PointerTo<CharacterObject>(characters[target]));
        }
    }
    void OnCharacterSkillPrepare(int index, int skill, const Engine::ArrayOf<int>& targets, bool a, bool b,
                                 bool c) override {
        if (CharacterObject* character = At(index)) {
            CharacterObject::TargetList list;
            for (uint32_t i = 0; i < targets.count; ++i) {
                // Targets keep the order in which the indices came, and a repeated index is added
                // again. Each index must lie inside the table.
                list.PushBack(CharacterObject::WeakCharacter(characters[targets.elements[i]]));
            }
            character->PrepareSkill(skill, list, a, b, c);
        }
    }
    void OnCharacterSkillAttackBegin(int index) override {
        if (CharacterObject* c = At(index)) {
            c->BeginSkillAttack();
        }
    }
    int FindHeroObject(long long uid) override { return Find(1, uid); }
    int FindUnitObject(long long uid) override { return Find(2, uid); }
    // Compares the type as well as the id, so a hero and a unit with equal ids are still told
    // apart. The types 1 and 2 are those NewHero and NewMonster set. A result of 0 means not
    // found, which At in turn answers with null.
    int Find(uint32_t type, long long uid) const {
        for (size_t i = 1; i < characters.size(); ++i) {
            const GPMoveObject* r = characters[i] ? characters[i]->GetRecord() : nullptr;
            if (r != nullptr && r->GetType() == type && r->GetUID() == static_cast<uint64_t>(uid)) {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    void SetCharactersVisible(bool visible) override {
        // Starts at 1 because entry 0 is a null pointer and the loop dereferences without a check;
        // the same holds for the character loop in UpdateObjects.
        for (size_t i = 1; i < characters.size(); ++i) {
            characters[i]->SetVisible(visible);
        }
    }
    // The play's part of a frame: characters, then a copy of the object list.
    void UpdateObjects(double dt) {
        // The size is read again on each pass, so a character added during an update still gets
        // its own update in the same frame.
        for (size_t i = 1; i < characters.size(); ++i) {
            characters[i]->Update(dt, 0);
        }
        // Copied after the characters have run, so objects they have just launched are included.
        // Walking the copy keeps the loop intact when an Update adds or removes entries: a new
        // object waits for the next frame, and a removed one still gets its turn in this one.
        std::vector<PointerTo<Game::GameObject>> objects;
        // The list is linked by index, with 0 marking its end.
        for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
            objects.push_back(m_objects.Item(index));
        }
        for (const PointerTo<Game::GameObject>& object : objects) {
            if (object) {
                object->Update(dt, 0);
            }
        }
    }

    // Begins with one null entry, so the first character added gets index 1 and 0 stays free to
    // mean none.
    std::vector<PointerTo<CharacterObject>> characters{PointerTo<CharacterObject>()};
};

class Fixture : public LivingScene::Fixture {
protected:
    void SetUp() override {
        LivingScene::Fixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before anything builds on the folder and context.
        if (HasFatalFailure()) {
            return;
        }
        // These strings have to agree with the files written below: 31002 and 31001 are the two
        // ends of char/hero_0001.vym, 31003 begins the costume's path, and 31015 to 31017 name
        // effects from WriteModels.
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(22, "ux/battlefield/ui_name_plate.vyu")
                        .Add(31001, ".vym")
                        .Add(31002, "char/hero_")
                        .Add(31003, "char/costume_")
                        .Add(31015, "eff/3015.vym")
                        .Add(31016, "eff/3016.vym")
                        .Add(31017, "eff/3017.vym")
                        .Write(m_dir.File("gamedata.dat")));
        Game::GameDataNameTable::GetInstance().Load();
        GCClientManager::GetInstance().CreateUser();
        user = GCClientManager::GetInstance().GetUser();
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.AllocateBuffers(64);
        // Only ids in this list reach ReportedIds. A test that expects a further report must have
        // its id added here, or Drain will not return it.
        for (int id : {460, 480, 540, 550, 560, 620, 635, 640, 650, 660, 670, 680, 690, 740}) {
            parser.RegisterHandler(id, &KeepReportedId);
        }
        ReportedIds().clear();
        // Has to be registered before a gauge layout is loaded, since the skill nodes in
        // WriteLayouts carry this type name.
        Game::ViewFactory::RegisterClass(Game::UIIcon::kLayoutTypeName,
                                         &Game::ViewFactory::TransformTo<Game::UIIcon>);
        WriteLayouts();
        WriteModels();
    }

    void TearDown() override {
        ReportedIds().clear();
        LivingScene::Fixture::TearDown();
    }

    // --- Files ---
    static LayoutWriter::Node N(const std::string& name, const std::string& type, float w = 10, float h = 4) {
        LayoutWriter::Node n;
        n.name = name;
        n.typeName = type;
        // An empty type makes a plain grouping node without a view, as used for the layout roots
        // and gauge_exp.
        n.hasView = !type.empty();
        n.rect[2] = w;
        n.rect[3] = h;
        return n;
    }

    void WriteLayout(const std::string& name, const LayoutWriter::Node& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(Res(name)));
        // A failed assertion leaves only this function: the test is marked as failed, but
        // WriteLayouts goes on with the next file.
        ASSERT_TRUE(LayoutWriter::Write(Res(name), root));
    }

    void WriteLayouts() {
        WriteLayout("ux/battlefield/ui_root.vyu", N("UI_Root", "", 100, 100));
        // All six gauge files share one tree and differ only in the root's name, so a test can
        // find the same nodes whichever gauge a character loads.
        for (const char* file :
             {"ui_gauge_00", "ui_gauge_01", "ui_gauge_02", "ui_gauge_03", "ui_gauge_04", "ui_gauge_boss"}) {
            LayoutWriter::Node root = N(file, "", 40, 10);
            root.children.push_back(N("gauge_fg", "BarGauge"));
            root.children.push_back(N("gauge_mg", "BarGauge"));
            LayoutWriter::Node exp = N("gauge_exp", "");
            exp.children.push_back(N("gauge_exp_fg", "BarGauge"));
            exp.children.push_back(N("gauge_exp_mg", "BarGauge"));
            root.children.push_back(exp);
            root.children.push_back(N("txt_level", "Textbox"));
            for (int i = 1; i <= 20; ++i) {
                root.children.push_back(
                    N("skill_" + Engine::IntToString(i, 2), Game::UIIcon::kLayoutTypeName));
            }
            WriteLayout(std::string("ux/battlefield/") + file + ".vyu", root);
        }
        LayoutWriter::Node plate = N("plate", "", 30, 6);
        plate.children.push_back(N("txt_level", "Textbox"));
        plate.children.push_back(N("txt_hero_name", "Textbox"));
        for (int i = 1; i <= 4; ++i) {
            plate.children.push_back(N("txt_hero_name_shade_" + std::to_string(i), "Textbox"));
        }
        for (int i = 1; i <= 6; ++i) {
            // The literal 0 yields img_grade_star_01 to img_grade_star_06; the two-digit form
            // holds only while i is below 10.
            plate.children.push_back(N("img_grade_star_0" + std::to_string(i), "ImageView"));
        }
        WriteLayout("ux/battlefield/ui_name_plate.vyu", plate);
        // The kind appears in the file, root and text names alike: damage gives ui_num_damage.vyu
        // with popup_damage holding num_damage.
        for (const char* kind : {"damage", "critical", "block", "healing"}) {
            LayoutWriter::Node popup = N(std::string("popup_") + kind, "", 40, 20);
            popup.children.push_back(N(std::string("num_") + kind, "Textbox"));
            WriteLayout(std::string("ux/battlefield/ui_num_") + kind + ".vyu", popup);
        }
    }

    // An effect whose "num" node rises from (2, 0, 3) in the world over `length` seconds (the free
    // placement turns the file a quarter about the vertical axis: the file's -y is the world's x).
    void WriteNumberEffect(const std::string& name, float length) {
        PointerTo<Fx::Node> root = Fx::Node::Named("fx");
        PointerTo<Fx::Node> num = Fx::Node::Add(root, Fx::Node::Named("num"));
        // With a length of 0.5 the node climbs from height 3 to 4 in half a second; after the
        // quarter turn its end point (0, -2, 4) lies at (2, 0, 4) in the world.
        num->binder = Fx::Binder::Move({{0, {0, -2, 3}}, {length, {0, -2, 4}}});
        Fx::Node::Add(root, EffectQuadNode("fx quad", 0.1f, 0, 255, 0));
        WriteModel(name, root);
    }

    // Hero model 1 with "fx_casting" and "Bip001"; animations of known lengths per code.
    void WriteModels() {
        PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, FlatQuadNode("skin", 0, 0, 0.2f, 255, 0, 0));
        PointerTo<Fx::Node> body = Fx::Node::Add(root, Fx::Node::Named("Bip001"));
        body->local = Fx::Translation(0.25f, 0, 0.5f);
        // The offset is relative to Bip001, so fx_casting rests at (0.5, 0, 0.5) in the model.
        // Tests that check positions depend on these sums.
        Fx::Node::Add(body, Fx::Node::Named("fx_casting"))->local = Fx::Translation(0.25f, 0, 0);
        WriteModel("char/hero_0001.vym", root);
        WriteModel("char/hero_0002.vym", root);
        WriteModel("char/costume_0005.vym", root);
        // Stand, walk, run, attack, critical, prepare, skill attacks, hit, pose, death, victory, end pose.
        const std::pair<const char*, float> animations[] = {
            {"00", 2.0f},   {"01", 1.0f},   {"02", 1.0f},   {"03", 1.0f},   {"04", 1.2f},
            {"05_0", 0.6f}, {"05_1", 0.5f}, {"05_2", 1.5f}, {"05_3", 1.5f}, {"06", 0.4f},
            {"07", 1.0f},   {"09", 0.8f},   {"10", 1.0f},   {"11", 1.0f}};
        // Writes each animation for both hero models, for example char/hero_0001_05_2.vya with 1.5
        // seconds. The costume model gets none of its own.
        for (const auto& [variation, length] : animations) {
            for (const char* model : {"0001", "0002"}) {
                PointerTo<Fx::Node> anim = Fx::Node::Named("Root");
                // The first key equals the body's resting place in the model, so time 0 shows the
                // unanimated pose. By the end the body has moved 0.05 along x, and fx_casting with
                // it, from 0.5 to 0.55.
                Fx::Node::Add(anim, Fx::Node::Named("Bip001"))->binder =
                    Fx::Binder::Move({{0, {0.25f, 0, 0.5f}}, {length, {0.3f, 0, 0.5f}}});
                WriteModel(std::string("char/hero_") + model + "_" + variation + ".vya", anim);
            }
        }
        WriteEffect("eff/hit.vym", 0.3f, 0, 0, 255);
        WriteEffect("eff/trail.vym", 5.0f, 0, 0, 255);
        for (const char* id : {"3015", "3016", "3017", "3700", "3702", "3704", "3706", "3708"}) {
            WriteEffect(std::string("eff/") + id + ".vym", 0.5f, 0, 0, 255);
        }
        for (const char* id : {"3520", "3521", "3522", "3523", "3524"}) {
            WriteNumberEffect(std::string("eff/") + id + ".vym", 0.5f);
        }
    }

    // --- Master data ---
    // A hero template with the fields the presentation reads.
    static MasterData::MasterDataRecord& AddTemplate(MasterData::MasterDataWriter& w, uint32_t id,
                                                     int16_t model, const std::string& name,
                                                     uint8_t boss = 0) {
        // Returns the record so that a caller can chain further fields onto it.
        return MasterData::AddHero(w, id, 0, 3)
            .Text(8, name)
            .U8(171, boss)
            .I16(226, 12)
            .I16(241, 10)
            .I16(243, 25)
            .F32(245, 1.6f)
            .F32(249, 2.0f)
            .U32(269, kSkillId)
            .I16(281, model);
    }

    // The callback runs after the standard records and before the file is written, so a test can
    // add its own data to the same load. Only the hero template gets hit data here; a test that
    // needs it for another template must add it through the callback.
    void LoadMasterData(const std::function<void(MasterData::MasterDataWriter&)>& more = nullptr) {
        MasterData::MasterDataWriter w;
        AddTemplate(w, kHeroTemplate, 1, "Aria");
        AddTemplate(w, kMonsterTemplate, 2, "Golem");
        AddTemplate(w, CharacterObject::kRaidBossA, 2, "Raid");
        BattleTesting::AddHitData(w, kHeroTemplate, kSkillId, {15, 30, 0, 45}, {50, 50, 0, 0});
        if (more) {
            more(w);
        }
        // The writer takes the full path, while Load is given the bare name and finds the file
        // through the resource folder.
        ASSERT_TRUE(w.Write(Res("master.mdb")));
        ASSERT_TRUE(GPMDBManager::GetInstance().Load("master.mdb"));
    }

    // --- Scene and play ---
    void StartPlay() {
        Manager();
        m_scene = NewScene();
        m_scene->LoadUIRoot("ux/battlefield/ui_root.vyu");
        // On failure this returns from StartPlay alone, so the calling test carries on unless it
        // checks for a fatal failure itself.
        ASSERT_TRUE(m_scene->GetUIRoot());
        m_play.Create()->UseScene(m_scene);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(kTestPlayType, PointerTo<Game::BaseGamePlay>(m_play));
        plays.ChangePlay(kTestPlayType, false, false, true);
        // Makes sure the change has already taken effect, because calls sent to the current play
        // would otherwise not reach m_play.
        ASSERT_EQ(plays.GetCurrentPlay().Get(), m_play.Get());
    }

    GPMoveObject* NewHero(uint32_t templateId = kHeroTemplate, uint32_t model = 1) {
        // Heroes are stored as GPUnitObject too, so one list can own both kinds. Each record has
        // its own allocation, and the pointers handed out stay valid when the vector grows.
        m_records.push_back(std::make_unique<GPUnitObject>());
        GPMoveObject* r = m_records.back().get();
        r->SetType(1);
        // The size is read after the push and counts both kinds: a hero made first gets 101, and a
        // monster made next gets 202.
        r->SetUID(100 + m_records.size());
        r->SetTemplateID(templateId);
        r->SetModelID(model);
        r->SetLevel(10);
        r->SetMaxLevel(40);
        r->SetBaseMaxHP(1000);
        r->SetHP(1000);
        r->SetAttackRange(1.5f);
        r->SetFacingFlag(1);
        return r;
    }

    GPUnitObject* NewMonster(uint32_t templateId = kMonsterTemplate, uint32_t model = 2) {
        m_records.push_back(std::make_unique<GPUnitObject>());
        GPUnitObject* r = m_records.back().get();
        r->SetType(2);
        r->SetUID(200 + m_records.size());
        r->SetTemplateID(templateId);
        // The model needs files from WriteModels; 1 and 2 have them, and any other number needs
        // its own.
        r->SetModelID(model);
        r->SetLevel(10);
        r->SetMaxLevel(40);
        r->SetBaseMaxHP(500);
        r->SetHP(500);
        r->SetAttackRange(1.5f);
        return r;
    }

    // The character stands outside the play's table: it has no owner, OnAddedToPlay isn't called,
    // and UpdateObjects doesn't reach it, so the test has to update it itself.
    PointerTo<CharacterObject> Hero(GPMoveObject* record, Vector3<float> at = {0, 0, 0}) {
        PointerTo<CharacterObject> c;
        c.Create()->InitHero(nullptr, record, at);
        return c;
    }

    // By default it stands 3 units from a hero at the origin, out of reach for both, since their
    // records have an attack range of 1.5.
    PointerTo<CharacterObject> Monster(GPUnitObject* record, Vector3<float> at = {3, 0, 0}) {
        PointerTo<CharacterObject> c;
        c.Create()->InitUnit(record, at);
        return c;
    }

    // One frame as a battle play runs it: play objects, the scene's update, the drawing (which advances
    // the animations and fires their events), then the task queue.
    void Frame(double dt) {
        // The play is optional, so a test may run frames with a scene alone; the scene must exist.
        if (m_play) {
            m_play->UpdateObjects(dt);
        }
        m_scene->Update(dt, 0);
        Clear();
        // Drawing fires animation events, which may change the scene's list, so the loop runs over
        // a copy.
        const Scene::CharacterList characters(m_scene->GetCharacters());
        for (const PointerTo<SceneCharacter>& c : characters) {
            if (c) {
                c->Render(m_ctx);
            }
        }
        // Copied only after the characters are drawn, so an effect started by one of their events
        // is drawn in the same frame.
        const Scene::EffectList effects(m_scene->GetEffects());
        for (const PointerTo<SceneEffect>& effect : effects) {
            if (effect) {
                effect->Render(m_ctx);
            }
        }
        Queue()->Run(static_cast<float>(dt));
    }

    // The reports queued so far, drained.
    std::vector<int> Drain() {
        // Cleared first, so the result holds only what this dispatch delivers. It is returned by
        // value and stays unchanged by later drains; a second call with nothing new queued gives
        // an empty list.
        ReportedIds().clear();
        GCPacketParser::GetInstance().DispatchQueued();
        return ReportedIds();
    }

    // Counts direct children of the root only, so a popup or gauge attached there adds one,
    // whatever it contains.
    uint32_t UIChildren() const { return m_scene->GetUIRoot()->GetChildren().count; }
    uint32_t EffectCount() const { return m_scene->GetEffects().count; }

    GCLocalUser* user = nullptr;
    PointerTo<Scene> m_scene;
    // Null until StartPlay creates it.
    PointerTo<TableBattlePlay> m_play;
    std::vector<std::unique_ptr<GPUnitObject>> m_records;
};

} // namespace Presentation
