// The purchase answers of the shop and the paid hero level-up.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/heroes/GPPacket2301.h"
#include "Game/protocol/heroes/GPPacket2302.h"
#include "Game/protocol/login/GPPacket2201.h"
#include "Game/protocol/login/GPPacket2202.h"
#include "Game/protocol/login/GPPacket2204.h"
#include "Game/protocol/login/GPPacket2792.h"
#include "Game/protocol/login/GPPacket2801.h"
#include "Game/protocol/login/GPPacket2802.h"
#include "Game/protocol/login/GPPacket2810.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/shop/UICostumeShop.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

namespace {

constexpr uint32_t kPurchaseMessageBox = 403;
constexpr uint32_t kPurchaseBonusCategory = 8;
constexpr uint32_t kPurchaseGachaLayout = 328;
// The only 2302 code for which OnPacket2302 goes on to read the sub code.
constexpr uint32_t kPurchasePaymentRefusal = 6;

// Tells whether the cash item is a draw, whose result opens its own layout. A null item is never a
// draw, and OnPacket2201 relies on this when it reads the kind from cash in its draw branch
// without another null check.
bool PurchaseIsGacha(const GPMDBCashItemTemplate* cash) {
    if (cash == nullptr) {
        return false;
    }
    const int16_t kind = cash->GetKind();
    return kind == 3 || kind == 4 || kind == 1005;
}

} // namespace

// Applies a completed shop purchase: records and timers first, then the goods, the balances, the
// result view, the bonus-tab mark and the event check, with one refresh of the views at the end.
// Only a repeated serial returns true; all other paths return false.
bool GCPacketParser::OnPacket2201(const GPPacketView& packet) {
    const GPPacket2201* p = packet.As<GPPacket2201>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // The same purchase delivered again grants nothing more.
    if (p->GetPurchaseSerial() == manager.GetLastPurchaseID()) {
        return true;
    }
    // Stored before anything is granted, so the check above stops the next delivery of this
    // purchase. Only the latest serial is kept.
    manager.SetLastPurchaseID(p->GetPurchaseSerial());

    const GPMDBCashItemTemplate* cash = GPMDBManager::GetInstance().FindCashItemTemplate(p->GetCashItemID());
    const bool gacha = PurchaseIsGacha(cash);
    const bool bonusTab = cash != nullptr && cash->GetShopTab() == kPurchaseBonusCategory;
    // Without the item flag the pointer is null and itemID is 0, which both the item branch and
    // the result view take as no item.
    const GPPacketDataItem* item = p->GetHasItem() != 0 ? p->GetItem() : nullptr;
    const uint32_t itemID = item != nullptr ? item->GetTemplateID() : 0;
    // The first hero record serves single purchases and draws alike, but heroID stays 0 for a
    // draw; the branches below recognise a draw by the gacha flag instead.
    const GPPacketDataHero* firstHero = p->GetHero(0);
    const uint32_t heroID =
        !gacha && p->GetHasHeroes() != 0 && firstHero != nullptr ? firstHero->GetTemplateID() : 0;

    user->SetSiegePoints(p->GetSiegePoints());
    // The 20-byte purchase record; the ten bonus-tab marks are kept.
    const std::span<const uint8_t> shopRecord = p->GetShopBytes();
    // A record shorter than kShopByteCount is skipped whole, because SetShopBytes gets only a
    // pointer and no length.
    if (shopRecord.size() >= static_cast<size_t>(GPUserInfo::kShopByteCount)) {
        user->SetShopBytes(shopRecord.data());
    }
    // The free draws' countdowns restart from the seconds the server counts.
    const int32_t timers[] = {static_cast<int32_t>(p->GetTimerSeconds1()),
                              static_cast<int32_t>(p->GetTimerSeconds2())};
    // Entry 0 feeds timer 1 and entry 1 feeds timer 2. A value of 0 or less leaves the running
    // timer alone: with 0 and 3600 seconds, only timer 2 is set, to 3600.
    for (int i = 0; i < 2; ++i) {
        if (timers[i] > 0) {
            manager.SetTimerRemaining(static_cast<uint32_t>(i + 1), static_cast<double>(timers[i]));
        }
    }
    GPInventory* inventory = user->GetInventory();
    // Read before the first SetRuby, or the spending check near the end would compare the new
    // balance with itself. Going from 500 to 200 counts as spending; going from 500 to 800 does
    // not.
    const uint32_t rubyBefore = inventory->GetRuby();
    if (itemID > 0) {
        ApplyItemChanges(1, {item->GetBytes(), kItemChangeSize});
        inventory->SetRuby(p->GetRuby());
        user->SetFame(static_cast<int16_t>(p->GetFame()));
    }
    if (heroID > 0 || gacha) {
        inventory->SetRuby(p->GetRuby());
        user->SetFame(static_cast<int16_t>(p->GetFame()));
        // A draw brings the heroes counted at 385, bounded by the record's room and the bytes received.
        const int count = gacha ? p->GetHeroCount() : (firstHero != nullptr ? 1 : 0);
        if (count > 0) {
            ApplyHeroChanges(count, {firstHero->GetBytes(), kHeroChangeSize * static_cast<size_t>(count)});
        }
    }
    if (p->GetCostumeID() > 0) {
        GCCostumeList::GetInstance().Add(p->GetCostumeID(), 0);
        const Engine::PointerTo<Game::UIView> view = manager.FindUIView("Costume Shop");
        // The costume shop may be closed. The cast then yields null, and only the costume list is
        // updated.
        if (auto* shop = dynamic_cast<Game::UICostumeShop*>(view.Get())) {
            shop->RefreshLists();
        }
    }
    // These are totals that replace the old balances whichever branch ran above, so setting ruby
    // and fame a second time changes nothing. Stamina below is different: the packet carries an
    // amount to add.
    inventory->SetRuby(p->GetRuby());
    inventory->SetGold(p->GetGold());
    inventory->SetTopazCount(p->GetCurrencyAmount3());
    user->SetFame(static_cast<int16_t>(p->GetFame()));
    if (p->GetStaminaToAdd() > 0) {
        user->AddStamina(static_cast<int16_t>(p->GetStaminaToAdd()), true);
    }
    ApplyHeroBookUpdate(p->GetReward());
    if (gacha) {
        // A retry replaces the result view: the old one neither shows the quest popup nor announces.
        for (int i = 0; i < GCLocalUser::kGachaCounterCount; ++i) {
            user->SetGachaCounter(i, 0);
        }
        manager.SetGachaQuestPopupPending(false);
        // The old result view has to go before the layout is opened again, so that a retry doesn't
        // stack a second view on the first.
        if (Engine::PointerTo<Game::UINode> gachaMain = manager.FindUINode("gacha_main_ui")) {
            Game::Action::CloseUIFile(gachaMain);
        }
        manager.SetBoastShareFlag(true);
        const Engine::PointerTo<Game::UINode> root =
            Game::Action::OpenUIFileByIdNoBack(kPurchaseGachaLayout, false, false);
        // The result entry reads each hero's template id at the start of a 31-byte step.
        const int drawn = firstHero != nullptr ? p->GetHeroCount() : 0;
        // The pointer starts 8 bytes into the first record, at its template id, so hero i is read
        // at byte 8 + 31 * i of the records; the third hero (i = 2) is at byte 70. Without a first
        // hero the count is 0 and the pointer null, so the two always agree.
        manager.ShowGachaResult(root, static_cast<uint16_t>(cash->GetKind()), drawn,
                                firstHero != nullptr ? firstHero->GetBytes() + 8 : nullptr);
    } else {
        // Ordinary purchases share this view with the refusal in OnPacket2202, which passes false
        // and zeros. An item id or hero id of 0 means that kind of goods was not part of the
        // purchase.
        Game::ShowGachaResult(true, p->GetCashItemID(), itemID, heroID,
                              static_cast<uint8_t>(p->GetResultValue()), bonusTab);
    }
    if (bonusTab) {
        // The one-time item bought leaves the bonus tab: its mark is set at the list's ordinal of the entry
        // the player chose, and its reward comes as mail.
        const Engine::PointerTo<Game::UIShopScrollView> list = manager.GetShopScrollView();
        // With no list open the ordinal becomes -1, which the range check turns away, so no mark
        // is set and no mail is flagged.
        const int32_t ordinal = list ? list->GetSelectedOrdinal() : -1;
        if (ordinal >= 0 && ordinal < GPUserInfo::kShopRecordSize) {
            uint8_t marks[GPUserInfo::kShopRecordSize];
            // SetShopRecord replaces the whole record, so the current marks are copied, one is
            // changed and all are written back. Ordinal 3 sets marks[3] and keeps the rest.
            std::memcpy(marks, user->GetShopRecord(), sizeof marks);
            marks[ordinal] = 1;
            user->SetShopRecord(marks);
            if (user->GetMailBox() != nullptr) {
                user->GetMailBox()->SetNewMail(1);
            }
        }
    }
    if (rubyBefore > p->GetRuby()) {
        // Spending changes the event's progress: an open event list closes and the info is asked again.
        if (Game::Scene* scene = manager.GetScene().Get()) {
            if (Game::UINode* uiRoot = scene->GetUIRoot().Get()) {
                if (Engine::PointerTo<Game::UINode> list =
                        uiRoot->FindNodeByType("RubyConsumeEvent ScrollView", false)) {
                    Game::Action::CloseUIFile(list);
                }
            }
        }
        // Sent after any spending, even when there is no scene or no open event list to close.
        GameNetClient::GetInstance().SendRequest3536();
    }
    // Comes last so that the views are refreshed after the goods, balances and marks have all been
    // stored.
    Game::RefreshUIViewContents(false);
    return false;
}

// A refused purchase: the result view is told of the failure with no goods, then the error is
// shown from the packet's code and value. No balance or record is touched.
bool GCPacketParser::OnPacket2202(const GPPacketView& packet) {
    const GPPacket2202* p = packet.As<GPPacket2202>();
    if (p == nullptr) {
        return false;
    }
    Game::ShowGachaResult(false, 0, 0, 0, 0, false);
    Game::GameManager::GetInstance().ShowBuyItemError(static_cast<int>(p->GetCode()),
                                                      static_cast<int>(p->GetValue()));
    return false;
}

// Answers the server's ticket by sending it back in request 2200. The purchase context is not part
// of the ticket: it is read from the manager at the moment of the reply, so it must still describe
// the purchase in progress.
bool GCPacketParser::OnPacket2204(const GPPacketView& packet) {
    const GPPacket2204* p = packet.As<GPPacket2204>();
    if (p == nullptr) {
        return false;
    }
    // The ticket's values go back unchanged and are never logged.
    GameNetClient::GetInstance().SendRequest2200(p->GetValue1(), p->GetValue2(),
                                                 static_cast<uint8_t>(p->GetByte1()),
                                                 static_cast<uint8_t>(p->GetByte2()), p->GetSerial(), 0,
                                                 Game::GameManager::GetInstance().GetShopPurchaseContext());
    return false;
}

// Applies a paid level-up. The daily count, hero book, ruby and mail mark are updated even when
// the hero is not in the pool; only the level, the stats and the popup need the hero and its
// template.
bool GCPacketParser::OnPacket2301(const GPPacketView& packet) {
    const GPPacket2301* p = packet.As<GPPacket2301>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    user->SetDailyCount(3, static_cast<int32_t>(p->GetDailyCount3()));
    if (GCHero* hero = GCHeroPool::GetInstance().Find(p->GetHeroUID(), true)) {
        // Taken before the level changes, while the hero still has its old level and stats.
        SaveHeroSnapshot(hero);
        if (const GPMDBHeroTemplateS* heroTemplate =
                GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID())) {
            // Must be read before SetLevel, since the popup's count needs the old value. Going
            // from level 5 to 12 passes 12 - 1 - 5 = 6.
            const int oldLevel = hero->GetLevel();
            hero->SetLevel(static_cast<int16_t>(p->GetLevel()));
            hero->SetExp(0);
            hero->InitStatsFromTemplate(heroTemplate, 1.0f);
            // The popup counts the levels beyond the first.
            Game::PlayShowLevelUpResult(static_cast<int>(hero->GetTemplateID()),
                                        static_cast<int>(hero->GetCostumeID()), p->GetLevel() - 1 - oldLevel);
        }
    }
    ApplyHeroBookUpdate(p->GetHeroBookUpdate());
    user->GetInventory()->SetRuby(p->GetRuby());
    if (p->GetNewMail() != 0 && user->GetMailBox() != nullptr) {
        user->GetMailBox()->SetNewMail(1);
    }
    Game::RefreshUIViewContents(false);
    return false;
}

// Reports a refused level-up. Each code goes to the result popup, and code 6 brings a second
// reaction chosen by the sub code: 3 refreshes the token, 2 opens layout 329, and any other value
// shows a message.
bool GCPacketParser::OnPacket2302(const GPPacketView& packet) {
    const GPPacket2302* p = packet.As<GPPacket2302>();
    if (p == nullptr) {
        return false;
    }
    const uint32_t code = p->GetCode();
    Game::GameManager::GetInstance().ShowRandomLevelUpResult(static_cast<int>(code));
    if (code != kPurchasePaymentRefusal) {
        return false;
    }
    const uint32_t sub = p->GetSubCode();
    if (sub == 3) {
        NativeRefreshMoorloToken();
    } else if (sub == 2) {
        Game::Action::OpenUIFileById(329, false);
    } else {
        // The sub code is appended to the message key, so sub code 5 looks up "err_msg_corra_5". A
        // new sub code needs a text under the matching key.
        Game::GameManager::GetInstance().ShowMessageBox(kPurchaseMessageBox, "system_random_level_up",
                                                        "err_msg_corra_" + std::to_string(sub));
    }
    return false;
}

// The purchase of money's worth: the server's leave to start (2791/2792), the verified and credited
// purchase (2801/2802) and the server's cash package notice (2810).
namespace {

constexpr uint32_t kPurchaseBillingLayout = 521;
constexpr int kPurchaseCooldownTimer = 8;
// Products 51 to 56 map to shop flags 0 to 5 in OnPacket2801. Widening the range needs a
// kShopFlagCount that still covers the last index.
constexpr int16_t kPurchaseFirstProduct = 51;
constexpr int16_t kPurchaseLastProduct = 56;
constexpr int kPurchaseCashPackageValue = 7;
constexpr uint32_t kPurchaseCashPackageDefault = 11;
constexpr int kPurchaseCashPackageEvent = 7;

// The message keys of the refused purchase start, by result 1..14 (12 opens the billing layout instead).
constexpr const char* kPurchaseStartRefusals[] = {
    "Not Crystal",
    "Max Inventory Crystal",
    "Server Check",
    "Error",
    "Not Friend",
    "Invalid Request",
    "Invalid GameMode",
    "Not Package",
    "Not Sort Package",
    "Lucky Box Count",
    "Not Found Item",
    nullptr,
    "billing_verify_already_processing",
    "DB Write Fail",
};

// The products whose purchase closes the package popup.
constexpr int16_t kPurchasePackages[] = {2011, 2012, 2013, 2014, 2021, 2022, 2031, 2032, 2041, 2042, 2043};

// Joins four 16-bit packet values, lowest first, into one 64-bit half of a date. From 0 reads
// values 0 to 3 and from 4 reads values 4 to 7; second picks the B series over the A series.
// Values 1, 2, 0, 0 give 1 + 2 * 65536 = 131073.
uint64_t PurchaseDateHalf(const GPPacket2801* p, bool second, int from) {
    uint64_t half = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t v = second ? p->GetQuestValueB(from + i) : p->GetQuestValueA(from + i);
        // The mask keeps an oversized value from spilling into its neighbour, and the cast comes
        // before the shift because a shift of up to 48 bits doesn't fit a 32-bit value.
        half |= static_cast<uint64_t>(v & 0xFFFFu) << (16 * i);
    }
    return half;
}

} // namespace

// The server's leave to start: runs the purchase that was stored in the manager while waiting for
// this answer. The packet only has to be valid, as none of its values are read.
bool GCPacketParser::OnPacket2791(const GPPacketView& packet) {
    if (packet.IsValid()) {
        Game::GameManager::GetInstance().RunPurchaseCallable();
    }
    return false;
}

bool GCPacketParser::OnPacket2792(const GPPacketView& packet) {
    const GPPacket2792* p = packet.As<GPPacket2792>();
    if (p == nullptr) {
        return false;
    }
    // A refusal only says why: the stored purchase stays until a 2791 runs it, the next purchase replaces it
    // or its answer time runs out.
    const uint32_t result = p->GetCode();
    // Tested first because result 12 has a null entry in the refusal table. The other results
    // index it from zero, so 14 reads entry 13, "DB Write Fail". Result 0 and those above 14 show
    // nothing.
    if (result == 12) {
        Game::Action::OpenUIFileById(kPurchaseBillingLayout, false);
    } else if (result >= 1 && result <= 14) {
        Game::GameManager::GetInstance().ShowMessageBox(kPurchaseMessageBox, "billing_init_fail",
                                                        kPurchaseStartRefusals[result - 1]);
    }
    return false;
}

// Credits a verified purchase and ends the purchase state. Without an inventory nothing is
// credited, yet the purchasing state and the verify flags are still cleared and the result is
// false. A bad packet or a missing user returns earlier and leaves those flags as they were.
bool GCPacketParser::OnPacket2801(const GPPacketView& packet) {
    const GPPacket2801* p = packet.As<GPPacket2801>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GPInventory* inventory = user->GetInventory();
    if (inventory != nullptr) {
        if (p->GetNewMail() != 0 && user->GetMailBox() != nullptr) {
            user->GetMailBox()->SetNewMail(1);
        }
        if (p->GetResetDailyCounts() != 0) {
            user->ResetDailyCounts();
        }
        inventory->SetRuby(p->GetRuby());
        inventory->SetTopazCount(p->GetCurrencyAmount3());
        user->SetVipGrade(static_cast<uint8_t>(p->GetVipGrade()));
        inventory->SetVipPoints(p->GetInventoryValue());
        const int16_t product = static_cast<int16_t>(p->GetProductKind());
        // SetShopFlags takes the full set, so the present flags are copied first and at most one
        // is raised. Product 53 raises flags[2]; a product outside 51 to 56 writes the flags back
        // unchanged.
        uint8_t flags[GPUserInfo::kShopFlagCount] = {};
        for (int i = 0; i < GPUserInfo::kShopFlagCount; ++i) {
            flags[i] = user->GetShopFlag(i);
        }
        if (product >= kPurchaseFirstProduct && product <= kPurchaseLastProduct) {
            flags[product - kPurchaseFirstProduct] = 1;
        }
        user->SetShopFlags(flags);
        // The event value and its two dates.
        if (p->GetUserValue4() >= 1) {
            // The value and both dates change together. A value of 0 keeps all three from before,
            // so the dates never belong to a different value.
            user->SetEventValueB(p->GetUserValue4());
            user->SetQuestValuesA(PurchaseDateHalf(p, false, 0), PurchaseDateHalf(p, false, 4));
            user->SetQuestValuesB(PurchaseDateHalf(p, true, 0), PurchaseDateHalf(p, true, 4));
        }
        // The lucky box count and its next time.
        if (p->GetEventValue2() >= 1) {
            // A count of 0 leaves both values alone; any other count also resets the next time to
            // 0.
            user->SetEventValue2(p->GetEventValue2());
            user->SetEventValue1(0);
        }
        // Set without a check, unlike the draw timers in OnPacket2201: 0 seconds is passed on too
        // and replaces whatever was left on the timer.
        manager.SetTimerRemaining(kPurchaseCooldownTimer, static_cast<double>(p->GetTimerSeconds8()));
        Game::RefreshUIViewContents(false);
        for (int16_t package : kPurchasePackages) {
            if (product == package) {
                manager.ClosePackageImageAndRefresh();
                break;
            }
        }
    }
    // Outside the inventory check on purpose of the flow: the server has answered, so the purchase
    // must not stay marked as running.
    if (manager.IsPurchasing()) {
        manager.SetPurchasing(false);
    }
    manager.ClearBillingVerifyFlags();
    return inventory != nullptr;
}

// Handles a purchase whose verification failed. Codes 1 to 5 only tell the player why and leave
// the purchase state alone, 6 asks for another try, and 7 gives the purchase up. Unknown codes do
// nothing. The result is true on every path, even for a packet that can't be read.
bool GCPacketParser::OnPacket2802(const GPPacketView& packet) {
    const GPPacket2802* p = packet.As<GPPacket2802>();
    if (p == nullptr) {
        return true;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    switch (p->GetCode()) {
    case 1:
        manager.ShowMessageBox(kPurchaseMessageBox, "billing_verify_fail", "Invalid Game Mode");
        break;
    case 2:
        manager.ShowMessageBox(kPurchaseMessageBox, "billing_verify_fail", "DB Write Fail");
        break;
    case 3:
        manager.ShowMessageBox(kPurchaseMessageBox, "billing_verify_fail", "Not Found Item");
        break;
    case 4:
        Game::Action::OpenUIFileById(kPurchaseBillingLayout, false);
        break;
    case 5:
        manager.ShowMessageBox(kPurchaseMessageBox, "billing_verify_fail",
                               "billing_verify_already_processing");
        break;
    case 6:
        // The purchase flow tries the verification again.
        if (!manager.IsPurchasing()) {
            manager.SetPurchasing(true);
        }
        // Both flags are set only if not yet raised, so repeated answers with code 6 leave a
        // pending retry as it is.
        if (!manager.IsVerifyRetryPending()) {
            manager.SetVerifyRetryPending(true);
        }
        break;
    case 7:
        // The value is cleared before request 2830 is sent, so another code 7 doesn't send the
        // request again unless the value has been set anew.
        if (manager.GetBalanceInquiryValue() != 0) {
            manager.SetBalanceInquiryValue(0);
            GameNetClient::GetInstance().SendRequest2830();
        }
        // Asked before the flags are cleared below, so the player is told of the cancellation
        // while the state that calls for it is still in place.
        if (manager.IsCancelNoticePending()) {
            manager.ShowMessageBox(kPurchaseMessageBox, "billing_verify_fail",
                                   "msgbox_request_verify_buy_cancel");
        }
        manager.SetPurchasing(false);
        manager.ClearBillingVerifyFlags();
        break;
    default:
        break;
    }
    return true;
}

// Stores the cash package value and, when the moment allows, updates its event at once. The value
// is kept in the client manager in either case, so a notice that arrives before the login popups
// or during the tutorial is not lost.
bool GCPacketParser::OnPacket2810(const GPPacketView& packet) {
    const GPPacket2810* p = packet.As<GPPacket2810>();
    if (p == nullptr) {
        return true;
    }
    GCClientManager& clients = GCClientManager::GetInstance();
    const uint32_t value = p->GetValue(kPurchaseCashPackageValue);
    // A value of 0 is replaced by 11, so the stored value is never 0 after this packet; 4 is
    // stored as 4.
    clients.SetCashPackageValue(value != 0 ? value : kPurchaseCashPackageDefault);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Before the login popups have been shown, or while the tutorial runs, the event is left alone
    // and only the stored value changes.
    if (manager.IsLoginPopupsShown() && !manager.GetTutorial().IsRunning()) {
        manager.UpdateCashPackageEvent(kPurchaseCashPackageEvent, clients.GetCashPackageValue());
    }
    return true;
}

// Takes the packet without reading it and returns true, as OnPacket2802 and OnPacket2810 do.
bool GCPacketParser::OnPacket2811(const GPPacketView&) {
    return true;
}
