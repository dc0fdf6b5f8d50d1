#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// Why a data location gave no mushaf store (besides the store's own SQLiteStoreError).
struct MushafDataLocationError : std::exception {
    enum class Kind {
        /// The edition is not installed at the location.
        notInstalled,
        /// The database opened but holds no pages.
        emptyStore,
        /// The manifest is there but the database is damaged; `damage` says how.
        damaged,
    };

    explicit MushafDataLocationError(Kind kind, QString damage = {})
        : kind(kind), damage(std::move(damage)), utf8_(describe(this->kind, this->damage)) {}
    static MushafDataLocationError notInstalled() { return MushafDataLocationError(Kind::notInstalled); }
    static MushafDataLocationError emptyStore() { return MushafDataLocationError(Kind::emptyStore); }
    static MushafDataLocationError damaged(QString damage) {
        return MushafDataLocationError(Kind::damaged, std::move(damage));
    }

    Kind kind;
    QString damage;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const MushafDataLocationError& other) const {
        return kind == other.kind && damage == other.damage;
    }

private:
    static QByteArray describe(Kind kind, const QString& damage) {
        switch (kind) {
        case Kind::notInstalled:
            return "mushaf data not installed";
        case Kind::emptyStore:
            return "mushaf store has no pages";
        case Kind::damaged:
            break;
        }
        return "mushaf data damaged: " + damage.toUtf8();
    }

    QByteArray utf8_;
};

} // namespace tarvilo
