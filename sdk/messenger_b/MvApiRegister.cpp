#include "sdk/messenger_b/MvApiRegister.h"

#include "sdk/messenger_b/MoorloApiUtil.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/BinaryPropertyList.h"
#include "platform/foundation/WallClock.h"

#include <fstream>
#include <iterator>
#include <vector>

using Platform::PlistValue;

namespace {

constexpr const char* kRegisterContentType = "content";
// An icon larger than this is not put on the pasteboard.
constexpr std::size_t kMaxIconBytes = std::size_t{4} << 20;

std::optional<std::string> MoorloReadIcon(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || bytes.empty() || bytes.size() > kMaxIconBytes) {
        return std::nullopt;
    }
    return bytes;
}

// The application information keeps a list as comma-separated names.
std::vector<std::string> MoorloSplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t first = item.find_first_not_of(" \t");
        const std::size_t last = item.find_last_not_of(" \t");
        if (first != std::string::npos) {
            items.push_back(item.substr(first, last - first + 1));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return items;
}

std::string MoorloNowText() {
    const double now = Platform::WallClock::Now();
    const auto seconds = now <= 0 ? 0u : static_cast<std::uint32_t>(static_cast<std::uint64_t>(now));
    return std::to_string(seconds);
}

} // namespace

std::optional<PlistValue> MvApiRegister::getRegisterDictionary(const Platform::Pasteboard& board) {
    const auto content = board.GetData(kRegisterContentType);
    if (!content) {
        return std::nullopt;
    }
    auto list = MoorloApiUtil::propertyListFromData(content->data(), content->size());
    if (!list || !list->IsDictionary()) {
        return std::nullopt;
    }
    return list;
}

std::optional<std::string> MvApiRegister::getIconString() {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    const bool retina = MoorloApiUtil::is2xScreen();
    std::optional<std::string> name;
    if (info.HasValue("CFBundleIconFiles")) {
        const std::vector<std::string> names = MoorloSplitList(info.GetValue("CFBundleIconFiles"));
        for (const std::string& candidate : names) {
            if ((candidate.find("@2x") != std::string::npos) == retina) {
                name = candidate;
                break;
            }
        }
        if (!name && !names.empty()) {
            name = names.back();
        }
    } else if (info.HasValue("CFBundleIconFile")) {
        name = info.GetValue("CFBundleIconFile");
    }
    if (!name || name->empty()) {
        name = retina ? "Icon@2x.png" : "Icon.png";
    }
    return Platform::AppFolders::GetInstance().GetPackageFolder() + "/" + *name;
}

PlistValue MvApiRegister::buildAppDictionary(const std::string& appId, const PlistValue* oldEntry) {
    PlistValue entry = PlistValue::MakeDictionary();
    if (const auto path = getIconString()) {
        auto icon = MoorloReadIcon(*path);
        if (!icon) {
            icon = MoorloReadIcon(Platform::AppFolders::GetInstance().GetPackageFolder() + "/Icon.png");
        }
        if (icon) {
            entry.Set("appIcon", PlistValue::MakeData(std::move(*icon)));
        }
    }
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (info.HasValue("CFBundleIdentifier")) {
        entry.Set("appIdentifier", info.GetValue("CFBundleIdentifier"));
    }
    if (info.HasValue("CFBundleDisplayName") && !info.GetValue("CFBundleDisplayName").empty()) {
        entry.Set("appName", info.GetValue("CFBundleDisplayName"));
    } else if (info.HasValue("CFBundleName")) {
        entry.Set("appName", info.GetValue("CFBundleName"));
    }
    const std::string now = MoorloNowText();
    const PlistValue* first = oldEntry == nullptr ? nullptr : oldEntry->Find("firstLaunchTime");
    entry.Set("firstLaunchTime", first != nullptr && first->IsString() ? first->GetString() : now);
    entry.Set("laststLaunchTime", now);
    entry.Set("appID", appId);
    return entry;
}

bool MvApiRegister::registerApp(const std::optional<std::string>& appId) {
    return registerApp(appId, std::nullopt);
}

bool MvApiRegister::registerApp(const std::optional<std::string>& appId,
                                const std::optional<std::string>& description) {
    if (!appId) {
        return false;
    }
    auto board = Platform::Pasteboard::WithName(kRegisterPasteboardName, true);
    if (!board) {
        return false;
    }
    if (!board->IsPersistent()) {
        board->SetPersistent(true);
    }
    PlistValue registry = getRegisterDictionary(*board).value_or(PlistValue::MakeDictionary());
    const PlistValue* previous = registry.Find(*appId);
    PlistValue entry =
        buildAppDictionary(*appId, previous != nullptr && previous->IsDictionary() ? previous : nullptr);
    if (description) {
        const std::size_t length = MoorloApiUtil::utf16Length(*description);
        if (length >= 1 && length <= kMaxDescription) {
            entry.Set("appDescriptionSDK", *description);
        }
    }
    registry.Set(*appId, std::move(entry));
    return board->SetData(Platform::BinaryPropertyList::Write(registry), kRegisterContentType);
}
