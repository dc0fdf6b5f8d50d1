#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// The one error of every store: the database could not be opened, or any later failure.
struct SQLiteStoreError : std::exception {
    enum class Kind { open, statement };

    SQLiteStoreError(Kind kind, QString message, int resultCode = 0);

    static SQLiteStoreError open(QString message, int resultCode = 0) {
        return {Kind::open, std::move(message), resultCode};
    }
    static SQLiteStoreError statement(QString message, int resultCode = 0) {
        return {Kind::statement, std::move(message), resultCode};
    }

    Kind kind;
    QString message;
    /// The engine's primary result code behind the failure, or 0 when the failure is not the engine's (a
    /// refused schema object, a value a store cannot map). Not part of equality: the message tells the same.
    int resultCode = 0;

    /// True when the engine found the file itself damaged: "database disk image is malformed", "malformed
    /// database schema (...)" or "file is not a database".
    bool isDamagedFile() const;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const SQLiteStoreError& other) const {
        return kind == other.kind && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
