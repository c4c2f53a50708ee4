#pragma once

#include <cstdint>
#include <string>

namespace Game {

// One chat line as the chat views read it. Announcements carry the route and link fields; ordinary
// messages leave them 0.
struct stChatting {
    // The UI's UTF-32 text.
    using Text = std::basic_string<unsigned int>;

    int32_t type = 0;
    // Acquisition route of an announcement, and the value that qualifies it (the cash-item kind of a
    // cash-shop purchase).
    int32_t route = 0;
    int32_t routeSource = 0;
    // 0 nothing, 1 a hero, 3 an item; linkId is that template id.
    int32_t linkKind = 0;
    int32_t linkId = 0;
    Text name;
    Text message;
    // An announcement's extra code (the mail's reason code of a reward delivered by mail).
    int32_t reasonCode = 0;
};

} // namespace Game
