// Analytics SDK A's records: upload request, reply and events; strategies, device identity and speed tests.
#include "tests/sdk/serial/SerialTestSupport.h"
#include "tests/support/SerialPeer.h"

#include "sdk/serial/CommonRecords.h"
#include "sdk/serial/EventRecord.h"
#include "sdk/serial/OstRelInfo.h"
#include "sdk/serial/SpeedMonitorRecords.h"
#include "sdk/serial/StrategyRecords.h"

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

// Reads the fields straight from the bytes, with no begin and end heads around them. The result is
// the reader's error text, empty on success, so one comparison covers both outcomes.
template <class R> std::string AnalyticsReadBody(const std::string& hex, R& record) {
    return ReadError(Hex(hex), [&](YnxReader& is) { record.readFrom(is); });
}

// Reads the record as a required field with tag 0, so the bytes need the heads 0A and 0B around
// the fields. Use this form to check how a record behaves as a nested element.
template <class R> std::string AnalyticsReadField(const std::string& hex, R& record) {
    return ReadError(Hex(hex), [&](YnxReader& is) { is.read(record, 0, true); });
}

// Shared by two golden cases: alone, and between 0A and 0B inside a list. A head byte holds the
// tag in its high half and the type in its low half, as the error for 70 further down shows: tag
// 7, type 0.
const char* const kAnalyticsDefaultEvent = "06 00 16 00 26 00 30 01 4C 5C 66 00 7C 8C";

} // namespace

TEST(CommonRecords, WriteTheirGoldenBytes) {
    eventrecord::EventRecord late;
    // One past the largest 32-bit signed value, so the time is written in eight bytes: 73 00 00 00
    // 00 80 00 00 00.
    late.eventTime = 2147483648LL;
    // 200 does not fit in a signed byte, so it takes two: 41 00 C8.
    late.packageSize = 200;
    IosOstrel::OstRelInfo identity;
    speedmonitor::IpMonitor ip;
    // The casts are needed where char is signed: 0xAB and the others exceed 127, and a braced list
    // does not accept such a narrowing by itself. The three bytes appear as BD 00 00 03 AB CD EF,
    // with their count in front.
    ip.errorInfo = {static_cast<char>(0xAB), static_cast<char>(0xCD), static_cast<char>(0xEF)};
    speedmonitor::QxHostMonitor host;
    host.hostIp = "h";
    // This field has a tag above 14, which no longer fits in half a byte. The head then becomes
    // two bytes, F6 11 for tag 17. The domain result has its own at tag 14 and gets by with the
    // single byte E6.
    host.extendField = "e";
    speedmonitor::DomainMonitor domain;
    domain.extendField = "e";
    struct Case {
        const char* name;
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {"default request", TopLevel(common::RequestPackage{}),
         "0C 16 00 26 00 36 00 46 00 5C 6D 00 0C 7C 8C 96 00 A6 00 B6 00"},
        {"default event", TopLevel(eventrecord::EventRecord{}), kAnalyticsDefaultEvent},
        {"event package",
         Written([](YnxWriter& os) { os.write(std::vector<eventrecord::EventRecord>(1), 0); }),
         std::string("09 00 01 0A ") + kAnalyticsDefaultEvent + " 0B"},
        {"late event", TopLevel(late),
         "06 00 16 00 26 00 30 01 41 00 C8 5C 66 00 73 00 00 00 00 80 00 00 00 8C"},
        {"default identity", TopLevel(identity),
         "06 00 16 00 26 00 36 00 46 00 56 00 66 00 76 00 86 00 96 00 A6 00 B6 00"},
        {"empty speed package", TopLevel(speedmonitor::SpeedMonitorPackage{}), "09 0C 19 0C 29 0C"},
        {"address result", TopLevel(ip),
         "06 00 16 00 26 00 3C 4C 5C 6C 7C 8C 9C AC BD 00 00 03 AB CD EF C6 00"},
        {"domain result", TopLevel(domain),
         "06 00 16 00 26 00 3C 4C 5C 6C 7C 86 00 96 00 AC BC CC DD 00 0C E6 01 65"},
        {"host result", TopLevel(host),
         "06 00 16 00 26 00 3C 4C 5C 6C 7C 86 00 96 00 AC BC CC DD 00 0C E6 01 68 F6 0F 00 FC 10 F6 11 01 "
         "65"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // Unset fields are written too: one byte for a zero number, two for an empty string, three for
    // an empty byte list, 21 in all.
    EXPECT_EQ(Hex(TopLevel(common::RequestPackage{})).size(), 21u);
}

TEST(CommonRecords, ResponsePackageResetsBeforeEachRead) {
    common::ResponsePackage response;
    // Stale values go in first, so a field the read fails to reset shows up. The bytes below hold
    // one string, yet three old strings end up empty, so those that are absent must be cleared by
    // the reset.
    response.result = 3;
    response.sBuffer = {1};
    response.gateWayIp = "old";
    response.encKey = "old key";
    response.encPubKey = "old pub";
    response.serverTime = 77;
    EXPECT_EQ(AnalyticsReadField("0A 0C 11 00 65 2D 00 0C 36 00 4C 5C 6C 0B", response), "");
    EXPECT_EQ(response.result, 0);
    // The head 11 announces two bytes, and 00 65 is 101.
    EXPECT_EQ(response.cmd, 101);
    EXPECT_TRUE(response.sBuffer.empty());
    EXPECT_EQ(response.gateWayIp, "");
    EXPECT_EQ(response.serverTime, 0);
    EXPECT_EQ(response.encKey, "");
    EXPECT_EQ(response.encPubKey, "");

    struct Case {
        const char* hex;
        const char* expected;
    };
    // Most rows drop one required field. The next to last shows that an optional field may be
    // missing but not of the wrong type, and the last gives a zero where the record should begin.
    // The texts are compared exactly, including the dot that some of them end with.
    const Case failures[] = {
        {"0A 0C 11 00 65 2D 00 0C 4C 5C 6C 0B", "require field not exist, tag: 3"},
        {"0A 11 00 65 2D 00 0C 36 00 4C 5C 6C 0B", "require field not exist, tag: 0."},
        {"0A 0C 11 00 65 2D 00 0C 36 00 5C 6C 0B", "require field not exist, tag: 4."},
        {"0A 0C 11 00 65 2D 00 0C 36 00 4C 5C 0B", "require field not exist, tag: 6"},
        {"0A 0C 11 00 65 2D 00 0C 36 00 4C 5C 6C 70 01 0B",
         "read 'string' type mismatch, tag: 7, get type: 0."},
        {"0C", "read 'struct' type mismatch, tag: 0, get type: 12."},
    };
    for (const Case& c : failures) {
        // A new record for each row, so that nothing from a failed read reaches the next.
        common::ResponsePackage r;
        EXPECT_EQ(AnalyticsReadField(c.hex, r), c.expected) << c.hex;
    }
}

TEST(StrategyRecords, SourcesTakeTheirDefaultsWhenFieldsAreAbsent) {
    strategy::IpSource ip;
    EXPECT_EQ(AnalyticsReadField("0A 06 01 61 10 50 0B", ip), "");
    EXPECT_EQ(ip.ip, "a");
    // 10 50 is tag 1 with the byte 0x50, which is 80. Tag 3 is absent, so isTest takes its
    // default, true.
    EXPECT_EQ(ip.port, 80);
    EXPECT_EQ(ip.protocolType, 0);
    EXPECT_TRUE(ip.isTest);
    // 3C is a zero written at tag 3. A zero that is present turns isTest off, while an absent
    // field leaves it on.
    EXPECT_EQ(AnalyticsReadField("0A 06 01 61 10 50 3C 0B", ip), "");
    EXPECT_FALSE(ip.isTest);

    strategy::DomainSource domain;
    // The three settings are the opposite of the defaults, so passing means the read restored
    // them.
    domain.protocolType = 4;
    domain.onlyDns = false;
    domain.isTest = false;
    EXPECT_EQ(AnalyticsReadField("0A 06 01 64 0B", domain), "");
    EXPECT_EQ(domain.url, "d");
    EXPECT_EQ(domain.protocolType, 0);
    EXPECT_TRUE(domain.onlyDns);
    EXPECT_TRUE(domain.isTest);

    strategy::QxHostSource host;
    // Unlike in the other two sources, tag 3 is required here, so leaving it out fails instead of
    // giving a default.
    EXPECT_EQ(AnalyticsReadField("0A 06 00 10 01 26 00 0B", host), "require field not exist, tag: 3");

    strategy::SpeedMonitorStrategy speed;
    // The third list may be missing, the second may not, as the shorter input below shows.
    EXPECT_EQ(AnalyticsReadBody("09 0C 19 0C", speed), "");
    EXPECT_TRUE(speed.hostList.empty());
    EXPECT_EQ(AnalyticsReadBody("09 0C", speed), "require field not exist, tag: 1");

    // New list elements start from their type's defaults.
    EXPECT_EQ(AnalyticsReadBody("09 00 01 0A 06 00 1C 0B 19 00 01 0A 06 00 0B", speed), "");
    // Each list brings one element in its shortest form. Its bytes do not mention isTest or
    // onlyDns, so true can come only from the element's own defaults.
    ASSERT_EQ(speed.ipList.size(), 1u);
    EXPECT_TRUE(speed.ipList[0].isTest);
    ASSERT_EQ(speed.domainList.size(), 1u);
    EXPECT_TRUE(speed.domainList[0].onlyDns);
}

TEST(StrategyRecords, ModuleAndCommonStrategiesReadTheirFields) {
    strategy::ModuleStrategy module;
    // Tags 0 to 3 are present, the last as a map with no entries. The event codes and the sms
    // strategy are absent and stay empty.
    EXPECT_EQ(AnalyticsReadBody("0C 1C 26 00 38 0C", module), "");
    EXPECT_TRUE(module.preventEventCode.empty());
    EXPECT_TRUE(module.sms.ipList.empty());
    EXPECT_TRUE(module.sms.domainList.empty());
    EXPECT_TRUE(module.sms.hostList.empty());

    strategy::ModuleStrategy noSwitch;
    EXPECT_EQ(AnalyticsReadBody("0C", noSwitch), "require field not exist, tag: 1.");
    strategy::ModuleStrategy noDetail;
    EXPECT_EQ(AnalyticsReadBody("0C 1C 26 00", noDetail), "require field not exist, tag: 3");
    // sms is optional, but once tag 5 is present it has to be a nested record; a plain number
    // there is an error and is not skipped.
    strategy::ModuleStrategy badSms;
    EXPECT_EQ(AnalyticsReadBody("0C 1C 26 00 38 0C 50 01", badSms),
              "read 'struct' type mismatch, tag: 5, get type: 0.");

    strategy::CommonStrategy common;
    // Shows a difference from the reply record: this map is not cleared first, so an entry set by
    // the caller survives a body without tag 3.
    common.cloudParas = {{"kept", "only when absent"}};
    EXPECT_EQ(AnalyticsReadBody("09 0C 1C 26 00", common), "");
    EXPECT_TRUE(common.moduleStrategys.empty());
    EXPECT_EQ(common.cloudParas.size(), 1u);
    strategy::CommonStrategy fresh;
    EXPECT_EQ(AnalyticsReadBody("09 0C 1C 26 00", fresh), "");
    EXPECT_TRUE(fresh.cloudParas.empty());
    EXPECT_EQ(AnalyticsReadBody("08 0C 1C 26 00", fresh),
              "read 'vector' type mismatch, tag: 0, get type: 8.");
    // The count byte FF is read as a signed number, -1, and the map is refused before any entry is
    // read.
    EXPECT_EQ(AnalyticsReadBody("09 0C 1C 26 00 38 00 FF", fresh), "invalid map, tag: 3, size: -1");
}

TEST(StrategyRecords, AWholeStrategyWrittenByThePeerReadsBack) {
    strategy::CommonStrategy common;
    strategy::ModuleStrategy module;
    module.moduleKey = 2;
    module.onOff = 1;
    module.uploadUrl = "https://example.invalid/a";
    module.detail = {{"rate", "5"}};
    module.preventEventCode = {"login", "pay"};
    strategy::IpSource ip;
    ip.ip = "127.0.0.1";
    ip.port = 8080;
    ip.protocolType = 1;
    ip.isTest = false;
    strategy::DomainSource domain;
    domain.url = "example.invalid";
    domain.onlyDns = false;
    strategy::QxHostSource host;
    host.ip = "127.0.0.2";
    host.port = 443;
    host.url = "/ping";
    host.host = "example.invalid";
    module.sms.ipList = {ip};
    module.sms.domainList = {domain, domain};
    module.sms.hostList = {host};
    // The second module is left at its defaults, so the list mixes a filled element with an unset
    // one.
    common.moduleStrategys = {module, strategy::ModuleStrategy{}};
    common.queryInterval = 3600;
    common.url = "https://example.invalid";
    common.cloudParas = {{"x", "y"}};
    const std::vector<char> body = TestSupport::SerialPeer::EncodeBody(common);
    strategy::CommonStrategy back;
    EXPECT_EQ(ReadError(body, [&](YnxReader& is) { back.readFrom(is); }), "");
    // Encoding the result again and comparing bytes checks all that the encoder writes, nested
    // lists included, without a comparison operator on the records.
    EXPECT_EQ(ToHex(TestSupport::SerialPeer::EncodeBody(back)), ToHex(body));
    // The sizes are asserted first because the checks below index into these lists.
    ASSERT_EQ(back.moduleStrategys.size(), 2u);
    ASSERT_EQ(back.moduleStrategys[0].sms.hostList.size(), 1u);
    ASSERT_EQ(back.moduleStrategys[0].sms.ipList.size(), 1u);
    EXPECT_EQ(back.moduleStrategys[0].sms.hostList[0].host, "example.invalid");
    EXPECT_FALSE(back.moduleStrategys[0].sms.ipList[0].isTest);
}

TEST(OstRelInfo, ReadsWhatItWritesAndResetsFirst) {
    IosOstrel::OstRelInfo identity;
    identity.oSTREL = "ostrel";
    identity.openuuid = "open";
    identity.guid = "guid";
    identity.osver = "6.1";
    identity.model = "model";
    identity.vendorId = "vendor";
    identity.advId = "adv";
    identity.mac = "mac";
    identity.sFromat = "fmt";
    identity.userid = "user";
    identity.appKey = "key";
    const std::string hex = TopLevel(identity);
    IosOstrel::OstRelInfo back;
    EXPECT_EQ(AnalyticsReadBody(hex, back), "");
    EXPECT_EQ(TopLevel(back), hex);

    // An empty body is valid since no field is required. The values from the read above must be
    // gone, so the record writes the same bytes as a new one.
    EXPECT_EQ(AnalyticsReadBody("", back), "");
    EXPECT_EQ(TopLevel(back), TopLevel(IosOstrel::OstRelInfo{}));
}

TEST(CommonRecords, WrittenRecordsReadBackAtThePeer) {
    common::RequestPackage request;
    request.platformId = 1;
    request.appkey = "appkey";
    request.cmd = 4;
    request.model = "model";
    request.osVer = "os";
    request.reserved = "a=1&b=2";
    eventrecord::EventRecord event;
    event.eventName = "start";
    event.isSuccess = 0;
    event.eventTime = 1700000000000;
    event.eventType = 3;
    YnxWriter events;
    // The unset second event is there to show that neighbouring elements do not take over each
    // other's values.
    events.write(std::vector<eventrecord::EventRecord>{event, eventrecord::EventRecord{}}, 0);
    speedmonitor::SpeedMonitorPackage speed;
    speedmonitor::IpMonitor ip;
    ip.destIp = "127.0.0.1";
    ip.destPort = 80;
    ip.connectTime = 12;
    speedmonitor::QxHostMonitor host;
    host.hostIp = "h";
    host.destPort = 443;
    speed.ipList = {ip};
    speed.domainList = {speedmonitor::DomainMonitor{}};
    speed.hostList = {host};
    // The mixed package: events under 1, speed results under 3.
    analyticsplo::ynx::IntBytesMap mix = {
        {1, std::vector<char>(events.getBuffer(), events.getBuffer() + events.getLength())},
        {3, Hex(TopLevel(speed))}};
    // The request carries bytes within bytes: event list and speed package are encoded by
    // themselves, put in a map by number, and the encoded map becomes the buffer. The second half
    // of the test unwraps them in the reverse order.
    request.sBuffer = Hex(Written([&](YnxWriter& os) { os.write(mix, 0); }));

    TestSupport::SerialPeer::Packet sender;
    sender.servantName = "upload";
    sender.funcName = "access";
    // The name has to match the one given to DecodeRequest below, which looks the record up by it.
    sender.put("detail", request);
    std::string bytes;
    sender.encode(bytes);
    TestSupport::SerialPeer::Packet receiver;
    common::RequestPackage got;
    TestSupport::SerialPeer::DecodeRequest(bytes, "detail", receiver, got);
    EXPECT_EQ(TopLevel(got), TopLevel(request));

    YnxReader is;
    is.setBuffer(got.sBuffer.data(), got.sBuffer.size());
    analyticsplo::ynx::IntBytesMap mixBack;
    TestSupport::SerialPeer::ReadMixPackage(is, mixBack);
    ASSERT_EQ(mixBack.size(), 2u);
    YnxReader eventReader;
    eventReader.setBuffer(mixBack.at(1).data(), mixBack.at(1).size());
    std::vector<eventrecord::EventRecord> eventsBack;
    TestSupport::SerialPeer::ReadEventPackage(eventReader, eventsBack);
    ASSERT_EQ(eventsBack.size(), 2u);
    EXPECT_EQ(eventsBack[0].eventName, "start");
    EXPECT_EQ(eventsBack[0].isSuccess, 0);
    // The unset event reports 1 and the first one 0, so the 0 was really transmitted and is not a
    // default.
    EXPECT_EQ(eventsBack[1].isSuccess, 1);
    EXPECT_EQ(Written([&](YnxWriter& os) { os.write(eventsBack, 0); }), ToHex(mixBack.at(1)));
    speedmonitor::SpeedMonitorPackage speedBack;
    TestSupport::SerialPeer::DecodeBody(mixBack.at(3), speedBack);
    EXPECT_EQ(TopLevel(speedBack), TopLevel(speed));
    // at() throws on an empty list, so a lost host entry fails the test instead of reading out of
    // range.
    EXPECT_EQ(speedBack.hostList.at(0).destPort, 443);
}
