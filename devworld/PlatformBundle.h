#pragma once
// The platform SDK's resource bundle that ships beside the program ("ZKPlatformResources.bundle"), written
// at build time with the project's own property-list writer and view painter: the notice layouts of the four
// styles with their pictures ("AnnouncementResources/<style folder>"), the advertisement buttons
// ("AdvertisementResources"), the in-game web view's bar, sheet and share pictures ("WebViewResources"), and
// the application's default picture the SDK's picture views show while they load ("defalut.png", beside the
// bundle in the package folder).

#include <string>
#include <vector>

namespace DevWorld {

inline constexpr const char* kPlatformBundleName = "ZKPlatformResources.bundle";
inline constexpr const char* kDefaultPictureName = "defalut.png";

// Writes the bundle into `packageFolder` (which is made when missing), replacing an earlier one whole, and
// the default picture beside it; false, with a log line naming the file, on the first file it cannot write.
bool WritePlatformBundle(const std::string& packageFolder);

// The notice styles' folders under "AnnouncementResources", in style order (0 White .. 3 Custom).
const std::vector<std::string>& PlatformBundleStyleFolders();

} // namespace DevWorld
