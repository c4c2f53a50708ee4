#include "netkit/DisconnectArgs.h"
#include "netkit/Exception.h"
#include "devworld/TempDir.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/IntervalAlarm.h"
#include "transport/SysUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

using namespace Netkit;

TEST(IntervalAlarmTest, FirstFiringComesAtThirtyPercent) {
    CIntervalAlarm alarm(1000);
    EXPECT_FALSE(alarm.IsTimeToDo(10000));
    EXPECT_EQ(alarm.GetNextTime(), 10300);
    EXPECT_FALSE(alarm.IsTimeToDo(10299));
    EXPECT_TRUE(alarm.IsTimeToDo(10300));
    EXPECT_EQ(alarm.GetNextTime(), 11300);
    // Later firings count from the firing call, however late it came.
    EXPECT_TRUE(alarm.IsTimeToDo(12000));
    EXPECT_EQ(alarm.GetNextTime(), 13000);

    // Armed in the kit clock's first millisecond, a 1 ms alarm is due at once and fires on the next look.
    CIntervalAlarm early(1);
    EXPECT_FALSE(early.IsTimeToDo(0));
    EXPECT_TRUE(early.IsTimeToDo(5000));
}

TEST(IntervalAlarmTest, ResetAndIntervalRules) {
    CIntervalAlarm alarm(60000);
    alarm.Reset(5000);
    EXPECT_EQ(alarm.GetNextTime(), 23000);
    EXPECT_THROW(alarm.SetInterval(0), Exception);
    EXPECT_EQ(alarm.GetInterval(), 60000);
    alarm.SetInterval(1);
    EXPECT_EQ(alarm.GetInterval(), 1);
    EXPECT_THROW(CIntervalAlarm(-5), Exception);
}

TEST(Crc32Test, KnownValues) {
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(Crc32("", 0), 0u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    std::vector<unsigned char> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    EXPECT_EQ(Crc32(data.data(), static_cast<int>(data.size())),
              static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
}

TEST(ZlibHooksTest, ZeroItemsGiveOneByte) {
    void* block = ZlibAlloc(nullptr, 0, 16);
    ASSERT_NE(block, nullptr);
    static_cast<unsigned char*>(block)[0] = 1;
    ZlibFree(nullptr, block);
}

TEST(ZlibHooksTest, DeflateAndInflateThroughTheHooks) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "kit message body " + std::to_string(i % 7) + "; ";

    z_stream deflater;
    std::memset(&deflater, 0, sizeof(deflater));
    deflater.zalloc = &ZlibAlloc;
    deflater.zfree = &ZlibFree;
    ASSERT_EQ(deflateInit(&deflater, Z_DEFAULT_COMPRESSION), Z_OK);
    std::vector<unsigned char> packed(deflateBound(&deflater, static_cast<uLong>(text.size())));
    deflater.next_in = reinterpret_cast<Bytef*>(text.data());
    deflater.avail_in = static_cast<uInt>(text.size());
    deflater.next_out = packed.data();
    deflater.avail_out = static_cast<uInt>(packed.size());
    ASSERT_EQ(deflate(&deflater, Z_FINISH), Z_STREAM_END);
    packed.resize(deflater.total_out);
    deflateEnd(&deflater);
    EXPECT_LT(packed.size(), text.size());

    z_stream inflater;
    std::memset(&inflater, 0, sizeof(inflater));
    inflater.zalloc = &ZlibAlloc;
    inflater.zfree = &ZlibFree;
    ASSERT_EQ(inflateInit(&inflater), Z_OK);
    std::string unpacked(text.size(), '\0');
    inflater.next_in = packed.data();
    inflater.avail_in = static_cast<uInt>(packed.size());
    inflater.next_out = reinterpret_cast<Bytef*>(unpacked.data());
    inflater.avail_out = static_cast<uInt>(unpacked.size());
    ASSERT_EQ(inflate(&inflater, Z_FINISH), Z_STREAM_END);
    inflateEnd(&inflater);
    EXPECT_EQ(unpacked, text);
}

TEST(DisconnectArgsTest, Defaults) {
    DisconnectArgs args;
    EXPECT_EQ(args.m_gracefulDisconnectTimeoutMs, 2000);
    EXPECT_EQ(args.m_comment.GetCount(), 0);
}

namespace {

// Runs a test body in another working directory and comes back.
struct WorkingDirectoryScope {
    explicit WorkingDirectoryScope(const std::string& path) {
        char buffer[PATH_MAX];
        previous = getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "/";
        changed = chdir(path.c_str()) == 0;
    }
    ~WorkingDirectoryScope() {
        if (chdir(previous.c_str()) != 0)
            ADD_FAILURE() << "could not return to " << previous;
    }
    std::string previous;
    bool changed;
};

} // namespace

TEST(SysUtilTest, CurrentDirectoryFitsIn255Bytes) {
    TestSupport::TempDir dir;
    std::string shortPath = dir.Path();
    {
        WorkingDirectoryScope scope(shortPath);
        ASSERT_TRUE(scope.changed);
        StringA text = StringW2A(GetCurrentDirectoryText().GetString());
        char real[PATH_MAX];
        ASSERT_NE(getcwd(real, sizeof(real)), nullptr);
        EXPECT_STREQ(text.GetString(), real);
    }
    std::string deep = shortPath;
    while (deep.size() < 300) {
        deep += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    }
    WorkingDirectoryScope scope(deep);
    ASSERT_TRUE(scope.changed);
    EXPECT_TRUE(GetCurrentDirectoryText().IsEmpty());
}
