/*
 * Sets up a temporary application package that the notice code under test reads as if it were the
 * real one. The package folder is pointed at "package" under m_dir, and the writing helpers put
 * layouts and pictures below that same path, so whatever a test writes is what the code finds.
 * Layouts are built in memory from small dictionary helpers and reach the disk only when a test
 * asks for it. A test therefore starts with no layout or picture written by this class.
 */
#pragma once

#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"
#include "devworld/PNGWriter.h"

#include <initializer_list>
#include <string>
#include <utility>

// Notice tests: an application package with the SDK's resource bundle in the test's folder, layouts written
// with the property-list writer, and a phone screen of 320 × 568 in portrait.
class NoticeTest : public PlatformSdkTest {
protected:
    using Plist = Platform::PlistValue;

    void SetUp() override {
        PlatformSdkTest::SetUp();
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(1);
    }

    static Plist Dict(std::initializer_list<std::pair<const char*, Plist>> entries) {
        Plist dict = Plist::MakeDictionary();
        for (const auto& [key, value] : entries) {
            dict.Set(key, value);
        }
        return dict;
    }
    static Plist Frame(double left, double top, double width, double height) {
        return Dict({{"viewLeft", left}, {"viewTop", top}, {"viewWidth", width}, {"viewHeight", height}});
    }

    // The path below m_dir here must stay the same as the literals in WriteLayout and
    // WritePicture. Tests also compare the code's picture paths with this result.
    std::string StyleFolder(const std::string& folder) const {
        return m_dir.File("package/ZKPlatformResources.bundle/AnnouncementResources/" + folder);
    }
    // Writes a style's layout file.
    void WriteLayout(const std::string& folder, const Plist& layout) const {
        // Writing the empty file first makes the style folder exist before the property-list
        // writer is given a full path inside it. A failed ASSERT_TRUE leaves only this helper; the
        // calling test is marked failed but runs on.
        m_dir.Write("package/ZKPlatformResources.bundle/AnnouncementResources/" + folder + "/.keep", "");
        ASSERT_TRUE(
            Platform::PropertyList::WriteFile(StyleFolder(folder) + "/AnnouncementViewLayout.plist", layout));
    }
    // A small PNG in a style folder.
    void WritePicture(const std::string& folder, const std::string& name) const {
        m_dir.Write("package/ZKPlatformResources.bundle/AnnouncementResources/" + folder + "/" + name, Png());
    }
    // Colour type 2 is plain RGB, so each pixel takes three samples: side 2 needs 2 * 2 * 3 = 12,
    // all 200, a light grey.
    static std::string Png(int side = 2) {
        TestSupport::PNGWriter png;
        png.width = side;
        png.height = side;
        png.colorType = 2;
        png.samples.assign(static_cast<std::size_t>(side * side * 3), 200);
        return png.Encode();
    }

    // A layout with title, content (title and text labels), bottom and both buttons, 280 wide.
    static Plist StandardLayout() {
        const Plist font = Dict({{"font", 14.0},
                                 {"labelLeft", 10.0},
                                 {"labelTop", 5.0},
                                 {"labelWidth", 260.0},
                                 {"labelHeight", 20.0},
                                 {"fontColor", "#000000"}});
        const Plist title = Dict({{"view", Frame(0, 0, 280, 40)}, {"font", font}});
        // The two content heights differ, so the result tells which was used. On the 568-point
        // screen NoticeBodyScreenTest finds a page body at 182, as 40 + 200 + 44 = 284 centred
        // starts at 142, and a picture body at 207, from 40 + 150 + 44 = 234 starting at 167.
        const Plist content = Dict({{"view", Frame(0, 40, 280, 150)},
                                    {"webView", Frame(0, 40, 280, 200)},
                                    {"contentTitle", Dict({{"font", font}})},
                                    {"contentText", Dict({{"font", font}})}});
        const Plist bottom = Dict({{"view", Frame(0, 0, 280, 44)}});
        // Both buttons share this dictionary, so each asks for left 0 and half of the 280 width.
        const Plist button =
            Dict({{"buttonLeft", 0.0}, {"buttonTop", 0.0}, {"buttonWidth", 140.0}, {"buttonHeight", 44.0}});
        const Plist banner = Dict(
            {{"view", Frame(0, 0, 320, 30)}, {"font", Dict({{"font", 12.0}, {"fontColor", "#FFFFFF"}})}});
        return Dict({{"AlertView", Dict({{"title", title},
                                         {"content", content},
                                         {"bottom", bottom},
                                         {"cancelButton", button},
                                         {"confirmButton", button}})},
                     {"BannerView", banner}});
    }
};
