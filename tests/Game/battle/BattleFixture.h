/*
 * Gives battle tests small master data records, scripted random draws, and a user with units on
 * both sides. A test fills a MasterDataWriter through the Add helpers, loads it, and places units
 * with AddUnit after BattleTest::SetUp has created the user whose decks they enter. Packets the
 * code under test posts wait in the parser queue until PostedCount dispatches them to
 * KeepPostedBattleRecord, which stores their bytes in one list shared by all tests.
 */
#pragma once

#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "tests/Game/data/MasterDataFixture.h"

#include <deque>
#include <memory>
#include <vector>

namespace BattleTesting {

using MasterData::MasterDataWriter;

// Skill master data: effects (section 11), modules (12), skills (10), heroes (5) and hit data (13).
inline void AddEffectRecord(MasterDataWriter& w, uint32_t id, int16_t kind, uint32_t v1, uint32_t v2 = 0,
                            uint32_t v3 = 0) {
    MasterData::AddEffect(w, id).I16(4, kind).U32(6, v1).U32(10, v2).U32(14, v3);
}
inline void AddModuleRecord(MasterDataWriter& w, uint32_t id, uint32_t skillID, uint32_t effectID,
                            int16_t moduleClass = 0, uint32_t chance = 100, int16_t duration = 0,
                            int16_t linkKind = 0) {
    // The defaults give a module with chance 100, duration 0 and link kind 0, so a test names only
    // the fields it cares about.
    MasterData::AddAbnormal(w, id, skillID, effectID)
        .I16(12, moduleClass)
        .I16(16, linkKind)
        .U32(20, chance)
        .I16(24, duration);
}
inline void AddSkillRecord(MasterDataWriter& w, uint32_t id, int16_t rule, int16_t trigger, int16_t mode) {
    MasterData::AddSkill(w, id).I16(84, rule).I16(86, trigger).I16(88, mode);
}
inline void AddHeroRecord(MasterDataWriter& w, uint32_t id, uint32_t s1, uint32_t s2 = 0, uint32_t s3 = 0,
                          uint32_t group = 0, uint8_t boss = 0) {
    MasterData::AddHero(w, id, group).U8(171, boss).U32(257, s1).U32(261, s2).U32(265, s3);
}
// Frames start at byte 26 and ratios at 46, four bytes apiece, with the total at 66. That leaves
// room for five of each; a sixth frame would land on the first ratio, and a sixth ratio on the
// total.
inline void AddHitData(MasterDataWriter& w, uint32_t hero, int32_t skill, std::vector<int32_t> frames,
                       std::vector<int32_t> ratios) {
    MasterData::MasterDataRecord& r = w.Add(13).U32(0, hero).I32(4, skill);
    int64_t total = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        r.I32(26 + 4 * i, frames[i]);
    }
    for (size_t i = 0; i < ratios.size(); ++i) {
        r.I32(46 + 4 * i, ratios[i]);
        // Only positive ratios count towards the total: 30, -1 and 70 give 100, while the -1
        // itself is still written to its slot.
        total += ratios[i] > 0 ? ratios[i] : 0;
    }
    r.U32(66, static_cast<uint32_t>(total));
}

// A fixed list of draws, then zeros; counts what was drawn.
class ScriptedDraws {
public:
    // Installs itself as the process-wide source of GCRandom, so keep one alive at a time. With
    // the values 5 and 9, four draws give 5, 9, 0, 0 and Drawn() returns 4.
    explicit ScriptedDraws(std::vector<int> values) : m_state(std::make_shared<State>()) {
        m_state->values.assign(values.begin(), values.end());
        // The source shares ownership of the state and does not capture this object, so the state
        // lives as long as either of them holds it.
        std::shared_ptr<State> state = m_state;
        GCRandom::SetSource([state]() {
            ++state->drawn;
            if (state->values.empty()) {
                return 0;
            }
            const int v = state->values.front();
            state->values.pop_front();
            return v;
        });
    }
    // Takes the script out again, so later tests do not draw from it. Copying is deleted because
    // the end of a copy would remove the source while the first object still needs it.
    ~ScriptedDraws() { GCRandom::SetSource(nullptr); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
    int Drawn() const { return m_state->drawn; }

private:
    struct State {
        std::deque<int> values;
        int drawn = 0;
    };
    std::shared_ptr<State> m_state;
};

// Records posted into the parser queue, as the registered handlers of 600..710 receive them.
inline std::vector<std::vector<uint8_t>>& PostedBattleRecords() {
    static std::vector<std::vector<uint8_t>> records;
    return records;
}
inline bool KeepPostedBattleRecord(const GPPacketView& view) {
    // Copies the bytes out, so a stored record does not depend on the packet's buffer after the
    // handler returns.
    PostedBattleRecords().emplace_back(view.GetData(), view.GetData() + view.GetLength());
    return true;
}

// A user with two decks of battle units, and the play state, over master data written to a file.
class BattleTest : public MasterData::MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        GCClientManager::GetInstance().CreateUser();
        user = GCClientManager::GetInstance().GetUser();
        game = GCClientManager::GetInstance().GetStageState();
        // The list is static and outlives a test, so records of the previous test are dropped
        // here.
        PostedBattleRecords().clear();
        GCPacketParser& parser = GCPacketParser::GetInstance();
        parser.AllocateBuffers(32);
        for (int id : {600, 610, 700, 710}) {
            parser.RegisterHandler(id, &KeepPostedBattleRecord);
        }
    }

    // Drains the parser queue into the records; the number drained.
    int PostedCount() {
        // Clearing first makes the result the number of records since the last drain; a second
        // call with nothing posted in between gives 0. Only the four ids registered in SetUp are
        // counted.
        PostedBattleRecords().clear();
        GCPacketParser::GetInstance().DispatchQueued();
        return static_cast<int>(PostedBattleRecords().size());
    }
    // Reads what the last PostedCount call left and does not drain the queue itself, so call
    // PostedCount first. Gives 0 when that drain found nothing.
    int LastPostedSize() const {
        return PostedBattleRecords().empty() ? 0 : static_cast<int>(PostedBattleRecords().back().size());
    }

    // A unit in slot 1..5 of the user's side (ally) or the enemy side.
    GPMoveObject* AddUnit(bool ally, int slot, uint32_t templateID, int32_t attack, int32_t defence,
                          int32_t hp) {
        // The fixture owns the unit and the deck gets a plain pointer. Holding units by unique_ptr
        // keeps those pointers valid when the vector grows.
        m_units.push_back(std::make_unique<GPMoveObject>());
        GPMoveObject* u = m_units.back().get();
        u->SetType(ally ? 1 : 2);
        // Ids are 100 or 200 plus the slot: ally slot 3 is 103, enemy slot 3 is 203. They stay
        // distinct as long as a test uses each slot of a side once.
        u->SetUID((ally ? 100u : 200u) + static_cast<uint64_t>(slot));
        u->SetTemplateID(templateID);
        u->SetBaseAttack(attack);
        u->SetBaseDefence(defence);
        // Maximum, current and snapshot HP start equal, so a new unit is at full health.
        u->SetBaseMaxHP(hp);
        u->SetHP(hp);
        u->SetHPSnapshot(hp);
        u->SetLevel(1);
        (ally ? static_cast<GPDeck*>(user->GetCurrentDeck()) : static_cast<GPDeck*>(user->GetEnemyDeck()))
            ->SetHero(slot, u);
        return u;
    }

    static GCSkillManager& Manager() { return GCSkillManager::GetInstance(); }
    static const GPMDBManager& Data() { return GPMDBManager::GetInstance(); }

    GCLocalUser* user = nullptr;
    GCGame* game = nullptr;

private:
    std::vector<std::unique_ptr<GPMoveObject>> m_units;
};

} // namespace BattleTesting
