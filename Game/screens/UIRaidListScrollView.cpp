/*
 * Fills the raid list from the raid model and gives each row its detail command. Both loading and
 * Refresh go through FillRaidList, which copies the row template, lets FillRow accept or reject
 * the raid, and appends only accepted copies. FillRow reads the time left through the model's
 * selected raid, so filling the list also changes that shared selection. FillFinderIcon then looks
 * for the finder among the friend records to choose a picture or a hero. Update separately reopens
 * the model's list gate once its wait is over.
 */
#include "Game/screens/UIRaidListScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/ScrollBarFade.h"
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

#include <cstring>
#include <string_view>

namespace Game {

namespace {

// A raid whose list flag has exactly this value belongs to tab 1; with any other flag it belongs
// to tab 0, unless its type is one of the two below.
constexpr uint32_t kRaidListFlagSecondTab = 100;
constexpr int32_t kRaidTypeCleared = 10;
// PassesTab lets this type through on no tab: tabs 0 and 1 shut it out and the remaining case
// takes only type 10.
constexpr int32_t kRaidTypeUnlisted = 11;

Engine::PointerTo<UINode> RaidRowNode(UINode& row, const char* name) {
    return row.FindNode(name, true);
}

// A null node is ignored, so a layout may leave out the nodes that are switched through here.
void RaidRowShow(const Engine::PointerTo<UINode>& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

} // namespace

UIRaidListScrollView::~UIRaidListScrollView() {
    refreshStartTime = 0;
    ResetListState();
}

const char* UIRaidListScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UIRaidListScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIRaidListScrollView>(this);
}

Engine::PointerTo<UIView> UIRaidListScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIRaidListScrollView::CopyRaw() const {
    return Engine::PointerTo<UIRaidListScrollView>(const_cast<UIRaidListScrollView*>(this)).CopyRaw();
}

void UIRaidListScrollView::Reset() {
    refreshStartTime = 0;
    ResetListState();
    UIScrollBarListView::Reset();
}

void UIRaidListScrollView::SetRefreshTimer(uint32_t nowMs) {
    if (nowMs == 0) {
        refreshStartTime = 0;
    } else if (refreshStartTime == 0) {
        // The first time is kept: calls with 3000 and then 4000 leave 3000, so repeated calls
        // cannot push the end of the wait back. Only a call with 0 lets a new start be taken.
        refreshStartTime = nowMs;
    }
}

void UIRaidListScrollView::Update(double dt, double time) {
    UIScrollBarListView::Update(dt, time);
    RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    if (raids.IsListRefreshAllowed()) {
        return;
    }
    // With a start of 3000 ms and the gap of 5000 ms, the gate stays closed until the frame time
    // has passed 8000 ms.
    if (RaidModel::GateWaitOver(refreshStartTime, time, kRequestGapMs)) {
        raids.SetListRefreshAllowed(true);
    }
}

void UIRaidListScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    FindScrollBar();
    // Calls FillRaidList directly and not Refresh, so a fill on load does not raise the rebuild
    // count. The rows must be there before the first one is selected.
    FillRaidList();
    SelectIndex(0);
    HideScrollBar();
}

void UIRaidListScrollView::OnUINodeUnloaded() {
    // Compares the text of the virtual type name, so a derived view with another name does not
    // refresh the open views.
    if (std::strcmp(GetTypeName(), kTypeName) == 0) {
        Action::UpdateUIViewContents(false);
    }
}

void UIRaidListScrollView::Refresh(bool /*reset*/) {
    ++m_rebuilds;
    FillRaidList();
    SelectIndex(0);
}

int UIRaidListScrollView::BossLevel(const GPPacketDataRaidClient& raid) {
    // Type 2 raids keep their level in the second value. A value of 47 gives 47 / 5 + 1 = 10, and
    // 495 would give 100 but is held at 99.
    const auto value =
        static_cast<int32_t>(raid.GetRaidType() == 2 ? raid.GetBossLevelValue2() : raid.GetBossLevelValue());
    const int level = value / 5 + 1;
    return level > kMaxBossLevel ? kMaxBossLevel : level;
}

bool UIRaidListScrollView::PassesTab(int tab, const GPPacketDataRaidClient& raid) {
    const auto type = static_cast<int32_t>(raid.GetRaidType());
    // These types are kept out of tabs 0 and 1 whatever their list flag: a type 10 raid with flag
    // 100 is listed under the default case, not under tab 1.
    const bool special = type == kRaidTypeCleared || type == kRaidTypeUnlisted;
    switch (tab) {
    case 0:
        return raid.GetListFlag() != kRaidListFlagSecondTab && !special;
    case 1:
        return raid.GetListFlag() == kRaidListFlagSecondTab && !special;
    default:
        return type == kRaidTypeCleared;
    }
}

std::string UIRaidListScrollView::DetailActionText(const GPPacketDataRaidClient& raid) {
    // The key is turned into a signed number before it is written, so a key with all 64 bits set
    // and raid index 3 gives 3, a line break and -1.
    return std::to_string(raid.GetRaidIndex()) + "\r\n" +
           Engine::Int64ToString(static_cast<long long>(static_cast<int64_t>(raid.GetRaidUID())), 0);
}

// The checks that can reject a raid come before anything is written to the row or the model, and
// the caller drops the copy on false.
bool UIRaidListScrollView::FillRow(UINode& row, const GPPacketDataRaidClient& raid) {
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBStageTemplate* stage = data.FindStageTemplate(raid.GetRaidStageID());
    if (stage == nullptr) {
        return false;
    }
    const auto type = static_cast<int32_t>(raid.GetRaidType());
    // Only types 1 and 2 are dropped when their time has run out. A cleared raid, type 10, can
    // stay listed with 0 seconds left.
    if (raid.GetRemainSeconds() == 0 && (type == 1 || type == 2)) {
        return false;
    }
    if (!PassesTab(GameManager::GetInstance().GetRaidModel().GetListTab(), raid)) {
        return false;
    }
    const uint32_t bossId = stage->GetBossTemplateID();
    const GPMDBHeroTemplateS* boss = data.FindHeroTemplate(bossId);
    if (boss == nullptr) {
        return false;
    }

    const Engine::PointerTo<UINode> name = RaidRowNode(row, "raid_boss_name");
    const Engine::PointerTo<UINode> icon = RaidRowNode(row, "hero_icon");
    // Name and icon are set only if the layout has both nodes. The name comes from the stage
    // record and the icon from the boss's hero record.
    if (name && icon) {
        if (auto* heroIcon = dynamic_cast<UIHeroIcon*>(icon->GetView().Get())) {
            heroIcon->heroTemplateId = bossId;
            heroIcon->SetIcon(boss->GetIconID());
        }
        name->SetText(Engine::UTF8ToU32String(stage->GetName()));
    }
    if (const Engine::PointerTo<UINode> finder = RaidRowNode(row, "raid_frist_fine_name")) {
        finder->SetText(Engine::UTF8ToU32String(std::string(raid.GetFinderName())));
    }
    // The time left comes through the model's selected raid, whose deadline is left at the last listed raid.
    RaidModel& model = GameManager::GetInstance().GetRaidModel();
    // The selection must come before the seconds are read, as they are those of the selected raid.
    // Rejected raids have already returned, so they never become the selection here.
    model.SelectRaid(raid.GetRaidIndex());
    const int s = model.GetSelectedRaidRemainSeconds();
    if (const Engine::PointerTo<UINode> time = RaidRowNode(row, "enter_time")) {
        GameManager::ViewText text = GameManager::GetInstance().MakeRemainTimeText(s, 2);
        // With 0 seconds left the word for the remaining time is left off and only the formatted
        // time stands.
        if (s != 0) {
            text += ResourceManager::GetInstance()->GetUITextU32("remain");
        }
        time->SetText(text);
    }
    // Set for both outcomes, so the row does not depend on whether the template has the image
    // hidden.
    RaidRowShow(RaidRowNode(row, "raid_clear_img"), type == kRaidTypeCleared);
    const int level = BossLevel(raid);
    if (const Engine::PointerTo<UINode> levelNode = RaidRowNode(row, "raid_boss_level")) {
        levelNode->SetText(Engine::IntToU32String(level, 0));
    }

    const Engine::PointerTo<UINode> hpMax = RaidRowNode(row, "raid_hp_max");
    const Engine::PointerTo<UINode> hpNow = RaidRowNode(row, "raid_hp_min");
    const Engine::PointerTo<UINode> gauge = RaidRowNode(row, "gauge_boss_hp");
    if (hpMax && hpNow && gauge) {
        // A temporary hero at the raid's level serves only to work out the maximum HP; the HP left
        // comes from the raid itself. The stats must be set from the template before GetMaxHP is
        // read.
        GCHero hero;
        hero.Reset();
        hero.Init(bossId, 1, static_cast<int16_t>(level), 0, 0, 0, 0, 0, boss);
        hero.SetModelID(static_cast<uint32_t>(boss->GetModelID()));
        hero.InitStatsFromTemplate(boss, 1.0f);
        const int32_t max = hero.GetMaxHP();
        const auto now = static_cast<int32_t>(raid.GetBossHP());
        hpMax->SetText(Engine::IntToU32String(max, 0));
        hpNow->SetText(Engine::IntToU32String(now, 0));
        // The gauge takes the fraction left: 300 of 1200 HP gives 0.25, with the conversion to
        // float made before the division.
        if (auto* bar = dynamic_cast<UIBarGauge*>(gauge->GetView().Get())) {
            // A boss without HP in the master data shows an empty gauge rather than a division by zero.
            bar->SetValue(max != 0 ? static_cast<float>(now) / static_cast<float>(max) : 0.0f);
        }
        if (const Engine::PointerTo<UINode> detail = RaidRowNode(row, "btn_raid_detail_info")) {
            // The action name is the same command in each row; the action text is what tells the
            // raids apart.
            detail->SetActionName(kDetailCommand);
            detail->SetActionText(Engine::StringToU32String(DetailActionText(raid)));
        }
    }
    // The finder's icon has no say in whether the raid is listed: the row is kept even when no
    // icon can be shown.
    FillFinderIcon(row, raid);
    return true;
}

void UIRaidListScrollView::FillFinderIcon(UINode& row, const GPPacketDataRaidClient& raid) {
    GameManager& manager = GameManager::GetInstance();
    const std::string_view finder = raid.GetFinderName();
    const GCPacketDataFriend* found = nullptr;
    const OndriUserData* platform = nullptr;
    const Engine::ArrayOf<OndriUserData>& friends = manager.GetQuenmarFriends();
    for (auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        // The finder is matched by nickname, and the walk goes on after a match, so the last
        // matching record in map order is the one kept in `found`.
        if (record.GetNickname() != finder) {
            continue;
        }
        found = &record;
        if (record.GetRelationState() != 2) {
            continue;
        }
        // Converted once per record, before the loop over the messenger friends, because the user
        // ids are compared as UTF-32.
        const std::basic_string<unsigned int> name = Engine::UTF8ToU32String(std::string(record.GetName()));
        for (uint32_t i = 0; i < friends.count; ++i) {
            if (Engine::UTF8ToU32String(friends[i].userId) == name) {
                platform = &friends[i];
                break;
            }
        }
    }
    const Engine::PointerTo<UINode> heroNode = RaidRowNode(row, "hero_icon_finder");
    const Engine::PointerTo<UINode> pictureNode = RaidRowNode(row, "ondri_icon_finder");
    if (!heroNode || !pictureNode) {
        return;
    }
    // Both icons are hidden first, so each early return below leaves visible at most the one icon
    // that was shown on its way.
    RaidRowShow(heroNode, false);
    RaidRowShow(pictureNode, false);
    auto* heroIcon = dynamic_cast<UIHeroIcon*>(heroNode->GetView().Get());
    const GCLocalUser* me = GCClientManager::GetInstance().GetUser();
    // Without a friend record only the player can still be recognised, by user name. For any other
    // finder both icons stay hidden.
    if (found == nullptr) {
        GCHero* representative = me != nullptr ? me->GetRepresentativeHero() : nullptr;
        if (me != nullptr && representative != nullptr && heroIcon != nullptr &&
            finder == std::string_view(me->GetName())) {
            heroIcon->OnUINodeLoaded();
            heroIcon->SetCostumeHeroIcon(representative);
            RaidRowShow(heroNode, true);
        }
        return;
    }
    // The picture needs both a messenger entry and bit 0 of the flags; otherwise the hero cases
    // below decide.
    if (platform != nullptr && (found->GetPictureFlags() & 1) != 0) {
        if (auto* picture = dynamic_cast<UIOndriProfileIcon*>(pictureNode->GetView().Get())) {
            picture->SetImageURL(platform->profileImageUrl.c_str(), platform->userId.c_str());
        }
        RaidRowShow(pictureNode, true);
        return;
    }
    // Tested only now because the picture case above works without a hero icon view.
    if (heroIcon == nullptr) {
        return;
    }
    // The friend record was matched by its nickname, so the player's own finder entry is known by theirs.
    // The player's own record is never another user: without a representative hero the icon shows none.
    if (found->GetNickname() == GetMyNickname()) {
        heroIcon->OnUINodeLoaded();
        heroIcon->SetCostumeHeroIcon(me != nullptr ? me->GetRepresentativeHero() : nullptr);
        RaidRowShow(heroNode, true);
        return;
    }
    heroIcon->OnUINodeLoaded();
    const uint32_t heroId = found->GetRepresentativeHeroID();
    // A hero id without a template leaves the icon hidden, since it is shown only after the icon
    // has been set.
    if (const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(heroId)) {
        heroIcon->heroTemplateId = heroId;
        heroIcon->SetIcon(hero->GetIconID());
        RaidRowShow(heroNode, true);
    }
}

void UIRaidListScrollView::FillRaidList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    // Another pointer to the owner node is held until the function returns, so the node stays
    // referenced while its rows are replaced.
    Engine::PointerTo<UINode> hold(GetOwner());
    RemoveRows();
    const RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    const UIFileReference* layout = m_itemTemplate.Get();
    // A missing template ends the loop at once, but the old rows are already gone and
    // FinishRebuild still runs, so the list ends up empty.
    for (int i = 0; i < raids.GetRaidCount() && layout != nullptr && layout->GetRootNode(); ++i) {
        Engine::PointerTo<UINode> row = layout->GetRootNode().Copy();
        if (!row) {
            break;
        }
        row->UpdateViewContents();
        const GPPacketDataRaidClient* raid = raids.GetRaidAt(i);
        // A rejected raid leaves no gap, so row and raid indexes can differ: if raid 1 of 0, 1 and
        // 2 is rejected, row 1 shows raid 2. The detail text therefore carries the raid's own
        // index.
        if (raid == nullptr || !FillRow(*row, *raid)) {
            continue;
        }
        AppendRow(row);
    }
    FinishRebuild();
}

} // namespace Game
