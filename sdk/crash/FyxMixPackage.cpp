#include "sdk/crash/FyxMixPackage.h"

#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxProtocolDataRegister.h"

#include <exception>

namespace {

// Mix packages being read on this thread, the outermost included.
thread_local int g_fyxMixReadDepth = 0;

} // namespace

void FyxMixPackage::setDataToBuffer(analyticsplo::YnxWriter* stream) {
    if (stream == nullptr) {
        FYX_LOG("FYX_ERROR: setDataToBuffer meet nil jout");
        return;
    }
    std::map<int32_t, std::vector<char>> map;
    createQUIBModle(map);
    stream->write(map, 0);
}

void FyxMixPackage::createQUIBModle(std::map<int32_t, std::vector<char>>& map) const {
    if (!mixMap) {
        return;
    }
    for (const auto& [key, element] : *mixMap) {
        auto* writer = dynamic_cast<FyxObjTransToYnxBufferProtocol*>(element.get());
        if (writer == nullptr) {
            FYX_LOG("FYX_ERROR: mix data element did not implement protocol FyxObjTransToYnxBufferProtocol");
            continue;
        }
        analyticsplo::YnxWriter stream;
        writer->setDataToBuffer(&stream);
        map[key].assign(stream.getBuffer(), stream.getBuffer() + stream.getLength());
    }
}

void FyxMixPackage::initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) {
    // A server's reply holds strategies in one mix; a mix within a mix within a mix is no reply of ours, and
    // unbounded nesting would end the process on its stack.
    if (g_fyxMixReadDepth >= kMaxNestedDepth) {
        FYX_LOG("FYX_ERROR: mix package nested deeper than %d, not read", kMaxNestedDepth);
        return;
    }
    // The entries point into the reader's bytes, which outlive this call: nothing is copied per level.
    std::map<int32_t, analyticsplo::YnxByteView> map;
    try {
        reader.read(map, 0, true);
    } catch (const std::exception& e) {
        FYX_LOG("FYX_ERROR: got FyxCommonStrategyProcesser processResponse exception %s", e.what());
        return;
    }
    ++g_fyxMixReadDepth;
    struct Leave {
        ~Leave() { --g_fyxMixReadDepth; }
    } leave;
    initWithMXQUIBModel(map, reader.budget());
}

FyxMixPackage& FyxMixPackage::initWithMXQUIBModel(const std::map<int32_t, analyticsplo::YnxByteView>& map,
                                                  analyticsplo::YnxReadBudget* budget) {
    auto decoded = std::make_shared<MixMap>();
    for (const auto& [key, bytes] : map) {
        const FyxProtocolDataRegister::Factory factory =
            FyxProtocolDataRegister::sharedInstance().getResponseObjectType(key);
        if (!factory) {
            continue;
        }
        std::shared_ptr<FyxPayloadObject> element = factory();
        auto* reader = dynamic_cast<FyxLocalObjInitWithQuibProtocol*>(element.get());
        if (reader == nullptr) {
            FYX_LOG("FYX_ERROR: mix data element did not implement protocol FyxLocalObjInitWithQuibProtocol");
            continue;
        }
        analyticsplo::YnxReader stream;
        stream.setBuffer(bytes.data, bytes.size);
        stream.setBudget(budget);
        reader->initLocalObjWithQuibBuffer(stream);
        (*decoded)[key] = element;
    }
    mixMap = decoded;
    return *this;
}
