#pragma once

// A started game whose layouts are typed trees opened in the current scene; a node's view asks for its
// content through the UI handler's dispatch, as the views themselves do.

#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <string>

namespace ContentTests {

using DetailTests::NodeRef;
using DetailTests::ViewNode;

class ContentGame : public DetailTests::DetailGame {
protected:
    // The tree written under a file of its own and opened on top of the scene.
    NodeRef Open(const ViewNode& tree) {
        return OpenTree("ui/content_" + std::to_string(++m_layouts) + ".vyu", tree);
    }
    // The named node's view asks for its content.
    void Fill(const NodeRef& root, const std::string& name, bool onLoad = false) {
        NodeRef node = NodeOf(root, name);
        ASSERT_TRUE(node) << name;
        ASSERT_TRUE(node->GetView()) << name;
        Handler().OnUIViewContentUpdateNeeded(node->GetView()->GetWeakPointer(), onLoad);
    }
    static bool IsHidden(const NodeRef& root, const std::string& name) {
        NodeRef node = NodeOf(root, name);
        EXPECT_TRUE(node) << name;
        return node && node->HasFlag(Game::UINode::kFlagHidden);
    }
    static std::string TextOf(const NodeRef& root, const std::string& name) {
        NodeRef node = NodeOf(root, name);
        EXPECT_TRUE(node) << name;
        std::string text;
        if (node) {
            for (unsigned int c : node->GetText()) {
                text += static_cast<char>(c);
            }
        }
        return text;
    }

private:
    int m_layouts = 0;
};

} // namespace ContentTests
