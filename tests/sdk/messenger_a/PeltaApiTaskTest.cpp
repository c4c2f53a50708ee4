/*
 * Sends messages whose preview picture must first be fetched or uploaded, and checks that the
 * messenger is then opened with the right preview or without one. A loopback HTTP server plays the
 * network in real time, while the main queue runs on a test clock moved by hand. A held-back send
 * leaves a task behind; pumping the queue lets it finish, its URL lands in m_peltaUrls and the
 * preview bytes are read back from the large data. The last test needs neither server nor
 * messenger: it scales coordinate-coded pictures and reads back which source pixels were kept.
 */
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIImage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiDatastore.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiMessage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiObject.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiScaledImage.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiTask.h"
#include "sdk/messenger_a/PeltaApi/PeltaApiTaskUploadURLObjectPreviewData.h"
#include "sdk/messenger_a/PeltaApi/PeltaOpenApiUtility.h"
#include "tests/sdk/messenger_a/PeltaApiTestSupport.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"

namespace {

using PeltaApiTesting::PeltaApiTest;

// A picture whose pixels tell where they came from: red the low byte of x, blue its high byte, green y.
Platform::UIImage CodedImage(int width, int height) {
    // Pixels go in row by row, four bytes each. Column 300 becomes red 44 and blue 1, since 300 =
    // 256 + 44. Rows have one byte, so a height above 256 would make two rows look alike.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x & 255), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x >> 8), 255});
        }
    }
    return *Platform::UIImage::FromPixels(width, height, std::move(rgba));
}

// The inverse of CodedImage: the source column and row that the pixel at x, y was copied from. It
// works on exact copies; a blended pixel would decode to a meaningless place.
std::pair<int, int> SourceOf(const Platform::UIImage& image, int x, int y) {
    // A scaled picture of the wrong size fails here instead of being read past its buffer. No
    // coded pixel decodes to -1, so the caller's comparison fails too.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight()) {
        ADD_FAILURE() << "no pixel " << x << "," << y << " in a " << image.GetWidth() << "x"
                      << image.GetHeight() << " picture";
        return {-1, -1};
    }
    const auto* p = &image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4];
    return {p[0] | (p[2] << 8), p[1]};
}

std::string PngBytes(int width, int height) {
    TestSupport::PNGWriter writer;
    writer.width = width;
    writer.height = height;
    // Three samples per pixel, all the same grey: 4 x 3 gives 36. The tests compare the encoded
    // bytes, not the picture.
    writer.samples.assign(static_cast<std::size_t>(width) * height * 3, 128);
    return writer.Encode();
}

class PeltaApiTaskTest : public PeltaApiTest {
protected:
    void SetUp() override {
        PeltaApiTest::SetUp();
        // The base has to run first: it moves the pasteboards into the temporary folder and puts
        // the main queue on its test clock before the app registers.
        InstallPelta({"mpelta", "mpeltaapi"});
        Register();
        m_server.SetContent("/picture.png", m_png);
        m_server.SetContent("/page.html", "<html>not a picture</html>");
        TestSupport::LoopbackHttpServer::Rule stall;
        // With this rule the request arrives but gets no answer until TearDown releases it.
        stall.stallAfter = 0;
        m_server.SetRule("/stall.png", stall);
        m_server.SetContent("/stall.png", m_png);
    }
    void TearDown() override {
        // Held replies are let go while the fixture is still whole, before the server is
        // destroyed.
        m_server.ReleaseStalls();
        PeltaApiTest::TearDown();
    }
    // The preview is given as an address, not as bytes, so sending has to fetch it from the
    // loopback server first.
    std::shared_ptr<PeltaApiMessage> LinkMessage(const std::string& path) {
        return PeltaApiMessage::messageWithObject(PeltaApiNewsObject::objectWithURL(
            std::string("https://news.example/1"), std::string("Title"), std::nullopt,
            PeltaApiPreviewURL{m_server.GetBaseUrl() + path}));
    }
    // Counts the URLs since m_peltaUrls was last cleared. More than `count` also passes, so a test
    // that needs an exact number checks the size itself.
    bool WaitForPelta(std::size_t count) {
        return TestSupport::PumpMainQueueUntil([&] { return m_peltaUrls.size() >= count; });
    }
    // Empty both when there is no large data and when it has no preview entry. It reads whatever
    // was stored last, so a test that sends repeatedly must clear the large data in between.
    static PeltaBytes SentPreview() {
        const auto largeData = PeltaApiDatastore::instance().getApiLargeData();
        const auto* preview = largeData ? largeData->Find("previewimagedata") : nullptr;
        return preview != nullptr ? PeltaBytes(preview->GetData()) : std::nullopt;
    }

    TestSupport::LoopbackHttpServer m_server;
    std::string m_png = PngBytes(4, 3);
};

TEST_F(PeltaApiTaskTest, TheMessageWaitsForItsPreviewThenGoesWithOrWithoutIt) {
    const struct {
        const char* path;
        bool withPreview;
    } cases[] = {{"/picture.png", true}, {"/missing.png", false}, {"/page.html", false}};
    for (const auto& c : cases) {
        // Leftovers would hide a failure: an old URL satisfies WaitForPelta(1) at once, and the
        // first case's picture would be read as the preview of the next.
        m_peltaUrls.clear();
        PeltaApiDatastore::instance().clearApiLargeData();
        const auto message = LinkMessage(c.path);
        // The answer 7 comes back while no URL has been opened, so the message is pending at this
        // point, not sent.
        EXPECT_EQ(PeltaApi::sendMessage(message), 7) << c.path;
        EXPECT_TRUE(m_peltaUrls.empty());
        ASSERT_TRUE(WaitForPelta(1)) << c.path;
        EXPECT_EQ(SentPreview(), c.withPreview ? PeltaBytes(m_png) : PeltaBytes()) << c.path;
        EXPECT_EQ(m_server.CountRequests(c.path), 1) << "the resend skips the fetch";
        EXPECT_TRUE(message->isAssociatedWithTask());
        // The link keeps the address it was built with, even where the fetch gave no usable
        // picture.
        EXPECT_EQ(Items(m_peltaUrls[0]).at("previewimageUrl"),
                  PeltaOpenApiUtility::base64EncodedStringWithUTF8String(m_server.GetBaseUrl() + c.path));
    }
}

TEST_F(PeltaApiTaskTest, AServerThatNeverAnswersDelaysTheMessageFiveSeconds) {
    auto& queue = Platform::MainQueue::GetInstance();
    EXPECT_EQ(PeltaApi::sendMessage(LinkMessage("/stall.png")), 7);
    queue.Drain();
    // The request is awaited in real time before the test clock moves, so the fetch is surely
    // under way when the five seconds are counted.
    ASSERT_TRUE(m_server.WaitForRequests("/stall.png", 1, 20000));
    // Both sides of the limit are tried: nothing is sent at 4.9 seconds, and the further 0.1
    // reaches 5.0.
    queue.AdvanceClock(4.9);
    queue.Drain();
    EXPECT_TRUE(m_peltaUrls.empty());
    queue.AdvanceClock(0.1);
    Deliver();
    ASSERT_EQ(m_peltaUrls.size(), 1u) << "sent at once by the task's timer";
    EXPECT_EQ(SentPreview(), PeltaBytes());
}

TEST_F(PeltaApiTaskTest, AnUploadThatNeverAnswersDelaysTheMessageFiveSeconds) {
    const std::string path = "/stall-upload";
    TestSupport::LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    m_server.SetRule(path, stall);
    // The address is static state shared by every such task, so it is set before the task is
    // posted.
    PeltaApiTaskUploadURLObjectPreviewData::SetUploadAddress(m_server.GetBaseUrl() + path);
    const auto jpeg = CodedImage(30, 20).JPEGRepresentation(1.0);
    auto link =
        PeltaApiNewsObject::objectWithURL(std::string("https://news.example/1"), std::string("Title"),
                                          std::nullopt, PeltaBytes(std::string(jpeg.begin(), jpeg.end())));
    // The task is posted directly, without sendMessage. The test drops its pointer at the end of
    // this statement, so the task must be kept alive elsewhere until its timer fires.
    std::make_shared<PeltaApiTaskUploadURLObjectPreviewData>(PeltaApiMessage::messageWithObject(link))
        ->postOnMainThread();
    auto& queue = Platform::MainQueue::GetInstance();
    queue.Drain();
    ASSERT_TRUE(m_server.WaitForRequests(path, 1, 20000));
    queue.AdvanceClock(4.9);
    queue.Drain();
    EXPECT_TRUE(m_peltaUrls.empty());
    // The task's own timer sends it, at once: not the transfer's time-out, which ends later in real time.
    queue.AdvanceClock(0.1);
    Deliver();
    ASSERT_EQ(m_peltaUrls.size(), 1u);
    EXPECT_EQ(link->previewImageURL, std::nullopt);
}

TEST_F(PeltaApiTaskTest, TwoHeldBackMessagesAreBothSent) {
    EXPECT_EQ(PeltaApi::sendMessage(LinkMessage("/picture.png")), 7);
    // The second send comes while the first is still held back; neither may replace or swallow the
    // other. The order in which they arrive is not checked.
    EXPECT_EQ(PeltaApi::sendMessage(LinkMessage("/page.html")), 7);
    ASSERT_TRUE(WaitForPelta(2));
    EXPECT_EQ(m_server.CountRequests("/picture.png"), 1);
    EXPECT_EQ(m_server.CountRequests("/page.html"), 1);
    // Pumped rather than tested at once, because the last URL may be recorded before its task has
    // been let go.
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([] { return PeltaApiTask::CurrentTask() == nullptr; }));
}

TEST_F(PeltaApiTaskTest, TheUploadedPreviewBecomesThePreviewLink) {
    const std::string path = "/peltaconnectopen/upload_share_image";
    m_server.SetHandler(path, [](const TestSupport::LoopbackHttpServer::Request&) {
        return TestSupport::LoopbackHttpServer::Json(R"({"result": {"url": "https://img.example/up.jpg"}})");
    });
    PeltaApiTaskUploadURLObjectPreviewData::SetUploadAddress(m_server.GetBaseUrl() + path);
    const auto picture = CodedImage(300, 150);
    const auto jpeg = picture.JPEGRepresentation(1.0);
    auto link =
        PeltaApiNewsObject::objectWithURL(std::string("https://news.example/1"), std::string("Title"),
                                          std::nullopt, PeltaBytes(std::string(jpeg.begin(), jpeg.end())));
    const auto message = PeltaApiMessage::messageWithObject(link);
    std::make_shared<PeltaApiTaskUploadURLObjectPreviewData>(message)->postOnMainThread();
    ASSERT_TRUE(WaitForPelta(1));
    // The address from the server's reply is written into the caller's own link object, and the
    // message then carries that address.
    EXPECT_EQ(link->previewImageURL, std::optional<std::string>("https://img.example/up.jpg"));
    EXPECT_EQ(
        Items(m_peltaUrls[0]).at("previewimageUrl"),
        PeltaOpenApiUtility::base64EncodedStringWithUTF8String(std::string("https://img.example/up.jpg")));
    const auto requests = m_server.GetRequests(path);
    ASSERT_EQ(requests.size(), 1u);
    const std::string& body = requests[0].body;
    const auto part = body.find("name=\"share_image\"");
    ASSERT_NE(part, std::string::npos);
    // In the multipart body a blank line ends the part's headers, hence the 4 bytes skipped, and
    // the picture runs up to the line break before the next boundary.
    const auto start = body.find("\r\n\r\n", part) + 4;
    const auto end = body.find("\r\n--", start);
    const auto uploaded =
        Platform::UIImage::FromData(reinterpret_cast<const std::uint8_t*>(body.data() + start), end - start);
    ASSERT_TRUE(uploaded);
    // The upload is a reduced picture: 300 x 150 shrinks to about 280 x 140 and is then cut to 140
    // columns.
    EXPECT_EQ(uploaded->GetWidth(), 140);
    EXPECT_EQ(uploaded->GetHeight(), 140);
}

TEST(PeltaApiScaledImageTest, TheShorterSideIsFittedAndTheLongerCutEvenly) {
    const struct {
        int width, height;
        double maxWidth, maxHeight;
        int canvasWidth, canvasHeight;
        std::pair<int, int> first, last, middle; // sources of the canvas's corners and of its middle
    } cases[] = {
        // r = 140.01 / 150.01 scales 300 × 150 to 280 × 140, of which the middle 140 columns are kept.
        {300, 150, 140, 140, 140, 140, {75, 0}, {224, 149}, {150, 75}},
        // A box that is not square: the wide picture's height is fitted, the tall one's width.
        {300, 150, 200, 140, 200, 140, {43, 0}, {256, 149}, {150, 75}},
        {125, 250, 100, 160, 100, 160, {0, 25}, {124, 224}, {63, 125}},
    };
    // In the second case 280 x 140 is cut to 200 columns, 40 lost on each side; 40.5 / 0.9333 is
    // about 43.4, hence source column 43. In the third, 125 x 250 becomes 100 x 200 and loses 20
    // rows at each end; 20.5 / 0.8 is about 25.6, hence row 25.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "into " << c.maxWidth << "x" << c.maxHeight);
        const auto image = CodedImage(c.width, c.height);
        const auto scaled = PeltaApiScaledImage(&image, c.maxWidth, c.maxHeight);
        ASSERT_TRUE(scaled) << c.width << "x" << c.height;
        EXPECT_EQ(scaled->GetWidth(), c.canvasWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scaled->GetHeight(), c.canvasHeight) << c.width << "x" << c.height;
        // The two corners show that the cut is even, and the middle that the picture is neither
        // shifted nor stretched.
        EXPECT_EQ(SourceOf(*scaled, 0, 0), c.first) << c.width << "x" << c.height;
        EXPECT_EQ(SourceOf(*scaled, c.canvasWidth - 1, c.canvasHeight - 1), c.last)
            << c.width << "x" << c.height;
        EXPECT_EQ(SourceOf(*scaled, c.canvasWidth / 2, c.canvasHeight / 2), c.middle)
            << c.width << "x" << c.height;
    }

    // A picture that already fits the box is not enlarged: its pixels come back unchanged. A
    // negative side or a null picture gives no result.
    const auto small = CodedImage(100, 80);
    const auto same = PeltaApiScaledImage(&small, 140, 140);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->GetPixels(), small.GetPixels());
    EXPECT_FALSE(PeltaApiScaledImage(&small, -1, 140));
    EXPECT_FALSE(PeltaApiScaledImage(nullptr, 140, 140));
}

} // namespace
