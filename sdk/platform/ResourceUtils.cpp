/*
 * Builds resource folder paths under ZKPlatformResources.bundle when that is a directory in the
 * package, and under the package folder itself otherwise, even if a plain file has the bundle's
 * name; the subfolders are not checked for existence.
 */
#include "sdk/platform/ResourceUtils.h"

#include "platform/foundation/AppFolders.h"

#include <sys/stat.h>

std::string ResourceUtils::resourceBundle() {
    const std::string package = Platform::AppFolders::GetInstance().GetPackageFolder();
    const std::string bundle = package + "/ZKPlatformResources.bundle";
    struct stat info;
    if (stat(bundle.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return bundle;
    }
    return package;
}

std::string ResourceUtils::AdvertisementResourcePath() {
    return resourceBundle() + "/AdvertisementResources";
}

std::string ResourceUtils::webResourcePath() {
    return resourceBundle() + "/WebViewResources";
}

std::string ResourceUtils::AnnouncementResourcePath() {
    return resourceBundle() + "/AnnouncementResources";
}
