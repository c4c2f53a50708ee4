/*
 * Marshals remote-call arguments through three sets of overloads: one writes a value to a message,
 * one reads it back and one prints it for traces. On the sending side, Call puts the id and then
 * the arguments into a body and hands it to the proxy's SendRmi. On the receiving side, ReadId
 * picks out the id, and Run reads the arguments in the same order and calls the handler. These
 * functions add no type tags, so both ends must agree on the argument list, and the WriteArg and
 * ReadArg of a type must use the same width.
 */
#pragma once

// Argument writers and readers of the generated remote-call proxies and stubs.

#include <cstdint>
#include <cstring>

#include "client/LogLevel.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Guid.h"
#include "netkit/HostNamePort.h"
#include "netkit/KitString.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/RmiHost.h"
#include "netkit/RmiProxy.h"
#include "netkit/RmiStub.h"
#include "netkit/SendContext.h"
#include "transport/AppendTextOut.h"
#include "transport/Clock.h"
#include "transport/Console.h"
#include "transport/GlobalTimerThread.h"

namespace Netkit {
namespace RmiMarshal {

inline void WriteArg(CMessage& m, uint32_t v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, int32_t v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, int64_t v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, uint8_t v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, bool v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, ErrorCode v) {
    m.Write(static_cast<int32_t>(v));
}
// A byte-sized enumeration: the low byte of the 32-bit value.
inline void WriteArg(CMessage& m, LogLevel v) {
    // Only values 0 to 255 survive the trip: 0x102 would go out as 0x02. ReadArg takes a single
    // byte back, so the two must change together.
    m.Write(static_cast<uint8_t>(static_cast<uint32_t>(v) & 0xFF));
}
inline void WriteArg(CMessage& m, double v) {
    // The bits are copied, not converted, so 1.0 travels as 0x3FF0000000000000. memcpy does this
    // without breaking the aliasing rules, as a pointer cast would.
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    m.Write(bits);
}
inline void WriteArg(CMessage& m, const Guid& v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, const AddrPort& v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, const HostNamePort& v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, const ByteArray& v) {
    m.Write(v);
}
inline void WriteArg(CMessage& m, const StringW& v) {
    m.Write(v);
}

inline bool ReadArg(CMessage& m, uint32_t& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, int32_t& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, int64_t& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, uint8_t& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, bool& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, ErrorCode& v) {
    // Unlike the reader for double, this assigns v even when the read fails; raw starts at 0 so
    // that v never gets an indeterminate value.
    int32_t raw = 0;
    bool ok = m.Read(raw);
    v = static_cast<ErrorCode>(raw);
    return ok;
}
inline bool ReadArg(CMessage& m, LogLevel& v) {
    // One byte, matching WriteArg. The value is not checked against the enumeration, so a handler
    // may receive a level that has no name.
    uint8_t raw = 0;
    bool ok = m.Read(raw);
    v = static_cast<LogLevel>(raw);
    return ok;
}
inline bool ReadArg(CMessage& m, double& v) {
    uint64_t bits = 0;
    // A failed read leaves v untouched, so the caller must have initialised it; Run carries on
    // with whatever it holds.
    if (!m.Read(bits))
        return false;
    std::memcpy(&v, &bits, sizeof(v));
    return true;
}
inline bool ReadArg(CMessage& m, Guid& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, AddrPort& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, HostNamePort& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, ByteArray& v) {
    return m.Read(v);
}
inline bool ReadArg(CMessage& m, StringW& v) {
    return m.ReadString(v);
}

inline void TextArg(StringW& out, uint32_t v) {
    AppendTextOut(out, static_cast<int32_t>(v));
}
inline void TextArg(StringW& out, int32_t v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, int64_t v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, uint8_t v) {
    AppendTextOut(out, static_cast<int32_t>(v));
}
inline void TextArg(StringW& out, bool v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, ErrorCode v) {
    out += TypeToString(v);
}
inline void TextArg(StringW& out, LogLevel v) {
    AppendTextOut(out, static_cast<int32_t>(v));
}
inline void TextArg(StringW& out, double v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, const Guid& v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, const AddrPort& v) {
    out += v.ToText();
}
inline void TextArg(StringW& out, const HostNamePort& v) {
    out += v.ToText();
}
inline void TextArg(StringW& out, const ByteArray& v) {
    AppendTextOut(out, v);
}
inline void TextArg(StringW& out, const StringW& v) {
    out += v;
}

// Every generated proxy's constructor checks that it matches the framework it runs on.
inline void CheckGeneratorVersion(const IRmiProxy& proxy) {
    if (proxy.m_generatorVersion != 1)
        ReportUserMisuse(
            L"PIDL compiler is incompatible to this version! Make sure that PIDL compiler is up to "
            L"date, rebuild-all is sometimes recommended.");
}

// Id, then the arguments in order; the one common send of the proxy.
template <typename... A>
bool Call(IRmiProxy& proxy, const HostID* sendTo, int count, const SendContext& context, RmiID id,
          const A&... args) {
    CMessage body;
    body.UseInternalBuffer();
    // The id goes first because ReadId takes it before any argument is read. The comma fold then
    // writes the arguments strictly from left to right.
    body.Write(static_cast<uint16_t>(id));
    (WriteArg(body, args), ...);
    return proxy.SendRmi(sendTo, count, context, body, L"", id);
}

// Reads the id; false, with the read position restored, when it is not one of [first, first + count).
inline bool ReadId(CMessage& message, int32_t first, int count, RmiID& id) {
    // Kept so that a message with an id outside this range can be offered to another reader from
    // the same position.
    int saved = message.GetReadOffset();
    uint16_t raw = 0;
    // One unsigned comparison covers both bounds, as an id below first wraps to a huge number.
    // With first 100 and count 5, id 104 gives 4 and passes, 105 gives 5 and fails, and 99 gives
    // 4294967295 and fails. It needs a count of at least 1.
    if (!message.Read(raw) || static_cast<uint32_t>(raw - first) > static_cast<uint32_t>(count - 1)) {
        message.SetReadOffset(saved);
        return false;
    }
    id = raw;
    return true;
}

inline SendContext MakeReceiveContext(const CReceivedMessage& message, void* hostTag) {
    SendContext context;
    context.m_senderHostID = message.m_remoteHostID;
    context.m_receivedViaRelay = message.m_relayed;
    context.m_tag = hostTag;
    return context;
}

// Reads the arguments (a failed read leaves the zero value and goes on), then runs the handler with the
// stub's hooks around it.
template <typename Handler, typename... A>
void Run(IRmiStub& stub, CReceivedMessage& received, void* hostTag, RmiID id, Handler handler, A&... args) {
    // The arguments are references to the caller's variables and the handler is called without
    // any, so it must itself refer to those same variables to see what is read here.
    CMessage& message = received.m_unsafeMessage;
    ((void)ReadArg(message, args), ...);
    if (stub.m_host != nullptr)
        stub.m_host->CheckReadMessage(message, L"");
    if (stub.m_traceCalls && !stub.m_ownedByKit) {
        StringW text;
        ((TextArg(text, args), text += L", "), ...);
        // Each argument was followed by a separator, so the last one is cut: "5, true, " becomes
        // "5, true". A call without arguments has no text to cut.
        if (text.GetLength() >= 2)
            text = text.Left(text.GetLength() - 2);
        stub.OnCallTrace(received.m_remoteHostID, id, L"", text.GetString());
    }
    CallRecord record{id, L"", received.m_remoteHostID, hostTag, 0};
    // Decided once, so BeforeCall and AfterCall stay paired even if the handler changes the stub's
    // flag.
    bool profile = stub.m_profileCalls && !stub.m_ownedByKit;
    int64_t start = 0;
    if (profile) {
        stub.BeforeCall(record);
        start = KitCurrentTimeMs();
    }
    // A handler returns false to say that the call was not handled. The host is looked up again
    // here, after the handler has run.
    if (!handler() && stub.m_host != nullptr)
        stub.m_host->OnUnhandledCall(L"");
    if (profile) {
        record.m_elapsedTimeMs = KitCurrentTimeMs() - start;
        stub.AfterCall(record);
    }
}

} // namespace RmiMarshal
} // namespace Netkit
