/*
 * Converts between PlistValue trees and the XML text of property lists, in memory or through
 * files. Parse hands the text to a recursive reader that walks it once with a single cursor, and
 * Write recurses over the tree, appending to one string. The date and Base64 helpers serve both
 * directions, so each format must stay readable by its counterpart. Reading failures come back as
 * an empty optional with an optional reason. File reading is bounded by the same size limit as
 * parsing, and file writing goes through a temporary file that is renamed into place.
 */
#include "platform/foundation/PropertyList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>

namespace Platform {
namespace {

// Leaves the plist element open; Write appends the closing tag after the value.
constexpr const char* kPlistHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                     "<plist version=\"1.0\">\n";

// Indexed by a six-bit value. DecodeBase64 computes the inverse from character ranges instead of
// this table, so the two must agree.
constexpr const char kPlistBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool PlistIsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view PlistTrim(std::string_view text) {
    while (!text.empty() && PlistIsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && PlistIsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The lead byte carries the length and the top bits, and each following byte carries six more. For
// example, 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC. Surrogates and codes above 0x10FFFF are
// not checked here; ReadReference rejects them first.
void PlistAppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian), and back.
int64_t PlistDaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Division truncates toward zero, so negative years are
    // shifted first to round down, which keeps yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year; the 153 / 5 factor reproduces the run of 31 and 30 day months.
    // For 2001-01-01, y is 2000, era 5, yoe 0 and doy 1532 / 5 = 306, so the result is 730485 +
    // 306 - 719468 = 11323.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void PlistCivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
    // Moves the origin from 1970-01-01 to 0000-03-01, the start of an era, undoing the last step
    // of PlistDaysFromCivil.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days before dividing by 365; without them the last
    // days of a long span would spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0. Tracing day 11323 back: doe is 306, yoe 0, doy 306 and mp 1532
    // / 153 = 10, which gives day 1, month 1 and, with the carry for January, year 2001.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

// Recursive descent over a view of the text, which must outlive the reader. m_pos is the only
// position and stays at or below the text size, which Starts needs because substr throws beyond
// the end. A failing method records its reason through Fail and its callers just return, so
// nothing resumes after an error.
class PlistXmlReader {
public:
    PlistXmlReader(std::string_view text, std::string* error) : m_text(text), m_error(error) {}

    std::optional<PlistValue> ReadDocument() {
        if (!SkipProlog()) {
            return std::nullopt;
        }
        std::string name;
        bool empty = false;
        if (!ReadOpenTag(&name, &empty)) {
            return std::nullopt;
        }
        if (name != "plist") {
            return Fail("the root element is not plist");
        }
        if (empty) {
            return Fail("an empty plist element");
        }
        if (!SkipMisc()) {
            return std::nullopt;
        }
        // The root value has depth 1. Exactly one value is allowed, since the closing plist tag
        // must follow it after nothing but space, comments and instructions.
        std::optional<PlistValue> value = ReadValue(1);
        if (!value || !SkipMisc() || !ReadCloseTag("plist")) {
            return std::nullopt;
        }
        if (!SkipMisc()) {
            return std::nullopt;
        }
        // Anything left over, such as a second root element, makes the whole document invalid.
        if (m_pos != m_text.size()) {
            return Fail("text after the plist element");
        }
        return value;
    }

private:
    // Keeps the first reason only, relying on Parse having cleared the string. The returned
    // nullopt suits any optional result; methods returning bool ignore it and return false
    // themselves.
    std::nullopt_t Fail(const char* reason) {
        if (m_error != nullptr && m_error->empty()) {
            *m_error = std::string(reason) + " at byte " + std::to_string(m_pos);
        }
        return std::nullopt;
    }

    bool Starts(std::string_view prefix) const { return m_text.substr(m_pos).starts_with(prefix); }

    void SkipSpace() {
        while (m_pos < m_text.size() && PlistIsSpace(m_text[m_pos])) {
            ++m_pos;
        }
    }

    // Skips to just past `terminator`; false when it never comes.
    bool SkipPast(std::string_view terminator) {
        const size_t end = m_text.find(terminator, m_pos);
        if (end == std::string_view::npos) {
            Fail("an unterminated construct");
            return false;
        }
        m_pos = end + terminator.size();
        return true;
    }

    // White space, comments and processing instructions.
    bool SkipMisc() {
        // Loops because space, comments and instructions may alternate in any order. Reaching the
        // end of the text is a success here; the caller's next read reports it if more was needed.
        for (;;) {
            SkipSpace();
            if (Starts("<!--")) {
                if (!SkipPast("-->")) {
                    return false;
                }
            } else if (Starts("<?")) {
                if (!SkipPast("?>")) {
                    return false;
                }
            } else {
                return true;
            }
        }
    }

    bool SkipProlog() {
        // A UTF-8 byte order mark is accepted at the very start only. The XML declaration needs no
        // case of its own, as SkipMisc takes it for a processing instruction.
        if (Starts("\xEF\xBB\xBF")) {
            m_pos += 3;
        }
        for (;;) {
            if (!SkipMisc()) {
                return false;
            }
            if (!Starts("<!DOCTYPE")) {
                return true;
            }
            // No internal subset: entity declarations are never honoured.
            const size_t end = m_text.find('>', m_pos);
            const size_t bracket = m_text.find('[', m_pos);
            if (end == std::string_view::npos) {
                Fail("an unterminated document type");
                return false;
            }
            // Only a bracket before the first '>' belongs to the document type; one further on is
            // ordinary content, for example inside a string.
            if (bracket != std::string_view::npos && bracket < end) {
                Fail("a document type with an internal subset");
                return false;
            }
            m_pos = end + 1;
        }
    }

    // Expects the cursor right at '<' and leaves it just past '>'. Callers must skip space and
    // comments beforehand.
    bool ReadOpenTag(std::string* name, bool* empty) {
        if (m_pos >= m_text.size() || m_text[m_pos] != '<') {
            Fail("an element was expected");
            return false;
        }
        ++m_pos;
        const size_t start = m_pos;
        while (m_pos < m_text.size() && !PlistIsSpace(m_text[m_pos]) && m_text[m_pos] != '>' &&
               m_text[m_pos] != '/') {
            ++m_pos;
        }
        *name = std::string(m_text.substr(start, m_pos - start));
        // A closing tag ends up here with an empty name, because the scan stops at its slash. That
        // is how a key without a value is caught inside a dictionary.
        if (name->empty() || (*name)[0] == '/' || (*name)[0] == '!' || (*name)[0] == '?') {
            Fail("an element was expected");
            return false;
        }
        // Attributes are skipped, quoted values whole.
        char quote = 0;
        // A '>' within quotes does not end the tag. When `empty` comes back true, there is no
        // closing tag to read, and callers must not look for one.
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                *empty = m_pos > start && m_text[m_pos - 1] == '/';
                ++m_pos;
                return true;
            }
            ++m_pos;
        }
        Fail("an unterminated tag");
        return false;
    }

    bool ReadCloseTag(std::string_view name) {
        // The name is compared as a prefix, and the check for '>' after optional space then
        // rejects longer names: with "dict" expected, "dictionary" fails at its fifth letter.
        if (!Starts("</") || m_text.substr(m_pos + 2).substr(0, name.size()) != name) {
            Fail("a closing tag was expected");
            return false;
        }
        m_pos += 2 + name.size();
        SkipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '>') {
            Fail("a closing tag was expected");
            return false;
        }
        ++m_pos;
        return true;
    }

    // Character data up to the closing tag `name`: entities and character references resolved, CDATA kept
    // as it is, comments dropped.
    bool ReadText(std::string_view name, std::string* out) {
        out->clear();
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (c == '<') {
                if (Starts("<![CDATA[")) {
                    const size_t start = m_pos + 9;
                    // The search starts after the nine characters of the opening mark, and the
                    // content is appended without looking at '&' or '<'.
                    const size_t end = m_text.find("]]>", start);
                    if (end == std::string_view::npos) {
                        Fail("an unterminated CDATA section");
                        return false;
                    }
                    out->append(m_text.substr(start, end - start));
                    m_pos = end + 3;
                    continue;
                }
                if (Starts("<!--")) {
                    if (!SkipPast("-->")) {
                        return false;
                    }
                    continue;
                }
                // Any other markup must be the closing tag, so a nested element inside a string,
                // key or number is an error.
                return ReadCloseTag(name);
            }
            if (c == '&') {
                if (!ReadReference(out)) {
                    return false;
                }
                continue;
            }
            out->push_back(c);
            ++m_pos;
        }
        Fail("unterminated text");
        return false;
    }

    bool ReadReference(std::string* out) {
        const size_t end = m_text.find(';', m_pos);
        // The limit stops a stray '&' from being paired with a semicolon far away. The longest
        // valid form in hexadecimal without leading zeros, "&#x10FFFF;", has a distance of 9.
        if (end == std::string_view::npos || end - m_pos > 12) {
            Fail("a bad reference");
            return false;
        }
        const std::string_view ref = m_text.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        if (ref == "lt") {
            *out += '<';
        } else if (ref == "gt") {
            *out += '>';
        } else if (ref == "amp") {
            *out += '&';
        } else if (ref == "quot") {
            *out += '"';
        } else if (ref == "apos") {
            *out += '\'';
        } else if (ref.size() >= 2 && ref[0] == '#') {
            const bool hex = ref[1] == 'x' || ref[1] == 'X';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            uint32_t code = 0;
            const auto [ptr, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be used up entirely, so "#12z" fails. Zero, surrogates and values
            // above 0x10FFFF are refused because they are not characters XML allows, and
            // PlistAppendUtf8 depends on that.
            if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || code == 0 ||
                code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                Fail("a bad character reference");
                return false;
            }
            PlistAppendUtf8(*out, code);
        } else {
            Fail("an unknown entity");
            return false;
        }
        return true;
    }

    std::optional<PlistValue> ReadValue(int depth) {
        // Bounds the recursion through ReadDictionary and ReadArray, which pass depth + 1, so
        // hostile or broken nesting cannot exhaust the stack. Scalars count as a level too.
        if (depth > PropertyList::kMaxDepth) {
            return Fail("nesting too deep");
        }
        std::string name;
        bool empty = false;
        if (!ReadOpenTag(&name, &empty)) {
            return std::nullopt;
        }
        if (name == "dict") {
            return ReadDictionary(empty, depth);
        }
        if (name == "array") {
            return ReadArray(empty, depth);
        }
        if (name == "true" || name == "false") {
            // Both the self-closing form and an open tag directly followed by its closing tag are
            // accepted; any content between them is an error.
            if (!empty && !ReadCloseTag(name)) {
                return std::nullopt;
            }
            return PlistValue(name == "true");
        }
        std::string text;
        // A self-closing element leaves the text empty: that is a valid string or data, but an
        // error for an integer, real or date.
        if (!empty && !ReadText(name, &text)) {
            return std::nullopt;
        }
        if (name == "string") {
            // Strings keep their surrounding white space, whereas numbers and dates are trimmed
            // because their parsers accept none.
            return PlistValue(std::move(text));
        }
        if (name == "integer") {
            return ReadInteger(PlistTrim(text));
        }
        if (name == "real") {
            return ReadReal(PlistTrim(text));
        }
        if (name == "date") {
            const std::optional<double> date = PropertyList::ParseDate(PlistTrim(text));
            if (!date) {
                return Fail("a bad date");
            }
            return PlistValue::MakeDate(*date);
        }
        if (name == "data") {
            std::optional<std::string> bytes = PropertyList::DecodeBase64(text);
            if (!bytes) {
                return Fail("bad data");
            }
            return PlistValue::MakeData(std::move(*bytes));
        }
        return Fail("an unknown element");
    }

    std::optional<PlistValue> ReadInteger(std::string_view text) {
        const bool negative = !text.empty() && text[0] == '-';
        // The sign is taken off by hand because the digits are parsed as unsigned, which lets the
        // magnitude of INT64_MIN fit. It also allows a sign before a hexadecimal prefix: "-0x10"
        // gives -16.
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            text.remove_prefix(1);
        }
        int base = 10;
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            base = 16;
            text.remove_prefix(2);
        }
        uint64_t magnitude = 0;
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
            return Fail("a bad integer");
        }
        if (negative) {
            // One more than INT64_MAX is allowed on the negative side, for INT64_MIN itself.
            if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) {
                return Fail("an integer out of range");
            }
            // The subtraction wraps in unsigned arithmetic, so 2^63 turns into INT64_MIN without
            // the signed overflow that negating an int64_t would risk.
            return PlistValue(static_cast<int64_t>(0 - magnitude));
        }
        if (magnitude > static_cast<uint64_t>(INT64_MAX)) {
            return Fail("an integer out of range");
        }
        return PlistValue(static_cast<int64_t>(magnitude));
    }

    std::optional<PlistValue> ReadReal(std::string_view text) {
        if (text == "nan") {
            return PlistValue(std::nan(""));
        }
        if (text == "+infinity" || text == "infinity" || text == "inf" || text == "+inf") {
            return PlistValue(HUGE_VAL);
        }
        if (text == "-infinity" || text == "-inf") {
            return PlistValue(-HUGE_VAL);
        }
        // std::from_chars does not accept a leading plus sign.
        if (!text.empty() && text[0] == '+') {
            text.remove_prefix(1);
        }
        double value = 0.0;
        // Independent of the locale, so the decimal separator is a point everywhere. A number too
        // large for a double, such as 1e999, is reported as a bad real rather than turned into
        // infinity.
        const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
            return Fail("a bad real");
        }
        return PlistValue(value);
    }

    // Called with the opening tag already consumed. Each round reads one key and the value after
    // it, until the closing tag.
    std::optional<PlistValue> ReadDictionary(bool empty, int depth) {
        PlistValue dictionary = PlistValue::MakeDictionary();
        if (empty) {
            return dictionary;
        }
        for (;;) {
            if (!SkipMisc()) {
                return std::nullopt;
            }
            if (Starts("</")) {
                if (!ReadCloseTag("dict")) {
                    return std::nullopt;
                }
                return dictionary;
            }
            std::string name;
            bool emptyKey = false;
            if (!ReadOpenTag(&name, &emptyKey)) {
                return std::nullopt;
            }
            if (name != "key") {
                return Fail("a key was expected");
            }
            std::string key;
            if (!emptyKey && !ReadText("key", &key)) {
                return std::nullopt;
            }
            if (!SkipMisc()) {
                return std::nullopt;
            }
            std::optional<PlistValue> value = ReadValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            // Set replaces an existing entry, so the last of several equal keys wins. File order
            // is not kept, as entries are sorted by key.
            dictionary.Set(key, std::move(*value));
        }
    }

    std::optional<PlistValue> ReadArray(bool empty, int depth) {
        PlistValue array = PlistValue::MakeArray();
        if (empty) {
            return array;
        }
        for (;;) {
            if (!SkipMisc()) {
                return std::nullopt;
            }
            if (Starts("</")) {
                if (!ReadCloseTag("array")) {
                    return std::nullopt;
                }
                return array;
            }
            std::optional<PlistValue> value = ReadValue(depth + 1);
            if (!value) {
                return std::nullopt;
            }
            array.Append(std::move(*value));
        }
    }

    std::string_view m_text;
    std::string* m_error;
    size_t m_pos = 0;
};

// Quotes can stay as they are because the output is placed in element content, not in attributes.
void PlistEscape(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            out += c;
            break;
        }
    }
}

// Appends the value as one or more whole lines, each ending in a newline. The opening line is
// indented here, so the container cases add tabs again only for keys and closing tags.
void PlistWriteValue(std::string& out, const PlistValue& value, int indent) {
    const std::string tabs(static_cast<size_t>(indent), '\t');
    out += tabs;
    switch (value.GetType()) {
    case PlistValue::Type::String:
        out += "<string>";
        PlistEscape(out, value.GetString());
        out += "</string>\n";
        break;
    case PlistValue::Type::Integer:
        out += "<integer>" + std::to_string(value.GetInteger()) + "</integer>\n";
        break;
    case PlistValue::Type::Real: {
        const double real = value.GetReal();
        out += "<real>";
        // These words match the ones ReadReal accepts, so non-finite values survive writing and
        // reading.
        if (std::isnan(real)) {
            out += "nan";
        } else if (std::isinf(real)) {
            out += real > 0 ? "+infinity" : "-infinity";
        } else {
            char buffer[64];
            // Without a precision this gives the shortest text that reads back as the same double,
            // for example 0.1. Such text stays far below 64 characters, so the result code needs
            // no check.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
            out.append(buffer, result.ptr);
        }
        out += "</real>\n";
        break;
    }
    case PlistValue::Type::Boolean:
        out += value.GetBoolean() ? "<true/>\n" : "<false/>\n";
        break;
    case PlistValue::Type::Date:
        out += "<date>" + PropertyList::FormatDate(value.GetDateSince2001()) + "</date>\n";
        break;
    case PlistValue::Type::Data:
        out += "<data>" + PropertyList::EncodeBase64(value.GetData()) + "</data>\n";
        break;
    case PlistValue::Type::Array:
        if (value.Size() == 0) {
            out += "<array/>\n";
            break;
        }
        out += "<array>\n";
        for (const PlistValue& element : value.GetArray()) {
            PlistWriteValue(out, element, indent + 1);
        }
        out += tabs + "</array>\n";
        break;
    case PlistValue::Type::Dictionary:
        if (value.Size() == 0) {
            out += "<dict/>\n";
            break;
        }
        out += "<dict>\n";
        // Entries come sorted by key, so equal dictionaries produce the same text whatever the
        // order of insertion.
        for (const auto& [key, element] : value.GetEntries()) {
            out += tabs + "\t<key>";
            PlistEscape(out, key);
            out += "</key>\n";
            PlistWriteValue(out, element, indent + 1);
        }
        out += tabs + "</dict>\n";
        break;
    }
}

bool PlistWriteAll(int fd, const std::string& data) {
    size_t written = 0;
    while (written < data.size()) {
        // write may take fewer bytes than asked, so the loop goes on from the first unwritten
        // byte. An interrupted call is simply repeated.
        const ssize_t n = write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

std::optional<PlistValue> PropertyList::Parse(std::string_view xml, std::string* error) {
    if (error != nullptr) {
        // Must happen before reading, since Fail does not overwrite a reason that is already
        // there.
        error->clear();
    }
    if (xml.size() > kMaxInputBytes) {
        if (error != nullptr) {
            *error = "the property list is too large";
        }
        return std::nullopt;
    }
    return PlistXmlReader(xml, error).ReadDocument();
}

std::string PropertyList::Write(const PlistValue& value) {
    std::string out = kPlistHeader;
    PlistWriteValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

std::optional<PlistValue> PropertyList::ReadFile(const std::string& path, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error != nullptr) {
            *error = "the file cannot be opened";
        }
        return std::nullopt;
    }
    struct stat info {};
    // The checks use the open descriptor, so they apply to the same file that is read afterwards.
    // A negative size would become huge in the cast and be refused as well.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > kMaxInputBytes) {
        close(fd);
        if (error != nullptr) {
            *error = "not a regular file of a readable size";
        }
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    // If the file shrank after fstat, read returns 0 early, and the unfilled zero bytes at the end
    // must not reach the parser.
    text.resize(got);
    return Parse(text, error);
}

bool PropertyList::WriteFile(const std::string& path, const PlistValue& value, unsigned mode) {
    const std::string text = Write(value);
    // The temporary file sits beside the target because rename works only within one file system.
    // mkstemp replaces the six X characters in place, so `temp` holds the real name afterwards.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp creates the file for its owner alone, hence the explicit mode, reduced to the
    // permission bits. fsync comes before the rename so that the new name does not refer to data
    // still waiting to be written.
    const bool written =
        fchmod(fd, static_cast<mode_t>(mode & 0777)) == 0 && PlistWriteAll(fd, text) && fsync(fd) == 0;
    // Runs even when writing failed, so the descriptor is not leaked; a failing close counts as a
    // failed write.
    const bool closed = close(fd) == 0;
    // The rename is reached only when all earlier steps succeeded. Until then the old file is
    // untouched, and on failure the temporary one is removed.
    if (!written || !closed || rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

std::string PropertyList::FormatDate(double secondsSince2001) {
    // Fractions are dropped downwards, also before 1970. NaN and infinities become 0, which prints
    // as 1970-01-01T00:00:00Z; they must be gone before the conversion to an integer.
    double whole = std::floor(secondsSince2001 + PlistValue::kReferenceDateOffset);
    if (!std::isfinite(whole)) {
        whole = 0.0;
    }
    // Years 0..9999 only; beyond that the text form has no place.
    whole = std::clamp(whole, -62167219200.0, 253402300799.0);
    const int64_t seconds = static_cast<int64_t>(whole);
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrowed day: -1 gives day 0 and
    // rest -1, corrected to day -1 and rest 86399, which is 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    PlistCivilFromDays(days, &year, &month, &day);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                  static_cast<long long>(year), month, day, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return buffer;
}

std::optional<double> PropertyList::ParseDate(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    // The field must be digits throughout. Parsing as unsigned refuses a minus sign, and the
    // pointer check refuses a field that stops early, such as "1 ".
    auto number = [&text](size_t at, size_t length, unsigned* out) {
        const auto [ptr, ec] = std::from_chars(text.data() + at, text.data() + at + length, *out);
        return ec == std::errc() && ptr == text.data() + at + length;
    };
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(0, 4, &year) || !number(5, 2, &month) || !number(8, 2, &day) || !number(11, 2, &hour) ||
        !number(14, 2, &minute) || !number(17, 2, &second)) {
        return std::nullopt;
    }
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    const int64_t days = PlistDaysFromCivil(year, month, day);
    const double unix = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second);
    return unix - PlistValue::kReferenceDateOffset;
}

std::string PropertyList::EncodeBase64(const std::string& bytes) {
    std::string out;
    // Four characters for each group of three bytes begun: 4 bytes need 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t matter where char is signed; a byte above 0x7F would otherwise
        // extend its sign over the other bits.
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) |
                           (static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i + 2]);
        out += kPlistBase64Alphabet[n >> 18];
        out += kPlistBase64Alphabet[(n >> 12) & 63];
        out += kPlistBase64Alphabet[(n >> 6) & 63];
        out += kPlistBase64Alphabet[n & 63];
    }
    // One or two bytes remain, and the absent ones count as zero bits. "Ma" gives the indexes 19,
    // 22 and 4 and one pad, so "TWE=".
    if (i < bytes.size()) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        out += kPlistBase64Alphabet[n >> 18];
        out += kPlistBase64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kPlistBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> PropertyList::DecodeBase64(std::string_view text) {
    std::string out;
    uint32_t accumulator = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        // White space may appear anywhere, so data wrapped and indented over several lines decodes
        // without trimming.
        if (PlistIsSpace(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
            continue;
        }
        // Once a pad has been seen, only more pads or white space may follow.
        if (padding > 0) {
            return std::nullopt;
        }
        int v = -1;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+') {
            v = 62;
        } else if (c == '/') {
            v = 63;
        } else {
            return std::nullopt;
        }
        // Old bits are shifted out at the top and never masked, which is harmless: fewer than 8
        // unread bits are kept, and each output byte is cut to its low 8 bits. For "TWE=", 12 bits
        // yield 77 ('M') with 4 left, then 10 bits yield 97 ('a') with 2 left, which are dropped.
        accumulator = (accumulator << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    // A lone sextet cannot hold a byte; more than two pads is no Base64.
    if (bits >= 6 || padding > 2) {
        return std::nullopt;
    }
    return out;
}

} // namespace Platform
