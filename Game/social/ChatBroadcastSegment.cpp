// The broadcast piece of an acquisition notice: where or how the hero or item was obtained, by the
// message's broadcast kind, value and sub-kind.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/manager/ChatLine.h"
#include "Game/social/ChatText.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kChatBroadcastLayout = 473;

// Takes a std::string so that keys built at run time can be passed; the temporary lives until the
// lookup returns.
ChatString BroadcastUIText(const std::string& key) {
    return ResourceManager::GetInstance()->GetUITextU32(key.c_str());
}

std::string BroadcastKeyWithNumber(const char* prefix, int32_t number) {
    return prefix + Engine::IntToString(number, 0);
}

// A master-data name, a blank and a fixed text; empty when the record is missing.
template <typename Record> ChatString BroadcastNamedText(const Record* record, const char* key) {
    // Works for any record type with a GetName usable as text; here it serves random boxes and
    // select boxes. The null test lets callers pass a lookup's result straight in.
    if (record == nullptr) {
        return ChatString();
    }
    ChatString text = Engine::UTF8ToU32String(record->GetName());
    text += Engine::UTF8ToU32String(" ");
    text += BroadcastUIText(key);
    return text;
}

// Two ranges of sub-kinds share the same six level texts: 73 and 143 both give number 3. Values
// outside both ranges get the general box text.
ChatString BroadcastSiegeBoxText(int32_t subKind) {
    if (subKind >= 71 && subKind <= 76) {
        return BroadcastUIText(BroadcastKeyWithNumber("siege_box_lv_", subKind - 70));
    }
    if (subKind >= 141 && subKind <= 146) {
        return BroadcastUIText(BroadcastKeyWithNumber("siege_box_lv_", subKind - 140));
    }
    return BroadcastUIText("siege_box");
}

// Sub-kinds 122 to 124 become ranks 1 to 3, while 120 and 121 have texts of their own. Anything
// else falls back to the general raid box text.
ChatString BroadcastRaidBoxText(int32_t subKind) {
    if (subKind >= 122 && subKind <= 124) {
        return BroadcastUIText(BroadcastKeyWithNumber("raid_box_rank_", subKind - 121));
    }
    if (subKind == 121) {
        return BroadcastUIText("raid_box_rank_play");
    }
    if (subKind == 120) {
        return BroadcastUIText("raid_box_rank_start");
    }
    return BroadcastUIText("raid_box");
}

// The meaning of value depends on kind: a shop number for 1, a stage id for 100 and 101, a box id
// for 116 and 117. Only kinds 108 and 110 read subKind. A kind without a branch, such as 105,
// gives an empty text.
ChatString BroadcastText(int32_t kind, int32_t value, int32_t subKind) {
    // Indexed by kind - 2, so the order of the entries matters: kind 2 reads the first and kind 8
    // the last. A new entry needs the range test below widened with it.
    static const char* const kBroadcastShopKeys[] = {
        "chat_buy_high_hero",    "chat_buy_hero",    "chat_buy_high_item", "chat_buy_item",
        "chat_buy_high_hero_10", "chat_buy_hero_10", "chat_buy_kelv_item"};
    static const char* const kBroadcastRaidMakeKeys[] = {
        "chat_raid_make_1", "chat_raid_make_2", "chat_raid_make_3", "chat_raid_make_4", "chat_raid_make_5"};
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    if (kind == 1) {
        return BroadcastUIText(BroadcastKeyWithNumber("chat_buy_shop_", value));
    }
    if (kind >= 2 && kind <= 8) {
        return BroadcastUIText(kBroadcastShopKeys[kind - 2]);
    }
    // Kinds 111 to 115 map to entries 0 to 4 of the raid table; 113 gives "chat_raid_make_3".
    if (kind >= 111 && kind <= 115) {
        return BroadcastUIText(kBroadcastRaidMakeKeys[kind - 111]);
    }
    switch (kind) {
    case 100:
    case 101:
        // A stage id without a template leaves the piece without text rather than showing the
        // number.
        if (const GPMDBStageTemplate* stage = mdb.FindStageTemplate(static_cast<uint32_t>(value))) {
            return Engine::UTF8ToU32String(stage->GetName());
        }
        return ChatString();
    case 102:
        return BroadcastUIText("chat_evolution");
    case 103:
        return BroadcastUIText("chat_compose");
    case 104:
        return BroadcastUIText("chat_luckybox");
    case 106:
        return BroadcastUIText("chat_item_enchant");
    case 107:
        return BroadcastUIText("chat_item_upgrade");
    case 108:
        return BroadcastSiegeBoxText(subKind);
    case 109:
        return BroadcastUIText("siege_point");
    case 110:
        return BroadcastRaidBoxText(subKind);
    case 116:
        // The box's own name comes first, then the fixed text; an unknown box id gives an empty
        // text through the null test in BroadcastNamedText.
        return BroadcastNamedText(mdb.FindRandomBox(static_cast<uint32_t>(value)), "randombox_hero_item");
    case 117:
        return BroadcastNamedText(mdb.FindSelectBox(static_cast<uint32_t>(value)), "chat_selectbox");
    case 118:
        return BroadcastUIText("chat_item_special_upgrade");
    case 119:
        return BroadcastUIText("chat_item_evolution");
    default:
        return ChatString();
    }
}

} // namespace

void AddChatBroadcastSegment(const stChatting& record, const Engine::PointerTo<UITextbox>& lineText,
                             float& cursor, float widthFactor) {
    Engine::PointerTo<UINode> node;
    node.Create();
    Engine::PointerTo<UIFileReference> layout;
    layout.Create()->SetFileName(
        GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kChatBroadcastLayout).c_str());
    // The record's route is the kind, routeSource the value and reasonCode the sub-kind. The
    // command is the text "0", and routeSource also becomes the background's action text. An empty
    // broadcast text still builds the segment, whose background keeps its margin.
    BuildChatSegment(lineText, node, layout, cursor,
                     BroadcastText(record.route, record.routeSource, record.reasonCode),
                     Engine::UTF8ToU32String("0"), record.routeSource, widthFactor, 1.0f);
}

} // namespace Game
