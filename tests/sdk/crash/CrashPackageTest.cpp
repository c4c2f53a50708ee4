#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"

#include "platform/log/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/FyxExceptionUploadPackage.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/serial/FyxRecords.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

#include <algorithm>

namespace {

// A payload that writes and reads one number at tag 0.
class CrashPackageNumber : public FyxPayloadObject,
                           public FyxObjTransToYnxBufferProtocol,
                           public FyxLocalObjInitWithQuibProtocol {
public:
    explicit CrashPackageNumber(int32_t value = 0) : value(value) {}
    void setDataToBuffer(analyticsplo::YnxWriter* stream) override { stream->write(value, 0); }
    void initLocalObjWithQuibBuffer(analyticsplo::YnxReader& reader) override { reader.read(value, 0, true); }
    int32_t value;
};

// A payload that does neither.
class CrashPackageMute : public FyxPayloadObject {};

class CrashPackageTest : public CrashSdkFixture {
protected:
    void SetUp() override {
        CrashSdkFixture::SetUp();
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink(
            [this](Platform::LogLevel, const char*, const char* message) { m_lines.push_back(message); });
        CrashReporter::setLogLevel(1);
    }
    bool Logged(const std::string& line) const {
        return std::find(m_lines.begin(), m_lines.end(), line) != m_lines.end();
    }
    std::vector<std::string> m_lines;
};

TEST_F(CrashPackageTest, ARequestTakesTheModelsFieldsAndItsPayloadsBytes) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    auto package = FyxRequestPackage::initWithData(model, 206, std::make_shared<FyxExceptionUploadPackage>());
    fyx::RequestPackage record;
    package->createQUIBModel(record);
    EXPECT_EQ(record.platformId, 2);
    EXPECT_EQ(record.productId, "com.quenmar.kvr");
    EXPECT_EQ(record.productVersion, "2.1.0(2103)");
    EXPECT_EQ(record.sdkId, "quenmar.mpelta.analytics");
    EXPECT_EQ(record.qua, "10000");
    EXPECT_EQ(record.cmd, 206);
    EXPECT_EQ(record.spareField, 0);
    EXPECT_EQ(std::string(record.sBuffer.begin(), record.sBuffer.end()), std::string("\x09\x0C", 2));
    // No payload, or one that cannot write: an empty field 6.
    const struct {
        std::shared_ptr<FyxPayloadObject> payload;
    } cases[] = {{nullptr}, {std::make_shared<CrashPackageMute>()}};
    for (const auto& c : cases) {
        fyx::RequestPackage empty;
        FyxRequestPackage::initWithData(model, 0, c.payload)->createQUIBModel(empty);
        EXPECT_TRUE(empty.sBuffer.empty());
    }
}

TEST_F(CrashPackageTest, RepliesDecodeTheirPayloadByCommand) {
    FyxProtocolDataRegister& registry = FyxProtocolDataRegister::sharedInstance();
    registry.registResponseObjectType([] { return std::make_shared<CrashPackageNumber>(); }, 300);
    registry.registResponseObjectType([] { return std::make_shared<CrashPackageMute>(); }, 301);
    EXPECT_TRUE(Logged("FYX_ERROR: FyxProtocolDataRegister::: clazz " +
                       std::string(typeid(CrashPackageMute).name()) +
                       " did not implemnt protocol FyxLocalObjInitWithQuibProtocol"));
    analyticsplo::YnxWriter writer;
    writer.write(int32_t{42}, 0);
    fyx::ResponsePackage record;
    record.sBuffer.assign(writer.getBuffer(), writer.getBuffer() + writer.getLength());
    record.gateWayIp = "10.0.0.1";
    record.serverTime = 1234;
    const struct {
        int32_t cmd;
        bool payload;
    } cases[] = {{0, false}, {300, true}, {301, false}, {999, false}};
    for (const auto& c : cases) {
        record.cmd = c.cmd;
        auto reply = FyxResponsePackage::initWithQUIBModel(record);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->gateWayIp, "10.0.0.1");
        EXPECT_EQ(reply->serverTime, 1234);
        EXPECT_EQ(reply->sBuffer != nullptr, c.payload) << c.cmd;
    }
    EXPECT_TRUE(Logged("FYX_ERROR: SDK internal err, not regist response analyze for type 999"));
    EXPECT_TRUE(Logged("FYX_ERROR: SDK internal err, not regist response analyze for type 301"));
}

TEST_F(CrashPackageTest, AMixWritesKeysAscendingAndReadsWhatIsRegistered) {
    FyxProtocolDataRegister::sharedInstance().registResponseObjectType(
        [] { return std::make_shared<CrashPackageNumber>(); }, 300);
    FyxMixPackage mix;
    mix.mixMap = std::make_shared<FyxMixPackage::MixMap>();
    (*mix.mixMap)[302] = std::make_shared<CrashPackageNumber>(2);
    (*mix.mixMap)[110] = std::make_shared<CrashPackageMute>();
    (*mix.mixMap)[300] = std::make_shared<CrashPackageNumber>(1);
    std::map<int32_t, std::vector<char>> map;
    mix.createQUIBModle(map);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, 300);
    EXPECT_TRUE(
        Logged("FYX_ERROR: mix data element did not implement protocol FyxObjTransToYnxBufferProtocol"));

    analyticsplo::YnxWriter writer;
    mix.setDataToBuffer(&writer);
    analyticsplo::YnxReader reader;
    reader.setBuffer(writer.getBuffer(), writer.getLength());
    FyxMixPackage back;
    back.initLocalObjWithQuibBuffer(reader);
    ASSERT_TRUE(back.mixMap);
    // 302 has no reader registered here: dropped without a line.
    ASSERT_EQ(back.mixMap->size(), 1u);
    EXPECT_EQ(static_cast<CrashPackageNumber*>(back.mixMap->at(300).get())->value, 1);

    // Without tag 0 nothing is read and the map stays unset.
    analyticsplo::YnxWriter other;
    other.write(int32_t{5}, 3);
    analyticsplo::YnxReader missing;
    missing.setBuffer(other.getBuffer(), other.getLength());
    FyxMixPackage none;
    none.initLocalObjWithQuibBuffer(missing);
    EXPECT_FALSE(none.mixMap);
}

// A reply of mix packages each holding the next under 305, `depth` in all, the innermost empty.
std::vector<char> CrashNestedMixBytes(int depth) {
    std::vector<char> bytes;
    for (int level = 0; level < depth; ++level) {
        std::map<int32_t, std::vector<char>> map;
        if (level > 0) {
            map[305] = std::move(bytes);
        }
        analyticsplo::YnxWriter writer;
        writer.write(map, 0);
        bytes.assign(writer.getBuffer(), writer.getBuffer() + writer.getLength());
    }
    return bytes;
}

TEST_F(CrashPackageTest, NestedMixRepliesAreReadToABoundedDepth) {
    FyxProtocolDataRegister::sharedInstance().registResponseObjectType(
        [] { return std::make_shared<FyxMixPackage>(); }, 305);
    const int limit = FyxMixPackage::kMaxNestedDepth;
    const struct {
        int depth;
        int read;
    } cases[] = {{1, 1}, {limit, limit}, {limit + 1, limit}, {5000, limit}};
    for (const auto& c : cases) {
        fyx::ResponsePackage record;
        record.cmd = 305;
        record.sBuffer = CrashNestedMixBytes(c.depth);
        auto reply = FyxResponsePackage::initWithQUIBModel(record);
        ASSERT_NE(reply, nullptr);
        int read = 0;
        auto mix = std::dynamic_pointer_cast<FyxMixPackage>(reply->sBuffer);
        while (mix && mix->mixMap) {
            ++read;
            auto next = mix->mixMap->find(305);
            mix =
                next == mix->mixMap->end() ? nullptr : std::dynamic_pointer_cast<FyxMixPackage>(next->second);
        }
        EXPECT_EQ(read, c.read) << c.depth;
    }
    EXPECT_TRUE(Logged("FYX_ERROR: mix package nested deeper than 4, not read"));
}

} // namespace
