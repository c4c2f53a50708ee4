// The notice pictures: the file digest of a 16 MB picture against libtomcrypt's MD5 of the same bytes in
// memory, and registering 20 pictures already in the disk cache (rows written, downloads answered from the
// cache) against the same 20 "INSERT OR REPLACE" through sqlite3 directly.
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/MD5Check.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZKDataCache.h"
#include "devworld/TempDir.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <tomcrypt.h>
// libtomcrypt defines byte() as a macro, which later headers use as a name.
#undef byte

#include <string>

namespace NoticePicturesBenches {

// 16 * 2^20 = 16777216 bytes.
constexpr std::size_t kSixteenMegabytes = 16u << 20;
constexpr int kPictures = 20;

// Points the caches, documents and defaults at the temporary directory. Call it before the
// database helpers and the picture manager are created anew, so that they start out with these
// folders.
void UseNoticeBenchFolder(const TestSupport::TempDir& dir) {
    Platform::AppFolders::GetInstance().SetCachesFolder(dir.Path());
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
}

std::string SixteenMegabytes() {
    std::string bytes(kSixteenMegabytes, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Keeps bits 24 to 31 of the product: i = 1 gives 0x9E and i = 2 gives 0x3C. The pattern
        // is the same on every call, so both digest benchmarks hash equal bytes.
        bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
    }
    return bytes;
}

void BM_FileMd5SixteenMegabytes(benchmark::State& state) {
    TestSupport::TempDir dir;
    const std::string path = dir.Write("picture.gif", SixteenMegabytes());
    for (auto _ : state) {
        // The file is written once, before the loop, but opened and read in each iteration, so the
        // result includes file access as well as hashing.
        benchmark::DoNotOptimize(MD5Check::getFileMD5WithPath(path));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kSixteenMegabytes));
}
BENCHMARK(BM_FileMd5SixteenMegabytes)->Unit(benchmark::kMillisecond);

void BM_TomcryptMd5InMemory(benchmark::State& state) {
    const std::string bytes = SixteenMegabytes();
    unsigned char digest[16];
    for (auto _ : state) {
        hash_state md5;
        // md5_done finishes the state, so each digest needs a newly initialized one.
        md5_init(&md5);
        md5_process(&md5, reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<unsigned long>(bytes.size()));
        md5_done(&md5, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(kSixteenMegabytes));
}
BENCHMARK(BM_TomcryptMd5InMemory)->Unit(benchmark::kMillisecond);

// Besides building the list, this stores each picture's data in the cache, so it must run after
// the folders are set and before addList.
nlohmann::json CachedPictures() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < kPictures; ++i) {
        // 30 letters and two digits make 32 characters, the length of an MD5 in hex. The padding
        // keeps that length below 10: i = 7 ends in "07".
        const std::string hash = std::string(30, 'a') + (i < 10 ? "0" : "") + std::to_string(i);
        const std::string url = "https://pics.example/p" + std::to_string(i) + ".png";
        // The key has to come from PictureName with the same URL and hash as the list entry, or
        // the manager would look for the picture under another name.
        ZKDataCache::GetInstance().StoreData(ZELKITImgManger::PictureName(url, hash), "picture");
        list.push_back({{"picUrl", url}, {"hashValue", hash}, {"screenDir", 1}, {"localHashValue", hash}});
    }
    return list;
}

void BM_AddListOfCachedPictures(benchmark::State& state) {
    TestSupport::TempDir dir;
    UseNoticeBenchFolder(dir);
    DBHelper::ResetInstance();
    PicDBHelper::ResetInstance();
    ZELKITImgManger::ResetInstance();
    const nlohmann::json list = CachedPictures();
    for (auto _ : state) {
        // The list and the message ID are the same in each iteration, so from the second one on
        // the pictures have already been registered.
        ZELKITImgManger::sharedImgManger().addList(list, "notice-1");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictures);
    // The manager goes first and the database helpers after it, the reverse of the setup order,
    // all while the temporary directory still exists.
    ZELKITImgManger::ResetInstance();
    PicDBHelper::ResetInstance();
    DBHelper::ResetInstance();
}
BENCHMARK(BM_AddListOfCachedPictures)->Unit(benchmark::kMicrosecond);

void BM_SqliteInsertOrReplace(benchmark::State& state) {
    TestSupport::TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open(dir.File("plain.sqlite").c_str(), &db);
    // The key is (hashValue, messageId) and the loop repeats the same 20 pairs, so the first
    // iteration inserts and later ones replace. The table stays at 20 rows however long the
    // benchmark runs.
    sqlite3_exec(
        db,
        "CREATE TABLE PICINFO (picUrl text, screenDir integer, hashValue text, messageId text, picName "
        "text, localHashValue text, picStatus text, PRIMARY KEY (hashValue, messageId))",
        nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // No transaction is opened around the loop, so SQLite commits each row separately, 20
        // commits per iteration. Preparing the statement again for each row is timed too.
        for (int i = 0; i < kPictures; ++i) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT OR REPLACE INTO PICINFO(picUrl,screenDir,hashValue,messageId,picName,"
                               "localHashValue,picStatus) VALUES (?,?,?,?,?,?,?)",
                               -1, &statement, nullptr);
            const std::string url = "https://pics.example/p" + std::to_string(i) + ".png";
            // Starting at 10 gives two digits without padding, 10 to 29, so these hashes are also
            // 32 characters long.
            const std::string hash = std::string(30, 'a') + std::to_string(10 + i);
            sqlite3_bind_text(statement, 1, url.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, 1);
            sqlite3_bind_text(statement, 3, hash.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 4, "notice-1", -1, SQLITE_STATIC);
            // SQLITE_TRANSIENT makes SQLite copy the text at once. That is essential here, because
            // the joined string is destroyed at the end of this line, before sqlite3_step reads
            // it. The literals bound as SQLITE_STATIC need no copy.
            sqlite3_bind_text(statement, 5, (hash + ".png").c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 6, hash.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 7, "success", -1, SQLITE_STATIC);
            sqlite3_step(statement);
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPictures);
}
BENCHMARK(BM_SqliteInsertOrReplace)->Unit(benchmark::kMicrosecond);

} // namespace NoticePicturesBenches
