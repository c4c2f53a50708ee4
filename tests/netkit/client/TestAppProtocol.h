/*
 * Defines a three-call protocol as one macro table and expands it into a sending Proxy and a
 * receiving Stub. Proxy logs what it sends through OnProxySend, while RecordingStub logs the calls
 * and traces that reach it. RecordingStub's public flags steer its handlers, so they have to be
 * set before a message is dispatched.
 */
#pragma once

// A small application protocol for the kit client tests, generated like the kit's own: ids 2000-2002.

#include <cstdint>
#include <vector>

#include "client/NetkitRmiTable.h"
#include "netkit/ByteArray.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/RmiProxy.h"
#include "netkit/RmiStub.h"

// A row is the id, the method name and one (type, name) pair per parameter; Bye has none, so the
// expanding macros must cope with an empty list. RecordingStub's handlers write these ids as
// literals, so renumbering a row means changing them as well.
#define TEST_APP_CALLS(X)                                                                                    \
    X(2000, Hello, (int32_t, number), (Netkit::StringW, text), (Netkit::ByteArray, blob))                    \
    X(2001, Bye)                                                                                             \
    X(2002, Tick, (int64_t, value))

namespace TestApp {

class Proxy : public Netkit::IRmiProxy {
public:
    // The rows' expansions continue the expression begun by 0, so the array size follows the
    // table.
    static constexpr int RmiIdListCount = 0 TEST_APP_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    void OnProxySend(Netkit::HostID destination, const Netkit::SendRecord& record,
                     const Netkit::SendContext&) override {
        // Both vectors grow together, so sentTo[i] is the destination of records[i].
        sentTo.push_back(destination);
        records.push_back(record);
    }

    TEST_APP_CALLS(NETKIT_RMI_PROXY_METHODS)

    std::vector<Netkit::HostID> sentTo;
    std::vector<Netkit::SendRecord> records;
};

class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 0 TEST_APP_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    bool DispatchMessage(Netkit::CReceivedMessage& message, void* hostTag) override;

    TEST_APP_CALLS(NETKIT_RMI_STUB_HANDLER)
};

// A stub that records what reached it.
class RecordingStub : public Stub {
public:
    // One struct serves the three handlers. Fields a call does not carry keep their defaults: a
    // recorded Bye has number 0, value 0 and an empty text.
    struct Call {
        Netkit::RmiID id = 0;
        Netkit::HostID remote = 0;
        int32_t number = 0;
        std::wstring text;
        std::vector<unsigned char> blob;
        int64_t value = 0;
        void* tag = nullptr;
    };

    bool Hello(Netkit::HostID remote, Netkit::SendContext& context, const int32_t& number,
               const Netkit::StringW& text, const Netkit::ByteArray& blob) override;
    bool Bye(Netkit::HostID remote, Netkit::SendContext& context) override;
    bool Tick(Netkit::HostID remote, Netkit::SendContext& context, const int64_t& value) override;
    void OnCallTrace(Netkit::HostID remote, Netkit::RmiID id, const wchar_t* name,
                     const wchar_t* text) override {
        (void)name;
        traces.push_back({remote, id, text != nullptr ? text : L""});
    }

    struct Trace {
        Netkit::HostID remote;
        Netkit::RmiID id;
        std::wstring text;
    };
    std::vector<Call> calls;
    std::vector<Trace> traces;
    // What the handlers answer and do, for the frame-move tests.
    bool handled = true;
    // Handlers copy this flag and postpone into the stub's m_ flags after recording the call.
    bool holdFurther = false;
    bool postpone = false;
    // Read by Hello alone; Bye and Tick ignore it.
    bool throwStd = false;
};

} // namespace TestApp
