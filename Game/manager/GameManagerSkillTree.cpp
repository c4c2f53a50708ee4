// The player skill tree: two pages of seven tiers learned in order, and the learn popups.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using SkillNodeRef = Engine::PointerTo<UINode>;

// Draws one page of the skill tree from the user's current preset and fills the popups that ask
// before a skill is learned. UpdatePlayerSkillView copies the learned skills into
// m_playerSkillSlots, then walks the tiers in order to work out which are learned, open next or
// locked, and hands each to UpdatePlayerSkillTier or SetPlayerSkillIcon. Both popup openers go
// through OpenPlayerSkillPopup, which stores the chosen skill, tier and cost in members. Tiers
// count from 0 across both pages in the stored slots and costs, but from 0 within the page while
// drawing.
constexpr int kTiersPerPage = 7;
// Five tiers of two skills and two tiers of one make the 12 slots.
constexpr int kSlotsPerPage = 12;
constexpr uint32_t kRubyLearnUIId = 414;
constexpr uint32_t kFreeLearnUIId = 415;
constexpr const char* kSkillTreeSheet = "ux/ux_icon_skilltree_";
constexpr float kUnlearnedTint[4] = {0.4f, 0.4f, 0.4f, 1.0f};
// Indexed by the tier across both pages: the first tier of the second page is index 7 and costs
// 960.
constexpr int kLearnCosts[GameManager::kPlayerSkillTierCount] = {12,  30,   60,   120,  210,  390,  660,
                                                                 960, 1260, 1620, 2160, 3000, 3900, 4800};
// The line of each slot of a page, in slot order; both pages use the same names.
constexpr const char* kSkillLines[kSlotsPerPage] = {
    "ui_icon_player_skill_line_lv10_1", "ui_icon_player_skill_line_lv10_2",
    "ui_icon_player_skill_line_lv15_1", "ui_icon_player_skill_line_lv15_2",
    "ui_icon_player_skill_line_lv20_1", "ui_icon_player_skill_line_lv20_2",
    "ui_icon_player_skill_line_lv25",   "ui_icon_player_skill_line_lv30_1",
    "ui_icon_player_skill_line_lv30_2", "ui_icon_player_skill_line_lv35_1",
    "ui_icon_player_skill_line_lv35_2", "ui_icon_player_skill_line_lv40"};

SkillNodeRef SkillFind(const SkillNodeRef& parent, const std::string& name) {
    // An empty parent gives an empty node, so lookups can be nested without a test at each step.
    return parent ? parent->FindNode(name, true) : SkillNodeRef();
}

void SkillShow(const SkillNodeRef& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

void SkillSetText(const SkillNodeRef& node, const std::string& utf8) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(utf8));
    }
}

std::string SkillUIText(const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

UIIcon* SkillIconOf(const SkillNodeRef& node) {
    return node ? dynamic_cast<UIIcon*>(node->GetView().Get()) : nullptr;
}

// The third and the last tier of a page offer one skill, the others two.
bool IsSingleTier(int tier) {
    // Counted from 0 within the page, tier 3 is the fourth one and takes slot 6, and tier 6 takes
    // slot 11. Both walks over the slots rely on this to step by one or two.
    return tier == 3 || tier == 6;
}

} // namespace

int GameManager::GetPlayerSkillLearnCost(int tier) {
    return tier >= 0 && tier < kPlayerSkillTierCount ? kLearnCosts[tier] : 0;
}

// The pointer leads into the map's own entry, so it must not be kept past a change that removes
// that entry; a page without a group gives null.
const Engine::ArrayOf<int>* GameManager::GetPlayerSkillGroup(int page) const {
    auto found = m_playerSkillGroups.find(page);
    return found != m_playerSkillGroups.end() ? &found->second : nullptr;
}

void GameManager::SetPlayerSkillIcon(const Engine::PointerTo<UINode>& slot, bool locked, bool learned,
                                     int skillId, bool isNew) {
    if (!slot) {
        return;
    }
    // The lock and new marks are set before the skill is looked up, so they are right even for a
    // slot that has no skill to show.
    SkillShow(SkillFind(slot, "icon_player_skill_lock"), locked);
    SkillShow(SkillFind(slot, "player_skill_new"), isNew);
    SkillNodeRef checked = SkillFind(slot, "icon_player_skill_checked");
    SkillNodeRef unchecked = SkillFind(slot, "icon_player_skill_unchecked");
    if (!checked || !unchecked) {
        return;
    }
    const GPMDBSkillTemplate* skill =
        GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(skillId));
    // An id without a template hides both pictures, so no icon from an earlier page stays behind.
    if (skill == nullptr) {
        SkillShow(checked, false);
        SkillShow(unchecked, false);
        return;
    }
    // Both nodes get the same icon; they differ in the tint and in which one is shown.
    for (const SkillNodeRef& node : {checked, unchecked}) {
        if (UIIcon* icon = SkillIconOf(node)) {
            icon->SetIconSheet(kSkillTreeSheet, 8, 8);
            icon->SetIcon(skill->GetIconID());
        }
    }
    unchecked->SetColor(kUnlearnedTint, false);
    SkillShow(checked, learned);
    SkillShow(unchecked, !learned);
}

void GameManager::UpdatePlayerSkillTier(const Engine::PointerTo<UINode>& slotA,
                                        const Engine::PointerTo<UINode>& slotB, int learnedSkill, int skillA,
                                        int skillB, bool isNew) {
    // A tier of one skill passes an empty second slot and skill 0, which keeps the second slot out
    // of the update.
    const bool hasB = slotB || skillB != 0;
    // The tier counts as learned if the stored id has a template; otherwise control falls through
    // to the end, where its skills are drawn as not learned.
    if (GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(learnedSkill)) != nullptr) {
        if (learnedSkill == skillA) {
            SetPlayerSkillIcon(slotA, false, true, skillA, isNew);
            // One skill is learned per tier, so the other one is drawn dimmed but without a lock.
            if (hasB) {
                SetPlayerSkillIcon(slotB, false, false, skillB, isNew);
            }
        } else if (learnedSkill == skillB) {
            SetPlayerSkillIcon(slotA, false, false, skillA, isNew);
            SetPlayerSkillIcon(slotB, false, true, skillB, isNew);
        }
        // A skill of neither slot leaves the tier as it was.
        return;
    }
    SetPlayerSkillIcon(slotA, false, false, skillA, isNew);
    if (hasB) {
        SetPlayerSkillIcon(slotB, false, false, skillB, isNew);
    }
}

void GameManager::UpdatePlayerSkillView(int page) {
    // The page is stored before the checks, so it changes even when nothing can be drawn.
    m_skillTreePage = page;
    const Engine::PointerTo<Scene>& scene = GetScene();
    SkillNodeRef root = scene ? scene->GetUIRoot() : SkillNodeRef();
    const Engine::ArrayOf<int>* group = GetPlayerSkillGroup(page);
    // The empty group is refused here because its first entry is read below without another test.
    if (!root || page < 0 || page > 1 || group == nullptr || group->count == 0) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const int level = user != nullptr ? user->GetLevel() : 0;

    if (UIIcon* leader = SkillIconOf(SkillFind(root, "icon_leader_hero"))) {
        leader->SetCostumeHeroIcon(GetRepresentativeHero(), false);
    }
    if (user != nullptr) {
        SkillSetText(SkillFind(root, "txt_ac_level"), std::to_string(level));
        SkillSetText(SkillFind(root, "txt_ac_nick_name"), user->GetName());
    }

    const int preset = user != nullptr ? user->GetSkillPresetIndex() : 0;
    // All fourteen tiers are copied, not just the page's seven, since the second page also needs
    // the last tier of the first.
    for (int tier = 0; tier < kPlayerSkillTierCount; ++tier) {
        m_playerSkillSlots[tier] = user != nullptr ? static_cast<int>(user->GetPlayerSkill(preset, tier)) : 0;
    }
    int learned[kTiersPerPage];
    for (int t = 0; t < kTiersPerPage; ++t) {
        // Tier 2 of page 1 is read from slot 7 + 2 = 9.
        learned[t] = m_playerSkillSlots[kTiersPerPage * page + t];
    }
    // The second page depends on slot 6, the last tier of the first page; on the first page the
    // value stays 0 and isn't used to lock.
    const int previous = page == 1 ? m_playerSkillSlots[kTiersPerPage - 1] : 0;

    for (int t = 0; t < kTiersPerPage; ++t) {
        const std::string label = "txt_player_skill_" + std::to_string(10 + 5 * t);
        // The node names run from 10 to 40 on both pages, but the level shown goes up by 35 on the
        // second: for t = 3 the name holds 25 and the required level there is 60.
        const int required = 35 * page + 10 + 5 * t;
        if (SkillNodeRef on = SkillFind(root, label + "_on")) {
            const bool below = level < required;
            // The lit label is hidden until the level is reached; the "_off" label below has its
            // text set but its visibility left alone.
            SkillShow(on, !below);
            if (SkillNodeRef text = SkillFind(on, "txt_player_skill_level_on")) {
                SkillSetText(text, std::to_string(required));
                SkillShow(text, !below);
            }
        }
        if (SkillNodeRef off = SkillFind(root, label + "_off")) {
            SkillSetText(SkillFind(off, "txt_player_skill_level_off"), std::to_string(required));
        }
    }

    SkillNodeRef slots[kSlotsPerPage];
    for (int s = 0; s < kSlotsPerPage; ++s) {
        // The slot names count on across the pages, from "01" to "12" and then "13" to "24".
        const int number = kSlotsPerPage * page + s + 1;
        slots[s] =
            SkillFind(root, std::string("player_skill_") + (number < 10 ? "0" : "") + std::to_string(number));
    }
    // The group's first id alone is read: the page's skills must have consecutive ids in slot
    // order, twelve from this one.
    const int firstId = (*group)[0];

    bool locked = page == 1 && previous <= 0;
    for (int t = 0, s = 0; t < kTiersPerPage; ++t) {
        const int skill = firstId + s;
        const bool single = IsSingleTier(t);
        // A tier is new when it isn't learned and the one before it is. The first tier of the
        // first page has none before it, and the first of the second page looks at the last tier
        // of the first. The player's level plays no part here.
        const bool isNew = learned[t] <= 0 && (t == 0 ? (page == 0 || previous > 0) : learned[t - 1] > 0);
        if (locked) {
            // A locked slot is given skill 0 and no new mark, whatever is stored for its tier.
            SetPlayerSkillIcon(slots[s], true, false, 0, false);
            if (!single) {
                SetPlayerSkillIcon(slots[s + 1], true, false, 0, false);
            }
        } else if (single) {
            UpdatePlayerSkillTier(slots[s], SkillNodeRef(), learned[t], skill, 0, isNew);
        } else {
            UpdatePlayerSkillTier(slots[s], slots[s + 1], learned[t], skill, skill + 1, isNew);
        }
        s += single ? 1 : 2;
        // The lock begins after the new tier, not on it: with tiers 0 and 1 learned, tier 2 is
        // marked new and tiers 3 to 6 are locked.
        locked = locked || isNew;
    }

    // The lines go by slot, so this walk must step s just as the one above; a line is shown when
    // its slot's skill is the learned one.
    if (SkillNodeRef lines = SkillFind(root, "player_skill_line_all")) {
        for (int t = 0, s = 0; t < kTiersPerPage; ++t) {
            const int skill = firstId + s;
            SkillShow(SkillFind(lines, kSkillLines[s]), learned[t] == skill);
            if (!IsSingleTier(t)) {
                SkillShow(SkillFind(lines, kSkillLines[s + 1]), learned[t] == skill + 1);
            }
            s += IsSingleTier(t) ? 1 : 2;
        }
    }
}

void GameManager::OpenPlayerSkillPopup(uint32_t uiId, int tier, int skillId, int cost) {
    SkillNodeRef root = Action::OpenUIFileById(uiId, false);
    // The choice is stored before the checks, so these members hold the newest request even if the
    // layout didn't open or the skill is unknown.
    m_skillLearnSkillId = skillId;
    m_skillLearnTier = tier;
    m_skillLearnCost = cost;
    const GPMDBSkillTemplate* skill =
        GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(skillId));
    if (!root || skill == nullptr) {
        return;
    }
    SkillSetText(SkillFind(root, "player_skill_learn_name"), SkillUIText("!sub_t1") + skill->GetName());
    // The free layout has no price to show, so the button text is set for the ruby layout alone.
    if (uiId == kRubyLearnUIId) {
        SkillSetText(SkillFind(root, "btn_skilltree_ruby_learn_txt"),
                     SkillUIText("!button1_yes") + std::to_string(cost));
    }
    if (SkillNodeRef icon = SkillFind(root, "player_skill_learn_icon")) {
        // The icon has the same inner nodes as a slot of the tree, so the lock and the dimmed
        // picture must be hidden and the button disabled.
        SkillShow(SkillFind(icon, "icon_player_skill_lock"), false);
        if (SkillNodeRef button = SkillFind(icon, "btn_player_skill")) {
            button->SetFlag(UINode::kFlagDisabled, true);
        }
        SkillShow(SkillFind(icon, "icon_player_skill_unchecked"), false);
        if (SkillNodeRef checked = SkillFind(icon, "icon_player_skill_checked")) {
            if (UIIcon* view = SkillIconOf(checked)) {
                view->SetIconSheet(kSkillTreeSheet, 8, 8);
                view->SetIcon(skill->GetIconID());
            }
            SkillShow(checked, true);
        }
    }
}

void GameManager::OpenPlayerSkillRubyLearnPopup(int tier, int skillId) {
    // The cost is indexed over both pages, so the tier must be 0 to 13 and not the place within
    // the page; any other tier gives a cost of 0.
    OpenPlayerSkillPopup(kRubyLearnUIId, tier, skillId, GetPlayerSkillLearnCost(tier));
}

void GameManager::OpenPlayerSkillLearnPopup(int tier, int skillId) {
    OpenPlayerSkillPopup(kFreeLearnUIId, tier, skillId, 0);
}

} // namespace Game
