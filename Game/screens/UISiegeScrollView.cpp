/*
 * Fills one scrolling list of the guild siege screens: the guild ranking of this or the previous
 * season, the guild's members, or the siege heroes. InitList takes the kind from the owner node's
 * name, and FillList then removes the old rows and builds new ones from copies of the item layout.
 * The rankings are read from a shared set in GCGuildData, which has to be requested first; the
 * members come from SiegeInfo and the heroes from setting texts. Selecting a hero refills just the
 * rows whose state changes.
 */
#include "Game/screens/UISiegeScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Game {

namespace {

struct SiegeKindRow {
    const char* nodeName;
    UISiegeScrollView::SiegeListKind kind;
};

// Links node names to list kinds in both directions, for InitList and GetKindNodeName. A new kind
// needs a row here and a case in FillList.
constexpr SiegeKindRow kSiegeKindRows[] = {
    {"guild_scroll_siege_season", UISiegeScrollView::SeasonRanking},
    {"guild_scroll_siege_member", UISiegeScrollView::Members},
    {"guild_scroll_siege_prev", UISiegeScrollView::PrevSeasonRanking},
    {"guild_scroll_siege_hero", UISiegeScrollView::SiegeHeroes},
};

constexpr int kSiegeMarkSheetSize = 8;
constexpr uint32_t kSiegeNoGuildBoxUIId = 403;
// Guard slots of the two ranking requests, each at most once a second.
constexpr uint32_t kSiegeSeasonRankSlot = 3;
constexpr uint32_t kSiegePrevRankSlot = 4;
constexpr float kSiegeOwnVisitDarkness = 0.5f;

using SiegeNode = Engine::PointerTo<UINode>;
using SiegeText = std::basic_string<unsigned int>;

SiegeNode SiegeChild(UINode& item, const char* name) {
    return item.FindNode(name, true);
}

// A name the layout lacks is passed over, so layouts may leave out nodes they do not use.
void SiegeShow(UINode& item, const char* name, bool shown) {
    if (SiegeNode node = SiegeChild(item, name)) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void SiegeSetText(UINode& item, const char* name, const SiegeText& text) {
    if (SiegeNode node = SiegeChild(item, name)) {
        node->SetText(text);
    }
}

SiegeText SiegeGroupedNumber(int32_t value) {
    return Engine::StringToU32String(Engine::AddThousandsSeparators(Engine::IntToString(value, 0)));
}

// Ranks 1..3 show their badge; from 4 on the number replaces the badge group.
void SiegeRankBadges(UINode& item, int rank) {
    // Rank 2 shows "ranking_number2" and nothing else is changed. No badge is hidden again here,
    // so the function counts on a row freshly copied from the layout.
    if (rank >= 1 && rank <= 3) {
        const std::string badge = "ranking_number" + std::to_string(rank);
        SiegeShow(item, badge.c_str(), true);
        return;
    }
    SiegeShow(item, "ranking_no_1to3", false);
    SiegeShow(item, "ranking_no_4to", true);
    SiegeSetText(item, "ranking_number4to", Engine::IntToU32String(rank, 0));
}

// Rank of the next entry: equal or higher points keep the previous rank, lower points skip the entries
// that shared it.
struct SiegeRankCounter {
    // Rank 0 means that no entry has been counted yet; shared is the number of entries at the
    // current rank.
    int rank = 0;
    int shared = 0;
    int32_t lastPoints = 0;

    // Points of 500, 500 and 300 give ranks 1, 1 and 3: the second entry raises shared to 2, and
    // the third adds that to rank 1. The entries must come in falling order of points, since a
    // higher value after a lower one is counted as a tie.
    int Next(int32_t points) {
        if (rank == 0) {
            rank = 1;
            shared = 1;
        } else if (points >= lastPoints) {
            ++shared;
        } else {
            rank += shared;
            shared = 1;
        }
        lastPoints = points;
        return rank;
    }
};

// The value-table text of a key, one byte per character.
std::string SiegeSetting(const std::string& key) {
    // Without a resource manager the text is empty, just as for a setting with an empty value.
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    if (!resources) {
        return {};
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::UTF8ToNarrowString(std::string(text.begin(), text.end()));
}

SiegeText SiegeName(std::string_view utf8) {
    return Engine::UTF8ToU32String(std::string(utf8));
}

} // namespace

const char* UISiegeScrollView::GetKindNodeName(int kind) {
    for (const SiegeKindRow& row : kSiegeKindRows) {
        if (row.kind == kind) {
            return row.nodeName;
        }
    }
    // A number outside the table has no node name, so callers must be ready for null.
    return nullptr;
}

UISiegeScrollView::~UISiegeScrollView() {
    ResetListState();
}

const char* UISiegeScrollView::GetTypeName() const {
    return "UISiegeScrollView";
}

Engine::WeakPointerTo<UIView> UISiegeScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UISiegeScrollView>(this);
}

// CopyRaw makes the bare copy; OnCopied then runs on the new view, not on this one.
Engine::PointerTo<UIView> UISiegeScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UISiegeScrollView::CopyRaw() const {
    // The copying is left to the pointer type, which is given a non-const view; hence the cast.
    return Engine::PointerTo<UISiegeScrollView>(const_cast<UISiegeScrollView*>(this)).CopyRaw();
}

void UISiegeScrollView::Reset() {
    // The list's own state is cleared before the base class resets its part.
    ResetListState();
    UIScrollBarListView::Reset();
}

void UISiegeScrollView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    // The order matters: the request depends on the kind that InitList finds, and a ranking fill
    // gives up unless the request is marked as sent.
    InitList();
    RequestCastleRanking();
    FillList(true);
}

void UISiegeScrollView::UpdateContent() {
    // Sends no request; a ranking that has come in since the last fill gets its rows here.
    InitList();
    FillList(true);
}

void UISiegeScrollView::OnUINodeUnloaded() {
    GameManager& manager = GameManager::GetInstance();
    manager.ShowPendingQuestClearPopupIfAny();
    manager.ShowPendingAttendancePopup();
}

void UISiegeScrollView::InitList() {
    if (UINode* node = GetOwner().Get()) {
        // A name that is not in the table leaves the kind as it was.
        for (const SiegeKindRow& row : kSiegeKindRows) {
            if (node->GetName() == row.nodeName) {
                listKind = row.kind;
                break;
            }
        }
    }
    FindScrollBar();
    HideScrollBar();
}

void UISiegeScrollView::RequestCastleRanking() {
    if (listKind != SeasonRanking && listKind != PrevSeasonRanking) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    SiegeInfo& siege = manager.GetSiegeInfo();
    // The ranking is asked for only while the own castle level equals the current one.
    if (siege.ownCastleLevel != siege.currentLevel) {
        return;
    }
    const bool previous = listKind == PrevSeasonRanking;
    // Index 0 holds the running season and 1 the previous one, the same split that
    // FillGuildRanking reads.
    GCGuildData::CastleRankSet& set = GCGuildData::GetInstance().castleRanks[previous ? 1 : 0];
    // The sent mark is tested first, so the once-a-second guard is not consulted for a set already
    // requested. When the guard refuses, the mark stays 0 and a later load can try again.
    if (set.requested != 0 ||
        !manager.IsRequestAllowed(previous ? kSiegePrevRankSlot : kSiegeSeasonRankSlot, 1)) {
        return;
    }
    GameNetClient::GetInstance().SendRequest1366(static_cast<uint32_t>(siege.currentLevel), previous ? 1 : 0,
                                                 siege.GetSiegeLevel());
    // Set on sending, not on the answer, so loading the list again does not send a second request
    // while the mark stands.
    set.requested = 1;
}

void UISiegeScrollView::FillList(bool resetScroll) {
    switch (listKind) {
    case SeasonRanking:
        FillGuildRanking(false);
        break;
    case Members:
        FillMembers();
        break;
    case PrevSeasonRanking:
        FillGuildRanking(true);
        break;
    case SiegeHeroes:
        FillSiegeHeroes();
        break;
    default:
        break;
    }
    // Done after the rows are in place, so the scroll position is set for the new list.
    if (resetScroll) {
        ScrollToTop();
    }
}

// Returns a row that is already part of the list, for the caller to fill in place. The result is
// empty when the owner, the layout or the copy is missing, and then no row was added.
Engine::PointerTo<UINode> UISiegeScrollView::BuildItem() {
    const UIFileReference* layout = m_itemTemplate.Get();
    if (GetOwner().Get() == nullptr || layout == nullptr || !layout->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> item = layout->GetRootNode().Copy();
    if (!item) {
        return {};
    }
    // Runs before the row is handed out, so the callers' texts and icons are written after it.
    item->UpdateViewContents();
    AppendRow(item);
    return item;
}

void UISiegeScrollView::FillGuildRanking(bool previousSeason) {
    // Rows go first, so a ranking not yet requested or without entries shows as an empty list.
    RemoveRows();
    const GCGuildData::CastleRankSet& set = GCGuildData::GetInstance().castleRanks[previousSeason ? 1 : 0];
    if (set.requested == 0 || set.count < 1) {
        return;
    }
    // Caps the stored count at the size of the entry array.
    const int count = std::min(set.count, GCGuildData::CastleRankSet::kMaxEntries);
    SiegeRankCounter ranks;
    for (int r = 0; r < count; ++r) {
        const GPPacketCastleRankAck::CAGuildRecord& record = set.entries[r];
        // Taken before the row is built, so an entry whose row fails still counts towards the
        // ranks after it.
        const int rank = ranks.Next(record.GetSiegePoints());
        SiegeNode item = BuildItem();
        if (!item) {
            continue;
        }
        if (SiegeChild(*item, "ranking_number")) {
            SiegeRankBadges(*item, rank);
        }
        const SiegeText name = SiegeName(record.GetGuildName());
        SiegeSetText(*item, "guild_name", name);
        if (SiegeNode button = SiegeChild(*item, "guild_info_btn")) {
            // The button carries the guild's name as its action text, in the escaped form, while
            // the label above shows the plain name.
            button->SetActionText(TriggerText::EscapeActionName(name));
        }
        SiegeSetText(*item, "seige_guild_point", SiegeGroupedNumber(record.GetSiegePoints()));
        SiegeNode mark = SiegeChild(*item, "guild_mark");
        if (UIIcon* icon = mark ? dynamic_cast<UIIcon*>(mark->GetView().Get()) : nullptr) {
            icon->SetIconSheet("ux/ux_icon_guildmark_", kSiegeMarkSheetSize, kSiegeMarkSheetSize);
            // Marks are shifted by one for the icon sheet: mark 0 uses icon 1.
            icon->SetIcon(record.GetGuildMark() + 1);
        }
    }
}

void UISiegeScrollView::FillMembers() {
    RemoveRows();
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The old rows are already gone here, so a player without a guild gets the message over an
    // empty list.
    if (user == nullptr || user->GetGuildIndex() == 0) {
        manager.ShowMessageBox(kSiegeNoGuildBoxUIId, "System", "err_msg_siege_not_join_guild");
        return;
    }
    const SiegeInfo& siege = manager.GetSiegeInfo();
    const std::string myName = GetMyNickname();
    SiegeRankCounter ranks;
    for (int i = 0; i < siege.memberCount; ++i) {
        const SiegeInfo::Member* member = siege.GetMember(i);
        // The first missing member ends the list, whereas a row that fails to build below is
        // merely skipped.
        if (member == nullptr) {
            break;
        }
        const int32_t points = static_cast<int32_t>(member->GetPoints());
        const int rank = ranks.Next(points);
        SiegeNode item = BuildItem();
        if (!item) {
            continue;
        }
        SiegeRankBadges(*item, rank);
        const std::string_view nickname = member->GetNickname();
        // An empty own name must not match, or a member with an empty nickname would be treated as
        // the player.
        const bool own = !myName.empty() && nickname == myName;
        const SiegeText name = SiegeName(nickname);
        SiegeSetText(*item, "guildmember_name", name);
        if (SiegeNode visit = SiegeChild(*item, "siege_visit")) {
            visit->SetActionText(TriggerText::EscapeActionName(name));
            if (own) {
                // The player's own row keeps its visit button, but darkened, without press effect
                // and with its action suppressed.
                visit->SetFlag(UINode::kFlagActionSuppressed, true);
                visit->SetDarkness(kSiegeOwnVisitDarkness);
                if (UIButton* button = dynamic_cast<UIButton*>(visit->GetView().Get())) {
                    button->SetPressEffect(false);
                }
            }
        }
        SiegeSetText(*item, "seige_guild_member_point", SiegeGroupedNumber(points));
        SiegeNode iconNode = SiegeChild(*item, "siege_hero_icon");
        if (UIHeroIcon* icon = iconNode ? dynamic_cast<UIHeroIcon*>(iconNode->GetView().Get()) : nullptr) {
            icon->OnUINodeLoaded();
            // The own row shows the representative hero with its costume, the others the plain
            // icon of their hero template. An unknown template id leaves the icon unset.
            if (own) {
                icon->SetCostumeHeroIcon(user->GetRepresentativeHero());
            } else if (const GPMDBHeroTemplateS* hero =
                           GPMDBManager::GetInstance().FindHeroTemplate(member->GetHeroTemplateID())) {
                icon->SetIcon(hero->GetIconID());
            }
        }
    }
}

void UISiegeScrollView::FillSiegeHeroes() {
    RemoveRows();
    const int slots = Engine::StringToInt(SiegeSetting("siege_hero_max"));
    for (int n = 0; n < slots; ++n) {
        SiegeNode item = BuildItem();
        if (!item) {
            // Stops instead of skipping: a row's position has to equal its slot, because
            // ToggleSiegeHeroSelection finds rows by counting them.
            break;
        }
        FillSiegeHeroItem(item, n);
    }
}

// Serves both new rows and the refresh after a selection change, so it writes each value again and
// sets both selection images.
void UISiegeScrollView::FillSiegeHeroItem(const Engine::PointerTo<UINode>& item, int slot) {
    UINode* node = item.Get();
    if (node == nullptr) {
        return;
    }
    const std::string n = std::to_string(slot);
    // The slot number ends the setting keys: slot 2 reads siege_hero_i_2 for the template id,
    // siege_hero_l_2 for the level and siege_hero_g_2 for the gold.
    const int id = Engine::StringToInt(SiegeSetting("siege_hero_i_" + n));
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(id));
    // A slot without a known hero keeps its row, left as the layout has it, so the slots after it
    // do not move up.
    if (hero == nullptr) {
        return;
    }
    SiegeNode iconNode = SiegeChild(*node, "icon_hero");
    if (UIHeroIcon* icon = iconNode ? dynamic_cast<UIHeroIcon*>(iconNode->GetView().Get()) : nullptr) {
        icon->SetIcon(hero->GetIconID());
        icon->heroTemplateId = static_cast<uint32_t>(id);
    }
    SiegeSetText(*node, "soldier_npc_level", Engine::StringToU32String(SiegeSetting("siege_hero_l_" + n)));
    SiegeSetText(*node, "soldier_npc_grade", Engine::IntToU32String(hero->GetGrade(), 0));
    if (SiegeNode name = SiegeChild(*node, "soldier_npc_name")) {
        name->SetText(GameManager::GetInstance().GetHeroFullName(static_cast<uint32_t>(id)));
    }
    SiegeSetText(
        *node, "soldier_npc_gold",
        Engine::StringToU32String(Engine::AddThousandsSeparators(SiegeSetting("siege_hero_g_" + n))));
    if (SiegeNode button = SiegeChild(*node, "soldier_npc_btn")) {
        // The button passes on the slot number, not the hero's id.
        button->SetActionText(Engine::IntToU32String(slot, 0));
    }
    // One of the two images is shown and the other hidden, depending on whether this slot is the
    // selected one.
    const bool selected = selectedIndex == slot;
    SiegeShow(*node, "img_wildcard_btn_cancel", selected);
    SiegeShow(*node, "img_wildcard_btn_with", !selected);
}

void UISiegeScrollView::ToggleSiegeHeroSelection(int slot) {
    const int old = selectedIndex;
    // Updated before the rows are refilled, since FillSiegeHeroItem reads it. With slot 1
    // selected, choosing 3 refills rows 1 and 3; choosing 1 again stores -1 and refills row 1
    // alone.
    selectedIndex = old == slot ? -1 : slot;
    int k = 0;
    // Index 0 ends the list; k counts positions and so equals the slot of the row.
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        // With nothing selected before, old is -1 and matches no row.
        if (k == old) {
            FillSiegeHeroItem(m_items.Item(index), old);
        } else if (k == slot && old != slot) {
            FillSiegeHeroItem(m_items.Item(index), slot);
        }
    }
}

} // namespace Game
