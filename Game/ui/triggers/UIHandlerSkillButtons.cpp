// Skill tree pages, battle skill buttons, deck formations and the skill preview of the continuation chain.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPSkillCoolTime.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIRadioButton.h"
#include "engine/ui/UISceneView.h"

#include <string>

namespace Game {

// Handlers for the skill tree, battle skills, formations and skill preview, which turn button
// presses into local packets and view updates. The skill tree opens on the page of the last filled
// slot, and formation changes go out as packet 821 for a deck that depends on the edit mode or the
// user. In the skill buttons the order of the checks matters: the arena refuses first, then a
// running preview plays the skill between its two units, and only then is a battle skill reserved
// or taken back. GameManager holds what must outlast a press, such as the tree page, the preview
// hero and the wildcard flag.
int SkillTreePageOf(const uint32_t* slots, int count) {
    int last = 0;
    // The scan stops at the first empty slot, so skills behind a gap don't count. With no skill at
    // all, last stays 0 and page 0 results.
    for (int slot = 0; slot < count && slots[slot] >= 1; ++slot) {
        last = slot;
    }
    // A page holds seven slots: seven filled slots give last = 6 and page 0, an eighth gives last
    // = 7 and page 1.
    return last / 7;
}

// Maps a deck edit mode to the deck index that packet 821 takes. Mode 0 means the user's current
// deck, or 0 without a user; modes 1, 2 and 4 have the fixed decks 4, 5 and 3. Any other mode
// gives -1, on which SetFormation sends no packet.
int DeckOfDeckMode(int deckMode) {
    switch (deckMode) {
    case 0: {
        const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
        return user != nullptr ? user->GetCurrentDeckIndex() : 0;
    }
    case 1:
        return 4;
    case 2:
        return 5;
    case 4:
        return 3;
    default:
        return -1;
    }
}

namespace ButtonBody {

namespace {

using ManagerViews::Find;
using ManagerViews::NodeRef;

constexpr int kSkillTreeLevel = 10;
// Two pages of seven; this must agree with the divisor in SkillTreePageOf.
constexpr int kSkillTreeSlots = 14;
constexpr uint32_t kSkillTreePage0UIId = 149;
constexpr uint32_t kSkillTreePage1UIId = 150;
constexpr uint32_t kHeroInfoUIId = 380;
constexpr uint32_t kArenaPlay = 11;

bool IsShown(const NodeRef& node) {
    return node && !node->HasFlag(UINode::kFlagHidden);
}

// The layout opens first, and the view update then fills in the given page.
void OpenSkillTreePage(int page) {
    Action::OpenUIFileById(page == 0 ? kSkillTreePage0UIId : kSkillTreePage1UIId, false);
    GameManager::GetInstance().UpdatePlayerSkillView(page);
}

void EnterSkillPreview(uint32_t heroTemplateId) {
    // The hero id is stored before the hero is added; SkillPreviewExit sets it back to 0 before it
    // leaves the preview.
    GameManager::GetInstance().SetSkillPreviewHeroId(heroTemplateId);
    Action::AddSkillPreviewHero(heroTemplateId);
}

// The two units of the user's skill preview, the hero and its dummy; false when either is missing.
bool PreviewPair(GPMoveObject*& hero, GPMoveObject*& target) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Both outputs are written even when the result is false, and one of them may then be set
    // while the other is null. Callers must go by the return value.
    hero = user != nullptr ? user->GetGuestHero() : nullptr;
    target = user != nullptr ? user->GetGuestUnit() : nullptr;
    return hero != nullptr && target != nullptr;
}

// A demonstration starts: the preview group hides on its next fill, until the unit is back to idle.
void MarkSkillUsed() {
    GameManager::GetInstance().SetSkillPreviewPlaying(true);
}

// The battle screen's hero skill button: reserve the skill of the touched hero's slot, or take it back.
void HeroSkillButton(const Node& node, int skill) {
    GameManager& manager = GameManager::GetInstance();
    if (PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaPlay) {
        // The arena's heroes fight on their own: the tooltip says so.
        manager.ShowBattleTooltip(ManagerViews::UIText(
            manager.GetArenaModel().IsFriendBattle() ? "arena_friend_skill_fail" : "arena_skill_fail"));
        return;
    }
    // The skill preview has no server: the client works the skill's result out itself.
    GPMoveObject* previewHero = nullptr;
    GPMoveObject* previewTarget = nullptr;
    // Having both preview units is what tells a preview from a battle here. The skill runs on them
    // directly, with no deck slot or cooldown entry consulted.
    if (PreviewPair(previewHero, previewTarget)) {
        PostLocalPacket610(previewHero, previewTarget, skill);
        MarkSkillUsed();
        return;
    }
    // While the skill tooltip is visible, the press does nothing; Wildcard keeps the same rule.
    if (IsShown(node->FindNearestNode("battlefield_skill_tooltip", true, nullptr))) {
        return;
    }
    int slot = 0;
    // The slot comes from the name of the button itself or of one of its ancestors. For a button
    // under player_skill03, the walks for 01 and 02 reach the top without a match and the third
    // sets slot to 3. The break leaves only the inner loop; the slot == 0 condition ends the outer
    // one.
    for (int n = 1; n <= 5 && slot == 0; ++n) {
        const std::string name = "player_skill0" + std::to_string(n);
        for (const UINode* up = node.Get(); up != nullptr; up = up->GetParent().Get()) {
            if (up->GetName() == name) {
                slot = n;
                break;
            }
        }
    }
    GPMoveObject* hero = manager.GetCurrentDeckHero(slot);
    if (hero == nullptr) {
        return;
    }
    // Skills count from 1 but cooldown entries from 0, so skill 2 reads entry 1. An entry whose
    // skill id is 0 is treated below like a missing one.
    const GPSkillCoolTime* cooldown = hero->GetSkillCoolTime()->GetEntry(skill - 1);
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
    if (cooldown != nullptr && cooldown->GetSkillID() != 0 && heroTemplate != nullptr) {
        const uint32_t skillId =
            skill == 1 ? heroTemplate->GetActiveSkillID1() : heroTemplate->GetActiveSkillID2();
        if (GPMDBManager::GetInstance().FindSkillTemplate(skillId) != nullptr) {
            GCGame* game = GCClientManager::GetInstance().GetStageState();
            // A second press undoes the first: a skill already reserved for this hero is removed
            // and the view refreshed, otherwise packet 580 asks for it.
            if (game->IsSkillReserved(hero->GetUID(), static_cast<int32_t>(skillId))) {
                game->RemoveReservedSkill(hero->GetUID(), static_cast<int32_t>(skillId));
                RefreshUIViewContents(false);
            } else {
                PostLocalPacket580(hero->GetUID(), skillId);
            }
        }
    }
    // The click effect stands outside the checks above, so it also plays when the hero has no
    // usable skill in that slot.
    const NodeRef effect = node->FindNearestNode(
        skill == 1 ? "icon_skill01_click_eff" : "icon_skill02_click_eff", true, nullptr);
    if (UISceneView* view = ManagerViews::ViewOf<UISceneView>(effect)) {
        Action::PlaySceneViewEffect(Engine::PointerTo<UISceneView>(view), "eff/3010.vym",
                                    Engine::Vector3<float>(0.0f, 0.0f, 0.0f), false, false, true, false,
                                    1.0f);
    }
}

// Pairs a formation radio button's node name with the number that packet 821 carries for it.
struct FormationButton {
    const char* name;
    uint32_t formation;
};

} // namespace

void SkillTree(UIHandler&, const Node&, const Text&) {
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // Players below level 10 get a message box instead of the tree.
    if (user->GetLevel() < kSkillTreeLevel) {
        manager.ShowMessageBox(403, "System", "new_tuto_ment_e_12");
        return;
    }
    uint32_t slots[kSkillTreeSlots];
    for (int slot = 0; slot < kSkillTreeSlots; ++slot) {
        // Slots are read from the preset the user has active, so the opening page can differ
        // between presets.
        slots[slot] = user->GetPlayerSkill(user->GetSkillPresetIndex(), slot);
    }
    const int page = SkillTreePageOf(slots, kSkillTreeSlots);
    // The page is stored before the layout opens, because the two page buttons work out their
    // target from it.
    manager.SetSkillTreePage(page);
    OpenSkillTreePage(page);
}

void SkillTreeExtension(UIHandler&, const Node& node, const Text&) {
    // With page 0 stored, the view is filled for page 1. The layout that holds the pressed button
    // is closed before the other one opens.
    const int page = GameManager::GetInstance().GetSkillTreePage() == 0 ? 1 : 0;
    Action::CloseUIFile(node);
    Action::OpenUIFileById(kSkillTreePage1UIId, false);
    GameManager::GetInstance().UpdatePlayerSkillView(page);
}

void SkillTreePre(UIHandler&, const Node& node, const Text&) {
    // The way back: with page 1 stored, the view is filled for page 0.
    const int page = GameManager::GetInstance().GetSkillTreePage() > 0 ? 0 : 1;
    Action::CloseUIFile(node);
    Action::OpenUIFileById(kSkillTreePage0UIId, false);
    GameManager::GetInstance().UpdatePlayerSkillView(page);
}

void Formation(UIHandler&, const Node& node, const Text&) {
    // Each shown button gives way to the next formation of the cycle, which the battle deck takes.
    static const struct {
        const char* shown;
        const char* next;
        uint32_t formation;
    } kCycle[] = {
        {"btn_formation_4x1", "btn_formation_2x3", 2},
        {"btn_formation_1x4", "btn_formation_4x1", 3},
        {"btn_formation_3x2", "btn_formation_1x4", 4},
        {"btn_formation_2x3", "btn_formation_3x2", 1},
    };
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    for (const auto& step : kCycle) {
        // The visible button is the only record of the current step. The cycle runs 4x1, 2x3, 3x2,
        // 1x4 and back to 4x1; if none of the four is shown, nothing happens.
        const NodeRef shown = Find(node, step.shown);
        if (!IsShown(shown)) {
            continue;
        }
        ManagerViews::Show(shown, false);
        ManagerViews::Show(Find(node, step.next), true);
        PostLocalPacket821(user != nullptr ? user->GetCurrentDeckIndex() : 0, step.formation);
        // Leaving here is essential. The button just made visible is the shown one of another row,
        // so going on could step twice: 4x1 would show 2x3, and the last row would then turn that
        // into 3x2.
        return;
    }
}

void SkillPreviewExit(UIHandler&, const Node&, const Text&) {
    GameManager::GetInstance().SetSkillPreviewHeroId(0);
    Action::ExitSkillPreview();
}

void Wildcard(UIHandler&, const Node& node, const Text&) {
    if (IsShown(node->FindNearestNode("battlefield_skill_tooltip", true, nullptr))) {
        return;
    }
    const NodeRef wildcard = Find(ManagerViews::SceneRoot(), "wildcard_00");
    if (!wildcard) {
        return;
    }
    const NodeRef reserve = Find(wildcard, "wildcard_reserve");
    // A reference into the chain fields, so the new state is kept for the next press. The packet,
    // the flag and the wildcard_reserve mark change together and must stay in step.
    uint8_t& flag = GameManager::GetInstance().GetButtonChainFields().wildCardReserved;
    if (flag == 0) {
        PostLocalPacket3555();
        flag = 1;
        ManagerViews::Show(reserve, true);
    } else {
        PostLocalPacket3556();
        flag = 0;
        ManagerViews::Show(reserve, false);
    }
}

void Skill01(UIHandler&, const Node& node, const Text&) {
    HeroSkillButton(node, 1);
}

void Skill02(UIHandler&, const Node& node, const Text&) {
    HeroSkillButton(node, 2);
}

namespace {

// The preview's plain attack (500) and critical attack (520) between its two units.
void PreviewAttack(int kind) {
    GPMoveObject* hero = nullptr;
    GPMoveObject* target = nullptr;
    // Without both preview units, no packet is posted and the preview isn't marked as playing.
    if (PreviewPair(hero, target)) {
        PostLocalPacket520(hero, target, kind);
        MarkSkillUsed();
    }
}

} // namespace

void Skill03(UIHandler&, const Node&, const Text&) {
    PreviewAttack(1);
}

void Skill04(UIHandler&, const Node&, const Text&) {
    PreviewAttack(2);
}

void SetFormation(UIHandler&, const Node&, const Text&) {
    static const FormationButton kButtons[] = {
        {"btn_formation_selection_4x1", 4},
        {"btn_formation_selection_3x2", 2},
        {"btn_formation_selection_2x3", 1},
        {"btn_formation_selection_1x4", 3},
    };
    const NodeRef root = ManagerViews::SceneRoot();
    // The deck comes from the edit mode, not from the user's current deck alone, since this screen
    // also edits the fixed decks.
    const int deck = DeckOfDeckMode(GameManager::GetInstance().GetDeckEditMode());
    for (const FormationButton& button : kButtons) {
        const NodeRef radio = Find(root, button.name);
        // The first checked radio decides. With a deck of -1 the choice is dropped, but the view
        // is still refreshed below.
        if (radio && radio->HasFlag(UINode::kFlagChecked)) {
            if (deck >= 0) {
                PostLocalPacket821(deck, button.formation);
            }
            break;
        }
    }
    RefreshUIViewContents(false);
}

void SetFormationCancel(UIHandler&, const Node&, const Text&) {
    const NodeRef root = ManagerViews::SceneRoot();
    // The order matters: formation f sits at index f - 1, so 2x3 is 1, 3x2 is 2, 1x4 is 3 and 4x1
    // is 4, matching the numbers in SetFormation.
    const NodeRef radios[4] = {
        Find(root, "btn_formation_selection_2x3"), Find(root, "btn_formation_selection_3x2"),
        Find(root, "btn_formation_selection_1x4"), Find(root, "btn_formation_selection_4x1")};
    for (const NodeRef& radio : radios) {
        // All four buttons must be present before any of them is selected.
        if (!radio) {
            return;
        }
    }
    // Cancelling puts the radios back to the formation the edited deck has. A mode without a case
    // keeps 1 and selects 2x3.
    uint32_t formation = 1;
    switch (GameManager::GetInstance().GetDeckEditMode()) {
    case 0:
        formation = GetCurrentDeckFormation();
        break;
    case 1:
        formation = GetRaidDeck1Formation();
        break;
    case 2:
        formation = GetRaidDeck2Formation();
        break;
    case 4:
        formation = GetArenaDeckFormation();
        break;
    default:
        break;
    }
    // Guards the array index: the value is unsigned, so a formation of 0 would wrap to a huge
    // index after the subtraction.
    if (formation >= 1 && formation <= 4) {
        if (UIRadioButton* radio = ManagerViews::ViewOf<UIRadioButton>(radios[formation - 1])) {
            radio->Select();
        }
    }
}

void SkillFreeview(UIHandler& handler, const Node&, const Text&) {
    EnterSkillPreview(handler.heroBookHeroID);
}

void GetInfo(UIHandler& handler, const Node&, const Text&) {
    // The template is checked before the popup opens, so an unknown hero doesn't bring up an empty
    // one.
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(handler.heroBookHeroID);
    if (hero == nullptr) {
        return;
    }
    const NodeRef root = Action::OpenUIFileById(kHeroInfoUIId, false);
    if (const NodeRef info = Find(root, "txt_get_hero_info")) {
        info->SetText(Engine::UTF8ToU32String(hero->GetDescription()));
    }
}

void SkillFreeviewCard(UIHandler&, const Node&, const Text&) {
    const Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    // Without the card list or a selected card there is no hero, and the preview isn't entered.
    const GCHero* hero = list ? list->GetSelectedHero() : nullptr;
    if (hero != nullptr) {
        EnterSkillPreview(hero->GetTemplateID());
    }
}

} // namespace ButtonBody
} // namespace Game
