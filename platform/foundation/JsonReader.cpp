#include "platform/foundation/JsonReader.h"

#include "platform/log/Log.h"

namespace Platform {

nlohmann::json JsonReader::Parse(std::string_view text) {
    bool tooDeep = false;
    // The parser keeps its own stack of open containers; once a container is too deep the callback drops
    // it and the parser walks the rest without building it.
    nlohmann::json value = nlohmann::json::parse(
        text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            if ((event == nlohmann::json::parse_event_t::object_start ||
                 event == nlohmann::json::parse_event_t::array_start) &&
                depth >= kMaxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        },
        false);
    if (tooDeep) {
        Log(LogLevel::Warning, "Foundation", "JSON of %zu bytes refused: nested deeper than %d levels",
            text.size(), kMaxDepth);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return value;
}

} // namespace Platform
