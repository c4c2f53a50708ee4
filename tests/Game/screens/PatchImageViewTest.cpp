// The patch screen's background on a started game: the interval and count from the boot text values, the
// image steps while the download flag of the game manager is set, image 0 once it is cleared, and the
// file names from the name table's prefix.
#include "Game/screens/UIResourcePatchImageView.h"
#include "tests/Game/screens/GuildListsGame.h"

namespace GuildListsTests {
namespace {

// Steps the patch background by hand-fed frame times and checks which image each frame sets. The
// interval and image count come from text values written before the game starts, and the view
// reads them when its screen opens, so tests that need other numbers overwrite the view's fields
// after opening. The download flag is switched through the game manager's own progress and finish
// calls. Tests then read the image index, the elapsed time and the file set on the background
// node.
class PatchImageViewTest : public GuildListsGame {
protected:
    void StartPatch(const std::string& prefix = "ui/patch_bg_") {
        WriteTexts("boot2/ux/ui_text_value.txt",
                   {{"resource_patch_image_change_time", "2"}, {"resource_patch_image_total_count", "0x3"}});
        Start();
        NameLayout(Game::UIResourcePatchImageView::kPrefixNameId, prefix);
    }
    NodeRef OpenPatch(bool withBackground = true) {
        std::vector<LayoutWriter::Node> children = {LNode("patch_view", "Resource Patch ImageView")};
        if (withBackground) {
            children.push_back(LNode("img_background", "ImageView"));
        }
        return OpenScreen("ui/patch_screen.vyu", LNode("patch_screen", "", children));
    }
    // A progress report is what turns the download flag on, and the finish call turns it off. The
    // view sees the change at its next Update.
    static void SetDownloading(bool on) {
        if (on) {
            Game::GameManager::GetInstance().OnPatchDownloadProgress("a.zip", 100, 10, 0, 0);
        } else {
            Game::GameManager::GetInstance().OnPatchFinished(false);
        }
    }
    static std::string Background(const NodeRef& screen) {
        return screen->FindNode("img_background", true)->GetView()->GetCutFile();
    }
};

TEST_F(PatchImageViewTest, TheIntervalAndCountComeFromTheBootTextValues) {
    StartPatch();
    const NodeRef screen = OpenPatch();
    auto* view = ViewAt<Game::UIResourcePatchImageView>(screen, "patch_view");
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->imageChangeTime, 2.0f);
    EXPECT_EQ(view->imageCount, 3);
    // Reset drops the loaded values to 0 and does not read the texts again.
    view->Reset();
    EXPECT_EQ(view->imageCount, 0);
    EXPECT_FLOAT_EQ(view->imageChangeTime, 0.0f);
}

TEST_F(PatchImageViewTest, WhileDownloadingTheImageStepsOncePerInterval) {
    StartPatch();
    struct Case {
        const char* what;
        int count;
        float interval;
        double dt;
        int frames;
        // "frame:index" for every frame that changed the image.
        std::vector<std::string> changes;
    };
    // A step needs an elapsed time above the interval and then starts again from 0, without
    // carrying the excess. With interval 2 and dt 0.5, frame 4 reaches exactly 2.0 and does
    // nothing, frame 5 reaches 2.5 and steps, and the next step is frame 10; a carried 0.5 would
    // have brought it at frame 9. Count 3 wraps index 2 back to 0.
    const Case cases[] = {
        {"count 3, interval 2, dt 0.5", 3, 2, 0.5, 20, {"5:1", "10:2", "15:0", "20:1"}},
        {"an elapsed time equal to the interval changes nothing", 3, 2, 1.0, 6, {"3:1", "6:2"}},
        {"count 0 never wraps", 0, 1, 1.5, 4, {"1:1", "2:2", "3:3", "4:4"}},
        {"count 1 keeps image 0", 1, 1, 1.5, 2, {"1:0", "2:0"}},
        {"interval 0 steps every frame", 3, 0, 0.01, 3, {"1:1", "2:2", "3:0"}},
    };
    SetDownloading(true);
    for (const Case& c : cases) {
        const NodeRef screen = OpenPatch();
        auto* view = ViewAt<Game::UIResourcePatchImageView>(screen, "patch_view");
        ASSERT_NE(view, nullptr) << c.what;
        view->imageCount = c.count;
        view->imageChangeTime = c.interval;
        const NodeRef background = screen->FindNode("img_background", true);
        std::vector<std::string> changes;
        for (int frame = 1; frame <= c.frames; ++frame) {
            // The marker is put back before each frame so that setting the same image again still
            // shows up. With count 1 the index stays 0, and only this reveals that the image was
            // set.
            background->GetView()->SetCutFile("none");
            view->Update(c.dt, 0);
            if (Background(screen) != "none") {
                changes.push_back(std::to_string(frame) + ":" + std::to_string(view->imageIndex));
                EXPECT_EQ(Background(screen), "ui/patch_bg_" + std::to_string(view->imageIndex) + ".vyc");
            }
        }
        EXPECT_EQ(changes, c.changes) << c.what;
        Game::Action::CloseUIFile(screen);
    }
}

TEST_F(PatchImageViewTest, TheEndOfTheDownloadPutsImageZeroBackAtOnce) {
    StartPatch();
    const NodeRef screen = OpenPatch();
    auto* view = ViewAt<Game::UIResourcePatchImageView>(screen, "patch_view");
    ASSERT_NE(view, nullptr);
    SetDownloading(true);
    // Each 2.5 is above the interval of 2, so both frames step, to index 2, and leave the elapsed
    // time at 0. The 0.5 after them is then all that is stored.
    for (int frame = 0; frame < 2; ++frame) {
        view->Update(2.5, 0);
    }
    view->Update(0.5, 0);
    ASSERT_EQ(view->imageIndex, 2);
    SetDownloading(false);
    view->Update(0.1, 0);
    EXPECT_EQ(view->imageIndex, 0);
    EXPECT_EQ(Background(screen), "ui/patch_bg_0.vyc");
    EXPECT_FLOAT_EQ(view->imageElapsed, 0.5f) << "the time left over is kept";
    // Downloading again: the count goes on from the time left over.
    SetDownloading(true);
    // 0.5 + 1.0 = 1.5 is below the interval, and the next 1.0 makes 2.5 and steps. The 0.1 of the
    // frame that ended the download was not added.
    view->Update(1.0, 0);
    EXPECT_EQ(view->imageIndex, 0);
    view->Update(1.0, 0);
    EXPECT_EQ(view->imageIndex, 1);
}

TEST_F(PatchImageViewTest, WithoutTheBackgroundNodeNothingAdvances) {
    StartPatch();
    const NodeRef screen = OpenPatch(false);
    auto* view = ViewAt<Game::UIResourcePatchImageView>(screen, "patch_view");
    ASSERT_NE(view, nullptr);
    SetDownloading(true);
    // 5.0 is well over the interval and would step if the node were there; without it not even the
    // elapsed time grows.
    view->Update(5.0, 0);
    EXPECT_EQ(view->imageIndex, 0);
    EXPECT_FLOAT_EQ(view->imageElapsed, 0.0f);
}

TEST_F(PatchImageViewTest, AFileNameThatDoesNotFitChangesNoImage) {
    // 194 bytes of prefix: "1.vyc" still fits the 200-byte name with its terminator, "10.vyc" does not.
    const std::string prefix(193, 'p');
    StartPatch(prefix + "/");
    EXPECT_EQ(Game::UIResourcePatchImageView::MakeImageFileName(1), prefix + "/1.vyc");
    EXPECT_EQ(Game::UIResourcePatchImageView::MakeImageFileName(10), "");
    const NodeRef screen = OpenPatch();
    auto* view = ViewAt<Game::UIResourcePatchImageView>(screen, "patch_view");
    ASSERT_NE(view, nullptr);
    // A count of 0 keeps index 10 from wrapping, and an interval of 0 makes a single frame of 0.1
    // enough to step from 9.
    view->imageCount = 0;
    view->imageChangeTime = 0;
    view->imageIndex = 9;
    screen->FindNode("img_background", true)->GetView()->SetCutFile("kept");
    SetDownloading(true);
    view->Update(0.1, 0);
    // The index moves on although the name for it came back empty; just the image is left as it
    // was.
    EXPECT_EQ(view->imageIndex, 10);
    EXPECT_EQ(Background(screen), "kept");
}

} // namespace
} // namespace GuildListsTests
