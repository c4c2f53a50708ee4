#pragma once

#include <cstdint>

#include "Game/protocol/siege/GPPacketGuildContributionAck.h"
#include "engine/core/PointerTo.h"

class GPPacket1373;

namespace Game {

class UIView;

// The castle war's state: the castle level viewed and the own one, the guild's siege levels and their
// ceilings, the season's points, the free entries left and the members' contributions. Copies of the
// answers' values; it sends nothing by itself. Main thread only.
class SiegeInfo {
public:
    using Member = GPPacketGuildContributionAck::GuildContribution;
    static constexpr int kMaxMembers = 30;
    static constexpr int kMemberSize = 44;
    static constexpr int kLevelDataSize = 8;

    // The viewed and own castle levels, the points and the members back to zero; the level-up flag, the
    // siege levels and their ceilings and the free entries keep the last answers' values.
    void Reset();
    // The siege map answer's clear when it arrives outside the siege world map: the counters and the 30
    // member entries, exactly what Reset clears.
    void Clear();
    // The level-up flag, and each array given (8 bytes, by castle level) over the siege levels or their
    // ceilings; a null array leaves its field.
    void SetSiegeLevels(uint8_t flag, const uint8_t* levels, const int8_t* maxima);

    // Siege map, main screen and battle answers
    // Member records of 44 bytes: sorted by their points (signed), largest first, equal points in the reverse
    // order of the records; at most 30 kept, the entries past them zero. memberCount keeps the announced
    // count; only the records the answer holds (present) are read.
    void SetMembers(const uint8_t* records, int count, int present);
    // The members kept.
    int GetMemberCount() const {
        return memberCount < 0 ? 0 : memberCount < kMaxMembers ? memberCount : kMaxMembers;
    }
    // Entry i for 0 <= i < 30 (zero past the members kept), else null.
    const Member* GetMember(int i) const { return i >= 0 && i < kMaxMembers ? &members[i] : nullptr; }
    // The guild's siege level at the castle level being viewed (1..8), else 0: the level's entry count that
    // the entry rows, their prices and the stricter siege-boss rule (level 2) go by.
    uint8_t GetSiegeLevel() const {
        return currentLevel >= 1 && currentLevel <= kLevelDataSize ? siegeLevels[currentLevel - 1] : 0;
    }
    // Draws the castles of the siege main level in the siege world map play's scene.
    void UpdateSiegeMap();
    // A castle-war result code shown to the player: its message box, the extra-entry purchase popup, the
    // payment sub-code of the answer (when one is given) or the restriction alert that ends the game.
    void ShowCastleWarResult(uint32_t code, const void* answer);
    // The accepted siege entry: deck, stage, speed, heroes at their places and waves, then the siege
    // warfare play loads.
    void EnterSiegeBattle(const GPPacket1373& answer);
    // The siege map view fills itself from this state when it is open; the count says how often the
    // answers asked.
    void FillSiegeMap() { ++mapFills; }

    int32_t selectedCastle = 0;
    int32_t season = 0;
    // Free siege entries left; kept by Reset.
    int32_t remainingEntries = 0;
    // The castle level on which the guild stands (-1 none) and the one being viewed.
    int32_t ownCastleLevel = 0;
    int32_t currentLevel = 0;
    // The season's points of the guild and of the user.
    int32_t guildPoints = 0;
    int32_t myPoints = 0;
    // Non-zero while the guild's siege level may be raised; kept by Reset.
    uint8_t canLevelUp = 0;
    // The guild's siege level per castle level 1..8.
    uint8_t siegeLevels[kLevelDataSize] = {};
    // As the last siege main answer announced it, not capped.
    int32_t memberCount = 0;
    Member members[kMaxMembers];
    int mapFills = 0;
    // End of siege map, main screen and battle answers.

    // Siege member tooltips and the siege hero list
    // The member entry shown at a marker place 1..12 of the siege battle; -1 for a place without one.
    static constexpr int kMarkerPlaces = 12;
    void ClearMarkerMembers() {
        for (int8_t& entry : markerMembers) {
            entry = -1;
        }
    }
    void SetMarkerMember(int place, int entry) {
        if (place >= 1 && place <= kMarkerPlaces) {
            markerMembers[place - 1] = static_cast<int8_t>(entry);
        }
    }
    int GetMarkerMember(int place) const {
        return place >= 1 && place <= kMarkerPlaces ? markerMembers[place - 1] : -1;
    }

    // How often the answers asked a siege list tab to refresh, and the previous-season castle shown.
    int scrollRefreshes = 0;
    uint32_t prevSeasonCastle = 0;
    // Siege member tooltips.
    int8_t markerMembers[kMarkerPlaces] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Siege entry checks and castle grade ceilings.
    // The highest grade each castle level 1..8 allows (levels 1..7 are read); kept until an answer replaces
    // it.
    int8_t maxSiegeLevels[kLevelDataSize] = {};
    // The highest grade of the castle level being viewed, 0 outside levels 1..7.
    int GetMaxSiegeLevel() const;
    // The entry checks (a guild, heroes in the current deck, a free entry left, the 3 s guard of slot 5),
    // each refusal shown to the player; then request 1372 with the grade, the level and the ruby flag.
    void CheckAndSendEntry(bool rubyFlag);

    // Guild setting answers: the siege level-up popup, its "siege_name" naming the castle level viewed.
    void ShowLevelUpSuccess();

    // The siege lists by tab 1..4 (season ranking, members, previous season, siege heroes): refills the tab's
    // list in the current scene, or hands out its view; nothing and null without it.
    void RefreshTab(int tab, bool toTop);
    Engine::PointerTo<UIView> GetTabView(int tab);

    // Siege main screen
    // The siege main answer (its bytes from the header on, or null): the season timer's duration, the main
    // screen opened or reused, its entry counts, then the screen drawn.
    void OpenSiegeMain(const uint8_t* answer);
    // Draws the open main screen, else the previous-season screen, from this state; the no-guild popup and a
    // pending quest-clear popup follow even without a screen.
    void UpdateSiegeMain();
    // The previous-season screen of another castle (the level is kept for reference only), drawn with its
    // ranking tab.
    void OpenPrevSeason(uint32_t castle);
};

} // namespace Game
