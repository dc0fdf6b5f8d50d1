#pragma once

#include <QByteArray>
#include <exception>

namespace tarvilo {

/// The edition transport's own failure: the archive no longer exists at its address.
struct MushafDownloadTransportError : std::exception {
    enum class Kind { gone };

    static MushafDownloadTransportError gone(int status) {
        return MushafDownloadTransportError(Kind::gone, status);
    }

    Kind kind;
    /// The HTTP status that said the archive is gone (404 or 410).
    int status;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const MushafDownloadTransportError& other) const {
        return kind == other.kind && status == other.status;
    }

private:
    MushafDownloadTransportError(Kind kind, int status);
    QByteArray utf8_;
};

} // namespace tarvilo
