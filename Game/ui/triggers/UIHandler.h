#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Rectangle.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <string>

class GCHero;
class GPHero;
class GPItem;
class GPMDBHeroEnchantTemplate;
class GPMDBHeroUpgradeTemplate;
class GPMoveObject;

namespace Game {

class GameManager;
class SceneEffect;
class UINode;
class UIView;

// The game's UI action handler: what a touched node's action and a view's content request end in. The
// object itself keeps the few values those operations share from one touch to the next (login guards,
// the open hero-book page, the chat channel entry, one selection effect) and splits action texts into
// their parameter lines. Main thread only.
class UIHandler {
public:
    static constexpr int kHeroBookFirstLevel = 30;

    UIHandler();
    ~UIHandler();
    UIHandler(const UIHandler&) = default;
    UIHandler& operator=(const UIHandler&) = default;

    void Reset();

    // The parameter lines of an action text (one byte per character): separated by CR LF only, empty
    // lines kept, ending before a line that begins with '&' (a chained command the caller handles).
    static Engine::ArrayOf<std::string> SplitActionLines(const std::string& text);

    // A touched node's action: the node-name triggers, then the action commands. Always handled.
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text);
    // The fixed action of the node's whole name, run before its action commands. False without a node
    // or name, and for "b" names neither button chain knows; true otherwise.
    bool OnTriggerActionByNodeName(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                   const std::basic_string<unsigned int>& text);
    // The two button trigger chains of the "b" names: true when the name was theirs (its action ran).
    bool OnTriggerActionByNodeName_b(Engine::WeakPointerTo<UINode> node);
    bool OnTriggerActionByNodeName_b_2(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text);
    // The node's action text: its commands, dispatched by their first letter.
    bool ExecuteActionCommand(Engine::WeakPointerTo<UINode> node, const std::string& command,
                              const std::basic_string<unsigned int>& text);
    // A view asks for its content, filled by its node's name.
    void OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> view, bool afterLoad);
    // A node left the screen: the log-out dialog's going clears its pending mark.
    void OnUINodeUnloaded(Engine::WeakPointerTo<UINode> node);
    // The logout answer: after the player's own log-out, back to the login with the flags cleared.
    void FinishLogout();
    // The item detail panel: name, last-upgrade and cannot-wear marks, icon, stat lines, the comparison
    // with the item the selected hero wears in that slot, the new badge and the enchant/upgrade buttons.
    // `flag` non-zero: the item is new. An unknown template leaves the panel untouched.
    void FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag, int itemLevel);
    // The same for a list's rows, with the hero list's selected hero looked up once for the whole list.
    void FillItemInfo(const Engine::PointerTo<UINode>& panel, int itemTemplateId, int flag, int itemLevel,
                      const GCHero* selectedHero);

    // The hero evolution popup: the three forms of the hero's line and the upgrade sources of the first two.
    void FillHeroEvolutionInfo(const Engine::PointerTo<UINode>& popup, uint32_t heroTemplateId);
    // One of the six slot groups ("item_w1" ... "item_a2") of a hero panel: icon, grade, enchant mark, edge.
    static void FillEquipSlot(const Engine::PointerTo<UINode>& panel, uint32_t itemTemplateId, int slot,
                              int level);
    // The hero-book page of a template; level -1 means `heroBookLevel`; bit 0 of `skipModels` leaves the 3D
    // models alone; a null hero shows a temporary hero at that level and `heroBookEnchant`.
    void FillHeroBookPage(const Engine::PointerTo<UINode>& page, uint32_t heroTemplateId, int level,
                          int skipModels, GPMoveObject* hero);
    void FillHeroBookPageWithCostume(const Engine::PointerTo<UINode>& page, uint32_t heroTemplateId,
                                     int costumeId, int level, int skipModels, GPMoveObject* hero);
    void FillHeroBookPageFromHero(const Engine::PointerTo<UINode>& page, GPMoveObject* hero, int skipModels);
    // The name-and-stats block of a hero record, costume bonuses added.
    static void FillHeroNameAndStats(const Engine::PointerTo<UINode>& page, const GPMoveObject* hero);

    // The hero detail popup of a hero of the pool; deckMode 0 current deck, 1 deck 4, 2 deck 5, 4 deck 3,
    // other values no party button. An empty root, unknown uid or missing template change nothing.
    void FillHeroDetail(const Engine::PointerTo<UINode>& root, uint64_t heroUid, int deckMode,
                        bool loadPortrait);
    // "item_upgrade_1_4" for levels 1..4, "item_upgrade_5" from 5; both hidden without an item or at 0;
    // nothing unless both marks are under the node.
    static void SetItemUpgradeMarks(const Engine::PointerTo<UINode>& node, const GPItem* item);
    // Shows the node and, after a first placed node, moves it to start where the cursor ends; the cursor
    // becomes the node's rectangle.
    static void PlaceNodeAfter(Engine::Rectangle<float, true>& cursor, const Engine::PointerTo<UINode>& node);

    // The hero detail with custom equipment: header, locks, slot icons, the selection effect of
    // `selectedEquipSlot`, the selected item's panel, sub-item marks and the four detail rows.
    void FillHeroDetailCustomEquip(const Engine::PointerTo<UINode>& root, uint64_t heroUid);
    // The panel nodes of the selected item, in this order.
    static constexpr int kSelectedItemPanelNodeCount = 11;
    static const char* const kSelectedItemPanelNodes[kSelectedItemPanelNodeCount];
    using SelectedItemPanelNodes = Engine::PointerTo<UINode>[kSelectedItemPanelNodeCount];
    // The selected item's panel and its buttons (searched under the root's parent); any panel node
    // missing: nothing changes.
    void FillCustomEquipSelectedItemPanel(const Engine::PointerTo<UINode>& root, const GPHero* hero,
                                          const SelectedItemPanelNodes& panel);
    // Hides "enchant_+1".."5" in the group and shows "enchant_+<level>" when the layout has it.
    static void SetEnchantMarks(const Engine::PointerTo<UINode>& group, int level);
    // "img_grade_star_01".."<highest>" in the group: the grade's shown, the others hidden.
    static void SetGradeStars(const Engine::PointerTo<UINode>& group, int grade, int highestStar);

    // Tooltip placement beside an anchor, held inside the screen's left edge (x) and bottom edge (y).
    static void PlaceTooltipX(const Engine::PointerTo<UINode>& anchor,
                              const Engine::PointerTo<UINode>& tooltip, bool useContentRect, int forceRight,
                              float contentWidth);
    static void PlaceTooltipY(const Engine::PointerTo<UINode>& anchor,
                              const Engine::PointerTo<UINode>& tooltip, bool useContentRect,
                              bool useScreenRect, float contentHeight);
    // A player-skill button: the learn popups for a skill not chosen in its row, the tooltip for the
    // chosen one. Always true.
    bool OnPlayerSkillTouched(const Engine::PointerTo<UINode>& node);
    void ShowPlayerSkillTooltip(const Engine::PointerTo<UINode>& node, int skillId);

    // The enchant screen's target (the hero list's selection) and material (the enchant list's last filled
    // slot), each written when its out pointer is given; the enchant record of the pair or null.
    const GPMDBHeroEnchantTemplate* FindEnchantHeroViews(GPMoveObject** target, GPMoveObject** material);
    // The same heroes; the upgrade record of the target's template, null without a target.
    const GPMDBHeroUpgradeTemplate* FindUpgradeHeroViews(GPMoveObject** target, GPMoveObject** material);

    // Action commands: the letter handlers the dispatcher hands a command to by its first byte. Each runs
    // the command its tables hold for the whole name, then the '&' chain; always true.
    bool ExecuteActionCommand_A(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_B(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_C(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_D(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_E(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_F(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_G(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_H(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_I(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_K(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_L(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_M(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_N(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_O(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_P(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_Q(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_R(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_S(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_T(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_U(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    bool ExecuteActionCommand_W(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                const std::basic_string<unsigned int>& text);
    // View content fills: one per first letter of the node name, further members of a chain numbered.
    // The dispatch calls them in chain order; each acts only on the names of its own letter.
    void OnUIViewContentUpdateNeeded_a(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_c(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_d(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_e(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_f(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_g(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_h(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_2(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_3(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_4(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_5(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_6(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_7(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_i_8(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_k(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_l(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_m(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_n(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_n_2(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_n_3(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_p(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_q(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_r(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_s(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_s_2(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_s_3(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_s_4(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_2(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_3(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_4(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_5(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_6(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_7(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_8(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_9(Engine::WeakPointerTo<UIView> view, bool onLoad);
    void OnUIViewContentUpdateNeeded_t_10(Engine::WeakPointerTo<UIView> view, bool onLoad);

    uint8_t loginBusy = 0;
    uint8_t logoutPending = 0;
    uint8_t guestTestChosen = 0;
    uint8_t guestBusy = 0;
    Engine::PointerTo<SceneEffect> selectionEffect;
    // Not owned.
    GameManager* gameManager = nullptr;
    int32_t heroBookLevel = kHeroBookFirstLevel;
    int32_t heroBookEnchant = 0;
    Engine::PointerTo<UINode> heroBookNode;
    uint32_t heroBookHeroID = 0;
    uint8_t channelInputPending = 0;
    // The brand animation on the title has ended; the title play waits for it.
    uint8_t titleReady = 0;
};

} // namespace Game
