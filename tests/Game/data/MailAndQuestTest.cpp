/*
 * Checks how a mail unpacks its arguments and ranks its rewards, how the mail box and the quest
 * list manage their fixed storage, and how an enchant bonus keeps its sign. The packing helpers
 * build the 64-bit words a mail expects, and AddMail takes the same arguments as a mail's Set. Box
 * and list keep held entries at the front, with free records behind the count. Clear, Reset and
 * Free each take more away from the box, and the capacity test steps through them in that order.
 */
#include "Game/data/rules/GPEnchantBonus.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/data/records/GPQuestList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

uint64_t Pack(uint32_t low, uint32_t high) {
    return static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
}

// Reward 1 takes bits 0 to 31, reward 2 bits 32 to 47 and reward 3 bits 48 to 63. The unsigned
// casts stop sign extension: -16 becomes 0xFFF0 and leaves reward 3 alone.
uint64_t Pack1(int32_t reward1, int16_t reward2, int16_t reward3) {
    return static_cast<uint64_t>(static_cast<uint32_t>(reward1)) |
           static_cast<uint64_t>(static_cast<uint16_t>(reward2)) << 32 |
           static_cast<uint64_t>(static_cast<uint16_t>(reward3)) << 48;
}

struct Rewards {
    int32_t r[9] = {};
};

// Rewards 4 and 7 share one word, as do 5 and 6. Rewards 2 and 3 are cut to 16 bits here.
int SetMail(GPMail& mail, uint64_t id, const Rewards& w, const GPUserName* sender) {
    return mail.Set(id, sender, 3, 4, 5, 6, w.r[0],
                    Pack1(w.r[1], static_cast<int16_t>(w.r[2]), static_cast<int16_t>(w.r[3])),
                    Pack(static_cast<uint32_t>(w.r[4]), static_cast<uint32_t>(w.r[7])),
                    Pack(static_cast<uint32_t>(w.r[5]), static_cast<uint32_t>(w.r[6])), Pack(100, 200),
                    Pack(300, 400), w.r[8]);
}

TEST(GPMail, SetUnpacksEveryField) {
    const GPUserName sender("sender", 42);
    GPMail mail;
    EXPECT_EQ(mail.GetSpareValue(), 9u);
    // The values differ from one another, so swapped halves would show: Pack(22, 23) carries the
    // second order value in its low half.
    EXPECT_EQ(mail.Set(0x1122334455667788ull, &sender, -7, 11, 12, 13, -14, Pack1(15, -16, 17), Pack(18, 19),
                       Pack(20, 21), Pack(22, 23), Pack(24, 25), 26),
              1);
    EXPECT_EQ(mail.GetMailID(), 0x1122334455667788ull);
    EXPECT_EQ(mail.GetSenderName(), "sender");
    EXPECT_EQ(mail.GetSender().GetValue(), 42u);
    EXPECT_EQ(mail.GetReason(), -7);
    EXPECT_EQ(mail.GetTextValue(), 11u);
    EXPECT_EQ(mail.GetMailValue1(), 12u);
    EXPECT_EQ(mail.GetMailValue2(), 13u);
    EXPECT_EQ(mail.GetReward0(), -14);
    EXPECT_EQ(mail.GetReward1(), 15);
    EXPECT_EQ(mail.GetReward2(), -16);
    EXPECT_EQ(mail.GetReward3(), 17);
    EXPECT_EQ(mail.GetReward4(), 18);
    EXPECT_EQ(mail.GetReward7(), 19);
    EXPECT_EQ(mail.GetReward5(), 20);
    EXPECT_EQ(mail.GetReward6(), 21);
    EXPECT_EQ(mail.GetOrderValue2(), 22u);
    EXPECT_EQ(mail.GetOrderValue(), 23u);
    EXPECT_EQ(mail.GetMailValue3(), 24u);
    EXPECT_EQ(mail.GetMailValue4(), 25u);
    EXPECT_EQ(mail.GetReward8(), 26);
    EXPECT_EQ(mail.HasReward(), 1);
    EXPECT_EQ(mail.GetSpareValue(), 9u);

    // A null sender gives 0 and leaves the stored mail as it was.
    EXPECT_EQ(mail.Set(1, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(mail.GetMailID(), 0x1122334455667788ull);

    mail.Reset();
    EXPECT_EQ(mail.GetMailID(), 0u);
    EXPECT_EQ(mail.GetSenderName(), "");
    EXPECT_EQ(mail.GetReward8(), 0);
    EXPECT_EQ(mail.GetSpareValue(), 9u);
}

TEST(GPMail, SenderNameIsBoundedByItsField) {
    GPUserName sender;
    std::memset(sender.GetBytes(), 'x', GPUserName::kSize); // no terminator anywhere in the record
    GPMail mail;
    Rewards none;
    ASSERT_EQ(SetMail(mail, 1, none, &sender), 1);
    EXPECT_EQ(mail.GetSenderName(), std::string(31, 'x')); // the field's last byte ends the text
}

TEST(GPMail, RewardKindAndFlag) {
    struct Case {
        int reward; // which reward is set, -1 none
        int32_t value;
        int kind;
        uint8_t flag;
    };
    // Kind 9 stands for no reward. The flag covers only rewards 0 to 3 and 8, so a mail with
    // reward 4, 5, 6 or 7 has a kind but no flag. In 16 bits 40000 becomes 40000 - 65536 = -25536,
    // and only positive values count.
    const Case cases[] = {
        {-1, 0, 9, 0},
        {0, 1, 0, 1},
        {1, 1, 1, 1},
        {2, 1, 2, 1},
        {3, 1, 3, 1},
        {4, 1, 4, 0},
        {5, 1, 5, 0},
        {6, 1, 6, 0},
        {7, 1, 7, 0},
        {8, 1, 8, 1},
        {2, 40000, 9, 0}, // 16 bits: reads back
                          // negative and does
                          // not count
        {3, 40000, 9, 0},
        {0, -5, 9, 0},
        {8, -1, 9, 0},
    };
    const GPUserName sender("a", 0);
    for (const Case& c : cases) {
        Rewards w;
        if (c.reward >= 0) {
            w.r[c.reward] = c.value;
        }
        GPMail mail;
        ASSERT_EQ(SetMail(mail, 1, w, &sender), 1);
        EXPECT_EQ(mail.GetRewardKind(), c.kind) << c.reward << "=" << c.value;
        EXPECT_EQ(mail.HasReward(), c.flag) << c.reward << "=" << c.value;
    }

    // Kind order 0, 1, 2, 3, 5, 6, 4, 7, then 8.
    Rewards w;
    // With rewards 4, 6, 7 and 8 set, 6 comes first in the order. Adding 5 and then 3 moves the
    // kind to each in turn, as they rank earlier.
    w.r[4] = 1;
    w.r[7] = 1;
    w.r[6] = 1;
    w.r[8] = 1;
    GPMail mail;
    SetMail(mail, 1, w, &sender);
    EXPECT_EQ(mail.GetRewardKind(), 6);
    w.r[5] = 1;
    SetMail(mail, 1, w, &sender);
    EXPECT_EQ(mail.GetRewardKind(), 5);
    w.r[3] = 1;
    SetMail(mail, 1, w, &sender);
    EXPECT_EQ(mail.GetRewardKind(), 3);
}

TEST(GPMailBox, AddFindAndRemove) {
    auto box = std::make_unique<GPMailBox>();
    const GPUserName sender("s", 1);
    for (uint64_t id = 1; id <= 3; ++id) {
        Rewards w;
        // Values derived from the id show after a removal whether the whole record moved.
        w.r[0] = static_cast<int32_t>(id * 10);
        ASSERT_EQ(box->AddMail(id, &sender, 1, 2, 3, 4, w.r[0], 0, 0, 0, Pack(7, 8), Pack(id, id + 1), 0), 1);
    }
    EXPECT_EQ(box->GetMailCount(), 3);
    EXPECT_EQ(box->FindMail(2), box->GetMail(1));
    EXPECT_EQ(box->FindMail(9), nullptr);
    EXPECT_EQ(box->GetMail(3), nullptr);
    EXPECT_EQ(box->GetMail(-1), nullptr);

    // A reset record has id 0, so looking for 0 must not hit a free slot.
    EXPECT_EQ(box->RemoveMail(0), 0);
    EXPECT_EQ(box->RemoveMail(9), 0);
    EXPECT_EQ(box->RemoveMail(1), 1);
    ASSERT_EQ(box->GetMailCount(), 2);
    // Mail 2 moved from index 1 to 0 with its reward 2 * 10 and its values 2 and 3; the order of
    // the rest is kept.
    EXPECT_EQ(box->GetMail(0)->GetMailID(), 2u);
    EXPECT_EQ(box->GetMail(0)->GetReward0(), 20);
    EXPECT_EQ(box->GetMail(0)->GetMailValue3(), 2u);
    EXPECT_EQ(box->GetMail(0)->GetMailValue4(), 3u);
    EXPECT_EQ(box->GetMail(0)->GetOrderValue(), 8u);
    EXPECT_EQ(box->GetMail(0)->HasReward(), 1);
    EXPECT_EQ(box->GetMail(1)->GetMailID(), 3u);
    EXPECT_EQ(box->GetMail(2), nullptr);
    // The freed last record is reset: adding writes into a clean record.
    EXPECT_EQ(box->AddMail(4, &sender, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(box->GetMail(2)->GetMailID(), 4u);
    EXPECT_EQ(box->GetMail(2)->GetReward0(), 0);

    EXPECT_EQ(box->RemoveMail(4), 1); // the last one
    EXPECT_EQ(box->GetMailCount(), 2);
    box->Clear();
    EXPECT_EQ(box->RemoveMail(2), 0);
}

TEST(GPMailBox, CapacityMarksAndFlags) {
    auto box = std::make_unique<GPMailBox>();
    const GPUserName sender("s", 1);
    for (int i = 0; i < GPMailBox::kCapacity; ++i) {
        ASSERT_EQ(box->AddMail(static_cast<uint64_t>(i + 1), &sender, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 1);
    }
    EXPECT_EQ(box->AddMail(51, &sender, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(box->GetMailCount(), 50);

    box->SetNewMail(1);
    box->SetListByte(2);
    box->SetTotalMailCount(120);
    box->SetFlag(0, 1);
    // Flag indexes run from 0 to 5. Writes to 6 and -1 are dropped, and reading there gives 0.
    box->SetFlag(5, 6);
    box->SetFlag(6, 9);
    box->SetFlag(-1, 9);
    EXPECT_EQ(box->GetFlag(5), 6);
    EXPECT_EQ(box->GetFlag(6), 0);
    EXPECT_EQ(box->GetFlag(-1), 0);

    // Clear drops the mails but keeps the new mark, the total and the flags; Reset below zeroes
    // those too.
    box->Clear();
    EXPECT_EQ(box->GetMailCount(), 0);
    EXPECT_EQ(box->HasNewMail(), 1);
    EXPECT_EQ(box->GetTotalMailCount(), 120u);
    EXPECT_EQ(box->GetFlag(5), 6);

    box->Reset();
    EXPECT_EQ(box->HasNewMail(), 0);
    EXPECT_EQ(box->GetListByte(), 0);
    EXPECT_EQ(box->GetBoxValue(), 0u);
    EXPECT_EQ(box->GetTotalMailCount(), 0u);
    EXPECT_EQ(box->GetFlag(0), 0);

    // After Free the box takes no more mails, yet Clear and Reset must still be callable on it.
    box->Free();
    EXPECT_EQ(box->GetMailCount(), 0);
    EXPECT_EQ(box->AddMail(1, &sender, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(box->GetMail(0), nullptr);
    box->Clear();
    box->Reset();
}

TEST(GPQuestList, AddGetAndFindByType) {
    auto list = std::make_unique<GPQuestList>();
    EXPECT_EQ(list->AddQuest(5, 1, 2, 3, 4, 1), 1);
    EXPECT_EQ(list->AddQuest(6, 2, 1, 7, 8, 0), 1);
    EXPECT_EQ(list->AddQuest(-3, 3, 0, 0, 0, 0), 1);
    ASSERT_EQ(list->GetQuestCount(), 3);
    const GPQuest* first = list->GetQuest(0);
    EXPECT_EQ(first->GetQuestType(), 5);
    EXPECT_EQ(first->GetQuestID(), 1);
    EXPECT_EQ(first->GetState(), 2u);
    EXPECT_EQ(first->GetQuestValue(), 3u);
    EXPECT_EQ(first->GetProgress(), 4u);
    EXPECT_EQ(first->GetNewFlag(), 1);
    EXPECT_EQ(list->GetQuest(3), nullptr);

    EXPECT_EQ(list->FindQuestByType(6), list->GetQuest(1));
    // 0x10006 keeps 6 in its low 16 bits, and 0xFFFD is -3, the type of the third quest.
    EXPECT_EQ(list->FindQuestByType(0x10000 + 6), list->GetQuest(1)); // compared as 16 bits
    EXPECT_EQ(list->FindQuestByType(0xFFFD), list->GetQuest(2));
    // Type 0 matches the first record beyond the held quests.
    GPQuest* beyond = list->FindQuestByType(0);
    ASSERT_NE(beyond, nullptr);
    // The search runs past the held quests into the free records, whose type is 0. A caller must
    // not take this result for a held quest.
    EXPECT_EQ(beyond, list->GetQuest(2) + 1);
    EXPECT_EQ(list->FindQuestByType(77), nullptr);

    for (int i = 3; i < GPQuestList::kCapacity; ++i) {
        ASSERT_EQ(list->AddQuest(9, 0, 0, 0, 0, 0), 1);
    }
    EXPECT_EQ(list->AddQuest(9, 0, 0, 0, 0, 0), 0);
    // With the storage full, no record of type 0 is left to find.
    EXPECT_EQ(list->FindQuestByType(0), nullptr);

    list->SetListFlag(1);
    list->SetListValue(55);
    list->Reset();
    EXPECT_EQ(list->GetQuestCount(), 0);
    EXPECT_EQ(list->GetListFlag(), 0);
    EXPECT_EQ(list->GetListValue(), 0u);
    EXPECT_EQ(list->FindQuestByType(5), nullptr);
}

TEST(GPEnchantBonus, SetAndSignedValues) {
    GPEnchantBonus bonus;
    EXPECT_EQ(bonus.GetAttack(), 0);
    bonus.Set(-3, 40, -32768);
    EXPECT_EQ(bonus.GetAttack(), -3);
    EXPECT_EQ(bonus.GetDefence(), 40);
    EXPECT_EQ(bonus.GetMaxHP(), -32768);
    // Three signed 16-bit values without padding; checked at compile time, so a changed field size
    // stops the build.
    static_assert(sizeof(GPEnchantBonus) == 6);
}

} // namespace
