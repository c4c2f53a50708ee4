// Feeds arbitrary bytes to what the crash and analytics SDKs decode from their servers: the reply envelope
// with both response records, and the strategy and device-identity bodies.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

#include "sdk/serial/CommonRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/OstRelInfo.h"
#include "sdk/serial/StrategyRecords.h"
#include "sdk/serial/UniPacket.h"

namespace SerialReplyFuzzTarget {

// Volatile makes each write an observable effect, so the compiler cannot drop the additions that
// consume decoded results.
volatile uint64_t g_serialSink;

using SerialFuzzPacket =
    analyticsquib::UniPacket<analyticsplo::BufferWriter, analyticsplo::BufferReader, std::allocator>;

// Record and reader are fresh per call, so no state passes between record types. A std::exception
// counts as a normal rejection of malformed input; any other exception type escapes and ends the
// run as a finding.
template <class R> void SerialFuzzBody(const uint8_t* data, size_t size) {
    R record;
    analyticsplo::YnxReader is;
    is.setBuffer(reinterpret_cast<const char*>(data), size);
    try {
        record.readFrom(is);
        g_serialSink = g_serialSink + is.getCur();
    } catch (const std::exception&) {
    }
}

} // namespace SerialReplyFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace SerialReplyFuzzTarget;
    SerialFuzzPacket packet;
    try {
        packet.decode(reinterpret_cast<const char*>(data), size);
    } catch (const std::exception&) {
    }
    // Runs even when decode threw, so lookups also meet whatever state a failed decode left in the
    // packet.
    try {
        fyx::ResponsePackage crash = packet.get<fyx::ResponsePackage>("detail");
        g_serialSink = g_serialSink + crash.sBuffer.size();
    } catch (const std::exception&) {
    }
    // Separate try block: a failed lookup above must not skip reading the same "detail" entry as
    // the other record type.
    try {
        common::ResponsePackage analytics;
        packet.get("detail", analytics);
        g_serialSink = g_serialSink + analytics.sBuffer.size();
    } catch (const std::exception&) {
    }
    // Each body parses the whole input again from its first byte, regardless of how the packet
    // fared.
    SerialFuzzBody<fyx::CommonStrategy>(data, size);
    SerialFuzzBody<strategy::CrashStrategy>(data, size);
    SerialFuzzBody<strategy::CommonStrategy>(data, size);
    SerialFuzzBody<IosOstrel::OstRelInfo>(data, size);
    return 0;
}
