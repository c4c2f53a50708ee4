/*
 * Turns a mail's reason code and reward kind into what its row displays. The key and cell
 * functions are plain lookups from the reason, and the Apply methods use them to change the row's
 * UI nodes and to collect values in the shared Row. ApplySenderIcon may set a message, ApplyReward
 * stores the amount, id and box flag, and ApplyMessage replaces the message when the reason has a
 * key. FormatMessage comes last, since it reads what the others left in the Row.
 */
#include "Game/social/MailRewardRules.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GPMail.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIIcon.h"
#include "Game/social/Friend.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Game {

namespace {

// Friend lookups of gifts from friends: any friend relation, counted only while on the platform list.
constexpr int kMailFriendFilter = 3;

MailRewardRules::UTF8Text MailRulesBytes(const char* text) {
    // A null text becomes an empty one, because a std::string must not be built from a null
    // pointer.
    const std::string s = text != nullptr ? text : "";
    return MailRewardRules::UTF8Text(s.begin(), s.end());
}

MailRewardRules::UTF8Text MailRulesUIText(const char* key) {
    ResourceManager* texts = ResourceManager::GetInstance().Get();
    // Without a resource manager the key itself becomes the text, so the row still shows
    // something.
    return texts != nullptr ? texts->GetUIText(key) : MailRulesBytes(key);
}

void MailRulesShow(UINode& node, bool shown) {
    node.SetFlag(UINode::kFlagHidden, !shown);
}

void MailRulesSetCut(UINode& node, const char* cut) {
    if (UIView* view = node.GetView().Get()) {
        view->SetCutName(cut);
    }
}

UIIcon* MailRulesIcon(UINode& node) {
    return dynamic_cast<UIIcon*>(node.GetView().Get());
}

} // namespace

// The tested groups do not overlap, so their order does not affect the result. Neighbouring codes
// can differ, though: 80 and 82 give cell 1 while 81 gives 2, and 4000 gives 1 while 4002 gives 4.
int MailRewardRules::LetterCell(int reason) {
    if (reason == 10 || reason == 20 || reason == 30 || reason == 40) {
        return 1;
    }
    if (reason == 50 || reason == 60 || reason == 4002) {
        return 4;
    }
    if ((reason >= 70 && reason <= 76) || reason == 81 || (reason >= 141 && reason <= 146) ||
        (reason >= 120 && reason <= 129)) {
        return 2;
    }
    if (reason == 80 || reason == 82 || reason == 83 || reason == 90 || reason == 100 ||
        (reason >= 110 && reason <= 112)) {
        return 1;
    }
    if (reason >= 1000 && reason <= 1011) {
        return 3;
    }
    if (reason == 2000 || reason == 3000 || reason == 4000 || (reason >= 4101 && reason <= 4104)) {
        return 1;
    }
    // Reached by codes in the gaps, such as 77, 113 or 4001.
    return 0;
}

const char* MailRewardRules::VipMessageKey(int reason) {
    switch (reason) {
    case 4101:
        return "present_reward_vip_add";
    case 4102:
        return "present_reward_svip_add";
    case 4103:
        return "present_reward_vip_upgrade";
    case 4104:
        return "present_reward_svip_upgrade";
    default:
        return nullptr;
    }
}

// Works in three steps: the letter icon from the reason, a message for the VIP bonus reasons, then
// the hero icon, which only reasons 50 and 60 use.
void MailRewardRules::ApplySenderIcon(const GPMail& mail, UINode& letterIcon, UINode& heroIcon, Row& row) {
    const int reason = mail.GetReason();
    const int cell = LetterCell(reason);
    // Returning here leaves both icons and the row's message untouched.
    if (cell == 0) {
        return;
    }
    MailRulesShow(letterIcon, true);
    if (UIIcon* letter = MailRulesIcon(letterIcon)) {
        letter->SetIconSheet("ux/ux_icon_letter_", 2, 2);
        letter->SetIcon(cell);
    }
    // Reasons 4101 to 4104 have no key in MessageKey, so ApplyMessage does not overwrite the
    // message set here.
    if (const char* key = VipMessageKey(reason)) {
        row.message = MailRulesUIText(key);
    }
    if (reason != 50 && reason != 60) {
        MailRulesShow(heroIcon, false);
        return;
    }
    // The node is made visible before its view is checked, so it stays shown even if it holds no
    // icon view.
    MailRulesShow(heroIcon, true);
    UIIcon* hero = MailRulesIcon(heroIcon);
    if (hero == nullptr) {
        return;
    }
    // The sender is matched as a nickname.
    const std::string sender(mail.GetSenderName());
    const GCPacketDataFriend* found =
        GameManager::GetInstance().GetFriendState().FindFriend(sender.c_str(), kMailFriendFilter, true);
    // A sender who is not found as a friend gets a fixed icon from the quest sheet in place of a
    // hero.
    if (found == nullptr) {
        hero->SetIconSheet("ux/ux_icon_quest_", 4, 4);
        hero->SetIcon(32);
        return;
    }
    // A friend whose representative hero has no template keeps whatever picture the icon already
    // has.
    if (const GPMDBHeroTemplateS* heroTemplate =
            GPMDBManager::GetInstance().FindHeroTemplate(found->GetRepresentativeHeroID())) {
        hero->SetHeroIcon(heroTemplate, false);
    }
}

// Reasons 71 to 76 and 141 to 146 map to boxes 1 to 6 in order, but 120 to 129 do not. They form
// two runs of five that both go 4, 6, 1, 2, 3, so 120 and 125 give "reward_4" and 127 gives
// "reward_1".
const char* MailRewardRules::SiegeBoxCut(int reason) {
    switch (reason) {
    case 71:
    case 141:
    case 122:
    case 127:
        return "reward_1";
    case 72:
    case 142:
    case 123:
    case 128:
        return "reward_2";
    case 73:
    case 143:
    case 124:
    case 129:
        return "reward_3";
    case 74:
    case 144:
    case 120:
    case 125:
        return "reward_4";
    case 75:
    case 145:
        return "reward_5";
    case 76:
    case 146:
    case 121:
    case 126:
        return "reward_6";
    default:
        return nullptr;
    }
}

// The gift and siege pictures exclude each other: a branch that draws one hides the other, and
// hero and item rewards hide both in favour of rewardIcon.
void MailRewardRules::ApplyReward(const GPMail& mail, UINode& gift, UINode& rewardIcon, UINode& siegeGift,
                                  Row& row) {
    // A siege or raid reason takes precedence over the reward kind. The row's amount, id and text
    // are cleared so that no values from an earlier fill remain beside the box.
    if (const char* cut = SiegeBoxCut(mail.GetReason())) {
        MailRulesSetCut(siegeGift, cut);
        MailRulesShow(gift, false);
        row.boxFlag = true;
        row.amount = 0;
        row.rewardId = 0;
        row.amountMode = false;
        row.rewardText.clear();
        return;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Shared by the kinds that are plain amounts. It sets amountMode, which makes the row show the
    // number instead of a reward name.
    const auto counted = [&](const char* cut, int32_t amount) {
        MailRulesSetCut(gift, cut);
        MailRulesShow(siegeGift, false);
        row.amountMode = true;
        row.amount = amount;
    };
    // The picture number is not the kind number: kind 0 uses "reward_2", kind 1 "reward_1" and
    // kind 2 "reward_4".
    switch (mail.GetRewardKind()) {
    case 0:
        counted("reward_2", mail.GetReward0());
        break;
    case 1:
        counted("reward_1", mail.GetReward1());
        break;
    case 2:
        counted("reward_4", mail.GetReward2());
        break;
    case 3:
        counted("reward_3", mail.GetReward3());
        break;
    case 8:
        counted("reward_12", mail.GetReward8());
        break;
    case 4: {
        // The id is stored before the lookup, so FormatMessage receives it even when the box has
        // no master data. The pictures and the reward text are then left alone.
        row.rewardId = mail.GetReward4();
        const GPMDBRandomBox* box = data.FindRandomBox(static_cast<uint32_t>(mail.GetReward4()));
        if (box == nullptr) {
            break;
        }
        MailRulesShow(siegeGift, false);
        // A kind 1 box of grade 4 gets "reward_5" and one of grade 3 gets "reward_6"; other box
        // kinds choose between "reward_7" and "reward_8" in the same way.
        const bool high = box->GetGrade() > 3;
        if (box->GetKind() == 1) {
            MailRulesSetCut(gift, high ? "reward_5" : "reward_6");
        } else {
            MailRulesSetCut(gift, high ? "reward_7" : "reward_8");
        }
        row.rewardText = MailRulesBytes(box->GetName());
        break;
    }
    case 7: {
        row.rewardId = mail.GetReward7();
        MailRulesShow(siegeGift, false);
        const GPMDBSelectBoxInfo* box = data.FindSelectBox(static_cast<uint32_t>(mail.GetReward7()));
        // Indexed by box type 1 to 4, with the null entry only filling index 0. Type 1 gives
        // "reward_6" and type 2 "reward_5".
        static const char* const kMailSelectBoxCuts[] = {nullptr, "reward_6", "reward_5", "reward_8",
                                                         "reward_7"};
        // A box without master data counts as type 0, which fails the range test below and leaves
        // the gift picture as it was.
        const int type = box != nullptr ? box->GetBoxType() : 0;
        if (type >= 1 && type <= 4) {
            MailRulesSetCut(gift, kMailSelectBoxCuts[type]);
        }
        break;
    }
    case 5: {
        // For heroes, as for items below, the amount carries the same id as rewardId and is not a
        // count. Both are passed to the text formatting, while the row is meant to show
        // rewardText.
        row.amount = mail.GetReward5();
        row.rewardId = mail.GetReward5();
        const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(static_cast<uint32_t>(mail.GetReward5()));
        if (hero == nullptr) {
            break;
        }
        if (UIIcon* icon = MailRulesIcon(rewardIcon)) {
            icon->SetHeroIcon(hero, false);
        }
        MailRulesShow(gift, false);
        MailRulesShow(siegeGift, false);
        // The text is the grade, the UI text for it, a space and the name, so a grade 5 hero
        // starts with "5".
        row.rewardText = MailRulesBytes(std::to_string(hero->GetGrade()).c_str()) +
                         MailRulesUIText("ui_herocontrol_enchant_01_00") + MailRulesBytes(" ") +
                         MailRulesBytes(hero->GetName());
        break;
    }
    case 6: {
        row.amount = mail.GetReward6();
        row.rewardId = mail.GetReward6();
        const GPMDBItemTemplate* item = data.FindItemTemplate(static_cast<uint32_t>(mail.GetReward6()));
        // An item without master data keeps its id in the row but changes no picture and sets no
        // text.
        if (item == nullptr) {
            break;
        }
        if (UIIcon* icon = MailRulesIcon(rewardIcon)) {
            icon->SetIconSheet("ux/ux_icon_item_", 8, 8);
            icon->SetIcon(item->GetIconID());
        }
        MailRulesShow(gift, false);
        MailRulesShow(siegeGift, false);
        row.rewardText = MailRulesBytes(item->GetName());
        break;
    }
    // An unknown kind changes neither the pictures nor the row.
    default:
        break;
    }
}

// The range tests come first and the switch takes the single codes. Reason 70 belongs to the arena
// and is deliberately outside the 71 to 76 siege range. Null is returned for the VIP bonus reasons
// and for unlisted codes.
const char* MailRewardRules::MessageKey(int reason) {
    if (reason == 10 || reason == 20 || reason == 40) {
        return "mail_reward_event_type";
    }
    if ((reason >= 71 && reason <= 76) || (reason >= 141 && reason <= 146)) {
        return "mail_reward_siegewarfare";
    }
    if (reason == 80 || reason == 82 || reason == 83) {
        return "mail_reward_check_appearance";
    }
    if (reason >= 110 && reason <= 112) {
        return "mail_reward_friend_invite";
    }
    if (reason >= 1000 && reason <= 1011) {
        return "mail_reward_purchase_event";
    }
    switch (reason) {
    case 30:
        return "mail_reward_cross_type";
    case 50:
        return "mail_reward_fame_exchange";
    case 60:
        return "mail_reward_cash_present";
    case 70:
        return "mail_reward_arena";
    case 81:
        return "mail_reward_check_guild_appearance";
    case 90:
        return "mail_reward_achieve_level_up";
    case 100:
        return "mail_reward_achieve2_level_up";
    case 120:
    case 125:
        return "mail_reward_raid_start";
    case 121:
    case 126:
        return "mail_reward_raid_play";
    case 122:
    case 127:
        return "mail_reward_raid_rank1";
    case 123:
    case 128:
        return "mail_reward_raid_rank2";
    case 124:
    case 129:
        return "mail_reward_raid_rank3";
    case 2000:
        return "mail_reward_coupon";
    case 3000:
        return "mail_reward_server_disconnection";
    case 4000:
        return "mail_reward_vip_attendance";
    case 4002:
        return "mail_reward_ruby_consume";
    default:
        return nullptr;
    }
}

void MailRewardRules::ApplyMessage(const GPMail& mail, Row& row) {
    const char* key = MessageKey(mail.GetReason());
    // Keeping the row's message here is what preserves the VIP text, so this must run after
    // ApplySenderIcon.
    if (key == nullptr) {
        return;
    }
    ResourceManager* texts = ResourceManager::GetInstance().Get();
    row.message = texts != nullptr ? texts->GetText(kMailTextFile, key) : MailRulesBytes(key);
    if (mail.GetReason() == 90 || mail.GetReason() == 100) {
        const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(mail.GetTextValue());
        // The placeholder is set even when the hero is unknown, as an empty name, so these two
        // reasons always supply HERONAME.
        row.placeholders["HERONAME"] = MailRulesBytes(hero != nullptr ? hero->GetName() : "");
    }
}

MailRewardRules::UIText MailRewardRules::FormatMessage(const GPMail& mail, const Row& row) {
    ResourceManager* texts = ResourceManager::GetInstance().Get();
    // Without a resource manager the message is only converted from UTF-8; the reward, the count
    // and the placeholders are not filled in.
    if (texts == nullptr) {
        const std::string plain(row.message.begin(), row.message.end());
        return Engine::UTF8ToU32String(plain);
    }
    return texts->ComposeRewardText(row.message, mail.GetRewardKind(), row.amount, row.rewardId,
                                    &row.placeholders, mail.GetReason(), row.boxFlag ? 1 : 0);
}

} // namespace Game
