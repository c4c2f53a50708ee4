// The mailbox answers and the single user values (fame, stamina, tower stamina, hero-book marks).
#include <cstdint>
#include <span>
#include <string_view>

#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMail.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/mail/GPPacket2501.h"
#include "Game/protocol/mail/GPPacket2504.h"
#include "Game/protocol/mail/GPPacket2505.h"
#include "Game/protocol/mail/GPPacket2511.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/ChatText.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// Flags are numbered from 1 in the packet, so the loop in OnPacket2501 runs 1 to 5 inclusive and
// flag 0 of the box is cleared apart from it.
constexpr int kMailFlagCount = 5;
// Compared with >=, so 50 mails on the server leave the list byte at 0 and 51, one more than a
// packet can hold, sets it to 1.
constexpr uint32_t kMailMoreAbove = 51;
// This reason is tested before the other rules, so such a mail is not announced even when its
// reward kind is 4 or 7.
constexpr int16_t kMailNoBroadcastReason = 80;
constexpr const char* kMailGemSound = "/snd/ui/event_gem.wav";
constexpr const char* kMailGoldSound = "/snd/ui/event_gold.wav";
constexpr const char* kMailKeySound = "/snd/ui/event_key.wav";
constexpr const char* kMailFameSound = "/snd/ui/event_honor.wav";

// May be null when no user is present; the handlers below test the result before they touch any
// state.
GCLocalUser* MailUser() {
    return GCClientManager::GetInstance().GetUser();
}

// A field of the packet's schema as an integer; 0 when the schema lacks it.
int64_t MailField(const GPPacketView& packet, std::string_view name) {
    // A missing field and a field holding 0 look the same to the caller: a schema without "Fame"
    // makes OnPacket2600 store a fame of 0.
    const GPPacketField* field = packet.FindField(name);
    return field != nullptr ? packet.ReadInteger(*field) : 0;
}

// Joins two 32-bit halves into one value, the form in which AddMail takes several of its
// arguments. The cast must come before the shift, because shifting a 32-bit value by 32 is
// undefined. Low 5 and high 2 give 0x200000005.
uint64_t MailPack(uint32_t low, uint32_t high) {
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
}

// The broadcast route of a received mail by its reason; 0 for none.
void MailBroadcast(const GPMail& mail, uint32_t heroID, uint32_t itemID) {
    const int16_t reason = mail.GetReason();
    if (reason == kMailNoBroadcastReason) {
        return;
    }
    // Goes through int32_t so that the sign is extended: a reason of -1 is sent as 0xFFFFFFFF, not
    // as 0xFFFF.
    const uint32_t code = static_cast<uint32_t>(static_cast<int32_t>(reason));
    // The first matching rule wins, and the reason ranges stand before the reward kinds. A mail
    // with reason 72 and reward kind 4 is sent as 108, not 116. Only the two reward kind routes
    // pass the reward value along; the reason routes pass 0 in its place.
    if ((reason >= 71 && reason <= 76) || (reason >= 141 && reason <= 146)) {
        Game::SendAcquisitionChatNotice(heroID, itemID, 108, 0, code);
    } else if (reason >= 120 && reason <= 124) {
        Game::SendAcquisitionChatNotice(heroID, itemID, 110, 0, code);
    } else if (mail.GetRewardKind() == 4) {
        Game::SendAcquisitionChatNotice(heroID, itemID, 116, static_cast<uint32_t>(mail.GetReward4()), code);
    } else if (mail.GetRewardKind() == 7) {
        Game::SendAcquisitionChatNotice(heroID, itemID, 117, static_cast<uint32_t>(mail.GetReward7()), code);
    }
}

// The first positive gain among ruby, gold, stamina, fame and topaz joins the pending rewards; false when
// there is none.
bool MailAddFirstGain(const GPPacket2511& p) {
    struct Gain {
        int32_t kind;
        int64_t amount;
    };
    // The order of this table is the priority. With 100 gold and 5 stamina gained, only kind 2
    // with 100 is added and the stamina is left out of the pending rewards, though OnPacket2511
    // has already credited both.
    const Gain gains[] = {{1, p.GetRubyGained()},
                          {2, p.GetGoldGained()},
                          {3, p.GetStaminaGained()},
                          {4, p.GetFameGained()},
                          {10, p.GetKind10Gained()}};
    Game::GameManager& manager = Game::GameManager::GetInstance();
    for (const Gain& gain : gains) {
        if (gain.amount > 0) {
            manager.AddPendingReward(gain.kind, static_cast<int32_t>(gain.amount));
            manager.MarkPendingReward(gain.kind, 1);
            return true;
        }
    }
    return false;
}

} // namespace

// Rebuilds the whole mailbox from one answer. The result is false on success as well as on
// refusal, so it says nothing about whether the list was taken over.
bool GCPacketParser::OnPacket2501(const GPPacketView& packet) {
    const GPPacket2501* p = packet.As<GPPacket2501>();
    GCLocalUser* user = MailUser();
    GPMailBox* box = user != nullptr ? user->GetMailBox() : nullptr;
    if (p == nullptr || box == nullptr) {
        return false;
    }
    // Cleared only after the checks, so a packet that cannot be read leaves the old list standing,
    // and before the first AddMail, so the records do not pile up on those of an earlier answer.
    box->Clear();
    box->SetTotalMailCount(p->GetTotalMailCount());
    box->SetFlag(0, 0);
    bool anyFlag = false;
    for (int i = 1; i <= kMailFlagCount; ++i) {
        const uint8_t flag = static_cast<uint8_t>(p->GetFlag(i));
        box->SetFlag(i, flag);
        anyFlag = anyFlag || flag != 0;
    }
    // Read once, so that the remaining seconds of all mails in this answer are counted from the
    // same moment.
    const uint32_t now = GCClientManager::GetInstance().GetTimeSec();
    // The records the packet holds, never more than its room of 50.
    const int count = p->GetMailCount();
    for (int i = 0; i < count; ++i) {
        const GPPacketDataMail* mail = p->GetMail(i);
        // A null record ends the list; the records behind it are not looked at.
        if (mail == nullptr) {
            break;
        }
        // The rewards are not packed in index order: 4 goes with 7 and 5 with 6. Rewards 2 and 3
        // share one upper half as 16-bit parts, so 3 and 7 become 0x00070003. The order seconds
        // are relative and turn into a point in time here: with now at 1000, 60 seconds are stored
        // as 1060 in the upper half.
        box->AddMail(
            mail->GetMailID(), mail->GetSender(), static_cast<int16_t>(mail->GetReason()),
            mail->GetTextValue(), mail->GetMailValue1(), mail->GetMailValue2(),
            static_cast<int32_t>(mail->GetReward(0)),
            MailPack(mail->GetReward(1), (mail->GetReward(2) & 0xFFFFu) | (mail->GetReward(3) << 16)),
            MailPack(mail->GetReward(4), mail->GetReward(7)),
            MailPack(mail->GetReward(5), mail->GetReward(6)),
            MailPack(mail->GetOrderValue2(), now + mail->GetOrderSeconds()),
            MailPack(mail->GetMailValue3(), mail->GetMailValue4()), static_cast<int32_t>(mail->GetReward(8)));
        // Sorted in mode 1 after each insertion, so this is the order that remains when no flag is
        // set and the sort by the saved mode below is skipped.
        user->SortMails(box, 1);
    }
    box->SetListByte(p->GetServerMailCount() >= kMailMoreAbove ? 1 : 0);
    box->SetNewMail(anyFlag ? 1 : 0);
    if (anyFlag) {
        user->SortMailsBySavedMode(box);
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2502(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket2504(const GPPacketView& packet) {
    const GPPacket2504* p = packet.As<GPPacket2504>();
    GCLocalUser* user = MailUser();
    if (p == nullptr || user == nullptr || user->GetMailBox() == nullptr) {
        return false;
    }
    // Both sides are compared as 32-bit values. The mark is written in either case: 1 for the
    // user's own account value, 0 for any other.
    const bool mine = static_cast<uint32_t>(p->GetAccountValue()) == user->GetAccountValue();
    user->GetMailBox()->SetNewMail(mine ? 1 : 0);
    return false;
}

bool GCPacketParser::OnPacket2505(const GPPacketView& packet) {
    const GPPacket2505* p = packet.As<GPPacket2505>();
    GCLocalUser* user = MailUser();
    if (p == nullptr || user == nullptr || user->GetMailBox() == nullptr) {
        return false;
    }
    // Only code 2 takes the mark away; any other code leaves the mailbox as it was.
    if (p->GetCode() == 2) {
        user->GetMailBox()->SetNewMail(0);
    }
    return false;
}

// Credits one opened mail, then decides what to show. Rewards are applied first, the mail is
// announced and removed next, and the receive-all step comes last because it scans the mails that
// remain.
bool GCPacketParser::OnPacket2511(const GPPacketView& packet) {
    const GPPacket2511* p = packet.As<GPPacket2511>();
    GCLocalUser* user = MailUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GCClientManager::GetInstance().ClearBattleResults();
    GPMailBox* box = user->GetMailBox();
    // Points at the mail inside the box, so it may be used only until RemoveMail below. It stays
    // null without a box or when the ID is unknown; the rewards are credited even then.
    const GPMail* found = box != nullptr ? box->FindMail(p->GetMailID()) : nullptr;

    // 0 stands for "none" from here on: it suppresses the result popup and is passed to the
    // broadcast as it is.
    uint32_t itemID = 0;
    uint32_t heroID = 0;
    if (p->GetHasItem() != 0 && p->GetItem() != nullptr) {
        itemID = p->GetItem()->GetTemplateID();
        ApplyItemChanges(1, {p->GetItem()->GetBytes(), kItemChangeSize});
    }
    if (p->GetHasHero() != 0 && p->GetHero() != nullptr) {
        heroID = p->GetHero()->GetTemplateID();
        ApplyHeroChanges(1, {p->GetHero()->GetBytes(), kHeroChangeSize});
    }

    GPInventory* inventory = user->GetInventory();
    // The gain only decides whether anything happens; the value stored is the packet's new total.
    // Ruby, gold, fame and topaz work this way, so handling the same answer twice does not add
    // them twice.
    if (p->GetRubyGained() >= 1) {
        inventory->SetRuby(p->GetRuby());
        Game::Action::PlaySound(kMailGemSound);
    }
    if (p->GetGoldGained() >= 1) {
        inventory->SetGold(p->GetGold());
        Game::Action::PlaySound(kMailGoldSound);
    }
    if (p->GetStaminaGained() >= 1) {
        // Unlike the totals around it, stamina is added as a gain, so this line must run once per
        // answer.
        user->AddStamina(static_cast<int16_t>(p->GetStaminaGained()), true);
        Game::Action::PlaySound(kMailKeySound);
    }
    if (p->GetFameGained() >= 1) {
        user->SetFame(static_cast<int16_t>(p->GetFame()));
        Game::Action::PlaySound(kMailFameSound);
        user->SetUserValue3(static_cast<int16_t>(p->GetUserValue3()));
    }
    const uint32_t currencyKind = p->GetCurrencyKind();
    // The kind is checked before use because it also selects the packet's slot, which counts from
    // 0: kind 3 reads index 2. A kind of 0 or 6 credits nothing and also keeps the raid popup
    // below closed.
    const bool currencyGained = p->GetCurrencyGained() >= 1 && currencyKind >= 1 && currencyKind <= 5;
    if (currencyGained) {
        inventory->SetCurrency(static_cast<int>(currencyKind),
                               p->GetCurrency(static_cast<int>(currencyKind) - 1));
    }
    if (p->GetKind10Gained() >= 1) {
        inventory->SetTopazCount(p->GetKind10Amount());
        Game::Action::PlaySound(kMailGemSound);
    }
    ApplyHeroBookUpdate(p->GetReward());

    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (itemID >= 1) {
        manager.ShowRewardResult(0, itemID, true);
    }
    if (heroID >= 1) {
        manager.ShowRewardResult(1, heroID, true);
    }
    if (found != nullptr) {
        MailBroadcast(*found, heroID, itemID);
        // The removal has to come after the broadcast, which still reads the mail, and before the
        // scan below, which would otherwise find this mail's reward and ask for it again.
        box->RemoveMail(p->GetMailID());
    }

    // Receive-all runs as a chain of answers. With three rewarded mails, the first two answers
    // each add their gain and request the next mail, and the third finds none left, switches the
    // mode off and falls through to the summary. The result of MailAddFirstGain is ignored here,
    // so a mail without such a gain does not open the raid popup in the middle of the chain.
    if (manager.IsReceiveAllActive()) {
        MailAddFirstGain(*p);
        bool rewardLeft = false;
        for (int i = 0; box != nullptr && i < box->GetMailCount() && !rewardLeft; ++i) {
            const GPMail* mail = box->GetMail(i);
            rewardLeft = mail != nullptr && mail->HasReward() != 0;
        }
        if (rewardLeft) {
            manager.RequestNextMailReward();
            Game::RefreshUIViewContents(false);
            return false;
        }
        manager.SetPostReceiveAllEnabled(true);
        manager.SetReceiveAllActive(false);
    } else if (!MailAddFirstGain(*p)) {
        // A mail of raid materials only: its own popup instead of the rewards summary.
        if (currencyGained) {
            manager.GetRaidModel().ShowRaidMail(static_cast<int>(p->GetCurrencyGained()),
                                                static_cast<int>(currencyKind));
        }
        Game::RefreshUIViewContents(false);
        return false;
    }
    manager.ShowMailReceivedRewards();
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2512(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // An answer without the field is shown as error 0.
    Game::GameManager::GetInstance().ShowPostError(static_cast<int>(MailField(packet, "Code")));
    return false;
}

bool GCPacketParser::OnPacket2600(const GPPacketView& packet) {
    GCLocalUser* user = MailUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    user->SetFame(static_cast<int16_t>(MailField(packet, "Fame")));
    user->SetFameLimit(static_cast<int16_t>(MailField(packet, "FameLimit")));
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2610(const GPPacketView& packet) {
    GCLocalUser* user = MailUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    const auto value = static_cast<int16_t>(MailField(packet, "Stamina"));
    const auto limit = static_cast<int16_t>(MailField(packet, "MaxStamina"));
    user->SetStamina(value);
    user->SetMaxStamina(limit);
    // At or above the limit, for example 30 of 30, there is nothing left to charge. Below it the
    // charging state is left alone, and the time is supplied by OnPacket2620.
    if (limit <= value) {
        user->SetStaminaCharging(0);
        user->SetStaminaChargeTime(0);
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2620(const GPPacketView& packet) {
    GCLocalUser* user = MailUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    const int64_t seconds = MailField(packet, "StaminaChargeSeconds");
    // The packet gives seconds from now, the user keeps an absolute time in milliseconds. At
    // 1000000 ms, 90 seconds are stored as 1090000. The product is formed in 64 bits.
    user->SetStaminaChargeTime(
        static_cast<uint64_t>(GCClientManager::GetInstance().GetTimeMs() + seconds * 1000));
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2630(const GPPacketView& packet) {
    GCLocalUser* user = MailUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    const auto value = static_cast<int16_t>(MailField(packet, "TowerStamina"));
    const auto limit = static_cast<int16_t>(MailField(packet, "MaxTowerStamina"));
    user->SetTowerStamina(value);
    user->SetMaxTowerStamina(limit);
    // The same rule as for stamina, kept in separate fields, so a full tower stamina does not stop
    // the ordinary one from charging.
    if (limit <= value) {
        user->SetTowerStaminaCharging(0);
        user->SetTowerStaminaChargeTime(0);
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2640(const GPPacketView& packet) {
    GCLocalUser* user = MailUser();
    if (!packet.IsValid() || user == nullptr) {
        return false;
    }
    const int64_t seconds = MailField(packet, "TowerStaminaChargeSeconds");
    user->SetTowerStaminaChargeTime(
        static_cast<uint64_t>(GCClientManager::GetInstance().GetTimeMs() + seconds * 1000));
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2650(const GPPacketView& packet) {
    if (!packet.IsValid()) {
        return false;
    }
    // Read by position instead of by schema: the template ID fills bytes 6 to 9, and bytes 10 and
    // 11 are the two marks, so 12 bytes are the least that may be read. A shorter packet marks
    // nothing but still refreshes the view. Both marks can be set by one packet, obtained first.
    if (packet.GetLength() >= 12) {
        const uint32_t templateID = GPWire::LoadU32(packet.GetData() + 6);
        if (packet.GetData()[10] != 0) {
            MarkHeroBookObtained(templateID, false);
        }
        if (packet.GetData()[11] != 0) {
            MarkHeroBookMastered(templateID, false);
        }
    }
    Game::RefreshUIViewContents(false);
    return false;
}
