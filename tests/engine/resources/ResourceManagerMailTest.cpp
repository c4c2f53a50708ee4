/*
 * Tests how ComposeRewardText fills the tags of a mail text from a reward's type, count, id and
 * box values. SetUp supplies the sources: a table with the two reward templates, a table of reward
 * words, and master-data records with names. The manager is initialised on the first call of
 * Manager(), after these tables have been written. Text goes in as UTF-8 and is compared as
 * decoded characters.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/resources/ResourceManagerFixture.h"
#include "devworld/MasterDataWriter.h"

#include <map>
#include <string>

namespace {

using Game::ResourceManager;
using Game::UIString;
using Game::UTF8String;

// Copies the bytes unchanged; the decoding is left to ComposeRewardText.
UTF8String B(const std::string& text) {
    return UTF8String(text.begin(), text.end());
}
UIString U(const std::string& text) {
    return Engine::UTF8ToU32String(text);
}

class ResourceManagerMailTest : public TestSupport::ResourceManagerFixture {
protected:
    void SetUp() override {
        ResourceManagerFixture::SetUp();
        // The first template puts the count before the name, the second gives the name alone.
        // Types 5 and 6 in the cases below come out without a count.
        WriteTable("ux/ui_text_mail.txt", {{"mail_reward_count", "{COUNT} {REWARDNAME}"},
                                           {"mail_reward_none_count", "{REWARDNAME}"}});
        WriteTable("ux/ui_text.txt", {{"gem", "Gems"},
                                      {"gold", "Gold"},
                                      {"key", "Keys"},
                                      {"fame", "Fame"},
                                      {"topaz", "Topaz"},
                                      {"error", "Error"},
                                      {"random_box", "Box"},
                                      {"select_box", "Choice"},
                                      {"siege_box_lv_3", "Siege Box III"},
                                      {"raid_box_rank_1", "Raid Box 1st"}});
        TestSupport::MasterDataWriter data;
        // The name at offset 88 goes before the one at offset 8, so hero 101 reads "Brave Ænna".
        data.Add(5).U32(0, 101).Text(8, "Ænna").Text(88, "Brave");
        data.Add(8).U32(0, 202).Text(4, "Sword");
        data.Add(17).U32(4, 303).Text(12, "Lucky");
        data.Add(23).U32(0, 404).Text(5, "Hero");
        const std::vector<uint8_t> bytes = data.Build();
        ASSERT_TRUE(GPMDBManager::GetInstance().LoadFromMemory(bytes.data(), bytes.size()));
    }
};

TEST_F(ResourceManagerMailTest, RewardLinesByTypeCountAndBox) {
    ResourceManager& m = Manager();
    // Type 1 with count 500 fills the counted template to "500 Gold", which then replaces
    // {REWARD}. A count of 0 leaves {COUNT} empty but keeps the blank, giving " Gold". Unknown
    // types and ids become "Error", and a tag without a value, such as {OTHER}, vanishes.
    const struct {
        int type, count, id, boxKind, boxReward;
        const char* text;
        const char* expected;
    } cases[] = {
        {1, 500, 0, 0, 0, "You got {REWARD}!", "You got 500 Gold!"},
        {0, 3, 0, 0, 0, "{REWARD}", "3 Gems"},
        {2, 1, 0, 0, 0, "{REWARD}", "1 Keys"},
        {3, 7, 0, 0, 0, "{REWARD}", "7 Fame"},
        {8, 9, 0, 0, 0, "{REWARD}", "9 Topaz"},
        {1, 0, 0, 0, 0, "{REWARD}|{COUNT}", " Gold|"},
        {5, 3, 101, 0, 0, "{REWARD}|{COUNT}", "Brave Ænna|"},
        {6, 2, 202, 0, 0, "{REWARD}|{COUNT}", "Sword|"},
        {6, 2, 999, 0, 0, "{REWARD}", "Error"},
        {4, 2, 303, 0, 0, "{REWARD} x{COUNT}", "LuckyBox x2"},
        {4, 2, 999, 0, 0, "{REWARD}", "Error"},
        {7, 1, 404, 0, 0, "{REWARD}", "HeroChoice"},
        {5, 1, 999, 0, 0, "{REWARD}", "Error"},
        {1, 2, 0, 143, 1, "{REWARD} x{COUNT}", "Siege Box III x2"},
        {1, 2, 0, 127, 1, "{REWARD}", "Raid Box 1st"},
        {1, 2, 0, 130, 1, "{REWARD}", "Gold"},
        {12, 4, 0, 0, 0, "{REWARD} x{COUNT}", "Error x4"},
        {-1, 4, 0, 0, 0, "{REWARD}", "Error"},
        {1, 5, 0, 0, 0, "No reward tag, {COUNT} {REWARDNAME} {OTHER}.", "No reward tag, 5 Gold ."},
        {1, 5, 0, 0, 0, "{REWARD} and {REWARD}", "5 Gold and 5 Gold"},
    };
    for (const auto& c : cases) {
        // With boxReward 1, kinds 143 and 127 replace the type's own name by a box name, while
        // kind 130 still gives "Gold".
        EXPECT_EQ(m.ComposeRewardText(B(c.text), c.type, c.count, c.id, nullptr, c.boxKind, c.boxReward),
                  U(c.expected))
            << c.text << " type " << c.type << " kind " << c.boxKind;
    }
}

TEST_F(ResourceManagerMailTest, TheCallersTagsWinAndStayUnchanged) {
    ResourceManager& m = Manager();
    const std::map<std::string, UTF8String> tags = {{"REWARDNAME", B("Special")}, {"NAME", B("Ann")}};
    // A count of 0 leaves the counted template's blank before the name.
    EXPECT_EQ(m.ComposeRewardText(B("{NAME}: {REWARD}"), 1, 0, 0, &tags, 0, 0), U("Ann:  Special"));
    // The caller's REWARDNAME beats the name lookup, an unknown type and, for type 12 with
    // boxReward 1, the box name.
    for (int type : {5, 6, 12}) {
        EXPECT_EQ(m.ComposeRewardText(B("{NAME}: {REWARD}"), type, 0, 202, &tags, 143, type == 12 ? 1 : 0),
                  U("Ann: Special"))
            << type;
    }
    EXPECT_EQ(m.ComposeRewardText(B("{REWARD}"), 1, 2, 0, &tags, 0, 0), U("2 Special"));
    // Tags worked out during the call must not be added to the caller's map.
    EXPECT_EQ(tags.size(), 2u);
}

TEST_F(ResourceManagerMailTest, WithoutTheMailTableTheTemplateKeyStands) {
    ResourceManager& m = Manager();
    m_dir.Write("res/ux/ui_text_mail.txt", "");
    // Manager() has already read the tables, so the emptied file takes effect after clearing and
    // initialising again.
    m.Clear();
    m.Initialize();
    EXPECT_EQ(m.ComposeRewardText(B("[{REWARD}]"), 1, 2, 0, nullptr, 0, 0), U("[mail_reward_count]"));
}

} // namespace
