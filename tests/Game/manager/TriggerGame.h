#pragma once

#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/StartedGame.h"

#include <string>
#include <utility>
#include <vector>

namespace TestTriggers {

// A started game that writes layouts of its own: a root with children of given view types, saved with the
// engine's writer and opened in the game manager's scene.
class TriggerGame : public TestSupport::StartedGame {
protected:
    struct LayoutNode {
        std::string name;
        std::string typeName; // empty: a node without a view
    };

    void WriteTypedLayout(const std::string& file, const std::string& rootName,
                          const std::vector<LayoutNode>& children) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        Engine::PointerTo<Game::UINode> root;
        root.Create()->SetName(rootName);
        root->SetRect(Game::UIRect(-4, 3, 8, 6));
        for (const LayoutNode& child : children) {
            Engine::PointerTo<Game::UINode> node;
            node.Create()->SetName(child.name);
            node->SetRect(Game::UIRect(-1, 1, 2, 2));
            if (!child.typeName.empty()) {
                node->AttachView(Game::ViewFactory::GetInstance().CreateView(child.typeName), child.typeName);
            }
            root->AddChild(node, true);
        }
        ASSERT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    static Engine::PointerTo<Game::UINode> Open(const std::string& file) {
        return Game::Action::OpenUIFile(file, false);
    }
};

} // namespace TestTriggers
