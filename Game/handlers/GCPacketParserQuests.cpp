// Quest progress, the quest list and the quest reward answers.
#include <cstdint>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/mail/GPPacket100.h"
#include "Game/protocol/mail/GPPacket2031.h"
#include "Game/protocol/mail/GPPacket2032.h"
#include "Game/protocol/mail/GPPacket2051.h"
#include "Game/protocol/mail/GPPacketDataQuest.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// What merging one quest entry found: its template (null: the entry was left out), whether a held record
// was updated and whether the quest reached its target.
struct QuestMerge {
    // Callers test this first. A non-null template also proves that the entry pointer was
    // non-null, so QuestMergeList may read the entry after checking it.
    const GPMDBQuestTemplate* quest = nullptr;
    bool updated = false;
    bool completed = false;
};

// Whether the record is one the list holds (FindQuestByType also looks at the unused records).
bool QuestIsHeld(GPQuestList* list, const GPQuest* quest) {
    // Compares addresses, not quest types, so a record that merely has the same type does not
    // count. An empty list gives false.
    for (int i = 0; i < list->GetQuestCount(); ++i) {
        if (list->GetQuest(i) == quest) {
            return true;
        }
    }
    return false;
}

// Looks up the template by type and ID, then either overwrites the held record of that type or
// adds a new one. A null entry or an unknown template returns early with the list untouched. An
// updated record takes the new quest ID, so one record per type follows the quest as it moves on.
QuestMerge QuestMergeEntry(GPQuestList* list, const GPPacketDataQuest* entry) {
    QuestMerge merge;
    if (entry == nullptr) {
        return merge;
    }
    const int16_t type = static_cast<int16_t>(entry->GetQuestType());
    const int16_t id = static_cast<int16_t>(entry->GetQuestID());
    const GPMDBQuestTemplate* quest = GPMDBManager::GetInstance().FindQuestTemplate(type, id);
    merge.quest = quest;
    if (quest == nullptr) {
        return merge;
    }
    const int16_t rewardType = quest->GetRewardType();
    // Reward types 1 to 4 give kind 1 and the rest give 0: type 4 yields 1, type 5 yields 0.
    const uint8_t kind = rewardType >= 1 && rewardType <= 4 ? 1 : 0;
    GPQuest* held = list->FindQuestByType(type);
    // Both tests are needed: the lookup by type can return an unused record, and writing into that
    // would change a quest the list does not count.
    if (held != nullptr && QuestIsHeld(list, held)) {
        held->SetQuestID(id);
        held->SetState(entry->GetState());
        held->SetProgress(entry->GetProgress());
        held->SetNewFlag(kind);
        // Stays false for a quest added below, so a new quest that arrives already complete raises
        // no notice in QuestMergeList.
        merge.updated = true;
    } else {
        // The record keeps the template's kind, which the quest screens and the star panel test.
        const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(quest->GetValueA()));
        list->AddQuest(type, id, entry->GetState(), value, entry->GetProgress(), kind);
    }
    // Reaching the goal exactly is enough: with a goal of 10, progress 10 completes the quest and
    // 9 does not.
    merge.completed = quest->GetGoalCount() <= entry->GetProgress();
    return merge;
}

// The entries of a progress notice (100) or a list answer (2051), bounded by the count and the bytes.
template <typename Packet> void QuestMergeList(const Packet* p, bool notices) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    GPQuestList* list = user->GetQuests();
    // Both are cleared before the loop, so a packet without a completed quest leaves no flag or
    // value from the previous one.
    list->SetListFlag(0);
    list->SetListValue(0);
    uint32_t order = 0;
    for (int i = 0; i < p->GetQuestCount(); ++i) {
        const GPPacketDataQuest* entry = p->GetQuest(i);
        const QuestMerge merge = QuestMergeEntry(list, entry);
        // Entries that were left out or are still in progress affect neither the flag nor the
        // value, although the latter have been merged into the list by now.
        if (merge.quest == nullptr || !merge.completed) {
            continue;
        }
        // A list answer passes false here, since loading the list must not announce quests again
        // that were finished earlier.
        if (notices && merge.updated) {
            Game::GameManager::GetInstance().AddCompletedQuestNotice(entry->GetQuestType(),
                                                                     entry->GetQuestID());
        }
        list->SetListFlag(1);
        const uint32_t o = static_cast<uint32_t>(static_cast<uint16_t>(merge.quest->GetSortOrder()));
        if (order == 0 || order > o) {
            list->SetListValue(o);
        }
        order = o;
    }
}

} // namespace

bool GCPacketParser::OnPacket100(const GPPacketView& packet) {
    if (const GPPacket100* p = packet.As<GPPacket100>()) {
        QuestMergeList(p, true);
        Game::RefreshUIViewContents(false);
    }
    return false;
}

bool GCPacketParser::OnPacket2051(const GPPacketView& packet) {
    const GPPacket2051* p = packet.As<GPPacket2051>();
    if (p == nullptr) {
        return false;
    }
    // The merge comes before the tab and window calls below, so whatever they open reads the new
    // entries.
    QuestMergeList(p, false);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    if (manager.GetPendingQuestTab() != 0) {
        manager.ApplyPendingQuestTab();
    }
    // The quest screens wait for the list they asked for before they open.
    if (manager.IsQuestWindowRequested()) {
        manager.OpenQuestWindow();
    }
    if (manager.IsSPQuestWindowRequested()) {
        manager.OpenSPQuestWindow();
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket2052(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket2031(const GPPacketView& packet) {
    const GPPacket2031* p = packet.As<GPPacket2031>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GPQuestList* list = user->GetQuests();
    const std::span<const uint8_t> quest = p->GetQuests();
    // The size is checked before the bytes are viewed as an entry. A shorter span becomes null,
    // which QuestMergeEntry turns into an empty merge, and the rewards below are still applied.
    const GPPacketDataQuest* entry = quest.size() >= GPPacketDataQuest::kSize
                                         ? reinterpret_cast<const GPPacketDataQuest*>(quest.data())
                                         : nullptr;
    const QuestMerge merge = QuestMergeEntry(list, entry);
    // Here the flag reflects the single quest in this answer, not a scan of the whole list.
    list->SetListFlag(0);
    if (merge.quest != nullptr && merge.completed) {
        list->SetListFlag(1);
    }
    clients.ClearBattleResults();
    uint32_t itemID = 0;
    const std::span<const uint8_t> itemBytes = p->GetBytes51();
    // The item needs both the marker and enough bytes. Otherwise itemID stays 0, which also
    // suppresses the acquired-item display further down.
    if (p->GetValue2() != 0 && itemBytes.size() >= kItemChangeSize) {
        ApplyItemChanges(1, itemBytes);
        itemID = reinterpret_cast<const GPPacketDataItem*>(itemBytes.data())->GetTemplateID();
    }
    uint32_t heroID = 0;
    if (const GPPacketDataHero* hero = p->GetHasHero() != 0 ? p->GetHero() : nullptr) {
        ApplyHeroChanges(1, {hero->GetBytes(), kHeroChangeSize});
        heroID = hero->GetTemplateID();
    }
    GPInventory* inventory = user->GetInventory();
    // The reward values are the gains and GetRuby and GetGold are the new totals. With a gain of
    // 50 and a total of 1250, the wallet is set to 1250 and the popup shows 50.
    const uint32_t ruby = p->GetRewardValue1();
    const uint32_t gold = p->GetRewardValue2();
    const int16_t stamina = static_cast<int16_t>(p->GetStamina());
    const int16_t fame = static_cast<int16_t>(p->GetRewardValue3());
    if (ruby >= 1) {
        inventory->SetRuby(p->GetRuby());
        Game::Action::PlaySound("/snd/ui/event_gem.wav");
    }
    if (gold >= 1) {
        inventory->SetGold(p->GetGold());
        Game::Action::PlaySound("/snd/ui/event_gold.wav");
    }
    if (stamina >= 1) {
        // Unlike the ruby, gold and fame above and below, stamina arrives as an amount to add, not
        // as a total to store.
        user->AddStamina(stamina, true);
        Game::Action::PlaySound("/snd/ui/event_key.wav");
    }
    if (fame >= 1) {
        user->SetFame(static_cast<int16_t>(p->GetFame()));
        Game::Action::PlaySound("/snd/ui/event_honor.wav");
    }
    if (const GPPacketDataReward* reward = p->GetReward();
        reward != nullptr && reward->GetFirstValue() >= 1) {
        MarkHeroBookObtained(reward->GetFirstValue(), false);
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    // Cleared before the refresh, so views rebuilt by it no longer see a pending reward.
    manager.SetQuestRewardPending(false);
    Game::RefreshUIViewContents(false);
    if (itemID >= 1) {
        manager.ShowAcquiredObject(0, itemID, false);
    }
    if (heroID >= 1) {
        manager.ShowAcquiredObject(1, heroID, false);
    }
    // The popup counts the first currency gained only.
    int kind = 0;
    int32_t amount = 0;
    // The order is ruby, gold, stamina, fame. A reward of 50 ruby and 1000 gold gives kind 1 with
    // amount 50, although both wallets were updated above.
    if (ruby >= 1) {
        kind = 1;
        amount = static_cast<int32_t>(ruby);
    } else if (gold >= 1) {
        kind = 2;
        amount = static_cast<int32_t>(gold);
    } else if (stamina >= 1) {
        kind = 3;
        amount = stamina;
    } else if (fame >= 1) {
        kind = 4;
        amount = fame;
    }
    if (kind != 0) {
        manager.AddPendingReward(kind, amount);
        manager.MarkPendingRewardKind(kind);
        // During a receive-all run the reward is just queued, so that a popup does not open for
        // every quest in turn.
        if (!manager.IsReceiveAllActive()) {
            manager.ShowMailReceivedRewards();
        }
    }
    // Kept outside the currency block, so a reward that held just an item or a hero refreshes the
    // scroll view too.
    if (manager.IsReceiveAllActive()) {
        manager.RefreshQuestScrollView();
    }
    return false;
}

bool GCPacketParser::OnPacket2032(const GPPacketView& packet) {
    if (const GPPacket2032* p = packet.As<GPPacket2032>()) {
        // The error is shown before request 2050 goes out, and neither happens when the packet
        // does not decode.
        Game::GameManager::GetInstance().ShowQuestError(static_cast<int>(p->GetCode()));
        GameNetClient::GetInstance().SendRequest2050();
    }
    return false;
}
