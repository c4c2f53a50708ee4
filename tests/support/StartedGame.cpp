#include "tests/support/StartedGame.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "devworld/GameServerPeer.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"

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

void StartedGame::WriteNodes(const std::string& file, const LayoutWriter::Node& root) {
    Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
    ASSERT_TRUE(LayoutWriter::Write(m_dir.File("res/" + file), root));
}

void StartedGame::WriteTexts(const std::string& file,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
    Engine::KeyValueFile table;
    for (const auto& [key, value] : pairs) {
        table.SetString(key.c_str(), value.c_str());
    }
    Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
    ASSERT_TRUE(table.SaveAs(m_dir.File("res/" + file).c_str(), false));
    table.SetWriteBack(false);
}

void StartedGame::StartOnline(const MasterDataWriter& data, GameServerPeer& peer) {
    ASSERT_TRUE(data.Write(m_dir.File("res/master.mdb")));
    Engine::Clock::SetTestTime(1000.0);
    StartGame();
    ASSERT_TRUE(GPMDBManager::GetInstance().Load("master.mdb"));
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.CreateUser();
    clients.SetNetworkEnabled(true);
    clients.SetGameSendMode(2);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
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
