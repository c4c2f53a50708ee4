#include "Game/protocol/core/GPPacketSchema.h"

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/mail/GPPacket100.h"
#include "Game/protocol/login/GPPacket110.h"
#include "Game/protocol/login/GPPacket12.h"
#include "Game/protocol/connection/GPPacket120.h"
#include "Game/protocol/login/GPPacket13.h"
#include "Game/protocol/login/GPPacket130.h"
#include "Game/protocol/login/GPPacket17.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/protocol/login/GPPacket22.h"
#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/connection/GPPacket221.h"
#include "Game/protocol/connection/GPPacket222.h"
#include "Game/protocol/connection/GPPacket223.h"
#include "Game/protocol/connection/GPPacket225.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/protocol/heroes/GPPacket240.h"
#include "Game/protocol/heroes/GPPacket250.h"
#include "Game/protocol/friends/GPPacket26.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/protocol/login/GPPacket261.h"
#include "Game/protocol/login/GPPacket262.h"
#include "Game/protocol/friends/GPPacket27.h"
#include "Game/protocol/friends/GPPacket28.h"
#include "Game/protocol/battle/GPPacket290.h"
#include "Game/protocol/login/GPPacket30.h"
#include "Game/protocol/login/GPPacket32.h"
#include "Game/protocol/login/GPPacket40.h"
#include "Game/protocol/login/GPPacket41.h"
#include "Game/protocol/login/GPPacket42.h"
#include "Game/protocol/connection/GPPacket5.h"
#include "Game/protocol/login/GPPacket50.h"
#include "Game/protocol/connection/GPPacket6.h"
#include "Game/protocol/login/GPPacket60.h"
#include "Game/protocol/login/GPPacket81.h"
#include "Game/protocol/login/GPPacket82.h"
#include "Game/protocol/heroes/GPPacket90.h"

namespace {
namespace GPPacketSchemaTests {

bool IsBuilt(const GPPacketInfo& info) {
    return (info.directions & (GPDirection::Request | GPDirection::ChatRequest | GPDirection::Local)) != 0;
}

// The last field when it is open-ended (an entry array or the rest area) and starts past the fixed part.
const GPPacketField* TrailingArray(std::span<const GPPacketField> fields, uint16_t fixedPart) {
    if (fields.empty()) {
        return nullptr;
    }
    const GPPacketField& last = fields.back();
    return GPIsOpenEnded(last) && last.offset >= fixedPart ? &last : nullptr;
}

TEST(GPPacketSchemaTest, CatalogueListsEveryIdWithItsDirections) {
    std::span<const GPPacketInfo> all = GPPacketSchema::GetCatalogue();
    ASSERT_EQ(all.size(), 482u);
    EXPECT_EQ(all.front().id, 5);
    EXPECT_EQ(all.back().id, 3560);

    std::map<uint8_t, int> byDirections;
    uint16_t previous = 0;
    for (const GPPacketInfo& info : all) {
        EXPECT_GT(info.id, previous) << "ids in order, once each";
        previous = info.id;
        EXPECT_EQ(GPPacketSchema::Find(info.id), &info);
        EXPECT_EQ(std::string(info.record), "GPPacket" + std::to_string(info.id));
        ++byDirections[info.directions];
    }
    EXPECT_EQ(byDirections[GPDirection::Request], 126);
    EXPECT_EQ(byDirections[GPDirection::ChatRequest], 5);
    EXPECT_EQ(byDirections[GPDirection::Request | GPDirection::ChatRequest], 1);
    EXPECT_EQ(byDirections[GPDirection::Answer], 278);
    EXPECT_EQ(byDirections[GPDirection::Answer | GPDirection::ChatAnswer], 4);
    EXPECT_EQ(byDirections[GPDirection::Answer | GPDirection::ChatAnswer | GPDirection::Local], 1);
    EXPECT_EQ(byDirections[GPDirection::Local], 67);
    EXPECT_EQ(GPPacketSchema::Find(10)->directions, GPDirection::Request | GPDirection::ChatRequest);

    EXPECT_EQ(GPPacketSchema::Find(0), nullptr);
    EXPECT_EQ(GPPacketSchema::Find(8), nullptr);
    EXPECT_EQ(GPPacketSchema::Find(3561), nullptr);
    EXPECT_EQ(GPPacketSchema::Find(65535), nullptr);
}

TEST(GPPacketSchemaTest, SizesAndFixedParts) {
    int largestBuilt = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        SCOPED_TRACE(info.id);
        EXPECT_EQ(info.extent, (info.directions & GPDirection::Answer) != 0);
        EXPECT_GE(info.size, 6);
        EXPECT_LE(info.size, GPPacketBase::kMaxPacketSize);
        EXPECT_LE(info.fixedPart, info.size);
        EXPECT_GE(info.fixedPart, 6);
        if (IsBuilt(info)) {
            largestBuilt = std::max<int>(largestBuilt, info.size);
            if (info.id != 710 && info.id != 2900) {
                EXPECT_EQ(info.fixedPart, info.size);
            }
        }
    }
    EXPECT_EQ(largestBuilt, 7131);

    const std::map<uint16_t, uint16_t> examples = {
        {710, 22}, {2900, 12},  {90, 18},   {130, 10},   {240, 24},
        {250, 10}, {261, 1032}, {81, 2744}, {290, 4282},
    };
    for (auto [id, fixedPart] : examples) {
        EXPECT_EQ(GPPacketSchema::Find(id)->fixedPart, fixedPart) << id;
    }
}

TEST(GPPacketSchemaTest, FieldTablesFitTheirPackets) {
    int withFields = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        std::span<const GPPacketField> fields = GPPacketSchema::GetFields(info.id);
        if (fields.empty()) {
            continue;
        }
        ++withFields;
        SCOPED_TRACE(info.id);
        const GPPacketField* trailing = TrailingArray(fields, info.fixedPart);
        uint32_t next = GPPacketBase::kHeaderSize;
        std::set<std::string> names;
        for (const GPPacketField& f : fields) {
            SCOPED_TRACE(f.name);
            EXPECT_TRUE(names.insert(f.name).second) << "names are unique";
            EXPECT_GE(f.offset, next) << "in order, without overlapping";
            next = f.End();
            uint16_t scalar = GPScalarWidth(f.type);
            if (scalar != 0) {
                EXPECT_EQ(f.width, scalar);
            }
            if (&f == trailing) {
                EXPECT_GE(f.offset, info.fixedPart);
            } else if (GPPacketSchema::HasCompleteFields(info.id)) {
                EXPECT_GT(f.width, 0);
                EXPECT_LE(f.End(), info.fixedPart);
            } else {
                EXPECT_LE(f.End(), info.size);
            }
            if (f.type == GPFieldType::Array) {
                EXPECT_GT(f.entrySize, 0);
                EXPECT_EQ(f.width, f.entrySize * f.capacity);
                if (f.countField != nullptr) {
                    const GPPacketField* count = GPPacketSchema::FindField(info.id, f.countField);
                    ASSERT_NE(count, nullptr);
                    EXPECT_TRUE(count->End() <= f.offset || count->offset >= f.End()) << "outside its array";
                    EXPECT_GE(GPScalarWidth(count->type), 1);
                    EXPECT_LE(GPScalarWidth(count->type), 4);
                }
            }
        }
        // An answer's fixed part is its read extent, a trailing entry array counting only up to its start.
        if ((info.directions & GPDirection::Answer) && GPPacketSchema::HasCompleteFields(info.id)) {
            uint16_t expected = trailing ? std::min<uint16_t>(info.size, trailing->offset) : info.size;
            EXPECT_EQ(info.fixedPart, expected);
        }
    }
    EXPECT_GE(withFields, 37 + 5);
}

TEST(GPPacketSchemaTest, EveryLoginAccountStageIdHasItsWholeTable) {
    int count = 0;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (info.group == GPPacketGroup::LoginAccountStage) {
            ++count;
            EXPECT_TRUE(GPPacketSchema::HasCompleteFields(info.id)) << info.id;
            EXPECT_LE(info.id, 290);
        }
    }
    EXPECT_EQ(count, 54);
}

TEST(GPPacketSchemaTest, SecretFields) {
    const std::map<uint16_t, std::set<std::string>> expected = {
        {12, {"GuestID", "GuestLogin"}},
        {20, {"UserID", "LoginText"}},
        {50, {"PaymentText1", "PaymentText2", "PaymentText3", "PaymentText4", "PaymentText5"}},
        {3500, {"UserID", "PaymentText1", "PaymentText2", "PaymentText3", "PaymentText4", "PaymentText5"}},
        {3503, {"UserID", "PaymentText1", "PaymentText2", "PaymentText3", "PaymentText4", "PaymentText5"}},
        {3542, {"PaymentText1", "PaymentText2", "PaymentText3", "PaymentText4", "PaymentText5"}},
    };
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        std::set<std::string> secrets;
        for (const GPPacketField& f : GPPacketSchema::GetFields(info.id)) {
            if (f.IsSecret()) {
                secrets.insert(f.name);
            }
        }
        auto found = expected.find(info.id);
        EXPECT_EQ(secrets, found == expected.end() ? std::set<std::string>{} : found->second) << info.id;
    }
    EXPECT_EQ(GPPacketSchema::FindField(50, "PaymentText5")->offset, 1147);
    EXPECT_EQ(GPPacketSchema::FindField(3542, "PaymentText5")->End(), 918u);
}

TEST(GPPacketSchemaTest, TableDefectsAreRecordedAsDecided) {
    // 3406 keeps 38 bytes: the date-time at 22 runs to the end and nothing else sits at 22.
    EXPECT_EQ(GPPacketSchema::Find(3406)->size, 38);
    const GPPacketField* date = GPPacketSchema::FindField(3406, "DateTime");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->offset, 22);
    EXPECT_EQ(date->End(), 38u);
    for (const GPPacketField& f : GPPacketSchema::GetFields(3406)) {
        EXPECT_TRUE(&f == date || f.End() <= 22u) << f.name;
    }
    // 3153 keeps 18 bytes and nothing beyond its end.
    EXPECT_EQ(GPPacketSchema::Find(3153)->size, 18);
    ASSERT_FALSE(GPPacketSchema::GetFields(3153).empty());
    EXPECT_EQ(GPPacketSchema::GetFields(3153).back().End(), 18u);
}

TEST(GPPacketSchemaTest, ResendFlagOfTheStageReport) {
    const GPPacketField* flag = GPPacketSchema::FindResendFlag(290);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->offset, 162);
    EXPECT_EQ(flag->type, GPFieldType::U8);
    EXPECT_EQ(GPPacketSchema::FindResendFlag(260), nullptr);
}

// The walk over every id whose record exists. A record takes its size, fixed part and field table from the
// schema and names each field it reads or writes, so the checks below compare the record with the same
// schema the view reads; the golden-packet tests check the offsets against bytes written by hand.
template <class... R> struct RecordList {};
using LoginRecords =
    RecordList<GPPacket5, GPPacket6, GPPacket7, GPPacket10, GPPacket11, GPPacket12, GPPacket13, GPPacket14,
               GPPacket15, GPPacket16, GPPacket17, GPPacket18, GPPacket19, GPPacket20, GPPacket21, GPPacket22,
               GPPacket26, GPPacket27, GPPacket28, GPPacket30, GPPacket31, GPPacket32, GPPacket40, GPPacket41,
               GPPacket42, GPPacket50, GPPacket51, GPPacket52, GPPacket60, GPPacket70, GPPacket71, GPPacket81,
               GPPacket82, GPPacket90, GPPacket100, GPPacket110, GPPacket120, GPPacket130, GPPacket200,
               GPPacket220, GPPacket221, GPPacket222, GPPacket223, GPPacket224, GPPacket225, GPPacket230,
               GPPacket240, GPPacket250, GPPacket260, GPPacket261, GPPacket262, GPPacket270, GPPacket280,
               GPPacket290>;

template <class R> void CheckRecord(std::set<uint16_t>& seen) {
    static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R> && alignof(R) == 1);
    const uint16_t id = R::kPacketID;
    SCOPED_TRACE(id);
    seen.insert(id);
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(sizeof(R), info->size);
    EXPECT_EQ(R::kFixedPart, info->fixedPart);
    std::span<const GPPacketField> fields = GPPacketSchema::GetFields(id);
    EXPECT_EQ(R::kFields.data(), fields.data());
    EXPECT_EQ(R::kFields.size(), fields.size());

    if (IsBuilt(*info)) {
        R record;
        EXPECT_EQ(record.GetSize(), info->size);
        EXPECT_EQ(record.GetPacketID(), id);
        EXPECT_EQ(record.GetSequence(), 0);
        EXPECT_LE(record.GetSize(), GPPacketBase::kMaxPacketSize);
        const uint8_t* bytes = record.GetBytes();
        for (size_t i = GPPacketBase::kHeaderSize; i < sizeof(R); ++i) {
            ASSERT_EQ(bytes[i], 0) << "byte " << i;
        }
    }
}

template <class... R> void CheckRecords(RecordList<R...>, std::set<uint16_t>& seen) {
    (CheckRecord<R>(seen), ...);
}

TEST(GPPacketSchemaTest, RecordsFollowTheSchema) {
    std::set<uint16_t> seen;
    CheckRecords(LoginRecords{}, seen);
    std::set<uint16_t> group;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        if (info.group == GPPacketGroup::LoginAccountStage) {
            group.insert(info.id);
        }
    }
    EXPECT_EQ(seen, group);
}

} // namespace GPPacketSchemaTests
} // namespace
