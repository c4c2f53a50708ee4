#pragma once

#include "tests/support/GLTest.h"
#include "devworld/LayoutWriter.h"
#include "devworld/TempDir.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game {
class UIShopScrollView;
}

namespace TestSupport {

class GameServerPeer;
class MasterDataWriter;

// A game started through its entry points on a headless context: a data folder with a name table (the UI
// root layout 471, the waiting popup 365, the ready layout 358, the master-data file 10016), then
// GameManager::SetDataDirectory and GameInitialize. Tests may write more files into the folder before
// StartGame. TearDown ends the game with GameFinalize, then resets the process state.
class StartedGame : public GLTest {
protected:
    static constexpr int kGameWidth = 1136;
    static constexpr int kGameHeight = 640;

    void SetUp() override;
    void TearDown() override;

    // SetDataDirectory with the folder, then GameInitialize (width, height).
    void StartGame(int width = kGameWidth, int height = kGameHeight);
    // Writes a layout whose root carries `name` (and one child "<name> child") under res/.
    void WriteLayout(const std::string& file, const std::string& name);
    // Writes a layout file of those nodes under res/.
    void WriteNodes(const std::string& file, const LayoutWriter::Node& root);
    // Writes a text table (key, value) under res/.
    void WriteTexts(const std::string& file, const std::vector<std::pair<std::string, std::string>>& pairs);
    // Writes the master data, starts the game at test time 1000 (which reads it), makes the user and
    // connects the peer in send mode 2.
    void StartOnline(const MasterDataWriter& data, GameServerPeer& peer);
    // The files of the layouts opened under the scene's UI root, oldest first.
    std::vector<std::string> OpenLayouts();
    // Writes `file` as a shop screen whose list ("scrollview_display_" + tab) shows the shop tab of cash item
    // `id`, each entry a copy of a one-node layout; opens it and taps the item's entry as the player's
    // finger does, which selects it and starts the purchase check. The list, or null when the item is not
    // listed (its tab, list flag above 0). Tab 8 hides bought records and is not for this.
    Game::UIShopScrollView* OpenShopAndTap(const std::string& file, uint32_t id);

    TempDir m_dir;
    bool m_started = false;
};

} // namespace TestSupport
