#include "tests/support/StartedGame.h"

#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "tests/support/NameTableWriter.h"

namespace TestSupport {

void StartedGame::SetUp() {
    GLTest::SetUp();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(NameTableWriter()
                    .Add(471, "ui/root.vyu")
                    .Add(358, "ui/ready.vyu")
                    .Add(365, "ui/wait.vyu")
                    .Add(10016, "master.mdb")
                    .Write(m_dir.File("gamedata.dat")));
    WriteLayout("ui/root.vyu", "UI_Root");
    WriteLayout("ui/ready.vyu", "ready");
    WriteLayout("ui/wait.vyu", "wait");
}

void StartedGame::TearDown() {
    if (m_started) {
        GameFinalize();
    }
    GLTest::TearDown();
}

void StartedGame::StartGame(int width, int height) {
    Game::GameManager::GetInstance().SetDataDirectory(m_dir.Path().c_str());
    GameInitialize(width, height);
    m_started = true;
}

void StartedGame::WriteLayout(const std::string& file, const std::string& name) {
    Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
    Engine::PointerTo<Game::UINode> root;
    root.Create()->SetName(name);
    Engine::PointerTo<Game::UINode> child;
    child.Create()->SetName(name + " child");
    root->AddChild(child, true);
    ASSERT_TRUE(
        Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, root));
}

std::vector<std::string> StartedGame::OpenLayouts() {
    std::vector<std::string> names;
    const Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
    Game::UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return names;
    }
    for (Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
        Game::UINode* node = child.Get();
        if (node != nullptr && node->GetFileReference()) {
            names.push_back(node->GetFileReference()->GetFileName());
        }
    }
    return names;
}

} // namespace TestSupport
