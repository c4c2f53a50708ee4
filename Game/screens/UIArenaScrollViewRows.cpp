// The two fills of the arena lists: a page of the season ranking and the friends' ranking by arena points.
#include "Game/screens/UIArenaScrollView.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/ArenaModel.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <map>
#include <string>

namespace Game {

namespace {
namespace ArenaRows {

using Text = std::basic_string<unsigned int>;

constexpr float kOwnVisitDimming = 0.75f;

Engine::PointerTo<UINode> Find(UINode& row, const char* name) {
    return row.FindNode(name, false);
}

// Accepts null so that a lookup's result can be passed straight in; a layout without the node is
// simply skipped.
void SetShown(UINode* node, bool shown) {
    if (node != nullptr) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

void SetRowText(UINode& row, const char* name, const Text& text) {
    if (Engine::PointerTo<UINode> node = Find(row, name)) {
        node->SetText(text);
    }
}

Text Number(int value) {
    return Engine::IntToU32String(value, 0);
}

Text Decode(std::string_view utf8) {
    return Engine::UTF8ToU32String(std::string(utf8));
}

// Both fills compare names with this text to recognise the own row. It is empty without a user,
// and then matches no season row, since nameless records are left out there.
Text LocalUserName() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr && user->GetName() != nullptr ? Engine::UTF8ToU32String(user->GetName()) : Text();
}

GCHero* LocalRepresentativeHero() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetRepresentativeHero() : nullptr;
}

// Standard competition ranking over the rows in display order: ties share a rank and the next lower
// points skip as many places as tied.
class RankCounter {
public:
    // The start is the rank given to the first row, which lets a later page continue from its own
    // first rank.
    explicit RankCounter(int start) : m_rank(start) {}
    // Expects points that never rise from call to call; a higher value would be taken for a tie.
    // Starting at 1, the points 100, 90, 90, 80 give ranks 1, 2, 2, 4: the second 90 raises the
    // tie count to 2, and 80 then moves on by 2.
    int Next(int points) {
        // The first row needs its own case: compared with the initial 0 it would pass for a tie,
        // and the second rank would come out one too high.
        if (m_first) {
            m_first = false;
        } else if (points < m_previous) {
            m_rank += m_ties;
            m_ties = 1;
        } else {
            ++m_ties;
            return m_rank;
        }
        m_previous = points;
        return m_rank;
    }

private:
    bool m_first = true;
    int m_rank;
    int m_previous = 0;
    int m_ties = 1;
};

// For ranks 1 to 3 only the matching mark is switched on, so the template must start with the
// other marks hidden and their group visible. Other ranks swap that group for the plain number.
void FillRankMarks(UINode& row, int rank) {
    if (rank >= 1 && rank <= 3) {
        const char* marks[] = {"ranking_number1", "ranking_number2", "ranking_number3"};
        SetShown(Find(row, marks[rank - 1]).Get(), true);
        return;
    }
    SetShown(Find(row, "ranking_no_1to3").Get(), false);
    SetShown(Find(row, "ranking_no_4to").Get(), true);
    SetRowText(row, "ranking_number4to", Number(rank));
}

void FillGradeAndPoints(UINode& row, int grade, int points) {
    SetRowText(row, "arena_grade", GameManager::GetInstance().GetArenaGradeText(grade));
    SetRowText(row, "arena_rp_num", Number(points));
    if (Engine::PointerTo<UINode> trophy = Find(row, "arena_trophy")) {
        // The trophy's picture is chosen by name: grade 5 selects "arena_lv_5".
        trophy->SetCutName(("arena_lv_" + std::to_string(grade)).c_str());
    }
}

// Another player's name goes into the visit action escaped, so that it cannot add command lines; the own
// row's button is inert and dimmed.
void FillVisitButton(UINode& row, const Text& name, bool own) {
    Engine::PointerTo<UINode> visit = Find(row, "arena_visit");
    if (!visit) {
        return;
    }
    visit->SetActionText(TriggerText::EscapeActionName(name));
    if (!own) {
        return;
    }
    if (UIButton* button = dynamic_cast<UIButton*>(visit->GetView().Get())) {
        button->SetPressEffect(false);
    }
    visit->SetFlag(UINode::kFlagDisabled, true);
    visit->SetFlag(UINode::kFlagActionSuppressed, true);
    visit->SetDarkness(kOwnVisitDimming);
}

// Gives null both for a missing node and for a view of another type, so callers need a single
// test.
UIHeroIcon* HeroIconOf(UINode* node) {
    return node != nullptr ? dynamic_cast<UIHeroIcon*>(node->GetView().Get()) : nullptr;
}

} // namespace ArenaRows
} // namespace

// The views' general content update runs here, before the caller fills the row, so that the values
// written for the entry come last.
Engine::PointerTo<UINode> UIArenaScrollView::MakeArenaRow() {
    Engine::PointerTo<UINode> row = AddItem();
    if (UINode* node = row.Get()) {
        node->UpdateViewContents();
    }
    return row;
}

// Clearing comes before the season check, so outside a season the list is empty instead of showing
// old rows. Records are sorted by points in a multimap, which keeps equal scores, and walked
// backwards for highest first.
void UIArenaScrollView::FillRankingList() {
    ClearItems();
    ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
    if (!arena.IsSeasonRunning()) {
        return;
    }
    const GPPacketDataArenaRankInfo* first = arena.GetRankingEntry(0);
    // The page's first entry supplies the starting rank: if it is ranked 51, the best row of this
    // page shows 51 and the others count on from there.
    const int start = first != nullptr && !first->GetName().empty() ? first->GetRank() : 0;
    std::multimap<int, const GPPacketDataArenaRankInfo*> order;
    for (int i = 0; i < arena.GetRankingEntryCount(); ++i) {
        const GPPacketDataArenaRankInfo* record = arena.GetRankingEntry(i);
        if (record != nullptr && !record->GetName().empty()) {
            order.emplace(record->GetPoints(), record);
        }
    }
    if (order.empty()) {
        return;
    }
    const ArenaRows::Text ownName = ArenaRows::LocalUserName();
    ArenaRows::RankCounter ranks(start);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const GPPacketDataArenaRankInfo& record = *it->second;
        Engine::PointerTo<UINode> row = MakeArenaRow();
        // The rank is drawn before the row is tested, so an entry whose row could not be made
        // still uses up its place and later ranks stay right.
        const int rank = ranks.Next(record.GetPoints());
        if (!row) {
            continue;
        }
        const int grade = GameManager::GetInstance().GetArenaGrade(record.GetPoints(), true);
        // The player's own entry is recognised by name alone, compared after decoding both sides
        // to the same text type.
        const bool own = ArenaRows::Decode(record.GetName()) == ownName;
        FillRankingRow(*row, record, rank, grade, own);
    }
    // The page index counts from 0, so page 0 reads "1". An empty page has already returned and
    // leaves the label unchanged.
    if (Engine::PointerTo<UINode> page = GameManager::GetInstance().FindUINode("txt_arena_rank_page_min")) {
        page->SetText(ArenaRows::Number(arena.GetRankingPage() + 1));
    }
}

void UIArenaScrollView::FillRankingRow(UINode& row, const GPPacketDataArenaRankInfo& record, int rank,
                                       int grade, bool own) {
    // This node is only tested for, not filled: a row layout without it gets no rank marks.
    if (ArenaRows::Find(row, "ranking_number")) {
        ArenaRows::FillRankMarks(row, rank);
    }
    if (UIHeroIcon* icon = ArenaRows::HeroIconOf(ArenaRows::Find(row, "arena_hero_icon").Get())) {
        // The own row shows the player's current representative hero with its costume. Others are
        // known only by template id, and an id without a template leaves the icon as the layout
        // had it.
        if (own) {
            icon->SetCostumeHeroIcon(ArenaRows::LocalRepresentativeHero());
        } else {
            const uint32_t id = static_cast<uint32_t>(record.GetHeroTemplateID());
            if (const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(id)) {
                icon->heroTemplateId = id;
                icon->SetIcon(hero->GetIconID());
                icon->SetRankingEdge(record.GetPoints());
            }
        }
    }
    const ArenaRows::Text name = ArenaRows::Decode(record.GetName());
    ArenaRows::SetRowText(row, "arena_gamename", name);
    ArenaRows::FillGradeAndPoints(row, grade, record.GetPoints());
    ArenaRows::FillVisitButton(row, name, own);
}

// Until the ranking answer has arrived this only asks for it and leaves the list empty; another
// Refresh is needed afterwards to show the rows.
void UIArenaScrollView::FillFriendList() {
    ClearItems();
    GameManager& manager = GameManager::GetInstance();
    ArenaModel& arena = manager.GetArenaModel();
    if (!arena.IsSeasonRunning()) {
        return;
    }
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    if (!store.IsArenaRankingReceived()) {
        store.RequestArenaRankingOnce();
        return;
    }
    // The friends' points come with the friend ranking answer; a null record stands for the player.
    struct Candidate {
        const GCPacketDataFriend* record;
        int points;
    };
    std::multimap<int, Candidate> order;
    for (auto& [key, record] : store.GetMap()) {
        const int state = record.GetRelationState();
        // Records in these two relation states are dropped before sorting, so they take up neither
        // a row nor a rank.
        if (state == 3 || state == 4) {
            continue;
        }
        const int points = record.GetArenaPoints();
        order.emplace(points, Candidate{&record, points});
    }
    const int ownPoints = arena.GetMyRecord().GetRankingPoints();
    // Added last on purpose of order: equal keys keep their insertion order, and the backward walk
    // reverses it. A friend and the player both at 500 points therefore share a rank, with the
    // player listed first.
    order.emplace(ownPoints, Candidate{nullptr, ownPoints});

    const ArenaRows::Text ownName = ArenaRows::LocalUserName();
    ArenaRows::RankCounter ranks(1);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Candidate& candidate = it->second;
        const GCPacketDataFriend* record = candidate.record;
        // The null test must stay on the left, as the player's candidate has no record to read a
        // nickname from.
        const bool own = record == nullptr || ArenaRows::Decode(record->GetNickname()) == ownName;
        const OndriUserData* entry = nullptr;
        if (!own) {
            const int state = record->GetRelationState();
            // These states need a matching messenger friend. One that is not found is skipped
            // before a rank is drawn, so it leaves no gap in the numbering; other states go on
            // with a null entry.
            if (state == 0 || state == 2) {
                entry = manager.FindPlatformFriend(std::string(record->GetName()).c_str());
                if (entry == nullptr) {
                    continue;
                }
            }
        }
        Engine::PointerTo<UINode> row = MakeArenaRow();
        const int rank = ranks.Next(candidate.points);
        if (!row) {
            continue;
        }
        const int grade = manager.GetArenaGrade(candidate.points, true);
        FillFriendRow(*row, record, candidate.points, rank, grade, own, entry);
    }
}

// A null record is allowed only together with own, because the branches for other players read
// from it. The entry is set only for messenger friends and supplies their picture.
void UIArenaScrollView::FillFriendRow(UINode& row, const GCPacketDataFriend* record, int points, int rank,
                                      int grade, bool own, const OndriUserData* entry) {
    GameManager& manager = GameManager::GetInstance();
    if (entry != nullptr || own) {
        ArenaRows::SetShown(ArenaRows::Find(row, "arena_ondri_icon").Get(), true);
    }
    ArenaRows::FillRankMarks(row, rank);

    // Bit 0 of the flags permits the picture. The player's candidate without a record has no
    // flags, so that row falls back to the hero icon.
    const bool showPicture = record != nullptr && (record->GetPictureFlags() & 1) != 0;
    bool pictureShown = false;
    if (Engine::PointerTo<UINode> picture = ArenaRows::Find(row, "arena_ondri_profile_icon")) {
        picture->SetFlag(UINode::kFlagHidden, true);
        auto* view = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get());
        if (showPicture && entry != nullptr) {
            pictureShown = true;
            if (view != nullptr) {
                view->SetImageURL(entry->profileImageUrl.c_str(), entry->userId.c_str());
            }
        } else if (showPicture && own) {
            pictureShown = true;
            if (view != nullptr) {
                const OndriUserData& self = manager.GetPlatformUser();
                view->SetImageURL(self.profileImageUrl.c_str(), self.userId.c_str());
            }
        }
        picture->SetFlag(UINode::kFlagHidden, !pictureShown);
    }

    if (Engine::PointerTo<UINode> iconNode = ArenaRows::Find(row, "arena_hero_icon")) {
        // Picture and hero icon exclude each other. A layout without the picture node leaves
        // pictureShown false, so the hero icon appears.
        iconNode->SetFlag(UINode::kFlagHidden, pictureShown);
        if (UIHeroIcon* icon = ArenaRows::HeroIconOf(iconNode.Get())) {
            // Run by hand before an icon is chosen, so that the choice below is applied after
            // whatever the load step sets.
            icon->OnUINodeLoaded();
            // Tested first because the other branch reads the record, which may be null for the
            // player.
            if (own) {
                icon->SetCostumeHeroIcon(ArenaRows::LocalRepresentativeHero());
            } else if (const GPMDBHeroTemplateS* hero =
                           GPMDBManager::GetInstance().FindHeroTemplate(record->GetHeroTemplateID())) {
                icon->SetIcon(hero->GetIconID());
                icon->SetRankingEdge(points);
            }
        }
    }
    const ArenaRows::Text name =
        record != nullptr ? ArenaRows::Decode(record->GetNickname()) : ArenaRows::LocalUserName();
    ArenaRows::SetRowText(row, "arena_gamename", name);
    ArenaRows::FillGradeAndPoints(row, grade, points);
    ArenaRows::FillVisitButton(row, name, own);
}

} // namespace Game
