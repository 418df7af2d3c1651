#pragma once
// TLS material made at test time: a certificate authority and a server certificate it signed for
// "localhost" and 127.0.0.1, written as PEM files into a folder. Nothing is kept in the repository.

#include <filesystem>

namespace Vexlings::Testing {

struct TestCertificates {
    std::filesystem::path AuthorityFile;   // the CA certificate the client trusts
    std::filesystem::path CertificateFile; // the server's certificate
    std::filesystem::path PrivateKeyFile;  // the server's key

    // Makes fresh keys and certificates in `folder` (created when missing); throws on failure.
    static TestCertificates Create(const std::filesystem::path& folder);
};

} // namespace Vexlings::Testing
