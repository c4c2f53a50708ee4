#pragma once

// A started game for the costume shop's views, the live chat line and the app market's update popup: the
// popup game's name table and texts, layouts written record by record with the layout writer, and hero
// and costume templates of several hero lines written with the master-data writer.

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/manager/ViewPopupsGame.h"
#include "devworld/LayoutWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace CostumeChatTests {

using NodePtr = Engine::PointerTo<Game::UINode>;
using TestSupport::LayoutWriter;

// A layout node of the view type (empty: none), a rectangle (left, top, width, height) and children.
inline LayoutWriter::Node Layout(const std::string& name, const std::string& type = "",
                                 std::vector<LayoutWriter::Node> children = {},
                                 std::vector<float> rect = {-1, 0.5f, 2, 1}) {
    LayoutWriter::Node n;
    n.name = name;
    n.typeName = type;
    n.hasView = !type.empty();
    // Stretched to the node's rectangle, so screen rectangles follow the written ones.
    n.flags = 0;
    for (size_t i = 0; i < 4 && i < rect.size(); ++i) {
        n.rect[i] = rect[i];
    }
    n.children = std::move(children);
    return n;
}

inline LayoutWriter::Node HiddenNode(LayoutWriter::Node node) {
    node.flags |= Game::UINode::kFlagHidden;
    return node;
}

struct CostumeRow {
    uint32_t id = 0;
    uint32_t group = 0;
    int8_t state = 0;
    int16_t hp = 0;
    int16_t attack = 0;
    int16_t magic = 0;
    int16_t defence = 0;
    uint32_t speed = 0;
};

class CostumeChatGame : public ViewPopupsTests::ViewPopupsGame {
protected:
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }

    // A hero template of the line `group`.
    void AddLineHero(uint32_t id, uint32_t group, uint8_t grade, const std::string& name) {
        m_master.Add(5)
            .U32(0, id)
            .U32(4, group)
            .Text(8, name)
            .Text(88, name + "-nick")
            .U8(170, grade)
            .I16(283, 7);
    }
    void AddCostume(const CostumeRow& c) {
        m_master.Add(25)
            .U32(0, c.id)
            .Text(4, "costume" + std::to_string(c.id))
            .U32(84, c.group)
            .I16(88, c.hp)
            .I16(90, c.attack)
            .I16(92, c.magic)
            .I16(94, c.defence)
            .U32(96, c.speed)
            .U8(106, static_cast<uint8_t>(c.state));
    }

    GCHero* MakeHero(uint64_t uid, uint32_t templateId, uint32_t costumeId) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        hero->SetUID(uid);
        hero->Init(templateId, 1, 1, 0, 0, 0, 0, 0, GPMDBManager::GetInstance().FindHeroTemplate(templateId));
        hero->SetCostumeID(costumeId);
        EXPECT_TRUE(GCHeroPool::GetInstance().Add(hero, true));
        return hero;
    }

    template <class View> static View* ViewOf(const NodePtr& root, const std::string& name) {
        NodePtr node = root ? root->FindNode(name, true) : NodePtr();
        return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
    }

    // Touch records as the UI hands them to a view: positions in UI units, movement in pixels.
    static Game::GameMouseInput Down(float x, float y) {
        Game::GameMouseInput input;
        input.began = 1;
        input.hasPosition = 1;
        input.screenX = x;
        input.screenY = y;
        return input;
    }
    static Game::GameMouseInput Move(int dx, int dy, float x, float y) {
        Game::GameMouseInput input;
        input.moved = 1;
        input.button = 255;
        input.hasPosition = 1;
        input.deltaX = dx;
        input.deltaY = dy;
        input.screenX = x;
        input.screenY = y;
        return input;
    }
    static Game::GameMouseInput Up(float x, float y) {
        Game::GameMouseInput input;
        input.ended = 1;
        input.screenX = x;
        input.screenY = y;
        return input;
    }
};

} // namespace CostumeChatTests
