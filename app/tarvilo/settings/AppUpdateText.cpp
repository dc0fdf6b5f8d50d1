#include "settings/AppUpdateText.h"

#include "data/settings/StorageFormat.h"

#include <QStringList>

namespace tarvilo {

std::optional<QString> AppUpdateText::status(const AppUpdateModel::State& state) {
    if (const auto* available = std::get_if<AppUpdateModel::Available>(&state)) {
        return qtTrId("update.status.available").arg(available->release.version);
    }
    if (std::holds_alternative<AppUpdateModel::UpToDate>(state)) {
        return qtTrId("update.status.upToDate");
    }
    if (std::holds_alternative<AppUpdateModel::Failed>(state)) {
        return qtTrId("update.status.failed");
    }
    return std::nullopt;
}

std::optional<QString> AppUpdateText::detail(const AppUpdateModel::State& state, const QString& installedVersion,
                                             const QString& locale) {
    if (std::holds_alternative<AppUpdateModel::UpToDate>(state) ||
        std::holds_alternative<AppUpdateModel::Failed>(state)) {
        return qtTrId("update.status.installed").arg(installedVersion);
    }
    const auto* available = std::get_if<AppUpdateModel::Available>(&state);
    if (!available) {
        return std::nullopt;
    }
    QStringList parts;
    if (available->release.size) {
        parts << StorageFormat::string(*available->release.size, locale);
    }
    if (available->release.notes) {
        if (const QString notes = available->release.notes->trimmed(); !notes.isEmpty()) {
            parts << notes;
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace tarvilo
