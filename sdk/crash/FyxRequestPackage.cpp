/*
 * Builds a request package from the app's model and later copies it into the wire record. The
 * payload stays an object until createQUIBModel serializes it; compression and encryption are left
 * to the caller.
 */
#include "sdk/crash/FyxRequestPackage.h"

#include "sdk/crash/FyxModelBase.h"
#include "sdk/serial/FyxRecords.h"

// The fields not set here, such as requestId and the two type bytes, keep their defaults until a
// caller changes them.
std::shared_ptr<FyxRequestPackage>
FyxRequestPackage::initWithData(FyxModelBase& model, int32_t cmd, std::shared_ptr<FyxPayloadObject> sBuffer) {
    auto package = std::make_shared<FyxRequestPackage>();
    package->platformId = 2;
    package->productId = model.appId();
    package->productVersion = model.appVersion();
    package->sdkId = model.sdkId();
    package->sdkVersion = model.sdkVersion();
    package->cmd = cmd;
    package->sBuffer = std::move(sBuffer);
    package->hardwareOs = model.hardwareOs();
    package->qua = model.userid();
    package->appVerBuild = model.appVerbuild();
    package->reserved = model.reserved();
    package->bundleId = model.bundleId();
    package->ostrel = model.ostrel();
    return package;
}

void FyxRequestPackage::createQUIBModel(fyx::RequestPackage& record) const {
    record.platformId = platformId;
    record.cmd = cmd;
    record.encryType = encryType;
    record.zipType = zipType;
    record.productId = productId;
    record.productVersion = productVersion;
    record.sdkId = sdkId;
    record.sdkVersion = sdkVersion;
    record.hardwareOs = hardwareOs;
    record.qua = qua;
    record.appVerBuild = appVerBuild;
    record.reserved = reserved;
    record.bundleId = bundleId;
    record.ostrel = ostrel;
    record.requestId = requestId;
    // A null payload, or one that can't write itself, leaves the record's buffer untouched; with a
    // fresh record that means an empty payload rather than an error.
    if (auto* writer = dynamic_cast<FyxObjTransToYnxBufferProtocol*>(sBuffer.get())) {
        analyticsplo::YnxWriter stream;
        writer->setDataToBuffer(&stream);
        // The bytes are copied out because the stream ends with this block.
        record.sBuffer.assign(stream.getBuffer(), stream.getBuffer() + stream.getLength());
    }
}
