#include "tests/support/HeadlessGame.h"

#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UINode.h"
#include "platform/gl/GLContext.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/ResetProcessState.h"

#include <string>

namespace TestSupport {

HeadlessGame::HeadlessGame(int width, int height, const std::function<void(const TempDir&)>& prepare) {
    std::string error;
    m_context = Platform::GLContext::CreateHeadless(64, 64, &error);
    if (!m_context) {
        return;
    }
    NameTableWriter().Add(471, "ui/root.vyu").Write(m_dir.File("gamedata.dat"));
    Engine::MakeDirectories(m_dir.File("res/ui"));
    Engine::PointerTo<Game::UINode> root;
    root.Create()->SetName("UI_Root");
    Engine::SaveChunkedFile(m_dir.File("res/ui/root.vyu").c_str(), Game::UINode::kTagLayoutRoot, root);
    if (prepare) {
        prepare(m_dir);
    }
    Game::GameManager::GetInstance().SetDataDirectory(m_dir.Path().c_str());
    GameInitialize(width, height);
}

HeadlessGame::~HeadlessGame() {
    if (m_context) {
        GameFinalize();
        ResetProcessState();
    }
}

} // namespace TestSupport
