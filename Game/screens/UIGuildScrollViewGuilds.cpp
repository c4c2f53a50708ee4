// The guild lists of a player without a guild: the guilds asked to join and the search results.
#include "Game/screens/UIGuildScrollView.h"

#include "Game/ui/triggers/TriggerTexts.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/GCGuildData.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {
namespace GuildSummaryRows {

using Text = std::basic_string<unsigned int>;

constexpr int kMarkSheetSize = 8;

bool PlayerHasGuild() {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Guild index 0 stands for no guild, and a missing user counts as having none.
    return user != nullptr && user->GetGuildIndex() != 0;
}

Text Decode(std::string_view utf8) {
    return Engine::UTF8ToU32String(std::string(utf8));
}

void Fill(UINode& row, const GPPacketDataSimpleGuild& guild) {
    const Text name = Decode(guild.GetName());
    if (Engine::PointerTo<UINode> node = row.FindNode("guildname", false)) {
        node->SetText(name);
    }
    if (Engine::PointerTo<UINode> node = row.FindNode("guild_mastername", false)) {
        node->SetText(Decode(guild.GetMasterName()));
    }
    Engine::PointerTo<UINode> mark = row.FindNode("guild_mark", false);
    // A missing mark node, or one whose view is not a UIIcon, gives null here and the row simply
    // keeps its mark as it is.
    if (UIIcon* icon = mark ? dynamic_cast<UIIcon*>(mark->GetView().Get()) : nullptr) {
        icon->SetIconSheet("ux/ux_icon_guildmark_", kMarkSheetSize, kMarkSheetSize);
        // Marks are shifted by one for the icon number: mark 0 shows icon 1.
        icon->SetIcon(guild.GetMark() + 1);
    }
    if (Engine::PointerTo<UINode> node = row.FindNode("guild_info_btn", false)) {
        // The action text carries the guild's name, escaped, so the button knows which guild it
        // belongs to.
        node->SetActionText(TriggerText::EscapeActionName(name));
    }
}

} // namespace GuildSummaryRows
} // namespace

void UIGuildScrollView::FillRequestedGuilds() {
    UINode* node = GetOwner().Get();
    // Both checks come before ClearItems, so without an owner or a row layout the present rows
    // stay untouched.
    if (node == nullptr || !HasRowLayout()) {
        return;
    }
    ClearItems();
    int count = 0;
    // A player who already has a guild gets an empty list and a count of 0, whatever requests are
    // still stored.
    if (!GuildSummaryRows::PlayerHasGuild()) {
        for (const auto& [name, guild] : GCGuildData::GetInstance().GetRequestedGuilds()) {
            Engine::PointerTo<UINode> row = CopyRowLayout(true);
            if (!row) {
                continue;
            }
            // The row is filled while still detached and joins the list only afterwards; a failed
            // copy is neither appended nor counted.
            GuildSummaryRows::Fill(*row, guild);
            AppendRow(row);
            ++count;
        }
    }
    UINode* parent = node->GetParent().Get();
    // The counter sits beside the list, under the same parent, so the search starts there and not
    // in the rows.
    Engine::PointerTo<UINode> counter =
        parent != nullptr ? parent->FindNode("guild_user_count", false) : Engine::PointerTo<UINode>();
    if (counter) {
        counter->SetText(Engine::IntToU32String(count, 0));
    }
}

void UIGuildScrollView::FillSearchedGuilds() {
    if (GetOwner().Get() == nullptr || !HasRowLayout()) {
        return;
    }
    ClearItems();
    // Read once before the loop, since the answer is the same for all results.
    const bool hasGuild = GuildSummaryRows::PlayerHasGuild();
    for (const auto& [name, guild] : GCGuildData::GetInstance().GetSearchGuilds()) {
        Engine::PointerTo<UINode> row = CopyRowLayout(true);
        if (!row) {
            continue;
        }
        GuildSummaryRows::Fill(*row, guild);
        if (Engine::PointerTo<UINode> free = row->FindNode("guild_join_auto", false);
            free && guild.HasFlag(1)) {
            free->SetFlag(UINode::kFlagHidden, false);
        }
        if (Engine::PointerTo<UINode> join = row->FindNode("guild_join_btn", false)) {
            // Set both ways: the join button shows only for a player without a guild.
            join->SetFlag(UINode::kFlagHidden, hasGuild);
        }
        AppendRow(row);
    }
}

} // namespace Game
