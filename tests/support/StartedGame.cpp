/*
 * Runs a whole game from a temporary data folder. SetUp writes the name table and the basic
 * layouts, a test may add files, and StartGame or StartOnline then enters the game; anything the
 * start reads must be in the folder by then. OpenShopAndTap goes on from a started game with
 * master data, writing a shop screen, opening it and feeding its list a press and a release.
 * TearDown finalizes the game only if it was started.
 */
#include "tests/support/StartedGame.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "devworld/GameServerPeer.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"

namespace TestSupport {

void StartedGame::SetUp() {
    GLTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) {
        return;
    }
    // The table sits at the top of the folder, while the files it names are written under res/.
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
    // Stays false when SetUp failed or the test never started a game. The game must end before
    // GLTest::TearDown resets the state it still uses.
    if (m_started) {
        GameFinalize();
    }
    GLTest::TearDown();
}

void StartedGame::StartGame(int width, int height) {
    // Set before GameInitialize, which loads from this folder.
    Game::GameManager::GetInstance().SetDataDirectory(m_dir.Path().c_str());
    GameInitialize(width, height);
    m_started = true;
}

void StartedGame::WriteLayout(const std::string& file, const std::string& name) {
    // Creates the file's parent folder first, such as res/ui for "ui/root.vyu".
    Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
    Engine::PointerTo<Game::UINode> root;
    root.Create()->SetName(name);
    Engine::PointerTo<Game::UINode> child;
    child.Create()->SetName(name + " child");
    root->AddChild(child, true);
    // A failure here ends only this helper; the caller runs on unless it checks HasFatalFailure.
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

// The order matters: the master data and the test clock must be in place before the start, and the
// user and network settings before the peer connects.
void StartedGame::StartOnline(const MasterDataWriter& data, GameServerPeer& peer) {
    ASSERT_TRUE(data.Write(m_dir.File("res/master.mdb")));
    Engine::Clock::SetTestTime(1000.0);
    StartGame();
    // The start read the master data the folder holds.
    ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.CreateUser();
    clients.SetNetworkEnabled(true);
    clients.SetGameSendMode(2);
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
}

Game::UIShopScrollView* StartedGame::OpenShopAndTap(const std::string& file, uint32_t id) {
    // Needs loaded master data, as StartOnline leaves it. The record's tab decides the name of the
    // list node below.
    const GPMDBCashItemTemplate* wanted = GPMDBManager::GetInstance().FindCashItemTemplate(id);
    if (wanted == nullptr) {
        ADD_FAILURE() << "no cash item " << id;
        return nullptr;
    }
    const uint32_t tab = wanted->GetShopTab();
    const std::string entryFile = "ui/shop_entry_tapped.vyu";
    WriteNodes(entryFile, LayoutWriter::SmallNode("shop_entry"));
    LayoutWriter::Node list =
        LayoutWriter::SmallNode("scrollview_display_" + std::to_string(tab), "Shop ScrollView");
    // Wide enough for a dozen entries side by side, each within the list's rectangle.
    list.rect[0] = -20;
    list.rect[1] = 1;
    list.rect[2] = 40;
    list.rect[3] = 2;
    list.flags = Game::UINode::kFlagScrollX;
    // The entry layout was written above, so it exists when opening the screen makes the list load
    // it.
    list.include = entryFile;
    WriteNodes(file, LayoutWriter::SmallNode("shop_screen", "", {list}));
    const Engine::PointerTo<Game::UINode> screen = Game::Action::OpenUIFile(file, false);
    const Engine::PointerTo<Game::UINode> node =
        screen ? screen->FindNode(list.name, true) : Engine::PointerTo<Game::UINode>();
    // Null when the screen did not open, the node was not found, or its view is of another class;
    // all three end in the same failure.
    auto* view = node ? dynamic_cast<Game::UIShopScrollView*>(node->GetView().Get()) : nullptr;
    if (view == nullptr) {
        ADD_FAILURE() << "the shop list did not open";
        return nullptr;
    }
    // The item's place among the records the tab lists, and the entry at that place.
    int place = 0;
    // Counts the listed records ahead of the wanted one. If the tab lists A and C but not B, and
    // the order is A, B, C, then C has place 1. Null records count as nothing.
    for (const GPMDBCashItemTemplate* item : GPMDBManager::GetInstance().GetCashItemTemplateList()) {
        if (item == wanted) {
            break;
        }
        place += item != nullptr && Game::UIShopScrollView::IsListedInTab(*item, view->GetTab()) ? 1 : 0;
    }
    const auto& items = view->GetItems();
    // The entries form a linked list in which index 0 marks the end, so a list with too few
    // entries leaves index at 0.
    int index = items.head;
    for (int skipped = 0; index != 0 && skipped < place; ++skipped) {
        index = items.Next(index);
    }
    // An unlisted item also gets a place, which belongs to some other entry, so the listing is
    // tested again before tapping.
    if (index == 0 || !Game::UIShopScrollView::IsListedInTab(*wanted, view->GetTab())) {
        ADD_FAILURE() << "the shop list (tab " << view->GetTab() << ", " << items.count << " entries, place "
                      << place << ") does not show cash item " << id;
        return nullptr;
    }
    // The rectangle's y is its top edge with y growing upwards, hence the minus: y 300 and height
    // 80 give a centre at 260.
    const Game::UIRect rect = items.Item(index)->GetScreenRect();
    Game::GameMouseInput press;
    press.began = 1;
    press.hasPosition = 1;
    press.screenX = rect.x + rect.width / 2;
    press.screenY = rect.y - rect.height / 2;
    view->OnMouseInput(press, false);
    // Released at the very point of the press, so no movement lies between the two.
    Game::GameMouseInput release;
    release.ended = 1;
    release.screenX = press.screenX;
    release.screenY = press.screenY;
    view->OnMouseInput(release, false);
    // Does not stop the helper: the view is returned even when the selection differs.
    EXPECT_EQ(view->GetSelectedItemID(), id) << "the tap selects the entry";
    return view;
}

// Empty while there is no scene or UI root. Children without a file reference are left out, and a
// file opened twice is listed twice.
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
