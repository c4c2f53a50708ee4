// Hero skill, job and card item tooltips: the hero card, the friend hero card, the hero portrait and the
// battle screen's skill buttons.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TooltipDisplaySteps.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"

#include <cstring>
#include <optional>
#include <string>

namespace Game {

namespace {

using HeroTipNode = Engine::PointerTo<UINode>;
using HeroTipText = std::basic_string<unsigned int>;

// The friend hero whose detail is open; none when the stored index lies outside the loaded views.
std::optional<GPPacketDataDeckHero> SelectedFriendHero() {
    const auto* bytes = GameManager::GetInstance().GetFriendState().GetSelectedHeroView();
    if (bytes == nullptr) {
        return std::nullopt;
    }
    GPPacketDataDeckHero hero;
    // Copies the raw bytes into a record of its own, so the result no longer depends on the stored
    // view. The view must hold at least kSize bytes.
    std::memcpy(hero.GetBytes(), bytes->data(), GPPacketDataDeckHero::kSize);
    return hero;
}

// Slots 1 and 2 are the active skills and 3 is the first passive one; any other slot yields id 0
// and so null. A null hero is accepted, which lets callers pass a template lookup straight in.
const GPMDBSkillTemplate* SkillOfTemplate(const GPMDBHeroTemplateS* hero, int skillSlot) {
    if (hero == nullptr) {
        return nullptr;
    }
    const uint32_t id = skillSlot == 1   ? hero->GetActiveSkillID1()
                        : skillSlot == 2 ? hero->GetActiveSkillID2()
                        : skillSlot == 3 ? hero->GetPassiveSkillID1()
                                         : 0;
    return id != 0 ? GPMDBManager::GetInstance().FindSkillTemplate(id) : nullptr;
}

template <int Slot> void CardSkill(UIHandler&, const HeroTipNode& node, const HeroTipText&) {
    GameManager::GetInstance().ShowSelectedHeroSkillTooltip(node, Slot);
}

template <int Slot> void FriendCardSkill(UIHandler&, const HeroTipNode& node, const HeroTipText&) {
    // With no friend hero available the press does nothing. Otherwise only the template id is
    // taken from the record.
    if (const std::optional<GPPacketDataDeckHero> hero = SelectedFriendHero()) {
        GameManager::GetInstance().ShowHeroSkillTooltip(node, hero->GetTemplateID(), Slot, true);
    }
}

// The hero portrait writes its template id into the three nodes' action texts.
template <int Slot> void PortraitSkill(UIHandler&, const HeroTipNode& node, const HeroTipText& text) {
    const HeroTipNode tooltip = node->FindNearestNode("information_tooltip", true, nullptr);
    if (!tooltip) {
        return;
    }
    // Comes before the lookups, so a failed one returns with this step already done and no new
    // text filled in.
    TooltipSteps::HideFirst(tooltip);
    // The hero comes from the node's action text, not from a selection: the text "1203" looks up
    // hero template 1203.
    const int heroId = Engine::StringToInt(Engine::WStringToString(text));
    const GPMDBSkillTemplate* skill =
        SkillOfTemplate(GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(heroId)), Slot);
    if (skill == nullptr) {
        return;
    }
    // The tooltip is placed only after it has been filled, and only when filling returned a view.
    if (UITooltip* view =
            TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(skill->GetDescription()))) {
        TooltipSteps::Place(node, tooltip, *view, false, false);
    }
}

constexpr const char* kDeckSlotNodes[] = {"player_skill01", "player_skill02", "player_skill03",
                                          "player_skill04", "player_skill05"};

// The battle screen's skill button: the deck hero of the slot above it, or the skill preview's hero. The
// tooltip keeps the place its layout gives it and grows to the left.
template <int Slot> void BattleSkill(UIHandler&, const HeroTipNode& node, const HeroTipText&) {
    // Zero means that no slot node was found above the button. The search stops at the first
    // match, and the slot is the array index plus one: below "player_skill03" it is 3.
    int deckSlot = 0;
    for (int i = 0; i < 5 && deckSlot == 0; ++i) {
        if (node->FindAncestor(kDeckSlotNodes[i])) {
            deckSlot = i + 1;
        }
    }
    const HeroTipNode tooltip = node->FindNearestNode("battlefield_skill_tooltip", true, nullptr);
    TooltipSteps::HideFirst(tooltip);
    GameManager& manager = GameManager::GetInstance();
    GPMDBManager& master = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = nullptr;
    // Without a deck hero in the slot the template stays null, and only the preview below can
    // still supply one.
    if (const GPMoveObject* deckHero = manager.GetCurrentDeckHero(deckSlot)) {
        hero = master.FindHeroTemplate(deckHero->GetTemplateID());
    }
    // The preview hero takes precedence over the deck hero. If its id has no template, the result
    // is null and no tooltip follows; the deck hero is not used as a fallback.
    if (manager.GetSkillPreviewHeroId() != 0) {
        hero = master.FindHeroTemplate(manager.GetSkillPreviewHeroId());
    }
    const GPMDBSkillTemplate* skill = SkillOfTemplate(hero, Slot);
    UITooltip* view = TooltipSteps::TooltipView(tooltip);
    // This one test covers every missing piece before it: no hero, no skill in the slot, or no
    // tooltip view.
    if (skill == nullptr || view == nullptr) {
        return;
    }
    // Set before the text is filled in, so the direction already applies when the tooltip appears.
    view->SetExtendLeft(true);
    TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(skill->GetDescription()));
}

// Null stands for a job outside 1 to 5, which CardJob turns into "Unknown.". A new job needs a
// case here and a matching UI text.
const char* JobTextKey(int job) {
    switch (job) {
    case 1:
        return "job_tooltip_melee";
    case 2:
        return "job_tooltip_magic";
    case 3:
        return "job_tooltip_tanker";
    case 4:
        return "job_tooltip_support";
    case 5:
        return "job_tooltip_hybrid";
    default:
        return nullptr;
    }
}

// Ignores the pressed node. The tooltip is searched from the root of the scene and the hero is the
// manager's selected one, so this works for the own card and not for a friend's.
void CardJob(UIHandler&, const HeroTipNode&, const HeroTipText&) {
    GameManager& manager = GameManager::GetInstance();
    Scene* scene = manager.GetScene().Get();
    const HeroTipNode root = scene != nullptr ? scene->GetUIRoot() : HeroTipNode();
    const HeroTipNode tooltip = root ? root->FindNode("card_tooltip", true) : HeroTipNode();
    if (!tooltip) {
        return;
    }
    TooltipSteps::HideFirst(tooltip);
    const GCHero* selected = manager.GetSelectedHero();
    // With no hero selected the lookup is made with id 0, and a null result ends the action below.
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(selected != nullptr ? selected->GetTemplateID() : 0);
    if (hero == nullptr) {
        return;
    }
    const char* key = JobTextKey(hero->GetJob());
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    // Three results are possible: "Unknown." for a job without a key, the localized text, or the
    // bare key when there is no resource manager.
    HeroTipText text = Engine::StringToU32String("Unknown.");
    if (key != nullptr) {
        text = resources != nullptr ? resources->GetUITextU32(key) : Engine::StringToU32String(key);
    }
    TooltipSteps::FillAndShow(tooltip, text);
}

// Own card: the selected hero's item in the slot (slots 4 and 5 are the "_slot2" names, 6 the fourth icon).
template <int Slot> void CardItem(UIHandler&, const HeroTipNode& node, const HeroTipText&) {
    GameManager::GetInstance().ShowEquipSlotTooltip(node, Slot);
}

// Names the manager method that shows the item. In the table below, slots 1, 2, 4 and 5 use
// Equipment, slot 3 uses Accessory and slot 6 uses SixthSlot.
enum class FriendItemRoutine { Equipment, Accessory, SixthSlot };

// Friend card: the friend hero's item id and signed level of the slot, passed on unchecked.
template <int Slot, FriendItemRoutine Routine>
void FriendCardItem(UIHandler&, const HeroTipNode& node, const HeroTipText&) {
    const std::optional<GPPacketDataDeckHero> hero = SelectedFriendHero();
    if (!hero) {
        return;
    }
    // Slots count from 1 and the record's arrays from 0, so slot 6 reads index 5. The id and the
    // level must use the same index to describe the same item.
    const uint32_t id = hero->GetValue(Slot - 1);
    const int level = hero->GetByte(Slot - 1);
    GameManager& manager = GameManager::GetInstance();
    // Routine is fixed at compile time, so each table entry takes one branch for good.
    switch (Routine) {
    case FriendItemRoutine::Equipment:
        manager.ShowEquipItemTooltip(node, id, level);
        break;
    case FriendItemRoutine::Accessory:
        manager.ShowAccessoryTooltip(node, id, level);
        break;
    case FriendItemRoutine::SixthSlot:
        manager.ShowSecondAccessoryTooltip(node, id, level);
        break;
    }
}

} // namespace

std::span<const NodeNameTrigger> HeroSkillTooltipTriggers() {
    // The number in a name is the skill slot in the template argument. The name's prefix decides
    // where the hero comes from: battle deck or preview, action text, own selection, or friend.
    static const NodeNameTrigger triggers[] = {
        {"touch_skill01", &BattleSkill<1>},
        {"touch_skill02", &BattleSkill<2>},
        {"touch_info_skill_01", &PortraitSkill<1>},
        {"touch_info_skill_02", &PortraitSkill<2>},
        {"touch_info_skill_03", &PortraitSkill<3>},
        {"touch_card_skill_01", &CardSkill<1>},
        {"touch_card_skill_02", &CardSkill<2>},
        {"touch_card_skill_03", &CardSkill<3>},
        {"touch_card_skill_01_friend", &FriendCardSkill<1>},
        {"touch_card_skill_02_friend", &FriendCardSkill<2>},
        {"touch_card_skill_03_friend", &FriendCardSkill<3>},
        {"touch_card_job", &CardJob},
    };
    return triggers;
}

std::span<const NodeNameTrigger> CardItemTooltipTriggers() {
    using enum FriendItemRoutine;
    // The second item of a kind sits three slots after the first: weapon names w1 and w2 are slots
    // 1 and 4, ar1 and ar2 are 2 and 5, a1 and a2 are 3 and 6. The own card's names follow the
    // same numbering.
    static const NodeNameTrigger triggers[] = {
        {"touch_card_item_01", &CardItem<1>},
        {"touch_card_item_01_slot2", &CardItem<4>},
        {"touch_card_item_02", &CardItem<2>},
        {"touch_card_item_02_slot2", &CardItem<5>},
        {"touch_card_item_03", &CardItem<3>},
        {"touch_card_item_04", &CardItem<6>},
        {"touch_card_item_w1_friend", &FriendCardItem<1, Equipment>},
        {"touch_card_item_w2_friend", &FriendCardItem<4, Equipment>},
        {"touch_card_item_ar1_friend", &FriendCardItem<2, Equipment>},
        {"touch_card_item_ar2_friend", &FriendCardItem<5, Equipment>},
        {"touch_card_item_a1_friend", &FriendCardItem<3, Accessory>},
        {"touch_card_item_a2_friend", &FriendCardItem<6, SixthSlot>},
    };
    return triggers;
}

} // namespace Game
