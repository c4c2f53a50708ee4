#pragma once

#include "tests/support/GLTest.h"
#include "devworld/LayoutWriter.h"
#include "devworld/TempDir.h"

#include <string>
#include <utility>
#include <vector>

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
    // Writes the master data, starts the game at test time 1000, loads the master data, makes the user and
    // connects the peer in send mode 2.
    void StartOnline(const MasterDataWriter& data, GameServerPeer& peer);
    // The files of the layouts opened under the scene's UI root, oldest first.
    std::vector<std::string> OpenLayouts();

    TempDir m_dir;
    bool m_started = false;
};

} // namespace TestSupport
