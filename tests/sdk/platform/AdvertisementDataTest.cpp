/*
 * Checks how advertisement data travels from a server reply into three database tables and from
 * there to queries, the next request and the pause alert. The fixture points the package folder at
 * a temporary directory and writes the switch for ad updates there. One sample reply feeds most
 * tests; it mixes text and number ids and holds one entry that is not a dictionary. A stored ad
 * counts for display once its picture file exists, so tests place such files by hand between
 * queries.
 */
#include "sdk/platform/AdvertisementAlertView.h"
#include "sdk/platform/ImageGalleryView.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/AdvertisementDBHelper.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/AdvertisementInfo.h"
#include "sdk/platform/AdvertisementPosInfo.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/GuestInterface.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include "platform/foundation/PropertyList.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Starts each test with ad updates switched on, and offers a sample reply, picture files and
// direct looks at tables and jobs.
class AdvertisementDataTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        // The temporary directory itself acts as the package folder, so resource paths below start
        // at the bundle name. This has to come before a test makes the code read its
        // configuration.
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.Path());
        SetAdUpdates(true);
    }
    // Rewrites the whole plist, so NeedUpdateAd is its single key. Tests call it again halfway
    // through, and the new value holds from the next login or pause call without resetting
    // anything.
    void SetAdUpdates(bool on) {
        Platform::PlistValue config = Platform::PlistValue::MakeDictionary();
        config.Set("NeedUpdateAd", Platform::PlistValue(on));
        m_dir.Write("ZKPlatformResources.bundle/AdvertisementResources/.keep", "");
        ASSERT_TRUE(Platform::PropertyList::WriteFile(
            m_dir.File("ZKPlatformResources.bundle/AdvertisementResources/AdvertisementConfig.plist"),
            config));
    }
    // The picture of an ad, as the download leaves it.
    // The downloaded picture of an ad, under the name the picture manager gives it.
    void PutPicture(const std::string& url, const std::string& hash) {
        // The file name is built from URL and hash together, so both must equal those in the ad or
        // the file is not found. The content need not be a real image, as the queries are
        // satisfied with this text.
        m_dir.Write("ZKPictures/" + ZELKITImgManger::PictureName(url, hash), "picture bytes");
    }
    // Counts the queued jobs carrying the ad job's id, leaving other jobs out.
    static size_t AdJobs() {
        size_t count = 0;
        for (const auto& job : ZELKITJobManger::sharedInstance().GetJobs()) {
            count += job->jobId == "ZELKITAdJobId" ? 1 : 0;
        }
        return count;
    }
    // Yields a JSON array with one element per row, so its size is the row count and an empty
    // table gives an empty array.
    static nlohmann::json Rows(const std::string& table) {
        return DBHelper::shareInstance()->query("select * from " + table);
    }
    // A stored ad reply: two ads, the pause position showing both, a web recommendation with a page and one
    // without.
    static nlohmann::json AdReply() {
        // The ids come as the text "a1" and the number 2, and the number must turn into "2" for
        // position 1's list to match the stored ads. Position 1 alone names ads, which makes two
        // relation rows; position 4 has neither ads nor a page address.
        return {{"msg", "success"},
                {"ret", 0},
                {"adInfoList",
                 {{{"adid", "a1"},
                   {"timestamp", 100},
                   {"picUrl", "http://x/p/one.png"},
                   {"hashValue", "h1"},
                   {"jumpUrl", "http://x/go1"}},
                  {{"adid", 2}, {"timestamp", 200}, {"picUrl", "http://x/p/two.jpg"}, {"hashValue", "h2"}},
                  "not a dictionary"}},
                {"adPosList",
                 {{{"posid", "1"}, {"pLooptime", 5}, {"adids", {"a1", 2}}},
                  {{"posid", "3"}, {"adUrl", "http://x/recommend"}},
                  {{"posid", "4"}}}}};
    }
    // Changes one key of the sample reply, so a case differs from the successful one in that key
    // alone.
    static nlohmann::json AdReplyWith(const char* key, const nlohmann::json& value) {
        nlohmann::json reply = AdReply();
        reply[key] = value;
        return reply;
    }
};

TEST_F(AdvertisementDataTest, TheThreeTablesHaveTheirColumnsKeysAndConstraints) {
    // Called for its effect: getting the helper creates the tables. The statements are then
    // compared as exact text, so even a change of spacing or column order fails.
    AdvertisementDBHelper::shareInstance();
    DBHelper* db = DBHelper::shareInstance();
    EXPECT_EQ(db->tableSql("ADVERTISMENTINFO").value_or(""),
              "CREATE TABLE ADVERTISMENTINFO(adid text, timestamp integer, jumpUrl text, picUrl text, "
              "hashValue text, beginTime text, endTime text, PRIMARY KEY(adid))");
    EXPECT_EQ(
        db->tableSql("ADVERTISEMENTPOSINFO").value_or(""),
        "CREATE TABLE ADVERTISEMENTPOSINFO(posid text, pLooptime integer, adUrl text, PRIMARY KEY(posid))");
    EXPECT_EQ(db->tableSql("ADVERTISEMENTPOSRELAINFO").value_or(""),
              "CREATE TABLE ADVERTISEMENTPOSRELAINFO(posid text, adid text, PRIMARY KEY(posid,adid), "
              "CONSTRAINT adid FOREIGN KEY (adid) REFERENCES ADVERTISMENTINFO (adid), "
              "CONSTRAINT posid FOREIGN KEY (posid) REFERENCES ADVERTISEMENTPOSINFO (posid))");
}

// Feeds records values of unexpected kinds. A number as id becomes text, a number as jump URL is
// dropped, a timestamp given as text is parsed to 12.5, and a null begin time becomes 0.
TEST_F(AdvertisementDataTest, RecordsReadTheirKeysByKind) {
    const AdvertisementInfo ad = AdvertisementInfo::getInfoByDict(
        {{"adid", 42}, {"jumpUrl", 7}, {"timestamp", "12.5"}, {"beginTime", nullptr}, {"endTime", 3}});
    EXPECT_EQ(ad.adID, "42");
    EXPECT_FALSE(ad.adJumpUrl.has_value());
    EXPECT_DOUBLE_EQ(ad.timestamp, 12.5);
    // Writing the record back yields every key: missing texts become empty strings and times
    // become floating-point numbers.
    EXPECT_EQ(ad.toDict(), nlohmann::json({{"adid", "42"},
                                           {"jumpUrl", ""},
                                           {"hashValue", ""},
                                           {"picUrl", ""},
                                           {"timestamp", 12.5},
                                           {"beginTime", 0.0},
                                           {"endTime", 3.0}}));
    EXPECT_FALSE(ad.getPicLocalPath().has_value()) << "no picture URL, no picture";
    // Ids past the signed 64-bit range keep every digit.
    constexpr uint64_t kTop = std::numeric_limits<uint64_t>::max();
    // The value is 2^64 - 1. Read as a signed number it would come out as -1, and as a double it
    // would lose its last digits.
    EXPECT_EQ(AdvertisementInfo::getInfoByDict({{"adid", kTop}}).adID, "18446744073709551615");
    const AdvertisementPosInfo wide =
        AdvertisementPosInfo::getInfoByDict({{"posid", kTop}, {"adids", {kTop}}});
    EXPECT_EQ(wide.posID, "18446744073709551615");
    EXPECT_EQ(wide.adIds, std::optional<std::vector<std::string>>({"18446744073709551615"}));

    const AdvertisementPosInfo mixed =
        AdvertisementPosInfo::getInfoByDict({{"posid", 1}, {"adids", {"a", 5, {{"x", 1}}}}});
    EXPECT_EQ(mixed.posID, "1");
    // Texts and numbers in the list are kept as text, and the dictionary among them is dropped
    // without spoiling the rest.
    EXPECT_EQ(mixed.adIds, std::optional<std::vector<std::string>>({"a", "5"}));
    const AdvertisementPosInfo single = AdvertisementPosInfo::getInfoByDict({{"posid", "3"}, {"adids", "a"}});
    // A list given as a single text is not treated as a list of one: the ids stay unset, and
    // saving then writes the position row without relation rows.
    EXPECT_FALSE(single.adIds.has_value());
    single.saveToDB();
    EXPECT_EQ(Rows("ADVERTISEMENTPOSINFO").size(), 1u);
    EXPECT_TRUE(Rows("ADVERTISEMENTPOSRELAINFO").empty());
}

TEST_F(AdvertisementDataTest, ASuccessReplyFillsTheTablesAndEveryReplyButNoneQueuesTheJob) {
    // After the reply come the expected row counts for ads, positions and relations, then the
    // number of queued ad jobs. The success case has two ads, since the entry that is not a
    // dictionary is skipped.
    const struct {
        const char* name;
        nlohmann::json reply;
        size_t ads, positions, relations, jobs;
    } cases[] = {
        {"success", AdReply(), 2, 3, 2, 1},
        {"ret not 0", AdReplyWith("ret", 1), 0, 0, 0, 1},
        {"msg not success", AdReplyWith("msg", "fail"), 0, 0, 0, 1},
        {"null", nullptr, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertisementHelper::sharedInstance().cleanAdData();
        // cleanAdData keeps ads with past timestamps, such as the sample's 100 and 200, so the ads
        // of the previous case are deleted separately.
        DBHelper::shareInstance()->sqlUpdateOperation("delete from ADVERTISMENTINFO", nullptr);
        // Starts the job count at zero again for this case.
        ZELKITJobManger::ResetInstance();
        // A reply turned down for its ret or msg stores nothing yet still queues the job; a null
        // reply does neither.
        AdvertisementHelper::sharedInstance().parserAdvertiseData(c.reply);
        EXPECT_EQ(Rows("ADVERTISMENTINFO").size(), c.ads);
        EXPECT_EQ(Rows("ADVERTISEMENTPOSINFO").size(), c.positions);
        EXPECT_EQ(Rows("ADVERTISEMENTPOSRELAINFO").size(), c.relations);
        EXPECT_EQ(AdJobs(), c.jobs);
    }
}

TEST_F(AdvertisementDataTest, QueriesKeepOnlyAdsWithPicturesAndPagesWithAddresses) {
    AdvertisementHelper::sharedInstance().parserAdvertiseData(AdReply());
    EXPECT_TRUE(AdvertisementDBHelper::getPauseAdInfo().empty()) << "no picture downloaded yet";
    PutPicture("http://x/p/two.jpg", "h2");
    std::vector<AdvertisementInfo> pause = AdvertisementDBHelper::getPauseAdInfo();
    // Both ads are stored and tied to the pause position, but just the second has its picture file
    // so far.
    ASSERT_EQ(pause.size(), 1u);
    EXPECT_EQ(pause[0].adID, "2");
    EXPECT_EQ(pause[0].getPicLocalPath().value_or(""),
              ZELKITImgManger::PicturePath(ZELKITImgManger::PictureName("http://x/p/two.jpg", "h2")));
    PutPicture("http://x/p/one.png", "h1");
    EXPECT_EQ(AdvertisementDBHelper::getPauseAdInfo().size(), 2u);

    const std::vector<AdvertisementPosInfo> web = AdvertisementDBHelper::getWebRecommAdInfo();
    // Position 4 is stored too, but has no address and is left out.
    ASSERT_EQ(web.size(), 1u);
    EXPECT_EQ(web[0].adPosUrl.value_or(""), "http://x/recommend");
    // posid is the primary key, so this replaces the row of position 3 rather than adding one. Its
    // address is now empty, which counts as having none.
    AdvertisementDBHelper::shareInstance()->saveAdPos({{"posid", "3"}, {"adUrl", ""}});
    EXPECT_TRUE(AdvertisementDBHelper::getWebRecommAdInfo().empty());
    ASSERT_EQ(AdvertisementDBHelper::getPauseAdPosInfo().size(), 1u);
    EXPECT_DOUBLE_EQ(AdvertisementDBHelper::getPauseAdPosInfo()[0].loopInternal, 5);

    AdvertisementPosInfo position = AdvertisementPosInfo::getInfoByDict({{"posid", "1"}});
    // The record was made from a posid alone; getAds fills its ids from the relation table.
    position.getAds();
    ASSERT_TRUE(position.adIds.has_value());
    std::vector<std::string> ids = *position.adIds;
    // The order of the rows is not part of the check. Sorted as text, "2" comes before "a1".
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"2", "a1"}));
}

TEST_F(AdvertisementDataTest, CleaningDropsRelationsPositionsAndAdsStampedLaterThanNow) {
    AdvertisementHelper::sharedInstance().parserAdvertiseData(AdReply());
    // This stamp lies 10 past the fixture's present time, whereas the sample's 100 and 200 lie
    // before it, so cleaning removes this ad and leaves two.
    AdvertisementDBHelper::shareInstance()->saveAdInfo({{"adid", "future"}, {"timestamp", kNow + 10}});
    AdvertisementHelper::sharedInstance().cleanAdData();
    EXPECT_TRUE(Rows("ADVERTISEMENTPOSRELAINFO").empty());
    EXPECT_TRUE(Rows("ADVERTISEMENTPOSINFO").empty());
    const nlohmann::json ads = Rows("ADVERTISMENTINFO");
    ASSERT_EQ(ads.size(), 2u);
    for (const auto& row : ads) {
        EXPECT_NE(row.value("adid", nlohmann::json()), "future");
    }
}

TEST_F(AdvertisementDataTest, EachSavedLoginAsksForAdsListingTheStoredOnes) {
    Server();
    GuestInterface* guest = static_cast<GuestInterface*>(ZKInterfaceImpl::getLoginInstance(5));
    guest->guestDidLogin("guest-ad", "tok", nlohmann::json("4102444800"));
    ASSERT_TRUE(WaitForRequests("/notice/gather_data/", 1));
    nlohmann::json body = LastBody("/notice/gather_data/");
    // With nothing stored the key is left out entirely, not sent as an empty list.
    EXPECT_FALSE(body.contains("adInfoList"));
    EXPECT_EQ(body["openid"], "guest-ad");
    EXPECT_EQ(body["os"], 2);
    EXPECT_EQ(body["adVersion"], 1);
    EXPECT_EQ(body["rptType"], 2);
    EXPECT_EQ(body["noticeVersion"], 10);
    EXPECT_EQ(body["zelkitVersion"], "2.3.4i");
    EXPECT_TRUE(body["screenDir"].is_number_integer());
    EXPECT_EQ(body["matid"].get<std::string>().size(), 36u);
    EXPECT_TRUE(body.contains("resolution"));

    AdvertisementHelper::sharedInstance().parserAdvertiseData(AdReply());
    guest->guestDidLogin("guest-ad", "tok", nlohmann::json("4102444800"));
    ASSERT_TRUE(WaitForRequests("/notice/gather_data/", 2));
    body = LastBody("/notice/gather_data/");
    // The second request tells the server which ads are held, by id and timestamp alone. The id
    // sent as the number 2 comes back as the text "2".
    EXPECT_EQ(body["adInfoList"], nlohmann::json::parse(R"([{"adid":"a1","timestamp":100.0},
                                                           {"adid":"2","timestamp":200.0}])"))
        << body.dump();

    SetAdUpdates(false);
    guest->guestDidLogin("guest-ad", "tok", nlohmann::json("4102444800"));
    // The condition is never met, so this pumps for the full 0.2 seconds and gives an unwanted
    // request the chance to appear. The count then has to stay at the two made before the switch
    // was turned off.
    TestSupport::PumpMainQueueUntil([] { return false; }, 0.2);
    EXPECT_EQ(RequestCount("/notice/gather_data/"), 2u);
}

TEST_F(AdvertisementDataTest, TheServersAnswerRefillsTheStore) {
    const std::string reply = AdReply().dump();
    // A leftover position that the reply does not contain. If the answer were merely added to the
    // store, there would be four positions instead of three.
    AdvertisementDBHelper::shareInstance()->saveAdPos({{"posid", "9"}});
    OpenApiHttp::sharedInstance().DispatchFinished(6035, 200, reply);
    EXPECT_EQ(Rows("ADVERTISEMENTPOSINFO").size(), 3u) << "emptied first";
    // A failed answer leaves the stored positions alone, so emptying must not happen before the
    // result is known to be good.
    OpenApiHttp::sharedInstance().DispatchFinished(6035, 500, "");
    EXPECT_EQ(Rows("ADVERTISEMENTPOSINFO").size(), 3u);
}

TEST_F(AdvertisementDataTest, ThePauseAdShowsOnlyDownloadedAdsWhenSwitchedOn) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // Null both when no view is up and when the view on top is of another kind.
    const auto shown = [] { return dynamic_cast<AdvertisementAlertView*>(KXAlertView::getPopedView()); };
    platform->ZKShowPauseAd();
    EXPECT_EQ(shown(), nullptr) << "no ads";
    AdvertisementHelper::sharedInstance().parserAdvertiseData(AdReply());
    platform->ZKShowPauseAd();
    EXPECT_EQ(shown(), nullptr) << "no pictures";
    PutPicture("http://x/p/one.png", "h1");
    platform->ZKShowPauseAd();
    AdvertisementAlertView* alert = shown();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->type, 1);
    EXPECT_EQ(alert->verticalViewFrame.GetMinX(), 0);
    EXPECT_EQ(alert->verticalViewFrame.GetMinY(), 0);
    EXPECT_EQ(alert->verticalViewFrame.size.width, 300);
    ASSERT_TRUE(alert->contentView);
    // Two ads belong to the pause position, but the gallery gets just the one with a picture file.
    ASSERT_EQ(alert->contentView->imgList().size(), 1u);
    EXPECT_EQ(alert->contentView->imgList()[0].adID, "a1");
    platform->ZKCloseAd();
    // Closing is animated, so the alert is gone only after the clock has moved on and the queue
    // has run.
    Platform::MainQueue::GetInstance().AdvanceClock(0.25);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(shown(), nullptr);
    // The ad and its picture are still there, so the switch alone keeps the alert from showing
    // this time.
    SetAdUpdates(false);
    platform->ZKShowPauseAd();
    EXPECT_EQ(shown(), nullptr);
}

} // namespace
