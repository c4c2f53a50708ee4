/*
 * Parses JSON text by feeding the library's SAX events through a wrapper that counts open objects
 * and arrays before it passes them to the library's DOM builder. A container past the limit makes
 * its start event return false, which ends the parse. Parse then logs that case and turns any
 * failure into a discarded value.
 */
#include "platform/foundation/JsonReader.h"

#include "platform/log/Log.h"

#include <cstddef>
#include <string>

namespace Platform {
namespace {

// Builds the document as the library's own builder does, but refuses the first container nested deeper than
// the limit; the refusal ends the parse there, so the rest of an overly deep text is never walked.
class JsonDepthLimitedBuilder {
public:
    using Json = nlohmann::json;

    // With false the library's builder reports a syntax error through its return value instead of
    // throwing.
    explicit JsonDepthLimitedBuilder(Json& root) : m_builder(root, false) {}

    bool TooDeep() const { return m_tooDeep; }

    bool null() { return m_builder.null(); }
    bool boolean(bool value) { return m_builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return m_builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return m_builder.string(value); }
    bool binary(Json::binary_t& value) { return m_builder.binary(value); }
    bool key(Json::string_t& value) { return m_builder.key(value); }
    bool start_object(std::size_t elements) { return Open() && m_builder.start_object(elements); }
    bool end_object() {
        --m_open;
        return m_builder.end_object();
    }
    bool start_array(std::size_t elements) { return Open() && m_builder.start_array(elements); }
    bool end_array() {
        --m_open;
        return m_builder.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return m_builder.parse_error(position, token, error);
    }

private:
    // Runs before the library's builder hears of a container, so a refused one is never built.
    // With kMaxDepth 32, the 32nd nested "[" finds m_open at 31 and passes; the 33rd finds 32 and
    // fails. Siblings don't add up, since each end event lowers the count.
    bool Open() {
        if (m_open >= JsonReader::kMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        ++m_open;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_builder;
    int m_open = 0;
    bool m_tooDeep = false;
};

} // namespace

nlohmann::json JsonReader::Parse(std::string_view text) {
    nlohmann::json value;
    JsonDepthLimitedBuilder builder(value);
    const bool parsed = nlohmann::json::sax_parse(text, &builder);
    if (builder.TooDeep()) {
        Log(LogLevel::Warning, "Foundation", "JSON of %zu bytes refused: nested deeper than %d levels",
            text.size(), kMaxDepth);
    }
    // A failed parse can leave the value half built, so it is dropped.
    if (!parsed) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return value;
}

} // namespace Platform
