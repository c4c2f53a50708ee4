/*
 * Tests how ResourceManager looks up model settings and derives mesh and animation file names. A
 * setting is sought in the costume's or the hero's file, then in hero 0's file, and finally falls
 * back to the caller's default. Parsed files are kept in caches that SelectModelConfigCache
 * exposes, so several tests also check which cache was used. Configuration files are read when
 * first asked for, which makes the order of lookups matter.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/MasterDataWriter.h"

#include <initializer_list>
#include <vector>

#include <string>

namespace {

using Game::ResourceManager;

class ResourceManagerModelConfigTest : public TestSupport::ResourceManagerFixture {
protected:
    // The costumes the master data knows.
    void AddCostumes(std::initializer_list<uint32_t> ids) {
        TestSupport::MasterDataWriter data;
        for (uint32_t id : ids) {
            // The record carries just its id, because these tests depend on whether a costume is
            // known and not on its data.
            data.Add(25).U32(0, id);
        }
        const std::vector<uint8_t> bytes = data.Build();
        ASSERT_TRUE(GPMDBManager::GetInstance().LoadFromMemory(bytes.data(), bytes.size()));
    }
};

TEST_F(ResourceManagerModelConfigTest, KeysAHeroLacksComeFromHeroZeroThenTheDefault) {
    WriteTable("cfg/h_0000.txt", {{"Character.Scale", "1.5"}, {"Portrait.Yaw", "30"}, {"Animation", "4"}});
    WriteTable("cfg/h_0005.txt", {{"Portrait.Yaw", "45"}, {"Name", "five"}});
    WriteTable("cfg/h_10000.txt", {{"Portrait.Yaw", "7"}});
    ResourceManager& m = Manager();
    // Hero 7 has no file, so the scale is hero 0's 1.5, while "Unknown" is in neither file and
    // gives the default 9. Hero 5's own yaw of 45 wins over hero 0's 30. File numbers are padded
    // to four digits, and 10000 simply takes five.
    const struct {
        int hero;
        const char* key;
        float expected;
    } cases[] = {
        {7, "Character.Scale", 1.5f}, {7, "Unknown", 9.0f}, {5, "Portrait.Yaw", 45.0f},
        {5, "Character.Scale", 1.5f}, {0, "Unknown", 9.0f}, {10000, "Portrait.Yaw", 7.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetModelConfigFloat(c.hero, c.key, 0, 9.0f), c.expected) << c.hero << c.key;
    }
    // Mind the argument order: the integer and string getters take the default before the costume,
    // the float getter takes the costume first.
    EXPECT_EQ(m.GetModelConfigInt(7, "Animation", 7, 0), 4);
    EXPECT_EQ(m.GetModelConfigInt(7, "Missing", -3, 0), -3);
    EXPECT_EQ(m.GetModelConfigString(5, "Name", "x", 0), "five");
    EXPECT_EQ(m.GetModelConfigString(6, "Name", "x", 0), "x");
    // A hero without a file is cached as an empty configuration.
    EXPECT_EQ(m.SelectModelConfigCache(0).count(7), 1u);
}

TEST_F(ResourceManagerModelConfigTest, CostumesWithoutRecordOrFileUseTheHeroFile) {
    WriteTable("cfg/h_0005.txt", {{"Portrait.Scale", "2"}});
    WriteTable("cfg/costume_cfg/c_0031.txt", {{"Portrait.Scale", "3"}});
    AddCostumes({32});
    ResourceManager& m = Manager();
    // Costume 0 stands for none, 31 has a file but no record, and 32 has a record but no file. A
    // costume needs both before its file is used.
    for (int costume : {0, 31, 32}) {
        EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", costume, 0), 2.0f) << costume;
        // Compares addresses: the costume must lead to the very same cache object, not to one with
        // equal content.
        EXPECT_TRUE(&m.SelectModelConfigCache(costume) == &m.SelectModelConfigCache(0)) << costume;
    }
}

TEST_F(ResourceManagerModelConfigTest, ACostumeFileReplacesTheHeroFileAndFallsBackToHeroZero) {
    WriteTable("cfg/h_0000.txt", {{"Portrait.Scale", "1"}, {"Portrait.Yaw", "10"}});
    WriteTable("cfg/h_0005.txt", {{"Portrait.Scale", "2"}, {"Portrait.Yaw", "20"}});
    WriteTable("cfg/costume_cfg/c_0031.txt", {{"Portrait.Scale", "3"}});
    WriteTable("cfg/costume_cfg/c_0032.txt", {{"Portrait.Scale", "4"}});
    AddCostumes({31, 32});
    ResourceManager& m = Manager();
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 31, 0), 3.0f);
    // The costume file lacks the key: hero 0's value, not hero 5's.
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Yaw", 31, 0), 10.0f);
    // The costume cache is keyed by hero: costume B finds costume A's file until the caches are emptied.
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 32, 0), 3.0f);
    // Costume 0 goes through the hero cache, so the cached costume file does not affect it.
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 0, 0), 2.0f);
    // After Clear the costume file is read afresh, and costume 32 now gets its own value 4.
    m.Clear();
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 32, 0), 4.0f);
}

TEST_F(ResourceManagerModelConfigTest, ACostumeWithoutFileCachesTheHeroFileInTheHeroCache) {
    WriteTable("cfg/h_0005.txt", {{"Portrait.Scale", "2"}});
    AddCostumes({31});
    ResourceManager& m = Manager();
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 31, 0), 2.0f);
    // The lookup named costume 31, yet the file is stored under hero 5 in the hero cache.
    ASSERT_EQ(m.SelectModelConfigCache(0).count(5), 1u);
    const auto cached = m.SelectModelConfigCache(0).at(5);
    EXPECT_EQ(m.GetModelConfigFloat(5, "Portrait.Scale", 0, 0), 2.0f);
    // The later lookup without a costume must reuse the entry, not load the file again and replace
    // it.
    EXPECT_TRUE(m.SelectModelConfigCache(0).at(5) == cached);
}

TEST_F(ResourceManagerModelConfigTest, MeshAndAnimationNamesFollowTheNameTableAndTheConfiguration) {
    // "Animation" names the hero whose animation files are used. The variation key holds the text
    // that replaces "03_5" in the file name.
    WriteTable("cfg/h_0020.txt", {{"Animation", "20"}, {"Animation.Variation.03_5", "07"}});
    WriteTable("cfg/h_0021.txt", {{"Animation", "20"}});
    ResourceManager& m = Manager();
    EXPECT_EQ(m.GetHeroMeshFileName(12), "char/hero_0012.vym");
    EXPECT_EQ(m.GetHeroMeshFileName(12345), "char/hero_12345.vym");
    EXPECT_EQ(m.GetCostumeMeshFileName(7), "char/costume_0007.vym");
    // The code's last digit follows the underscore and the rest is padded to two digits: 35 gives
    // "03_5" and 120 gives "12_0". A last digit of 9 drops that part, so 39 gives "03" and 9 gives
    // "00".
    const struct {
        int hero, code;
        const char* expected;
    } cases[] = {
        {12, 35, "char/hero_0012_03_5.vya"},  {12, 39, "char/hero_0012_03.vya"},
        {12, 120, "char/hero_0012_12_0.vya"}, {12, 9, "char/hero_0012_00.vya"},
        {12, 19, "char/hero_0012_01.vya"},    {12, 10, "char/hero_0012_01_0.vya"},
        {21, 35, "char/hero_0020_03_5.vya"},  {20, 35, "char/hero_0020_07.vya"},
        {20, 36, "char/hero_0020_03_6.vya"},
    };
    // Hero 21 borrows hero 20's files but not its variation, so code 35 stays "03_5" there and
    // becomes "07" for hero 20 itself. Code 36 has no variation key and keeps its plain form.
    for (const auto& c : cases) {
        EXPECT_EQ(m.GetAnimationFileName(c.hero, c.code, 0), c.expected) << c.hero << " " << c.code;
    }
}

} // namespace
