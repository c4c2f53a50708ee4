// The limitless tower's floor panel and the week dungeon popup: both rebuild what they show from the
// player's records, the friend records and the master data on every call.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

namespace Game {

namespace {

using TowerNodeRef = Engine::PointerTo<UINode>;

constexpr int kTowerBattleMode = 3;
constexpr int kWeekDungeonBattleMode = 7;
// A tower stage id is this base plus the floor number, so floor 37 is stage 10037. Player record,
// maximum and friend records are compared on that same scale.
constexpr int kTowerStageBase = 10000;
// The secret floors sit in the same master table as the tower floors, and each block of five tower
// floors shares one of their ids.
constexpr uint32_t kSecretStageBase = 19001;
constexpr int kTowerFriendSlots = 5;
constexpr int kTowerMonsterCount = 5;
constexpr float kWeekStartGreyTint[4] = {0.4f, 0.4f, 0.4f, 1.0f};
constexpr float kWeekStartWhiteTint[4] = {1.0f, 1.0f, 1.0f, 1.0f};

std::string TowerUIText(const std::string& key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// An empty parent gives an empty result, so lookups can be chained from a missing scene or panel
// without a check at each step.
TowerNodeRef TowerFind(const TowerNodeRef& parent, const std::string& name) {
    return parent ? parent->FindNode(name, true) : TowerNodeRef();
}

// The node stores a hidden flag, not a visible one, hence the negation. An empty node is ignored,
// which lets callers pass a lookup result straight in.
void TowerShow(const TowerNodeRef& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

// The node and, when it has one, its parent.
void TowerShowWithParent(const TowerNodeRef& node, bool show) {
    TowerShow(node, show);
    if (UINode* parent = node ? node->GetParent().Get() : nullptr) {
        parent->SetFlag(UINode::kFlagHidden, !show);
    }
}

void TowerSetUtf8(const TowerNodeRef& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(text));
    }
}

// Does nothing when the node is empty or has no view.
void TowerSetCut(const TowerNodeRef& node, const char* cut) {
    if (UIView* view = node ? node->GetView().Get() : nullptr) {
        view->SetCutName(cut);
    }
}

int TowerSettingInt(const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetSettingText(key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())));
}

// A record id field: 0 or less (read signed) means none.
bool TowerIdSet(uint32_t id) {
    // An id of 0xFFFFFFFF reads as -1 here and so counts as none, although it is large as an
    // unsigned number.
    return static_cast<int32_t>(id) >= 1;
}

// Friend slot n (1..5) of the tower screen.
std::string TowerFriendSlotName(int n) {
    // The number is padded to two digits to match the layout's node names: slot 3 is
    // limit_tower_icon_rank03.
    return std::string("limit_tower_icon_rank") + (n < 10 ? "0" : "") + std::to_string(n);
}

// Compares the user ids with the name as whole UTF-32 strings and returns the first match, or
// null. The result points into the given list, so use it before that list changes.
const OndriUserData* TowerMessengerMatch(const Engine::ArrayOf<OndriUserData>& friends,
                                         const std::basic_string<unsigned int>& name) {
    for (uint32_t i = 0; i < friends.count; ++i) {
        if (Engine::UTF8ToU32String(friends[i].userId) == name) {
            return &friends[i];
        }
    }
    return nullptr;
}

// The reward of a week-dungeon record: the first field set of hero, gold and random box decides; a hero
// without template or a box that is missing or not a chest (type 2) shows nothing.
struct WeekDungeonReward {
    // At most one of the three fields is set, and the readers test them in this order. The
    // pointers refer to master data records that this struct does not own.
    const GPMDBHeroTemplateS* hero = nullptr;
    uint32_t gold = 0;
    const GPMDBRandomBox* chest = nullptr;
    bool Shows() const { return hero != nullptr || gold != 0 || chest != nullptr; }
};

// The choice is made on the id alone, before the lookup. A record with a hero id and 500 gold
// never shows the gold, even when the hero template is not found.
WeekDungeonReward WeekDungeonRewardOf(const GPMDBWeekDungeonTemplate& dungeon) {
    const GPMDBManager& data = GPMDBManager::GetInstance();
    WeekDungeonReward reward;
    if (TowerIdSet(dungeon.GetRewardHeroID())) {
        reward.hero = data.FindHeroTemplate(dungeon.GetRewardHeroID());
    } else if (TowerIdSet(dungeon.GetGold())) {
        reward.gold = dungeon.GetGold();
    } else if (TowerIdSet(dungeon.GetRandomBoxID())) {
        const GPMDBRandomBox* box = data.FindRandomBox(dungeon.GetRandomBoxID());
        // Kind 2 is the only box kind let through, because the popup draws this reward with a
        // chest picture.
        reward.chest = box != nullptr && box->GetKind() == 2 ? box : nullptr;
    }
    return reward;
}

// Follows the field order of the reward. With nothing set it returns only the title text, so the
// caller asks Shows() first.
std::string WeekDungeonRewardText(const WeekDungeonReward& reward) {
    std::string text = TowerUIText("!title");
    if (reward.hero != nullptr) {
        text += std::string(reward.hero->GetName()) + " " + TowerUIText("week_dungeon_star") +
                std::to_string(reward.hero->GetGrade());
    } else if (reward.gold != 0) {
        text += TowerUIText("gold") + " " + std::to_string(reward.gold);
    } else if (reward.chest != nullptr) {
        text += reward.chest->GetName();
    }
    return text;
}

// A clock set on the manager replaces the system time. The weekday follows the device's local time
// zone, with 0 for Sunday up to 6 for Saturday, and a failed conversion also gives 0.
int WeekDungeonWeekdayNow(GameManager::WeekdayClock clock) {
    const time_t now = clock != nullptr ? clock() : std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return local.tm_wday;
}

} // namespace

// Resets fields only and touches no node, so a view that is already open keeps its contents until
// its own update runs.
void GameManager::ResetTowerQuestAndSkillViews() {
    m_battleMode = 0;
    m_towerFloorNumber = 0;
    m_towerFloorStageId = 0;
    m_towerFriendPanelOpen = 0;
    m_weekDungeonStageId = 0;
    m_questTab = 0;
    m_pendingQuestTab = 0;
    m_questWindowRequested = 0;
    m_spQuestWindowRequested = 0;
    m_skillTreePage = 0;
    std::fill(m_playerSkillSlots, m_playerSkillSlots + kPlayerSkillTierCount, 0);
    m_skillLearnSkillId = 0;
    // The learn tier rests at -1, unlike the other fields here, which rest at 0.
    m_skillLearnTier = -1;
    m_skillLearnCost = 0;
}

// Despite the name, the value is used as a stage id: UpdateLimitlessTowerView compares it with the
// player's record and subtracts the stage base from it to get a floor number.
int GameManager::GetLimitlessTowerMaxFloor() {
    return TowerSettingInt("limitless_tower_max_floor");
}

int GameManager::GetLimitlessSecretMaxFloor() {
    return TowerSettingInt("limitless_secret_max_floor");
}

// Picks a floor first, then fills the panel from it: friends, picture, title, rewards, monsters
// and the enter state. With next set the floor comes from the player's record, otherwise from the
// list's selected entry. Missing nodes skip their own part, while a missing list, floor record or
// stage record ends the update early.
void GameManager::UpdateLimitlessTowerView(bool next) {
    m_battleMode = kTowerBattleMode;
    const Engine::PointerTo<Scene>& scene = GetScene();
    TowerNodeRef root = scene ? scene->GetUIRoot() : TowerNodeRef();
    TowerNodeRef listNode =
        root ? root->FindNodeByType(UILimitlessTowerScrollView::kLayoutTypeName, true) : TowerNodeRef();
    auto* list = listNode ? dynamic_cast<UILimitlessTowerScrollView*>(listNode->GetView().Get()) : nullptr;

    const int max = GetLimitlessTowerMaxFloor();
    const int towerRecord = static_cast<int>(GetStageProgress());
    if (next) {
        // With a record of 10036 the next floor is 37, stage 10037. Once the record equals the
        // maximum there is no next floor, so the last one is shown instead of an id past the end.
        const bool allCleared = towerRecord == max;
        m_towerFloorNumber = allCleared ? towerRecord - kTowerStageBase : towerRecord - kTowerStageBase + 1;
        m_towerFloorStageId = allCleared ? towerRecord : towerRecord + 1;
    } else if (list != nullptr) {
        // Without the list the floor shown last stays.
        const int entry = list->GetSelectedFloor();
        // The list counts from the top: entry 1 is the highest floor. With a maximum of 10100,
        // entry 1 gives floor 100 and stage 10100, and entry 64 gives floor 37 and stage 10037.
        // Both formulas must change together, or the title and the loaded data would disagree.
        m_towerFloorNumber = max - kTowerStageBase + 1 - entry;
        m_towerFloorStageId = max + 1 - entry;
    }
    const int floor = m_towerFloorNumber;
    const int stageId = m_towerFloorStageId;

    TowerNodeRef friendAdd = TowerFind(root, "tower_friend_list_add");
    TowerNodeRef friendShow = TowerFind(root, "friend_list_show");
    TowerNodeRef friendHide = TowerFind(root, "friend_list_hide");
    TowerNodeRef friendMore = TowerFind(root, "limit_tower_friendmember_dummy");
    // Each update starts with the friend panel closed, whatever the player had opened on the floor
    // shown before.
    m_towerFriendPanelOpen = 0;
    if (friendAdd && friendShow && friendHide && friendMore) {
        TowerShow(friendAdd, false);
        TowerShow(friendShow, true);
        TowerShow(friendHide, false);
        TowerShow(friendMore, true);
    }

    const GPMDBManager& data = GPMDBManager::GetInstance();
    // The list is required here even when next chose the floor, so without it the floor fields are
    // updated but the panel is not filled.
    const GPMDBLimitlessTowerFloor* reward =
        root && list != nullptr ? data.FindLimitlessTowerFloor(static_cast<uint32_t>(stageId)) : nullptr;
    if (reward == nullptr) {
        return;
    }

    // Friends standing on this floor, in the store's key order.
    int count = 0;
    for (auto& [key, friendRecord] : FriendRecordStore::GetInstance().GetMap()) {
        // Only relation states 0, 1 and 2 take part; records in other states are neither shown nor
        // counted.
        const int32_t state = friendRecord.GetRelationState();
        if (state < 0 || state > 2) {
            continue;
        }
        const std::basic_string<unsigned int> name =
            Engine::UTF8ToU32String(std::string(friendRecord.GetName()));
        // State 1 never gets a messenger match, so such a friend is drawn with the hero icon.
        const OndriUserData* messenger = (state == 0 || state == 2) && m_ondriFriends.count != 0
                                             ? TowerMessengerMatch(m_ondriFriends, name)
                                             : nullptr;
        if (friendRecord.GetTowerRecordStage() != stageId) {
            continue;
        }
        // Friends past the fifth are still counted, because the overflow number below needs the
        // full total.
        if (count >= kTowerFriendSlots) {
            ++count;
            continue;
        }
        // Counted before the slot lookup, so slot names start at 01 and a slot missing from the
        // layout does not shift the friends after it.
        ++count;
        TowerNodeRef slot = TowerFind(root, TowerFriendSlotName(count));
        if (!slot) {
            continue;
        }
        TowerShow(slot, true);
        TowerNodeRef heroNode = TowerFind(slot, "limit_tower_game_icon");
        TowerNodeRef profileNode = TowerFind(slot, "limit_tower_ondri_icon");
        if (!heroNode || !profileNode) {
            continue;
        }
        if (auto* hero = dynamic_cast<UIHeroIcon*>(heroNode->GetView().Get())) {
            hero->OnUINodeLoaded();
            // Without a template for the friend's hero, neither the icon nor the ranking edge is
            // set.
            if (const GPMDBHeroTemplateS* icon = data.FindHeroTemplate(friendRecord.GetHeroTemplateID())) {
                hero->SetIcon(icon->GetIconID());
                hero->SetRankingEdge(friendRecord.GetArenaPoints());
            }
        }
        // The messenger picture needs both a matching messenger friend and the lowest bit of the
        // picture flags. Exactly one of the two nodes is left visible, which matters because slots
        // are reused from floor to floor.
        if (messenger != nullptr && (friendRecord.GetPictureFlags() & 1) != 0) {
            if (auto* profile = dynamic_cast<UIOndriProfileIcon*>(profileNode->GetView().Get())) {
                profile->SetImageURL(messenger->profileImageUrl.c_str(), messenger->userId.c_str());
            }
            TowerShow(profileNode, true);
            TowerShow(heroNode, false);
        } else {
            TowerShow(profileNode, false);
            TowerShow(heroNode, true);
        }
    }
    // Hides the slots left over from a fuller floor. Two friends hide slots 3 to 5; eight friends
    // are capped to five, so the loop starts at 6 and hides nothing.
    for (int n = std::min(count, kTowerFriendSlots) + 1; n <= kTowerFriendSlots; ++n) {
        TowerShow(TowerFind(root, TowerFriendSlotName(n)), false);
    }
    if (friendShow && friendHide) {
        TowerShow(friendHide, false);
        // The button to open the list makes sense only when there are more friends than slots, so
        // this overrides the visible state set at the start.
        TowerShow(friendShow, count > kTowerFriendSlots);
    }
    if (friendMore) {
        TowerShow(friendMore, count > kTowerFriendSlots);
        if (count > kTowerFriendSlots) {
            // Shows the friends without a slot: eight on the floor give 3.
            TowerSetUtf8(TowerFind(friendMore, "limit_tower_friendmember"),
                         std::to_string(count - kTowerFriendSlots));
        }
    }

    // Picture: every tenth floor is a boss floor, the hundredth and the floors above 90 have their own.
    const char* pictures[] = {"img_stage_normal", "img_stage_boss", "img_stage_normal_1", "img_stage_boss_1"};
    TowerNodeRef pictureNodes[4];
    bool allPictures = true;
    for (int i = 0; i < 4; ++i) {
        pictureNodes[i] = TowerFind(root, pictures[i]);
        allPictures = allPictures && pictureNodes[i];
    }
    // The pictures change only when all four nodes exist, so a layout with some of them missing
    // keeps what it has.
    if (allPictures) {
        for (const TowerNodeRef& node : pictureNodes) {
            TowerShow(node, false);
        }
        // Index into the names above: floor 37 gives 0, floor 90 gives 1, floor 95 gives 2 and
        // floor 100 gives 3. The order of the names must stay in step with these numbers.
        const int shown = floor % 10 == 0 ? (floor == 100 ? 3 : 1) : (floor <= 90 ? 0 : 2);
        TowerShow(pictureNodes[shown], true);
    }

    TowerSetUtf8(TowerFind(root, "limit_tower_level_info"), TowerUIText("limitless_tower_stage_name") +
                                                                std::to_string(floor) +
                                                                TowerUIText("limitless_tower_stage_floor"));

    if (TowerNodeRef gold = TowerFind(root, "secret_reward_gold")) {
        // Integer division groups the floors by five: floors 1 to 5 give 19001, floors 6 to 10
        // give 19002, and floor 37 gives 36 / 5 = 7, so 19008. The -1 keeps floor 5 in the first
        // group.
        const uint32_t secret = kSecretStageBase + static_cast<uint32_t>((floor - 1) / 5);
        if (const GPMDBLimitlessTowerFloor* secretFloor = data.FindLimitlessTowerFloor(secret)) {
            gold->SetText(Engine::StringToU32String(std::to_string(secretFloor->GetGoldCount())));
        }
    }

    TowerNodeRef rewardIcon = TowerFind(root, "limit_tower_reward");
    TowerNodeRef rewardCount = TowerFind(root, "limit_tower_reward_count");
    TowerNodeRef rewardName = TowerFind(root, "limit_tower_reward_count_random");
    TowerNodeRef rewardName1 = TowerFind(root, "limit_tower_reward_count_random1");
    if (rewardIcon && rewardCount && rewardName && rewardName1) {
        // All three texts are hidden first, since the previous floor may have shown an amount
        // where this one shows a name, or the reverse.
        TowerShow(rewardCount, false);
        TowerShow(rewardName, false);
        TowerShow(rewardName1, false);
        // For rewards that are a plain number. Only the count text appears, as in x50, and the two
        // name texts stay hidden.
        auto showAmount = [&](const char* cut, int64_t amount) {
            TowerSetCut(rewardIcon, cut);
            rewardCount->SetText(Engine::StringToU32String("x" + std::to_string(amount)));
            TowerShow(rewardCount, true);
        };
        // For boxes, which show a name in place of an amount. Both name nodes get the same text.
        auto showNames = [&](const std::string& name) {
            TowerSetUtf8(rewardName, name);
            TowerSetUtf8(rewardName1, name);
            TowerShow(rewardName, true);
            TowerShow(rewardName1, true);
        };
        // The first reward present wins: ruby, gold, fame, random box, then select box. A floor
        // with 50 ruby and 1000 gold shows only x50.
        if (reward->GetRubyCount() >= 1) {
            showAmount("icon_ruby", reward->GetRubyCount());
        } else if (reward->GetGoldCount() >= 1) {
            showAmount("icon_gold", reward->GetGoldCount());
        } else if (reward->GetRewardFame() >= 1) {
            showAmount("icon_fame", reward->GetRewardFame());
        } else if (TowerIdSet(reward->GetRandomBoxID())) {
            if (const GPMDBRandomBox* box = data.FindRandomBox(reward->GetRandomBoxID())) {
                // Grades below 4 use the _02 pictures, grade 4 and up the _01 pictures.
                const bool low = box->GetGrade() < 4;
                if (box->GetKind() == 1) {
                    TowerSetCut(rewardIcon, low ? "icon_hero_02" : "icon_hero_01");
                } else {
                    TowerSetCut(rewardIcon, low ? "icon_chest_02" : "icon_chest_01");
                }
                showNames(box->GetName());
            }
        } else if (!TowerIdSet(reward->GetRewardHeroID()) && !TowerIdSet(reward->GetRewardItemID()) &&
                   TowerIdSet(reward->GetSelectBoxID())) {
            if (const GPMDBSelectBoxInfo* box = data.FindSelectBox(reward->GetSelectBoxID())) {
                const char* cuts[] = {"icon_hero_02", "icon_hero_01", "icon_chest_02", "icon_chest_01"};
                const int type = box->GetBoxType();
                // The box type is 1-based and indexes the array above, so the check keeps other
                // values from reading outside it. For those the icon's cut is not changed, but the
                // name is still shown.
                if (type >= 1 && type <= 4) {
                    TowerSetCut(rewardIcon, cuts[type - 1]);
                }
                showNames(box->GetName() + TowerUIText("select"));
            }
        }
    }

    // Monsters and enter state depend on the stage record; without one the reward part above is
    // already filled and the rest keeps its state.
    const GPMDBStageTemplate* stage = data.FindStageTemplate(static_cast<uint32_t>(stageId));
    if (stage == nullptr) {
        return;
    }
    const uint32_t monsters[kTowerMonsterCount] = {stage->GetMonsterID0(), stage->GetMonsterID1(),
                                                   stage->GetMonsterID2(), stage->GetMonsterID3(),
                                                   stage->GetMonsterID4()};
    for (int k = 0; k < kTowerMonsterCount; ++k) {
        TowerNodeRef node = TowerFind(root, "stage_monster" + std::to_string(k));
        if (!node) {
            continue;
        }
        const GPMDBHeroTemplateS* monster = data.FindHeroTemplate(monsters[k]);
        auto* icon = dynamic_cast<UIHeroIcon*>(node->GetView().Get());
        // An unused monster place has no template, so its node is hidden rather than left with the
        // previous floor's monster.
        if (monster == nullptr || icon == nullptr) {
            TowerShow(node, false);
            continue;
        }
        icon->heroTemplateId = monsters[k];
        icon->SetGrade(monster->GetGrade());
        icon->SetIcon(monster->GetIconID());
        // A node reused from a boss floor must not keep the mark.
        icon->ShowBossMark(monster->IsBoss() != 0);
        TowerShow(node, true);
    }

    // Only the floor right above the record can be entered. With a record of 10036, floor 37 gets
    // the enter button, floors 1 to 36 get the other mark, and floor 38 and up get neither.
    const bool nextFloor = floor == towerRecord - kTowerStageBase + 1;
    TowerShow(TowerFind(root, "limit_tower_impossible"), floor <= towerRecord - kTowerStageBase);
    TowerShow(TowerFind(root, "limit_tower_enter"), nextFloor);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t tries = user != nullptr ? user->GetTowerTryCount() : 0;
    if (TowerNodeRef tryCount = TowerFind(root, "txt_try_count")) {
        // The parent is switched along with the text, so whatever frames the text goes away with
        // it.
        TowerShowWithParent(tryCount, nextFloor);
        if (nextFloor) {
            TowerSetUtf8(tryCount, TowerUIText("tower_clear_count") + std::to_string(tries) +
                                       TowerUIText("tower_clear_count_suffix"));
        }
    }
    if (TowerNodeRef hint = TowerFind(root, "txt_weak_desc")) {
        // The hint starts at ten tries and changes every ten: 10 to 19 use text 1, 57 uses text 5,
        // and from 90 on it stays at text 9, the highest key asked for.
        const bool showHint = nextFloor && tries >= 10;
        TowerShowWithParent(hint, showHint);
        if (showHint) {
            TowerSetUtf8(hint, TowerUIText("tower_clear_grade" + std::to_string(std::min(tries / 10, 9u))));
        }
    }
}

// Fills the seven weekday rewards first, then the part for today's dungeon at the chosen level.
// Level 0 means no level is chosen: the easy stage supplies the name, but the start button is
// disabled and no monsters are shown.
void GameManager::UpdateWeekDungeonView() {
    const Engine::PointerTo<Scene>& scene = GetScene();
    TowerNodeRef root = scene ? scene->GetUIRoot() : TowerNodeRef();
    if (!root) {
        return;
    }
    m_battleMode = kWeekDungeonBattleMode;
    const int weekday = WeekDungeonWeekdayNow(m_weekdayClock);
    const int level = GetOptionWeekDungeonLevel();
    // The id is built from weekday and level: Wednesday (3) at level 2 gives 40302. Level 0
    // borrows the easy id, here 40301.
    const uint32_t today = static_cast<uint32_t>(40000 + 100 * weekday + (level == 0 ? 1 : level));
    const GPMDBManager& data = GPMDBManager::GetInstance();

    // Each weekday's easy dungeon, whatever the chosen level.
    for (int day = 0; day < 7; ++day) {
        const std::string digit = std::to_string(day);
        TowerNodeRef heroNode = TowerFind(root, "reward_hero_icon_" + digit);
        TowerNodeRef iconNode = TowerFind(root, "reward_icon_" + digit);
        TowerNodeRef todayNode = TowerFind(root, "today_reward" + digit);
        // The icon node is not required, because the helpers used on it accept an empty node.
        if (!heroNode || !todayNode) {
            continue;
        }
        TowerShow(heroNode, false);
        TowerShow(iconNode, false);
        TowerShow(todayNode, day == weekday);
        const GPMDBWeekDungeonTemplate* dungeon =
            data.FindWeekDungeonTemplate(static_cast<uint32_t>(40001 + 100 * day));
        if (dungeon == nullptr) {
            continue;
        }
        const WeekDungeonReward reward = WeekDungeonRewardOf(*dungeon);
        if (reward.hero != nullptr) {
            if (auto* icon = dynamic_cast<UIIcon*>(heroNode->GetView().Get())) {
                icon->SetHeroIcon(reward.hero, false);
            }
            TowerShow(heroNode, true);
        } else if (reward.Shows()) {
            // The hero case is handled above, so a reward that shows and has no gold must be a
            // chest.
            TowerSetCut(iconNode, reward.gold != 0 ? "icon_gold" : "icon_chest_01");
            TowerShow(iconNode, true);
        }
    }

    const GPMDBStageTemplate* stage = data.FindStageTemplate(today);
    if (stage == nullptr) {
        return;
    }
    // Set for level 0 as well, so a stage id here does not mean that a level has been chosen.
    m_weekDungeonStageId = static_cast<int>(today);

    if (TowerNodeRef marks = TowerFind(root, "select_dummy")) {
        TowerNodeRef easy = TowerFind(marks, "easy_select");
        TowerNodeRef normal = TowerFind(marks, "normal_select");
        TowerNodeRef hard = TowerFind(marks, "hard_select");
        TowerNodeRef legend = TowerFind(marks, "legend_select");
        TowerNodeRef rewardText = TowerFind(root, "reward_text");
        // The legend mark is optional and is left out of this check; a layout without it still
        // works for the other three levels.
        if (easy && normal && hard && rewardText) {
            for (const TowerNodeRef& node : {easy, normal, hard, legend, rewardText}) {
                TowerShow(node, false);
            }
            const GPMDBWeekDungeonTemplate* dungeon =
                level != 0 ? data.FindWeekDungeonTemplate(today) : nullptr;
            if (dungeon != nullptr) {
                // Any level other than 1, 2 or 3 selects the legend mark.
                TowerShow(level == 1 ? easy : level == 2 ? normal : level == 3 ? hard : legend, true);
                const WeekDungeonReward reward = WeekDungeonRewardOf(*dungeon);
                if (reward.Shows()) {
                    TowerSetUtf8(rewardText, WeekDungeonRewardText(reward));
                    TowerShow(rewardText, true);
                }
            }
        }
    }

    TowerNodeRef description = TowerFind(root, "description_dummy");
    if (!description) {
        return;
    }
    TowerNodeRef stageName = TowerFind(description, "stage_name");
    TowerNodeRef levelHolder = TowerFind(description, "level_dummy");
    TowerNodeRef start = TowerFind(description, "goto_weekbattlefield");
    if (stageName && levelHolder && start) {
        TowerShow(stageName, true);
        TowerShow(levelHolder, false);
        TowerSetUtf8(stageName, stage->GetName());
        if (level == 0) {
            start->SetFlag(UINode::kFlagDisabled, true);
            // Disabling and tint are set together, and the other branch undoes both, since the
            // same node is used again after the player picks a level.
            start->SetColor(kWeekStartGreyTint, false);
        } else {
            if (TowerNodeRef levelText = TowerFind(levelHolder, "stage_level")) {
                const char* names[] = {"easy", "normal", "hard"};
                // The names cover levels 1 to 3 only; the range check guards the index, and a
                // higher level gets an empty text.
                TowerSetUtf8(levelText, level >= 1 && level <= 3
                                            ? TowerUIText("!att_2") + TowerUIText(names[level - 1])
                                            : "");
                TowerShow(levelHolder, true);
            }
            start->SetFlag(UINode::kFlagDisabled, false);
            start->SetColor(kWeekStartWhiteTint, false);
        }
    }

    TowerNodeRef monsterNodes[kTowerMonsterCount];
    for (int k = 0; k < kTowerMonsterCount; ++k) {
        monsterNodes[k] = TowerFind(description, "stage_monster" + std::to_string(k));
        // All five nodes must exist before any is changed, so an incomplete layout is left as it
        // is.
        if (!monsterNodes[k]) {
            return;
        }
    }
    for (const TowerNodeRef& node : monsterNodes) {
        TowerShow(node, false);
    }
    if (level == 0) {
        return;
    }
    const uint32_t monsters[kTowerMonsterCount] = {stage->GetMonsterID0(), stage->GetMonsterID1(),
                                                   stage->GetMonsterID2(), stage->GetMonsterID3(),
                                                   stage->GetMonsterID4()};
    for (int k = 0; k < kTowerMonsterCount; ++k) {
        auto* icon = dynamic_cast<UIHeroIcon*>(monsterNodes[k]->GetView().Get());
        const GPMDBHeroTemplateS* monster = data.FindHeroTemplate(monsters[k]);
        // The node was hidden above and stays hidden when the place has no monster.
        if (icon == nullptr || monster == nullptr) {
            continue;
        }
        icon->heroTemplateId = monsters[k];
        icon->SetGrade(monster->GetGrade());
        icon->SetIcon(monster->GetIconID());
        // The boss mark is always off in this popup, even for a monster whose template is a boss.
        icon->ShowBossMark(false);
        TowerShow(monsterNodes[k], true);
    }
}

} // namespace Game
