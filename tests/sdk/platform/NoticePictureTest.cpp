/*
 * Runs notice pictures through their whole life against a local HTTP server: registration,
 * download, delayed hash check, cache reuse, retry and cleanup. The manager takes a list of
 * pictures with a message id, the table keeps a row per message and URL, and the tests read those
 * rows back to see how far a picture has come. Replies arrive while the main queue is pumped,
 * whereas delayed work runs when a test advances the queue's clock, so the two must be driven
 * separately. The later tests check naming rules, the disk cache, file digests and a table that
 * refuses writes.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/MD5Check.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/PicDataModel.h"
#include "sdk/platform/RPImageLoader.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZKDataCache.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace {

bool g_pictureFileExists(const std::optional<std::string>& path) {
    struct stat info;
    return path && stat(path->c_str(), &info) == 0;
}

class NoticePictureTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        m_pictures = std::make_unique<TestSupport::LoopbackHttpServer>();
    }

    std::string Url(const std::string& path) const { return m_pictures->GetBaseUrl() + path; }
    static std::string Md5(const std::string& bytes) { return OpenApiCommon::md5HexDigest(bytes); }
    // Gives the first row for this message and URL, or a null JSON value when there is none. The
    // cleanup test relies on that null to see that a row is gone.
    static nlohmann::json Row(const std::string& msgId, const std::string& url) {
        const nlohmann::json rows =
            PicDBHelper::shareInstance()->query("", {{"messageId", msgId}, {"picUrl", url}}, nullptr);
        return rows.empty() ? nlohmann::json() : rows[0];
    }
    // A column's text, "" when it is empty (NULL) or missing.
    static std::string Col(const nlohmann::json& row, const char* key) {
        // The is_object test comes first because Row may hand over null, and indexing a const null
        // value is not allowed. A missing row and a NULL column therefore both read as "", so a
        // check against "" can't tell them apart.
        return row.is_object() && row.contains(key) && row[key].is_string() ? row[key].get<std::string>()
                                                                            : "";
    }
    static bool PumpUntil(const std::function<bool()>& done) { return TestSupport::PumpMainQueueUntil(done); }
    // Moves the queue's own clock and then drains it, so work delayed by that many seconds runs at
    // once without a real wait. Advancing and draining belong together here: the tests read the
    // results right after this call.
    static void AfterSeconds(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
    static int Mismatches() {
        int count = 0;
        for (const auto& action : AnalyticsInterface::GetUserActions()) {
            count += action.name == "ZELKIT_BASIC_10" ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<TestSupport::LoopbackHttpServer> m_pictures;
};

TEST_F(NoticePictureTest, DownloadsOnceChecksTheHashAndServesTheCacheAfterwards) {
    const std::string body = "picture bytes";
    m_pictures->SetContent("/p/a.png", body);
    const std::string url = Url("/p/a.png");
    ZELKITImgManger& manager = ZELKITImgManger::sharedImgManger();
    manager.addList(nlohmann::json::array({{{"picUrl", url}, {"hashValue", Md5(body)}, {"screenDir", 1}}}),
                    "m1");
    // Success is written before the local hash is. The hash column is still empty here and after
    // 0.5 s, and is filled once the clock has moved 0.5 + 0.5 = 1 s, so this wait alone doesn't
    // prove that the hash was checked.
    ASSERT_TRUE(PumpUntil([&] { return Col(Row("m1", url), "picStatus") == "success"; }));
    EXPECT_EQ(m_pictures->CountRequests("/p/a.png"), 1);
    EXPECT_EQ(Col(Row("m1", url), "localHashValue"), "");
    AfterSeconds(0.5);
    EXPECT_EQ(Col(Row("m1", url), "localHashValue"), "");
    AfterSeconds(0.5);
    EXPECT_EQ(Col(Row("m1", url), "localHashValue"), Md5(body));
    EXPECT_EQ(Mismatches(), 0);
    EXPECT_EQ(TestSupport::TempDir::Read(*manager.getPathForUrl(url)), body);
    EXPECT_EQ(manager.getPicName(url), Md5(body) + ".png");

    // Registered again for another notice: served from the cache inside the call, no request.
    manager.addList(nlohmann::json::array({{{"picUrl", url}, {"hashValue", Md5(body)}}}), "m2");
    EXPECT_EQ(Col(Row("m2", url), "picStatus"), "success");
    EXPECT_EQ(m_pictures->CountRequests("/p/a.png"), 1);

    // Nothing pumps the queue between the load and the check of this flag, so a cached picture has
    // to reach the callback before loadImageForURL returns.
    bool completed = false;
    RPImageLoader::sharedInstance().loadImageForURL(
        url, [&](const std::optional<std::string>& data, const std::optional<RPImageLoader::Error>& error) {
            completed = true;
            EXPECT_EQ(data, body);
            EXPECT_FALSE(error);
        });
    EXPECT_TRUE(completed);

    // The picture record of a row.
    const auto model = PicDataModel::parserDataFromJSON(Row("m1", url));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->type, 1);
    EXPECT_EQ(model->screenDir, 1);
    EXPECT_EQ(model->picPath, *manager.getPathForUrl(url));
}

TEST_F(NoticePictureTest, HashMismatchIsReportedOnce) {
    m_pictures->SetContent("/p/b.jpg", "other bytes");
    const std::string url = Url("/p/b.jpg");
    // Has the 32 characters of an MD5 digest, so it passes as a well-formed hash and differs from
    // the body's digest only in value.
    const std::string expected(32, 'a');
    ZELKITImgManger::sharedImgManger().addList(
        nlohmann::json::array({{{"picUrl", url}, {"hashValue", expected}}}), "m1");
    ASSERT_TRUE(PumpUntil([&] { return Col(Row("m1", url), "picStatus") == "success"; }));
    AfterSeconds(1.0);
    // A mismatch is counted once and doesn't undo the download: the row keeps "success", and its
    // local hash column holds the digest of the bytes that really arrived, not the expected one.
    EXPECT_EQ(Mismatches(), 1);
    EXPECT_EQ(Col(Row("m1", url), "localHashValue"), Md5("other bytes"));
    EXPECT_EQ(Col(Row("m1", url), "picStatus"), "success");
}

TEST_F(NoticePictureTest, FailedDownloadsDropTheRegistrationAndAreRetried) {
    m_pictures->SetStatus("/p/c.gif", 404);
    const std::string url = Url("/p/c.gif");
    ZELKITImgManger& manager = ZELKITImgManger::sharedImgManger();
    manager.addList(nlohmann::json::array({{{"picUrl", url}, {"hashValue", std::string(32, 'c')}}}), "m1");
    // The name is known as soon as addList returns, before the server has answered. Its
    // disappearance is then the sign that the failure has been handled, which is what the next
    // wait looks for.
    EXPECT_TRUE(manager.getPicName(url));
    ASSERT_TRUE(PumpUntil([&] { return !manager.getPicName(url); }));
    EXPECT_EQ(Col(Row("m1", url), "picStatus"), "");
    EXPECT_NE(LogText().find("fail dict"), std::string::npos);
    EXPECT_NE(LogText().find("error =Error Domain=HttpRequest Code=404 \"Request failed: status 404\""),
              std::string::npos)
        << LogText();

    // The picture job retries it through the manager.
    m_pictures->ClearRule("/p/c.gif");
    m_pictures->SetContent("/p/c.gif", "gif");
    ZELKITPicDownLoadJobs job;
    EXPECT_EQ(job.jobId, "ZELKITPicDownloadJobId");
    EXPECT_EQ(job.terminal, 30);
    job.doMyJob();
    ASSERT_TRUE(PumpUntil([&] { return Col(Row("m1", url), "picStatus") == "success"; }));
    EXPECT_EQ(m_pictures->CountRequests("/p/c.gif"), 2);
}

TEST_F(NoticePictureTest, LoaderOutcomes) {
    // A 204 is a successful status without a body. The loader still has to report an error, here
    // with code -1, rather than hand over empty picture data.
    m_pictures->ScriptReplies("/p/empty.png", {TestSupport::LoopbackHttpServer::Reply{204, "", {}}});
    struct Outcome {
        bool done = false;
        std::optional<std::string> data;
        std::optional<RPImageLoader::Error> error;
    };
    // The callback writes into the caller's Outcome by reference, so that object must outlive the
    // load. Only the callback sets done, which makes a flag that stays false proof that no
    // callback came.
    auto load = [](const std::string& url, Outcome& outcome) {
        RPImageLoader::sharedInstance().loadImageForURL(
            url, [&outcome](const std::optional<std::string>& data,
                            const std::optional<RPImageLoader::Error>& error) {
                outcome = {true, data, error};
            });
    };
    Outcome empty;
    load(Url("/p/empty.png"), empty);
    ASSERT_TRUE(PumpUntil([&] { return empty.done; }));
    ASSERT_TRUE(empty.error);
    EXPECT_EQ(empty.error->domain, "responseObject is nil");
    EXPECT_EQ(empty.error->code, -1);

    Outcome noUrl;
    // An empty URL is refused inside the call: the outcome is checked without pumping the queue
    // first.
    load("", noUrl);
    ASSERT_TRUE(noUrl.done && noUrl.error);
    EXPECT_EQ(noUrl.error->code, 412);
    EXPECT_EQ(noUrl.error->description, "You must set a url");

    // Two loads of one URL in a row: the first is cancelled, the second completes.
    TestSupport::LoopbackHttpServer::Rule stall;
    // Holds back the reply so that the first load is still running when the second one starts.
    // Without the stall the first could finish and there would be nothing to cancel.
    stall.stallAfter = 0;
    m_pictures->SetRule("/p/slow.png", stall);
    m_pictures->SetContent("/p/slow.png", "slow");
    Outcome first;
    Outcome second;
    load(Url("/p/slow.png"), first);
    load(Url("/p/slow.png"), second);
    EXPECT_EQ(RPImageLoader::sharedInstance().GetRunningCount(), 1u);
    m_pictures->ReleaseStalls();
    m_pictures->ClearRule("/p/slow.png");
    ASSERT_TRUE(PumpUntil([&] { return second.done; }));
    // Gives a late callback of the cancelled load the chance to arrive. Checking first.done
    // without this could pass merely because the callback was still queued.
    TestSupport::PumpMainQueueIdle();
    EXPECT_FALSE(first.done);
    EXPECT_EQ(second.data, "slow");
}

TEST_F(NoticePictureTest, SharedHashKeepsTheFileUntilTheLastNoticeIsCleaned) {
    m_pictures->SetContent("/p/s.png", "shared");
    const std::string url = Url("/p/s.png");
    const std::string hash = Md5("shared");
    ZELKITImgManger& manager = ZELKITImgManger::sharedImgManger();
    manager.addList(nlohmann::json::array({{{"picUrl", url}, {"hashValue", hash}}}), "n1");
    ASSERT_TRUE(PumpUntil([&] { return Col(Row("n1", url), "picStatus") == "success"; }));
    manager.addList(nlohmann::json::array({{{"picUrl", url}, {"hashValue", hash}}}), "n2");
    // The path is kept in a local variable because the last cleanup removes the URL's
    // registration, and the file still has to be looked for afterwards.
    const std::optional<std::string> path = manager.getPathForUrl(url);
    ASSERT_TRUE(g_pictureFileExists(path));

    // "invalidMsgid" wins over "messageId".
    manager.cleanPicInfo({{"invalidMsgid", "n1"}, {"messageId", "n2"}});
    EXPECT_TRUE(Row("n1", url).is_null());
    EXPECT_FALSE(Row("n2", url).is_null());
    EXPECT_TRUE(g_pictureFileExists(path));
    EXPECT_TRUE(manager.getPicName(url));

    manager.cleanPicInfo({{"messageId", "n2"}});
    EXPECT_FALSE(g_pictureFileExists(path));
    EXPECT_FALSE(manager.getPicName(url));
}

TEST_F(NoticePictureTest, RegistryIsRebuiltFromTheTable) {
    const std::string url = "https://pics.example/x.png";
    PicDBHelper::shareInstance()->insert({{"picUrl", url},
                                          {"hashValue", "h"},
                                          {"messageId", "m"},
                                          {"picName", "h.png"},
                                          {"picStatus", "success"}});
    // This row has neither a name nor a status, so the rebuilt manager counts it as the one failed
    // row, while the first row restores its URL's name.
    PicDBHelper::shareInstance()->insert({{"picUrl", url + "2"}, {"hashValue", "h2"}, {"messageId", "m"}});
    // The reset has to follow the inserts: the rows are written straight to the table, and it is
    // the new manager that must pick them up from there.
    ZELKITImgManger::ResetInstance();
    ZELKITImgManger& manager = ZELKITImgManger::sharedImgManger();
    EXPECT_EQ(manager.getPicName(url), "h.png");
    EXPECT_EQ(manager.GetFailedRows().size(), 1u);
    // Nothing without a list or an id.
    manager.addList(nlohmann::json::array(), "m");
    manager.addList(nlohmann::json::array({{{"picUrl", url}}}), "");
    EXPECT_NE(LogText().find("picList or msgId is null"), std::string::npos);
}

TEST(NoticePictureNames, SuffixesKindsAndFileNames) {
    struct Suffix {
        const char* url;
        std::optional<std::string> suffix;
    };
    // The suffix is the text after the dot with the dot put back, query included. Text without a
    // dot counts as a suffix as a whole ("abc" gives ".abc"), a trailing dot gives an empty text,
    // and an empty URL gives no value at all.
    const Suffix suffixes[] = {{"http://h/b.png", ".png"},
                               {"http://h/b.png?v=2", ".png?v=2"},
                               {"abc", ".abc"},
                               {"http://h/b.", ""},
                               {"", std::nullopt}};
    for (const Suffix& s : suffixes) {
        EXPECT_EQ(ZELKITImgManger::getPicSuffixName(s.url), s.suffix) << s.url;
    }
    // Extensions match in all lower or all upper case only, so "a.Png" gets 0, the same kind as an
    // unsupported extension.
    const std::pair<const char*, int> kinds[] = {{"a.png", 1}, {"a.PNG", 1}, {"a.Png", 0}, {"a.jpeg", 2},
                                                 {"a.JPG", 2}, {"a.gif", 3}, {"a.webp", 0}};
    for (const auto& [name, kind] : kinds) {
        EXPECT_EQ(ZELKITImgManger::getPicType(name), kind) << name;
    }
    const std::string hash = "0123456789abcdef0123456789ABCDEF";
    struct Name {
        std::string url;
        std::string hash;
        std::string name;
    };
    const Name names[] = {
        {"http://h/b.png", hash, hash + ".png"},
        {"http://h/b.png?v=2", hash, OpenApiCommon::md5HexDigest("http://h/b.png?v=2")},
        {"http://h/b.png", "", OpenApiCommon::md5HexDigest("http://h/b.png")},
        {"http://h/b.png", "../../etc", OpenApiCommon::md5HexDigest("http://h/b.png")},
        {"http://h.x/dir/b", hash, OpenApiCommon::md5HexDigest("http://h.x/dir/b")},
    };
    for (const Name& n : names) {
        EXPECT_EQ(ZELKITImgManger::PictureName(n.url, n.hash), n.name) << n.url << " " << n.hash;
    }
}

TEST_F(NoticePictureTest, DiskCacheKeysAgeAndFileDigests) {
    ZKDataCache& cache = ZKDataCache::GetInstance();
    // Keys become file names, so an empty key, a separator of either kind or ".." anywhere is
    // refused, both for storing and for asking the path. "x..y" shows that the two dots need not
    // stand alone.
    for (const char* bad : {"", "a/b", "a\\b", "..", "x..y"}) {
        EXPECT_FALSE(cache.StoreData(bad, "x")) << bad;
        EXPECT_FALSE(cache.FilePathForKey(bad)) << bad;
    }
    ASSERT_TRUE(cache.StoreData("k.png", "bytes"));
    EXPECT_EQ(cache.DataForKey("k.png"), "bytes");
    // One day and one second past the fixture's time. The entry that could be read just before now
    // counts as expired, and a read gives no value.
    Platform::WallClock::SetTestTime(kNow + 86400.0 + 1.0);
    EXPECT_FALSE(cache.DataForKey("k.png"));

    EXPECT_EQ(MD5Check::getFileMD5WithPath(m_dir.Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // Two different answers: no path at all gives an empty text, while a path to a file that
    // doesn't exist gives no value.
    EXPECT_EQ(MD5Check::getFileMD5WithPath(std::nullopt), "");
    EXPECT_FALSE(MD5Check::getFileMD5WithPath(m_dir.File("missing")));
    // Three full chunks and 17 bytes more, so the last read is a short one. The digest built chunk
    // by chunk must equal the one taken over all bytes in one go.
    const std::string big(3 * MD5Check::kChunkBytes + 17, 'q');
    EXPECT_EQ(MD5Check::getFileMD5WithPath(m_dir.Write("big", big)), OpenApiCommon::md5HexDigest(big));
}

TEST_F(NoticePictureTest, FailingTableWritesStartNoDownload) {
    m_pictures->SetContent("/p/w.png", "w");
    ZELKITImgManger& manager = ZELKITImgManger::sharedImgManger();
    ASSERT_TRUE(PicDBHelper::shareInstance()->dbHelper->sqlUpdateOperation("DROP TABLE PICINFO", nullptr));
    manager.addList(nlohmann::json::array({{{"picUrl", Url("/p/w.png")}, {"hashValue", "h"}}}), "m1");
    // Lets queued work run before the counts are read. Otherwise a download that had been queued
    // in spite of the failed insert would go unnoticed.
    TestSupport::PumpMainQueueIdle();
    EXPECT_EQ(m_pictures->CountRequests("/p/w.png"), 0);
    EXPECT_EQ(RPImageLoader::sharedInstance().GetRunningCount(), 0u);
}

} // namespace
