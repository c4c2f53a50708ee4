#pragma once

#include <cstdint>
#include <string>

#include "Game/plays/BaseGamePlay.h"

namespace Game {

// Play type 1: the village hub. Its scene and background, the user's heroes standing in it and reacting to
// touches, the screen it reopens when a mode returns to it, the rank-up popup and its own go-to commands.
class VillagePlay : public BaseGamePlay {
public:
    static constexpr PlayType kType = 1;

    // The return targets, in the order the village looks at them when it becomes current.
    enum ReturnTarget : int {
        kReturnWorldMap,
        kReturnLimitlessTowerFloor,
        kReturnBattlefieldTryAgain,
        kReturnBattlefieldHeroDeck,
        kReturnBattlefieldShop,
        kReturnArenaMain,
        kReturnVisitArena,
        kReturnArenaDeck,
        kReturnArenaShop,
        kReturnSiege,
        kReturnSecretDungeon,
        kReturnRaidUI,
        kReturnRaidSelectUI,
        kReturnFriendUI,
        kReturnFriendBattleRetry,
        kReturnTargetCount
    };

    VillagePlay();
    ~VillagePlay() override;

    void AddCharacter(GCUser* owner, GPMoveObject* hero, const Engine::Vector3<float>* position) override;
    void OnRankUp() override { m_rankUpPending = 1; }
    const char* GetTypeName() const override { return "VillagePlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;
    void OnMouseInput(const GameMouseInput& input) override;
    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& command,
                         const std::basic_string<unsigned int>& text) override;

    void SetReturnToWorldMap() { m_returnFlags[kReturnWorldMap] = 1; }
    void SetReturnToLimitlessTowerFloor() { m_returnFlags[kReturnLimitlessTowerFloor] = 1; }
    void SetReturnToSecretDungeon() { m_returnFlags[kReturnSecretDungeon] = 1; }
    void SetReturnToBattlefieldTryAgain() { m_returnFlags[kReturnBattlefieldTryAgain] = 1; }
    void SetReturnToBattlefieldHeroDeck() { m_returnFlags[kReturnBattlefieldHeroDeck] = 1; }
    void SetReturnToBattlefieldShop() { m_returnFlags[kReturnBattlefieldShop] = 1; }
    void SetReturnToRaidUI() { m_returnFlags[kReturnRaidUI] = 1; }
    void SetReturnToRaidSelectUI() { m_returnFlags[kReturnRaidSelectUI] = 1; }
    void SetReturnToArenaMain() { m_returnFlags[kReturnArenaMain] = 1; }
    void SetReturnToArenaDeck() { m_returnFlags[kReturnArenaDeck] = 1; }
    void SetReturnToArenaShop() { m_returnFlags[kReturnArenaShop] = 1; }
    void SetReturnToVisitArena() { m_returnFlags[kReturnVisitArena] = 1; }
    void SetReturnToSiege() { m_returnFlags[kReturnSiege] = 1; }
    void SetReturnToFriendUI() { m_returnFlags[kReturnFriendUI] = 1; }
    void SetReturnToFriendBattleRetry() { m_returnFlags[kReturnFriendBattleRetry] = 1; }
    // 1: the popup of UI id 531 opens on the next return; 0: none.
    void SetReturnPopup(uint32_t value) { m_returnPopup = value; }
    uint32_t GetReturnPopup() const { return m_returnPopup; }
    uint8_t GetReturnFlag(ReturnTarget target) const { return m_returnFlags[target]; }
    // The siege answers clear the siege flag once they opened the siege screen.
    void ClearReturnToSiege() { m_returnFlags[kReturnSiege] = 0; }
    void ClearReturnToArenaDeck() { m_returnFlags[kReturnArenaDeck] = 0; }
    void ClearReturnToArenaShop() { m_returnFlags[kReturnArenaShop] = 0; }
    uint8_t IsRankUpPending() const { return m_rankUpPending; }

    // Set when the village must send its refresh requests at the end of its next arrival.
    uint8_t GetRefreshFlag() const { return m_refreshFlag; }
    void SetRefreshFlag(uint8_t flag) { m_refreshFlag = flag; }

    // The background the village picks: the custom one when chosen and listed, else by the latest stage
    // (by the hour up to stage 3800). Exposed for the arrival and its tests.
    static std::string ChooseBackground(int customBackground, int customCount, const std::string& customEntry,
                                        uint32_t latestStage, int hour);
    static const char* BackgroundByHour(int hour);
    // The device clock's local hour, 0..23.
    static int CurrentHour();
    // The background by the story progress (by the hour up to stage 3800), or by the hour alone; the
    // options screen applies them when the custom background is switched off.
    void ApplyStoryBackground();
    void ApplyTimeOfDayBackground();
    // The stage the secret-dungeon shortcut selects for the tower progress; lastFloor is the tower's last.
    static uint32_t SecretDungeonStage(int progress, int lastFloor);

    // Fields to their defaults (construction, destruction and Finalize).
    void Reset();

private:
    // Reopens the screen of the first set return flag; true when it was a raid row (refresh requests only).
    bool ReopenReturnTarget();

    uint8_t m_refreshFlag = 0;
    uint8_t m_rankUpPending = 0;
    uint8_t m_returnFlags[kReturnTargetCount] = {};
    uint32_t m_returnPopup = 0;
};

// The touch reaction shared by the village and the friend's village: the first hero of the play whose
// projected box holds the released touch reacts. True when one did.
bool TouchVillageHero(BaseGamePlay& play, const GameMouseInput& input);
// The hero just added to the play: overlay shown, scale 1.3, rotated by an eighth of a turn.
void PoseVillageHero(BaseGamePlay& play);

} // namespace Game
