/*
 * Lays out the player's guild as a grid of attendance cells, up to five to a row, and shows how
 * many members attended today. The members are first sorted into a map by a prefixed key, and a
 * single iterator then walks that map across row boundaries while rows are added as needed. Old
 * rows are cleared before the fill, so a call rebuilds the grid from the current guild data. The
 * total goes to a counter node found through the game manager, not through the list.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UIGuildScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

#include <map>
#include <string>

namespace Game {

namespace {

constexpr int kAttendanceSlotsPerRow = 5;
constexpr float kAttendanceAbsentDarkness = 0.8f;

// Own name first, then the master, then everyone else by name.
std::string AttendanceSortKey(const std::string& name, const std::string& self, const std::string& master) {
    // The own name is tested first, so a player who is also the master gets 01 and not 02. With
    // self Bob and master Cid, the keys 01Bob, 02Cid and 03Abe sort in that order although Abe
    // comes first by name.
    if (name == self) {
        return "01" + name;
    }
    return (name == master ? "02" : "03") + name;
}

} // namespace

void UIGuildScrollView::FillAttendance() {
    UINode* node = OwnerOrReport("UIGuildScrollView::FillAttendance");
    if (node == nullptr) {
        return;
    }
    ClearItems();

    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A std::string must not be built from a null pointer, so both the user and its name are
    // tested.
    const std::string self = user != nullptr && user->GetName() != nullptr ? user->GetName() : "";
    GCGuildData& guild = GCGuildData::GetInstance();
    const std::string master(guild.GetMyGuild().GetMasterName());

    std::map<std::string, const GCPacketDataGuildMember*> sorted;
    for (const auto& [name, member] : guild.GetMyMembers()) {
        if (member.GetState() == 1) {
            const std::string memberName(member.GetName());
            // The map holds pointers to the records, not copies, so the member data must not
            // change until the loops below are done.
            sorted[AttendanceSortKey(memberName, self, master)] = &member;
        }
    }

    int attended = 0;
    int placed = 0;
    auto entry = sorted.begin();
    while (entry != sorted.end()) {
        Engine::PointerTo<UINode> row = AddItem();
        if (!row) {
            break;
        }
        const int placedBefore = placed;
        // Seven members give two rows: the first takes five, the second takes two and has its
        // slots 3 to 5 hidden.
        for (int n = 1; n <= kAttendanceSlotsPerRow; ++n) {
            const std::string slotName = "guild_member_" + std::to_string(n);
            Engine::PointerTo<UINode> slot = row->FindNode(slotName, false);
            if (!slot) {
                // A missing slot does not advance the iterator, so the member waits for the next
                // slot that exists.
                continue;
            }
            if (entry == sorted.end()) {
                slot->SetFlag(UINode::kFlagHidden, true);
                continue;
            }
            const GCPacketDataGuildMember& member = *entry->second;
            slot->SetFlag(UINode::kFlagHidden, false);
            if (const GPMDBHeroTemplateS* hero =
                    GPMDBManager::GetInstance().FindHeroTemplate(member.GetHeroTemplateId())) {
                if (auto* icon = dynamic_cast<UIHeroIcon*>(slot->GetView().Get())) {
                    icon->heroTemplateId = member.GetHeroTemplateId();
                    icon->SetIcon(hero->GetIconID());
                }
            }
            if (Engine::PointerTo<UINode> dark = slot->FindNode("icon", false)) {
                if (member.IsAttendedToday()) {
                    dark->SetDarkness(0.0f);
                    ++attended;
                } else {
                    dark->SetDarkness(kAttendanceAbsentDarkness);
                }
            }
            // The own key sorts first, so the very first cell is the player's when the player is
            // among the members; the button goes away once today's attendance is taken.
            if (n == 1 && placed == 0) {
                if (Engine::PointerTo<UINode> button = row->FindNode("guild_attendance_btn", false)) {
                    button->SetFlag(UINode::kFlagHidden, member.IsAttendedToday());
                }
            }
            if (Engine::PointerTo<UINode> text = row->FindNode(slotName + "_txt", false)) {
                text->SetFlag(UINode::kFlagHidden, false);
                auto* textbox = dynamic_cast<UITextbox*>(text->GetView().Get());
                if (textbox != nullptr) {
                    // The width limit is set before the text and the layout is run after it, so
                    // that the layout sees both.
                    textbox->SetTruncateWidth(text->GetScreenRect().width);
                }
                text->SetText(Engine::UTF8ToU32String(std::string(member.GetName())));
                if (textbox != nullptr) {
                    textbox->LayoutText();
                }
            }
            ++entry;
            ++placed;
        }
        // A row layout without slots would take no member: copying more of it would never end.
        if (placed == placedBefore) {
            // The child index is read from the item before the item is unlinked and freed.
            const int last = m_items.tail;
            node->RemoveChildAt(m_items.Item(last).index);
            m_items.UnLink(last);
            m_items.FreeItem(last);
            break;
        }
    }

    if (Engine::PointerTo<UINode> counter = GameManager::GetInstance().FindUINode("guild_attendance_count")) {
        std::basic_string<unsigned int> text = Engine::IntToU32String(attended, 0);
        if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
            text += resources->GetUITextU32("friend_count");
        }
        counter->SetText(text);
    }
}

} // namespace Game
