#pragma once

#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/PlistValue.h"

#include <optional>
#include <string>

// Writes the host's registration record onto the persistent "moorlo_register" pasteboard, beside the records
// of other hosts: app id, icon, bundle identifier, display name, first and latest registration times and an
// optional description.
class MvApiRegister {
public:
    static constexpr const char* kRegisterPasteboardName = "moorlo_register";
    static constexpr std::size_t kMaxDescription = 1024;

    static std::string getRegisterPasteboardName() { return kRegisterPasteboardName; }
    // The decoded registry; none when there is no content, it does not decode or is not a dictionary. The
    // content stays.
    static std::optional<Platform::PlistValue> getRegisterDictionary(const Platform::Pasteboard& board);
    // The host's icon file in the package folder.
    static std::optional<std::string> getIconString();
    static Platform::PlistValue buildAppDictionary(const std::string& appId,
                                                   const Platform::PlistValue* oldEntry);
    static bool registerApp(const std::optional<std::string>& appId);
    static bool registerApp(const std::optional<std::string>& appId,
                            const std::optional<std::string>& description);
};
