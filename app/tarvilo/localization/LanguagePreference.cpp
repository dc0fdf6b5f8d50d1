/*
 * Keeps the language override as a JSON array in the user defaults. Reading cuts the first entry
 * down to a language code and hands it to the raw-value parser, with each failed check ending in
 * the system choice; writing goes the other way, from the choice's language to a one-element
 * array.
 */
#include "localization/LanguagePreference.h"

#include "localization/AppLanguage.h"
#include "platform/QtUserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tarvilo {

const QString LanguagePreference::key = QStringLiteral("AppleLanguages");

LanguagePreference::LanguagePreference(std::shared_ptr<UserDefaults> defaults)
    : defaults_(std::move(defaults)) {}

LanguageChoice LanguagePreference::stored() const {
    if (!defaults_) {
        return LanguageChoice::system;
    }
    const std::optional<QByteArray> bytes = defaults_->data(key);
    // Checked before parsing, so an oversized value is never parsed; exactly 4096 bytes still
    // passes.
    if (!bytes || bytes->size() > maximumStoredSize) {
        return LanguageChoice::system;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        return LanguageChoice::system;
    }
    const QJsonArray list = document.array();
    // One entry that is not a string voids the whole list: ["ar", 5] reads as system although its
    // first entry is usable.
    for (const QJsonValue& entry : list) {
        if (!entry.isString()) {
            return LanguageChoice::system;
        }
    }
    if (list.isEmpty()) {
        return LanguageChoice::system;
    }
    const QString code = AppLanguage::languageCode(list.first().toString());
    const std::optional<LanguageChoice> choice = LanguageChoice::fromRawValue(code);
    if (!choice || *choice == LanguageChoice::system) {
        return LanguageChoice::system;
    }
    return *choice;
}

void LanguagePreference::store(LanguageChoice choice) const {
    if (!defaults_) {
        return;
    }
    const std::optional<QString> language = choice.language();
    if (!language) {
        defaults_->removeValue(key);
        return;
    }
    defaults_->setData(key, QJsonDocument(QJsonArray{*language}).toJson(QJsonDocument::Compact));
}

LanguageChoice LanguagePreference::atLaunch() {
    // The first call must come before any store(), or the value kept would be the newly stored
    // one.
    static const LanguageChoice choice = LanguagePreference(QtUserDefaults::standard()).stored();
    return choice;
}

} // namespace tarvilo
