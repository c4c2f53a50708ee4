#pragma once

#include <cstring>

// A started game for the game manager's texts and result popups: the name table knows every popup layout
// these tests open, the layouts carry the nodes (with their view types) the game fills, the master data
// holds item, hero and cash-item templates written with the master-data writer, and the UI text table is
// a real key/value file.

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCNetworkEventSink.h"
#include "engine/ui/ViewFactory.h"
#include "tests/Game/manager/ShellGameFixture.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/WaveWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace ViewPopupsTests {

// A node of a layout with its view type (empty: no view) and its children.
struct TypedNode {
    std::string name = "";
    std::string type = "";
    std::vector<TypedNode> children = {};
    bool hidden = false;
};

struct ItemFields {
    uint32_t id = 0;
    std::string name = "";
    uint8_t grade = 0;
    int16_t type = 0;
    uint32_t attack = 0;
    uint32_t defence = 0;
    uint32_t maxHp = 0;
    int16_t critical = 0;
    int16_t block = 0;
    int16_t counterattack = 0;
    int16_t intelligence = 0;
    int16_t attackSpeed = 0;
    int16_t icon = 0;
};

struct HeroFields {
    uint32_t id = 0;
    std::string name = "";
    std::string nick = "";
    int16_t job = 0;
    uint8_t grade = 0;
    int16_t model = 0;
    int16_t icon = 0;
    uint8_t hidden = 0;
};

class ViewPopupsGame : public ShellTests::ShellGame {
protected:
    // Popup ids and their layout files.
    static const std::vector<std::pair<uint32_t, std::string>>& PopupLayouts() {
        static const std::vector<std::pair<uint32_t, std::string>> layouts = {
            {359, "ui/draw_item.vyu"}, {360, "ui/draw_hero.vyu"}, {361, "ui/draw_none.vyu"},
            {368, "ui/gm_banner.vyu"}, {369, "ui/rewards.vyu"},   {370, "ui/shop_hero.vyu"},
            {371, "ui/element.vyu"},   {372, "ui/shop_item.vyu"}, {404, "ui/p404.vyu"},
            {405, "ui/p405.vyu"},      {406, "ui/p406.vyu"},      {407, "ui/p407.vyu"},
            {408, "ui/p408.vyu"},      {489, "ui/draw_tab8.vyu"}, {528, "ui/gmop.vyu"},
            {537, "ui/p537.vyu"},      {538, "ui/p538.vyu"},      {539, "ui/p539.vyu"},
            {540, "ui/p540.vyu"}};
        return layouts;
    }

    void SetUp() override {
        ShellTests::ShellGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        AddPopupGameNames(names);
        for (const auto& [id, file] : PopupLayouts()) {
            WriteLayout(file, file);
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
    }

    // The started game's names with the popup layouts; fixtures built on this one add theirs after.
    static void AddPopupGameNames(TestSupport::NameTableWriter& names) {
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10028, kLoginTextFile).Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt");
        names.Add(10009, "ux/setting.txt");
        for (const auto& [id, file] : ShellTests::ShellLayouts()) {
            names.Add(id, file);
        }
        for (const auto& [id, file] : PopupLayouts()) {
            names.Add(id, file);
        }
    }

    void WriteTyped(const std::string& file, const TypedNode& tree) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        Engine::PointerTo<Game::UINode> root = BuildTyped(tree);
        ASSERT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    void AddItem(const ItemFields& f) {
        m_master.Add(8)
            .U32(0, f.id)
            .Text(4, f.name)
            .U8(84, f.grade)
            .I16(85, f.type)
            .U32(87, f.attack)
            .U32(91, f.defence)
            .U32(95, f.maxHp)
            .I16(99, f.critical)
            .I16(101, f.block)
            .I16(105, f.counterattack)
            .I16(107, f.intelligence)
            .I16(109, f.attackSpeed)
            .I16(115, f.icon);
    }
    void AddHero(const HeroFields& f) {
        m_master.Add(5)
            .U32(0, f.id)
            .Text(8, f.name)
            .Text(88, f.nick)
            .I16(168, f.job)
            .U8(170, f.grade)
            .I16(281, f.model)
            .I16(283, f.icon)
            .U8(685, f.hidden);
    }
    // A cash item of the kind, listed in the shop tab (0: none).
    void AddCashItem(uint32_t id, int16_t kind, uint32_t tab = 0) {
        m_master.Add(9).U32(0, id).U32(4, tab).I16(88, kind).I32(114, 1);
    }

    // Writes the master data, starts the game, loads the master data and makes the local user.
    void StartWithData() {
        ASSERT_TRUE(m_master.Write(m_dir.File("res/master.mdb")));
        StartGame();
        // The start read the master data the folder holds.
        ASSERT_TRUE(GPMDBManager::GetInstance().IsLoaded());
        GCClientManager::GetInstance().CreateUser();
        // A player past the tutorial: no step is due to hold back the results these screens show.
        std::memset(GCClientManager::GetInstance().GetUser()->GetTutorialFlags(), 1,
                    GPUserInfo::kTutorialFlagCount);
    }

    GCLocalUser& User() { return *GCClientManager::GetInstance().GetUser(); }
    // A short silent WAV file under res/.
    void WriteSound(const std::string& name) { m_dir.Write("res/" + name, TestSupport::SilentWave(800)); }

    static std::string Utf8(const std::basic_string<unsigned int>& text) {
        std::string out;
        for (unsigned int c : text) {
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    static std::basic_string<unsigned int> U32(const std::string& text) {
        return Engine::UTF8ToU32String(text);
    }

    std::string NodeText(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node =
            root ? root->FindNode(name, true) : Engine::PointerTo<Game::UINode>();
        return node ? Utf8(node->GetText()) : std::string("(missing)");
    }
    static bool Hidden(const Engine::PointerTo<Game::UINode>& root, const std::string& name) {
        Engine::PointerTo<Game::UINode> node = root->FindNode(name, true);
        return node && node->HasFlag(Game::UINode::kFlagHidden);
    }

    // The game packets a kit peer's client `client` received, each as sent, after `seen` of them (moved
    // on), up to a marker sent now through `send`.
    template <class Send>
    std::vector<ShellTests::Bytes> TakePeerPackets(TestSupport::KitServerPeer& peer, size_t& seen,
                                                   Send send) {
        uint8_t marker[6] = {6, 0, kMarkerId, 0, 0, 0};
        send(reinterpret_cast<GPPacketBase*>(marker));
        std::vector<ShellTests::Bytes> packets;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            packets.clear();
            for (const ShellTests::Bytes& message : peer.Snapshot(0).opened) {
                if (message.size() >= 7 && message[0] == 2) {
                    packets.emplace_back(message.begin() + 1, message.end());
                }
            }
            if (packets.size() > seen && Id(packets.back()) == kMarkerId) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the marker did not arrive";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<ShellTests::Bytes> fresh(packets.begin() + static_cast<std::ptrdiff_t>(seen),
                                             packets.end() - 1);
        seen = packets.size();
        return fresh;
    }

    // A second kit peer for the chat connection, connected and entered in its channel.
    void ConnectChat() {
        TestSupport::KitServerPeer::Config config;
        config.protocolVersion = NetClientWrapper::kProtocolVersion;
        m_chatPeer = std::make_unique<TestSupport::KitServerPeer>(config);
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        ChatNetClient& chat = ChatNetClient::GetInstance();
        ASSERT_TRUE(chat.Connect("127.0.0.1", m_chatPeer->Port()));
        ASSERT_TRUE(PumpUntil([&] {
            chat.FrameMove();
            return chat.IsConnected();
        }));
        chat.GetEventSink()->SetEnterState(2);
    }
    std::vector<ShellTests::Bytes> TakeChatPackets() {
        return TakePeerPackets(*m_chatPeer, m_chatSeen,
                               [](GPPacketBase* marker) { ChatNetClient::GetInstance().Send(marker, 6); });
    }

    void TearDown() override {
        m_chatPeer.reset();
        ShellTests::ShellGame::TearDown();
    }

    TestSupport::MasterDataWriter m_master;
    std::unique_ptr<TestSupport::KitServerPeer> m_chatPeer;
    size_t m_chatSeen = 0;

private:
    static Engine::PointerTo<Game::UINode> BuildTyped(const TypedNode& tree) {
        Engine::PointerTo<Game::UINode> node;
        node.Create()->SetName(tree.name);
        node->SetRect(Game::UIRect(-1, 1, 2, 2));
        if (!tree.type.empty()) {
            node->AttachView(Game::ViewFactory::GetInstance().CreateView(tree.type), tree.type);
        }
        node->SetFlag(Game::UINode::kFlagHidden, tree.hidden);
        for (const TypedNode& child : tree.children) {
            node->AddChild(BuildTyped(child), true);
        }
        return node;
    }
};

} // namespace ViewPopupsTests
