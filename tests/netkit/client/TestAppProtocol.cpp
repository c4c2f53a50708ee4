/*
 * Expands the TEST_APP_CALLS table into id lists, proxy send methods and the stub's dispatch, so
 * one table drives both directions. An incoming message goes to DispatchMessage, which reads the
 * id, builds a context and switches to a handler. RecordingStub's handlers store their arguments
 * and answer with the flags set beforehand.
 */
#include "tests/netkit/client/TestAppProtocol.h"

#include <stdexcept>

#include "client/RmiMarshal.h"

namespace TestApp {

using namespace Netkit;

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {TEST_APP_CALLS(NETKIT_RMI_ID_ENTRY)};
const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {TEST_APP_CALLS(NETKIT_RMI_ID_ENTRY)};

#define TEST_APP_X(id, name, ...) NETKIT_RMI_PROXY_DEFINITIONS(Proxy, id, name, __VA_ARGS__)
TEST_APP_CALLS(TEST_APP_X)
#undef TEST_APP_X

bool Stub::DispatchMessage(CReceivedMessage& message, void* hostTag) {
    RmiID id = 0;
    // When ReadId fails, no context is built, no handler runs and the caller gets false.
    if (!RmiMarshal::ReadId(message.m_unsafeMessage, RmiIdList[0], RmiIdListCount, id))
        return false;
    SendContext context = RmiMarshal::MakeReceiveContext(message, hostTag);
    HostID remote = message.m_remoteHostID;
    switch (id) {
        TEST_APP_CALLS(NETKIT_RMI_STUB_CASE)
    default:
        break;
    }
    return true;
}

bool RecordingStub::Hello(HostID remote, SendContext& context, const int32_t& number, const StringW& text,
                          const ByteArray& blob) {
    // Thrown before anything is stored, so a failing call leaves calls and the two m_ flags as
    // they were.
    if (throwStd)
        throw std::runtime_error("handler failed");
    Call call;
    call.id = 2000;
    call.remote = remote;
    call.number = number;
    // A std::wstring must not be assigned from a null pointer, so a null text is recorded as an
    // empty one.
    call.text = text.GetString() != nullptr ? text.GetString() : L"";
    if (blob.GetCount() > 0)
        call.blob.assign(blob.GetData(), blob.GetData() + blob.GetCount());
    call.tag = context.m_tag;
    calls.push_back(call);
    m_holdFurtherCalls = holdFurther;
    m_postponeThisCall = postpone;
    return handled;
}

bool RecordingStub::Bye(HostID remote, SendContext& context) {
    Call call;
    call.id = 2001;
    call.remote = remote;
    call.tag = context.m_tag;
    calls.push_back(call);
    m_holdFurtherCalls = holdFurther;
    m_postponeThisCall = postpone;
    return handled;
}

bool RecordingStub::Tick(HostID remote, SendContext& context, const int64_t& value) {
    Call call;
    call.id = 2002;
    call.remote = remote;
    call.value = value;
    call.tag = context.m_tag;
    calls.push_back(call);
    m_holdFurtherCalls = holdFurther;
    m_postponeThisCall = postpone;
    return handled;
}

} // namespace TestApp
