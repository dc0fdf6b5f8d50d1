/*
 * Looks a key up in one catalogue file without installing that file, so a hit does not depend on
 * the interface language. The loader keeps each path's result in a process-wide map behind a
 * mutex, and the lookup turns to the installed translators only when the file gave no catalogue.
 */
#include "localization/ArabicHeaderCatalogue.h"

#include "platform/Localization.h"

#include <QFile>
#include <QTranslator>
#include <map>
#include <memory>
#include <mutex>

namespace tarvilo {

namespace {

/// The loaded catalogue at `path`, or null when it does not load; loaded at most once per path.
std::shared_ptr<const QTranslator> catalogue(const QString& path) {
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const QTranslator>> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = loaded.find(path); found != loaded.end()) {
        return found->second;
    }
    std::shared_ptr<QTranslator> translator;
    if (QFile::exists(path)) {
        translator = std::make_shared<QTranslator>();
        if (!translator->load(path)) {
            translator.reset();
        }
    }
    // A failed load is stored as null too, so a path that does not load at its first use is not
    // tried again while the process runs.
    loaded.emplace(path, translator);
    return translator;
}

} // namespace

QString ArabicHeaderCatalogue::defaultPath() {
    return Localization::cataloguePath(QStringLiteral("ar"));
}

QString ArabicHeaderCatalogue::text(const QString& key, const QString& cataloguePath) {
    const QByteArray id = key.toUtf8();
    if (const std::shared_ptr<const QTranslator> arabic = catalogue(cataloguePath)) {
        const QString text = arabic->translate(nullptr, id.constData());
        return text.isEmpty() ? key : text;
    }
    return qtTrId(id.constData());
}

} // namespace tarvilo
