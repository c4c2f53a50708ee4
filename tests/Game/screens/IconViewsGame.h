#pragma once

// A started game for the icon, hero icon, item icon and hero card views: typed layouts written under res/
// and opened in the scene (so the views load as the toolkit loads them), hero templates from the
// master-data writer, heroes in the real pool and the local user's list, and real setting texts.

#include "Game/screens/UIHeroCard.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIItemIcon.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <string>
#include <vector>

namespace IconViewsTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

class IconViewsGame : public DetailTests::DetailGame {
protected:
    static bool IsHidden(const NodeRef& root, const std::string& name) {
        NodeRef node = NodeOf(root, name);
        EXPECT_TRUE(node) << name;
        return !node || node->HasFlag(Game::UINode::kFlagHidden);
    }
    // The names among `names` whose nodes show.
    static std::vector<std::string> Shown(const NodeRef& root, const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        for (const std::string& name : names) {
            if (!IsHidden(root, name)) {
                shown.push_back(name);
            }
        }
        return shown;
    }
    static std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
        std::vector<std::string> names;
        for (int n = first; n <= last; ++n) {
            names.push_back(prefix + std::to_string(n));
        }
        return names;
    }
    static std::vector<ViewNode> Plain(const std::vector<std::string>& names) {
        std::vector<ViewNode> nodes;
        for (const std::string& name : names) {
            nodes.push_back({.name = name});
        }
        return nodes;
    }
    // A touch at the node's centre (or far outside it), first finger.
    static Game::GameMouseInput TouchAt(const NodeRef& node, bool began, int button, bool inside) {
        const Game::UIRect rect = node->GetScreenRect(nullptr, true);
        Game::GameMouseInput input;
        input.began = began ? 1 : 0;
        input.moved = began ? 0 : 1;
        input.button = button;
        input.hasPosition = 1;
        input.screenX = inside ? rect.x + rect.width / 2 : rect.x + rect.width + 50;
        input.screenY = rect.y - rect.height / 2;
        return input;
    }
};

} // namespace IconViewsTests
