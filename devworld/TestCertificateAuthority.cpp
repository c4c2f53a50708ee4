/*
 * Creates a certificate authority for tests and signs server certificates with it. The constructor
 * makes a P-256 key and a self-signed root, keeps both as PEM text and writes the root to ca.pem
 * in its temporary folder. IssueServerCertificate parses that text again, signs a certificate for
 * a fresh key and remembers the result by host list. The helpers hand keys and certificates around
 * in unique_ptr, so a throw on the way frees them.
 */
#include "devworld/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <memory>
#include <stdexcept>

namespace TestSupport {

namespace {

struct CaKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CaCertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using CaKey = std::unique_ptr<EVP_PKEY, CaKeyFree>;
using CaCert = std::unique_ptr<X509, CaCertFree>;

// Shared by all authorities in the process, whose mutexes are separate, hence atomic.
std::atomic<long> g_caSerial{1};

CaKey CaNewKey() {
    CaKey key(EVP_EC_gen("P-256"));
    if (!key) {
        throw std::runtime_error("test CA: no key");
    }
    return key;
}

std::string CaKeyPem(EVP_PKEY* key) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The data pointer refers to the BIO's own buffer, so the text is copied out before BIO_free.
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

std::string CaCertPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

CaKey CaReadKey(const std::string& pem) {
    // The BIO reads pem's memory without copying it, so pem must stay alive until BIO_free.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    CaKey key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return key;
}

CaCert CaReadCert(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    CaCert cert(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    return cert;
}

// The subject's public key must be set before this is called, as "hash" is computed from it. The
// issuer supplies the key id that "keyid" copies; a root passes itself as issuer.
void CaAddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        throw std::runtime_error("test CA: bad extension");
    }
    // Adds a copy at the end of the list, so the extension made here is still ours to free.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

CaCert CaNewCert(EVP_PKEY* subjectKey, const std::string& commonName) {
    CaCert cert(X509_new());
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), g_caSerial++);
    // Valid from a day ago, so a peer whose clock runs a few hours behind still accepts it, until
    // 365 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400L);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 86400L);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

} // namespace

TestCertificateAuthority::TestCertificateAuthority() {
    CaKey key = CaNewKey();
    // The name is built before CaNewCert raises the counter: if this is the first certificate,
    // both the number in the name and the serial are 1.
    CaCert cert = CaNewCert(key.get(), "Kelvarin Test CA " + std::to_string(g_caSerial));
    X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
    CaAddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    CaAddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // Server certificates rely on this: their "keyid:always" extension fails when the issuer has
    // no key identifier.
    CaAddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash");
    // Signing comes last, because the signature covers the names and extensions set above.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("test CA: cannot sign");
    }
    m_keyPem = CaKeyPem(key.get());
    m_caPem = CaCertPem(cert.get());
    m_caFile = m_dir.Write("ca.pem", m_caPem);
}

TestCertificateAuthority::~TestCertificateAuthority() = default;

const TestCertificateAuthority& TestCertificateAuthority::Shared() {
    static TestCertificateAuthority authority;
    return authority;
}

TestCertificateAuthority::Issued
TestCertificateAuthority::IssueServerCertificate(const std::vector<std::string>& hosts) const {
    // Covers the search and the insert together, so two threads asking for the same hosts get one
    // certificate.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [names, issued] : m_issued) {
        // Order counts: the same hosts listed in another order get a certificate of their own.
        if (names == hosts) {
            return issued;
        }
    }
    CaKey caKey = CaReadKey(m_keyPem);
    CaCert caCert = CaReadCert(m_caPem);
    CaKey key = CaNewKey();
    // The first host becomes the common name. An empty list gives "server" and no alternative
    // names.
    CaCert cert = CaNewCert(key.get(), hosts.empty() ? std::string("server") : hosts.front());
    X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert.get()));
    std::string alternatives;
    for (const std::string& host : hosts) {
        // 16 bytes hold an IPv6 address; an IPv4 one fills 4. Only the parse result is used.
        unsigned char address[16];
        const bool isAddress =
            inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
        // Hosts localhost and example give "DNS:localhost,DNS:example". Literal addresses need the
        // IP: kind, since clients look for them there and not among DNS names.
        alternatives += (alternatives.empty() ? "" : ",") + std::string(isAddress ? "IP:" : "DNS:") + host;
    }
    CaAddExtension(cert.get(), caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    CaAddExtension(cert.get(), caCert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    CaAddExtension(cert.get(), caCert.get(), NID_ext_key_usage, "serverAuth");
    CaAddExtension(cert.get(), caCert.get(), NID_authority_key_identifier, "keyid:always");
    if (!alternatives.empty()) {
        CaAddExtension(cert.get(), caCert.get(), NID_subject_alt_name, alternatives.c_str());
    }
    if (X509_sign(cert.get(), caKey.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("test CA: cannot sign");
    }
    Issued issued{CaCertPem(cert.get()), CaKeyPem(key.get())};
    // Stored only after signing succeeded, so a throw leaves no entry and the next call tries
    // again.
    m_issued.emplace_back(hosts, issued);
    return issued;
}

} // namespace TestSupport
