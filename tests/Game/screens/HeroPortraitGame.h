#pragma once

// A started game for the 3D hero portraits: the name table knows the hero and costume file prefixes and the
// hero information popup, hero model 7 and costume 3 are red boxes written with the mesh fixture (a still
// plain animation and a two-second victory), the model configurations are real key/value files, and hero
// template 10042 of line 10 wears them.

#include "Game/manager/GameManager.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UINode.h"
#include "tests/Game/screens/CostumeChatGame.h"
#include "tests/engine/render/MeshModels.h"
#include "devworld/MeshFixture.h"
#include "devworld/NameTableWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace PortraitTests {

using CostumeChatTests::Layout;
using TestSupport::LayoutWriter;
using NodePtr = Engine::PointerTo<Game::UINode>;
namespace Fx = TestSupport::MeshFixture;

constexpr uint32_t kHero = 10042;
constexpr uint32_t kLine = 10;
constexpr int kModel = 7;
constexpr int kCostume = 3;
constexpr uint32_t kSkillPopupUI = 343;

class HeroPortraitGame : public CostumeChatTests::CostumeChatGame {
protected:
    void SetUp() override {
        CostumeChatGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        names.Add(31001, ".vym").Add(31002, "char/hero_").Add(31003, "char/costume_");
        names.Add(kSkillPopupUI, "ui/skill_info.vyu");
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteNodes("ui/skill_info.vyu", Layout("skill_info", "", {Layout("hero_portrait")}));
        WriteBox("char/hero_0007.vym");
        WriteBox("char/costume_0003.vym");
        WriteStill("char/hero_0007_00.vya", 1);
        WriteStill("char/hero_0007_10.vya", 2);
        m_master.Add(5)
            .U32(0, kHero)
            .U32(4, kLine)
            .Text(8, "Aria")
            .U8(170, 5)
            .F32(245, 0.8f)
            .F32(249, 1.5f)
            .I16(281, static_cast<int16_t>(kModel))
            .I16(283, 7);
        AddCostume({.id = kCostume, .group = kLine, .state = 1});
    }

    // A red box of three crossed squares of half-size 0.4 about the origin.
    void WriteBox(const std::string& file) {
        Engine::PointerTo<Fx::Node> root = Fx::Node::Named("Root");
        Fx::Node::Add(root, MeshModels::CrossedSquaresNode("box", 0.4f));
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("res/" + file), root));
    }
    // An animation of `seconds` that holds the box still.
    void WriteStill(const std::string& file, float seconds) {
        Engine::PointerTo<Fx::Node> animation = Fx::Node::Named("Root");
        Fx::Node::Add(animation, Fx::Node::Named("box"))->binder =
            Fx::Binder::Move({{0, {0, 0, 0}}, {seconds, {0, 0, 0}}});
        ASSERT_TRUE(Fx::SaveMeshFile(m_dir.File("res/" + file), animation));
    }

    // Opens a screen of one portrait node of the type, with the three skill touch areas beside it.
    template <class View>
    View* OpenPortrait(const std::string& type, const std::string& name, uint32_t flags = 0) {
        LayoutWriter::Node portrait = Layout(name, type, {}, {-1.5f, 1.5f, 3, 3});
        portrait.flags |= flags;
        m_root = Game::Action::OpenUIFile(WritePortraitScreen(portrait), false);
        View* view = ViewOf<View>(m_root, name);
        EXPECT_NE(view, nullptr) << type;
        return view;
    }
    std::string WritePortraitScreen(const LayoutWriter::Node& portrait) {
        const std::string file = "ui/portrait_" + std::to_string(++m_screens) + ".vyu";
        WriteNodes(file,
                   Layout("screen", "",
                          {portrait, Layout("touch_info_skill_01", "Button"),
                           Layout("touch_info_skill_02", "Button"), Layout("touch_info_skill_03", "Button")},
                          {-4, 3, 8, 6}));
        return file;
    }

    static int CharacterCount(Game::UISceneView& view) {
        return view.PeekScene() ? static_cast<int>(view.PeekScene()->GetCharacters().count) : -1;
    }
    // The names of the animation items the model plays, oldest first.
    static std::vector<std::string> Playing(const Game::SceneCharacter& model) {
        std::vector<std::string> names;
        const auto& items = model.GetItems();
        for (int i = items.head; i != 0; i = items.Next(i)) {
            names.push_back(items.Item(i).name);
        }
        return names;
    }
    int QueuedTasks() { return static_cast<int>(M().GetTaskQueue()->GetTasks().count); }

    NodePtr m_root;
    int m_screens = 0;
};

} // namespace PortraitTests
