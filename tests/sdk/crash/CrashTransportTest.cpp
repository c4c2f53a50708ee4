#include "bench/AllocationCounts.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxEncryptUtil.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetRequest.h"
#include "sdk/crash/FyxNetRequestQueue.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "sdk/crash/FyxReqDataPackage.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxZipUtil.h"
#include "tests/sdk/crash/CrashNetFixture.h"
#include "sdk/serial/YnxReadBudget.h"
#include "tests/sdk/crash/HeldAllocations.h"
#include "tests/support/SerialPeer.h"

namespace {

using TestSupport::CrashUploadPeer;

class CrashTransportTest : public CrashNetFixture {
protected:
    std::shared_ptr<FyxRequestPackage> Package(const std::string& text, int32_t cmd = 110) {
        std::shared_ptr<FyxPayloadObject> payload;
        if (!text.empty()) {
            payload = std::make_shared<CrashBytesPayload>(text);
        }
        return FyxRequestPackage::initWithData(FyxModelBase::getDefualtAnaModel(), cmd, payload);
    }

    std::shared_ptr<FyxNetRequest> Send(const std::shared_ptr<FyxRequestPackage>& package,
                                        CrashRecordingDelegate& delegate, const std::string& url = "") {
        auto request = FyxNetRequest::initWithUrl(url.empty() ? m_peer.Url() : url, package, &delegate);
        request->startAsync();
        return request;
    }

    static std::string Written(const std::string& text) {
        analyticsplo::YnxWriter writer;
        writer.write(text, 0);
        return std::string(writer.getBuffer(), writer.getLength());
    }
};

TEST_F(CrashTransportTest, DesAndMd5MatchTheirPublishedVectorsAndTheKeyRule) {
    // MD5 of RFC 1321's suite, upper-case; a zero byte ends the text.
    EXPECT_EQ(FyxEncryptUtil::MD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(FyxEncryptUtil::MD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(FyxEncryptUtil::MD5(std::string("abc\0def", 7)), "900150983CD24FB0D6963F7D28E17F72");
    // DES of FIPS 81's key on its first block, checked against the peer's own CBC with the key as IV.
    const std::string key = "\x01\x23\x45\x67\x89\xab\xcd\xef";
    const std::string block = "Now is t";
    const std::optional<std::string> sealed = FyxEncryptUtil::enCryptDES(block + "he time ", key);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 24u) << "a whole block of padding after 16 bytes";
    EXPECT_EQ(*sealed, CrashUploadPeer::DesCbc(block + "he time ", key, true));
    EXPECT_EQ(FyxEncryptUtil::deCryptDES(sealed, key), block + "he time ");
    // The key's first 8 bytes only; a shorter key is refused, not read past.
    EXPECT_EQ(FyxEncryptUtil::enCryptDES(block, key + "tail"), FyxEncryptUtil::enCryptDES(block, key));
    EXPECT_FALSE(FyxEncryptUtil::enCryptDES(block, "short"));
    EXPECT_FALSE(FyxEncryptUtil::deCryptDES(*sealed, "short"));
    EXPECT_FALSE(FyxEncryptUtil::deCryptDES(std::string("1234567"), key));
    EXPECT_TRUE(Logged("error encrypt"));
    EXPECT_TRUE(Logged("error decrpt"));
    EXPECT_EQ(FyxEncryptUtil::getEncrypt(2), nullptr);
    EXPECT_TRUE(Logged("FYX_ERROR: unsupported enc type"));
}

TEST_F(CrashTransportTest, GzipRoundTripsAndACutStreamGivesWhatItHeld) {
    FyxZip* zip = FyxZipUtil::getFyxZipUtil(2);
    ASSERT_NE(zip, nullptr);
    const std::string text(5000, 'k');
    const std::optional<std::string> packed = zip->zip(text);
    ASSERT_TRUE(packed);
    EXPECT_EQ(CrashUploadPeer::Gunzip(*packed), text);
    EXPECT_EQ(zip->unzip(CrashUploadPeer::Gzip(text)), text);
    EXPECT_EQ(zip->zip(std::string()), std::string());
    EXPECT_FALSE(zip->zip(std::nullopt));
    const std::optional<std::string> cut = zip->unzip(packed->substr(0, packed->size() - 8));
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, text) << "the deflate data is whole; only the trailer is cut";
    EXPECT_FALSE(zip->unzip(std::string("not gzip at all")));
    EXPECT_EQ(FyxZipUtil::getFyxZipUtil(3), nullptr);

    // A small stream that inflates past the limit is refused; one of exactly the limit is whole.
    const std::size_t limit = GZipFyxZipUtil::kMaxUnzippedBytes;
    const std::optional<std::string> full = zip->unzip(CrashUploadPeer::Gzip(std::string(limit, '\0')));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), limit);
    EXPECT_FALSE(zip->unzip(CrashUploadPeer::Gzip(std::string(limit + 1, '\0'))));
}

TEST_F(CrashTransportTest, TheBodyIsAnEnvelopeWithTheRecordAndThePayloadGzippedAndEnciphered) {
    CrashRecordingDelegate delegate;
    Send(Package("first payload"), delegate);
    Send(Package(""), delegate);
    Send(Package("third"), delegate);
    ASSERT_TRUE(Settle([&] { return delegate.Results() == 3; }));
    const auto seen = m_peer.Requests();
    ASSERT_EQ(seen.size(), 3u);
    const struct {
        std::string text;
        int8_t encryType;
        int8_t zipType;
    } cases[] = {{"first payload", 1, 2}, {"", 0, 0}, {"third", 1, 2}};
    std::vector<int32_t> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& request = seen[i];
        ASSERT_TRUE(request.decoded) << i;
        ids.push_back(request.requestId);
        EXPECT_EQ(request.servantName, "upload");
        EXPECT_EQ(request.funcName, "access");
        EXPECT_EQ(request.request.platformId, 2);
        EXPECT_EQ(request.request.qua, "10000");
        EXPECT_EQ(request.request.spareField, 0);
        EXPECT_EQ(request.request.encryType, cases[i].encryType) << i;
        EXPECT_EQ(request.request.zipType, cases[i].zipType) << i;
        EXPECT_EQ(request.payload, cases[i].text.empty() ? "" : Written(cases[i].text)) << i;
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1, 2}));
    // The first body is deterministic: gzip and DES of a fixed payload.
    const auto& first = seen[0].request;
    const std::string sealed =
        CrashUploadPeer::DesCbc(CrashUploadPeer::Gzip(Written("first payload")), "%+&Z~Z&?", true);
    EXPECT_EQ(std::string(first.sBuffer.begin(), first.sBuffer.end()), sealed);
    EXPECT_EQ(delegate.replies.size(), 3u);
}

TEST_F(CrashTransportTest, RepliesDecodeByTheirTypesAndFailuresCarryTheirCodes) {
    fyx::CommonStrategy common;
    common.queryInterval = 9;
    common.url = m_peer.Url();
    const std::vector<char> body = TestSupport::SerialPeer::EncodeBody(common);
    FyxCrashModule::sharedInstance();
    CrashUploadPeer::Answer plain = CrashUploadPeer::Payload(300, body);
    plain.plain = true;
    CrashUploadPeer::Answer untyped = CrashUploadPeer::Payload(300, body);
    untyped.untyped = true;
    const struct {
        CrashUploadPeer::Answer answer;
        bool success;
        int32_t code;
        std::string description;
    } cases[] = {
        {CrashUploadPeer::Payload(300, body), true, 0, ""},
        {plain, true, 0, ""},
        {untyped, false, 5, "error got encrypt util"},
        {CrashUploadPeer::Html500(), false, 7, "error decode rsp packet"},
        {CrashUploadPeer::Empty(), false, 7, "error decode rsp packet packet length too short"},
        // A few kilobytes on the wire that would inflate to more than any reply may hold.
        {CrashUploadPeer::Payload(300, std::vector<char>(GZipFyxZipUtil::kMaxUnzippedBytes + 1)), false, 5,
         "error unzip data"},
    };
    std::vector<CrashUploadPeer::Answer> script;
    for (const auto& c : cases) {
        script.push_back(c.answer);
    }
    m_peer.Script(script);
    for (const auto& c : cases) {
        CrashRecordingDelegate delegate;
        Send(Package("q", 200), delegate);
        ASSERT_TRUE(Settle([&] { return delegate.Results() == 1; }));
        if (c.success) {
            ASSERT_EQ(delegate.replies.size(), 1u);
            auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(delegate.replies[0]->sBuffer);
            ASSERT_TRUE(strategy);
            EXPECT_EQ(strategy->queryInterval, 9);
        } else {
            ASSERT_EQ(delegate.failures.size(), 1u);
            ASSERT_TRUE(delegate.failures[0]);
            EXPECT_EQ(delegate.failures[0]->domain, "FyxErrorDomain");
            EXPECT_EQ(delegate.failures[0]->code, c.code);
            EXPECT_EQ(delegate.failures[0]->description.rfind(c.description, 0), 0u)
                << delegate.failures[0]->description;
        }
    }
}

// A reply of type 300 as the server sends it: a common strategy whose module list holds `count` records
// written as `modules`, then its other fields as the peer writes them; gzipped, enciphered with the reply key
// and put in its envelope by the SDK's own writers. Mixed: the strategy is the entry under 300 of a mixed
// package, a reply of type 305.
std::string StrategyReply(int32_t count, const std::string& modules, bool mixed = false) {
    fyx::CommonStrategy common;
    common.queryInterval = 9;
    common.url = "https://example.invalid/query";
    // The peer's record starts with its empty module list: a list head and a count of zero.
    const std::vector<char> rest = TestSupport::SerialPeer::EncodeBody(common);
    analyticsplo::YnxWriter list;
    list.writeHead(analyticsplo::List, 0);
    list.write(count, 0);
    std::string body =
        std::string(list.getBuffer(), list.getLength()) + modules + std::string(rest.begin() + 2, rest.end());
    if (mixed) {
        analyticsplo::YnxWriter mix;
        mix.write(std::map<int32_t, std::vector<char>>{{300, std::vector<char>(body.begin(), body.end())}},
                  0);
        body.assign(mix.getBuffer(), mix.getLength());
    }
    const std::optional<std::string> sealed =
        FyxEncryptUtil::enCryptDES(FyxZipUtil::getFyxZipUtil(2)->zip(body), FyxUploadSettings::replyKey());
    fyx::ResponsePackage response;
    response.cmd = mixed ? 305 : 300;
    response.encryType = 1;
    response.zipType = 2;
    response.sBuffer.assign(sealed->begin(), sealed->end());
    return TestSupport::SerialPeer::EncodeReply(0, "detail", response);
}

// One module record as a list element.
std::string ModuleRecord(int32_t key, const std::string& url) {
    fyx::ModuleStrategy module;
    module.moduleKey = key;
    module.uploadUrl = url;
    analyticsplo::YnxWriter os;
    os.writeHead(analyticsplo::StructBegin, 0);
    TestSupport::SerialPeer::WriteFields(os, module);
    os.writeByte(analyticsplo::StructEnd);
    return std::string(os.getBuffer(), os.getLength());
}

// Modules with keys from 0 and, when `urlLength` is not 0, addresses of that many characters, drawn from
// the 64 that an address may carry as they are, which deflate does not shorten much.
std::string DistinctModules(int32_t count, std::size_t urlLength) {
    std::string modules;
    uint32_t seed = 12345;
    for (int32_t key = 0; key < count; ++key) {
        std::string url(urlLength, 'a');
        for (char& c : url) {
            seed = seed * 1103515245u + 12345u;
            c = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_"[(seed >> 16) & 63];
        }
        modules += ModuleRecord(key, url);
    }
    return modules;
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

TEST_F(CrashTransportTest, WhatAStrategyReplyBuildsStaysInProportionToTheBytesThatCameIn) {
    using analyticsplo::YnxReadBudget;
    FyxCrashModule::sharedInstance();
    const struct {
        const char* name;
        int32_t count;
        std::string modules;
        // Modules the strategy holds once read (equal keys keep the last); 0 when refused.
        std::size_t held;
    } cases[] = {
        {"a few modules", 3, DistinctModules(3, 24), 3},
        // A few kilobytes on the wire: held to the budget's floor.
        {"millions of the smallest modules in a small reply", 2000000, Repeated(ModuleRecord(0, ""), 2000000),
         0},
        // Hundreds of kilobytes on the wire: held to the ratio, which these stay within...
        {"distinct modules whose bytes carry them", 4000, DistinctModules(4000, 384), 4000},
        // ...and these do not, whatever they deflate to (the ceiling holds).
        {"distinct keys past the ratio", 500000, DistinctModules(500000, 0), 0},
    };
    for (const auto& c : cases) {
        const std::string reply = StrategyReply(c.count, c.modules);
        const uint64_t allowed = YnxReadBudget(reply.size()).allowed();
        // The inflated payload, in its doubling buffer and once copied into the record.
        const uint64_t inflated = 4 * (c.modules.size() + 64);
        FyxReqDataPackage package;
        std::shared_ptr<FyxError> error;
        const uint64_t before = BenchAllocations::ThisThreadBytes();
        const auto response = package.initWithRspData(reply, &error);
        const uint64_t built = BenchAllocations::ThisThreadBytes() - before;
        ASSERT_TRUE(response) << c.name;
        const auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(response->sBuffer);
        ASSERT_TRUE(strategy) << c.name;
        EXPECT_EQ(strategy->moduleStrategys ? strategy->moduleStrategys->size() : 0, c.held) << c.name;
        EXPECT_EQ(strategy->queryInterval, c.held > 0 ? 9 : FyxLocalStrategy().queryInterval) << c.name;
        EXPECT_EQ(Logged("read budget spent"), c.held == 0) << c.name;
        EXPECT_LE(built, inflated + 8 * allowed) << c.name << ": " << reply.size() << " bytes came in";
        std::lock_guard<std::mutex> lock(m_linesMutex);
        m_lines.clear();
    }
}

// A strategy reply of three modules with `extra` attributes besides its own, each under a distinct name of
// three bytes and holding one empty value under an empty type name: about the least an attribute takes on the
// wire.
std::string ReplyWithAttributes(int32_t extra) {
    const std::string reply = StrategyReply(3, DistinctModules(3, 24));
    TestSupport::SerialPeer::Packet packet;
    packet.decode(reply.data(), reply.size());
    for (int32_t i = 0; i < extra; ++i) {
        const char name[3] = {static_cast<char>(i >> 16), static_cast<char>(i >> 8), static_cast<char>(i)};
        packet.attributes[std::string(name, 3)][""];
    }
    std::string out;
    packet.encode(out);
    return out;
}

TEST_F(CrashTransportTest, WhatAReplysEnvelopeBuildsIsSpentFromTheSameBudget) {
    using analyticsplo::YnxReadBudget;
    FyxCrashModule::sharedInstance();
    const struct {
        const char* name;
        int32_t extra;
        bool read;
    } cases[] = {
        {"a few attributes besides its own", 3, true},
        // About a megabyte on the wire that would build some twenty in the envelope's tables.
        {"very many of the smallest attributes", 100000, false},
    };
    for (const auto& c : cases) {
        const std::string reply = ReplyWithAttributes(c.extra);
        const uint64_t allowed = YnxReadBudget(reply.size()).allowed();
        FyxReqDataPackage package;
        std::shared_ptr<FyxError> error;
        const uint64_t before = BenchAllocations::ThisThreadBytes();
        const auto response = package.initWithRspData(reply, &error);
        const uint64_t built = BenchAllocations::ThisThreadBytes() - before;
        if (c.read) {
            ASSERT_TRUE(response) << c.name << ": " << (error ? error->description : "");
            const auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(response->sBuffer);
            ASSERT_TRUE(strategy) << c.name;
            ASSERT_TRUE(strategy->moduleStrategys) << c.name;
            EXPECT_EQ(strategy->moduleStrategys->size(), 3u) << c.name;
        } else {
            EXPECT_FALSE(response) << c.name;
            EXPECT_TRUE(error) << c.name;
            if (error) {
                EXPECT_EQ(error->code, 7) << c.name;
                EXPECT_EQ(error->description.rfind("error decode rsp packet read budget spent", 0), 0u)
                    << c.name << ": " << error->description;
            }
        }
        // Beyond the budget the read builds only the inflated payload (a few hundred bytes here) and the
        // entry that went past it.
        EXPECT_LE(built, allowed + allowed / 8) << c.name << ": " << reply.size() << " bytes came in";
    }
}

// Reads the reply as the transport does and gives what the response it made still holds on this thread.
int64_t HeldAfterReading(const std::string& reply, std::shared_ptr<FyxResponsePackage>* response) {
    FyxReqDataPackage package;
    std::shared_ptr<FyxError> error;
    const int64_t before = HeldAllocations::ThisThread();
    *response = package.initWithRspData(reply, &error);
    return HeldAllocations::ThisThread() - before;
}

TEST_F(CrashTransportTest, WhatAnAcceptedStrategyReplyStillHoldsStaysWithinItsBudget) {
    using analyticsplo::YnxReadBudget;
    FyxCrashModule::sharedInstance();
    const struct {
        const char* name;
        int32_t count;
        std::size_t urlLength;
        bool mixed;
        bool read;
    } cases[] = {
        // The floor's budget: the module table's objects, nodes and addresses all fit.
        {"modules the budget holds", 1000, 40, false, true},
        {"modules the budget holds, in a mixed package", 1000, 40, true, true},
        // The records themselves fit the budget; the table they would make does not.
        {"modules whose table outgrows the budget", 9000, 0, false, false},
        {"modules whose table outgrows the budget, in a mixed package", 9000, 0, true, false},
    };
    for (const auto& c : cases) {
        const std::string reply = StrategyReply(c.count, DistinctModules(c.count, c.urlLength), c.mixed);
        const uint64_t allowed = YnxReadBudget(reply.size()).allowed();
        std::shared_ptr<FyxResponsePackage> response;
        const int64_t held = HeldAfterReading(reply, &response);
        ASSERT_TRUE(response) << c.name;
        std::shared_ptr<FyxPayloadObject> payload = response->sBuffer;
        if (c.mixed) {
            const auto mix = std::dynamic_pointer_cast<FyxMixPackage>(payload);
            ASSERT_TRUE(mix && mix->mixMap) << c.name;
            ASSERT_EQ(mix->mixMap->count(300), 1u) << c.name;
            payload = mix->mixMap->at(300);
        }
        const auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(payload);
        ASSERT_TRUE(strategy) << c.name;
        const std::size_t modules = strategy->moduleStrategys ? strategy->moduleStrategys->size() : 0;
        EXPECT_EQ(modules, c.read ? static_cast<std::size_t>(c.count) : 0u) << c.name;
        EXPECT_EQ(Logged("read budget spent"), !c.read) << c.name;
        EXPECT_LE(held, static_cast<int64_t>(allowed)) << c.name << ": " << reply.size() << " bytes came in";
        std::lock_guard<std::mutex> lock(m_linesMutex);
        m_lines.clear();
    }

    // Past the record's own bytes, each module spends at least what it goes on to hold: its object, its
    // table node and its address, long enough to live outside the text's own bytes.
    fyx::CommonStrategy common;
    for (int32_t key = 0; key < 1000; ++key) {
        fyx::ModuleStrategy module;
        module.moduleKey = key;
        module.uploadUrl = std::string(40, 'u');
        common.moduleStrategys.push_back(module);
    }
    const std::vector<char> body = TestSupport::SerialPeer::EncodeBody(common);
    const auto reader = [&](YnxReadBudget* budget) {
        analyticsplo::YnxReader is;
        is.setBuffer(body.data(), body.size());
        is.setBudget(budget);
        return is;
    };
    YnxReadBudget recordOnly(body.size());
    {
        fyx::CommonStrategy record;
        analyticsplo::YnxReader is = reader(&recordOnly);
        record.readFrom(is);
    }
    YnxReadBudget budget(body.size());
    FyxLocalStrategy strategy;
    analyticsplo::YnxReader is = reader(&budget);
    const int64_t before = HeldAllocations::ThisThread();
    strategy.initLocalObjWithQuibBuffer(is);
    const int64_t held = HeldAllocations::ThisThread() - before;
    ASSERT_TRUE(strategy.moduleStrategys);
    ASSERT_EQ(strategy.moduleStrategys->size(), 1000u);
    EXPECT_GE(static_cast<int64_t>(budget.spent() - recordOnly.spent()), held);
}

TEST_F(CrashTransportTest, ARedirectRepostsTheBodyOnlyWithinTheSameOrigin) {
    m_peer.Script({CrashUploadPeer::Redirect("/analytics/other")});
    m_peer.Script({CrashUploadPeer::Result(0)}, "/analytics/other");
    CrashRecordingDelegate delegate;
    auto request = Send(Package("moved"), delegate);
    ASSERT_TRUE(Settle([&] { return delegate.Results() == 1; }));
    ASSERT_EQ(delegate.replies.size(), 1u);
    const auto seen = m_peer.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].path, "/analytics/other");
    EXPECT_EQ(seen[1].body, seen[0].body);
    EXPECT_EQ(request->GetServerUrl(), m_peer.Url("/analytics/other"));

    // Elsewhere, or round and round: the exchange fails.
    const struct {
        std::vector<CrashUploadPeer::Answer> script;
    } cases[] = {
        {{CrashUploadPeer::Redirect("https://elsewhere.example/analytics/upload")}},
        {{CrashUploadPeer::Redirect(m_peer.Url("/analytics/upload").replace(0, 5, "http"))}},
        {std::vector<CrashUploadPeer::Answer>(4, CrashUploadPeer::Redirect("/analytics/upload"))},
    };
    for (const auto& c : cases) {
        m_peer.Script(c.script);
        CrashRecordingDelegate refused;
        Send(Package("moved"), refused);
        ASSERT_TRUE(Settle([&] { return refused.Results() == 1; }));
        ASSERT_EQ(refused.failures.size(), 1u) << c.script[0].location;
        EXPECT_EQ(refused.failures[0]->code, 15);
    }
}

TEST_F(CrashTransportTest, TheStrategysPackingHoldsAndBadNumbersFailTheBody) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    auto strategy = std::make_shared<FyxLocalStrategy>();
    strategy->encAlg = -1;
    strategy->encKey = "OTHERKEY";
    module.setLocalStrategy(strategy);
    module.setHasLocalDB(true);
    CrashRecordingDelegate delegate;
    Send(Package("default key"), delegate);
    ASSERT_TRUE(Settle([&] { return delegate.Results() == 1; }));
    ASSERT_EQ(m_peer.Count(), 1);
    EXPECT_EQ(m_peer.Requests()[0].payload, Written("default key")) << "encAlg -1 takes the built-in key";

    // The strategy's own keys: the request's payload is enciphered with its key, and the reply read with
    // its reply key.
    strategy->encAlg = 1;
    strategy->encPubKey = "REPLYKEY";
    m_peer.uploadKey = "OTHERKEY";
    m_peer.replyKey = "REPLYKEY";
    fyx::CommonStrategy common;
    common.queryInterval = 9;
    m_peer.Script({CrashUploadPeer::Payload(300, TestSupport::SerialPeer::EncodeBody(common))});
    CrashRecordingDelegate keyed;
    Send(Package("own keys"), keyed);
    ASSERT_TRUE(Settle([&] { return keyed.Results() == 1; }));
    ASSERT_EQ(m_peer.Count(), 2);
    EXPECT_EQ(m_peer.Requests()[1].payload, Written("own keys"));
    ASSERT_EQ(keyed.replies.size(), 1u);
    const auto read = std::dynamic_pointer_cast<FyxLocalStrategy>(keyed.replies[0]->sBuffer);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->queryInterval, 9);

    strategy->zipAlg = 3;
    CrashRecordingDelegate failed;
    Send(Package("zip 3"), failed);
    ASSERT_TRUE(Settle([&] { return failed.Results() == 1; }));
    ASSERT_EQ(failed.failures.size(), 1u);
    EXPECT_EQ(failed.failures[0]->code, 15);
    EXPECT_EQ(failed.failures[0]->description, "error create data is nil");
    EXPECT_EQ(m_peer.Count(), 2);
}

TEST_F(CrashTransportTest, SuccessSetsTheGatewayAndServerTimeAndResultsWaitForTheBackgroundQueue) {
    m_peer.Script({CrashUploadPeer::Result(0, static_cast<int64_t>(kNow * 1000) + 5500, "10.1.2.3")});
    CrashRecordingDelegate delegate;
    Send(Package("time"), delegate);
    // The reply is decoded on the main thread; the result waits for the background queue.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] {
        if (FyxDispatch::PendingBackground() > 0 && m_peer.Count() == 0) {
            FyxDispatch::RunBackground();
        }
        return m_peer.Count() == 1 && FyxDispatch::PendingBackground() > 0;
    }));
    EXPECT_EQ(delegate.Results(), 0u);
    FyxDispatch::RunBackground();
    EXPECT_EQ(delegate.Results(), 1u);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    EXPECT_EQ(model.gatewayIP(), "10.1.2.3");
    EXPECT_EQ(model.serverTimeDelta(), 5500);
}

TEST_F(CrashTransportTest, TheQueueRunsOneOrdinaryRequestAndLetsPriorityTwoPass) {
    CrashRecordingDelegate delegate;
    FyxNetRequestQueue& queue = FyxNetRequestBase::defaultQueue();
    auto first = FyxNetRequest::initWithUrl(m_peer.Url(), Package("1"), &delegate);
    auto second = FyxNetRequest::initWithUrl(m_peer.Url(), Package("2"), &delegate);
    auto third = FyxNetRequest::initWithUrl(m_peer.Url(), Package("3"), &delegate);
    auto urgent = FyxNetRequest::initWithUrl(m_peer.Url(), Package("u"), &delegate);
    urgent->setPriority(2);
    first->startAsync();
    second->startAsync();
    third->startAsync();
    urgent->startAsync();
    second->startAsync();
    EXPECT_EQ(queue.RunningCount(), 2u);
    EXPECT_EQ(queue.WaitingCount(), 2u);
    first->reqFinished();
    EXPECT_EQ(queue.RunningCount(), 2u) << "one finish starts one waiting request";
    EXPECT_EQ(queue.WaitingCount(), 1u);
    urgent->reqFinished();
    EXPECT_EQ(queue.WaitingCount(), 0u);
    queue.Clear();
    FyxDispatch::ResetInstance();
}

TEST_F(CrashTransportTest, ADisabledProbeFailsCheckedRequestsOnly) {
    FyxNetworkUtil::setDisAbled();
    CrashRecordingDelegate checked;
    Send(Package("checked"), checked);
    CrashRecordingDelegate unchecked;
    auto request = FyxNetRequest::initWithUrl(m_peer.Url(), Package("unchecked"), &unchecked);
    request->setPriority(2);
    request->setCheckNetStatus(false);
    request->startAsync();
    ASSERT_TRUE(Settle([&] { return checked.Results() == 1 && unchecked.Results() == 1; }));
    ASSERT_EQ(checked.failures.size(), 1u);
    EXPECT_EQ(checked.failures[0]->code, 15);
    EXPECT_EQ(checked.failures[0]->description, "error request network not avalibale");
    EXPECT_EQ(unchecked.replies.size(), 1u);
    EXPECT_EQ(m_peer.Count(), 1);
}

TEST_F(CrashTransportTest, TheReachabilityFlagsAreReadAtMostOnceInThirtySeconds) {
    const struct {
        double gap;
        int reads;
    } cases[] = {{10.0, 1}, {31.0, 2}};
    for (const auto& c : cases) {
        FyxNetworkUtil::ResetInstance();
        {
            std::lock_guard<std::mutex> lock(m_linesMutex);
            m_lines.clear();
        }
        FyxNetworkUtil::networkAvaliable();
        Platform::WallClock::SetTestTime(Platform::WallClock::Now() + c.gap);
        FyxNetworkUtil::networkAvaliable();
        int reads = 0;
        for (const std::string& line : m_lines) {
            reads += line.rfind("FYX_INFO: status icond", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(reads, c.reads) << c.gap;
    }
}

TEST_F(CrashTransportTest, OnlyHttpsOnAnAllowedHostIsAnUploadAddress) {
    FyxUploadSettings::setUploadHost("up.example:8443");
    FyxUploadSettings::setAllowedHosts({"mirror.example"});
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://up.example:8443/analytics/upload", true},
        {"https://MIRROR.example/x", true},
        {"http://up.example:8443/analytics/upload", false},
        {"https://up.example/analytics/upload", false},
        {"https://up.example:8443@evil.example/", false},
        {"https://evil.example/up.example:8443", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FyxUploadSettings::isAllowedUrl(c.url), c.allowed) << c.url;
    }
    EXPECT_EQ(FyxUploadSettings::defaultUploadUrl(), "https://up.example:8443/analytics/upload");
}

} // namespace
