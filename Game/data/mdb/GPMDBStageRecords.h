#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of stages, the world map, quests, dungeons, the tower and the item collection.

// A stage template (section 14); the loader registers its chain with GPStageProgress.
class GPMDBStageTemplate : public GPMDBRecord<661> {
public:
    uint32_t GetID() const { return U32(0); }
    uint32_t GetNextStageID() const { return U32(4); }
    const char* GetName() const { return TextAt(8); }
    int16_t GetSequence() const { return static_cast<int16_t>(I16(88)); }
    uint32_t GetStageKind() const { return U32(90); }
    uint32_t GetSceneId() const { return U32(94); }
    uint32_t GetValue98() const { return U32(98); }
    int16_t GetStaminaCost() const { return static_cast<int16_t>(I16(118)); }
    uint16_t GetValue120() const { return static_cast<uint16_t>(U16(120)); }
    uint32_t GetValue122() const { return U32(122); }
    uint32_t GetMonsterID0() const { return U32(126); }
    uint32_t GetMonsterID1() const { return U32(130); }
    uint32_t GetMonsterID2() const { return U32(134); }
    uint32_t GetMonsterID3() const { return U32(138); }
    uint32_t GetMonsterID4() const { return U32(142); }
    const char* GetMonsterText() const { return TextAt(146); }
    // Up to six numbers, read with "%d,%d,%d,%d,%d,%d".
    const char* GetNumberText() const { return TextAt(626); }
    uint32_t GetExp() const { return U32(650); }
    uint32_t GetBossTemplateID() const { return U32(654); }
    uint8_t GetValue658() const { return static_cast<uint8_t>(U8(658)); }
    uint8_t GetVillageBGM() const { return static_cast<uint8_t>(U8(659)); }
    uint8_t GetValue660() const { return static_cast<uint8_t>(U8(660)); }
    // Bytes 102 to 117 are not kept; the loader zeroes them in the stored record.
    static constexpr size_t kUnkeptAt = 102;
    static constexpr size_t kUnkeptSize = 16;
    void ClearUnkept() { std::memset(GetBytes() + kUnkeptAt, 0, kUnkeptSize); }

    void TerminateTexts() {
        TerminateText(8, 80);
        TerminateText(146, 480);
        TerminateText(626, 24);
    }

    // The stage number label the world map's stage buttons show.
    const char* GetStageNumberText() const { return TextAt(626); }
};

// The place of a stage on the world map (section 6): area 1..30 and stage 1..54.
class GPMDBStageMapTemplate : public GPMDBRecord<26> {
public:
    uint32_t GetArea() const { return U32(0); }
    uint32_t GetStage() const { return U32(4); }
    uint32_t GetStageID() const { return U32(8); }
    uint32_t GetFormHeroID1() const { return U32(12); }
    uint32_t GetFormHeroID2() const { return U32(16); }
    uint32_t GetFormHeroID3() const { return U32(20); }
    int16_t GetSecondKey() const { return static_cast<int16_t>(I16(24)); }
    void Set(uint32_t area, uint32_t stage, uint32_t stageID, uint32_t hero1, uint32_t hero2, uint32_t hero3,
             int16_t secondKey) {
        PutU32(0, area);
        PutU32(4, stage);
        PutU32(8, stageID);
        PutU32(12, hero1);
        PutU32(16, hero2);
        PutU32(20, hero3);
        PutU16(24, static_cast<uint16_t>(secondKey));
    }
};

// An entry of the item encyclopedia (section 7): row 1..20, column 1..54.
class GPMDBItemCollectionTemplate : public GPMDBRecord<24> {
public:
    uint32_t GetRow() const { return U32(0); }
    uint32_t GetColumn() const { return U32(4); }
    uint32_t GetID() const { return U32(8); }
    uint32_t GetValue1() const { return U32(12); }
    uint32_t GetValue2() const { return U32(16); }
    uint32_t GetValue3() const { return U32(20); }
    void Set(uint32_t row, uint32_t column, uint32_t id, uint32_t value1, uint32_t value2, uint32_t value3) {
        PutU32(0, row);
        PutU32(4, column);
        PutU32(8, id);
        PutU32(12, value1);
        PutU32(16, value2);
        PutU32(20, value3);
    }
};

// A quest template (section 16), keyed by quest type and quest id.
class GPMDBQuestTemplate : public GPMDBRecord<366> {
public:
    int16_t GetCategory() const { return static_cast<int16_t>(I16(4)); }
    const char* GetName() const { return TextAt(6); }
    uint32_t GetUserGroup() const { return U32(86); }
    // The account kind the quest is for: 0 every kind, 1..3 only that kind (the same field as the user
    // group).
    int32_t GetAccountKind() const { return static_cast<int32_t>(I32(86)); }
    int16_t GetQuestType() const { return static_cast<int16_t>(I16(90)); }
    int16_t GetQuestID() const { return static_cast<int16_t>(I16(92)); }
    // What the quest asks for, handed to the quest record when a quest answer creates it: 47 a package
    // quest, 23 and 24 attainment quests, 27 a star quest; category-1 quests of kinds 23 and 24 show no
    // clear popup.
    int16_t GetValueA() const { return static_cast<int16_t>(I16(94)); }
    int16_t GetGoalKind() const { return static_cast<int16_t>(I16(94)); }
    // 1: an attendance quest, whose event is GetAttendanceEventID.
    int16_t GetAttendanceFlag() const { return static_cast<int16_t>(I16(96)); }
    // Progress at which the quest is complete.
    uint32_t GetGoalCount() const { return U32(100); }
    // 1..4 mark the quest entry as having a reward.
    int16_t GetRewardType() const { return static_cast<int16_t>(I16(104)); }
    uint32_t GetRewardValue() const { return U32(106); }
    // Icon number on the quest icon sheet.
    uint32_t GetIconID() const { return U32(110); }
    const char* GetDescription() const { return TextAt(114); }
    uint32_t GetRewardIconID() const { return U32(354); }
    int16_t GetSortOrder() const { return static_cast<int16_t>(I16(358)); }
    // The quest screen tab that lists the quest (the low half of the field at 360).
    int16_t GetTab() const { return static_cast<int16_t>(I16(360)); }
    int16_t GetAttendanceEventID() const { return static_cast<int16_t>(I16(364)); }

    void TerminateTexts() {
        TerminateText(6, 80);
        TerminateText(114, 240);
    }
};

// A weekly dungeon (section 22).
class GPMDBWeekDungeonTemplate : public GPMDBRecord<24> {
public:
    uint32_t GetValue0() const { return U32(0); }
    uint32_t GetID() const { return U32(4); }
    uint32_t GetRewardHeroID() const { return U32(8); }
    uint32_t GetValue12() const { return U32(12); }
    uint32_t GetRandomBoxID() const { return U32(16); }
    uint32_t GetGold() const { return U32(20); }
};

// A floor of the limitless tower (section 2).
class GPMDBLimitlessTowerFloor : public GPMDBRecord<32> {
public:
    uint32_t GetValue0() const { return U32(0); }
    uint32_t GetFloor() const { return U32(4); }
    int16_t GetRubyCount() const { return static_cast<int16_t>(I16(8)); }
    uint32_t GetGoldCount() const { return U32(10); }
    int16_t GetRewardFame() const { return static_cast<int16_t>(I16(14)); }
    uint32_t GetRandomBoxID() const { return U32(16); }
    uint32_t GetRewardHeroID() const { return U32(20); }
    uint32_t GetRewardItemID() const { return U32(24); }
    uint32_t GetSelectBoxID() const { return U32(28); }
};
