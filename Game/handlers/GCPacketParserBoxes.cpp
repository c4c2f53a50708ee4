// The player-skill tree and formation answers, and the lucky and event boxes with their reward popups.
#include <cstdint>
#include <string>

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/heroes/GPPacket3101.h"
#include "Game/protocol/heroes/GPPacket3102.h"
#include "Game/protocol/heroes/GPPacket3201.h"
#include "Game/protocol/mail/GPPacket3301.h"
#include "Game/protocol/mail/GPPacket3304.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

namespace {

constexpr uint32_t kBoxesMessageBox = 403;
constexpr uint32_t kBoxesNoLuckyBoxLayout = 335;
constexpr uint32_t kBoxesLuckyRoute = 104;
constexpr uint32_t kBoxesEventRoute = 105;
// Skill slots in one preset; OnPacket3101 reads and writes this many on each answer.
constexpr int kBoxesPlayerSkills = 14;
// The one skill tree refusal whose packet value is read as a second code, in OnPacket3102.
constexpr uint32_t kBoxesPaymentRefusal = 10;

// The code is four bytes at offset 6, so the packet needs at least 10. A shorter one gives 0, for
// which BoxesRefusal shows no message.
uint32_t BoxesCode(const GPPacketView& packet) {
    return packet.GetLength() >= 10 ? GPWire::LoadU32(packet.GetData() + 6) : 0;
}

// What a box answer carries, whichever box it is.
struct BoxesReward {
    // Picks the reward branch in BoxesOpen, and with it which of the fields below is read.
    uint32_t kind = 0;
    uint32_t amount = 0;
    uint32_t left = 0;
    // Seconds until the next box, counted from now; 0 means no countdown.
    uint32_t seconds = 0;
    uint32_t ruby = 0;
    uint64_t gold = 0;
    int16_t stamina = 0;
    int16_t fame = 0;
    // Read for kind 10 alone, which BoxesOpen accepts from the event box; a lucky box leaves it at
    // 0.
    uint32_t topaz = 0;
    // This pointer and the two after it are borrowed from the answer and never freed here, so the
    // struct must not outlive the packet. Null means the answer brought no such record.
    const GPPacketDataItem* item = nullptr;
    const GPPacketDataHero* hero = nullptr;
    const GPPacketDataReward* book = nullptr;
    bool eventBox = false;
};

// Replaces the button's action text, so the popup that was just opened runs the given command when
// its button is used. A node that isn't found is passed over.
void BoxesChain(const char* node, const char* command) {
    if (Engine::PointerTo<Game::UINode> button = Game::GameManager::GetInstance().FindUINode(node)) {
        button->SetActionText(Engine::StringToU32String(command));
    }
}

// Shared by both boxes. It clears old results, stores the count and countdown, applies the reward,
// then picks one of two popups: the shop result for an item or hero, the mail reward list for
// everything else.
bool BoxesOpen(const BoxesReward& box) {
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    // Old results and pending rewards go before anything is added, so the popups opened below
    // can't list them again.
    clients.ClearBattleResults();
    manager.ClearPendingRewards();
    GCLocalUser* user = clients.GetUser();
    if (user == nullptr) {
        return false;
    }
    const uint32_t left = box.left >= 1 ? box.left : 0;
    if (box.eventBox) {
        // On the game manager's clock, which the countdown and the reward button read it against.
        user->SetMimicCount(left);
        user->SetMimicChargeTime(box.seconds != 0 ? manager.GetGameClockSeconds() + box.seconds : 0);
    } else {
        // The lucky box keeps its count and end time in two general fields and uses the client's
        // clock. With that clock at 10000 and 3600 seconds left, 13600 is stored; with 0 seconds
        // left, 0 is.
        user->SetEventValue2(left);
        user->SetEventValue1(box.seconds != 0 ? clients.GetTimeSec() + box.seconds : 0);
    }

    GPInventory* inventory = user->GetInventory();
    uint32_t itemID = 0;
    uint32_t heroID = 0;
    const uint32_t lastKind = box.eventBox ? 10 : 7;
    // A kind past the box's last one is turned into 0 and lands in the default branch. Kind 10
    // therefore pays topaz from an event box but changes nothing from a lucky box.
    switch (box.kind > lastKind ? 0 : box.kind) {
    case 1:
        // The balance cases store the new total from the answer rather than adding to the old one.
        // The amount won, box.amount, is used just for the popup.
        inventory->SetRuby(box.ruby);
        Game::Action::PlaySound("/snd/ui/event_gem.wav");
        break;
    case 2:
        inventory->SetGold(box.gold);
        Game::Action::PlaySound("/snd/ui/event_gold.wav");
        break;
    case 3:
        user->SetStamina(box.stamina);
        Game::Action::PlaySound("/snd/ui/event_key.wav");
        break;
    case 4:
        user->SetFame(box.fame);
        Game::Action::PlaySound("/snd/ui/event_honor.wav");
        break;
    case 6:
        // The ID is taken only when the record is there. Without it heroID stays 0 and the answer
        // falls through to the mail popup below. Items work the same way.
        if (box.hero != nullptr) {
            heroID = box.hero->GetTemplateID();
            GCPacketParser::ApplyHeroChanges(1, {box.hero->GetBytes(), GCPacketParser::kHeroChangeSize});
        }
        break;
    case 7:
        if (box.item != nullptr) {
            itemID = box.item->GetTemplateID();
            GCPacketParser::ApplyItemChanges(1, {box.item->GetBytes(), GCPacketParser::kItemChangeSize});
        }
        break;
    case 10:
        inventory->SetTopazCount(box.topaz);
        Game::Action::PlaySound("/snd/ui/event_gem.wav");
        break;
    default:
        break;
    }
    // Opening the last lucky box brings up the layout for having none left; the event box has no
    // such step.
    if (!box.eventBox && left == 0) {
        Game::Action::OpenUIFileById(kBoxesNoLuckyBoxLayout, false);
    }
    // Book entries start at 1, so a first value of 0 marks nothing.
    if (box.book != nullptr && box.book->GetFirstValue() >= 1) {
        GCPacketParser::MarkHeroBookObtained(box.book->GetFirstValue(), false);
    }
    if (itemID >= 1 || heroID >= 1) {
        // The first argument is 0 for an item and 1 for a hero, and the second is the matching ID.
        // The switch fills at most one of the two IDs.
        manager.ShowShopPurchaseResult(itemID >= 1 ? 0 : 1, itemID >= 1 ? itemID : heroID);
        BoxesChain("hero_close_btn", "&Event Check Quest Timer.");
    } else {
        // Passes the kind as it was received, not the one limited for the switch. The reward is
        // added before it is marked, and both come before the popup that shows it.
        manager.AddPendingReward(static_cast<int32_t>(box.kind), static_cast<int32_t>(box.amount));
        manager.MarkPendingReward(static_cast<int32_t>(box.kind), 1);
        manager.ShowMailReceivedRewards();
        BoxesChain("mail_popup_btn", "&Event Check Quest.");
    }
    // From the first opened box on, a lucky-box request carries the hero the player chose.
    manager.GetButtonChainFields().luckyBoxFlag = 0;
    Game::RefreshUIViewContents(false);
    // For balance rewards both IDs are 0. The route tells the two boxes apart.
    Game::SendAcquisitionChatNotice(heroID, itemID, box.eventBox ? kBoxesEventRoute : kBoxesLuckyRoute, 0, 0);
    manager.ShowPendingResultPopup();
    return false;
}

void BoxesRefusal(uint32_t code, bool eventBox) {
    // Indexed by the refusal code. The null entries at 7, 8 and 11 belong to codes whose text
    // depends on the box, which the branches below choose; code 0 has no text at all.
    static const char* const kCommon[] = {nullptr,
                                          "eResult_InvalidRequest",
                                          "eResult_FullMoney",
                                          "eResult_FullCrystal",
                                          "eResult_FullFame",
                                          "eResult_FullHero",
                                          "eResult_FullInventory",
                                          nullptr,
                                          nullptr,
                                          "eResult_FullStamina",
                                          "eResult_DBWriteFail",
                                          nullptr};
    const char* key = nullptr;
    if (code == 7) {
        key = eventBox ? "eResult_InvalidEventBoxCount" : "eResult_InvalidLuckyBoxCount";
    } else if (code == 8) {
        key = eventBox ? "eResult_InvalidEventBox" : "eResult_InvalidLuckyBox";
    } else if (code == 11) {
        key = eventBox ? "eResult_NotEventBoxTime" : "eResult_NotLuckyBoxTime";
    } else if (code < 11) {
        key = kCommon[code];
    }
    if (key != nullptr) {
        Game::GameManager::GetInstance().ShowMessageBox(kBoxesMessageBox, "System", key);
    }
}

} // namespace

bool GCPacketParser::OnPacket3101(const GPPacketView& packet) {
    const GPPacket3101* p = packet.As<GPPacket3101>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    const int preset = static_cast<int>(p->GetPresetIndex());
    // All slots are written, so the preset is replaced as a whole and no skill from its earlier
    // state stays behind.
    for (int slot = 0; slot < kBoxesPlayerSkills; ++slot) {
        user->SetPlayerSkill(preset, slot, p->GetPlayerSkill(slot));
    }
    user->SetUserValue1(p->GetUserValue1());
    user->GetInventory()->SetRuby(p->GetRuby());
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Redraws the page the player has open, after the skills and ruby are stored so that it shows
    // the new values.
    manager.UpdatePlayerSkillView(manager.GetSkillTreePage());
    return true;
}

// Turns the code into a message: 1 to 4 come from the table, the payment refusal depends on its
// second value, and any other code is shown as its bare number, so 12 appears as "12".
bool GCPacketParser::OnPacket3102(const GPPacketView& packet) {
    const GPPacket3102* p = packet.As<GPPacket3102>();
    if (p == nullptr) {
        return false;
    }
    static const char* const kMessages[] = {nullptr, "err_msg_update_skill_tree_InvalidRequest",
                                            "err_msg_update_skill_tree_InvalidSkillTemplateID",
                                            "err_msg_update_skill_tree_InvalidSkillTreeLV",
                                            "err_msg_update_skill_tree_InvalidConsumeCrystal"};
    const uint32_t code = p->GetCode();
    std::string message;
    if (code >= 1 && code <= 4) {
        message = kMessages[code];
    } else if (code == kBoxesPaymentRefusal) {
        const uint32_t sub = p->GetValue();
        // This value asks for a new token instead of a message, so the handler leaves before the
        // message box.
        if (sub == 3) {
            NativeRefreshMoorloToken();
            return false;
        }
        // Only 2 has a text of its own; other values are appended to the key, so 7 gives
        // err_msg_corra_7.
        message = sub == 2 ? "err_msg_arena_NotEnoughCrystal" : "err_msg_corra_" + std::to_string(sub);
    } else {
        message = std::to_string(code);
    }
    Game::GameManager::GetInstance().ShowMessageBox(kBoxesMessageBox, "system_update_skill_tree", message);
    return false;
}

bool GCPacketParser::OnPacket3201(const GPPacketView& packet) {
    const GPPacket3201* p = packet.As<GPPacket3201>();
    if (p == nullptr) {
        return false;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Without a user nothing is stored, yet the list and popup below still run, and the return
    // value reports which case it was.
    if (user != nullptr) {
        user->SetFormationLevel(p->GetFormationIndex(), static_cast<int16_t>(p->GetFormationLevel()));
        user->GetInventory()->SetGold(p->GetGold());
    }
    // The formation list with its levels, then the result popup with the formation's name and new level.
    Game::GameManager& manager = Game::GameManager::GetInstance();
    manager.UpdateFormationUpgradeList();
    Game::RefreshUIViewContents(false);
    manager.ShowFormationUpgradeResult();
    return user != nullptr;
}

bool GCPacketParser::OnPacket3202(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Same place and length test as BoxesCode, but read as signed. A packet too short for the
    // field still shows the error, with result 0.
    const int32_t result =
        packet.GetLength() >= 10 ? static_cast<int32_t>(GPWire::LoadU32(packet.GetData() + 6)) : 0;
    Game::GameManager::GetInstance().ShowFormationUpgradeError(result);
    return false;
}

bool GCPacketParser::OnPacket3301(const GPPacketView& packet) {
    const GPPacket3301* p = packet.As<GPPacket3301>();
    if (p == nullptr) {
        return false;
    }
    // Topaz and eventBox keep their defaults, which makes BoxesOpen treat this as a lucky box.
    BoxesReward box;
    box.kind = p->GetRewardKind();
    box.amount = p->GetRewardValue();
    box.left = p->GetEventValue2();
    box.seconds = p->GetEventSeconds();
    box.ruby = p->GetRuby();
    box.gold = p->GetGold();
    box.stamina = static_cast<int16_t>(p->GetStamina());
    box.fame = static_cast<int16_t>(p->GetFame());
    box.item = p->GetItem();
    box.hero = p->GetHero();
    box.book = p->GetReward();
    return BoxesOpen(box);
}

bool GCPacketParser::OnPacket3302(const GPPacketView& packet) {
    // The packet is checked for validity but not cast to a type, since BoxesCode reads the code
    // from its raw bytes.
    if (packet.IsValid()) {
        BoxesRefusal(BoxesCode(packet), false);
    }
    return false;
}

bool GCPacketParser::OnPacket3304(const GPPacketView& packet) {
    const GPPacket3304* p = packet.As<GPPacket3304>();
    if (p == nullptr) {
        return false;
    }
    BoxesReward box;
    box.kind = p->GetRewardKind();
    box.amount = p->GetRewardValue();
    box.left = p->GetMimicCount();
    box.seconds = p->GetMimicSeconds();
    box.ruby = p->GetRuby();
    box.gold = p->GetGold();
    box.stamina = static_cast<int16_t>(p->GetStamina());
    box.fame = static_cast<int16_t>(p->GetFame());
    box.topaz = p->GetKind10Amount();
    // The answer flags whether its item and hero records are filled. Turning a cleared flag into
    // null keeps BoxesOpen from applying an unfilled record.
    box.item = p->GetHasItem() != 0 ? p->GetItem() : nullptr;
    box.hero = p->GetHasHero() != 0 ? p->GetHero() : nullptr;
    box.book = p->GetReward();
    // Selects the mimic count and the game clock, the wider range of kinds and the event route in
    // BoxesOpen.
    box.eventBox = true;
    return BoxesOpen(box);
}

bool GCPacketParser::OnPacket3305(const GPPacketView& packet) {
    if (packet.IsValid()) {
        // Differs from the lucky box refusal in the flag alone, which changes the text for codes
        // 7, 8 and 11.
        BoxesRefusal(BoxesCode(packet), true);
    }
    return false;
}
