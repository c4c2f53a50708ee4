/*
 * Builds the rows for a raid's participants and fills the panel around them. Loading the node runs
 * Refresh, which copies the row template for a participant, matches the name against the friend
 * records to choose an icon, and passes FillPanel the row count and whether the player's own entry
 * was seen. FinishRebuild comes last, after rows and panel. Update stands apart from this and only
 * times the reopening of the raid model's friend list gate.
 */
#include "Game/screens/UIRaidFriendScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/RaidModel.h"
#include "engine/scene/Scene.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>
#include <string_view>

namespace Game {

namespace {

// A raid on this stage takes boss 5502 and the second level value; any other stage takes boss 5501
// and the first one.
constexpr uint32_t kRaidFriendAwakenedStage = 50002;
constexpr uint32_t kRaidFriendAwakenedBoss = 5502;
constexpr uint32_t kRaidFriendBoss = 5501;
// Compared with the raid's type in FillPanel, where it decides which of the two raid buttons can
// show.
constexpr uint32_t kRaidFriendClearedState = 10;
// Only a friend record in this relation state is looked up among the messenger friends, so only
// such a record can lead to a messenger picture.
constexpr int32_t kRaidFriendMessengerState = 2;
constexpr int kRaidFriendMaxLevel = 99;
constexpr int kRaidFriendCountdownUnits = 2;

using RaidFriendNode = Engine::PointerTo<UINode>;

// A null node is ignored, so callers can pass the result of a failed search. The flag stores the
// opposite of the argument: shown true clears the hidden flag.
void RaidFriendShow(const RaidFriendNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void RaidFriendText(const RaidFriendNode& node, std::string_view utf8) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(std::string(utf8)));
    }
}

void RaidFriendNumber(const RaidFriendNode& node, int64_t value) {
    RaidFriendText(node, std::to_string(value));
}

// Null covers three cases at once: no node, a node without a view, and a view of another type.
// Callers need only one test before using the result.
template <class View> View* RaidFriendView(const RaidFriendNode& node) {
    return node ? dynamic_cast<View*>(node->GetView().Get()) : nullptr;
}

RaidFriendNode RaidFriendFind(const RaidFriendNode& root, const char* name) {
    return root ? root->FindNode(name, true) : RaidFriendNode();
}

// FindNode's order (children last to first), leaving out the subtree of `excluded`.
RaidFriendNode RaidFriendFindOutside(UINode* node, const std::string& name, const UINode* excluded) {
    // The excluded node itself is rejected before its name is compared, so neither it nor anything
    // below it can match. With a null `excluded` the whole tree is searched.
    if (node == nullptr || node == excluded) {
        return {};
    }
    if (node->GetName() == name) {
        return RaidFriendNode(node);
    }
    UINode::ChildList& children = node->GetChildren();
    // Children are linked by index and 0 ends the chain, so the walk starts at the tail and stops
    // when Previous gives 0.
    for (int index = children.tail; index != 0; index = children.Previous(index)) {
        if (RaidFriendNode found = RaidFriendFindOutside(children.Item(index).Get(), name, excluded)) {
            return found;
        }
    }
    return {};
}

// Both texts compared as UTF-32, as the messenger list keeps its ids.
bool RaidFriendSameId(std::string_view a, const std::string& b) {
    return Engine::UTF8ToU32String(std::string(a)) == Engine::UTF8ToU32String(b);
}

// Shows the hero template's icon; false (both icons hidden) without the template.
bool RaidFriendHeroIcon(UIHeroIcon& icon, const RaidFriendNode& iconNode, uint32_t heroId) {
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroId);
    if (hero == nullptr) {
        return false;
    }
    icon.OnUINodeLoaded();
    icon.heroTemplateId = heroId;
    icon.SetIcon(hero->GetIconID());
    RaidFriendShow(iconNode, true);
    return true;
}

} // namespace

UIRaidFriendScrollView::~UIRaidFriendScrollView() = default;

const char* UIRaidFriendScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UIRaidFriendScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRaidFriendScrollView>(this);
}

// OnCopied runs on the new view, not on this one, and only if CopyRaw produced a view; otherwise
// the null pointer is returned as it is.
Engine::PointerTo<UIView> UIRaidFriendScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRaidFriendScrollView::CopyRaw() const {
    // This is the CopyRaw of the smart pointer, not this method called again. The const_cast is
    // there because the pointer is built over a non-const view.
    return Engine::PointerTo<UIRaidFriendScrollView>(const_cast<UIRaidFriendScrollView*>(this)).CopyRaw();
}

void UIRaidFriendScrollView::Reset() {
    refreshStartTime = 0;
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIRaidFriendScrollView::Update(double dt, double time) {
    UIScrollBarListView::Update(dt, time);
    RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    if (raids.IsFriendListRefreshAllowed()) {
        return;
    }
    // The wait counts from refreshStartTime: a gate first seen closed at 12000 ms opens on the
    // first frame later than 17000 ms.
    if (RaidModel::GateWaitOver(refreshStartTime, time, kRequestGapMs)) {
        raids.SetFriendListRefreshAllowed(true);
    }
}

// Runs UIScrollView's load step by name, then the list's own steps in order. SelectIndex(0) has to
// follow Refresh, since Refresh removes the old rows and adds the ones to select from.
void UIRaidFriendScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    Refresh();
    SelectIndex(0);
    HideScrollBar();
}

void UIRaidFriendScrollView::OnUINodeUnloaded() {
    // GetTypeName is virtual, so a derived view that reports another name leaves here without
    // refreshing the open views. The comparison is by content, not by pointer.
    if (std::string_view(GetTypeName()) != kTypeName) {
        return;
    }
    Action::UpdateUIViewContents(false);
}

int UIRaidFriendScrollView::BossLevelOf(int32_t value) {
    // Five values share a level: 0 to 4 give 1 and 12 gives 3. The value 490 gives 99, and 495
    // would give 100 but is held at 99.
    const int level = value / 5 + 1;
    return level > kRaidFriendMaxLevel ? kRaidFriendMaxLevel : level;
}

void UIRaidFriendScrollView::Refresh() {
    // Tested before RemoveRows, so a view without an owner node keeps whatever rows it has.
    if (GetOwner().Get() == nullptr) {
        return;
    }
    RemoveRows();
    GameManager& manager = GameManager::GetInstance();
    const RaidModel& raids = manager.GetRaidModel();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Without a user this is empty, and the check for an empty name further down keeps an unnamed
    // participant from being taken for the player.
    const std::string myName = user != nullptr ? user->GetName() : "";
    const std::string myNickname = GetMyNickname();
    GCHero* myHero = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    const UIFileReference* layout = m_itemTemplate.Get();
    const RaidFriendNode rowLayout = layout != nullptr ? layout->GetRootNode() : RaidFriendNode();
    const Engine::ArrayOf<OndriUserData>& messengerFriends = manager.GetQuenmarFriends();
    std::map<std::string, GCPacketDataFriend>& friends = FriendRecordStore::GetInstance().GetMap();

    int rows = 0;
    bool ownEntryFound = false;
    const int n = raids.GetParticipantCount();
    // Without a row template the loop does not run, yet the panel is still filled and the rebuild
    // still finished, with 0 rows.
    for (int i = 0; i < n && rowLayout; ++i) {
        const GPPacketDataRaidPlayUserClient* p = raids.GetParticipantAt(i);
        if (p == nullptr) {
            continue;
        }
        // The texts and icons below are set on this copy, which joins the list only at AppendRow;
        // leaving the loop body earlier drops it.
        RaidFriendNode row = rowLayout.Copy();
        row->UpdateViewContents();
        const std::string_view name = p->GetUserName();
        RaidFriendText(row->FindNode("raid_play_user_name", true), name);
        // A count of 0 is shown as 1 in a row. The player's own count in the panel is shown
        // unchanged, so the same entry can read 1 here and 0 there.
        RaidFriendNumber(row->FindNode("raid_play_count", true),
                         p->GetPlayCount() == 0 ? 1 : p->GetPlayCount());
        RaidFriendNumber(row->FindNode("raid_damage", true), p->GetDamage());

        const GCPacketDataFriend* friendRecord = nullptr;
        const OndriUserData* messengerEntry = nullptr;
        // The search does not stop at a match, so with two records of the same nickname the later
        // one in map order wins.
        for (const auto& [key, record] : friends) {
            if (record.GetNickname() != name) {
                continue;
            }
            friendRecord = &record;
            // Cleared for each new match, so that the messenger entry always belongs to the record
            // in friendRecord and not to an earlier one with the same nickname.
            messengerEntry = nullptr;
            if (record.GetRelationState() == kRaidFriendMessengerState) {
                for (uint32_t k = 0; k < messengerFriends.count; ++k) {
                    // The record's name is compared with the messenger user id here, whereas the
                    // participant was matched by the record's nickname.
                    if (RaidFriendSameId(record.GetName(), messengerFriends.elements[k].userId)) {
                        messengerEntry = &messengerFriends.elements[k];
                        break;
                    }
                }
            }
        }

        const RaidFriendNode heroNode = row->FindNode("hero_icon", true);
        const RaidFriendNode ondriNode = row->FindNode("ondri_icon", true);
        auto* heroIcon = RaidFriendView<UIHeroIcon>(heroNode);
        auto* ondriIcon = RaidFriendView<UIOndriProfileIcon>(ondriNode);
        // Choosing an icon needs both views. If either is missing the row is still appended, with
        // both nodes left as the template has them.
        if (heroIcon != nullptr && ondriIcon != nullptr) {
            RaidFriendShow(heroNode, false);
            RaidFriendShow(ondriNode, false);
            // The order of the cases matters: a messenger picture comes first, then a friend's
            // hero, then the player's own hero by user name, and last the hero from the
            // participant entry. Only bit 0 of the picture flags counts, so 3 passes and 2 does
            // not.
            if (friendRecord != nullptr && messengerEntry != nullptr &&
                (friendRecord->GetPictureFlags() & 1) != 0) {
                ondriIcon->SetImageURL(messengerEntry->profileImageUrl.c_str(),
                                       messengerEntry->userId.c_str());
                RaidFriendShow(ondriNode, true);
            } else if (friendRecord != nullptr) {
                // The nickname must not be empty, or a record with an empty nickname would pass
                // for the player's own when the player has none.
                if (!myNickname.empty() && friendRecord->GetNickname() == myNickname) {
                    // A friend record of the player's own: the player's own entry with its costume icon.
                    if (myHero != nullptr) {
                        heroIcon->OnUINodeLoaded();
                        heroIcon->SetCostumeHeroIcon(myHero);
                        RaidFriendShow(heroNode, true);
                        ownEntryFound = true;
                    }
                } else {
                    // The result is not needed: with an unknown hero template both icons simply
                    // stay hidden and the row is kept.
                    RaidFriendHeroIcon(*heroIcon, heroNode, friendRecord->GetHeroTemplateID());
                }
            } else if (!myName.empty() && name == myName) {
                // Reached when no friend record matched but the name is the player's. As in the
                // friend case, ownEntryFound is set only together with the hero icon, and
                // FillPanel later uses it for the reward button.
                if (myHero != nullptr) {
                    heroIcon->OnUINodeLoaded();
                    heroIcon->SetCostumeHeroIcon(myHero);
                    RaidFriendShow(heroNode, true);
                    ownEntryFound = true;
                }
            } else if (name.empty()) {
                // A participant without a name or a matching record gets no row: the copy is
                // dropped before AppendRow and is not counted.
                continue;
            } else {
                // For a participant who is neither a friend nor the player, the entry's second
                // value serves as the hero template id.
                RaidFriendHeroIcon(*heroIcon, heroNode, p->GetSecondValue());
            }
        }
        AppendRow(row);
        // Counts appended rows, not participants, and this is the number the panel shows as the
        // players who tried.
        ++rows;
    }

    FillPanel(rows, ownEntryFound);
    FinishRebuild();
}

void UIRaidFriendScrollView::FillPanel(int rows, bool ownEntryFound) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<Scene>& scene = manager.GetScene();
    const RaidFriendNode root = scene ? scene->GetUIRoot() : RaidFriendNode();
    RaidModel& raids = manager.GetRaidModel();
    const GPPacketDataRaidClient* raid = raids.FindRaid(raids.GetSelectedRaidId());
    // Leaving here or at the next check keeps the panel's former texts, icons and button states;
    // nothing is cleared.
    if (!root || raid == nullptr) {
        return;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const uint32_t stage = raid->GetRaidStageID();
    const bool awakened = stage == kRaidFriendAwakenedStage;
    const uint32_t bossId = awakened ? kRaidFriendAwakenedBoss : kRaidFriendBoss;
    const GPMDBHeroTemplateS* boss = mdb.FindHeroTemplate(bossId);
    // The stage record is only required to exist. The boss does not come from it but from the two
    // constants chosen by stage id.
    if (mdb.FindStageTemplate(stage) == nullptr || boss == nullptr) {
        return;
    }
    const Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();

    const RaidFriendNode bossName = RaidFriendFind(root, "raid_boss_name");
    const RaidFriendNode bossIconNode = RaidFriendFind(root, "hero_raid_icon");
    // Name and icon are filled as a pair: if the layout lacks either node, the other is left alone
    // too.
    if (bossName && bossIconNode) {
        if (auto* bossIcon = RaidFriendView<UIHeroIcon>(bossIconNode)) {
            bossIcon->OnUINodeLoaded();
            bossIcon->heroTemplateId = bossId;
            bossIcon->SetIcon(boss->GetIconID());
        }
        if (resources) {
            const UTF8String text =
                resources->GetUIText(awakened ? "raid_wakeup_boss_name" : "raid_boss_name");
            RaidFriendText(bossName, std::string(text.begin(), text.end()));
        }
    }
    RaidFriendNumber(RaidFriendFind(root, "raid_try_player_count"), rows);
    RaidFriendText(RaidFriendFind(root, "raid_frist_fine_name"), raid->GetFinderName());

    // The level value follows the same stage test as the boss id, so boss and level always belong
    // together.
    const int32_t levelValue =
        static_cast<int32_t>(awakened ? raid->GetBossLevelValue2() : raid->GetBossLevelValue());
    const int level = BossLevelOf(levelValue);
    RaidFriendNumber(RaidFriendFind(root, "raid_boss_level"), level);

    {
        // A temporary hero is built only to work out the boss's maximum HP at this level. GetMaxHP
        // must come after Init and InitStatsFromTemplate, which supply the level and the
        // template's stats. The level is at most 99, so the narrowing to 16 bits does not cut it.
        GCHero bossHero;
        bossHero.Reset();
        bossHero.Init(bossId, 1, static_cast<int16_t>(level), 0, 0, 0, 0, 0, boss);
        bossHero.SetModelID(static_cast<uint32_t>(boss->GetModelID()));
        bossHero.InitStatsFromTemplate(boss, 1.0f);
        const int32_t maxHp = bossHero.GetMaxHP();
        const uint32_t hp = raid->GetBossHP();
        const RaidFriendNode maxNode = RaidFriendFind(root, "raid_firend_hp_max");
        const RaidFriendNode hpNode = RaidFriendFind(root, "raid_firend_hp_min");
        const RaidFriendNode gaugeNode = RaidFriendFind(root, "gauge_firend_boss_hp");
        if (maxNode && hpNode && gaugeNode) {
            RaidFriendNumber(maxNode, maxHp);
            RaidFriendNumber(hpNode, hp);
            // The gauge takes a fraction: 2500 HP left of 10000 gives 0.25. Both numbers are
            // converted to float first, as a division of integers would give 0 there.
            if (auto* gauge = RaidFriendView<UIBarGauge>(gaugeNode)) {
                // A boss without HP parts has nothing to measure: an empty gauge.
                gauge->SetValue(maxHp != 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f);
            }
        }
    }

    const RaidFriendNode moveButton = RaidFriendFind(root, "btn_raid_move");
    const RaidFriendNode rewardButton = RaidFriendFind(root, "btn_raid_reward_recive");

    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCHero* myHero = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    const RaidFriendNode myIconNode = RaidFriendFind(root, "hero_icon_me");
    const RaidFriendNode myNameNode = RaidFriendFind(root, "raid_my_name");
    // A hero here implies a user, because myHero is read from the user; that is why
    // user->GetName() needs no test of its own below.
    if (myIconNode && myNameNode && myHero != nullptr) {
        if (auto* myIcon = RaidFriendView<UIHeroIcon>(myIconNode)) {
            myIcon->OnUINodeLoaded();
            myIcon->SetCostumeHeroIcon(myHero);
        }
        RaidFriendText(myNameNode, user->GetName());
    }

    // The player's own numbers lie outside the list: a row's "raid_damage" is never taken for them.
    const UINode* list = GetOwner().Get();
    const RaidFriendNode enterCount = RaidFriendFindOutside(root.Get(), "txt_raid_enter_count", list);
    const RaidFriendNode myPlays = RaidFriendFindOutside(root.Get(), "raid_play_count_me", list);
    const RaidFriendNode myDamage = RaidFriendFindOutside(root.Get(), "raid_damage", list);
    if (enterCount && myPlays && myDamage) {
        // The player is looked up by user name, not nickname. Without a user or an entry in this
        // raid the three numbers show 0 instead of keeping old values.
        const GPPacketDataRaidPlayUserClient* me =
            user != nullptr ? raids.FindParticipant(user->GetName()) : nullptr;
        RaidFriendNumber(enterCount, me != nullptr ? me->GetPlayCount() : 0);
        RaidFriendNumber(myPlays, me != nullptr ? me->GetPlayCount() : 0);
        RaidFriendNumber(myDamage, me != nullptr ? me->GetDamage() : 0);
    }

    if (moveButton && rewardButton) {
        // A cleared raid hides the move button and offers the reward only if Refresh met the
        // player's own entry. In any other state the move button shows and the reward is hidden.
        if (raid->GetRaidType() == kRaidFriendClearedState) {
            RaidFriendShow(moveButton, false);
            RaidFriendShow(rewardButton, ownEntryFound);
        } else {
            RaidFriendShow(moveButton, true);
            RaidFriendShow(rewardButton, false);
        }
    }

    if (const RaidFriendNode countdown = RaidFriendFind(root, "enter_time_update")) {
        // The label comes first and the time is appended to it; without a resource manager the
        // time stands alone.
        UINode::UIString text = resources ? resources->GetUITextU32("remain") : UINode::UIString();
        text += manager.MakeRemainTimeText(raids.GetSelectedRaidRemainSeconds(), kRaidFriendCountdownUnits);
        countdown->SetText(text);
        countdown->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    }
}

} // namespace Game
