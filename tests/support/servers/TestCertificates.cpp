/*
 * Makes a small certificate chain with OpenSSL: a self-signed authority, and a server certificate
 * for localhost signed by it, written as PEM files. Each certificate goes through the same steps:
 * key, basic fields, issuer name, extensions, signature. The authority must be finished first,
 * because the server certificate takes its name and key identifier from it. Any step passed to
 * Check throws when it fails.
 */
#include "tests/support/servers/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Vexlings::Testing {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("Test certificates: ") + what + " failed");
}

Key NewKey() {
    // The deleter is not called for a null pointer, so a failed generation can be checked after
    // the key is wrapped.
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The context tells OpenSSL which certificates a value refers to: "hash" is computed from the
    // subject's public key, "keyid" is copied from the issuer.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    Check(extension != nullptr, "an extension");
    // The certificate takes a copy, at the end of its list, so the extension is still freed here.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Leaves the issuer name empty and the certificate unsigned; the caller adds both. The serials
// must differ between certificates of one issuer, hence 1 and 2 below.
Certificate NewCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    Certificate certificate(X509_new(), &X509_free);
    Check(certificate != nullptr, "certificate creation");
    // Versions count from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from an hour ago, so that a slightly slow clock does not reject it, until 48 hours
    // from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 2L * 24 * 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Vexlings tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    return certificate;
}

void Write(const std::filesystem::path& path, const std::function<int(FILE*)>& write) {
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, "opening a PEM file");
    const int ok = write(file);
    // Closed before the result is checked, so a failed write does not leave the file open.
    std::fclose(file);
    Check(ok == 1, "writing a PEM file");
}

} // namespace

TestCertificates TestCertificates::Create(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const Key authorityKey = NewKey();
    const Certificate authority = NewCertificate(authorityKey.get(), "Vexlings Test CA", 1);
    // Issuer and subject are the same name, which makes this the root of the chain.
    X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
    AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server certificate's "keyid" below is read from this identifier, so it has to be here
    // first.
    AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all fields and extensions; a later change
    // would break it. The result is the signature's size, or zero on failure.
    Check(X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the authority");

    const Key serverKey = NewKey();
    const Certificate server = NewCertificate(serverKey.get(), "localhost", 2);
    // Must equal the authority's subject, or a client cannot link the two certificates.
    X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get()));
    AddExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), authority.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), authority.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    AddExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid");
    // Signed with the authority's key, not the server's own. That key is never written out, so
    // nothing more can be signed after this function returns.
    Check(X509_sign(server.get(), authorityKey.get(), EVP_sha256()) > 0, "signing the server certificate");

    TestCertificates files{folder / "ca.pem", folder / "server.pem", folder / "server.key"};
    Write(files.AuthorityFile, [&](FILE* f) { return PEM_write_X509(f, authority.get()); });
    Write(files.CertificateFile, [&](FILE* f) { return PEM_write_X509(f, server.get()); });
    // No cipher and no passphrase are given, so the key is stored unencrypted and loads without a
    // prompt.
    Write(files.PrivateKeyFile,
          [&](FILE* f) { return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    std::filesystem::permissions(files.PrivateKeyFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return files;
}

} // namespace Vexlings::Testing
