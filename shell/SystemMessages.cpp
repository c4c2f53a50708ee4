/*
 * Carries text messages from the shell to the game by way of the main queue. Both functions turn
 * their arguments into strings owned by the queued closure, and the closure builds the game's
 * record only when its turn comes. The single-value form also replaces a missing value with two
 * blanks, while the list form passes its values through as they are.
 */
#include "shell/SystemMessages.h"

#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "platform/foundation/MainQueue.h"

namespace Shell {

// PushSystemMessage compares a value with this array by address, not by content. The extern
// declaration in the header gives the array external linkage, so the address is the same in the
// whole program.
const char kEmptyValue[] = "";

namespace {

constexpr const char* kTwoBlanks = "  ";

// The texts are copied now: the caller's may be gone by the time the queue runs the message.
struct PostedMessage {
    std::string key;
    std::string subkey;
    std::string value;
};

} // namespace

void PushSystemMessage(const char* key, const char* subkey, const char* value) {
    PostedMessage message{key != nullptr ? key : "", subkey != nullptr ? subkey : "",
                          value == nullptr || value == kEmptyValue ? kTwoBlanks : value};
    Platform::MainQueue::GetInstance().Post([message = std::move(message)] {
        // The pointers put into the record stay valid during the call below because the closure
        // owns the strings behind them.
        Game::SystemMessage record;
        record.key = message.key.c_str();
        record.subKey = message.subkey.c_str();
        record.value = message.value.c_str();
        GamePushSystemMessage(&record);
    });
}

void PushSystemMessageManyValue(const char* key, const char* subkey, std::vector<std::string> values) {
    Platform::MainQueue::GetInstance().Post([key = std::string(key != nullptr ? key : ""),
                                             subkey = std::string(subkey != nullptr ? subkey : ""),
                                             values = std::move(values)] {
        Game::SystemMessageValues record;
        record.key = key.c_str();
        record.subKey = subkey.c_str();
        record.values.reserve(values.size());
        for (const std::string& value : values) {
            record.values.push_back(value.c_str());
        }
        GamePushSystemMessageValues(&record);
    });
}

} // namespace Shell
