#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A publisher account id with its one-digit platform code, in text form "<account id>_<digit>".
class QuenmarID {
public:
    QuenmarID() = default;
    explicit QuenmarID(std::string_view text) { FromString(text); }

    // Replaces both fields from the text form: the last character is the platform digit, the two last
    // characters are dropped from the account id. A text under two characters gives an empty id and 0.
    void FromString(std::string_view text);
    static std::string ToString(std::string_view accountID, uint8_t platform);
    std::string ToString() const { return ToString(m_accountID, m_platform); }

    const std::string& GetAccountID() const { return m_accountID; }
    uint8_t GetPlatform() const { return m_platform; }

private:
    std::string m_accountID;
    uint8_t m_platform = 0;
};
