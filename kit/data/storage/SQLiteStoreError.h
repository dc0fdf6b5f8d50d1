#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// The one error of every store: the database could not be opened, or any later failure.
struct SQLiteStoreError : std::exception {
    enum class Kind { open, statement };

    SQLiteStoreError(Kind kind, QString message);

    static SQLiteStoreError open(QString message) { return {Kind::open, std::move(message)}; }
    static SQLiteStoreError statement(QString message) { return {Kind::statement, std::move(message)}; }

    Kind kind;
    QString message;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const SQLiteStoreError& other) const {
        return kind == other.kind && message == other.message;
    }

private:
    QByteArray utf8_;
};

} // namespace tarvilo
