// Friend profile pictures on a started game: the cache file names of owner ids and URLs, the default
// picture, one download per owner and URL through the real fetcher from a loopback HTTP server (PNG,
// JPEG, 404 and a stalled body), the picture again from disk after a graphics reload, the texture pool
// emptied past 100 pictures, and the touch the view claims.
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/render/GLTexture.h"
#include "engine/resources/ResourceFetcher.h"
#include "engine/resources/ResourcePath.h"
#include "tests/Game/screens/IconViewsGame.h"
#include "devworld/JPEGWriter.h"
#include "devworld/LoopbackHttpServer.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "devworld/PNGWriter.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

namespace {

using IconViewsTests::NodeRef;
using IconViewsTests::ViewNode;

constexpr const char* kProfileDefaultFile = "ui/profile_default.png";

// The tests tell pictures apart by their width alone, so a flat value of 90 serves for all
// samples. There are three samples per pixel: 20 by 10 needs 600.
std::string ProfilePng(int width, int height) {
    TestSupport::PNGWriter png;
    png.width = width;
    png.height = height;
    png.samples.assign(static_cast<std::size_t>(width * height * 3), 90);
    return png.Encode();
}

class ProfilePictureTest : public IconViewsTests::IconViewsGame {
protected:
    // Call this first in each test. Every picture gets its own width, so ShownWidth() tells which
    // one is on screen: 8 is the default, 20 is a.png, 12 is b.jpg and 16 is slow.png. A new
    // picture needs a width that is not yet taken.
    void StartProfiles() {
        m_dir.Write("res/" + std::string(kProfileDefaultFile), ProfilePng(8, 8));
        StartWithData();
        // Ties the default picture's id to the file written above; the empty-URL test expects this
        // very path from GetCachePath().
        NameLayout(Game::UIOndriProfileIcon::kDefaultPictureId, kProfileDefaultFile);
        M().GetResourceFetcher()->SetIdlePause(5);
        m_server.SetContent("/pic/a.png", ProfilePng(20, 10));
        TestSupport::JPEGWriter jpeg;
        jpeg.width = 12;
        jpeg.height = 6;
        jpeg.pixels.assign(12 * 6 * 3, 60);
        m_server.SetContent("/pic/b.jpg", jpeg.Encode());
        m_server.SetContent("/pic/slow.png", ProfilePng(16, 16));
        m_server.SetStatus("/pic/gone.png", 404);
    }
    std::string Url(const std::string& path) const { return m_server.GetBaseUrl() + path; }
    // Opens `count` profile views in one layout.
    std::vector<Game::UIOndriProfileIcon*> OpenViews(int count, const std::string& file = "ui/profiles.vyu") {
        // The views are named p0, p1 and so on, and the same names find them again after the
        // layout is opened.
        ViewNode root{.name = "profiles"};
        for (int k = 0; k < count; ++k) {
            root.children.push_back({.name = "p" + std::to_string(k), .type = "Ondri Profile Icon"});
        }
        // m_root holds only the latest layout, so a second call replaces the fixture's reference
        // to the first one. The returned pointers own nothing.
        m_root = OpenTree(file, root);
        std::vector<Game::UIOndriProfileIcon*> views;
        for (int k = 0; k < count; ++k) {
            views.push_back(ViewAt<Game::UIOndriProfileIcon>(m_root, "p" + std::to_string(k)));
            // This check does not stop the test, and a null view stays in the list.
            EXPECT_NE(views.back(), nullptr);
        }
        return views;
    }
    // Frames whose scene is drawn with its UI (the current play draws no UI of its own here).
    void Draw(int frames) {
        for (int k = 0; k < frames; ++k) {
            // Both steps are needed for each frame: the first runs the game, the second draws the
            // scene with the views in it. Views start downloads and load finished files while this
            // runs.
            RunFrames(1);
            M().RenderScene(M().GetScene());
        }
    }
    // Frames until every view has settled (bounded).
    bool DrawUntilSettled(const std::vector<Game::UIOndriProfileIcon*>& views) {
        // A frame is drawn before the first check, so work that starts on a draw gets its chance.
        // With the sleep below, 2000 rounds wait at least four seconds before giving up.
        for (int frame = 0; frame < 2000; ++frame) {
            Draw(1);
            bool settled = true;
            for (const Game::UIOndriProfileIcon* view : views) {
                // A failed download settles a view too, so callers must still check which picture
                // is shown.
                settled = settled && view->IsSettled() && !view->IsFetching();
            }
            if (settled) {
                return true;
            }
            // The download runs beside the frames, so the loop gives it real time instead of
            // spinning through its bound.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static int ShownWidth(Game::UIOndriProfileIcon* view) {
        Engine::PointerTo<Engine::GLTexture> texture = view->GetTexture();
        // -1 means no texture at all, which keeps that case apart from the default picture's 8.
        return texture ? texture->GetImageWidth() : -1;
    }
    static bool CacheFileExists(const std::string& name) {
        return Engine::IsFileExist(Game::ResourcePath(Game::UIOndriProfileIcon::kCacheFolder + name).c_str());
    }
    void TearDown() override {
        // A test that stops early may leave an answer stalled. Letting it go first means the game
        // is not shut down while a download still hangs on the server.
        m_server.ReleaseStalls();
        IconViewsTests::IconViewsGame::TearDown();
    }

    TestSupport::LoopbackHttpServer m_server;
    NodeRef m_root;
};

TEST(ProfilePictureNames, CacheFilesAreNamedByTheOwnerAndAPlainExtension) {
    // Only the start is anchored here; each case adds its own ending, with or without an
    // extension.
    const std::string hex32 = "^[0-9a-f]{32}";
    struct Case {
        const char* url;
        std::string owner;
        std::string expected; // a leading "^" makes it a pattern
    };
    // The extension is kept only when the URL ends in it exactly: capitals, a query behind it or a
    // host's ".com" give none. An owner id of 64 plain characters is still used as it stands,
    // while 65 characters, a slash or an empty id lead to the digest.
    const Case cases[] = {
        {"http://h/x.png", "owner", "owner.png"},
        {"http://h/x.jpg", "owner", "owner.jpg"},
        {"http://h/x.bmp", "owner", "owner.bmp"},
        {"http://h/x.gif", "owner", "owner.gif"},
        {"http://h/x.PNG", "owner", "owner"},
        {"http://h/x.png?sz=1", "owner", "owner"},
        {"http://host.com", "owner", "owner"},
        {"http://h/x", "owner", "owner"},
        {"http://h/x.png", "Ab_9-z", "Ab_9-z.png"},
        {"http://h/x.png", std::string(64, 'a'), std::string(64, 'a') + ".png"},
        // Ids that are no plain file names become a digest and stay in the cache folder.
        {"http://h/x.png", std::string(65, 'a'), hex32 + "\\.png$"},
        {"http://h/x.png", "../../ip.txt", hex32 + "\\.png$"},
        {"http://h/x.png", "a/b", hex32 + "\\.png$"},
        {"http://h/x", "", hex32 + "$"},
        {"http://h/x.png", std::string(300, 'b'), hex32 + "\\.png$"},
    };
    for (const Case& c : cases) {
        // The parentheses make a std::string first, since two plain character pointers cannot be
        // added. The cut to 20 characters keeps the 300-character owner out of the trace.
        SCOPED_TRACE(c.url + (" " + c.owner.substr(0, 20)));
        const std::string name = Game::UIOndriProfileIcon::CacheFileName(c.url, c.owner);
        if (c.expected[0] == '^') {
            EXPECT_THAT(name, ::testing::MatchesRegex(c.expected));
        } else {
            EXPECT_EQ(name, c.expected);
        }
        // Holds for every case, the "../../ip.txt" owner included: without a slash the name cannot
        // lead out of the folder it is added to.
        EXPECT_EQ(name.find('/'), std::string::npos);
    }
    // Two owners whose ids both need a digest must not share one file, or one would see the
    // other's picture.
    EXPECT_NE(Game::UIOndriProfileIcon::CacheFileName("u", "a/b"),
              Game::UIOndriProfileIcon::CacheFileName("u", "a/c"));
}

TEST_F(ProfilePictureTest, AnEmptyUrlShowsTheDefaultPictureAtOnce) {
    StartProfiles();
    std::vector<Game::UIOndriProfileIcon*> views = OpenViews(1);
    ASSERT_NE(views[0], nullptr);
    views[0]->SetImageURL("", "someone");
    // Checked before any frame is drawn: with no URL there is nothing to wait for.
    EXPECT_TRUE(views[0]->IsSettled());
    EXPECT_EQ(views[0]->GetCachePath(), kProfileDefaultFile);
    Draw(2);
    EXPECT_EQ(ShownWidth(views[0]), 8);
    EXPECT_TRUE(m_server.GetRequests().empty());
}

TEST_F(ProfilePictureTest, ANewUrlIsDownloadedOnceAndLaterViewsReadTheFile) {
    StartProfiles();
    std::vector<Game::UIOndriProfileIcon*> first = OpenViews(1);
    ASSERT_NE(first[0], nullptr);
    first[0]->SetImageURL(Url("/pic/a.png").c_str(), "friend_1");
    EXPECT_EQ(ShownWidth(first[0]), 8) << "the default picture shows until the download ends";
    // Settling says the download is over; the extra draw after it lets the view load the file
    // before its width is read.
    ASSERT_TRUE(DrawUntilSettled(first));
    Draw(1);
    EXPECT_EQ(ShownWidth(first[0]), 20);
    EXPECT_TRUE(CacheFileExists("friend_1.png"));
    // Compares the whole list, so a second call or an unexpected argument fails as well as a
    // missing call.
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeOnProfileImageStored"),
              (std::vector<TestSupport::NativeBridgeRecorder::Call>{{"NativeOnProfileImageStored", {}}}));

    // The same values again change nothing; a second view of the owner and URL reads the file.
    first[0]->SetImageURL(Url("/pic/a.png").c_str(), "friend_1");
    // No frame runs in between, so a view that started over would show up here as unsettled.
    EXPECT_TRUE(first[0]->IsSettled());
    // Only p1 gets a URL for now. The wait covers both views, so p0, which has none yet, must
    // count as settled too.
    std::vector<Game::UIOndriProfileIcon*> second = OpenViews(2, "ui/profiles2.vyu");
    second[1]->SetImageURL(Url("/pic/a.png").c_str(), "friend_1");
    ASSERT_TRUE(DrawUntilSettled(second));
    EXPECT_EQ(ShownWidth(second[1]), 20);
    EXPECT_EQ(m_server.CountRequests("/pic/a.png"), 1);

    // Another owner of the same URL costs a second download and file.
    second[0]->SetImageURL(Url("/pic/a.png").c_str(), "friend_2");
    ASSERT_TRUE(DrawUntilSettled(second));
    // The cache file is named by the owner, so friend_1.png cannot serve friend_2 although the URL
    // is the same.
    EXPECT_EQ(m_server.CountRequests("/pic/a.png"), 2);
    EXPECT_TRUE(CacheFileExists("friend_2.png"));

    // After the graphics context was lost, the next draw shows the file again without a download.
    second[1]->OnGraphicsReloaded();
    // Read before the next draw: the old texture is given up at once and the default stands in
    // until the file is loaded again.
    EXPECT_EQ(ShownWidth(second[1]), 8);
    Draw(1);
    EXPECT_EQ(ShownWidth(second[1]), 20);
    EXPECT_EQ(m_server.CountRequests("/pic/a.png"), 2);
}

TEST_F(ProfilePictureTest, JpegAndFailedDownloads) {
    StartProfiles();
    std::vector<Game::UIOndriProfileIcon*> views = OpenViews(2);
    views[0]->SetImageURL(Url("/pic/b.jpg").c_str(), "jay");
    views[1]->SetImageURL(Url("/pic/gone.png").c_str(), "gone");
    // One wait covers the good and the failed download, so the 404 must end in a settled view and
    // not in endless retries.
    ASSERT_TRUE(DrawUntilSettled(views));
    Draw(1);
    EXPECT_EQ(ShownWidth(views[0]), 12);
    EXPECT_TRUE(CacheFileExists("jay.jpg"));
    EXPECT_EQ(ShownWidth(views[1]), 8) << "a 404 leaves the default picture";
    EXPECT_FALSE(CacheFileExists("gone.png"));
    // A callback left behind after a failure would keep the view tied to a download that is over.
    EXPECT_FALSE(views[1]->HasFetchCallback());
}

TEST_F(ProfilePictureTest, ANewUrlDuringADownloadLeavesOneCallback) {
    StartProfiles();
    TestSupport::LoopbackHttpServer::Rule stall;
    // Holds the answer back partway until ReleaseStalls(), so the test decides when the download
    // ends.
    stall.stallAfter = 10;
    m_server.SetRule("/pic/slow.png", stall);
    std::vector<Game::UIOndriProfileIcon*> views = OpenViews(1);
    views[0]->SetImageURL(Url("/pic/slow.png").c_str(), "slow");
    // SetImageURL() only notes the wish; the fetch and its callback start on a draw, so one must
    // run before the server can see a request.
    Draw(1);
    ASSERT_TRUE(m_server.WaitForRequests("/pic/slow.png", 1, 10000));
    EXPECT_TRUE(views[0]->IsFetching());
    EXPECT_TRUE(views[0]->HasFetchCallback());

    // The running download is let go; the new one waits behind it on the fetcher's one worker.
    views[0]->SetImageURL(Url("/pic/a.png").c_str(), "fast");
    // The old callback goes at once inside SetImageURL(), while the new one appears only after the
    // next draw. That gap is why the flag is checked on both sides of Draw(1).
    EXPECT_FALSE(views[0]->HasFetchCallback());
    Draw(1);
    EXPECT_TRUE(views[0]->HasFetchCallback());
    // Needed for the new download to move on: it cannot start while the stalled one holds the
    // worker.
    m_server.ReleaseStalls();
    ASSERT_TRUE(DrawUntilSettled(views));
    Draw(1);
    EXPECT_FALSE(views[0]->HasFetchCallback());
    EXPECT_EQ(ShownWidth(views[0]), 20) << "the old download's end reaches no view";
    EXPECT_EQ(views[0]->GetImageURL(), Url("/pic/a.png"));

    // A view closed during its download is gone once the download has ended, and its end reaches nothing.
    m_server.SetRule("/pic/slow.png", stall);
    // The new owner name gives a new cache file, so nothing stored under "slow" can answer and a
    // real request must go out.
    views[0]->SetImageURL(Url("/pic/slow.png").c_str(), "slow_again");
    Draw(1);
    // The server's count runs on through the test, so this waits for the second request to the
    // path.
    ASSERT_TRUE(m_server.WaitForRequests("/pic/slow.png", 2, 10000));
    // Taken while the view is still open; it watches the view's life without prolonging it.
    Engine::WeakPointerTo<Game::UIView> weak = views[0]->GetWeakPointer();
    Game::Action::CloseUIFile(m_root);
    // The fixture's own reference must go as well, or the layout could stay alive after it was
    // closed.
    m_root.Release();
    Draw(2);
    m_server.ReleaseStalls();
    // The strong pointer exists only while the condition is tested. Keeping it in a variable would
    // hold the view alive and the loop would run to its bound.
    for (int frame = 0; frame < 2000 && Engine::PointerTo<Game::UIView>(weak); ++frame) {
        Draw(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(Engine::PointerTo<Game::UIView>(weak));
}

TEST_F(ProfilePictureTest, PastAHundredPicturesThePoolIsEmptiedAndViewsReadTheirFilesAgain) {
    StartProfiles();
    // One count just past the limit of 100 and one well past it.
    const int counts[] = {101, 150};
    for (int count : counts) {
        SCOPED_TRACE(count);
        std::vector<Game::UIOndriProfileIcon*> views =
            OpenViews(count, "ui/many" + std::to_string(count) + ".vyu");
        for (int k = 0; k < count; ++k) {
            // Cached earlier: the file and the signature of its address.
            const std::string owner = "f" + std::to_string(count) + "_" + std::to_string(k);
            const std::string url = Url("/pic/" + owner + ".png");
            const std::string path =
                Game::ResourcePath(std::string(Game::UIOndriProfileIcon::kCacheFolder) + owner + ".png")
                    .c_str();
            Engine::MakeDirectoryChain(Engine::GetDirectoryPath(path));
            // Write() takes a name relative to the test folder, so the folder's own prefix is cut
            // from the full path.
            m_dir.Write(path.substr(m_dir.File("").size()), ProfilePng(4, 4));
            unsigned char signature[Game::ResourceFetcher::kSignatureSize];
            Game::ResourceFetcher::ComputeSignature(url.c_str(), signature);
            // The signature lies beside its picture, as in f101_0.png.hash. It is raw bytes and
            // may contain zeros, so the string is built with an explicit length. Both files must
            // exist before SetImageURL(), or the view would turn to the server.
            m_dir.Write(path.substr(m_dir.File("").size()) + ".hash",
                        std::string(reinterpret_cast<const char*>(signature), sizeof signature));
            views[static_cast<std::size_t>(k)]->SetImageURL(url.c_str(), owner.c_str());
        }
        Draw(2);
        int alive = 0;
        for (Game::UIOndriProfileIcon* view : views) {
            // Only a picture read from its own file is 4 wide; the default (8) and a missing
            // texture (-1) do not count.
            alive += ShownWidth(view) == 4 ? 1 : 0;
        }
        // At 101 every view must show its picture again after the emptying. At 150 only some are
        // required to, so the test does not fix how many.
        if (count <= 101) {
            EXPECT_EQ(alive, count);
        } else {
            EXPECT_GT(alive, 0);
        }
        EXPECT_TRUE(m_server.GetRequests().empty()) << "every picture came from disk";
        Game::Action::CloseUIFile(m_root);
        m_root.Release();
    }
}

TEST_F(ProfilePictureTest, APressInsideIsClaimed) {
    StartProfiles();
    std::vector<Game::UIOndriProfileIcon*> views = OpenViews(1);
    const NodeRef node = NodeOf(m_root, "p0");
    struct Case {
        const char* what;
        bool began, inside, passThrough, claimed;
    };
    // The first row meets all three conditions: a press that begins, inside the node, with input
    // not passed through. Each other row breaks exactly one of them, so a failure names the
    // condition at fault.
    const Case cases[] = {{"press inside", true, true, false, true},
                          {"press outside", true, false, false, false},
                          {"move inside", false, true, false, false},
                          {"lets touches through", true, true, true, false}};
    for (const Case& c : cases) {
        // Set on every round, also to false, so no row inherits the flag from the one before.
        node->SetFlag(Game::UINode::kFlagInputDisabled, c.passThrough);
        EXPECT_EQ(views[0]->OnMouseInput(TouchAt(node, c.began, 0, c.inside), false), c.claimed) << c.what;
    }
}

} // namespace
