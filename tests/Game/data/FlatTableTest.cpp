/*
 * Checks the flat containers against standard ones: the same keys go into a flat table and into a
 * std::map, and lookups, counts and walks must agree. Values are addresses of elements in a local
 * array, so a comparison shows which of several inserts of one key was kept. The last test then
 * loads written records through the manager and reads them back by key and by walk. Tables keyed
 * by number walk in number order, while the string table walks in the order of the ids' decimal
 * texts.
 */
#include "MasterDataFixture.h"

#include "Game/data/containers/GPFlatMap.h"
#include "Game/data/containers/GPFlatStringTable.h"
#include "Game/data/containers/GPFlatTable.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace MasterData {
namespace {

struct KeyOrder {
    const char* name;
    std::vector<int32_t> keys; // repeats included
};

// Interleaves a run from -9000 to 11993 in steps of 7 with a run scattered over 0..3999, so the
// two collide where they overlap. The fixed seed gives the same order on each run with one
// standard library, which keeps a failure repeatable.
std::vector<int32_t> ShuffledWithRepeats() {
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < 3000; ++i) {
        keys.push_back(i * 7 - 9000);
        keys.push_back((i * 7919) % 4000); // repeats of its own and of the first run
    }
    std::shuffle(keys.begin(), keys.end(), std::mt19937(11));
    return keys;
}

// The flat table answers as a std::map filled by first insert wins, whatever the order of the keys.
TEST(GPFlatTable, AnswersAsAnOrderedMapForAnyKeyOrder) {
    std::vector<int32_t> descending;
    std::vector<int32_t> strided;
    for (int32_t i = 0; i < 2000; ++i) {
        descending.push_back(5000 - i);
        // i = 501 gives 1 * 4096 + 1 = 4097; the low 12 bits take just the values 0 to 3.
        strided.push_back((i % 500) * 4096 + i / 500); // keys that share their low bits
    }
    const KeyOrder orders[] = {
        {"descending", descending},
        {"strided", strided},
        {"shuffled with repeats", ShuffledWithRepeats()},
        {"extremes", {INT_MAX, 0, INT_MIN, -1, INT_MAX, 1}},
    };
    GPFlatTable<int> table;
    for (const KeyOrder& order : orders) {
        // One element per insert, repeats included, so a repeat that replaced the first value
        // would show as a different address. The vector isn't resized afterwards, which keeps the
        // addresses valid.
        std::vector<int> values(order.keys.size());
        std::map<int32_t, int*> expected;
        table.Clear();
        table.Reserve(order.keys.size() / 2); // less than needed: the index grows on its own
        for (size_t i = 0; i < order.keys.size(); ++i) {
            const bool fresh = expected.emplace(order.keys[i], &values[i]).second;
            EXPECT_EQ(table.Insert(order.keys[i], &values[i], i % 2 == 0), fresh) << order.name << " " << i;
        }
        EXPECT_EQ(table.GetCount(), static_cast<int32_t>(expected.size())) << order.name;
        for (const auto& [key, value] : expected) {
            EXPECT_EQ(table.Find(key, true), value) << order.name << " " << key;
            // key + 1 would overflow for INT_MAX, which the last order contains.
            if (key != INT_MAX) {
                const int32_t next = key + 1;
                // count is asked first because expected[next] on an absent key would add a null
                // entry to the map being walked and spoil the comparison below.
                EXPECT_EQ(table.Find(next, false), expected.count(next) != 0 ? expected[next] : nullptr);
            }
        }
        const std::vector<std::pair<int32_t, int*>> walked(table.GetMap().begin(), table.GetMap().end());
        EXPECT_EQ(walked, (std::vector<std::pair<int32_t, int*>>(expected.begin(), expected.end())))
            << order.name;
        EXPECT_EQ(table.GetLockDepth(), 0);
    }
    int value = 0;
    EXPECT_FALSE(table.Insert(42, nullptr, false));
    table.Clear();
    EXPECT_TRUE(table.GetMap().empty());
    // INT_MAX is an ordinary key: absent from an emptied table, and accepted by the insert that
    // follows.
    EXPECT_EQ(table.Find(INT_MAX, false), nullptr);
    EXPECT_TRUE(table.Insert(INT_MAX, &value, false));
}

// Text order compares character by character: '-' sorts before the digits, 100 comes before 1000
// as its prefix, and 99 comes last because 9 is above 1.
TEST(GPFlatStringTable, WalksTheDecimalTextOrderAfterAnyInsertOrder) {
    GPFlatStringTable<int> table;
    int values[6] = {};
    const int32_t ids[] = {99, INT_MIN, 100, -5, 1000, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(table.Insert(ids[i], &values[i], i % 2 == 0));
    }
    EXPECT_FALSE(table.Insert(100, &values[0], true));
    std::vector<std::string> texts;
    for (const auto& [text, value] : table.GetMap()) {
        texts.push_back(text);
        EXPECT_EQ(table.Find(std::stoi(text), false), value);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"-2147483648", "-5", "0", "100", "1000", "99"}));
    // A later insert shows in the next walk.
    EXPECT_TRUE(table.Insert(10, &values[0], false));
    ASSERT_EQ(table.GetMap().size(), 7u);
    // 10 is a prefix of 100, so it lands right after -2147483648, -5 and 0.
    EXPECT_EQ(std::next(table.GetMap().begin(), 3)->first, "10");
    EXPECT_EQ(table.GetLockDepth(), 0);
}

// The text walk equals the order of std::map over the texts, for ids spanning every width in number order
// (a few runs of text order) and for ids among which negatives break that order at every step.
TEST(GPFlatStringTable, TextWalkOfManyIdsEqualsAMapOfTheirTexts) {
    std::vector<int32_t> spanning;
    // Runs 1, 4, 13, 40 up to 1743392200. The 64-bit counter is needed for the step past that,
    // 5230176601, which doesn't fit in 32 bits.
    for (int64_t id = 1; id < 2000000000; id = id * 3 + 1) {
        spanning.push_back(static_cast<int32_t>(id));
        spanning.push_back(static_cast<int32_t>(id + 1));
    }
    std::vector<int32_t> mixed;
    for (int32_t i = -300; i < 300; ++i) {
        mixed.push_back(i * 37);
    }
    for (const std::vector<int32_t>& ids : {spanning, mixed}) {
        GPFlatStringTable<int> table;
        std::map<std::string, int*> expected;
        std::vector<int> values(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            table.Insert(ids[i], &values[i], false);
            expected.emplace(std::to_string(ids[i]), &values[i]);
        }
        table.Seal();
        using Entries = std::vector<std::pair<std::string, int*>>;
        const Entries walked(table.GetMap().begin(), table.GetMap().end());
        // Compared inside EXPECT_TRUE, so a failure prints just the number of ids, 40 or 600,
        // which tells the two lists apart.
        EXPECT_TRUE(walked == Entries(expected.begin(), expected.end())) << ids.size();
    }
}

TEST(GPFlatMap, KeepsKeyOrderAndTheFirstValueOfAKey) {
    GPFlatMap<int16_t, GPFlatMap<int32_t, int>> outer;
    // operator[] creates the inner map on first use and finds it again afterwards, even after key
    // -1 has been placed ahead of 5.
    outer[5].try_emplace(2, 20);
    outer[-1].try_emplace(9, 90);
    outer[5].try_emplace(1, 10);
    EXPECT_FALSE(outer[5].try_emplace(2, 99).second);
    ASSERT_EQ(outer.size(), 2u);
    EXPECT_EQ(outer.begin()->first, -1);
    EXPECT_EQ(outer.at(5).begin()->second, 10);
    EXPECT_EQ(outer.at(5).at(2), 20);
    EXPECT_TRUE(outer.at(7).empty()); // absent: an empty value, no throw
    EXPECT_EQ(outer.count(7), 0u);
    EXPECT_EQ(outer.find(7), outer.end());
    EXPECT_EQ(outer.erase(-1), 1u);
    EXPECT_EQ(outer.size(), 1u);
}

using FlatMasterDataTest = MasterDataTest;

// Keys out of order and repeated in a file: the walks are in key order, a repeated key keeps its first
// record, and the record read after a dropped one is whole.
TEST_F(FlatMasterDataTest, OutOfOrderAndRepeatedKeysOfAFile) {
    MasterDataWriter w;
    for (uint32_t id : {1000u, 99u, 100u}) {
        AddHero(w, id, 7, static_cast<uint8_t>(id % 5 + 1));
    }
    // Field 361 is read back as the wear sound; its value tells the two records of item 30 apart.
    AddItem(w, 30).U32(361, 1);
    AddItem(w, 10).U32(361, 2);
    AddItem(w, 30).U32(361, 3); // dropped
    AddItem(w, 20).U32(361, 4);
    AddSkill(w, 7);
    AddSkill(w, 5);
    w.Add(13).U32(0, 9).I32(4, 1);
    w.Add(13).U32(0, 2).I32(4, -1);
    w.Add(13).U32(0, 9).I32(4, 1); // dropped
    w.Add(13).U32(0, 2).I32(4, 3);
    // The stages are written in the sequence 3, 1, 2, and 1101 names a successor that comes later
    // in the file.
    AddStage(w, 1103, 0, 3);
    AddStage(w, 1101, 1102, 1);
    AddStage(w, 1102, 1103, 2);
    AddQuest(w, 3, 8);
    AddQuest(w, 3, 2);
    ASSERT_TRUE(Load(w));

    const GPMDBManager& m = Manager();
    std::vector<std::pair<int32_t, uint32_t>> items;
    for (const auto& [id, item] : m.GetItemTemplateTable().GetMap()) {
        items.emplace_back(id, item->GetWearSound());
    }
    EXPECT_EQ(items, (std::vector<std::pair<int32_t, uint32_t>>{{10, 2}, {20, 4}, {30, 1}}));
    EXPECT_EQ(m.FindItemTemplate(20)->GetID(), 20u);

    std::vector<std::string> heroes;
    for (const auto& [text, hero] : m.GetHeroTemplateTable().GetMap()) {
        heroes.push_back(text);
        EXPECT_EQ(std::to_string(hero->GetID()), text);
    }
    EXPECT_EQ(heroes, (std::vector<std::string>{"100", "1000", "99"}));
    EXPECT_EQ(m.FindHeroTemplate(99)->GetID(), 99u);

    EXPECT_EQ(m.FindSkillTemplate(5)->GetID(), 5u);
    // Hit data is found by hero id and skill number together, and a negative number is a key like
    // the others.
    EXPECT_EQ(m.FindSkillHitData(2, -1)->GetSkillNumber(), -1);
    EXPECT_EQ(m.FindSkillHitData(2, 3)->GetSkillNumber(), 3);
    EXPECT_EQ(m.FindSkillHitData(9, 1)->GetHeroTemplateID(), 9u);
    EXPECT_EQ(m.FindSkillHitData(9, 2), nullptr);

    const GPStageProgress& progress = GPStageProgress::GetInstance();
    EXPECT_EQ(progress.GetStageCount(), 3);
    EXPECT_EQ(progress.FindStageBySequence(2)->id, 1102u);
    EXPECT_EQ(progress.FindStage(1101)->nextID, 1102u);

    const GPMDBManager::QuestTable* quests = m.GetQuestTemplatesOfType(3);
    ASSERT_NE(quests, nullptr);
    ASSERT_EQ(quests->size(), 2u);
    EXPECT_EQ(quests->begin()->first, 2);

    // A reload of other keys into the kept room answers only for the new ones.
    Manager().Clear();
    MasterDataWriter again;
    AddItem(again, 7);
    ASSERT_TRUE(Load(again));
    EXPECT_EQ(m.FindItemTemplate(30), nullptr);
    ASSERT_EQ(m.GetItemTemplateTable().GetMap().size(), 1u);
    EXPECT_EQ(m.GetItemTemplateTable().GetMap().begin()->first, 7);
    EXPECT_TRUE(m.GetHeroTemplateTable().GetMap().empty());
    // The second file has no stages, so the count of 3 from the first load must not survive.
    EXPECT_EQ(GPStageProgress::GetInstance().GetStageCount(), 0);
}

} // namespace
} // namespace MasterData
