#pragma once

#include <cstdint>

// The two forms of an app id: the connection app id (up to ten decimal digits) and the messenger-app id
// ("Pelta" and eight upper-case hex digits). A table names the applications whose two numbers differ.
class CQXAppidConvert {
public:
    struct AppIdPair {
        std::uint32_t mpeltaNumber;
        std::uint32_t connectionNumber;
    };

    // Both forms from either; false (both forms empty) for a text of neither form, and for a connection id
    // above 4,294,967,295.
    bool InitWithAppId(const char* appId);
    static bool IsConnectionAppId(const char* appId);
    static bool IsMPeltaAppId(const char* appId);

    const char* GetConnectionAppId() const { return m_connection; }
    const char* GetMPeltaAppId() const { return m_mpelta; }
    // The pairs, ended by a pair of zeros.
    static const AppIdPair* GetAppIdTable();

private:
    char m_connection[12] = {};
    char m_mpelta[14] = {};
};
