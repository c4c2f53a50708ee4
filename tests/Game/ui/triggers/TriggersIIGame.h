#pragma once

// A started game for the node-name triggers of options, inputs, popups and the guild: layouts are typed
// trees written under res/ and opened in the current scene, popups are named in the game-data name table,
// master data comes from the master-data writer, and a kit server on 127.0.0.1 reads back every request.

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <string>
#include <vector>

namespace TriggersII {

using DetailTests::NodeRef;
using DetailTests::ViewNode;
using ShellTests::Bytes;
using UIText = std::basic_string<unsigned int>;

inline UIText U(const std::string& utf8) {
    return Engine::UTF8ToU32String(utf8);
}
inline std::string Utf8(const UIText& text) {
    const std::basic_string<unsigned char> bytes = Engine::U32StringToUTF8(text);
    return std::string(bytes.begin(), bytes.end());
}

class TriggersGame : public DetailTests::DetailGame {
protected:
    // Starts with data, connected to the peer, the requests so far taken.
    void StartConnected() {
        StartWithData();
        ConnectToPeer();
        TakeRequests();
    }

    // Runs the node's name trigger as a tap on it would (its action text as the text).
    bool Trigger(const NodeRef& node) {
        EXPECT_TRUE(node) << "no node to trigger";
        if (!node) {
            return false;
        }
        return Handler().OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(node.Get()), "",
                                                   node->GetActionText());
    }
    // A free node of that name (not in any layout).
    static NodeRef Loose(const std::string& name, const std::string& actionText = "") {
        NodeRef node;
        node.Create()->SetName(name);
        node->SetActionText(U(actionText));
        return node;
    }
    bool TriggerName(const std::string& name, const std::string& actionText = "") {
        return Trigger(Loose(name, actionText));
    }
    NodeRef Node(const NodeRef& root, const std::string& name) { return NodeOf(root, name); }
    static std::string TextOf(const NodeRef& node) { return node ? Utf8(node->GetText()) : "<no node>"; }
    static bool Hidden(const NodeRef& node) { return node && node->HasFlag(Game::UINode::kFlagHidden); }
    static bool Flag(const NodeRef& node, uint32_t mask) { return node && node->HasFlag(mask); }

    // The client clock the request guards read moves on.
    static void PassSeconds(uint32_t seconds) {
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetTimeMs(clients.GetTimeMs() + seconds * 1000u);
    }
    // The ids of the requests sent since the last call.
    std::vector<uint16_t> SentIds() { return TakeRequestIds(); }
    // The one request sent since the last call (a failure when not exactly one).
    Bytes SentOne() {
        std::vector<Bytes> sent = TakeRequests();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Bytes() : sent.front();
    }
    static uint8_t U8At(const Bytes& packet, size_t offset) {
        return offset < packet.size() ? packet[offset] : 0xEE;
    }
    static int16_t I16At(const Bytes& packet, size_t offset) {
        return offset + 1 < packet.size() ? static_cast<int16_t>(packet[offset] | packet[offset + 1] << 8) : -999;
    }
    static uint16_t SizeOf(const Bytes& packet) {
        return packet.size() >= 2 ? static_cast<uint16_t>(packet[0] | packet[1] << 8) : 0;
    }
};

} // namespace TriggersII
