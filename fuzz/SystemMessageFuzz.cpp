// The shell's system messages into the game, as the shell posts them and the main queue delivers them: the
// input is fields cut at zero bytes (key, sub-key, then values). The first field's first byte picks the form:
// even, one value (a missing value is the shell's empty value); odd, the list of values.
#include "Game/manager/GameManager.h"
#include "engine/core/Clock.h"
#include "fuzz/FuzzSupport.h"
#include "platform/foundation/MainQueue.h"
#include "shell/SystemMessages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::UseTemporaryAppFolders();
    if (size == 0) {
        return 0;
    }
    // The game's clock stands still: a message whose handler pauses (the billing check waits 300 ms) costs
    // no waiting, and the same code runs.
    static const bool ready = [] {
        Engine::Clock::SetTestTime(1.7e9);
        return Game::GameManager::GetInstance().InitNetworkObjects();
    }();
    if (!ready) {
        return 0;
    }
    std::vector<std::string> fields(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            fields.emplace_back();
        } else {
            fields.back().push_back(static_cast<char>(data[i]));
        }
    }
    const std::string& key = fields[0];
    const std::string subkey = fields.size() > 1 ? fields[1] : std::string();
    if ((data[0] & 1) == 0) {
        Shell::PushSystemMessage(key.c_str(), subkey.c_str(),
                                 fields.size() > 2 ? fields[2].c_str() : Shell::kEmptyValue);
    } else {
        std::vector<std::string> values(fields.size() > 2 ? fields.begin() + 2 : fields.end(), fields.end());
        Shell::PushSystemMessageManyValue(key.c_str(), subkey.c_str(), std::move(values));
    }
    Platform::MainQueue::GetInstance().Drain();
    return 0;
}
