// The battle presentation's per-frame work against its baselines, in the same run:
// - CharacterObject::Update of ten characters, hit points steady or changing, against
//   Game::UIBarGauge::SetValue on the same twenty bars;
// - PlayEventSlots of an eight-slot event against as many lookups in a std::unordered_map;
// - EffectObject::OnMeshAnimated on a 60-node effect against finding "num" in that tree.
#include "Game/battle/CharacterObject.h"
#include "Game/battle/EffectObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/manager/GameManager.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/NullPointerHooks.h"
#include "engine/render/MeshNode.h"
#include "engine/render/MeshPool.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "platform/gl/GLContext.h"
#include "devworld/LayoutWriter.h"
#include "devworld/MeshFixture.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace BattlePresentationBenches {

using Engine::PointerTo;
using Game::CharacterObject;
using TestSupport::LayoutWriter;
namespace Fx = TestSupport::MeshFixture;

// Times three pieces of battle work, each next to a benchmark that does only the bare core of the
// same job, so the two figures can be read side by side. Stage builds the world for a run: it
// writes layouts and a configuration into a temporary folder, points the resource manager at it
// and loads a scene. Fighters and EffectTree fill that world before the timed loop starts. A
// benchmark with a Stage keeps its other objects in an inner block, so that they are gone before
// Stage's destructor resets the process state they were made under.
constexpr int kCharacters = 10;
constexpr int kEffectNodes = 60;
// The keys one slot entry reads when it names no effect.
constexpr int kKeysPerEntry = 13;

// A data folder with the hero gauge layout and a model configuration, the resource manager over it, a
// headless context and a scene with a UI root that the game manager answers.
class Stage {
public:
    Stage() {
        std::string error;
        // A null context is not acted on here; the constructor carries on and Ready() reports it.
        m_context = Platform::GLContext::CreateHeadless(64, 64, &error);
        // The data directory is one buffer for the whole process, so it is filled before anything
        // is loaded. snprintf cuts a path longer than the buffer and still terminates it.
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_dir.Path().c_str());
        Engine::SetNullPointerWaitSeconds(0);
        Game::GameManager::GetInstance().InitializeFontLibrary();
        Engine::MakeDirectories(m_dir.File("res/ux/battlefield"));
        Engine::MakeDirectories(m_dir.File("res/cfg"));
        LayoutWriter::Node root = Node("ui_root", "", 100, 100);
        LayoutWriter::Write(m_dir.File("res/ux/battlefield/ui_root.vyu"), root);
        LayoutWriter::Node gauge = Node("gauge", "", 40, 10);
        gauge.children.push_back(Node("gauge_fg", "BarGauge", 40, 4));
        gauge.children.push_back(Node("gauge_mg", "BarGauge", 40, 4));
        LayoutWriter::Write(m_dir.File("res/ux/battlefield/ui_gauge_00.vyu"), gauge);
        Engine::KeyValueFile config;
        // Writes the keys OnOther.Slot1.PlaySound to OnOther.Slot8.PlaySound, the same eight that
        // EventSlotLookups puts in its map.
        for (int n = 1; n <= 8; ++n) {
            config.SetString(("OnOther.Slot" + std::to_string(n) + ".PlaySound").c_str(), "");
        }
        config.SaveAs(m_dir.File("res/cfg/h_0001.txt").c_str(), false);
        config.SetWriteBack(false);
        Engine::PointerTo<Game::ResourceManager>& manager = Game::ResourceManager::GetInstance();
        // Load paths are relative to this folder: ux/battlefield/ui_root.vyu below is the file
        // written above as res/ux/battlefield/ui_root.vyu, which has to be on disk by then.
        manager->SetResourceFolder("res");
        manager->Initialize();
        scene.Create()->LoadUIRoot("ux/battlefield/ui_root.vyu");
    }
    ~Stage() {
        // The scene is released while the process state and the GL context it was loaded under
        // still exist; the context goes last of the three.
        scene.Release();
        TestSupport::ResetProcessState();
        m_context.reset();
    }

    // False when there is no context, no scene or no UI root. The two gauge benchmarks ask this
    // before they start timing.
    bool Ready() const { return m_context != nullptr && scene && scene->GetUIRoot(); }
    std::string File(const std::string& name) const { return m_dir.File(name); }

    PointerTo<Game::Scene> scene;

private:
    // A node has a view only if it names a type. Only width and height are set, so rect[0] and
    // rect[1] keep their defaults.
    static LayoutWriter::Node Node(const std::string& name, const std::string& type, float w, float h) {
        LayoutWriter::Node n;
        n.name = name;
        n.typeName = type;
        n.hasView = !type.empty();
        n.rect[2] = w;
        n.rect[3] = h;
        return n;
    }

    // Constructed before the constructor's body, which writes under its path, and destroyed after
    // the destructor's body, so the files outlast the scene's release and the reset.
    TestSupport::TempDir m_dir;
    std::unique_ptr<Platform::GLContext> m_context;
};

// Ten heroes with their gauges in a scene that none of them is drawn in.
struct Fighters {
    // Creates the characters but does not initialise them: InitHero is left to the benchmarks, and
    // EventSlots calls it for the first character only.
    explicit Fighters(Stage& stage) {
        for (int i = 0; i < kCharacters; ++i) {
            records.push_back(std::make_unique<GPUnitObject>());
            GPUnitObject* r = records.back().get();
            r->SetType(1);
            // The number matches h_0001.txt, the one model configuration that Stage writes.
            r->SetModelID(1);
            r->SetBaseMaxHP(1000);
            r->SetHP(1000);
            PointerTo<CharacterObject> c;
            c.Create()->SetScene(stage.scene);
            characters.push_back(c);
        }
    }
    // InitHero is given raw pointers to these records. Each record has its own allocation, so its
    // address holds while the vector grows, and since members are destroyed in reverse order the
    // characters go before the records.
    std::vector<std::unique_ptr<GPUnitObject>> records;
    std::vector<PointerTo<CharacterObject>> characters;
};

// One iteration is one frame of a sixtieth of a second for all ten characters. With argument 0 the
// hit points stay at 1000; with 1 every record changes before each frame, and those SetHP calls
// are part of the measured time.
void CharacterUpdates(benchmark::State& state) {
    Stage stage;
    {
        // Assigned before any InitHero call, so the scene with the UI root is in place when the
        // gauges are looked for.
        Game::GameManager::GetInstance().GetScene() = stage.scene;
        Fighters fighters(stage);
        for (int i = 0; i < kCharacters; ++i) {
            fighters.characters[i]->InitHero(nullptr, fighters.records[i].get(),
                                             {static_cast<float>(i), 0, 0});
        }
        if (!stage.Ready() || !fighters.characters[0]->GetHpBar()) {
            state.SkipWithError("no gauge");
            return;
        }
        const bool changing = state.range(0) != 0;
        int32_t hp = 1000;
        for (auto _ : state) {
            if (changing) {
                // Runs 1000, 993, 986 and so on down to 13 and 6, then back to 1000. The value
                // stays above zero, and no frame repeats the hit points of the one before.
                hp = hp > 10 ? hp - 7 : 1000;
                for (auto& r : fighters.records) {
                    r->SetHP(hp);
                }
            }
            for (PointerTo<CharacterObject>& c : fighters.characters) {
                c->Update(1.0 / 60, 0);
            }
            benchmark::DoNotOptimize(fighters.characters.back()->GetHpBar()->GetValue());
        }
    }
}
BENCHMARK(CharacterUpdates)->Arg(0)->Arg(1)->ArgName("hp_changing");

// The baseline for CharacterUpdates: the same heroes are set up, but the loop touches only their
// bars, two for each of ten characters.
void BarSetValues(benchmark::State& state) {
    Stage stage;
    {
        Game::GameManager::GetInstance().GetScene() = stage.scene;
        Fighters fighters(stage);
        // Plain pointers to bars reached through the characters, so fighters has to outlive this
        // list; it is declared first and therefore destroyed later.
        std::vector<Game::UIBarGauge*> bars;
        for (int i = 0; i < kCharacters; ++i) {
            fighters.characters[i]->InitHero(nullptr, fighters.records[i].get(),
                                             {static_cast<float>(i), 0, 0});
            bars.push_back(fighters.characters[i]->GetHpBar().Get());
            bars.push_back(fighters.characters[i]->GetHpDelayBar().Get());
        }
        if (!stage.Ready() || bars[0] == nullptr) {
            state.SkipWithError("no gauge");
            return;
        }
        float v = 1.0f;
        for (auto _ : state) {
            // The same walk as the hit points above, as a fraction: 7 of 1000 is 0.007, so v falls
            // from 1 to about 0.006 and starts again. Each SetValue call thus gets a value other
            // than the last one.
            v = v > 0.01f ? v - 0.007f : 1.0f;
            for (Game::UIBarGauge* bar : bars) {
                bar->SetValue(v);
            }
            benchmark::DoNotOptimize(bars.back()->GetValue());
        }
    }
}
BENCHMARK(BarSetValues);

// One iteration plays the whole event once on a single character. The event name and the empty
// second argument are made outside the loop and so are not timed.
void EventSlots(benchmark::State& state) {
    Stage stage;
    {
        Fighters fighters(stage);
        CharacterObject& c = *fighters.characters[0];
        c.InitHero(nullptr, fighters.records[0].get(), {0, 0, 0});
        const std::string event = "OnOther";
        const PointerTo<CharacterObject> none;
        for (auto _ : state) {
            c.PlayEventSlots(event, none);
        }
    }
}
BENCHMARK(EventSlots);

// The baseline for EventSlots: 8 slots times 13 suffixes make 104 lookups per iteration, of which
// only the 8 PlaySound keys are found.
void EventSlotLookups(benchmark::State& state) {
    std::unordered_map<std::string, std::string> config;
    static const char* const kSuffixes[kKeysPerEntry] = {".PlayEffect",
                                                         ".PlaySound",
                                                         ".SetLayer",
                                                         ".CameraShakeAmplitude",
                                                         ".CameraScaling",
                                                         ".TimeScale",
                                                         ".CameraTarget",
                                                         ".CharacterColor.Red",
                                                         ".CharacterColor.Green",
                                                         ".CharacterColor.Blue",
                                                         ".CharacterColor.Alpha",
                                                         ".CharacterColor.Interval",
                                                         ".CharacterColor.BlendingType"};
    for (int n = 1; n <= 8; ++n) {
        config["OnOther.Slot" + std::to_string(n) + ".PlaySound"] = "";
    }
    std::string key;
    for (auto _ : state) {
        size_t found = 0;
        for (int n = 1; n <= 8; ++n) {
            for (const char* suffix : kSuffixes) {
                // Building the key is part of the measured work. The string is reused, so its
                // buffer can serve later keys, and '0' + n gives a correct digit only up to 9,
                // which the eight slots respect.
                key.assign("OnOther.Slot").append(1, static_cast<char>('0' + n)).append(suffix);
                found += config.count(key);
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(EventSlotLookups);

// A 60-node effect tree with "num" as its last node.
PointerTo<Engine::MeshNode> EffectTree(Stage& stage) {
    std::vector<PointerTo<Fx::Node>> nodes(kEffectNodes);
    for (int i = 0; i < kEffectNodes; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fx_node%02d", i);
        // The last node takes the name that FindNumNode searches for, in place of fx_node59.
        nodes[i] = Fx::Node::Named(i == kEffectNodes - 1 ? std::string("num") : std::string(name));
        nodes[i]->local = Fx::Translation(0.01f, 0, 0.02f);
        if (i > 0) {
            // Each node hangs under the one before it, except that every tenth hangs under the
            // node at half its index: 10 under 5, 50 under 25. A parent's index is lower than its
            // child's, so all nodes descend from nodes[0]; "num" ends up 22 levels below it.
            Fx::Node::Add(nodes[i % 10 == 0 ? i / 2 : i - 1], nodes[i]);
        }
    }
    // The tree is saved and loaded back, so the benchmarks run on engine nodes instead of fixture
    // nodes. Saving nodes[0] is enough because it is the root.
    if (!Fx::SaveMeshFile(stage.File("res/effect.vym"), nodes[0])) {
        return PointerTo<Engine::MeshNode>();
    }
    PointerTo<Game::SceneCharacter> mesh;
    mesh.Create()->LoadMesh("effect.vym",
                            PointerTo<Engine::MeshPool>(Game::ResourceManager::GetInstance()->GetMeshPool()));
    return mesh->GetMeshNode();
}

void EffectObjectPoseUpdates(benchmark::State& state) {
    Stage stage;
    {
        PointerTo<Engine::MeshNode> tree = EffectTree(stage);
        PointerTo<Game::UINode> popup;
        popup.Create()->SetRect(Game::UIRect(0, 0, 40, 20));
        PointerTo<Game::EffectObject> object;
        object.Create()->SetPopup(Engine::IndexTo<Game::UINode>(popup, 1));
        // EffectTree returns an empty pointer when the mesh file could not be saved, and the loop
        // must not run with one.
        if (!tree) {
            state.SkipWithError("the effect did not load");
            return;
        }
        for (auto _ : state) {
            // The loop itself does not move the tree between calls. Reading the popup's x
            // afterwards keeps a result in use.
            object->OnMeshAnimated(tree);
            benchmark::DoNotOptimize(popup->GetRect().x);
        }
    }
}
BENCHMARK(EffectObjectPoseUpdates);

// The baseline for EffectObjectPoseUpdates: one search by name per iteration, on a tree built the
// same way.
void FindNumNode(benchmark::State& state) {
    Stage stage;
    {
        PointerTo<Engine::MeshNode> tree = EffectTree(stage);
        if (!tree) {
            state.SkipWithError("the effect did not load");
            return;
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(tree->FindNode("num"));
        }
    }
}
BENCHMARK(FindNumNode);

} // namespace BattlePresentationBenches
