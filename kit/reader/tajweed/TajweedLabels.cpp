/*
 * Maps groups and rule classes to translation ids through constant tables indexed by ordinal. The
 * functions return the id, not the translated text: QT_TRID_NOOP only marks a literal for
 * extraction, and the caller passes it to qtTrId().
 */
#include "reader/tajweed/TajweedLabels.h"

#include <QtGlobal>
#include <array>

namespace tarvilo {

namespace {

// Indexed by the case ordinal.
constexpr std::array<const char*, 10> kGroupKeys{
    QT_TRID_NOOP("tajweed.group.izhar"),   QT_TRID_NOOP("tajweed.group.idgham"),
    QT_TRID_NOOP("tajweed.group.ikhfa"),   QT_TRID_NOOP("tajweed.group.iqlab"),
    QT_TRID_NOOP("tajweed.group.mim"),     QT_TRID_NOOP("tajweed.group.ghunnah"),
    QT_TRID_NOOP("tajweed.group.mad"),     QT_TRID_NOOP("tajweed.group.qalqalah"),
    QT_TRID_NOOP("tajweed.group.alifLam"), QT_TRID_NOOP("tajweed.group.lainnya"),
};

// Entries must follow the ordinals of the classes, since nothing else ties a key to its class. A
// surplus entry does not compile, but a missing one does and leaves a null pointer at the end.
constexpr std::array<const char*, TajweedSourceClasses::count> kRuleKeys{
    QT_TRID_NOOP("tajweed.rule.ikhafa"),
    QT_TRID_NOOP("tajweed.rule.iqlab"),
    QT_TRID_NOOP("tajweed.rule.idghamGhunnah"),
    QT_TRID_NOOP("tajweed.rule.idghamWoGhunnah"),
    QT_TRID_NOOP("tajweed.rule.idghamMutajanisayn"),
    QT_TRID_NOOP("tajweed.rule.idghamMutaqaribayn"),
    QT_TRID_NOOP("tajweed.rule.ikhafaShafawi"),
    QT_TRID_NOOP("tajweed.rule.idghamShafawi"),
    QT_TRID_NOOP("tajweed.rule.ghunnah"),
    QT_TRID_NOOP("tajweed.rule.qalaqah"),
    QT_TRID_NOOP("tajweed.rule.maddaNormal"),
    QT_TRID_NOOP("tajweed.rule.maddaObligatoryMottasel"),
    QT_TRID_NOOP("tajweed.rule.maddaObligatoryMonfasel"),
    QT_TRID_NOOP("tajweed.rule.maddaNecessary"),
    QT_TRID_NOOP("tajweed.rule.maddaPermissible"),
    QT_TRID_NOOP("tajweed.rule.laamShamsiyah"),
    QT_TRID_NOOP("tajweed.rule.hamWasl"),
    QT_TRID_NOOP("tajweed.rule.slnt"),
};

} // namespace

const char* TajweedLabels::groupKey(TajweedGroup group) {
    // The index is not checked, so the ordinal must be below 10.
    return kGroupKeys[ordinal(group)];
}

const char* TajweedLabels::ruleKey(TajweedSourceClass sourceClass) {
    return kRuleKeys[ordinal(sourceClass)];
}

const char* TajweedLabels::legendKey() {
    return QT_TRID_NOOP("aa.tajweed.legend");
}

} // namespace tarvilo
