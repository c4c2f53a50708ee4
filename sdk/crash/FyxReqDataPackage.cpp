/*
 * Turns a request package into the bytes of a call envelope, and a reply's bytes back into a
 * response package. On the way out the payload is serialized, compressed, encrypted and put into a
 * packet under reqKey; the way in undoes this in reverse order and hands the plain record to
 * FyxResponsePackage. Failures come back as an empty result with an error: 8 for no package, 5 for
 * a compression or cipher step, 7 for a caught exception.
 */
#include "sdk/crash/FyxReqDataPackage.h"

#include "sdk/crash/FyxEncryptUtil.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxZipUtil.h"
#include "sdk/serial/BufferReader.h"
#include "sdk/serial/BufferWriter.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/UniPacket.h"
#include "sdk/serial/YnxReadBudget.h"

#include <atomic>
#include <cstdio>
#include <exception>

namespace {

using FyxPacket =
    analyticsquib::UniPacket<analyticsplo::BufferWriter, analyticsplo::BufferReader, std::allocator>;

// Shared by all instances, hence atomic: two threads building requests at once get different
// numbers.
std::atomic<int32_t> g_fyxRequestCounter{0};

// The format must hold exactly one %s. Text beyond 511 characters is cut off.
std::string FyxFormat(const char* format, const char* text) {
    char line[512];
    std::snprintf(line, sizeof(line), format, text);
    return line;
}

} // namespace

// Both keys are copied at construction; a caller that wants others sets the fields before using
// the pipeline.
FyxReqDataPackage::FyxReqDataPackage()
    : encKey(FyxUploadSettings::uploadKey()), encPubKey(FyxUploadSettings::replyKey()) {}

int32_t FyxReqDataPackage::PeekRequestCounter() {
    return g_fyxRequestCounter.load();
}

void FyxReqDataPackage::ResetInstance() {
    g_fyxRequestCounter = 0;
}

std::optional<std::string> FyxReqDataPackage::createReqData(std::shared_ptr<FyxError>* error) {
    if (!requestPackage) {
        FyxErrorPopulator::populateError(error, 8, "error requestPackage is nil ");
        return std::nullopt;
    }
    fyx::RequestPackage record;
    try {
        requestPackage->createQUIBModel(record);
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: create quib request protocol meet crash %s", e.what());
        FyxErrorPopulator::populateError(error, 7, FyxFormat("error create req quib model %s", e.what()));
        return std::nullopt;
    }
    // An empty payload skips compression and encryption, and the record keeps the type bytes that
    // createQUIBModel copied from the package.
    if (!record.sBuffer.empty()) {
        const int32_t zipType = zipAlg == -1 ? 2 : zipAlg;
        const int32_t encType = encAlg == -1 ? 1 : encAlg;
        // -1 selects the defaults, compression 2 and cipher 1. With encAlg at -1 the key is the
        // default as well, and encKey is ignored, so that cipher and key stay a matching pair.
        const std::string key = encAlg == -1 ? FyxUploadSettings::uploadKey() : encKey;
        FyxZip* zipper = FyxZipUtil::getFyxZipUtil(zipType);
        if (zipper == nullptr) {
            FyxErrorPopulator::populateError(error, 5, "error got zip util");
            return std::nullopt;
        }
        // Compression has to come before encryption, because encrypted bytes hardly shrink.
        std::optional<std::string> zipped =
            zipper->zip(std::string(record.sBuffer.begin(), record.sBuffer.end()));
        if (!zipped) {
            FYX_LOG("FYX_ERROR: error zip data");
            FyxErrorPopulator::populateError(error, 5, "error zip data");
            return std::nullopt;
        }
        // The types really used are written into the record, replacing those from the package, so
        // that they describe the bytes sent.
        record.zipType = static_cast<int8_t>(zipType);
        FyxEncrypt* cipher = FyxEncryptUtil::getEncrypt(encType);
        if (cipher == nullptr) {
            FyxErrorPopulator::populateError(error, 5, "error got encrypt util");
            return std::nullopt;
        }
        std::optional<std::string> sealed = cipher->encrypt(zipped, key);
        if (!sealed) {
            FYX_LOG("FYX_ERROR: error encrypt data");
            FyxErrorPopulator::populateError(error, 5, "error encrypt data");
            return std::nullopt;
        }
        record.encryType = static_cast<int8_t>(encType);
        record.sBuffer.assign(sealed->begin(), sealed->end());
    }
    try {
        FyxPacket packet;
        // Takes the old value, so the first packet is number 0. An encoding that fails after this
        // still uses up its number, while the earlier failures don't.
        packet.requestId = g_fyxRequestCounter.fetch_add(1);
        packet.servantName = reqServant;
        packet.funcName = reqFunc;
        packet.put(reqKey, record);
        std::string out;
        packet.encode(out);
        return out;
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: create quib request protocol meet crash %s", e.what());
        FyxErrorPopulator::populateError(error, 7, FyxFormat("error encode req packet %s", e.what()));
        return std::nullopt;
    }
}

std::shared_ptr<FyxResponsePackage> FyxReqDataPackage::initWithRspData(const std::string& data,
                                                                       std::shared_ptr<FyxError>* error) {
    // What the reply may build, its envelope's tables as much as the payload's records, is held to the bytes
    // that came in, not to what they inflate to.
    analyticsplo::YnxReadBudget budget(data.size());
    // Filled by the packet and then rewritten in place, so that the last step sees a plain
    // payload.
    fyx::ResponsePackage record;
    try {
        FyxPacket packet;
        packet.setBudget(&budget);
        packet.decode(data.data(), data.size());
        // The reply is looked up under the same reqKey that named the request, so changing it
        // affects both directions.
        packet.get(reqKey, record);
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: create quib response protocol meet crash %s", e.what());
        FyxErrorPopulator::populateError(error, 7, FyxFormat("error decode rsp packet %s", e.what()));
        return nullptr;
    }
    try {
        // A reply without payload goes straight on to initWithQUIBModel, which still delivers its
        // result code and server time.
        if (!record.sBuffer.empty()) {
            const std::string key = encPubKey.empty() ? FyxUploadSettings::replyKey() : encPubKey;
            std::optional<std::string> bytes = std::string(record.sBuffer.begin(), record.sBuffer.end());
            // The reply states its own types, and -1 means that the step was not applied. With
            // encryType 1 and zipType 2 the bytes are decrypted, then unzipped; with -1 for both
            // they pass unchanged. zipAlg and encAlg play no part here.
            if (record.encryType != -1) {
                FyxEncrypt* cipher = FyxEncryptUtil::getEncrypt(record.encryType);
                if (cipher == nullptr) {
                    FyxErrorPopulator::populateError(error, 5, "error got encrypt util");
                    return nullptr;
                }
                bytes = cipher->decrypt(bytes, key);
                if (!bytes) {
                    FYX_LOG("FYX_ERROR: error decrypt  data");
                    FyxErrorPopulator::populateError(error, 5, "error decrypt data");
                    return nullptr;
                }
            }
            if (record.zipType != -1) {
                FyxZip* zipper = FyxZipUtil::getFyxZipUtil(record.zipType);
                if (zipper == nullptr) {
                    FyxErrorPopulator::populateError(error, 5, "error got zip util");
                    return nullptr;
                }
                bytes = zipper->unzip(bytes);
                if (!bytes) {
                    FYX_LOG("FYX_ERROR: error unzip  data");
                    FyxErrorPopulator::populateError(error, 5, "error unzip data");
                    return nullptr;
                }
            }
            record.sBuffer.assign(bytes->begin(), bytes->end());
        }
        // The same budget goes on to the payload's reader, so what the envelope has spent is no
        // longer available to it. Exceptions from that reader end in the catch below.
        return FyxResponsePackage::initWithQUIBModel(record, &budget);
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: create quib response protocol meet crash %s", e.what());
        FyxErrorPopulator::populateError(error, 7, FyxFormat("error create rsp local model %s", e.what()));
        return nullptr;
    }
}
