#pragma once

// A started game for the node-name triggers and the game actions: layouts are typed trees written under
// res/ and named by UI id in the name table, master data comes from the master-data writer, requests go to
// a kit peer on 127.0.0.1 and the bridge calls to the recorder.

#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/WeakPointerTo.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <string>
#include <vector>

namespace TriggerTests {

using DetailTests::NodeRef;
using ManagerViewsTests::ViewNode;

class TriggersGame : public DetailTests::DetailGame {
protected:
    // A stage template of the stamina cost (section 14).
    void AddStage(uint32_t id, int16_t cost) { m_master.Add(14).U32(0, id).I16(118, cost); }

    // The master data, the game, the local user and the connection to the peer.
    void StartConnected() {
        StartWithData();
        ConnectToPeer();
    }

    // A layout of that tree under the UI id's file name.
    void NameTree(uint32_t id, const ViewNode& tree) {
        const std::string file = "ui/id" + std::to_string(id) + ".vyu";
        NameLayout(id, file);
        WriteViewTree(file, tree);
    }
    // The UI ids whose layouts are open, bottom first (layouts named by NameTree).
    std::vector<uint32_t> OpenIds() {
        std::vector<uint32_t> ids;
        for (const std::string& file : OpenLayouts()) {
            if (file.rfind("ui/id", 0) == 0) {
                ids.push_back(static_cast<uint32_t>(std::stoul(file.substr(5))));
            }
        }
        return ids;
    }
    // The topmost of them, 0 when none is open, so a check on it fails instead of reading past the list.
    uint32_t TopId() {
        const std::vector<uint32_t> ids = OpenIds();
        return ids.empty() ? 0u : ids.back();
    }

    // The node-name trigger of a node of that name outside any layout.
    bool TriggerName(const std::string& name) {
        NodeRef node;
        node.Create()->SetName(name);
        return Trigger(node);
    }
    bool Trigger(const NodeRef& node) {
        return Handler().OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(node), "", {});
    }

    // A hero of the local user in deck `deck`'s slot, ready (state 1) or not.
    void DeckHero(uint64_t uid, int deck, int slot, bool ready) {
        GCHero* hero = MakeHero(uid, 0);
        hero->SetHeroState(ready ? 1 : 0);
        User().GetDeck(deck)->SetHero(slot, hero);
    }

    static std::vector<TestSupport::NativeBridgeRecorder::Call> BridgeCalls(const std::string& name) {
        return TestSupport::Bridge().CallsNamed(name);
    }
};

} // namespace TriggerTests
