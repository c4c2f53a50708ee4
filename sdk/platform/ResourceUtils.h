#pragma once

#include <string>

// Where the platform SDK's resources lie: the "ZKPlatformResources.bundle" folder of the application's
// package (the package folder itself when it is missing).
class ResourceUtils {
public:
    static std::string resourceBundle();
    static std::string webResourcePath();
    static std::string AnnouncementResourcePath();
    static std::string AdvertisementResourcePath();
};
