/*
 * Builds a scrolling list of heroes lent by friends and carries the picked one into the stage
 * state. Refresh turns friend records into sorted offers, then makes a node per offer and pushes
 * its data into five vectors that share the row index. A tap sets selectedRow, and
 * SelectOrLiftWildcard makes that row the choice, kept in GameManager as a 1-based row number with
 * an active flag. UpdateWildcardButtons reads those values back, so they have to be set before it
 * is called. A fill replaces the nodes and with them the chosen look, which is why RestoreChoice
 * follows Refresh.
 */
#include "Game/screens/UINormalSelectDeck.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPWildCardList.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/OndriUserData.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

namespace Views = ManagerViews;
using SelectDeckNode = Engine::PointerTo<UINode>;

// Relation kinds of a friend record: messenger friends (0, 2) and game friends (1).
constexpr int32_t kSelectDeckMessengerFriend = 0;
constexpr int32_t kSelectDeckGameFriend = 1;
constexpr int32_t kSelectDeckMessengerFriend2 = 2;
// These four texts give way to the cool-down overlay: SelectDeckSetUsable hides them while a row
// is cooling and shows them when it is ready.
constexpr const char* kSelectDeckHeroTexts[] = {"txt_hero_name", "game_txt_hero_name", "txt_hero_description",
                                                "game_txt_hero_description"};

// A null parent gives a null node, so lookups can be chained and the check left to whoever uses
// the result.
SelectDeckNode SelectDeckFind(const SelectDeckNode& under, const std::string& name) {
    return under ? under->FindNode(name, true) : SelectDeckNode();
}

// The node flag means hidden, so the argument is inverted here. A null node is skipped, which lets
// a row layout leave out optional parts.
void SelectDeckShow(const SelectDeckNode& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

UIString SelectDeckNumber(long long value) {
    return Engine::StringToU32String(std::to_string(value));
}

// Cuts the text at its first NUL, so "abc" followed by padding zeros compares and prints as "abc".
// Without a NUL, find returns npos and substr keeps the whole text.
std::string SelectDeckCText(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

// Hero name and description nodes of a row, for a template.
void SelectDeckFillHeroTexts(const SelectDeckNode& row, const GPMDBHeroTemplateS& hero) {
    const SelectDeckNode name = SelectDeckFind(row, "txt_hero_name");
    const SelectDeckNode gameName = SelectDeckFind(row, "game_txt_hero_name");
    // The two name nodes are written as a pair; if the layout lacks one, the other keeps its text
    // too. The description pair below follows the same rule.
    if (name && gameName) {
        const UIString text = Views::UIText("hero_name_color") + Engine::UTF8ToU32String(hero.GetName());
        name->SetText(text);
        gameName->SetText(text);
    }
    const SelectDeckNode description = SelectDeckFind(row, "txt_hero_description");
    const SelectDeckNode gameDescription = SelectDeckFind(row, "game_txt_hero_description");
    if (description && gameDescription) {
        const UIString text = Engine::UTF8ToU32String(hero.GetDescription());
        description->SetText(text);
        gameDescription->SetText(text);
    }
}

// Overlay, button and texts switch together, so a cooling row shows its waiting time in place of
// the hero texts and its button is disabled.
void SelectDeckSetUsable(const SelectDeckNode& row, bool usable) {
    SelectDeckShow(SelectDeckFind(row, "img_wildcard_btn_cooltime"), !usable);
    if (const SelectDeckNode button = SelectDeckFind(row, "wildcard_btn")) {
        button->SetFlag(UINode::kFlagDisabled, !usable);
    }
    for (const char* name : kSelectDeckHeroTexts) {
        SelectDeckShow(SelectDeckFind(row, name), usable);
    }
}

void SelectDeckFillIcon(const SelectDeckNode& row, const GPMDBHeroTemplateS& hero, int grade, int level,
                        int enchant) {
    const SelectDeckNode node = SelectDeckFind(row, "icon_hero");
    UIHeroIcon* icon = Views::ViewOf<UIHeroIcon>(node);
    if (icon == nullptr) {
        return;
    }
    icon->heroTemplateId = hero.GetID();
    icon->SetIcon(hero.GetIconID());
    icon->SetGrade(grade);
    icon->SetLevel(level);
    icon->SetEnchantLevel(enchant);
    icon->ShowNewMark(false);
    // The node is shown last, once the icon holds this hero's values. A node without a UIHeroIcon
    // view returned earlier and keeps the visibility it had.
    SelectDeckShow(node, true);
}

// The chosen look of a row: cancel shown, "with" hidden, background shown; false without the three.
bool SelectDeckRowLook(const SelectDeckNode& row, bool chosen) {
    const SelectDeckNode cancel = SelectDeckFind(row, "img_wildcard_btn_cancel");
    const SelectDeckNode with = SelectDeckFind(row, "img_wildcard_btn_with");
    const SelectDeckNode back = SelectDeckFind(row, "wildcard_back_ground");
    // Tested before anything changes, so a row is never left half switched. The false result also
    // keeps UpdateWildcardButtons from writing the stage state for such a row.
    if (!cancel || !with || !back) {
        return false;
    }
    SelectDeckShow(cancel, chosen);
    SelectDeckShow(with, !chosen);
    SelectDeckShow(back, chosen);
    return true;
}

// "1" "hour" "1" "minute" for 61; "60" "minute" for 60.
UIString SelectDeckCoolText(int minutes) {
    if (minutes <= 60) {
        return SelectDeckNumber(minutes) + Views::UIText("minute");
    }
    // The minute part is written even when it is zero: 120 gives 2 hours and 0 minutes, 90 gives 1
    // hour and 30 minutes.
    return SelectDeckNumber(minutes / 60) + Views::UIText("hour") + SelectDeckNumber(minutes % 60) +
           Views::UIText("minute");
}

} // namespace

UINormalSelectDeck::~UINormalSelectDeck() = default;

const char* UINormalSelectDeck::GetTypeName() const {
    return "UINormalSelectDeck";
}

Engine::WeakPointerTo<UIView> UINormalSelectDeck::GetWeakPointer() {
    return Engine::WeakPointerTo<UINormalSelectDeck>(this);
}

Engine::PointerTo<UIView> UINormalSelectDeck::Copy() const {
    // The raw copy is made first and OnCopied then runs on the new view, not on this one. A null
    // copy is returned as it is.
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UINormalSelectDeck::CopyRaw() const {
    return Engine::PointerTo<UINormalSelectDeck>(const_cast<UINormalSelectDeck*>(this)).CopyRaw();
}

void UINormalSelectDeck::Reset() {
    // Minus one stands for no selection. The row vectors further down are emptied together because
    // one index reads all of them.
    selectedRow = -1;
    tapArmed = false;
    tapBudget = 0;
    optionSnapshot = 0;
    scrollBarTime = 0;
    scrollBarFading = false;
    rowTemplateIds.clear();
    rowLevels.clear();
    rowEnchants.clear();
    rowOwners.clear();
    rowCoolTimes.clear();
    // The scroll state stays: only the plain view is reset.
    UIView::Reset();
}

void UINormalSelectDeck::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The flags are remembered as they were on opening; OnUINodeUnloaded compares against them to
    // decide whether a request is needed. Without a user the snapshot is 0.
    optionSnapshot = user != nullptr ? user->GetOptionFlags() : 0;
    FindScrollBar();
    Refresh();
    // The rows must exist before this call, since SelectRow clamps to the row count: on an empty
    // list the 0 becomes -1. Selecting a row does not choose it; the choice comes back separately
    // in RestoreChoice.
    SelectRow(0);
    RestoreChoice();
    HideScrollBar();
}

// The refill creates plain rows, so the choice has to be painted again afterwards. That step also
// writes the chosen offer into the stage state anew, from the refilled vectors.
void UINormalSelectDeck::UpdateContent() {
    Refresh();
    RestoreChoice();
}

void UINormalSelectDeck::OnUINodeUnloaded() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The type name is compared by content, so a derived view that reports another name sends
    // nothing. Flags that were switched and switched back equal the snapshot and cause no request
    // either.
    if (user == nullptr || std::string(GetTypeName()) != "UINormalSelectDeck" ||
        optionSnapshot == user->GetOptionFlags()) {
        return;
    }
    GameManager::GetInstance().GetFriendState().SendRequest2990();
}

int UINormalSelectDeck::CoolTimeOfRow(uint32_t index) const {
    // Takes a 0-based index. The fallback of 1 is above zero, which RestoreChoice reads as
    // cooling, so a remembered row that no longer exists is not restored.
    return index < rowCoolTimes.size() ? rowCoolTimes[index] : 1;
}

void UINormalSelectDeck::SelectRow(int index) {
    if (selectedRow >= 0) {
        if (const SelectDeckNode row = GetRow(selectedRow)) {
            SelectDeckShow(SelectDeckFind(row, "img_itemselection"), false);
        }
    }
    selectedRow = index;
    // With 3 rows, index 7 becomes 2. With no rows, 0 becomes -1, which the other methods read as
    // no selection. A negative index passes through unchanged.
    if (selectedRow >= GetRowCount()) {
        selectedRow = GetRowCount() - 1;
    }
}

uint32_t UINormalSelectDeck::GetSelectedRowNumber() const {
    // Both ends are checked because selectedRow is a public field and also outlives ClearRows. Row
    // index 0 is returned as 1, which leaves 0 free to mean none and matches the numbering kept in
    // GameManager.
    if (selectedRow < 0 || selectedRow >= GetRowCount()) {
        return 0;
    }
    return static_cast<uint32_t>(selectedRow) + 1;
}

bool UINormalSelectDeck::OnListTap(float x, float y, bool baseResult) {
    const int row = FindRowAt(x, y);
    if (row >= 0) {
        SelectRow(row);
        return true;
    }
    // A tap beside the rows drops the selection, so SelectOrLiftWildcard returns false until a row
    // is tapped again. The choice in GameManager is not touched.
    selectedRow = -1;
    return baseResult;
}

// Works wholly from GameManager's chosen row, previous row and active flag. Row numbers there are
// 1-based, so each is checked against 1 and the row count before 1 is subtracted for the index.
void UINormalSelectDeck::UpdateWildcardButtons(bool resetPrevious) {
    const uint32_t rows = static_cast<uint32_t>(GetRowCount());
    if (rows == 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t chosenRow = manager.GetSelectedWildcard();
    const uint32_t previousRow = manager.GetPreviousWildcard();
    const bool chosen = manager.IsWildcardActive() != 0;
    if (chosenRow >= 1 && chosenRow <= rows) {
        const SelectDeckNode row = GetRow(static_cast<int>(chosenRow) - 1);
        GCGame* stage = GCClientManager::GetInstance().GetStageState();
        const size_t i = chosenRow - 1;
        // The look is switched as part of this condition, before the bounds check on the row data.
        // The stage state is written only when the row had its three nodes and has an entry in the
        // vectors.
        if (SelectDeckRowLook(row, chosen) && i < rowOwners.size()) {
            if (chosen) {
                const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
                stage->SetSelectedWildCard(static_cast<uint32_t>(rowTemplateIds[i]),
                                           static_cast<int16_t>(rowLevels[i]), rowEnchants[i],
                                           rowOwners[i].accountId.c_str(), rowOwners[i].platform);
                // Refresh puts the hero of the day ahead of the friends' rows, so no other row
                // number can carry it. The option bit is needed as well, because without it row 1
                // is a friend's offer.
                const bool todayHero =
                    chosenRow == 1 && user != nullptr && user->HasOptionFlag(kOptionTodayHero);
                stage->SetUseTodayHero(todayHero ? 1 : 0);
            } else {
                // Lifting the choice also empties the stage state; otherwise the battle would keep
                // the hero written when the row was chosen.
                stage->SetSelectedWildCard(0, 0, 0, "", 0);
                stage->SetUseTodayHero(0);
            }
        }
    }
    // An equal previous row is skipped, as resetting it would undo the look just painted. The
    // range check covers a previous number of 0 or one left from a longer list.
    if (resetPrevious && chosen && previousRow != chosenRow && previousRow >= 1 && previousRow <= rows) {
        SelectDeckRowLook(GetRow(static_cast<int>(previousRow) - 1), false);
    }
}

bool UINormalSelectDeck::SelectOrLiftWildcard() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t r = GetSelectedRowNumber();
    // Without a selected row the choice would point at no row while the play state kept its wild card.
    if (user == nullptr || r == 0) {
        return false;
    }
    GameManager& manager = GameManager::GetInstance();
    // Three cases follow: nothing active, so the row is chosen; the chosen row again, so it is
    // lifted; another row, so the choice moves. The option bit is kept in step with the active
    // flag in each of them.
    if (manager.IsWildcardActive() == 0) {
        user->SetOptionFlag(kOptionUseWildcard);
        manager.SetSelectedWildcard(r);
        manager.SetWildcardActive(1);
        UpdateWildcardButtons(false);
    } else if (r == manager.GetSelectedWildcard()) {
        user->ClearOptionFlag(kOptionUseWildcard);
        // The row number stays set although the choice is lifted. UpdateWildcardButtons needs it
        // to find the row that returns to its plain look and to clear the stage state.
        manager.SetSelectedWildcard(r);
        manager.SetWildcardActive(0);
        UpdateWildcardButtons(false);
    } else {
        user->SetOptionFlag(kOptionUseWildcard);
        // The old number must be saved before the next line overwrites it. With row 2 chosen and
        // row 4 selected, previous becomes 2 and chosen 4, so row 4 gets the cancel look and row 2
        // the plain one.
        manager.SetPreviousWildcard(manager.GetSelectedWildcard());
        manager.SetSelectedWildcard(r);
        manager.SetWildcardActive(1);
        UpdateWildcardButtons(true);
    }
    return true;
}

void UINormalSelectDeck::RestoreChoice() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || !user->HasOptionFlag(kOptionUseWildcard) || GetRowCount() == 0) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const uint32_t chosenRow = manager.GetSelectedWildcard();
    // The test for at least 1 comes first because the number is unsigned and 0 - 1 would wrap. A
    // choice of 5 in a list of 3 rows reads as cooling and goes on to the next branch.
    if ((chosenRow >= 1 && CoolTimeOfRow(chosenRow - 1) <= 0) || chosenRow == 1) {
        manager.SetWildcardActive(1);
        UpdateWildcardButtons(false);
    } else if (CoolTimeOfRow(0) <= 0) {
        // The first row stands in when the remembered one cannot be used or none was remembered,
        // as the option bit says the player wants a wild card.
        manager.SetSelectedWildcard(1);
        manager.SetWildcardActive(1);
        UpdateWildcardButtons(false);
    } else {
        // Neither the old choice nor the first row is ready. The user's option bit stays set, so a
        // later fill with a ready first row turns the choice on again.
        manager.SetSelectedWildcard(0);
        manager.SetWildcardActive(0);
        UpdateWildcardButtons(true);
    }
}

SelectDeckNode UINormalSelectDeck::CopyRow() const {
    const UIFileReference* layout = m_itemTemplate.Get();
    if (layout == nullptr || !layout->GetRootNode()) {
        return {};
    }
    // The copy's views find their own children before the row is filled.
    SelectDeckNode row = layout->GetRootNode().Copy();
    row->UpdateViewContents();
    return row;
}

void UINormalSelectDeck::AddRow(const SelectDeckNode& row) {
    if (UINode* node = GetOwner().Get()) {
        // AddChild returns the child's index, and the list item keeps node and index together.
        // Refresh pushes the row's data before calling this, and its own owner check up front
        // keeps nodes and vectors in step.
        const int index = node->AddChild(row, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
    }
}

// Nodes, list items and row data go together, since they are matched by index. selectedRow is left
// alone so that Refresh can select the same position again.
void UINormalSelectDeck::ClearRows() {
    if (UINode* node = GetOwner().Get()) {
        node->RemoveAllChildren();
    }
    m_items.ResetIntern();
    rowTemplateIds.clear();
    rowLevels.clear();
    rowEnchants.clear();
    rowOwners.clear();
    rowCoolTimes.clear();
}

void UINormalSelectDeck::Refresh(bool /*reset*/) {
    if (GetOwner().Get() == nullptr) {
        return;
    }
    // This pointer holds the owning node for the whole fill, while its children are removed and
    // rebuilt.
    Engine::PointerTo<UINode> hold(GetOwner());
    ClearRows();
    GameManager& manager = GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCLocalUser* user = clients.GetUser();
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GPWildCardList* offers = user != nullptr ? user->GetWildCards() : nullptr;
    if (offers != nullptr) {
        // The offer list belongs to the user and lives on between fills, so it is emptied first;
        // otherwise each refresh would add the same friends again.
        offers->Reset();
        // The time is read once, so all cool-downs are measured against the same moment.
        const uint32_t now = clients.GetTimeMs();
        for (const auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
            const int32_t relation = record.GetRelationState();
            const std::string accountId = SelectDeckCText(record.GetName());
            uint8_t messenger = 0;
            if (relation == kSelectDeckMessengerFriend || relation == kSelectDeckMessengerFriend2) {
                // A messenger friend is offered only while the platform friend list still knows
                // the account. Game friends need no such entry.
                if (manager.FindPlatformFriend(accountId.c_str()) == nullptr) {
                    continue;
                }
                messenger = 1;
            } else if (relation != kSelectDeckGameFriend) {
                continue;
            }
            const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(record.GetWildcardHeroTemplateID());
            if (hero == nullptr) {
                continue;
            }
            // The low byte holds the kind and the high byte the messenger mark: kind 3 from a
            // messenger friend gives 3 + 256 = 259. The cast to uint8_t keeps a negative kind from
            // spilling into the high byte.
            const uint16_t flags =
                static_cast<uint16_t>(static_cast<uint8_t>(record.GetKind()) | (messenger << 8));
            offers->AddWildCard(record.GetData()->GetNameRecord(), hero->GetID(), hero->GetGrade(),
                                static_cast<int16_t>(record.GetWildcardHeroLevel()),
                                static_cast<uint8_t>(record.GetWildcardHeroEnchant()),
                                record.GetWildcardCoolTime(now), accountId.c_str(), flags);
        }
        // Sorting has to come before any row is made, because a row's position becomes the number
        // that GameManager remembers.
        offers->Sort();
    }

    if (user != nullptr && user->HasOptionFlag(kOptionTodayHero)) {
        const GPMDBHeroTemplateS* hero =
            offers != nullptr ? mdb.FindHeroTemplate(offers->GetTodayHeroTemplateID()) : nullptr;
        // The vectors are pushed only once a row exists. An unknown hero or a missing layout
        // therefore adds neither data nor node.
        const SelectDeckNode row = hero != nullptr ? CopyRow() : SelectDeckNode();
        if (row) {
            rowTemplateIds.push_back(static_cast<int>(hero->GetID()));
            rowLevels.push_back(kTodayHeroLevel);
            rowEnchants.push_back(kTodayHeroEnchant);
            rowOwners.push_back(RowOwner{});
            // A cool-down of 0 marks the row as ready, so RestoreChoice can fall back to it.
            rowCoolTimes.push_back(0);
            const SelectDeckNode name = SelectDeckFind(row, "txt_friend_name");
            const SelectDeckNode gameName = SelectDeckFind(row, "game_txt_friend_name");
            const SelectDeckNode today = SelectDeckFind(row, "today_hero");
            if (name && gameName && today) {
                SelectDeckShow(name, false);
                SelectDeckShow(gameName, true);
                const UIString text = Views::UIText("wildcard_kelva_rinks");
                name->SetText(text);
                gameName->SetText(text);
                SelectDeckShow(today, true);
            }
            SelectDeckFillHeroTexts(row, *hero);
            SelectDeckSetUsable(row, true);
            // Grade, level and enchant are the fixed values of the hero of the day, not those of
            // the template; the template supplies id, icon and texts.
            SelectDeckFillIcon(row, *hero, kTodayHeroGrade, kTodayHeroLevel, kTodayHeroEnchant);
            const SelectDeckNode dummy = SelectDeckFind(row, "game_txt_dummy");
            const SelectDeckNode plainDummy = SelectDeckFind(row, "txt_dummy");
            const SelectDeckNode picture = SelectDeckFind(row, "ondri_freind_img");
            SelectDeckShow(dummy, false);
            SelectDeckShow(plainDummy, false);
            if (dummy && plainDummy && picture) {
                SelectDeckShow(dummy, true);
                SelectDeckShow(plainDummy, false);
                SelectDeckShow(picture, false);
            }
            AddRow(row);
        }
    } else {
        // Without a user or with the option off, the stage flag is cleared here, so a value from
        // an earlier choice does not last.
        clients.GetStageState()->SetUseTodayHero(0);
    }

    const int count = offers != nullptr ? offers->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const GPWildCard* offer = offers->GetWildCard(i);
        const GPMDBHeroTemplateS* hero =
            offer != nullptr ? mdb.FindHeroTemplate(offer->GetHeroTemplateID()) : nullptr;
        const SelectDeckNode row = hero != nullptr ? CopyRow() : SelectDeckNode();
        if (!row) {
            // Skipped before anything is pushed, so row numbers can differ from offer numbers: if
            // offer 0 has no known hero, offer 1 takes its place in the list. Code that reads the
            // vectors must use the row index.
            continue;
        }
        uint8_t platform = 0;
        // GetFriendName also fills in the platform, so it has to run before the RowOwner is built.
        // The account id goes to the stage state, while the nickname is what the row displays.
        const std::string accountId = SelectDeckCText(offer->GetFriendName(&platform));
        const std::string nickname = SelectDeckCText(offer->GetUserRecord().GetName());
        const int coolTime = offer->GetCoolTime();
        rowTemplateIds.push_back(static_cast<int>(offer->GetHeroTemplateID()));
        rowLevels.push_back(offer->GetLevel());
        rowEnchants.push_back(offer->GetEnchant());
        rowOwners.push_back(RowOwner{accountId, platform});
        rowCoolTimes.push_back(coolTime);

        const SelectDeckNode name = SelectDeckFind(row, "txt_friend_name");
        const SelectDeckNode gameName = SelectDeckFind(row, "game_txt_friend_name");
        const SelectDeckNode today = SelectDeckFind(row, "today_hero");
        if (name && gameName && today) {
            const UIString text = Engine::UTF8ToU32String(nickname);
            name->SetText(text);
            gameName->SetText(text);
            SelectDeckShow(today, false);
        }
        SelectDeckFillHeroTexts(row, *hero);
        const SelectDeckNode coolText = SelectDeckFind(row, "txt_wildcard_btn_cooltime");
        // Both the text and its overlay must be present, otherwise the row keeps the layout's
        // state. A cool-down of 0 or less counts as ready.
        if (coolText && SelectDeckFind(row, "img_wildcard_btn_cooltime")) {
            if (coolTime <= 0) {
                SelectDeckSetUsable(row, true);
            } else {
                coolText->SetText(SelectDeckCoolText(coolTime));
                SelectDeckSetUsable(row, false);
            }
        }
        SelectDeckFillIcon(row, *hero, offer->GetGrade(), offer->GetLevel(), offer->GetEnchant());
        if (const SelectDeckNode picture = SelectDeckFind(row, "ondri_freind_img")) {
            if (offer->GetExtraFlag() != 0) {
                // The picture is reached in two steps: the nickname finds the friend record, and
                // that record's name finds the platform entry holding the image address. If either
                // step fails, no image is set but the picture node is still shown below.
                const GCPacketDataFriend* record =
                    manager.GetFriendState().FindFriend(nickname.c_str(), 1, false);
                const OndriUserData* entry = record != nullptr
                                                 ? manager.GetFriendState().FindPlatformFriend(
                                                       SelectDeckCText(record->GetName()).c_str())
                                                 : nullptr;
                // A non-null entry implies a non-null record, so the record can be read here. Bit
                // 0 of its picture flags must be set before the image is used.
                if (entry != nullptr && (record->GetPictureFlags() & 1) != 0) {
                    if (UIOndriProfileIcon* profile = Views::ViewOf<UIOndriProfileIcon>(picture)) {
                        profile->SetImageURL(entry->profileImageUrl.c_str(), entry->userId.c_str());
                    }
                }
                SelectDeckShow(picture, true);
                SelectDeckShow(SelectDeckFind(row, "ondri_freind_img_check"), true);
                SelectDeckShow(SelectDeckFind(row, "txt_dummy"), true);
                SelectDeckShow(SelectDeckFind(row, "game_txt_dummy"), false);
            } else {
                SelectDeckShow(picture, false);
                SelectDeckShow(SelectDeckFind(row, "ondri_freind_img_check"), false);
                SelectDeckShow(SelectDeckFind(row, "txt_dummy"), false);
                SelectDeckShow(SelectDeckFind(row, "game_txt_dummy"), true);
            }
        }
        AddRow(row);
    }

    FillDeckHeader();

    if (selectedRow >= 0) {
        // Selecting again clamps the old position to the new list: position 6 in a list of 4 rows
        // becomes 3, and an emptied list gives -1.
        SelectRow(selectedRow);
        // The offset is set twice on purpose: the first call puts it in place, and ClampScrollY
        // then gives the correction that the second call adds. The branch below does the same
        // starting from the top.
        SetScrollOffset(false, true, 0, m_scrollOffsetY);
        SetScrollOffset(false, true, 0, m_scrollOffsetY + ClampScrollY());
    } else if (GetRowCount() > 0) {
        SetScrollOffset(false, true, 0, 0);
        SetScrollOffset(false, true, 0, ClampScrollY());
        HideScrollBar();
    }
    // The thumb is sized last, after the rows and the scroll offset have settled.
    SizeThumb();
}

} // namespace Game
