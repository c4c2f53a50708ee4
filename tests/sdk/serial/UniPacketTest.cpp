// The request envelope: its bytes, its name checks, decoding and the attribute look-up.
#include "tests/sdk/serial/SerialTestSupport.h"
#include "tests/support/SerialPeer.h"

#include "sdk/serial/CommonRecords.h"
#include "sdk/serial/FyxRecords.h"
#include "sdk/serial/UniPacket.h"
#include "sdk/serial/YnxReadBudget.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using analyticsplo::YnxReader;
using analyticsplo::YnxWriter;
using SerialTest::Hex;
using SerialTest::ToHex;
using Packet = TestSupport::SerialPeer::Packet;

namespace {

// A record of one int, filed under a type name of its own.
struct UniTestRecord : analyticsplo::YnxStructBase {
    int32_t value = 0;
    void writeTo(YnxWriter& os) const { os.write(value, 0); }
    void readFrom(YnxReader& is) { is.read(value, 0, true); }
};

std::string UniEncode(Packet& packet) {
    std::string out;
    packet.encode(out);
    return out;
}

std::string UniHex(const std::string& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

// The failure text of f, or "" when it succeeds.
template <class F> std::string UniError(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

Packet UniNamedPacket() {
    Packet packet;
    packet.requestId = 1;
    packet.servantName = "upload";
    packet.funcName = "access";
    return packet;
}

const char* const kUniEmptyEnvelope =
    "00 00 00 25 10 02 2C 3C 40 01 56 06 75 70 6C 6F 61 64 66 06 61 63 63 65 73 "
    "73 7D 00 00 02 08 0C 8C 98 0C A8 0C";

std::string UniDetailEnvelope() {
    Packet packet = UniNamedPacket();
    packet.attributes["detail"]["common.RequestPackage"] = Hex("0A 00 05 0B");
    return UniEncode(packet);
}

} // namespace

template <> struct analyticsquib::TypeName<UniTestRecord> {
    static constexpr const char* value = "test.UniTestRecord";
};

TEST(UniPacket, EncodesTheEnvelopeWithItsLengthPrefix) {
    Packet packet = UniNamedPacket();
    EXPECT_EQ(UniHex(UniEncode(packet)), kUniEmptyEnvelope);
    // Encoding again starts from an empty writer.
    EXPECT_EQ(UniHex(UniEncode(packet)), kUniEmptyEnvelope);

    const std::string detail = UniDetailEnvelope();
    ASSERT_EQ(detail.size(), 80u);
    EXPECT_EQ(UniHex(detail.substr(0, 4)), "00 00 00 50");
    const std::string buffer = "7D 00 00 2D 08 00 01 06 06 64 65 74 61 69 6C 18 00 01 06 15 "
                               "63 6F 6D 6D 6F 6E 2E 52 65 71 75 65 73 74 50 61 63 6B 61 67 65 "
                               "1D 00 00 04 0A 00 05 0B";
    EXPECT_EQ(UniHex(detail.substr(26, 49)), buffer);
}

TEST(UniPacket, ChecksTheServantNameBeforeTheFunctionName) {
    struct Case {
        const char* servant;
        const char* func;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "ServantName must not be empty"},
        {"", "access", "ServantName must not be empty"},
        {"upload", "", "FuncName must not be empty"},
    };
    for (const Case& c : cases) {
        Packet packet;
        packet.servantName = c.servant;
        packet.funcName = c.func;
        EXPECT_EQ(UniError([&] { UniEncode(packet); }), c.expected) << c.servant << "/" << c.func;
    }
}

TEST(UniPacket, DecodesWhateverThePrefixAndVersionSay) {
    struct Case {
        std::string bytes;
        const char* expected;
    };
    std::string disagreeing = UniDetailEnvelope();
    disagreeing[3] = 0x10;
    std::string version5 = UniDetailEnvelope();
    version5[5] = 5;
    const Case cases[] = {
        {std::string(3, '\0'), "packet length too short"},
        {std::string(4, '\0'), "require field not exist, tag: 1"},
        {disagreeing, ""},
        {version5, ""},
    };
    for (const Case& c : cases) {
        Packet packet;
        EXPECT_EQ(UniError([&] { packet.decode(c.bytes.data(), c.bytes.size()); }), c.expected);
        if (c.expected[0] == '\0') {
            EXPECT_EQ(packet.servantName, "upload");
            EXPECT_EQ(packet.attributes.at("detail").at("common.RequestPackage"), Hex("0A 00 05 0B"));
        }
    }
}

TEST(UniPacket, EveryPrefixOfAnEnvelopeFailsCleanlyUntilItsOptionalTail) {
    const std::string whole = UniDetailEnvelope();
    for (size_t n = 0; n <= whole.size(); ++n) {
        // A block of exactly n bytes, so a read past its end is caught.
        std::vector<char> prefix(whole.begin(), whole.begin() + n);
        Packet packet;
        const std::string error = UniError([&] { packet.decode(prefix.data(), prefix.size()); });
        // Past the buffer field (75 bytes) only the optional timeout, context and status remain: a prefix
        // that ends between them decodes, one that cuts a map after its head does not.
        const bool complete = n == 75 || n == 76 || n == 78 || n == 80;
        if (!complete) {
            EXPECT_FALSE(error.empty()) << n;
        } else {
            EXPECT_EQ(error, "") << n;
            EXPECT_EQ(packet.attributes.at("detail").size(), 1u) << n;
        }
    }
}

TEST(UniPacket, GetNamesWhatItMissed) {
    Packet fresh;
    EXPECT_EQ(UniError([&] { fresh.get<UniTestRecord>("detail"); }),
              "UniAttribute not found key:detail,type:test.UniTestRecord");

    Packet other;
    other.attributes["detail"]["common.RequestPackage"] = Hex("0A 00 05 0B");
    other.attributes["empty"];
    EXPECT_EQ(UniError([&] { other.get<UniTestRecord>("detail"); }),
              "UniAttribute type match fail,key:detail,type:test.UniTestRecord,may be:common.RequestPackage");
    EXPECT_EQ(UniError([&] { other.get<UniTestRecord>("empty"); }),
              "UniAttribute type match fail,key:empty,type:test.UniTestRecord,");

    // A first type name holding "?" stands for any type.
    Packet wildcard;
    wildcard.attributes["detail"]["?"] = Hex("0A 00 07 0B");
    wildcard.attributes["detail"]["zzz"] = Hex("0A 00 08 0B");
    EXPECT_EQ(wildcard.get<UniTestRecord>("detail").value, 7);

    Packet broken;
    broken.attributes["detail"]["test.UniTestRecord"] = Hex("00 01");
    EXPECT_EQ(UniError([&] { broken.get<UniTestRecord>("detail"); }),
              "read 'struct' type mismatch, tag: 0, get type: 0.");
}

TEST(UniPacket, ASecondPutUnderOneNameReplacesTheFirst) {
    Packet packet = UniNamedPacket();
    fyx::RequestPackage crash;
    crash.cmd = 206;
    common::RequestPackage analytics;
    analytics.cmd = 2;
    packet.attributes["detail"]["common.Other"] = Hex("0A 0B");
    packet.put("detail", crash);
    packet.put("detail", analytics);
    const auto& typed = packet.attributes.at("detail");
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(ToHex(typed.at("common.RequestPackage")), SerialTest::AsField(analytics));
    EXPECT_EQ(ToHex(typed.at("common.Other")), "0A 0B");

    UniTestRecord record;
    record.value = 12;
    packet.put("mine", record);
    Packet decoded;
    const std::string bytes = UniEncode(packet);
    decoded.decode(bytes.data(), bytes.size());
    EXPECT_EQ(decoded.get<UniTestRecord>("mine").value, 12);
    EXPECT_EQ(decoded.requestId, 1);
    EXPECT_EQ(decoded.version, 2);
}

TEST(UniPacket, TheEnvelopeAndTheAttributesItGivesSpendFromOneBudget) {
    using analyticsplo::YnxReadBudget;
    // Many of the smallest attributes: read whole without a budget, refused within the one their bytes earn.
    Packet many = UniNamedPacket();
    for (int i = 0; i < 20000; ++i) {
        many.attributes[std::to_string(i)][""];
    }
    const std::string manyBytes = UniEncode(many);
    Packet unbounded;
    unbounded.decode(manyBytes.data(), manyBytes.size());
    EXPECT_EQ(unbounded.attributes.size(), 20000u);
    YnxReadBudget small(manyBytes.size());
    Packet bounded;
    bounded.setBudget(&small);
    const std::string refused = UniError([&] { bounded.decode(manyBytes.data(), manyBytes.size()); });
    EXPECT_EQ(refused.rfind("read budget spent", 0), 0u) << refused;

    // The envelope's copy of its attributes and the attribute's value are spent as they are read, then the
    // record read out of the value spends from the same budget.
    const std::size_t payload = 100000;
    fyx::ResponsePackage response;
    response.sBuffer.assign(payload, 's');
    const std::string reply = TestSupport::SerialPeer::EncodeReply(1, "detail", response);
    YnxReadBudget budget(reply.size());
    Packet packet;
    packet.setBudget(&budget);
    packet.decode(reply.data(), reply.size());
    const uint64_t envelope = budget.spent();
    EXPECT_GE(envelope, 2 * payload);
    fyx::ResponsePackage read;
    packet.get("detail", read);
    EXPECT_EQ(read.sBuffer.size(), payload);
    EXPECT_GE(budget.spent() - envelope, payload);
}

TEST(UniPacket, CarriesRequestsAndRepliesEndToEnd) {
    fyx::RequestPackage request;
    request.platformId = 2;
    request.productId = "product";
    request.productVersion = "1.2.3";
    request.sdkId = "sdk";
    request.sdkVersion = "4.5";
    request.cmd = 206;
    request.sBuffer = {1, 2, 3, 0, -1};
    request.hardwareOs = "linux";
    request.qua = "qua";
    request.encryType = 3;
    request.zipType = 2;
    request.appVerBuild = "77";
    request.reserved = "r";
    request.bundleId = "com.example";
    request.ostrel = "ostrel";
    request.requestId = "id-9";
    Packet sender = UniNamedPacket();
    sender.requestId = 40000;
    sender.put("detail", request);
    const std::string bytes = UniEncode(sender);

    Packet receiver;
    fyx::RequestPackage got;
    TestSupport::SerialPeer::DecodeRequest(bytes, "detail", receiver, got);
    EXPECT_EQ(receiver.requestId, 40000);
    EXPECT_EQ(SerialTest::TopLevel(got), SerialTest::TopLevel(request));
    EXPECT_EQ(got.requestId, "id-9");
    EXPECT_EQ(got.sBuffer, request.sBuffer);

    fyx::ResponsePackage reply;
    reply.result = -1;
    reply.cmd = 302;
    reply.sBuffer = {9, 8};
    reply.gateWayIp = "10.0.0.1";
    reply.encryType = 1;
    reply.zipType = 2;
    reply.serverTime = 1700000000123;
    reply.spareField = "spare";
    const std::string replyBytes = TestSupport::SerialPeer::EncodeReply(5, "detail", reply);
    Packet replyPacket;
    replyPacket.decode(replyBytes.data(), replyBytes.size());
    const fyx::ResponsePackage back = replyPacket.get<fyx::ResponsePackage>("detail");
    EXPECT_EQ(ToHex(TestSupport::SerialPeer::EncodeBody(back)),
              ToHex(TestSupport::SerialPeer::EncodeBody(reply)));
    EXPECT_EQ(back.serverTime, 1700000000123);
    EXPECT_EQ(back.result, -1);

    common::ResponsePackage answer;
    answer.cmd = 101;
    answer.serverTime = 5;
    answer.encKey = "key";
    const std::string answerBytes = TestSupport::SerialPeer::EncodeReply(6, "detail", answer);
    Packet answerPacket;
    answerPacket.decode(answerBytes.data(), answerBytes.size());
    common::ResponsePackage answerBack;
    answerPacket.get("detail", answerBack);
    EXPECT_EQ(ToHex(TestSupport::SerialPeer::EncodeBody(answerBack)),
              ToHex(TestSupport::SerialPeer::EncodeBody(answer)));
}
