#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <exception>

namespace tarvilo {

/// The failure of converting legacy page progress into read ayahs: a legacy page for which the caller's
/// page map holds no ayahs. Nothing was written when it is thrown.
struct LibraryMigrationError : std::exception {
    enum class Kind { unmappedPage };

    static LibraryMigrationError unmappedPage(qint64 page) {
        return LibraryMigrationError(Kind::unmappedPage, page);
    }

    Kind kind;
    qint64 page;

    /// "halaman lama tanpa ayat: <page>".
    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const LibraryMigrationError& other) const {
        return kind == other.kind && page == other.page;
    }

private:
    LibraryMigrationError(Kind kind, qint64 page);

    QByteArray utf8_;
};

} // namespace tarvilo
