#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tarvilo {

/// The three interface languages. The raw value is also the locale name that numbers, dates and formatted
/// texts of that language are written with.
class AppLanguage {
public:
    enum Value { indonesian, english, arabic };

    constexpr AppLanguage(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// "id", "en" or "ar".
    QString rawValue() const;
    /// The formatting locale of the language.
    QLocale locale() const { return QLocale(rawValue()); }

    /// The first of `preferred` (localization names, most preferred first) whose language code is "id", "en"
    /// or "ar"; English when none is. Pure.
    static AppLanguage resolve(const QStringList& preferred);
    /// The language of the interface in force: resolved from the catalogue the process installed.
    static AppLanguage current();

    /// The language code of a localization or locale name: the part before the first "-" or "_", in lower
    /// case, when it is two or three ASCII letters; otherwise the name itself.
    static QString languageCode(const QString& name);

private:
    Value value_;
};

} // namespace tarvilo
