#pragma once

// The bodies of the button chains, listed by Game/ui/triggers/UIHandlerButtonChains.cpp. Each takes the
// touched node (present) and the action text the chain was given.

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

class UIHandler;
class UINode;

namespace ButtonBody {

using Text = std::basic_string<unsigned int>;
using Node = Engine::PointerTo<UINode>;

#define KELVARIN_BUTTON_BODY(name) void name(UIHandler& handler, const Node& node, const Text& text)

// Sound and custom background buttons.
KELVARIN_BUTTON_BODY(BgSoundDown);
KELVARIN_BUTTON_BODY(BgSoundUp);
KELVARIN_BUTTON_BODY(CustomBGM);
KELVARIN_BUTTON_BODY(CustomBG);

// Login, account and channel buttons.
KELVARIN_BUTTON_BODY(ServerConnection);
KELVARIN_BUTTON_BODY(Login);
KELVARIN_BUTTON_BODY(GuestLoginOk);
KELVARIN_BUTTON_BODY(GuestLoginOkTest);
KELVARIN_BUTTON_BODY(DeactivateAccountGame);
KELVARIN_BUTTON_BODY(DeactivateCancel);
KELVARIN_BUTTON_BODY(DeactivateLogin);
KELVARIN_BUTTON_BODY(LoginUsingOndriId);
KELVARIN_BUTTON_BODY(ChannelMove);
KELVARIN_BUTTON_BODY(ChannelGuildMove);
KELVARIN_BUTTON_BODY(PeltaLogin);
KELVARIN_BUTTON_BODY(MoorloLogin);
KELVARIN_BUTTON_BODY(DeactivateNo);
KELVARIN_BUTTON_BODY(OndriLogoutDone);
KELVARIN_BUTTON_BODY(AccountCreationCancel);

// Reward, attendance and tower buttons.
KELVARIN_BUTTON_BODY(GetReward);
KELVARIN_BUTTON_BODY(TowerSelection);
KELVARIN_BUTTON_BODY(ReceiveAttain);
KELVARIN_BUTTON_BODY(RaidRewardReceive);
KELVARIN_BUTTON_BODY(AttendanceCheck);

// Hero selection buttons.
KELVARIN_BUTTON_BODY(SelectHero);
KELVARIN_BUTTON_BODY(SelectHeroLimit);
KELVARIN_BUTTON_BODY(SelectHeroLuckyBox);
KELVARIN_BUTTON_BODY(SelectHeroLimitReq);
KELVARIN_BUTTON_BODY(SelectHeroLuckyBoxReq);
KELVARIN_BUTTON_BODY(SelectHeroEventBoxReq);
KELVARIN_BUTTON_BODY(CloseRaid);
KELVARIN_BUTTON_BODY(SelectHeroReq);
KELVARIN_BUTTON_BODY(SelectHeroQuestReq);
KELVARIN_BUTTON_BODY(SelectHeroQuestReward);

// Equipment slot buttons.
KELVARIN_BUTTON_BODY(Equip);
KELVARIN_BUTTON_BODY(SlotEquip1);
KELVARIN_BUTTON_BODY(SlotEquip2);
KELVARIN_BUTTON_BODY(CardItem01);
KELVARIN_BUTTON_BODY(CardItem02);
KELVARIN_BUTTON_BODY(CardItem01Slot2);
KELVARIN_BUTTON_BODY(CardItem02Slot2);
KELVARIN_BUTTON_BODY(InfoIcon3Slot1);
KELVARIN_BUTTON_BODY(InfoIcon4);

// Item upgrade buttons.
KELVARIN_BUTTON_BODY(UpgradeItemReq);
KELVARIN_BUTTON_BODY(EvolutionUpgrade);
KELVARIN_BUTTON_BODY(ItemUpgrade);
KELVARIN_BUTTON_BODY(WeaponUpgradeType1);
KELVARIN_BUTTON_BODY(ArmorUpgradeType1);

// Item enchant buttons.
KELVARIN_BUTTON_BODY(ItemEnchant);
KELVARIN_BUTTON_BODY(EnchantItemReq);
KELVARIN_BUTTON_BODY(EnchantItem);
KELVARIN_BUTTON_BODY(WeaponEnchantType1);
KELVARIN_BUTTON_BODY(CardDetailClose);
KELVARIN_BUTTON_BODY(ArmorEnchantType1);
KELVARIN_BUTTON_BODY(HeroLimitClose);
KELVARIN_BUTTON_BODY(HeroUpgradeClose);

// Hero growth buttons.
KELVARIN_BUTTON_BODY(Enchant04);
KELVARIN_BUTTON_BODY(Enchant00);
KELVARIN_BUTTON_BODY(Enchant01Check);
KELVARIN_BUTTON_BODY(Enchant01);
KELVARIN_BUTTON_BODY(Enchant02);
KELVARIN_BUTTON_BODY(Enchant03);
KELVARIN_BUTTON_BODY(SlotWeapon);
KELVARIN_BUTTON_BODY(SlotArmor);
KELVARIN_BUTTON_BODY(EnchantExecute04);
KELVARIN_BUTTON_BODY(EnchantExecute);
KELVARIN_BUTTON_BODY(EnchantExecute01);
KELVARIN_BUTTON_BODY(EnchantExecute02);
KELVARIN_BUTTON_BODY(EnchantExecute03);

// Village, formation and dungeon buttons.
KELVARIN_BUTTON_BODY(VillageAgain);
KELVARIN_BUTTON_BODY(WorldMapAgain);
KELVARIN_BUTTON_BODY(RecommendFormation);
KELVARIN_BUTTON_BODY(UpgradeFormation);
KELVARIN_BUTTON_BODY(EnchantFormation01);
KELVARIN_BUTTON_BODY(EnchantFormation02);
KELVARIN_BUTTON_BODY(EnchantFormation03);
KELVARIN_BUTTON_BODY(EnchantFormation04);
KELVARIN_BUTTON_BODY(GoToVillageEnchant);
KELVARIN_BUTTON_BODY(WeekEasy);
KELVARIN_BUTTON_BODY(WeekNormal);
KELVARIN_BUTTON_BODY(HeroEvolInfoClose);
KELVARIN_BUTTON_BODY(WeekHard);
KELVARIN_BUTTON_BODY(WeekLegend);
KELVARIN_BUTTON_BODY(RetryOpenPopup);
KELVARIN_BUTTON_BODY(WeekRejoin);

// Skill tree buttons.
KELVARIN_BUTTON_BODY(SkillTreeLearn);
KELVARIN_BUTTON_BODY(SkillTreeRubyLearn);
KELVARIN_BUTTON_BODY(SkillTreeRubyRealLearn);
KELVARIN_BUTTON_BODY(CloseSkillTree);
KELVARIN_BUTTON_BODY(PlayerSkill);

// Skill tree pages, battle skills, formations and the skill preview.
KELVARIN_BUTTON_BODY(SkillTree);
KELVARIN_BUTTON_BODY(SkillTreeExtension);
KELVARIN_BUTTON_BODY(SkillTreePre);
KELVARIN_BUTTON_BODY(Formation);
KELVARIN_BUTTON_BODY(SkillPreviewExit);
KELVARIN_BUTTON_BODY(Wildcard);
KELVARIN_BUTTON_BODY(Skill01);
KELVARIN_BUTTON_BODY(Skill02);
KELVARIN_BUTTON_BODY(Skill03);
KELVARIN_BUTTON_BODY(Skill04);
KELVARIN_BUTTON_BODY(SetFormation);
KELVARIN_BUTTON_BODY(SetFormationCancel);
KELVARIN_BUTTON_BODY(SkillFreeview);
KELVARIN_BUTTON_BODY(GetInfo);
KELVARIN_BUTTON_BODY(SkillFreeviewCard);

// Dungeon, book, inventory, mail paging, raid and gift buttons.
KELVARIN_BUTTON_BODY(RetryWeekDungeon);
KELVARIN_BUTTON_BODY(DayDungeon);
KELVARIN_BUTTON_BODY(OpenItemBook);
KELVARIN_BUTTON_BODY(OpenHeroBook);
KELVARIN_BUTTON_BODY(StageInventoryFull);
KELVARIN_BUTTON_BODY(StageInventoryFullClose);
KELVARIN_BUTTON_BODY(HeroBook);
KELVARIN_BUTTON_BODY(PageBefore);
KELVARIN_BUTTON_BODY(PageNext);
KELVARIN_BUTTON_BODY(BigBoss);
KELVARIN_BUTTON_BODY(RaidRefresh);
KELVARIN_BUTTON_BODY(UIClose);
KELVARIN_BUTTON_BODY(CreationMarkYes);
KELVARIN_BUTTON_BODY(CreationMarkNo);
KELVARIN_BUTTON_BODY(FriendPresentSend);
KELVARIN_BUTTON_BODY(RaidOverEnter);
KELVARIN_BUTTON_BODY(OndriGift);

// Third chain: tower friends, item evolution, updates and sharing.
KELVARIN_BUTTON_BODY(LimitTowerIcon);
KELVARIN_BUTTON_BODY(WeaponEvolutionUpgradeType1);
KELVARIN_BUTTON_BODY(ItemEvolutionUpgrade);
KELVARIN_BUTTON_BODY(EvolutionUpgradeItem);
KELVARIN_BUTTON_BODY(ItemSpecialUpgrade);
KELVARIN_BUTTON_BODY(RecommendTeam);
KELVARIN_BUTTON_BODY(BoastToFriend);
KELVARIN_BUTTON_BODY(BoastToFeed);
KELVARIN_BUTTON_BODY(CloseHeroControl);
KELVARIN_BUTTON_BODY(ServerConnection2);
KELVARIN_BUTTON_BODY(ServerConnection3);

// Third chain: stage skips, topaz, hero control and messenger VIP.
KELVARIN_BUTTON_BODY(Skip1);
KELVARIN_BUTTON_BODY(SkipGo);
KELVARIN_BUTTON_BODY(Skip10);
KELVARIN_BUTTON_BODY(SkipTimeDel);
KELVARIN_BUTTON_BODY(SkipTimeDelRuby);
KELVARIN_BUTTON_BODY(OpenSelectDeck);
KELVARIN_BUTTON_BODY(ReloginMessenger);
KELVARIN_BUTTON_BODY(HeroControlNormal);
KELVARIN_BUTTON_BODY(HeroControlArena);
KELVARIN_BUTTON_BODY(PackageBuy);
KELVARIN_BUTTON_BODY(AttendanceQuestClose);
KELVARIN_BUTTON_BODY(TopazRetryBattle);
KELVARIN_BUTTON_BODY(TopazRetryTower);
KELVARIN_BUTTON_BODY(RetryAdventure);
KELVARIN_BUTTON_BODY(RetryTower);
KELVARIN_BUTTON_BODY(UnequipItemReq);
KELVARIN_BUTTON_BODY(TopazChangeItem);
KELVARIN_BUTTON_BODY(TopazChangeHero);
KELVARIN_BUTTON_BODY(SelectHeroCAReq);
KELVARIN_BUTTON_BODY(ItemUpgradeResultClose);
KELVARIN_BUTTON_BODY(WifiGuide);
KELVARIN_BUTTON_BODY(CombineResultClose);
KELVARIN_BUTTON_BODY(MyPeltaNo);
KELVARIN_BUTTON_BODY(MyPeltaVip);
KELVARIN_BUTTON_BODY(PauseExitRaid);
KELVARIN_BUTTON_BODY(MarketUpdate);
KELVARIN_BUTTON_BODY(FriendBoast);
KELVARIN_BUTTON_BODY(FriendBoastOk);
KELVARIN_BUTTON_BODY(StorageSpaceOk);
KELVARIN_BUTTON_BODY(PeltaVipNew);
KELVARIN_BUTTON_BODY(PeltaSvipNew);
KELVARIN_BUTTON_BODY(PeltaVipOld);
KELVARIN_BUTTON_BODY(PeltaSvipOld);

} // namespace ButtonBody

// The skill-tree page of the last learned slot of the unbroken run from slot 0 of a preset.
int SkillTreePageOf(const uint32_t* slots, int count);
// The deck a deck mode works on; -1 for a mode with no deck.
int DeckOfDeckMode(int deckMode);

// The rubies that end a skip cooldown: 5 for every started minute.
int SkipCooldownPrice(int seconds);
// Which tower icon the grandparent's name is: 0-based, -1 for none.
int TowerIconSlot(const std::string& grandparentName, bool friendListMode);

// One step of a custom index over 0..count by the direction text ("next", "prev"; others keep it).
int StepCustomIndex(int index, int count, const std::string& direction);

// The ruby price of another try at a day-dungeon stage; nothing for a stage number outside 1..8.
std::optional<int> DayDungeonRetryPrice(int32_t stageId);
// The ruby price of rejoining the week dungeon at a difficulty; nothing outside 1..4.
std::optional<int> WeekDungeonRejoinPrice(int difficulty);
} // namespace Game
