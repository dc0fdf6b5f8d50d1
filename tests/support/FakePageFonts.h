#pragma once

#include "reader/mushaf/MushafPageFontProvider.h"
#include "reader/mushaf/MushafPageFontRegistry.h"
#include "support/FakeFontRegistrar.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <set>

namespace tarvilo::test {

/// Page fonts that only a fake registrar understands: a file per page of `pages` in a temporary folder,
/// each registering as "FakePage<page>". Registries made here count their holds and registrations like the
/// real one; pages without a file have no font name.
class FakePageFonts {
public:
    explicit FakePageFonts(std::set<qint64> pages) : pages_(std::move(pages)) {
        for (const qint64 page : pages_) {
            const QByteArray bytes = "fake-page-font-" + QByteArray::number(page);
            QFile file(path(page));
            if (file.open(QIODevice::WriteOnly)) {
                file.write(bytes);
            }
            registrar.fontFamiliesByData.insert(bytes, {fontName(page)});
        }
    }

    static QString fontName(qint64 page) { return QStringLiteral("FakePage%1").arg(page); }

    /// A new registry of these fonts (page 1 not pinned).
    std::shared_ptr<MushafPageFontRegistry> registry(qint64 capacity = 6) {
        return std::make_shared<MushafPageFontRegistry>(std::make_shared<Provider>(this), capacity,
                                                        std::set<qint64>{}, registrar);
    }

    FakeFontRegistrar registrar;

private:
    struct Provider : MushafPageFontProvider {
        explicit Provider(const FakePageFonts* fonts) : fonts_(fonts) {}
        std::optional<QString> fontURL(qint64 page) const override {
            if (!fonts_->pages_.contains(page)) {
                return std::nullopt;
            }
            return fonts_->path(page);
        }
        const FakePageFonts* fonts_;
    };

    QString path(qint64 page) const { return folder_.filePath(QStringLiteral("page-%1.ttf").arg(page)); }

    QTemporaryDir folder_;
    std::set<qint64> pages_;
};

} // namespace tarvilo::test
