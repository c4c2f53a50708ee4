#pragma once

// A started game for the game manager's shared screen operations: the popup game's name table with the
// layouts of the message boxes, village-entry popups, growth screens, shop checks and package offers
// added (each a plain layout "ui/s<id>.vyu" unless a test writes a tree over it), and real UI, message and
// setting tables.

#include "Game/manager/GameManager.h"
#include "tests/Game/manager/ViewPopupsGame.h"
#include "devworld/NameTableWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace SharedScreensTests {

inline const std::vector<uint32_t>& SharedLayoutIds() {
    static const std::vector<uint32_t> ids = {328, 344, 345, 346, 347, 348, 349, 350, 351, 353, 354,
                                              355, 356, 420, 480, 481, 488, 534, 544, 545, 546, 547,
                                              548, 549, 550, 551, 552, 553, 554, 555, 556, 557, 366};
    return ids;
}

inline std::string SharedLayoutFile(uint32_t id) {
    return "ui/s" + std::to_string(id) + ".vyu";
}

class SharedScreensGame : public ViewPopupsTests::ViewPopupsGame {
protected:
    void SetUp() override {
        ViewPopupsTests::ViewPopupsGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The popup game's names again, with this fixture's layouts.
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (uint32_t id : SharedLayoutIds()) {
            if (std::none_of(PopupLayouts().begin(), PopupLayouts().end(),
                             [id](const auto& row) { return row.first == id; })) {
                names.Add(id, SharedLayoutFile(id));
                WriteLayout(SharedLayoutFile(id), SharedLayoutFile(id));
            }
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
    }

    Game::GameManager& M() { return Game::GameManager::GetInstance(); }

    // The layout file the name table gives the UI id.
    std::string LayoutFileOf(uint32_t id) {
        for (const auto& [popup, file] : PopupLayouts()) {
            if (popup == id) {
                return file;
            }
        }
        return SharedLayoutFile(id);
    }

    // The files of the open layouts that are this fixture's or the message box's, oldest first.
    std::vector<std::string> OpenPopups() {
        std::vector<std::string> files;
        for (const std::string& file : OpenLayouts()) {
            if (file != "ui/root.vyu" && file != "ui/ready.vyu" && file != "ui/wait.vyu") {
                files.push_back(file);
            }
        }
        return files;
    }
    // The top layout's root under the scene's UI root.
    Engine::PointerTo<Game::UINode> TopLayout() {
        const Engine::PointerTo<Game::Scene>& scene = M().GetScene();
        Game::UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
        Engine::PointerTo<Game::UINode> top;
        if (root != nullptr) {
            for (Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
                top = child;
            }
        }
        return top;
    }
};

} // namespace SharedScreensTests
