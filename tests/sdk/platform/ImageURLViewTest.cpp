#include "sdk/platform/ImageURLView.h"

#include "platform/ui/UIImage.h"
#include "tests/sdk/platform/NoticeFixture.h"

#include <sys/stat.h>

namespace {

bool g_imageViewCacheExists(const std::string& url) {
    struct stat info;
    const std::optional<std::string> path = ImageURLView::cachePath(url);
    return path && stat(path->c_str(), &info) == 0;
}

class ImageURLViewTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        m_dir.Write("package/defalut.png", Png(1));
        m_pictures = std::make_unique<TestSupport::LoopbackHttpServer>();
    }
    std::string Url(const std::string& path) const { return m_pictures->GetBaseUrl() + path; }
    static bool Shows(const ImageURLView& view, int side) {
        return !view.ShowsDefaultPicture() && view.image() && view.image()->GetWidth() == side;
    }

    std::unique_ptr<TestSupport::LoopbackHttpServer> m_pictures;
};

TEST_F(ImageURLViewTest, DownloadsOnceAndShowsFromItsCache) {
    m_pictures->SetContent("/a.png", Png(3));
    auto view = std::make_shared<ImageURLView>(Platform::CGRect(0, 0, 10, 10));
    view->setUrlPath(Url("/a.png"));
    EXPECT_TRUE(view->ShowsDefaultPicture());
    ASSERT_NE(view->image(), nullptr) << "the default picture shows meanwhile";
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Shows(*view, 3); }));
    EXPECT_TRUE(g_imageViewCacheExists(Url("/a.png")));
    auto second = std::make_shared<ImageURLView>(Platform::CGRect(0, 0, 10, 10));
    second->setUrlPath(Url("/a.png"));
    EXPECT_TRUE(Shows(*second, 3));
    EXPECT_EQ(m_pictures->CountRequests("/a.png"), 1);
    // The same text again loads nothing.
    view->setUrlPath(Url("/a.png"));
    EXPECT_FALSE(view->HasConnection());
}

TEST_F(ImageURLViewTest, OnlyPicturesOfSuccessfulRepliesAreCachedAndAFailureCanBeRetried) {
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    for (const Case& c : {Case{"/missing.png", 404, Png(3)}, Case{"/text.png", 200, "not a picture"}}) {
        if (c.status != 200) {
            m_pictures->SetStatus(c.path, c.status);
        }
        m_pictures->SetContent(c.path, c.body);
        auto view = std::make_shared<ImageURLView>(Platform::CGRect(0, 0, 10, 10));
        view->setUrlPath(Url(c.path));
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return !view->HasConnection(); })) << c.path;
        EXPECT_TRUE(view->ShowsDefaultPicture()) << c.path;
        EXPECT_FALSE(g_imageViewCacheExists(Url(c.path))) << c.path;
    }
    m_pictures->ClearRule("/missing.png");
    auto view = std::make_shared<ImageURLView>(Platform::CGRect(0, 0, 10, 10));
    view->setUrlPath(Url("/missing.png"));
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return Shows(*view, 3); }));
}

TEST_F(ImageURLViewTest, LocalFilesAndTextsThatAreNeither) {
    auto view = std::make_shared<ImageURLView>(Platform::CGRect(0, 0, 10, 10));
    view->setUrlPath(m_dir.Write("local.png", Png(5)));
    EXPECT_TRUE(Shows(*view, 5));
    // A picture not downloaded yet: the path is no file and no address, so the default stays.
    view->setUrlPath(m_dir.File("ZKPictures/not-yet.png"));
    EXPECT_TRUE(view->ShowsDefaultPicture());
    EXPECT_FALSE(view->HasConnection());
    view->setUrlPath("");
    EXPECT_TRUE(view->ShowsDefaultPicture());
    EXPECT_FALSE(ImageURLView::cachePath(""));
}

} // namespace
