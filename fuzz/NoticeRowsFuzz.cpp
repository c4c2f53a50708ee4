// The stored notices as they are read back from the platform SDK's SQLite file, whoever wrote it: a notice
// row and its picture rows of arbitrary values (any SQLite type in any column), stored through the SDK's own
// tables, then read back by the notice reader, the picture reader and the clean-up of expired notices. The
// input is a list of fields cut at zero bytes: the notice's 16 columns, then picture rows of 7 columns each.
// A field's first byte gives its type: 'i' an integer, 'f' a real, 'n' null, anything else a text of the
// field's bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/MainQueue.h"
#include "sdk/platform/DBHelper.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/PushMessageDataModel.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace NoticeRowsFuzzTarget {

volatile std::size_t g_noticeSink;

void NoticeRowsFuzzSetUp() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    FuzzSupport::UseTemporaryAppFolders();
    // The rows live only as long as one input: nothing needs to reach the disk, and no statement needs
    // undoing (the rows are deleted after each input). Without a journal each statement copies no pages: a
    // memory journal cost a third of the run in allocations and the page faults behind them.
    DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA journal_mode=OFF", nullptr);
    DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA synchronous=OFF", nullptr);
    // No other process opens the file: the lock and the page cache are kept from one statement to the next
    // rather than taken, checked against the file and dropped around each.
    DBHelper::shareInstance()->sqlUpdateOperation("PRAGMA locking_mode=EXCLUSIVE", nullptr);
    MessageDBHelper::shareInstance();
    PicDBHelper::shareInstance();
}

nlohmann::json FieldValue(const std::string& field) {
    if (field.empty()) {
        return "";
    }
    const std::string rest = field.substr(1);
    switch (field[0]) {
    case 'i':
        return static_cast<int64_t>(std::strtoll(rest.c_str(), nullptr, 10));
    case 'f': {
        const double value = std::strtod(rest.c_str(), nullptr);
        // JSON holds no infinity or NaN; SQLite keeps NULL for NaN anyway.
        return value == value ? nlohmann::json(value) : nlohmann::json();
    }
    case 'n':
        return nullptr;
    default:
        return nlohmann::json(field);
    }
}

nlohmann::json Row(const nlohmann::json& structure, const std::vector<std::string>& fields,
                   std::size_t& next) {
    nlohmann::json row = nlohmann::json::object();
    for (const auto& column : structure) {
        if (next < fields.size()) {
            row[column[0].get<std::string>()] = FieldValue(fields[next++]);
        }
    }
    return row;
}

} // namespace NoticeRowsFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace NoticeRowsFuzzTarget;
    NoticeRowsFuzzSetUp();
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            fields.push_back(field);
            field.clear();
        } else {
            field.push_back(static_cast<char>(data[i]));
        }
    }
    fields.push_back(field);
    MessageDBHelper* notices = MessageDBHelper::shareInstance();
    PicDBHelper* pictures = PicDBHelper::shareInstance();
    std::size_t next = 0;
    // The notices arrive as a list written in one transaction; the pictures are written the same way here
    // (one transaction rather than one per row: the rows read back are the same).
    notices->insertAll({Row(notices->structure(), fields, next)});
    std::vector<nlohmann::json> pictureRows;
    // At most a few pictures: each is a row of its own.
    for (int picture = 0; picture < 8 && next < fields.size(); ++picture) {
        pictureRows.push_back(Row(pictures->structure(), fields, next));
    }
    pictures->insertAll(pictureRows);
    const nlohmann::json rows = DBHelper::shareInstance()->query("SELECT * FROM MESSAGEINFO");
    for (const auto& row : rows) {
        if (const std::optional<PushMessageDataModel> model = PushMessageDataModel::parserDataFromJSON(row)) {
            g_noticeSink = g_noticeSink + model->toNoticeInfo().msg_id.size();
        }
    }
    for (const auto& row : DBHelper::shareInstance()->query("SELECT * FROM PICINFO")) {
        if (const std::optional<PicDataModel> model = PicDataModel::parserDataFromJSON(row)) {
            g_noticeSink = g_noticeSink + model->picPath.size();
        }
    }
    // The clean-up reads the rows too. (The notice list of a user is left out: a picture notice in it starts
    // the downloads of its pictures.)
    PushHelper::sharedInstance().cleanExpiredMSGWithCurrentTime(0);
    DBHelper::shareInstance()->Delete(MessageDBHelper::kTableName, nullptr);
    DBHelper::shareInstance()->Delete(PicDBHelper::kTableName, nullptr);
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
