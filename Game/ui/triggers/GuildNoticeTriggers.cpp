// The guild master's editing of the guild notice and introduction.
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/GuildTriggerNodes.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TriggerEditbox.h"
#include "engine/resources/ResourceManager.h"

namespace Game {

namespace {

using namespace GuildTriggerNodes;

// Modify taps share request slot 0 for one second.
constexpr int kModifySlot = 0;

// Holds what differs between the guild's two editable texts. The handlers below are templates over
// a reference to one of the two constants, so notice and introduction share all their code. The
// request kind has a second use: CancelText picks the stored text by it.
struct GuildTextKind {
    const char* editbox;
    const char* back;
    // The guild-change request's kind: 1 the introduction, 2 the notice.
    int8_t requestKind;
};

// Handed to the templates by reference, which needs an object with static storage; a local
// constant could not take this place.
constexpr GuildTextKind kGuildNotice = {"guild_master_notice_chatting", "guild_master_notice_back", 2};
constexpr GuildTextKind kGuildIntroduction = {"guild_master_introduce_chatting",
                                              "guild_master_introduce_back", 1};

Text FilteredGuildText(const Text& text) {
    Engine::PointerTo<ResourceManager>& resources = ResourceManager::GetInstance();
    // Without a resource manager the text passes through unfiltered rather than being lost.
    return resources ? resources->FilterBannedWords(text) : text;
}

// Only the master sees these buttons; the server judges who changes the guild's texts.
void SendGuildText(const GuildTextKind& kind, const Text& text) {
    // The converted string is a temporary that lives until this call returns, so its pointer is
    // good for the length of the call only.
    GameNetClient::GetInstance().SendRequest1320(kind.requestKind, TriggerText::ToUTF8(text).c_str());
}

template <const GuildTextKind& kind> void TextEntered(UIHandler&, const NodeRef& node, const Text&) {
    // The detaching depends on the view being an edit box; filtering and sending below happen
    // either way.
    if (UIEditbox* box = Editbox(node)) {
        TriggerEditbox::DetachWithoutAction(*node, *box);
    }
    // Filtered once, then used for both the box and the request, so the player sees the same text
    // that is sent. SaveText relies on this too, as it does no filtering of its own.
    const Text filtered = FilteredGuildText(node->GetText());
    node->SetText(filtered);
    GameManager::GetInstance().GetGuildUI().ShowModifyButtons();
    SendGuildText(kind, filtered);
}

template <const GuildTextKind& kind> void WriteText(UIHandler&, const NodeRef& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The write button hides itself, then the box takes the input and the back node appears. Each
    // of the two is looked up separately, so a screen lacking one still gets the other.
    node->SetFlag(UINode::kFlagHidden, true);
    if (UIEditbox* box = Editbox(manager.FindUINode(kind.editbox))) {
        box->AttachWithIME();
    }
    if (NodeRef back = manager.FindUINode(kind.back)) {
        back->SetFlag(UINode::kFlagHidden, false);
    }
}

template <const GuildTextKind& kind> void CancelText(UIHandler&, const NodeRef&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    if (NodeRef box = manager.FindUINode(kind.editbox)) {
        const GPPacketDataGuild& guild = GCGuildData::GetInstance().GetMyGuild();
        // Kind 2 reads the notice and every other kind the introduction, so a third text would
        // need its own branch here.
        const std::string_view stored = kind.requestKind == 2 ? guild.GetNotice() : guild.GetIntroduction();
        // Overwrites whatever was typed with the text held in the guild data; no request is sent.
        // The view is copied into a string for the conversion.
        box->SetText(Engine::UTF8ToU32String(std::string(stored)));
    }
    manager.GetGuildUI().ShowModifyButtons();
}

// The box holds the text its finished input filtered; save sends it as it stands.
template <const GuildTextKind& kind> void SaveText(UIHandler&, const NodeRef&, const Text&) {
    // Without the box nothing is sent, so a missing node cannot wipe the guild's text.
    if (NodeRef box = GameManager::GetInstance().FindUINode(kind.editbox)) {
        SendGuildText(kind, box->GetText());
    }
}

template <const GuildTextKind& kind> void ModifyText(UIHandler&, const NodeRef&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The notice and the introduction pass the same slot, so a tap on one can also hold back a
    // quick tap on the other.
    if (!manager.IsRequestAllowed(kModifySlot, 1)) {
        return;
    }
    if (UIEditbox* box = Editbox(manager.FindUINode(kind.editbox))) {
        box->AttachWithIME();
    }
    manager.GetGuildUI().ShowModifyButtons();
}

template <const GuildTextKind& kind> void DeleteText(UIHandler&, const NodeRef&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    if (NodeRef box = manager.FindUINode(kind.editbox)) {
        // Empties the box on the screen only. The guild's text stays until SaveText sends the
        // empty box, and CancelText can still bring it back.
        box->SetText(Text());
        // Done only when the box was found, whereas CancelText refreshes the buttons in either
        // case.
        manager.GetGuildUI().ShowModifyButtons();
    }
}

} // namespace

std::span<const NodeNameTrigger> GuildNoticeTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_master_notice_chatting", &TextEntered<kGuildNotice>},
        {"guild_master_notice_write", &WriteText<kGuildNotice>},
        {"guild_master_notice_cancel", &CancelText<kGuildNotice>},
        {"guild_master_notice_save", &SaveText<kGuildNotice>},
        {"guild_master_notice_modify", &ModifyText<kGuildNotice>},
        {"guild_master_notice_delete", &DeleteText<kGuildNotice>},
        {"guild_master_introduce_chatting", &TextEntered<kGuildIntroduction>},
        {"guild_master_introduce_write", &WriteText<kGuildIntroduction>},
        {"guild_master_introduce_cancel", &CancelText<kGuildIntroduction>},
        {"guild_master_introduce_save", &SaveText<kGuildIntroduction>},
        {"guild_master_introduce_modify", &ModifyText<kGuildIntroduction>},
        {"guild_master_introduce_delete", &DeleteText<kGuildIntroduction>},
    };
    return triggers;
}

} // namespace Game
