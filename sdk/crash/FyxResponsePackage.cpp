/*
 * Copies a reply's header fields and lets the object registered for its command decode the
 * payload. The record's buffer must already be decrypted and unzipped.
 */
#include "sdk/crash/FyxResponsePackage.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/serial/FyxRecords.h"

std::shared_ptr<FyxResponsePackage>
FyxResponsePackage::initWithQUIBModel(const fyx::ResponsePackage& record,
                                      analyticsplo::YnxReadBudget* budget) {
    auto package = std::make_shared<FyxResponsePackage>();
    package->cmd = record.cmd;
    package->result = record.result;
    package->encryType = record.encryType;
    package->zipType = record.zipType;
    package->serverTime = record.serverTime;
    package->gateWayIp = record.gateWayIp;
    // Command 0 is taken as a reply without payload, so no factory is looked up.
    if (package->cmd == 0) {
        return package;
    }
    const FyxProtocolDataRegister::Factory factory =
        FyxProtocolDataRegister::sharedInstance().getResponseObjectType(package->cmd);
    // An unknown command isn't a failure: the caller gets the header fields with a null sBuffer
    // and has to check for that.
    if (!factory) {
        FYX_LOG("FYX_ERROR: SDK internal err, not regist response analyze for type %d", package->cmd);
        return package;
    }
    std::shared_ptr<FyxPayloadObject> payload = factory();
    auto* reader = dynamic_cast<FyxLocalObjInitWithQuibProtocol*>(payload.get());
    if (reader == nullptr) {
        FYX_LOG("FYX_ERROR: mix data element did not implement protocol FyxLocalObjInitWithQuibProtocol");
        return package;
    }
    analyticsplo::YnxReader stream;
    stream.setBuffer(record.sBuffer.data(), record.sBuffer.size());
    stream.setBudget(budget);
    // Attached only after decoding succeeds. If the reader throws, the package is dropped with the
    // exception, so no half-filled payload gets out.
    reader->initLocalObjWithQuibBuffer(stream);
    package->sBuffer = payload;
    return package;
}
