// A messenger friend list of 500 entries of 7 fields, as the shell sends it ("Begin", then per entry
// "ItemBegin" and seven field messages, then "End") through GamePushSystemMessage, against appending the
// same strings to a std::vector of records: what the message dispatch costs over the bare copies.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/manager/SystemMessage.h"
#include "tests/support/ResetProcessState.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace FriendListMessagesBenches {

// Times the delivery of a 500-entry friend list through GamePushSystemMessage and, as the
// baseline, the assignment of the same strings into a vector of Game::OndriUserData. Both
// benchmarks fetch one shared table from FriendValues before their loops, so building the strings
// is not timed and both sides work on the same bytes. The message path leaves its result in the
// GameManager singleton, which is why it resets the process state once its loop is over.
constexpr int kFriendEntries = 500;
// The order matters: a key's index here is the index of its value within an entry, and
// BM_FriendListIntoVector reads those positions by number, from 0 for user_id to 6 for
// hashed_talk_user_id.
constexpr const char* kFriendFieldKeys[] = {
    "user_id",          "nickname",        "profile_image_url",  "friend_nickname",
    "supported_device", "message_blocked", "hashed_talk_user_id"};
constexpr int kFriendFields = 7;

// The field values of every entry, made once.
const std::vector<std::vector<std::string>>& FriendValues() {
    static const std::vector<std::vector<std::string>> values = [] {
        std::vector<std::vector<std::string>> all(kFriendEntries);
        for (int entry = 0; entry < kFriendEntries; ++entry) {
            for (int field = 0; field < kFriendFields; ++field) {
                // Entry 12, field 1 becomes "nickname-12-value-of-some-length". The shortest value
                // has 30 characters, too long for the inline buffer of the common std::string
                // implementations, so a fresh copy also pays for an allocation.
                all[entry].push_back(std::string(kFriendFieldKeys[field]) + "-" + std::to_string(entry) +
                                     "-value-of-some-length");
            }
        }
        return all;
    }();
    return values;
}

void PushFriendMessage(const char* subKey, const char* value) {
    Game::SystemMessage message;
    message.key = "OndriFriendList";
    message.subKey = subKey;
    message.value = value;
    GamePushSystemMessage(&message);
}

void BM_FriendListThroughMessages(benchmark::State& state) {
    const std::vector<std::vector<std::string>>& values = FriendValues();
    for (auto _ : state) {
        // One pass sends Begin, 500 times nine messages (ItemBegin, seven fields, ItemEnd) and
        // End, 4,502 messages in total.
        PushFriendMessage("Begin", "  ");
        for (const std::vector<std::string>& entry : values) {
            PushFriendMessage("ItemBegin", "  ");
            for (int field = 0; field < kFriendFields; ++field) {
                PushFriendMessage(kFriendFieldKeys[field], entry[field].c_str());
            }
            PushFriendMessage("ItemEnd", "  ");
        }
        PushFriendMessage("End", "  ");
        benchmark::DoNotOptimize(Game::GameManager::GetInstance().GetOndriFriends().count);
    }
    // Items are entries, not messages, so the rate compares directly with the vector benchmark.
    state.SetItemsProcessed(state.iterations() * kFriendEntries);
    TestSupport::ResetProcessState();
}
BENCHMARK(BM_FriendListThroughMessages);

void BM_FriendListIntoVector(benchmark::State& state) {
    const std::vector<std::vector<std::string>>& values = FriendValues();
    std::vector<Game::OndriUserData> list;
    for (auto _ : state) {
        // clear() destroys the records but keeps the capacity, so growth of the vector is paid in
        // the first pass while 500 records are still constructed anew in each one.
        list.clear();
        for (const std::vector<std::string>& entry : values) {
            Game::OndriUserData& record = list.emplace_back();
            record.userId = entry[0];
            record.nickname = entry[1];
            record.profileImageUrl = entry[2];
            record.friendNickname = entry[3];
            record.supportedDevice = entry[4];
            record.messageBlocked = entry[5];
            record.hashedTalkUserId = entry[6];
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * kFriendEntries);
}
BENCHMARK(BM_FriendListIntoVector);

} // namespace FriendListMessagesBenches
