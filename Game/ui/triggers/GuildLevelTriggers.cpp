// The guild master's level-up and guild skill purchase popups.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSectionRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/GuildTriggerNodes.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

namespace {

using namespace GuildTriggerNodes;

// Runs the guild master's two purchases, a higher guild level and a guild skill, each in two taps.
// The first tap checks the request slot and the game data, then opens and fills a popup; the tap
// on the popup's send button closes it and sends the request. No state stays here between taps: a
// skill's kind and level travel in the button's action text, which the buy popup hands on to its
// send button. The skill page itself is just opened and filled.
constexpr uint32_t kLevelUpPopupUIId = 105;
constexpr uint32_t kSkillPagePopupUIId = 106;
constexpr uint32_t kSkillBuyPopupUIId = 107;
// Request 1320 also carries the join option and the guild's texts, so this number is what marks
// the request as a level-up.
constexpr int8_t kLevelUpKind = 5;
constexpr int8_t kLearnSkillKind = 6;

void SetNumber(const NodeRef& root, const char* name, long long value) {
    // A popup without the named node is left as it is, so callers need no check per label.
    if (NodeRef node = Find(root, name)) {
        node->SetText(Engine::Int64ToU32String(value, 0));
    }
}

// The two lines of a skill button's action text: kind and level, each cut to a signed byte.
void SkillKeys(const NodeRef& node, int8_t& kind, int8_t& level) {
    // The count checks below keep a short or empty action text from reading past the split lines.
    // A text with the lines "3" and "2" gives kind 3 and level 2.
    const Engine::ArrayOf<std::string> lines =
        UIHandler::SplitActionLines(Engine::WStringToString(node->GetActionText()));
    kind = static_cast<int8_t>(Engine::StringToInt(lines.count > 0 ? lines.elements[0] : std::string()));
    level = static_cast<int8_t>(Engine::StringToInt(lines.count > 1 ? lines.elements[1] : std::string()));
}

void LevelUpPopup(UIHandler&, const NodeRef&, const Text&) {
    if (!GameManager::GetInstance().IsRequestAllowed(kGuildRequestSlot, 1)) {
        return;
    }
    const int level = GCGuildData::GetInstance().GetMyGuild().GetLevel();
    // The price stands in the record of the level to be reached. At level 4 the lookup is for 5,
    // and the popup shows 4, 5 and that record's points. Without a record for the next level no
    // popup opens.
    const GPMDBSection26Record* next = GPMDBManager::GetInstance().FindSection26Record(level + 1);
    if (next == nullptr) {
        return;
    }
    NodeRef root = Action::OpenUIFileById(kLevelUpPopupUIId, false);
    if (!root) {
        return;
    }
    SetNumber(root, "before_guild_level", level);
    SetNumber(root, "after_guild_level", level + 1);
    SetNumber(root, "guild_point", next->GetGuildPoint());
}

void SendLevelUp(UIHandler&, const NodeRef& node, const Text&) {
    Action::CloseUIFile(node);
    GameNetClient::GetInstance().SendRequest1320(kLevelUpKind, "");
}

void SkillPage(UIHandler&, const NodeRef&, const Text&) {
    NodeRef root = Action::OpenUIFileById(kSkillPagePopupUIId, false);
    // The fill gets the popup's own root, so it must wait until the popup has opened.
    if (root) {
        GameManager::GetInstance().GetGuildUI().FillGuildInfo(root, true);
    }
}

void SkillBuyPopup(UIHandler&, const NodeRef& node, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsRequestAllowed(kGuildRequestSlot, 1)) {
        return;
    }
    int8_t kind = 0;
    int8_t level = 0;
    SkillKeys(node, kind, level);
    // Kind and level together pick the record; a button whose text names no such pair opens
    // nothing.
    const GPMDBGuildSkillTemplate* skill = GPMDBManager::GetInstance().FindGuildSkill(kind, level);
    if (skill == nullptr) {
        return;
    }
    // While the skill tooltip shows, the buy buttons do nothing.
    NodeRef tooltip = manager.FindUINode("guild_skill_tooltip");
    // The tooltip node must exist and be hidden, so a screen without that node blocks the purchase
    // too.
    if (!tooltip || !tooltip->HasFlag(UINode::kFlagHidden)) {
        return;
    }
    NodeRef root = Action::OpenUIFileById(kSkillBuyPopupUIId, false);
    if (!root) {
        return;
    }
    if (NodeRef name = Find(root, "guild_skill_learn_name")) {
        name->SetText(Engine::UTF8ToU32String(skill->GetDescription()));
    }
    SetNumber(root, "guild_skill_learn_point", skill->GetCost());
    if (NodeRef send = Find(root, "guild_master_skill_buy_send")) {
        // Copied unchanged because SendSkillBuy parses the same two lines again; without this the
        // send button would not name the chosen skill.
        send->SetActionText(node->GetActionText());
    }
    // Name, cost and send button are filled by now, so a popup without the icon group can still be
    // used to buy.
    NodeRef icons = Find(root, "player_skill_learn_icon");
    if (!icons) {
        return;
    }
    if (NodeRef icon = Find(icons, "icon_guild_skill")) {
        icon->SetFlag(UINode::kFlagHidden, false);
        // The cast gives null when the node's view is no icon; the node is then shown with its
        // picture unchanged.
        if (UIIcon* view = dynamic_cast<UIIcon*>(icon->GetView().Get())) {
            view->SetIconSheet("ux/ux_icon_guildskill_", 8, 8);
            view->SetIcon(static_cast<int>(skill->GetIconID()));
        }
    }
    if (NodeRef learned = Find(icons, "icon_guild_skill_learn")) {
        learned->SetFlag(UINode::kFlagHidden, true);
    }
    // The popup's own copy of the buy button must not start a second purchase.
    if (NodeRef buy = Find(icons, "guild_master_skill_buy")) {
        buy->SetFlag(UINode::kFlagHidden, true);
        buy->SetFlag(UINode::kFlagDisabled, true);
    }
}

void SendSkillBuy(UIHandler&, const NodeRef& node, const Text&) {
    int8_t kind = 0;
    int8_t level = 0;
    // The keys are read while the popup holding the button is still open; closing comes after.
    SkillKeys(node, kind, level);
    Action::CloseUIFile(node);
    // Only the kind is sent, not the level. The cast undoes the sign of the signed byte: a text of
    // "200" is held as -56 and goes out as 200 again.
    GameNetClient::GetInstance().SendRequest1320_2(kLearnSkillKind, static_cast<uint8_t>(kind));
}

} // namespace

std::span<const NodeNameTrigger> GuildLevelTriggers() {
    // Static because the returned span only points at this array, which must outlive the call.
    static const NodeNameTrigger triggers[] = {
        {"guild_master_lv", &LevelUpPopup},
        {"guild_master_lv_send", &SendLevelUp},
        {"guild_master_skill", &SkillPage},
        {"guild_master_skill_buy", &SkillBuyPopup},
        {"guild_master_skill_buy_send", &SendSkillBuy},
    };
    return triggers;
}

} // namespace Game
