#pragma once

// A started game for the formation, enchant, hero-card, raid-camera and upgrade-result views: the popup
// layouts are typed trees written under res/, their UI ids named in the game-data name table, master data
// written with the master-data writer, and the UI and setting texts real key/value files.

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/ui/UIView.h"
#include "tests/Game/manager/ViewPopupsGame.h"

#include <string>
#include <vector>

namespace ManagerViewsTests {

// A layout node with its view type (empty: no view), hidden flag and children; every field defaulted.
struct ViewNode {
    std::string name = "";
    std::string type = "";
    std::vector<ViewNode> children = {};
    bool hidden = false;

    ViewPopupsTests::TypedNode Converted() const {
        ViewPopupsTests::TypedNode out;
        out.name = name;
        out.type = type;
        out.hidden = hidden;
        for (const ViewNode& child : children) {
            out.children.push_back(child.Converted());
        }
        return out;
    }
};

class ManagerViewsGame : public ViewPopupsTests::ViewPopupsGame {
protected:
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }

    // Names the layout file of a UI id (the game must have started).
    static void NameLayout(uint32_t id, const std::string& file) {
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, id, file);
    }

    void WriteViewTree(const std::string& file, const ViewNode& tree) { WriteTyped(file, tree.Converted()); }
    // A typed tree written as `file` and opened now in the current scene.
    Engine::PointerTo<Game::UINode> OpenTree(const std::string& file, const ViewNode& tree) {
        WriteViewTree(file, tree);
        return Game::Action::OpenUIFile(file, false);
    }

    // The restriction box (UI id 530) as a layout with its message node; a message without a UI text shows
    // its key.
    static constexpr const char* kRestrictionBoxFile = "ui/restriction_box.vyu";
    void NameRestrictionBox() {
        NameLayout(530, kRestrictionBoxFile);
        WriteViewTree(kRestrictionBoxFile, {.name = "restriction_box", .children = {{.name = "txt_ment1"}}});
    }
    // The message of every open restriction box, bottom first.
    std::vector<std::string> RestrictionMessages() {
        std::vector<std::string> messages;
        const Engine::PointerTo<Game::Scene>& scene = M().GetScene();
        if (!scene) {
            return messages;
        }
        for (Engine::PointerTo<Game::UINode>& child : scene->GetUIRoot()->GetChildren()) {
            if (child && child->GetFileReference() &&
                child->GetFileReference()->GetFileName() == kRestrictionBoxFile) {
                messages.push_back(NodeText(child, "txt_ment1"));
            }
        }
        return messages;
    }

    // Frames of 0.1 s.
    static void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            GameFrame(0.1);
        }
    }

    static Engine::PointerTo<Game::UINode> NodeOf(const Engine::PointerTo<Game::UINode>& root,
                                                  const std::string& name) {
        return root ? root->FindNode(name, true) : Engine::PointerTo<Game::UINode>();
    }
    template <class View>
    static View* ViewAt(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = NodeOf(root, name);
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }
};

} // namespace ManagerViewsTests
