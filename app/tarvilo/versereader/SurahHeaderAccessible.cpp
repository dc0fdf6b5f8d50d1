/*
 * Gives surah headers their accessible face: a factory registered with Qt picks them out by class
 * name, and the resulting heading offers one action, which runs the header's own openInfo.
 */
#include "versereader/SurahHeaderAccessible.h"

#include "versereader/SurahHeaderView.h"

#include <mutex>

namespace tarvilo {

namespace {

QAccessibleInterface* surahHeaderInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("tarvilo::SurahHeaderView")) {
        if (auto* header = qobject_cast<SurahHeaderView*>(object)) {
            return new SurahHeaderAccessible(header);
        }
    }
    // Null tells Qt that this factory has nothing for the object, so it goes on looking elsewhere.
    return nullptr;
}

} // namespace

SurahHeaderAccessible::SurahHeaderAccessible(SurahHeaderView* header)
    : QAccessibleWidget(header, QAccessible::Heading) {}

void SurahHeaderAccessible::install() {
    static std::once_flag once;
    // Each header's constructor comes through here; calls after the first do nothing.
    std::call_once(once, [] { QAccessible::installFactory(&surahHeaderInterface); });
}

QStringList SurahHeaderAccessible::actionNames() const {
    if (!static_cast<const SurahHeaderView*>(widget())->opensInfo()) {
        return {};
    }
    return {qtTrId("surahinfo.open.action")};
}

void SurahHeaderAccessible::doAction(const QString& actionName) {
    auto* header = static_cast<SurahHeaderView*>(widget());
    // Other names are ignored.
    if (actionName == qtTrId("surahinfo.open.action")) {
        header->openInfo();
    }
}

} // namespace tarvilo
