#pragma once

#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPGuildPacket.h"

// Siege battle report (retained for a resend): values given by the caller and the report record.
class GPPacket1375 : public GPGuildPacket<1375> {
public:
    // Returns 0 and writes nothing without a report.
    int Set(uint8_t firstByte, uint8_t secondByte, uint32_t reportedValue, uint32_t value, uint8_t byte,
            uint32_t value2, uint32_t keptValue, const GPBattleReport* report) {
        if (report == nullptr) {
            return 0;
        }
        WriteU8("FirstByte", firstByte);
        WriteU8("SecondByte", secondByte);
        WriteU32("ReportedValue", reportedValue);
        WriteU32("Value", value);
        WriteU8("Byte", byte);
        WriteU32("Value2", value2);
        WriteU32("KeptValue", keptValue);
        WriteRecord<GPBattleReport>("Report", *report);
        return 1;
    }
    uint32_t GetFirstByte() const { return ReadU8("FirstByte"); }
    uint32_t GetSecondByte() const { return ReadU8("SecondByte"); }
    uint32_t GetReportedValue() const { return ReadU32("ReportedValue"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetByte() const { return ReadU8("Byte"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
    void SetResendFlag(uint8_t flag) { WriteU8("ResendFlag", flag); }
    uint32_t GetResendFlag() const { return ReadU8("ResendFlag"); }
    uint32_t GetKeptValue() const { return ReadU32("KeptValue"); }
    const GPBattleReport* GetReport() const { return RecordOf<GPBattleReport>("Report"); }
};
