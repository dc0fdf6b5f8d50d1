/*
 * Computes MD5 and SHA-256 through OpenSSL by feeding chunks of a file, or one block of memory,
 * into a running computation. A small class owns the OpenSSL context and turns each failed step
 * into an exception, so no digest comes from a computation that failed. Its calls have a fixed
 * order: construct, add any number of times, then take the result once.
 */
#include "data/storage/FileDigest.h"

#include <memory>
#include <new>
#include <openssl/evp.h>
#include <stdexcept>

namespace tarvilo {

namespace {

/// The implementation of an algorithm, fetched once per process: fetching it again for every file costs
/// a look-up under the library's locks.
const EVP_MD* method(FileDigest::Algorithm algorithm) {
    // Initialised once, even with several threads calling. A failed fetch is remembered as null,
    // so later requests for that algorithm throw as well. The objects are kept until the process
    // ends.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    const EVP_MD* chosen = algorithm == FileDigest::Algorithm::md5 ? md5 : sha256;
    if (chosen == nullptr) {
        throw std::runtime_error("digest algorithm not available");
    }
    return chosen;
}

/// One running digest computation.
class Digest {
public:
    explicit Digest(FileDigest::Algorithm algorithm) : context_(EVP_MD_CTX_new()) {
        if (!context_) {
            throw std::bad_alloc();
        }
        // If this throws, the context is still freed, because the member that owns it is already
        // constructed.
        check(EVP_DigestInit_ex(context_.get(), method(algorithm), nullptr));
    }

    void add(const char* data, qint64 size) {
        check(EVP_DigestUpdate(context_.get(), data, static_cast<size_t>(size)));
    }

    /// The digest in lower-case hexadecimal.
    QString result() {
        // Sized for the longest digest OpenSSL produces; the call below reports how many bytes
        // were really written.
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        check(EVP_DigestFinal_ex(context_.get(), bytes, &length));
        // fromRawData() does not copy, which works because toHex() builds its own array while the
        // buffer still exists. Each byte gives two digits, so 10 becomes "0a".
        return QString::fromLatin1(
            QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length))
                .toHex());
    }

private:
    struct Free {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };

    // OpenSSL's digest calls return 1 on success.
    static void check(int status) {
        if (status != 1) {
            throw std::runtime_error("digest computation failed");
        }
    }

    std::unique_ptr<EVP_MD_CTX, Free> context_;
};

} // namespace

QString FileDigest::of(const QString& path, Algorithm algorithm, qint64 maxBytes) {
    Digest digest(algorithm);
    // An exception from reading or from the digest leaves through here, before any result is
    // produced.
    RegularFile::stream(path, maxBytes, [&digest](const char* data, qint64 size) { digest.add(data, size); });
    return digest.result();
}

FileDigest::Both FileDigest::both(const QString& path, qint64 maxBytes) {
    Digest md5(Algorithm::md5);
    Digest sha256(Algorithm::sha256);
    // Each chunk goes to both computations, so the two digests describe the same bytes even if the
    // file changes between two separate reads.
    RegularFile::stream(path, maxBytes, [&](const char* data, qint64 size) {
        md5.add(data, size);
        sha256.add(data, size);
    });
    return {md5.result(), sha256.result()};
}

QString FileDigest::ofBytes(const QByteArray& bytes, Algorithm algorithm) {
    Digest digest(algorithm);
    digest.add(bytes.constData(), bytes.size());
    return digest.result();
}

} // namespace tarvilo
