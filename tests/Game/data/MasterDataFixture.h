/*
 * Builds small master data files and loads them through the real manager. The Add functions append
 * one record of a fixed section to a writer and return it, so a test can chain more fields onto
 * it. Load and LoadBytes write the file into the fixture's own folder, then GPMDBManager reads it
 * back by name through the folders set in SetUp. The tables are singletons shared by the whole
 * process, so a second load within one test needs ResetTables first if it is to start from empty
 * tables.
 */
#pragma once

#include "Game/data/records/GCItemCollectionTable.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPStageProgress.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/ResourceManager.h"
#include "devworld/MasterDataWriter.h"
#include "tests/support/ResetProcessState.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace MasterData {

using TestSupport::MasterDataRecord;
using TestSupport::MasterDataWriter;

constexpr const char* kFileName = "master.mdb";

// Record builders for the fields the tests look at; every other byte stays zero.
inline MasterDataRecord& AddFormationPosition(MasterDataWriter& w, uint32_t id, int16_t kind,
                                              float first = 0.0f) {
    // Twenty floats from byte 6 fill the record to its end: the last starts at 6 + 4 * 19 = 82 and
    // ends at 86. The first ten are read back as x and the rest as z, so first = 100 gives z[9] =
    // 119.
    MasterDataRecord& r = w.Add(1).U32(0, id).I16(4, kind);
    for (int i = 0; i < 20; ++i) {
        r.F32(6 + 4 * i, first + static_cast<float>(i));
    }
    return r;
}
inline MasterDataRecord& AddHero(MasterDataWriter& w, uint32_t id, uint32_t group = 0, uint8_t grade = 1) {
    return w.Add(5).U32(0, id).U32(4, group).U8(170, grade);
}
inline MasterDataRecord& AddStageMap(MasterDataWriter& w, uint32_t area, uint32_t stage, uint32_t stageID,
                                     int16_t secondKey) {
    // The other three IDs follow from stageID: 1101 also writes 1102, 1103 and 1104.
    return w.Add(6)
        .U32(0, area)
        .U32(4, stage)
        .U32(8, stageID)
        .U32(12, stageID + 1)
        .U32(16, stageID + 2)
        .U32(20, stageID + 3)
        .I16(24, secondKey);
}
inline MasterDataRecord& AddItem(MasterDataWriter& w, uint32_t id) {
    return w.Add(8).U32(0, id);
}
inline MasterDataRecord& AddCashItem(MasterDataWriter& w, uint32_t id) {
    return w.Add(9).U32(0, id);
}
inline MasterDataRecord& AddSkill(MasterDataWriter& w, uint32_t id) {
    return w.Add(10).U32(0, id);
}
inline MasterDataRecord& AddEffect(MasterDataWriter& w, uint32_t id) {
    return w.Add(11).U32(0, id);
}
inline MasterDataRecord& AddAbnormal(MasterDataWriter& w, uint32_t id, uint32_t skillID, uint32_t effectID) {
    // The two references point to records of sections 10 and 11. Either may name a record that is
    // absent; the abnormal is still stored.
    return w.Add(12).U32(0, id).U32(4, skillID).U32(8, effectID);
}
inline MasterDataRecord& AddStage(MasterDataWriter& w, uint32_t id, uint32_t next, int16_t sequence,
                                  uint32_t kind = 1) {
    return w.Add(14).U32(0, id).U32(4, next).I16(88, sequence).U32(90, kind);
}
inline MasterDataRecord& AddQuest(MasterDataWriter& w, int16_t type, int16_t id) {
    return w.Add(16).I16(90, type).I16(92, id);
}

// A data folder of its own for each test; the process is back in its starting state after it.
class MasterDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(Engine::GetDataDirectoryBuffer(), Engine::kPathBufferSize, "%s", m_data.Path().c_str());
        Game::ResourceManager::GetInstance()->SetResourceFolder("res");
    }

    void TearDown() override { TestSupport::ResetProcessState(); }

    static void ResetTables() {
        GPMDBManager::GetInstance().Clear();
        GPGameRule::GetInstance().Init();
        // Clearing the manager leaves the flags in the stage table, so this table is reset as
        // well.
        GCStageTable::GetInstance().Reset();
    }

    std::string ResourceFile(const std::string& name = kFileName) const {
        return m_data.File(std::string("res/") + name);
    }

    bool Load(const MasterDataWriter& writer) {
        // ASSERT cannot be used in a function that returns bool, so a failed write is reported and
        // the load still runs.
        EXPECT_TRUE(writer.Write(ResourceFile()));
        return GPMDBManager::GetInstance().Load(kFileName);
    }
    bool LoadBytes(const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(MasterDataWriter::WriteBytes(ResourceFile(), bytes));
        return GPMDBManager::GetInstance().Load(kFileName);
    }

    static GPMDBManager& Manager() { return GPMDBManager::GetInstance(); }

    TestSupport::TempDir m_data;
};

} // namespace MasterData
