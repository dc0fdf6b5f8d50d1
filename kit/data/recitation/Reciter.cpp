/*
 * Holds the fixed table of reciters, built once on first use, and searches it linearly by
 * identifier.
 */
#include "data/recitation/Reciter.h"

#include <QtGlobal>

namespace tarvilo {

QString Reciter::sourceFolderName() const {
    return QStringLiteral("recitation-") + id;
}

// The named accessors in the header index this table by position, so reordering or inserting
// entries changes which reciter they return, the default included. The table is static, so
// references into it stay valid across calls.
const std::vector<Reciter>& Reciter::all() {
    // The display texts live in the recitation catalogue under these keys.
    static const std::vector<Reciter> reciters{
        {QStringLiteral("qari-a-murattal"), QStringLiteral(QT_TRID_NOOP("reciter.qariA.name")),
         QStringLiteral(QT_TRID_NOOP("reciter.style.murattal"))},
        {QStringLiteral("qari-a-muallim"), QStringLiteral(QT_TRID_NOOP("reciter.qariA.name")),
         QStringLiteral(QT_TRID_NOOP("reciter.style.muallim"))},
        {QStringLiteral("qari-b-murattal"), QStringLiteral(QT_TRID_NOOP("reciter.qariB.name")),
         QStringLiteral(QT_TRID_NOOP("reciter.style.murattal"))},
        {QStringLiteral("qari-c-murattal"), QStringLiteral(QT_TRID_NOOP("reciter.qariC.name")),
         QStringLiteral(QT_TRID_NOOP("reciter.style.murattal"))},
    };
    return reciters;
}

// Returns a copy, so the caller's value is independent of the table.
std::optional<Reciter> Reciter::reciter(const QString& id) {
    for (const Reciter& candidate : all()) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace tarvilo
