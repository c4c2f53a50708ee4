#pragma once

// The far side of the tagged serialisation for tests: writers of the records the SDKs only read (replies and
// strategies) and readers of those they only write (requests, crash and user-info bodies, events, speed
// tests, the mixed package), built from the records' own field tables, plus the envelope steps an upload peer
// needs.

#include "sdk/serial/CommonRecords.h"
#include "sdk/serial/EventRecord.h"
#include "sdk/serial/ExceptionUploadRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/SpeedMonitorRecords.h"
#include "sdk/serial/StrategyRecords.h"
#include "sdk/serial/UniPacket.h"
#include "sdk/serial/UserInfoRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport::SerialPeer {

using Packet =
    analyticsquib::UniPacket<analyticsplo::BufferWriter, analyticsplo::BufferReader, std::allocator>;

// Every field in tag order, at the level of the given stream (the caller frames a nested record).
void WriteFields(analyticsplo::YnxWriter& os, const fyx::ResponsePackage& r);
void WriteFields(analyticsplo::YnxWriter& os, const fyx::SecurityStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const fyx::ModuleStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const fyx::CommonStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::CrashStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::IpSource& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::DomainSource& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::QxHostSource& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::SpeedMonitorStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::ModuleStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const strategy::CommonStrategy& r);
void WriteFields(analyticsplo::YnxWriter& os, const common::ResponsePackage& r);

// Every field in tag order; a field left out keeps what the record held.
void ReadFields(analyticsplo::YnxReader& is, fyx::RequestPackage& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::Attachment& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::MobileDetail& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::RunInfo& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::ContactInfo& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::AppInfo& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::PlugInfo& r);
void ReadFields(analyticsplo::YnxReader& is, exceptionupload::ExceptionUpload& r);
void ReadFields(analyticsplo::YnxReader& is, ExceptionUploadPackage& r);
void ReadFields(analyticsplo::YnxReader& is, userinfo::SummaryInfo& r);
void ReadFields(analyticsplo::YnxReader& is, userinfo::UserInfoPackage& r);
void ReadFields(analyticsplo::YnxReader& is, common::RequestPackage& r);
void ReadFields(analyticsplo::YnxReader& is, eventrecord::EventRecord& r);
void ReadFields(analyticsplo::YnxReader& is, speedmonitor::IpMonitor& r);
void ReadFields(analyticsplo::YnxReader& is, speedmonitor::DomainMonitor& r);
void ReadFields(analyticsplo::YnxReader& is, speedmonitor::QxHostMonitor& r);
void ReadFields(analyticsplo::YnxReader& is, speedmonitor::SpeedMonitorPackage& r);

// A payload's fields at top level, as they stand in an sBuffer.
template <class R> std::vector<char> EncodeBody(const R& record) {
    analyticsplo::YnxWriter os;
    WriteFields(os, record);
    return std::vector<char>(os.getBuffer(), os.getBuffer() + os.getLength());
}
template <class R> void DecodeBody(const std::vector<char>& bytes, R& record) {
    analyticsplo::YnxReader is;
    is.setBuffer(bytes.data(), bytes.size());
    ReadFields(is, record);
}

// The event package: tag 0, a list of events.
void ReadEventPackage(analyticsplo::YnxReader& is, std::vector<eventrecord::EventRecord>& out);

// The mixed package: tag 0, a map from payload type to that payload's bytes.
void ReadMixPackage(analyticsplo::YnxReader& is, analyticsplo::ynx::IntBytesMap& out);

// A reply envelope holding the response under "common.ResponsePackage" as attribute `attribute`.
std::string EncodeReply(int32_t requestId, const std::string& attribute,
                        const fyx::ResponsePackage& response);
std::string EncodeReply(int32_t requestId, const std::string& attribute,
                        const common::ResponsePackage& response);

// Decodes a request envelope and reads attribute `attribute` (type "common.RequestPackage") into request.
void DecodeRequest(const std::string& bytes, const std::string& attribute, Packet& packet,
                   fyx::RequestPackage& request);
void DecodeRequest(const std::string& bytes, const std::string& attribute, Packet& packet,
                   common::RequestPackage& request);

} // namespace TestSupport::SerialPeer
