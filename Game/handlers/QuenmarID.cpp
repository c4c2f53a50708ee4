#include "Game/handlers/QuenmarID.h"

void QuenmarID::FromString(std::string_view text) {
    if (text.size() < 2) {
        // Nothing to take: the separator and the digit alone already need two characters.
        m_accountID.clear();
        m_platform = 0;
        return;
    }
    m_platform = static_cast<uint8_t>(static_cast<uint8_t>(text.back()) - static_cast<uint8_t>('0'));
    m_accountID.assign(text.substr(0, text.size() - 2));
}

std::string QuenmarID::ToString(std::string_view accountID, uint8_t platform) {
    std::string text;
    text.reserve(accountID.size() + 2);
    text.append(accountID);
    text.push_back('_');
    text.push_back(static_cast<char>('0' + platform));
    return text;
}
