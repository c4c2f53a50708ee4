#pragma once

// A started game for the shell's messages, the logins and the connection popups: the name table knows the
// popups these tests open, the layouts carry the nodes the game fills, and a kit server on 127.0.0.1 reads
// back every request the game sends, byte for byte.

#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/SystemMessage.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/NetClientWrapper.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "devworld/KitServerPeer.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/StartedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ShellTests {

using Bytes = std::vector<uint8_t>;

// A node of a layout the test writes: a name and its children.
struct LayoutNode {
    std::string name;
    std::vector<LayoutNode> children;
};

// The UI ids these tests open, and their layout files under res/.
inline const std::vector<std::pair<uint32_t, std::string>>& ShellLayouts() {
    static const std::vector<std::pair<uint32_t, std::string>> layouts = {
        {363, "ui/low_memory.vyu"},  {364, "ui/notice_old.vyu"},  {366, "ui/connecting.vyu"},
        {367, "ui/server_lost.vyu"}, {403, "ui/message_box.vyu"}, {562, "ui/notice.vyu"}};
    return layouts;
}

// Thrown by the test's exit hook, so QuitApplication ends here instead of the process.
struct QuitCalled {
    int status;
};

inline void ThrowingQuitHook(int status) {
    throw QuitCalled{status};
}

class ShellGame : public TestSupport::StartedGame {
protected:
    static constexpr uint16_t kMarkerId = 4;
    // The text file the platform-login failure boxes read (name 10028).
    static constexpr const char* kLoginTextFile = "ux/login_text.txt";

    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::NameTableWriter names;
        names.Add(471, "ui/root.vyu")
            .Add(358, "ui/ready.vyu")
            .Add(365, "ui/wait.vyu")
            .Add(10016, "master.mdb");
        names.Add(10028, kLoginTextFile).Add(10010, "ux/ui_text.txt").Add(10008, "ux/message_text.txt");
        for (const auto& [id, file] : ShellLayouts()) {
            names.Add(id, file);
            if (id != 562) {
                WriteLayout(file, file);
            }
        }
        ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
        WriteTree("boot2/ux/ui_popup_server_request.vyu", {"server_request",
                                                           {{"btn_server_connection", {}},
                                                            {"txt_formation", {}},
                                                            {"txt_server_disconnect", {}},
                                                            {"txt_deck_na257", {}}}});
        WriteTree("ui/message_box.vyu", {"message_box", {{"txt_error_title", {}}, {"txt_error_msg", {}}}});
    }

    void TearDown() override {
        m_peer.reset();
        TestSupport::StartedGame::TearDown();
    }

    Game::GameManager& Manager() { return Game::GameManager::GetInstance(); }

    // Writes a layout of that tree under res/.
    void WriteTree(const std::string& file, const LayoutNode& tree) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        Engine::PointerTo<Game::UINode> root = Build(tree);
        ASSERT_TRUE(
            Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), Game::UINode::kTagLayoutRoot, root));
    }

    // A key/value text file under res/.
    static void Send(const char* key, const char* subKey = "", const char* value = "  ") {
        Game::SystemMessage message;
        message.key = key;
        message.subKey = subKey;
        message.value = value;
        GamePushSystemMessage(&message);
    }

    static void SendValues(const char* key, std::vector<const char*> values) {
        Game::SystemMessageValues message;
        message.key = key;
        message.values = std::move(values);
        GamePushSystemMessageValues(&message);
    }

    // The last open layout whose file name ends with `file`; null when none is open.
    Engine::PointerTo<Game::UINode> OpenRoot(const std::string& file) {
        const Engine::PointerTo<Game::Scene>& scene = Manager().GetScene();
        Game::UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
        Engine::PointerTo<Game::UINode> found;
        if (root == nullptr) {
            return found;
        }
        for (Engine::PointerTo<Game::UINode>& child : root->GetChildren()) {
            if (child && child->GetFileReference()) {
                const std::string& name = child->GetFileReference()->GetFileName();
                if (name.size() >= file.size() &&
                    name.compare(name.size() - file.size(), file.size(), file) == 0) {
                    found = child;
                }
            }
        }
        return found;
    }

    int CountOpen(const std::string& name) {
        int count = 0;
        for (const std::string& file : OpenLayouts()) {
            count += file.find(name) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // A kit server on 127.0.0.1; `accept` false makes one that never answers the client's key request.
    void StartPeer(bool accept = true) {
        TestSupport::KitServerPeer::Config config;
        config.protocolVersion = NetClientWrapper::kProtocolVersion;
        if (!accept) {
            config.onKeyRequest = TestSupport::KitServerPeer::OnKeyRequest::Silent;
        }
        m_peer = std::make_unique<TestSupport::KitServerPeer>(config);
    }

    // Connects the game's client to the peer by frames of no time.
    void ConnectToPeer() {
        if (!m_peer) {
            StartPeer();
        }
        GCClientManager::GetInstance().SetNetworkEnabled(true);
        ASSERT_TRUE(GameNetClient::GetInstance().Connect("127.0.0.1", m_peer->Port()));
        ASSERT_TRUE(PumpUntil([] { return GameNetClient::GetInstance().IsConnected(); }));
    }

    static bool PumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            GameNetClient::GetInstance().FrameMove();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The game packets the peer received since the last call, each as sent (sequence included), up to a
    // marker sent now.
    std::vector<Bytes> TakeRequests(size_t client = 0) {
        uint8_t marker[6] = {6, 0, kMarkerId, 0, 0, 0};
        GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(marker), 6);
        std::vector<Bytes> packets;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            packets.clear();
            for (const Bytes& message : m_peer->Snapshot(client).opened) {
                if (message.size() >= 7 && message[0] == 2) {
                    packets.emplace_back(message.begin() + 1, message.end());
                }
            }
            if (packets.size() > m_seen && Id(packets.back()) == kMarkerId) {
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the marker did not arrive";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<Bytes> fresh(packets.begin() + static_cast<std::ptrdiff_t>(m_seen), packets.end() - 1);
        m_seen = packets.size();
        return fresh;
    }

    std::vector<uint16_t> TakeRequestIds() {
        std::vector<uint16_t> ids;
        for (const Bytes& packet : TakeRequests()) {
            ids.push_back(Id(packet));
        }
        return ids;
    }

    static uint16_t Id(const Bytes& packet) { return static_cast<uint16_t>(packet[2] | packet[3] << 8); }
    static uint32_t U32At(const Bytes& packet, size_t offset) {
        return static_cast<uint32_t>(packet[offset] | packet[offset + 1] << 8 | packet[offset + 2] << 16 |
                                     static_cast<uint32_t>(packet[offset + 3]) << 24);
    }
    // The zero-padded text field at offset: its bytes up to the first zero, and whether the rest is zero.
    static std::string TextAt(const Bytes& packet, size_t offset, size_t size, bool* padded = nullptr) {
        std::string text;
        size_t i = offset;
        for (; i < offset + size && packet[i] != 0; ++i) {
            text.push_back(static_cast<char>(packet[i]));
        }
        bool zeros = true;
        for (; i < offset + size; ++i) {
            zeros = zeros && packet[i] == 0;
        }
        if (padded != nullptr) {
            *padded = zeros;
        }
        return text;
    }

    std::unique_ptr<TestSupport::KitServerPeer> m_peer;
    size_t m_seen = 0;

private:
    static Engine::PointerTo<Game::UINode> Build(const LayoutNode& tree) {
        Engine::PointerTo<Game::UINode> node;
        node.Create()->SetName(tree.name);
        for (const LayoutNode& child : tree.children) {
            node->AddChild(Build(child), true);
        }
        return node;
    }
};

} // namespace ShellTests
