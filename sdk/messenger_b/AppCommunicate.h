#pragma once

#include "sdk/messenger_b/MWApiObject.h"

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/PlistValue.h"

#include <memory>
#include <optional>
#include <string>

class AppCommunicateData;

// Puts messages on the pasteboards and takes them off again, each under the host's app id. Below iOS 7 the
// message goes to "moorlo_data" (beside other hosts' entries) and its object bytes to "moorlo_file"; from
// iOS 7 on the general pasteboard holds the one entry. Every successful read empties what it read.
class AppCommunicate {
public:
    static constexpr const char* kDataPasteboardName = "moorlo_data";
    static constexpr const char* kFilePasteboardName = "moorlo_file";
    static constexpr const char* kContentType = "content";

    static std::string getDataPasteboardName() { return kDataPasteboardName; }
    static std::string getFilePasteboardName() { return kFilePasteboardName; }
    // Created when missing and made persistent; none when the folder cannot be made.
    static std::optional<Platform::Pasteboard> getDataPasteboard();
    static std::optional<Platform::Pasteboard> getFilePasteboard();
    static Platform::Pasteboard getDataPasteboardForiOS7Plus();

    static std::optional<Platform::PlistValue> propertyListForAllApp();
    static std::optional<Platform::PlistValue> propertyListForAllAppForiOS7Plus();
    static std::optional<Platform::PlistValue> propertyListForAppID(const std::optional<std::string>& appId);
    static std::optional<Platform::PlistValue>
    propertyListForAppIDForiOS7Plus(const std::optional<std::string>& appId);
    static bool setPropertyList(const std::optional<Platform::PlistValue>& entry,
                                const std::optional<std::string>& appId);
    static bool setPropertyListForiOS7Plus(const std::optional<Platform::PlistValue>& entry,
                                           const std::optional<std::string>& appId);
    static bool setFileData(const MWBytes& data, const std::optional<std::string>& appId);
    static MWBytes fileDataForAppID(const std::optional<std::string>& appId);

    static bool setAppCommunicateData(const AppCommunicateData* data,
                                      const std::optional<std::string>& appId);
    static bool setAppCommunicateDataForiOS7Plus(const AppCommunicateData* data,
                                                 const std::optional<std::string>& appId);
    static std::shared_ptr<AppCommunicateData>
    appCommunicateDataForAppID(const std::optional<std::string>& appId);
    static std::shared_ptr<AppCommunicateData>
    appCommunicateDataForAppIDForiOS7Plus(const std::optional<std::string>& appId);

    // Reads, decodes and (once decoded) empties a pasteboard's content; none when absent or undecodable
    // (that content stays), or when it is not a dictionary.
    static std::optional<Platform::PlistValue> takeDictionary(Platform::Pasteboard& board);
};
