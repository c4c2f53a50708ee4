// The answers to a wave battle's result, the quick clear, its cooldown reset and the week dungeon's paid
// revive, with their refusals.
#include <cstdint>

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayFacade.h"
#include "Game/protocol/battle/GPPacket300.h"
#include "Game/protocol/battle/GPPacket301.h"
#include "Game/protocol/battle/GPPacket303.h"
#include "Game/protocol/battle/GPPacket306.h"
#include "Game/protocol/battle/GPPacket3081.h"
#include "Game/protocol/battle/GPPacket3082.h"
#include "Game/protocol/battle/GPPacket3091.h"
#include "Game/protocol/battle/GPPacket3092.h"
#include "Game/protocol/battle/GPPacket341.h"
#include "Game/protocol/battle/GPPacket342.h"
#include "Game/protocol/battle/GPPacketDataRewardEntry.h"
#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/siege/GPPacket381.h"
#include "Game/protocol/siege/GPPacket382.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/resources/ResourceManager.h"

namespace {

// Compared with the code in a 301 refusal. The 342 and 382 refusals use the next constant for the
// same box, so the two are not interchangeable.
constexpr uint32_t kResultSecurityRefusal = 7;
constexpr uint32_t kResultRestricted = 5;
// Added on top of the stamina the user has; it does not replace it.
constexpr int16_t kResultLevelUpStamina = 7;
// Stage ids from here upward do not become the user's tower record.
constexpr uint32_t kResultTowerFloorLimit = 19000;
// The first and last id of the range that leaves the boast unset; both ends belong to it.
constexpr uint32_t kResultBoastFirst = 19001;
constexpr uint32_t kResultBoastLast = 19026;
constexpr uint32_t kResultFirstTowerStage = 10001;
constexpr int kResultFirstTowerTutorialByte = 7;
constexpr uint32_t kResultQuickClearLayout = 510;
constexpr uint32_t kResultQuickClearTimerKind = 10;
constexpr int kResultCooldownTimer = 8;
constexpr int kResultQuickClearCount = 5;
// Grades below this take the lower reward presentation: grade 3 is below, grade 4 is not.
constexpr uint8_t kResultHighGrade = 4;
constexpr uint32_t kResultRevivedState = 12;
constexpr uint32_t kResultFallen = 11;
// The fewest bytes the week dungeon answer must hold before its levels are copied.
constexpr size_t kResultWeekDungeonLevels = 5;

// Stage clears that complete a tutorial step, with the step's byte.
struct ResultTutorialStage {
    uint32_t stageID;
    int byte;
};
constexpr ResultTutorialStage kResultTutorialStages[] = {
    {1101, 1}, {1102, 2}, {1103, 4}, {1105, 5}, {1106, 9}, {1108, 16}, {1201, 18}, {1205, 19}, {1210, 21},
};
// Clearing one of these stages can raise the new-chapter notice.
constexpr uint32_t kResultQuestBattleStages[] = {1110, 1305, 1710, 2710};

// An applied change entry's template id; 0 when the entry is absent.
uint32_t ResultApplyItem(const GPPacketDataItem* item) {
    if (item == nullptr) {
        return 0;
    }
    // The single entry goes through the list routine with a count of 1, and the span covers
    // exactly one entry. Item changes from battle answers thus take the same route as longer
    // lists.
    GCPacketParser::ApplyItemChanges(1, {item->GetBytes(), GCPacketParser::kItemChangeSize});
    return item->GetTemplateID();
}

// The hero counterpart, with the same meaning of 0. Callers use the returned id both for the
// result record and to choose the reward presentation.
uint32_t ResultApplyHero(const GPPacketDataHero* hero) {
    if (hero == nullptr) {
        return 0;
    }
    GCPacketParser::ApplyHeroChanges(1, {hero->GetBytes(), GCPacketParser::kHeroChangeSize});
    return hero->GetTemplateID();
}

// -1 when the template is absent; its grade otherwise.
int ResultItemGrade(uint32_t itemID) {
    const GPMDBItemTemplate* item = GPMDBManager::GetInstance().FindItemTemplate(itemID);
    return item != nullptr ? item->GetGrade() : -1;
}

int ResultHeroGrade(uint32_t heroID) {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroID);
    return hero != nullptr ? hero->GetGrade() : -1;
}

// The security restriction box; the application ends when its button is pressed.
void ResultShowRestriction() {
    Game::Action::PauseGame();
    Engine::PointerTo<Game::ResourceManager>& resources = Game::ResourceManager::GetInstance();
    if (resources.Get() == nullptr) {
        // Without a resource manager there are no texts to look up, so the box appears with empty
        // ones. The last argument is the same as in the normal case.
        NativeShowMessageBox("", "", "", "", nullptr, nullptr, true);
        return;
    }
    // The three texts are held in locals so that the pointers taken from them stay valid during
    // the native call.
    const auto title = resources->GetMessageText("msgbox_restriction_title");
    const auto message = resources->GetMessageText("msgbox_security_error_fail_msg");
    const auto ok = resources->GetUIText("msgbox_ok_btn");
    NativeShowMessageBox(reinterpret_cast<const char*>(title.c_str()),
                         reinterpret_cast<const char*>(message.c_str()),
                         reinterpret_cast<const char*>(ok.c_str()), "", nullptr, nullptr, true);
}

} // namespace

// Books a won wave battle. Old results are cleared, rewards applied, level and balances taken
// over, the result record stored for the screens, and stage progress updated last. The saved
// request is dropped at the end.
bool GCPacketParser::OnPacket300(const GPPacketView& packet) {
    const GPPacket300* p = packet.As<GPPacket300>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    GCGame* game = clients.GetStageState();
    clients.ClearBattleResults();
    const uint32_t stageID = p->GetStageID();
    // Clearing stage 1103, for example, sets tutorial byte 4 if it is still 0. A stage that is not
    // in the table changes no flag.
    for (const ResultTutorialStage& step : kResultTutorialStages) {
        if (step.stageID == stageID && user->GetTutorialFlag(step.byte) == 0) {
            user->SetTutorialFlag(step.byte, 1);
        }
    }
    // Ended before the wild card test below, which asks whether a tutorial is running.
    manager.GetTutorial().End();
    const uint32_t itemID = ResultApplyItem(p->GetItem());
    const uint32_t heroID = ResultApplyHero(p->GetHero());
    // The return to the village turns the client's level-up flag into the notice or the popup.
    if (user->GetLevel() != static_cast<int16_t>(p->GetLevel())) {
        clients.SetLevelUpFlag(1);
    }
    if (p->GetNewMail() != 0) {
        user->GetMailBox()->SetNewMail(1);
    }
    if (!manager.GetTutorial().IsRunning() && game->GetWildCardState() != 0) {
        // Unlike the 790 handler, this one also reports the hero of the day, with an empty name
        // and the last argument true. If 790 has already reported a friend's hero, the state is 0
        // and this block is skipped.
        if (game->GetUseTodayHero() != 0) {
            manager.SendFriendHeroUsed("", 0, true);
        } else {
            uint8_t platform = 0;
            const char* friendID = game->GetSelectedWildCardName(&platform);
            manager.SendFriendHeroUsed(friendID, platform, false);
        }
        game->SetWildCardState(0);
        manager.ClearSelectedWildcard();
    }
    // The bonus stamina comes with the charge flag and the charge time set to 0, so an earlier
    // countdown does not go on.
    if (p->GetStaminaFlag() != 0) {
        user->AddStamina(kResultLevelUpStamina, true);
        user->SetStaminaCharging(0);
        user->SetStaminaChargeTime(0);
    }
    user->SetLevel(static_cast<int16_t>(p->GetLevel()));
    user->SetExp(p->GetExp());
    user->GetInventory()->SetGold(p->GetGold());
    // A record shorter than 52 bytes is passed as null, so the bytes are not read as a reward
    // structure they cannot fill.
    ApplyHeroBookUpdate(reinterpret_cast<const GPPacketDataReward*>(
        p->GetInventoryRecord().size() >= 52 ? p->GetInventoryRecord().data() : nullptr));
    clients.ClearBattleResults();
    // Experience and gold come from the totals the stage gathered during the battle. The third
    // value and the rate come from the answer, and the two ids from the rewards applied above.
    GCClientManager::Result300 result;
    result.values[0] = game->GetBattleExpTotal();
    result.values[1] = game->GetWaveGoldTotal();
    result.values[2] = p->GetResultValue();
    result.values[3] = itemID;
    result.values[4] = heroID;
    result.rate = p->GetResultFloat();
    clients.SetResult300(result);
    user->SetLastClearStars(static_cast<uint8_t>(p->GetClearStars()));
    user->SetClearTime(p->GetClearTime());
    Game::PlayOnClearStageReward(static_cast<int>(game->GetBossDropKind()));
    // The new-chapter notice: the latest stage at the entry was a chapter's last one and was played.
    const uint32_t latestStage = static_cast<uint32_t>(manager.GetChapterNoticeStage());
    for (uint32_t quest : kResultQuestBattleStages) {
        // Both conditions must hold. A notice stage of 1305 with 1305 entered sets the notice,
        // while the same notice stage with 1304 entered does not.
        if (latestStage == quest && latestStage == manager.GetEnteredStageId()) {
            manager.SetChapterNoticePending();
        }
    }
    GPStageProgress& progress = GPStageProgress::GetInstance();
    // The user's arrays are handed over before the two calls that record this clear, so that the
    // count and the stars go into this user's progress.
    progress.SetProgressArrays(user->GetStageClearCounts(), user->GetStageStars());
    progress.AddClearCount(stageID);
    progress.SetStageStars(stageID, static_cast<int>(p->GetClearStars()));
    Game::RefreshUIViewContents(false);
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

// The code matters only for the restriction box. Ending the tutorial and dropping the saved
// request happen for every refusal that parses.
bool GCPacketParser::OnPacket301(const GPPacketView& packet) {
    const GPPacket301* p = packet.As<GPPacket301>();
    if (p == nullptr) {
        return false;
    }
    if (p->GetCode() == kResultSecurityRefusal) {
        ResultShowRestriction();
    }
    Game::GameManager::GetInstance().GetTutorial().End();
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

// Books a quick clear, which can bring several rewards at once, and opens its result window after
// the balances are in place.
bool GCPacketParser::OnPacket303(const GPPacketView& packet) {
    const GPPacket303* p = packet.As<GPPacket303>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    GCClientManager::Result303 result;
    // Stops at ten entries even if the answer names more; those beyond are neither shown nor
    // applied.
    for (int i = 0; i < p->GetRewardEntryCount() && i < 10; ++i) {
        const GPPacketDataRewardEntry* entry = p->GetRewardEntry(i);
        if (entry == nullptr) {
            continue;
        }
        // Item and hero of one entry share an index in the two lists. An absent half is stored as
        // 0, which keeps the pairs aligned.
        result.listA[i] = ResultApplyItem(entry->GetItem());
        result.listB[i] = ResultApplyHero(entry->GetHero());
    }
    clients.ClearResult303();
    result.value = p->GetResultValue();
    result.rate = p->GetResultFloat();
    clients.SetResult303(result);
    Game::GameManager& manager = Game::GameManager::GetInstance();
    user->SetStamina(static_cast<int16_t>(p->GetStamina()));
    // A level-up stops the charging. Otherwise a positive number of seconds starts it, and zero or
    // a negative number leaves flag and time as they were.
    if (p->GetLevelUp() != 0) {
        clients.SetLevelUpFlag(1);
        user->SetStaminaCharging(0);
    } else if (static_cast<int16_t>(p->GetStaminaChargeSeconds()) >= 1) {
        // The test above guarantees at least 1, so widening to 64 bits cannot turn a negative
        // count into a huge one. With 300 seconds the charge time becomes now plus 300000 ms.
        user->SetStaminaChargeTime(static_cast<uint64_t>(clients.GetTimeMs()) +
                                   static_cast<uint64_t>(static_cast<int16_t>(p->GetStaminaChargeSeconds())) *
                                       1000u);
        user->SetStaminaCharging(1);
    }
    user->SetLevel(static_cast<int16_t>(p->GetLevel()));
    user->SetExp(p->GetExp());
    user->GetInventory()->SetGold(p->GetGold());
    user->GetInventory()->SetRuby(p->GetRuby());
    ApplyHeroBookUpdate(p->GetReward());
    user->SetDailyCount(kResultQuickClearCount, static_cast<int32_t>(p->GetDailyCount5()));
    // Opened only after the result and the balances are stored, so the window finds the new
    // values.
    Game::Action::OpenUIFileByIdNoBack(kResultQuickClearLayout, false, false);
    // Only kind 10 starts the cooldown timer; for other kinds the timer keeps its value.
    if (p->GetKind() == kResultQuickClearTimerKind) {
        manager.SetTimerRemaining(kResultCooldownTimer, static_cast<double>(p->GetTimerSeconds()));
    }
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket304(const GPPacketView&) {
    return false;
}

// Completes the paid cooldown reset by taking over the new ruby total, setting the timer to 0 and
// refreshing the views so both changes show.
bool GCPacketParser::OnPacket306(const GPPacketView& packet) {
    const GPPacket306* p = packet.As<GPPacket306>();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    user->GetInventory()->SetRuby(p->GetRuby());
    Game::GameManager::GetInstance().SetTimerRemaining(kResultCooldownTimer, 0.0);
    Game::RefreshUIViewContents(false);
    return false;
}

bool GCPacketParser::OnPacket307(const GPPacketView&) {
    return false;
}

// Books a tower result: record stage, rewards, balances and result record, then a presentation
// chosen by what was won.
bool GCPacketParser::OnPacket341(const GPPacketView& packet) {
    const GPPacket341* p = packet.As<GPPacket341>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    Game::GameManager& manager = Game::GameManager::GetInstance();
    clients.ClearBattleResults();
    const uint32_t stageID = p->GetStageID();
    // Stage 18999 would be stored as the record, while 19000 and above leave the earlier record in
    // place.
    if (stageID < kResultTowerFloorLimit) {
        user->SetTowerRecordStage(stageID);
    }
    if (stageID == kResultFirstTowerStage) {
        // The flag is written without looking at its old value, since writing 1 again changes
        // nothing.
        user->SetTutorialFlag(kResultFirstTowerTutorialByte, 1);
        manager.GetTutorial().End();
    }
    const uint32_t itemID = ResultApplyItem(p->GetItem());
    const uint32_t heroID = ResultApplyHero(p->GetHero());
    user->SetTowerTryCount(p->GetTowerFloor());
    user->GetInventory()->SetRuby(p->GetRuby());
    user->GetInventory()->SetGold(p->GetGold());
    user->SetFame(static_cast<int16_t>(p->GetFame()));
    ApplyHeroBookUpdate(p->GetReward());
    clients.ClearResult341();
    // The record keeps the three plain reward values, the two applied ids and the result value.
    // The item id comes before the hero id.
    GCClientManager::Result341 result;
    result.first[0] = p->GetRewardValue1();
    result.first[1] = p->GetRewardValue2();
    result.small = static_cast<int16_t>(p->GetRewardValue3());
    result.rest[0] = itemID;
    result.rest[1] = heroID;
    result.rest[2] = p->GetResultValue();
    clients.SetResult341(result);
    int kind = 0;
    // The first reward found decides, in the order value 2, value 1 or 3, item, hero. An item of
    // grade 3 gives kind 2 and one of grade 4 gives 3; a hero gives 4 or 5 by the same limit. An
    // id without a template falls back to 0.
    if (p->GetRewardValue2() >= 1) {
        kind = 0;
    } else if (p->GetRewardValue1() >= 1 || p->GetRewardValue3() >= 1) {
        kind = 1;
    } else if (itemID >= 1) {
        const int grade = ResultItemGrade(itemID);
        kind = grade < 0 ? 0 : grade < kResultHighGrade ? 2 : 3;
    } else if (heroID >= 1) {
        const int grade = ResultHeroGrade(heroID);
        kind = grade < 0 ? 0 : grade < kResultHighGrade ? 4 : 5;
    }
    Game::PlayOnClearStageReward(kind);
    Game::RefreshUIViewContents(false);
    GameNetClient::GetInstance().ClearSavedRequest();
    // Stage 19000 still sets the boast, 19001 to 19026 do not, and 19027 does again.
    if (stageID < kResultBoastFirst || stageID > kResultBoastLast) {
        manager.GetTowerBoast().SetPending(true);
    }
    return false;
}

// Only the restriction code has an effect, and the saved request is left alone, unlike in the 382
// refusal.
bool GCPacketParser::OnPacket342(const GPPacketView& packet) {
    const GPPacket342* p = packet.As<GPPacket342>();
    if (p != nullptr && p->GetCode() == kResultRestricted) {
        ResultShowRestriction();
    }
    return false;
}

bool GCPacketParser::OnPacket351(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket352(const GPPacketView&) {
    return false;
}

bool GCPacketParser::OnPacket381(const GPPacketView& packet) {
    const GPPacket381* p = packet.As<GPPacket381>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    clients.ClearBattleResults();
    // The hero is applied for its effect on the collection. The returned id is not needed, because
    // this answer stores no result record.
    ResultApplyHero(p->GetHero());
    user->SetFame(static_cast<int16_t>(p->GetFame()));
    // A first value of 0 names no hero, so nothing is marked in the hero book.
    if (const GPPacketDataReward* reward = p->GetReward();
        reward != nullptr && reward->GetFirstValue() >= 1) {
        MarkHeroBookObtained(reward->GetFirstValue(), false);
    }
    Game::PlayOnClearStageReward(static_cast<int>(clients.GetStageState()->GetBossDropKind()));
    Game::RefreshUIViewContents(false);
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

// Drops the saved request whatever the code, and shows the box only for code 5.
bool GCPacketParser::OnPacket382(const GPPacketView& packet) {
    const GPPacket382* p = packet.As<GPPacket382>();
    if (p == nullptr) {
        return false;
    }
    if (p->GetCode() == kResultRestricted) {
        ResultShowRestriction();
    }
    GameNetClient::GetInstance().ClearSavedRequest();
    return false;
}

// Puts the fallen deck back into the running battle. The order is reset, revive with entry skills,
// recalculate, fire triggers, build the turn order; each step works on the state left by the one
// before.
bool GCPacketParser::OnPacket3081(const GPPacketView& packet) {
    const GPPacket3081* p = packet.As<GPPacket3081>();
    if (p == nullptr) {
        return false;
    }
    Game::Action::CloseTopUIFile();
    Game::Action::PlaySound("/snd/ui/event_gem.wav");
    // The window, the sound and the offer are dealt with before user and stage are tested, so the
    // offer closes even when the revive cannot go on.
    Game::GameManager::GetInstance().SetContinueOffered(false);
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    GCGame* game = clients.GetStageState();
    if (user == nullptr || game == nullptr) {
        return false;
    }
    // The deck is reset before the entry skills run, or the reset could undo what they set up.
    user->ResetCurrentDeckForBattle();
    // This and the following calls drop what the lost fight left on the stage: effects, actors,
    // slot records, turn time and counters. The revived battle must not carry these over.
    game->ClearSkillEffectEntries();
    game->ClearActorPair();
    game->SetThirdUnit(nullptr);
    game->ClearSkillSlotRecords();
    game->ClearShownEffectCount();
    game->ClearTurnTime();
    game->ClearKindCounters();
    BattleState::SetCoolTimeArmPending(game, true);
    GCDeck* deck = user->GetCurrentDeck();
    if (deck != nullptr) {
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            // Empty slots are passed over. Each hero is shown reviving before its entry skills
            // run.
            if (GPMoveObject* hero = deck->GetHero(i)) {
                const Game::BattleActorRef ref{hero, nullptr};
                Game::PlayOnCharacterRevive(&ref);
                ApplyBattleEntrySkills(hero);
            }
        }
    }
    user->GetInventory()->SetRuby(p->GetRuby());
    // Runs once after the whole deck has its entry skills, and before the triggers, so that the
    // triggers meet recalculated values.
    RecalcDeckStatsOwnOnly(user, game);
    if (deck != nullptr) {
        GCSkillManager& skills = GCSkillManager::GetInstance();
        // A second loop is needed because triggers should fire only when every hero is back. Fired
        // in the first loop, an early hero's skill would meet mates not yet revived.
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* hero = deck->GetHero(i);
            // A hero whose action state is still 11 at this point fires nothing.
            if (hero == nullptr || hero->GetActionState() == kResultFallen) {
                continue;
            }
            // One filled slot is enough to fire both kinds, and kind 1 goes before kind 10.
            if (hero->GetTriggerSkillSlot(1) != 0 || hero->GetTriggerSkillSlot(10) != 0) {
                skills.FireSkillTriggers(user, game, hero, nullptr, 1);
                skills.FireSkillTriggers(user, game, hero, nullptr, 10);
            }
        }
    }
    // Built after the recalculation and the triggers, so that the order rests on the values they
    // left behind.
    game->BuildTurnOrder(deck, user->GetEnemyDeck());
    Game::RefreshUIViewContents(false);
    GameNetClient::PostLocalPacket400();
    // The game type changes last, after the local packet 400 has been posted and the deck is
    // ready.
    game->SetGameType(kResultRevivedState);
    return false;
}

// Passes both the code and the accompanying value on, so the message can depend on either.
bool GCPacketParser::OnPacket3082(const GPPacketView& packet) {
    if (const GPPacket3082* p = packet.As<GPPacket3082>()) {
        Game::GameManager::GetInstance().ShowWeekDungeonRetryError(static_cast<int>(p->GetCode()),
                                                                   static_cast<int>(p->GetValue()));
    }
    return false;
}

// Books a week dungeon win. It applies the rewards, takes over levels and gold, stores the result
// record and picks the presentation.
bool GCPacketParser::OnPacket3091(const GPPacketView& packet) {
    const GPPacket3091* p = packet.As<GPPacket3091>();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    if (p == nullptr || user == nullptr) {
        return false;
    }
    clients.ClearBattleResults();
    // The packet's own flag decides whether the item counts. With the flag at 0 a null goes in,
    // nothing is applied and the id is 0; the hero is handled the same way.
    const uint32_t itemID = ResultApplyItem(p->GetHasItem() != 0 ? p->GetItem() : nullptr);
    const uint32_t heroID = ResultApplyHero(p->GetHasHero() != 0 ? p->GetHero() : nullptr);
    const std::span<const uint8_t> levels = p->GetWildCardBytes();
    // With fewer than five bytes the user keeps the previous levels, because the copy takes only a
    // bare pointer and cannot check the length.
    if (levels.size() >= kResultWeekDungeonLevels) {
        user->SetWildCardBytes(levels.data());
    }
    user->GetInventory()->SetGold(p->GetGold());
    ApplyHeroBookUpdate(p->GetReward());
    clients.ClearResult3091();
    GCClientManager::Result3091 result;
    // The hero id comes first here and the item id second, the reverse of the records for 300 and
    // 341.
    result.values[0] = heroID;
    result.values[1] = itemID;
    result.values[2] = p->GetValue2();
    clients.SetResult3091(result);
    int kind = 0;
    // The kinds are numbered differently from the tower's. An item of grade 3 gives 1 and one of
    // grade 4 gives 2, while any hero with a template gives 3 whatever its grade.
    if (p->GetValue2() >= 1) {
        kind = 0;
    } else if (itemID >= 1) {
        const int grade = ResultItemGrade(itemID);
        kind = grade < 0 ? 0 : grade < kResultHighGrade ? 1 : 2;
    } else if (heroID >= 1) {
        kind = ResultHeroGrade(heroID) < 0 ? 0 : 3;
    }
    Game::PlayOnClearStageReward(kind);
    return false;
}

// The refusal shows its message by code only; user, stage and saved request are not touched here.
bool GCPacketParser::OnPacket3092(const GPPacketView& packet) {
    if (const GPPacket3092* p = packet.As<GPPacket3092>()) {
        Game::GameManager::GetInstance().ShowWeekDungeonResultError(static_cast<int>(p->GetCode()));
    }
    return false;
}
