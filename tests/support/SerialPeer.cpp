/*
 * Plays the server end of the upload exchange by turning records into tagged bytes and back. Two
 * macros expand each record's field table into a WriteFields or ReadFields overload. Those pass
 * each field to SerialPeerWrite or SerialPeerRead, which pick at compile time how the library gets
 * the value: wrapped as a record, wrapped as a list of records, or as it is. Nested records
 * recurse through the same pair. The reply and request functions add the packet envelope around a
 * record framed at tag 0.
 */
#include "tests/support/SerialPeer.h"

#include <stdexcept>
#include <type_traits>

namespace TestSupport::SerialPeer {

namespace {

using analyticsplo::YnxReader;
using analyticsplo::YnxWriter;

// True when a WriteFields overload takes R. The overloads must be declared in the header, ahead of
// this template: the records live in other namespaces, so argument-dependent lookup would miss one
// declared later in this namespace, and its record would go to the library unwrapped.
template <class R> constexpr bool kSerialPeerWrites = requires(const R& r, YnxWriter& os) {
    WriteFields(os, r);
};
template <class R> constexpr bool kSerialPeerReads = requires(R& r, YnxReader& is) {
    ReadFields(is, r);
};

// Tells a vector from other types and gives its element type. A vector<char> matches too, but char
// has no field overload, so such a field still reaches the library whole.
template <class T> struct SerialPeerVector : std::false_type {};
template <class E> struct SerialPeerVector<std::vector<E>> : std::true_type { using Element = E; };

// Lets the library frame a record that has no writeTo of its own.
template <class R> struct SerialPeerOut : analyticsplo::YnxStructBase {
    // Borrowed, so the record must outlive the write. It starts null because a list of wrappers is
    // built first and pointed at its records afterwards.
    const R* record = nullptr;
    void writeTo(YnxWriter& os) const { WriteFields(os, *record); }
};

// Lets the library read a record that has no readFrom of its own.
template <class R> struct SerialPeerIn : analyticsplo::YnxStructBase {
    // Held by value, unlike the writer's pointer, because the library may create list elements
    // itself and each needs a record to fill.
    R record;
    void readFrom(YnxReader& is) { ReadFields(is, record); }
};

// Writes one value under its tag. The record test comes first, then the vector test; a vector of
// plain values falls through to the library in the inner else.
template <class T> void SerialPeerWrite(YnxWriter& os, const T& value, uint8_t tag) {
    if constexpr (kSerialPeerWrites<T>) {
        SerialPeerOut<T> out;
        out.record = &value;
        os.write(out, tag);
    } else if constexpr (SerialPeerVector<T>::value) {
        using E = typename SerialPeerVector<T>::Element;
        if constexpr (kSerialPeerWrites<E>) {
            // The wrappers only point into value, so no record is copied. An empty list still gets
            // written, as a list of no elements.
            std::vector<SerialPeerOut<E>> out(value.size());
            for (size_t i = 0; i < value.size(); ++i)
                out[i].record = &value[i];
            os.write(out, tag);
        } else {
            os.write(value, tag);
        }
    } else {
        os.write(value, tag);
    }
}

// Mirror of SerialPeerWrite. The wrapper is filled from value before the read and moved back after
// it, so whatever the read leaves untouched comes back as it was.
template <class T> void SerialPeerRead(YnxReader& is, T& value, uint8_t tag, bool required) {
    if constexpr (kSerialPeerReads<T>) {
        SerialPeerIn<T> in;
        in.record = value;
        is.read(in, tag, required);
        value = std::move(in.record);
    } else if constexpr (SerialPeerVector<T>::value) {
        using E = typename SerialPeerVector<T>::Element;
        if constexpr (kSerialPeerReads<E>) {
            std::vector<SerialPeerIn<E>> in(value.size());
            for (size_t i = 0; i < value.size(); ++i)
                in[i].record = value[i];
            is.read(in, tag, required);
            // Takes the length the read produced: with two old records and five read, three are
            // added; with one read, the second is dropped.
            value.resize(in.size());
            for (size_t i = 0; i < in.size(); ++i)
                value[i] = std::move(in[i].record);
        } else {
            is.read(value, tag, required);
        }
    } else {
        is.read(value, tag, required);
    }
}

// One call per table row. They rely on locals named os or is, and r, where the table is expanded.
// The type and def columns go unused, so a field missing from the stream is not set to its table
// default, and the writer passes optional fields too.
#define SERIAL_PEER_WRITE(tag, type, name, required, def) SerialPeerWrite(os, r.name, tag);
#define SERIAL_PEER_READ(tag, type, name, required, def) SerialPeerRead(is, r.name, tag, required);

// Frames the whole record at tag 0, as an envelope attribute holds it; EncodeBody in the header
// writes the bare fields instead. The bytes are copied out before the local writer ends.
template <class R> std::vector<char> SerialPeerRecordField(const R& record) {
    YnxWriter os;
    SerialPeerWrite(os, record, 0);
    return std::vector<char>(os.getBuffer(), os.getBuffer() + os.getLength());
}

template <class R>
std::string SerialPeerReply(int32_t requestId, const std::string& attribute, const R& response) {
    Packet packet;
    packet.requestId = requestId;
    packet.servantName = "upload";
    packet.funcName = "access";
    // Attributes are keyed twice, by attribute name and then by the record's type name, and the
    // indexing creates both levels. SerialPeerRequest looks values up by the same two keys.
    packet.attributes[attribute][analyticsquib::TypeName<R>::value] = SerialPeerRecordField(response);
    std::string out;
    packet.encode(out);
    return out;
}

// Decodes into the caller's packet first, so the envelope's other fields can be checked
// afterwards. A missing attribute or type name makes at() throw std::out_of_range instead of
// yielding an empty request. The reader works on bytes the packet holds, so the packet must stay
// unchanged until the read ends.
template <class R>
void SerialPeerRequest(const std::string& bytes, const std::string& attribute, Packet& packet, R& request) {
    packet.decode(bytes.data(), bytes.size());
    const auto& typed = packet.attributes.at(attribute);
    const auto& value = typed.at(analyticsquib::TypeName<R>::value);
    YnxReader is;
    is.setBuffer(value.data(), value.size());
    SerialPeerRead(is, request, 0, true);
}

} // namespace

// TABLE is a macro that applies its argument to each row. The parameter names os and r are fixed
// by SERIAL_PEER_WRITE.
#define SERIAL_PEER_DEFINE_WRITE(Record, TABLE)                                                              \
    void WriteFields(YnxWriter& os, const Record& r) {                                                       \
        TABLE(SERIAL_PEER_WRITE)                                                                             \
    }
// Same scheme for reading, with is and r as the names SERIAL_PEER_READ expects.
#define SERIAL_PEER_DEFINE_READ(Record, TABLE)                                                               \
    void ReadFields(YnxReader& is, Record& r) {                                                              \
        TABLE(SERIAL_PEER_READ)                                                                              \
    }

// The order of these lines is free, since the header declares every overload before any body needs
// it. A new record needs both its declaration there and a line here.
SERIAL_PEER_DEFINE_WRITE(fyx::ResponsePackage, YNX_FIELDS_FYX_RESPONSE_PACKAGE)
SERIAL_PEER_DEFINE_WRITE(fyx::SecurityStrategy, YNX_FIELDS_FYX_SECURITY_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(fyx::ModuleStrategy, YNX_FIELDS_FYX_MODULE_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(fyx::CommonStrategy, YNX_FIELDS_FYX_COMMON_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(strategy::CrashStrategy, YNX_FIELDS_STRATEGY_CRASH_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(strategy::IpSource, YNX_FIELDS_STRATEGY_IP_SOURCE)
SERIAL_PEER_DEFINE_WRITE(strategy::DomainSource, YNX_FIELDS_STRATEGY_DOMAIN_SOURCE)
SERIAL_PEER_DEFINE_WRITE(strategy::QxHostSource, YNX_FIELDS_STRATEGY_QX_HOST_SOURCE)
SERIAL_PEER_DEFINE_WRITE(strategy::SpeedMonitorStrategy, YNX_FIELDS_STRATEGY_SPEED_MONITOR_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(strategy::ModuleStrategy, YNX_FIELDS_STRATEGY_MODULE_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(strategy::CommonStrategy, YNX_FIELDS_STRATEGY_COMMON_STRATEGY)
SERIAL_PEER_DEFINE_WRITE(common::ResponsePackage, YNX_FIELDS_COMMON_RESPONSE_PACKAGE)

SERIAL_PEER_DEFINE_READ(fyx::RequestPackage, YNX_FIELDS_FYX_REQUEST_PACKAGE)
SERIAL_PEER_DEFINE_READ(exceptionupload::Attachment, YNX_FIELDS_EXCEPTIONUPLOAD_ATTACHMENT)
SERIAL_PEER_DEFINE_READ(exceptionupload::MobileDetail, YNX_FIELDS_EXCEPTIONUPLOAD_MOBILE_DETAIL)
SERIAL_PEER_DEFINE_READ(exceptionupload::RunInfo, YNX_FIELDS_EXCEPTIONUPLOAD_RUN_INFO)
SERIAL_PEER_DEFINE_READ(exceptionupload::ContactInfo, YNX_FIELDS_EXCEPTIONUPLOAD_CONTACT_INFO)
SERIAL_PEER_DEFINE_READ(exceptionupload::AppInfo, YNX_FIELDS_EXCEPTIONUPLOAD_APP_INFO)
SERIAL_PEER_DEFINE_READ(exceptionupload::PlugInfo, YNX_FIELDS_EXCEPTIONUPLOAD_PLUG_INFO)
SERIAL_PEER_DEFINE_READ(exceptionupload::ExceptionUpload, YNX_FIELDS_EXCEPTIONUPLOAD_EXCEPTION_UPLOAD)
SERIAL_PEER_DEFINE_READ(ExceptionUploadPackage, YNX_FIELDS_EXCEPTION_UPLOAD_PACKAGE)
SERIAL_PEER_DEFINE_READ(userinfo::SummaryInfo, YNX_FIELDS_USERINFO_SUMMARY_INFO)
SERIAL_PEER_DEFINE_READ(userinfo::UserInfoPackage, YNX_FIELDS_USERINFO_USER_INFO_PACKAGE)
SERIAL_PEER_DEFINE_READ(common::RequestPackage, YNX_FIELDS_COMMON_REQUEST_PACKAGE)
SERIAL_PEER_DEFINE_READ(eventrecord::EventRecord, YNX_FIELDS_EVENTRECORD_EVENT_RECORD)
SERIAL_PEER_DEFINE_READ(speedmonitor::IpMonitor, YNX_FIELDS_SPEEDMONITOR_IP_MONITOR)
SERIAL_PEER_DEFINE_READ(speedmonitor::DomainMonitor, YNX_FIELDS_SPEEDMONITOR_DOMAIN_MONITOR)
SERIAL_PEER_DEFINE_READ(speedmonitor::QxHostMonitor, YNX_FIELDS_SPEEDMONITOR_QX_HOST_MONITOR)
SERIAL_PEER_DEFINE_READ(speedmonitor::SpeedMonitorPackage, YNX_FIELDS_SPEEDMONITOR_SPEED_MONITOR_PACKAGE)

void ReadEventPackage(YnxReader& is, std::vector<eventrecord::EventRecord>& out) {
    // Takes the list-of-records branch, so each event is read through its own ReadFields.
    SerialPeerRead(is, out, 0, true);
}

// The map goes straight to the library, and the payloads inside stay undecoded bytes; DecodeBody
// can read one as its record.
void ReadMixPackage(YnxReader& is, analyticsplo::ynx::IntBytesMap& out) {
    is.read(out, 0, true);
}

// The response's static type selects the inner attribute key, so the two overloads share one
// template.
std::string EncodeReply(int32_t requestId, const std::string& attribute,
                        const fyx::ResponsePackage& response) {
    return SerialPeerReply(requestId, attribute, response);
}

std::string EncodeReply(int32_t requestId, const std::string& attribute,
                        const common::ResponsePackage& response) {
    return SerialPeerReply(requestId, attribute, response);
}

// Both overloads throw when the attribute is absent or was stored under another type name.
void DecodeRequest(const std::string& bytes, const std::string& attribute, Packet& packet,
                   fyx::RequestPackage& request) {
    SerialPeerRequest(bytes, attribute, packet, request);
}

void DecodeRequest(const std::string& bytes, const std::string& attribute, Packet& packet,
                   common::RequestPackage& request) {
    SerialPeerRequest(bytes, attribute, packet, request);
}

} // namespace TestSupport::SerialPeer
