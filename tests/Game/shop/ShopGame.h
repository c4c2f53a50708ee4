#pragma once

// A started game for the shop screens: the shop list, the gacha result view and the spending event list.
// Layouts are written with the layout writer (a list node includes its entry layout), cash items and heroes
// come from the master-data writer, texts from a real UI text file, answers go through the real packet
// parser and requests are read back at the kit peer on 127.0.0.1.

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIShopScrollView.h"
#include "engine/core/FileUtility.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "devworld/LayoutWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace ShopTests {

using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;

inline LayoutWriter::Node SNode(const std::string& name, const std::string& type = "",
                                std::vector<LayoutWriter::Node> children = {}) {
    return LayoutWriter::SmallNode(name, type, std::move(children));
}
inline LayoutWriter::Node SHidden(LayoutWriter::Node n) {
    n.flags |= Game::UINode::kFlagHidden;
    return n;
}

// Cash-item fields the shop reads; every field defaulted.
struct CashItem {
    uint32_t id = 0;
    uint32_t tab = 1;
    std::string name = "";
    int16_t kind = 0;
    uint32_t ruby = 0;
    uint32_t dollarFlag = 0;
    float dollars = 0;
    int16_t fame = 0;
    int16_t sale = 0;
    int16_t icon = 0;
    int16_t bonus = 0;
    int32_t listFlag = 1;
    uint32_t siege = 0;
    uint32_t vip = 0;
};

class ShopGame : public TriggersII::TriggersGame {
protected:
    static constexpr const char* kEntryFile = "ui/shop_entry.vyu";

    void AddCash(const CashItem& c) {
        m_master.Add(9)
            .U32(0, c.id)
            .U32(4, c.tab)
            .Text(8, c.name)
            .I16(88, c.kind)
            .U32(94, c.ruby)
            .U32(98, c.dollarFlag)
            .F32(102, c.dollars)
            .I16(106, c.fame)
            .I16(108, c.sale)
            .I16(110, c.icon)
            .I16(112, c.bonus)
            .I32(114, c.listFlag)
            .U32(118, c.siege)
            .U32(122, c.vip);
    }

    // The entry layout with every node the fills look for (or only the given ones).
    static LayoutWriter::Node Entry(bool withGachaCard = true) {
        std::vector<LayoutWriter::Node> children = {
            SNode("txt_item_name", "Textbox"),          SNode("img_item_icon", "Icon"),
            SHidden(SNode("shop_item_help", "Button")), SHidden(SNode("txt_item_sale", "Textbox")),
            SNode("shop_bonus_img", "ImageView"),       SNode("img_price_icon", "ImageView"),
            SNode("txt_item_value", "Textbox"),         SNode("cash_gift_mark", "ImageView"),
            SNode("txt_shop_current_cnt", "Textbox"),   SNode("gacha_possibility", "Textbox"),
            SNode("gacha_reamin_text", "Textbox"),      SNode("gacha_reamin_gauge", "BarGauge"),
            SNode("gacha_shop_card_btn", "Button")};
        if (withGachaCard) {
            children.push_back(SHidden(SNode("gacha_shop_card", "ImageView")));
        }
        // The help button sits in the entry's top-right corner, the rest of the entry is free.
        children[2].rect[0] = 0.5f;
        children[2].rect[1] = 0.5f;
        children[2].rect[2] = 0.5f;
        children[2].rect[3] = 0.5f;
        for (LayoutWriter::Node& child : children) {
            if (child.name != "shop_item_help") {
                child.rect[0] = 0;
                child.rect[1] = 0;
                child.rect[2] = 0.2f;
                child.rect[3] = 0.2f;
            }
        }
        LayoutWriter::Node root = SNode("shop_entry", "", children);
        return root;
    }

    // Opens a shop screen holding one horizontal list of that node name, 8 wide and 2 high.
    NodeRef OpenShop(const std::string& listName, const LayoutWriter::Node& entry = Entry()) {
        WriteNodes(kEntryFile, entry);
        LayoutWriter::Node list = SNode(listName, "Shop ScrollView");
        list.rect[0] = -4;
        list.rect[1] = 1;
        list.rect[2] = 8;
        list.rect[3] = 2;
        list.flags = Game::UINode::kFlagScrollX;
        list.include = kEntryFile;
        const std::string file = "ui/shop_" + listName + ".vyu";
        WriteNodes(file, SNode("shop_screen", "", {list}));
        m_screen = Game::Action::OpenUIFile(file, false);
        return m_screen;
    }
    Game::UIShopScrollView* Shop(const std::string& listName) {
        return ViewAt<Game::UIShopScrollView>(m_screen, listName);
    }

    static std::vector<NodeRef> Entries(const Game::UIShopScrollView& list) {
        std::vector<NodeRef> out;
        const auto& items = list.GetItems();
        for (int index = items.head; index != 0; index = items.Next(index)) {
            out.push_back(items.Item(index));
        }
        return out;
    }
    static std::vector<std::string> Names(const Game::UIShopScrollView& list) {
        std::vector<std::string> out;
        for (const NodeRef& entry : Entries(list)) {
            out.push_back(TextOf(entry->FindNode("txt_item_name", false)));
        }
        return out;
    }
    static std::string CutOf(const NodeRef& node) {
        return node && node->GetView() ? node->GetView()->GetCutName() : "<no view>";
    }

    static Game::GameMouseInput Press(float x, float y) {
        Game::GameMouseInput in;
        in.began = 1;
        in.hasPosition = 1;
        in.screenX = x;
        in.screenY = y;
        return in;
    }
    static Game::GameMouseInput Move(float x, float y, int dx, int dy, float screenDx = 0,
                                     float screenDy = 0) {
        Game::GameMouseInput in;
        in.moved = 1;
        in.button = 255;
        in.hasPosition = 1;
        in.deltaX = dx;
        in.deltaY = dy;
        in.screenDeltaX = screenDx;
        in.screenDeltaY = screenDy;
        in.screenX = x;
        in.screenY = y;
        return in;
    }
    static Game::GameMouseInput Release(float x, float y) {
        Game::GameMouseInput in;
        in.ended = 1;
        in.screenX = x;
        in.screenY = y;
        return in;
    }
    static std::pair<float, float> Centre(const NodeRef& node) {
        const Game::UIRect rect = node->GetScreenRect();
        return {rect.x + rect.width / 2, rect.y - rect.height / 2};
    }

    static bool Dispatch(const PacketBuilder& packet) {
        return GCPacketParser::GetInstance().Dispatch(packet.Data(), packet.Size(),
                                                      GCPacketSource::GameServer);
    }

    NodeRef m_screen;
};

} // namespace ShopTests
