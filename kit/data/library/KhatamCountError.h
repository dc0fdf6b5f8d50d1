#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace tarvilo {

/// A khatam count the library will not store: the stored count does not read as a number of completed
/// khatams (text that is no number, or a number outside 0 ... `maxKhatamCount`), so completing a khatam on it
/// would replace it; or a count given to be stored lies outside that range. Nothing was written when it is
/// thrown. Unlike an engine failure it does not go away by trying again.
struct KhatamCountError : std::exception {
    enum class Kind { unreadable, outOfRange };

    static KhatamCountError unreadable(QString stored) { return {Kind::unreadable, std::move(stored)}; }
    static KhatamCountError outOfRange(qint64 count) { return {Kind::outOfRange, QString::number(count)}; }

    Kind kind;
    /// The stored text, or the count that was given.
    QString value;

    const char* what() const noexcept override { return utf8_.constData(); }
    bool operator==(const KhatamCountError& other) const {
        return kind == other.kind && value == other.value;
    }

private:
    KhatamCountError(Kind kind, QString value);

    QByteArray utf8_;
};

} // namespace tarvilo
