#include "settings/AboutSettingsView.h"

#include "data/mushaf/MushafDataLicenses.h"
#include "data/translation/IndonesianTranslation.h"
#include "data/translation/InstalledTranslation.h"
#include "design/TarviloFontLicenses.h"
#include "design/components/TarviloLabel.h"
#include "settings/AboutProductMark.h"
#include "settings/AppUpdateSettingsCard.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsLink.h"

#include <QVBoxLayout>

#ifndef TARVILO_HOME_URL
#define TARVILO_HOME_URL ""
#endif
#ifndef TARVILO_QURANENC_URL
#define TARVILO_QURANENC_URL ""
#endif

namespace tarvilo {

namespace {

const QString kAboutSeparator = QStringLiteral(" \u00B7 ");

/// A link titled with its address's host, when the text is a web address.
std::optional<AboutSettingsView::Link> hostLink(const QString& text) {
    const std::optional<QUrl> url = SettingsLink::address(text);
    if (!url) {
        return std::nullopt;
    }
    return AboutSettingsView::Link{*url, url->host()};
}

/// A credits card: its title, then the rest in the caption style and the muted colour.
SettingsCard* creditsCard(const QString& title) {
    auto* card = new SettingsCard;
    card->content()->addWidget(new TarviloLabel(title, TarviloTextStyle::bodyStrong, TarviloColorToken::text));
    return card;
}

TarviloLabel* aboutCaption(const QString& text) {
    return new TarviloLabel(text, TarviloTextStyle::caption, TarviloColorToken::textMuted);
}

} // namespace

AboutSettingsView::Sources AboutSettingsView::Sources::builtIn() {
    return {QStringLiteral(TARVILO_HOME_URL), QStringLiteral(TARVILO_QURANENC_URL), MushafDataLicenses::qul().url,
            TarviloFontLicenses::all()};
}

AboutSettingsView::Scene AboutSettingsView::scene(const QString& version, const Sources& sources) {
    Scene scene;
    if (!version.isEmpty()) {
        scene.versionLine = qtTrId("about.version").arg(version);
    }
    scene.home = hostLink(sources.homeURL);
    scene.qul = hostLink(sources.qulURL);
    for (const IndonesianTranslation translation : IndonesianTranslation::allCases()) {
        scene.translationLines.push_back(translation.shortName() + kAboutSeparator + quranEncSourceName);
    }
    if (const std::optional<QUrl> url = SettingsLink::address(sources.quranEncURL)) {
        scene.quranEnc = Link{*url, QString(quranEncSourceName)};
    }
    for (const TarviloFontLicense& font : sources.fonts) {
        FontEntry entry{font.family, font.copyright,
                        font.licenseName + QStringLiteral(" (") + font.licenseFile + QLatin1Char(')'), std::nullopt};
        if (const std::optional<QUrl> url = SettingsLink::address(font.sourceURL)) {
            entry.source = Link{*url, qtTrId("about.fonts.source")};
        }
        scene.fonts.push_back(entry);
    }
    return scene;
}

AboutSettingsView::AboutSettingsView(AppUpdateModel* appUpdates, QString version, UrlOpener& opener,
                                     Sources sources, QWidget* parent)
    : QWidget(parent), scene_(scene(version, sources)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(blockSpacing);

    // Who the application is.
    auto* identity = new QVBoxLayout;
    identity->setSpacing(identitySpacing);
    identity->addWidget(new AboutProductMark, 0, Qt::AlignHCenter);
    auto* title = new TarviloLabel(qtTrId("about.title"), TarviloTextStyle::wordmark, TarviloColorToken::text);
    title->setAlignment(Qt::AlignHCenter);
    identity->addWidget(title);
    if (scene_.versionLine) {
        TarviloLabel* line = aboutCaption(*scene_.versionLine);
        line->setAlignment(Qt::AlignHCenter);
        identity->addWidget(line);
    }
    if (scene_.home) {
        identity->addWidget(new SettingsLink(scene_.home->url, scene_.home->title, opener, TarviloTextStyle::bodyStrong),
                            0, Qt::AlignHCenter);
    }
    auto* tagline = new TarviloLabel(qtTrId("about.tagline"), TarviloTextStyle::body, TarviloColorToken::textMuted);
    tagline->setAlignment(Qt::AlignHCenter);
    identity->addWidget(tagline);
    column->addLayout(identity);

    updateCard_ = new AppUpdateSettingsCard(appUpdates, version, opener);
    column->addWidget(updateCard_);

    // The Quranic Universal Library.
    SettingsCard* qul = creditsCard(qtTrId("about.qul.title"));
    for (const char* key : {QT_TRID_NOOP("about.qul.body"), QT_TRID_NOOP("about.qul.download"),
                            QT_TRID_NOOP("about.qul.status")}) {
        qul->content()->addWidget(aboutCaption(qtTrId(key)));
    }
    if (scene_.qul) {
        qul->content()->addWidget(new SettingsLink(scene_.qul->url, scene_.qul->title, opener), 0, Qt::AlignLeading);
    }
    column->addWidget(qul);

    // The translation service.
    SettingsCard* quranEnc = creditsCard(qtTrId("about.quranenc.title"));
    quranEnc->content()->addWidget(aboutCaption(qtTrId("about.quranenc.body")));
    for (const QString& line : scene_.translationLines) {
        quranEnc->content()->addWidget(aboutCaption(line));
    }
    if (scene_.quranEnc) {
        quranEnc->content()->addWidget(new SettingsLink(scene_.quranEnc->url, scene_.quranEnc->title, opener), 0,
                                       Qt::AlignLeading);
    }
    column->addWidget(quranEnc);

    // The shipped fonts.
    SettingsCard* fonts = creditsCard(qtTrId("about.fonts.title"));
    fonts->content()->addWidget(aboutCaption(qtTrId("about.fonts.body")));
    for (const FontEntry& font : scene_.fonts) {
        auto* entry = new QVBoxLayout;
        entry->setContentsMargins(0, fontEntryInset, 0, 0);
        entry->setSpacing(fontEntrySpacing);
        entry->addWidget(new TarviloLabel(font.family, TarviloTextStyle::label, TarviloColorToken::text));
        entry->addWidget(aboutCaption(font.copyright));
        entry->addWidget(aboutCaption(font.license));
        if (font.source) {
            entry->addWidget(new SettingsLink(font.source->url, font.source->title, opener), 0, Qt::AlignLeading);
        }
        fonts->content()->addLayout(entry);
    }
    column->addWidget(fonts);
}

} // namespace tarvilo
