/*
 * Fills the shared GPMDBManager tables by hand, one record per kind, and checks that each Find
 * call answers by ID until Clear empties the tables. A second part works on single records without
 * the manager and pins their byte layout: field ends, cut texts and little-endian numbers. The
 * manager is a singleton, so whatever one test stores stays visible to the next unless it is
 * cleared.
 */
#include "Game/data/GPMDBManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GPMDBLookupTest : public testing::Test {
protected:
    // Runs even when an ASSERT ends the test early, so stored records don't leak into later tests
    // of the process.
    void TearDown() override { GPMDBManager::GetInstance().Clear(); }
};

TEST_F(GPMDBLookupTest, LookupsAnswerFromTheTablesUntilCleared) {
    GPMDBManager& data = GPMDBManager::GetInstance();
    GPMDBHeroTemplateS hero;
    hero.SetTemplateID(10001);
    hero.SetName("Ann");
    hero.SetNamePrefix("Brave");
    data.StoreHeroTemplate(hero);
    GPMDBItemTemplate item;
    item.SetTemplateID(5);
    item.SetName("Sword");
    data.StoreItemTemplate(item);
    GPMDBRandomBox box;
    box.SetBoxID(6);
    box.SetName("Lucky");
    data.StoreRandomBox(box);
    GPMDBSelectBoxInfo select;
    select.SetBoxID(7);
    select.SetBoxKind(3);
    select.SetName("Pick");
    data.StoreSelectBox(select);
    GPMDBCostumeTemplate costume;
    costume.SetCostumeID(8);
    data.StoreCostumeTemplate(costume);
    // A default record has ID 0. Storing it must not make FindCostumeTemplate(0) succeed.
    GPMDBCostumeTemplate zero;
    data.StoreCostumeTemplate(zero);

    ASSERT_NE(data.FindHeroTemplate(10001), nullptr);
    EXPECT_EQ(data.FindHeroTemplate(10001)->GetName(), "Ann");
    EXPECT_EQ(data.FindHeroTemplate(10001)->GetNamePrefix(), "Brave");
    EXPECT_EQ(data.FindItemTemplate(5)->GetName(), "Sword");
    EXPECT_EQ(data.FindRandomBox(6)->GetName(), "Lucky");
    EXPECT_EQ(data.FindSelectBox(7)->GetName(), "Pick");
    EXPECT_EQ(data.FindSelectBox(7)->GetBoxKind(), 3);
    EXPECT_NE(data.FindCostumeTemplate(8), nullptr);
    EXPECT_EQ(data.FindCostumeTemplate(0), nullptr);
    // 1 lies below all stored IDs, 9 and 10002 just above them, so a nearest match would show.
    for (uint32_t absent : {1u, 9u, 10002u}) {
        EXPECT_EQ(data.FindHeroTemplate(absent), nullptr);
        EXPECT_EQ(data.FindItemTemplate(absent), nullptr);
        EXPECT_EQ(data.FindRandomBox(absent), nullptr);
        EXPECT_EQ(data.FindSelectBox(absent), nullptr);
        EXPECT_EQ(data.FindCostumeTemplate(absent), nullptr);
    }
    data.Clear();
    EXPECT_EQ(data.FindHeroTemplate(10001), nullptr);
    EXPECT_EQ(data.FindItemTemplate(5), nullptr);
    EXPECT_EQ(data.FindCostumeTemplate(8), nullptr);
}

TEST_F(GPMDBLookupTest, RecordTextsStopAtTheirFieldEnd) {
    GPMDBHeroTemplateS hero;
    // A name filling its whole field without terminator does not run into the prefix after it.
    for (size_t i = 0; i < GPMDBHeroTemplateS::kTextLength; ++i) {
        hero.Bytes()[GPMDBHeroTemplateS::kNameOffset + i] = 'n';
    }
    hero.SetNamePrefix("p");
    EXPECT_EQ(hero.GetName(), std::string(80, 'n'));
    EXPECT_EQ(hero.GetNamePrefix(), "p");
    // Setters cut a long text to leave its terminator.
    GPMDBRandomBox box;
    // 39 of the 100 characters survive, as the last byte of the 40 is the terminator.
    box.SetName(std::string(100, 'b'));
    EXPECT_EQ(box.GetName(), std::string(39, 'b'));
    // The record bytes are the file's, little-endian.
    GPMDBSelectBoxInfo select;
    // Bytes 0 to 3 give 0x1234, byte 4 is a signed kind (0xFF reads -1), and the text starts at
    // byte 5.
    const unsigned char bytes[53] = {0x34, 0x12, 0, 0, 0xFF, 'O', 'k'};
    // One byte short of the 53-byte record is refused.
    EXPECT_FALSE(select.Assign(bytes, 52));
    ASSERT_TRUE(select.Assign(bytes, sizeof bytes));
    EXPECT_EQ(select.GetBoxID(), 0x1234u);
    EXPECT_EQ(select.GetBoxKind(), -1);
    EXPECT_EQ(select.GetName(), "Ok");
}

} // namespace
