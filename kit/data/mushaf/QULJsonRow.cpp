#include "data/mushaf/QULJsonRow.h"

#include "data/mushaf/VarozaVmportError.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace tarvilo {

namespace {

[[noreturn]] void failFile(const QString& fileName, const QString& error) {
    throw VarozaVmportError::malformed(fileName + QStringLiteral(": ") + error);
}

// A JSON number that is a whole number representable in 64 bits (1, -3, 2.0, 1e3; not 1.5 or 1e30).
std::optional<qint64> wholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const qint64 first = value.toInteger(0);
    if (first != value.toInteger(1)) {
        return std::nullopt;
    }
    return first;
}

} // namespace

QULJsonRow::QULJsonRow(QString fileName, QString key, QJsonObject object)
    : fileName_(std::move(fileName)), key_(std::move(key)), object_(std::move(object)) {}

std::vector<QULJsonRow> QULJsonRow::readFile(const QString& path) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        throw VarozaVmportError::unreadableFile(fileName);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw VarozaVmportError::unreadableFile(fileName);
    }
    file.close();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        failFile(fileName, parseError.errorString() + QStringLiteral(" (offset %1)").arg(parseError.offset));
    }
    if (!document.isObject()) {
        failFile(fileName, QStringLiteral("isi berkas bukan objek JSON"));
    }
    const QJsonObject rows = document.object();
    std::vector<QULJsonRow> result;
    result.reserve(static_cast<std::size_t>(rows.size()));
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (!value.isObject()) {
            failFile(fileName, QStringLiteral("baris \"%1\" bukan objek").arg(it.key()));
        }
        result.emplace_back(fileName, it.key(), value.toObject());
    }
    return result;
}

qint64 QULJsonRow::integer(const QString& member) const {
    const std::optional<qint64> number = wholeNumber(required(member));
    if (!number) {
        fail(member, QStringLiteral("bukan bilangan bulat"));
    }
    return *number;
}

std::optional<qint64> QULJsonRow::optionalInteger(const QString& member) const {
    const QJsonValue value = object_.value(member);
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    const std::optional<qint64> number = wholeNumber(value);
    if (!number) {
        fail(member, QStringLiteral("bukan bilangan bulat"));
    }
    return number;
}

QString QULJsonRow::string(const QString& member) const {
    const QJsonValue value = required(member);
    if (!value.isString()) {
        fail(member, QStringLiteral("bukan teks"));
    }
    return value.toString();
}

bool QULJsonRow::boolean(const QString& member) const {
    const QJsonValue value = required(member);
    if (!value.isBool()) {
        fail(member, QStringLiteral("bukan boolean"));
    }
    return value.toBool();
}

std::vector<std::pair<QString, QString>> QULJsonRow::stringMap(const QString& member) const {
    const QJsonValue value = required(member);
    if (!value.isObject()) {
        fail(member, QStringLiteral("bukan objek"));
    }
    const QJsonObject object = value.toObject();
    std::vector<std::pair<QString, QString>> pairs;
    pairs.reserve(static_cast<std::size_t>(object.size()));
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isString()) {
            fail(member + QLatin1Char('.') + it.key(), QStringLiteral("bukan teks"));
        }
        pairs.emplace_back(it.key(), it.value().toString());
    }
    return pairs;
}

QJsonValue QULJsonRow::required(const QString& member) const {
    const QJsonValue value = object_.value(member);
    if (value.isUndefined()) {
        fail(member, QStringLiteral("tidak ada"));
    }
    if (value.isNull()) {
        fail(member, QStringLiteral("bernilai null"));
    }
    return value;
}

void QULJsonRow::fail(const QString& member, const QString& problem) const {
    failFile(fileName_, QStringLiteral("baris \"%1\", \"%2\" %3").arg(key_, member, problem));
}

} // namespace tarvilo
