// The guild-creation form, the rename confirmation box and the guild search.
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/GuildTriggerNodes.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TriggerEditbox.h"
#include "engine/scene/Scene.h"

namespace Game {

namespace {

using namespace GuildTriggerNodes;

constexpr uint32_t kGuildCreateFormUIId = 93;
constexpr int kGuildNameBoxLength = 8;
constexpr int kGuildDescriptionBoxLength = 30;
constexpr size_t kGuildNameChars = 9;
constexpr size_t kGuildDescriptionChars = 32;
constexpr size_t kGuildSearchChars = 50;

// Empty when there is no scene, and the lookups built on it then end at their own checks for a
// missing node.
NodeRef GuildSceneRoot() {
    Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    return scene ? scene->GetUIRoot() : NodeRef();
}

void GuildCreateTab(UIHandler&, const NodeRef& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    // The form is loaded before anything is looked up, so that the searches below can meet its
    // nodes.
    Action::SetUIFileToNodeById(kGuildCreateFormUIId, "guild_search");
    // A tab outside a form (no grandparent) loads the form but leaves the agreements as they are.
    NodeRef form = Grandparent(node);
    if (!form) {
        return;
    }
    NodeRef check = Find(form, "guild_btn_name_check");
    NodeRef create = Find(form, "guild_btn_create");
    // Both buttons start disabled, as neither rule is agreed yet. If one is missing, the other is
    // left alone.
    if (check && create) {
        SetFormButtonEnabled(check, false);
        SetFormButtonEnabled(create, false);
    }
    UIEditbox* name = Editbox(Find(form, "editbox_guild_name"));
    UIEditbox* description = Editbox(Find(form, "editbox_guild_description"));
    if (name != nullptr && description != nullptr) {
        name->SetMaxLength(kGuildNameBoxLength);
        description->SetMaxLength(kGuildDescriptionBoxLength);
    }
    // The flags live in the game manager and outlast the form, so an agreement given earlier would
    // still count if they were not cleared here.
    manager.SetGuildNameRuleAgreed(false);
    manager.SetGuildNoticeRuleAgreed(false);
}

// Agreeing to the name rule unlocks the name check at once. The create button needs both
// agreements, so whichever of the two handlers runs second enables it.
void GuildNameRuleAgreed(UIHandler&, const NodeRef& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    NodeRef form = Grandparent(node);
    NodeRef check = Find(form, "guild_btn_name_check");
    if (!check) {
        return;
    }
    SetFormButtonEnabled(check, true);
    manager.SetGuildNameRuleAgreed(true);
    if (manager.IsGuildNoticeRuleAgreed()) {
        if (NodeRef create = Find(form, "guild_btn_create")) {
            SetFormButtonEnabled(create, true);
        }
    }
}

void GuildNoticeRuleAgreed(UIHandler&, const NodeRef& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    NodeRef create = Find(Grandparent(node), "guild_btn_create");
    // Without a create button the handler leaves early and the agreement is not recorded.
    if (!create) {
        return;
    }
    if (manager.IsGuildNameRuleAgreed()) {
        SetFormButtonEnabled(create, true);
    }
    manager.SetGuildNoticeRuleAgreed(true);
}

void GuildNameCheck(UIHandler&, const NodeRef&, const Text&) {
    NodeRef name = Find(GuildSceneRoot(), "editbox_guild_name");
    if (!name) {
        return;
    }
    if (name->GetText().empty()) {
        NodeRef root;
        // An empty name is reported locally with code 0, the code GuildCreate also uses for it,
        // and no request is sent.
        GameManager::GetInstance().ShowGuildNameError(root, false, 0);
        return;
    }
    const GPUserName record = TriggerText::NameRecord(TypedUTF8(name, kGuildNameChars));
    GameNetClient::GetInstance().SendRequest1302(&record);
}

void GuildCreate(UIHandler&, const NodeRef&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    NodeRef root = GuildSceneRoot();
    NodeRef name = Find(root, "editbox_guild_name");
    NodeRef description = Find(root, "editbox_guild_description");
    if (!name || !description) {
        return;
    }
    // -1 stands for no error. The checks run in the order name, mark, description, so only the
    // first gap is reported: with all three missing the player sees code 0.
    int error = -1;
    if (name->GetText().empty()) {
        // Mark 0 is a valid choice; only a negative number means that none is selected.
        error = 0;
    } else if (manager.GetSelectedGuildMark() < 0) {
        error = 1;
    } else if (description->GetText().empty()) {
        error = 2;
    }
    if (error >= 0) {
        manager.ShowGuildNameErrorPopup(true, error);
        return;
    }
    // Reached only with all three inputs present. Name and description are cut to their own
    // character limits before they are sent.
    const GPUserName record = TriggerText::NameRecord(TypedUTF8(name, kGuildNameChars));
    const std::string text = TypedUTF8(description, kGuildDescriptionChars);
    GameNetClient::GetInstance().SendRequest1305(
        &record, static_cast<int16_t>(manager.GetSelectedGuildMark()), text.c_str());
}

// While the box is clear the rename button is dim and runs no action.
void GuildRenameConfirm(UIHandler&, const NodeRef& node, const Text&) {
    NodeRef button = GameManager::GetInstance().FindUINode("guildname_change_btn");
    if (!button) {
        return;
    }
    const bool checked = node->HasFlag(UINode::kFlagChecked);
    // The flag blocks the action, so it is the opposite of the box: checked gives false and
    // darkness 0, clear gives true and darkness 0.5. The press effect follows the box as well, so
    // a dim button does not react to touch.
    button->SetFlag(UINode::kFlagActionSuppressed, !checked);
    button->SetDarkness(checked ? 0.0f : 0.5f);
    if (UIButton* view = dynamic_cast<UIButton*>(button->GetView().Get())) {
        view->SetPressEffect(checked);
    }
}

void GuildSearchRefresh(UIHandler&, const NodeRef&, const Text&) {
    // The refresh uses the same request as the typed search, but with mode 6 and no name, where
    // the search sends mode 2 with a name record.
    GameNetClient::GetInstance().SendRequest1326(6, nullptr);
}

void GuildSearchEntered(UIHandler&, const NodeRef& node, const Text&) {
    if (!node->GetText().empty()) {
        const GPUserName record = TriggerText::NameRecord(TypedUTF8(node, kGuildSearchChars));
        GameNetClient::GetInstance().SendRequest1326(2, &record);
    }
    // The text has been read by now, so the box can be emptied. This also happens for an empty
    // entry, which sends nothing but still detaches the box.
    if (UIEditbox* box = Editbox(node)) {
        box->ClearText();
        TriggerEditbox::DetachWithoutAction(*node, *box);
    }
}

} // namespace

// Ties node names to the handlers above. The table is static because the span refers to it after
// the return.
std::span<const NodeNameTrigger> GuildCreationTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_btn_name_check", &GuildNameCheck},
        {"guildname_change_checkbtn", &GuildRenameConfirm},
        {"guild_btn_create", &GuildCreate},
        {"guild_info_btn1", &GuildCreateTab},
        {"guild_name_condition_btn", &GuildNameRuleAgreed},
        {"guild_notice_condition_btn", &GuildNoticeRuleAgreed},
        {"guild_search_refresh", &GuildSearchRefresh},
        {"guild_search_editbox", &GuildSearchEntered},
    };
    return triggers;
}

} // namespace Game
