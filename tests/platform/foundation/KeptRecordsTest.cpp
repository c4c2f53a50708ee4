#include "platform/foundation/KeptRecords.h"

#include <gtest/gtest.h>

namespace {

// The test programs switch keeping on at their start; the program never does.
class KeptRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::KeptRecordsSwitch::KeepForTests(true); }
};

TEST_F(KeptRecordsTest, WithoutTheSwitchNothingIsKeptAndWithItOnlyTheLatest) {
    Platform::KeptRecords<std::size_t> records;
    Platform::KeptRecordsSwitch::KeepForTests(false);
    records.Add(1);
    EXPECT_TRUE(records.Items().empty());
    Platform::KeptRecordsSwitch::KeepForTests(true);
    const std::size_t capacity = Platform::KeptRecordsSwitch::kCapacity;
    for (std::size_t i = 0; i < capacity + 10; ++i) {
        records.Add(i);
    }
    ASSERT_EQ(records.Items().size(), capacity);
    EXPECT_EQ(records.Items().front(), 10u);
    EXPECT_EQ(records.Items().back(), capacity + 9);
}

} // namespace
