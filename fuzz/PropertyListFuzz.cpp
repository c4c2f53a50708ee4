// Feeds arbitrary bytes to what the messenger SDKs read from pasteboards other programs write: binary and
// XML property lists, keyed archives, and the messenger-B message decoders over whatever dictionary results.
#include <cstddef>
#include <cstdint>

#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/KeyedArchive.h"
#include "sdk/messenger_b/AppCommunicateData.h"

namespace PropertyListFuzzTarget {

volatile std::size_t g_plistSink;

} // namespace PropertyListFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace PropertyListFuzzTarget;
    if (const auto list = Platform::BinaryPropertyList::ReadAnyFormat(data, size)) {
        g_plistSink = g_plistSink + list->Size();
        for (const auto& [key, entry] : list->GetEntries()) {
            const auto message = AppCommunicateData::initWithPropertList(&entry);
            g_plistSink = g_plistSink + key.size() + (message->DataToReq() != nullptr) +
                          (message->DataToResp() != nullptr) + (message->mediaInternalMessage() != nullptr) +
                          (message->authRequest() != nullptr);
        }
    }
    if (const auto value = Platform::KeyedUnarchiver::UnarchiveValue(data, size)) {
        g_plistSink = g_plistSink + value->Size();
    }
    return 0;
}
