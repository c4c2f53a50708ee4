#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "devworld/TempDir.h"

namespace TestSupport {

// A certificate authority made at run time for loopback TLS servers: an EC P-256 key and a self-signed CA
// certificate, written as PEM to a temporary folder that clients name as their CA file. Nothing of it is
// checked in, and no client ever turns verification off: a test of an untrusted server uses a second
// authority that the client does not trust.
class TestCertificateAuthority {
public:
    struct Issued {
        std::string certificatePem;
        std::string keyPem;
    };

    TestCertificateAuthority();
    ~TestCertificateAuthority();
    TestCertificateAuthority(const TestCertificateAuthority&) = delete;
    TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

    // The authority most tests trust, made once per program run.
    static const TestCertificateAuthority& Shared();

    // The CA certificate's PEM file.
    const std::string& GetCaFile() const { return m_caFile; }
    const std::string& GetCaPem() const { return m_caPem; }
    // A server certificate for these names (IP addresses become IP entries), valid from a day ago for a
    // year. Issues for the same names are made once and reused.
    Issued IssueServerCertificate(const std::vector<std::string>& hosts = {"127.0.0.1", "localhost"}) const;

private:
    TempDir m_dir;
    std::string m_caFile;
    std::string m_caPem;
    std::string m_keyPem;
    mutable std::mutex m_mutex;
    mutable std::vector<std::pair<std::vector<std::string>, Issued>> m_issued;
};

} // namespace TestSupport
