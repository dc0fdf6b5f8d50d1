/*
 * Puts together the title and detail line of an option card from translated texts. A detail is a
 * description, and a status follows it after the separator when the edition or translation cannot
 * be used yet.
 */
#include "onboarding/OnboardingText.h"

namespace tarvilo {

QString OnboardingText::separator() {
    return QStringLiteral(" \u00B7 ");
}

QString OnboardingText::title(MushafEdition edition) {
    // Each id is written out in full so that Qt's translation tools can find it; a value matching
    // no case gives an empty title.
    switch (edition) {
    case MushafEdition::madinah1405:
        return qtTrId("onboarding.mushaf.madinah1405");
    case MushafEdition::madinah1441:
        return qtTrId("onboarding.mushaf.madinah1441");
    case MushafEdition::indopak15:
        return qtTrId("onboarding.mushaf.indopak15");
    }
    return {};
}

QString OnboardingText::detail(MushafEdition edition, bool isAvailable,
                               const std::optional<MushafDownloadOption>& download) {
    QString text;
    switch (edition) {
    case MushafEdition::madinah1405:
        text = qtTrId("onboarding.mushaf.madinah1405.detail");
        break;
    case MushafEdition::madinah1441:
        text = qtTrId("onboarding.mushaf.madinah1441.detail");
        break;
    case MushafEdition::indopak15:
        text = qtTrId("onboarding.mushaf.indopak15.detail");
        break;
    }
    if (isAvailable) {
        return text;
    }
    // With a download option the line reads "description · option's subtitle".
    return text + separator() + (download ? download->subtitle() : qtTrId("onboarding.option.unavailable"));
}

// The translation itself is not used: its type picks this overload, and the language text is the
// same for each one.
QString OnboardingText::detail(IndonesianTranslation, bool isInstalled) {
    const QString language = qtTrId("onboarding.translation.language");
    return isInstalled ? language : language + separator() + qtTrId("onboarding.translation.notInstalled");
}

} // namespace tarvilo
