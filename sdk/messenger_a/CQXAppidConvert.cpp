#include "sdk/messenger_a/CQXAppidConvert.h"

#include <cstdio>
#include <cstring>

const CQXAppidConvert::AppIdPair* CQXAppidConvert::GetAppIdTable() {
    // Applications registered with the messenger before the two numbers were unified.
    static const AppIdPair arAppIdTable[] = {
        {0x00000001u, 100000001u},
        {0x00000002u, 100000002u},
        {0x00000003u, 100000003u},
        {0, 0},
    };
    return arAppIdTable;
}

bool CQXAppidConvert::IsConnectionAppId(const char* appId) {
    if (appId == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(appId);
    if (length > 10) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (appId[i] < '0' || appId[i] > '9') {
            return false;
        }
    }
    return true;
}

bool CQXAppidConvert::IsMPeltaAppId(const char* appId) {
    if (appId == nullptr || std::strncmp(appId, "Pelta", 5) != 0 || std::strlen(appId) != 13) {
        return false;
    }
    for (std::size_t i = 5; i < 13; ++i) {
        const char c = appId[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

bool CQXAppidConvert::InitWithAppId(const char* appId) {
    std::memset(m_connection, 0, sizeof(m_connection));
    std::memset(m_mpelta, 0, sizeof(m_mpelta));
    std::uint32_t connection = 0;
    std::uint32_t mpelta = 0;
    if (IsConnectionAppId(appId)) {
        std::uint64_t value = 0;
        for (const char* p = appId; *p != '\0'; ++p) {
            value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        }
        if (value > 0xFFFFFFFFull) {
            return false;
        }
        connection = static_cast<std::uint32_t>(value);
        mpelta = connection;
        for (const AppIdPair* pair = GetAppIdTable(); pair->mpeltaNumber != 0 || pair->connectionNumber != 0;
             ++pair) {
            if (pair->connectionNumber == connection) {
                mpelta = pair->mpeltaNumber;
                break;
            }
        }
    } else if (IsMPeltaAppId(appId)) {
        unsigned int value = 0;
        if (std::sscanf(appId + 5, "%8x", &value) != 1) {
            return false;
        }
        mpelta = value;
        connection = mpelta;
        for (const AppIdPair* pair = GetAppIdTable(); pair->mpeltaNumber != 0 || pair->connectionNumber != 0;
             ++pair) {
            if (pair->mpeltaNumber == mpelta) {
                connection = pair->connectionNumber;
                break;
            }
        }
    } else {
        return false;
    }
    std::snprintf(m_connection, sizeof(m_connection), "%u", connection);
    std::snprintf(m_mpelta, sizeof(m_mpelta), "Pelta%08X", mpelta);
    return true;
}
