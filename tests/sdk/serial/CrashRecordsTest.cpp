// The crash-report SDK's records: the upload request, reply and strategies, the crash and user-info bodies.
#include "tests/sdk/serial/SerialTestSupport.h"
#include "tests/support/SerialPeer.h"

#include "sdk/serial/ExceptionUploadRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/StrategyRecords.h"
#include "sdk/serial/UserInfoRecords.h"

#include <gtest/gtest.h>

#include <string>

using analyticsplo::YnxReader;
using analyticsplo::YnxWriter;
using SerialTest::AsField;
using SerialTest::Hex;
using SerialTest::ReadError;
using SerialTest::ToHex;
using SerialTest::TopLevel;
using SerialTest::Written;

namespace {

// Reads bare fields with no begin and end heads. It returns the reader's error text, which is
// empty when the read succeeds.
template <class R> std::string CrashReadBody(const std::string& hex, R& record) {
    return ReadError(Hex(hex), [&](YnxReader& is) { record.readFrom(is); });
}

// Reads the record as a required field with tag 0, so the bytes must start with 0A and end with
// 0B.
template <class R> std::string CrashReadField(const std::string& hex, R& record) {
    return ReadError(Hex(hex), [&](YnxReader& is) { is.read(record, 0, true); });
}

// Used three times below: by itself, inside the default crash and inside the default user info. A
// change to this record's fields therefore changes all three expectations.
const char* const kCrashDefaultMobileDetail =
    "06 00 16 00 26 00 36 00 46 00 56 00 66 00 7C 8C 96 00 A6 00 B8 0C";

// Builds a crash with a value in nearly every part. n goes into the hash and the time, so records
// in one list can be told apart: 2 gives h2.
exceptionupload::ExceptionUpload CrashValuedUpload(int n) {
    exceptionupload::ExceptionUpload crash;
    crash.exceptionType = "SIGSEGV";
    crash.excepitonAddress = "0x10";
    crash.hash = "h" + std::to_string(n);
    crash.cashTime = 1700000000000 + n;
    exceptionupload::Attachment log;
    log.type = 1;
    log.fileName = "crash.log";
    // 300 is more than a single byte can count, so the attachment also tests a longer length in
    // front of its data.
    log.data.assign(300, 'x');
    crash.attachmentList = {log, exceptionupload::Attachment{}};
    crash.threadName = "main";
    crash.callStack = "0 a\n1 b";
    crash.causedBy = "abort";
    crash.mobileInfo.brand = "brand";
    // The LL is needed: 64 shifted by 30 is 68719476736, far beyond a 32-bit int.
    crash.mobileInfo.diskSzie = 64LL << 30;
    crash.mobileInfo.memSize = 4LL << 30;
    crash.mobileInfo.valueMap = {{"k", "v"}};
    // 0.25 has an exact binary form, so the test can compare it with plain equality after the
    // round trip.
    crash.runInfo.battery = 0.25f;
    crash.runInfo.freeMem = 5;
    crash.contactInfo.email = "e@example.com";
    exceptionupload::AppInfo image;
    image.processName = "kelvarin";
    image.processUUID = "uuid";
    crash.appInfoList = {image};
    crash.dcount = 3;
    crash.memo = "memo";
    crash.appArch = "arm64";
    crash.appName = "kelvarin";
    crash.appUUID = "app-uuid";
    crash.crashType = "signal";
    crash.attachBuildStr = "b";
    crash.appBaseAddr = "0x1000";
    crash.expUid = "uid";
    return crash;
}

} // namespace

TEST(FyxRecords, RequestPackageWritesEveryField) {
    const std::string fields =
        "0C 16 00 26 00 36 00 46 00 5C 6D 00 0C 76 00 86 00 9C AC B6 00 C6 00 D6 00 EC "
        "F6 0F 00 F6 10 00";
    EXPECT_EQ(TopLevel(fyx::RequestPackage{}), fields);
    // As a nested field the record has the same bytes, with a begin head before them and an end
    // head after.
    EXPECT_EQ(AsField(fyx::RequestPackage{}), "0A " + fields + " 0B");
    // The last two tags, 15 and 16, need a second head byte, F6 0F and F6 10, since half a byte no
    // longer holds them.
    EXPECT_EQ(Hex(fields).size(), 32u);
}

TEST(FyxRecords, ResponsePackageReadsRequiredAndOptionalFields) {
    fyx::ResponsePackage response;
    // Old values that the reply below does not carry, so they can disappear only through a reset.
    response.encryType = 4;
    response.serverTime = 9;
    response.spareField = "old";
    EXPECT_EQ(CrashReadField("0A 0C 11 01 2C 2D 00 0C 36 00 0B", response), "");
    EXPECT_EQ(response.result, 0);
    // 11 announces a two-byte number at tag 1, and 01 2C is 300.
    EXPECT_EQ(response.cmd, 300);
    EXPECT_TRUE(response.sBuffer.empty());
    EXPECT_EQ(response.gateWayIp, "");
    EXPECT_EQ(response.encryType, 0);
    EXPECT_EQ(response.zipType, 0);
    EXPECT_EQ(response.serverTime, 0);
    EXPECT_EQ(response.spareField, "");

    struct Case {
        const char* hex;
        const char* expected;
    };
    // The third row sends the same 300 in eight bytes. The value would fit, yet the reader refuses
    // the wider type for a 32-bit field, so the sender must use the shortest form.
    const Case failures[] = {
        {"0A 0C 11 01 2C 2D 00 0C 0B", "require field not exist, tag: 3"},
        {"0A 11 01 2C 2D 00 0C 36 00 0B", "require field not exist, tag: 0."},
        {"0A 0C 13 00 00 00 00 00 00 01 2C 2D 00 0C 36 00 0B",
         "read 'Int32' type mismatch, tag: 1, get type: 3."},
    };
    for (const Case& c : failures) {
        fyx::ResponsePackage r;
        EXPECT_EQ(CrashReadField(c.hex, r), c.expected) << c.hex;
    }
}

TEST(FyxRecords, CommonStrategyReadsItsModulesAndDefaults) {
    fyx::CommonStrategy strategy;
    // The bytes hold a list with one module of key 3, then at tag 1 the nested security strategy
    // with 1 and 2, then 0 for the upload strategy, 6 for the interval and an empty url. The
    // module's needDetail and the last two flags are absent, so their true is the default.
    EXPECT_EQ(
        CrashReadBody("09 00 01 0A 00 03 16 00 0B 1A 06 00 16 00 20 01 30 02 0B 2C 30 06 46 00", strategy),
        "");
    ASSERT_EQ(strategy.moduleStrategys.size(), 1u);
    EXPECT_EQ(strategy.moduleStrategys[0].moduleKey, 3);
    EXPECT_EQ(strategy.moduleStrategys[0].uploadUrl, "");
    EXPECT_TRUE(strategy.moduleStrategys[0].needDetail);
    EXPECT_EQ(strategy.securityStrategy.encKey, "");
    EXPECT_EQ(strategy.securityStrategy.encPubKey, "");
    EXPECT_EQ(strategy.securityStrategy.encAlg, 1);
    EXPECT_EQ(strategy.securityStrategy.zipAlg, 2);
    EXPECT_EQ(strategy.uploadStrategy, 0);
    EXPECT_EQ(strategy.queryInterval, 6);
    EXPECT_EQ(strategy.url, "");
    EXPECT_TRUE(strategy.enforceQuery);
    EXPECT_TRUE(strategy.useServer);

    // The nested security strategy ends before its zipAlg.
    EXPECT_EQ(CrashReadBody("09 0C 1A 06 00 16 00 2C 0B 2C 3C 46 00", strategy),
              "require field not exist, tag: 3");
    fyx::CommonStrategy other;
    EXPECT_EQ(CrashReadBody("08 0C", other), "read 'vector' type mismatch, tag: 0, get type: 8.");
    // The module list is read without trouble here; the number at tag 1 is what fails, because a
    // nested record is expected there.
    EXPECT_EQ(CrashReadBody("09 0C 10 01", other), "read 'struct' type mismatch, tag: 1, get type: 0.");
}

TEST(FyxRecords, BoolsAreOneByteIntegersWithTheirDefaultWhenAbsent) {
    struct Case {
        const char* hex;
        bool needDetail;
    };
    // 2C is a written zero and means false. A missing tag 2 means true, and so does any nonzero
    // byte tried here, FF as well as 01.
    const Case cases[] = {
        {"0A 00 03 16 00 2C 0B", false},
        {"0A 00 03 16 00 0B", true},
        {"0A 00 03 16 00 20 FF 0B", true},
        {"0A 00 03 16 00 20 01 0B", true},
    };
    for (const Case& c : cases) {
        fyx::ModuleStrategy module;
        // Starts from the opposite of the expected value, so a read that leaves the flag alone
        // cannot pass.
        module.needDetail = !c.needDetail;
        EXPECT_EQ(CrashReadField(c.hex, module), "") << c.hex;
        EXPECT_EQ(module.needDetail, c.needDetail) << c.hex;
    }
    // An element's fields at tags the record does not define are skipped up to its end.
    fyx::ModuleStrategy module;
    // The unknown tags are 3, a two-letter string, and 4, a nested record with an end head of its
    // own. The skip has to pair that first 0B with the nested record, or the module would seem to
    // end too early.
    EXPECT_EQ(CrashReadField("0A 00 04 16 01 75 2C 36 02 68 69 4A 0C 0B 0B", module), "");
    EXPECT_EQ(module.moduleKey, 4);
    EXPECT_EQ(module.uploadUrl, "u");
    EXPECT_FALSE(module.needDetail);
}

TEST(FyxRecords, ARereadModuleListHoldsOnlyTheNewElements) {
    fyx::CommonStrategy strategy;
    // Three old elements against two in the bytes, so both the length and the contents of the old
    // list have to go.
    strategy.moduleStrategys.resize(3);
    for (auto& module : strategy.moduleStrategys) {
        module.moduleKey = 9;
        module.uploadUrl = "old";
        module.needDetail = false;
    }
    EXPECT_EQ(
        CrashReadBody("09 00 02 0A 00 01 16 00 0B 0A 00 02 16 00 0B 1A 06 00 16 00 2C 3C 0B 2C 3C 46 00",
                      strategy),
        "");
    ASSERT_EQ(strategy.moduleStrategys.size(), 2u);
    for (const auto& module : strategy.moduleStrategys) {
        EXPECT_EQ(module.uploadUrl, "");
        // The new bytes leave needDetail out. Reusing an old element would keep its false, so true
        // shows that each element was made afresh.
        EXPECT_TRUE(module.needDetail);
    }
    EXPECT_EQ(strategy.moduleStrategys[1].moduleKey, 2);
}

namespace {

// A list of 1000 records each in its smallest form reads whole; one byte less is refused at the list's count,
// before a single record is made, where the bytes the count claims could not hold whole records.
template <class R> void CrashSmallestListReads(const std::string& smallest, const char* name) {
    const std::vector<char> one = Hex(smallest);
    // A list at tag 0 whose count takes two bytes: 03 E8 is 1000.
    std::vector<char> list = Hex("09 01 03 E8");
    for (int i = 0; i < 1000; ++i) {
        list.insert(list.end(), one.begin(), one.end());
    }
    std::vector<R> records;
    EXPECT_EQ(ReadError(list, [&](YnxReader& is) { is.read(records, 0, true); }), "") << name;
    EXPECT_EQ(records.size(), 1000u) << name;
    // With records of 5 bytes the list needs 5000 after its count, and 4999 are left. The reader
    // can tell from the count alone that they cannot all be there.
    list.pop_back();
    std::vector<R> refused;
    // rfind with position 0 tests for a prefix, so the numbers that follow in the message are not
    // pinned.
    EXPECT_EQ(ReadError(list, [&](YnxReader& is) { is.read(refused, 0, true); }).rfind("buffer overflow", 0),
              0u)
        << name;
    // Capacity, unlike size, would also give away memory that was reserved and then left unused.
    // Zero means the count was refused before any allocation.
    EXPECT_EQ(refused.capacity(), 0u) << name;
}

} // namespace

// The strings must match the required fields of each record exactly. A new required field makes
// the smallest form longer, and both this text and the size the reader checks against have to
// follow.
TEST(StrategyRecords, AListCountIsHeldAgainstTheSmallestWholeRecord) {
    // Required fields in their zero forms between the begin and end heads; optional ones take nothing.
    CrashSmallestListReads<fyx::ModuleStrategy>("0A 0C 16 00 0B", "crash module");
    CrashSmallestListReads<strategy::ModuleStrategy>("0A 0C 1C 26 00 38 0C 0B", "module");
    CrashSmallestListReads<strategy::IpSource>("0A 06 00 1C 0B", "ip source");
    CrashSmallestListReads<strategy::DomainSource>("0A 06 00 0B", "domain source");
    CrashSmallestListReads<strategy::QxHostSource>("0A 06 00 1C 26 00 36 00 0B", "host source");
}

TEST(StrategyRecords, CrashStrategyReadsItsFlags) {
    strategy::CrashStrategy crash;
    // Values other than the defaults, so the short body below has to reset them.
    crash.isMerge = false;
    crash.useAssert = false;
    crash.assertUploadTime = 5;
    // One field is enough: isMerge at tag 0 is required, and everything after it falls back to its
    // default.
    EXPECT_EQ(CrashReadBody("00 01", crash), "");
    EXPECT_TRUE(crash.isMerge);
    EXPECT_TRUE(crash.useAssert);
    EXPECT_TRUE(crash.valueMap.empty());
    EXPECT_EQ(crash.assertUploadTime, 0);
    EXPECT_EQ(crash.assertUploadCount, 0);

    strategy::CrashStrategy empty;
    EXPECT_EQ(CrashReadBody("", empty), "require field not exist, tag: 0.");

    strategy::CrashStrategy full;
    // In order: isMerge off, a map with one entry from k to the single byte 41, which is the
    // letter A, useAssert off, then 07 and 01 00, which are 7 and 256.
    EXPECT_EQ(CrashReadBody("0C 18 00 01 06 01 6B 1D 00 00 01 41 2C 30 07 41 01 00", full), "");
    EXPECT_FALSE(full.isMerge);
    EXPECT_EQ(full.valueMap.at("k"), std::vector<char>{'A'});
    EXPECT_FALSE(full.useAssert);
    EXPECT_EQ(full.assertUploadTime, 7);
    EXPECT_EQ(full.assertUploadCount, 256);
}

TEST(ExceptionUploadRecords, WriteTheirGoldenBytes) {
    exceptionupload::RunInfo run;
    run.battery = 0.5f;
    run.cpu = 12.5f;
    run.freeMem = 1048576;
    // 5000000000 exceeds 32 bits and is written in eight bytes under head 43, while freeMem, at
    // 1048576, needs four.
    run.freeSDCard = 5000000000;
    userinfo::SummaryInfo summary;
    // 257 does not fit in eight bits. The cast keeps the low byte, 1, which is why the start type
    // 257 case expects 10 01.
    summary.startType = static_cast<int8_t>(257);
    const std::string contact = "06 00 16 00 26 00 36 00 46 00 56 00";
    // The nested mobile detail and contact are put in from the texts above, each between its own
    // begin and end heads.
    const std::string defaultUpload =
        std::string("0A 06 00 16 00 26 00 3C 49 0C 56 00 66 00 76 00 8A ") + kCrashDefaultMobileDetail +
        " 0B 9A 04 00 00 00 00 14 00 00 00 00 2C 3C 4C 58 0C 0B AA " + contact +
        " 0B B6 00 C9 0C DC E6 00 F6 0F 00 F6 10 00 F6 11 00 F6 12 00 F6 13 00 F6 14 00 F9 15 0C F6 16 00 0B";
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    // Cases made with AsField include the begin and end heads; those made with TopLevel hold the
    // bare fields. Mixing the two up shows as an extra 0A in front and 0B behind.
    const Case cases[] = {
        {"empty crash upload", Written([](YnxWriter& os) { os.write(ExceptionUploadPackage{}.list, 0); }),
         "09 0C"},
        {"default crash", AsField(exceptionupload::ExceptionUpload{}), defaultUpload},
        {"default run info", TopLevel(exceptionupload::RunInfo{}),
         "04 00 00 00 00 14 00 00 00 00 2C 3C 4C 58 0C"},
        {"run info", TopLevel(run),
         "04 3F 00 00 00 14 41 48 00 00 22 00 10 00 00 3C 43 00 00 00 01 2A 05 F2 00 58 0C"},
        {"default mobile detail", TopLevel(exceptionupload::MobileDetail{}), kCrashDefaultMobileDetail},
        {"default contact", TopLevel(exceptionupload::ContactInfo{}), contact},
        {"default user info", TopLevel(userinfo::UserInfoPackage{}),
         std::string("06 00 16 00 26 00 36 00 48 0C 5C 69 0C 76 00 86 00 9A ") + kCrashDefaultMobileDetail +
             " 0B"},
        {"default summary element", AsField(userinfo::SummaryInfo{}), "0A 0C 1C 26 00 36 00 0B"},
        {"start type 257", AsField(summary), "0A 0C 10 01 26 00 36 00 0B"},
        {"empty attachment", TopLevel(exceptionupload::Attachment{}), "0C 16 00 2D 00 0C"},
        {"default image", TopLevel(exceptionupload::AppInfo{}), "06 00 16 00 26 00 36 00"},
        {"default plug-in", TopLevel(exceptionupload::PlugInfo{}), "06 00 16 00 26 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // A crash with nothing set still takes 103 bytes, because empty fields are written and not
    // left out.
    EXPECT_EQ(Hex(defaultUpload).size(), 103u);
    EXPECT_EQ(Hex(TopLevel(userinfo::UserInfoPackage{})).size(), 41u);
}

TEST(ExceptionUploadRecords, CrashAndUserInfoBodiesReadBackAtThePeer) {
    ExceptionUploadPackage package;
    package.list = {CrashValuedUpload(1), CrashValuedUpload(2), exceptionupload::ExceptionUpload{}};
    YnxWriter os;
    // The list is written directly at tag 0 and read back as a whole package below, so a package
    // body is nothing more than its list.
    os.write(package.list, 0);
    const std::vector<char> body(os.getBuffer(), os.getBuffer() + os.getLength());
    ExceptionUploadPackage back;
    TestSupport::SerialPeer::DecodeBody(body, back);
    ASSERT_EQ(back.list.size(), 3u);
    // The second hash confirms that the order of the list is kept.
    EXPECT_EQ(back.list[1].hash, "h2");
    ASSERT_EQ(back.list[0].attachmentList.size(), 2u);
    EXPECT_EQ(back.list[0].attachmentList[0].data.size(), 300u);
    EXPECT_EQ(back.list[0].mobileInfo.diskSzie, 64LL << 30);
    EXPECT_EQ(back.list[0].runInfo.battery, 0.25f);
    // Comparing the bytes again covers the many fields that are not checked one by one, including
    // those of the unset third crash.
    EXPECT_EQ(Written([&](YnxWriter& out) { out.write(back.list, 0); }), ToHex(body));

    userinfo::UserInfoPackage info;
    info.guid = "guid";
    // The map's values are raw bytes, so the number 42 is sent as its two digits and not as an
    // integer.
    info.valueMap = {{"launches", {'4', '2'}}};
    info.type = 2;
    userinfo::SummaryInfo summary;
    summary.startTime = 1700000000000;
    summary.startType = 1;
    summary.qua = "q";
    // The same summary twice: the list has to keep equal entries, as the size check below
    // confirms.
    info.summaryInfos = {summary, summary};
    info.idfv = "idfv";
    info.mobileDetail.model = "model";
    const std::string infoHex = TopLevel(info);
    userinfo::UserInfoPackage infoBack;
    TestSupport::SerialPeer::DecodeBody(Hex(infoHex), infoBack);
    EXPECT_EQ(TopLevel(infoBack), infoHex);
    EXPECT_EQ(infoBack.summaryInfos.size(), 2u);
    EXPECT_EQ(infoBack.mobileDetail.model, "model");
}

TEST(FyxRecords, RepliesWrittenByThePeerReadBackWhole) {
    fyx::CommonStrategy strategy;
    fyx::ModuleStrategy module;
    module.moduleKey = 7;
    module.uploadUrl = "https://example.invalid/up";
    // false differs from the default, so losing this field on the way would turn it back to true
    // and be noticed.
    module.needDetail = false;
    strategy.moduleStrategys = {module, fyx::ModuleStrategy{}};
    strategy.securityStrategy.encKey = "key";
    strategy.securityStrategy.encPubKey = "pub";
    strategy.securityStrategy.encAlg = 3;
    strategy.securityStrategy.zipAlg = 2;
    strategy.uploadStrategy = 1;
    // 86400 is beyond two bytes, so this interval exercises the four-byte form.
    strategy.queryInterval = 86400;
    strategy.url = "https://example.invalid";
    strategy.enforceQuery = false;
    const std::vector<char> body = TestSupport::SerialPeer::EncodeBody(strategy);
    fyx::CommonStrategy back;
    EXPECT_EQ(ReadError(body, [&](YnxReader& is) { back.readFrom(is); }), "");
    // Equal bytes after encoding the result again mean that no written field was lost or changed,
    // nested security strategy included.
    EXPECT_EQ(ToHex(TestSupport::SerialPeer::EncodeBody(back)), ToHex(body));
    ASSERT_EQ(back.moduleStrategys.size(), 2u);
    EXPECT_FALSE(back.moduleStrategys[0].needDetail);

    strategy::CrashStrategy crash;
    crash.isMerge = false;
    // One value holds a byte and the other is empty, so an entry without data must survive as an
    // entry.
    crash.valueMap = {{"a", {1}}, {"b", {}}};
    crash.assertUploadCount = 100000;
    const std::vector<char> crashBody = TestSupport::SerialPeer::EncodeBody(crash);
    strategy::CrashStrategy crashBack;
    EXPECT_EQ(ReadError(crashBody, [&](YnxReader& is) { crashBack.readFrom(is); }), "");
    EXPECT_EQ(ToHex(TestSupport::SerialPeer::EncodeBody(crashBack)), ToHex(crashBody));
}
