#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>
#include <vector>

namespace tarvilo {

/// One of the built-in reciters. `id` names the reciter everywhere: rows of the timing store, audio folders,
/// the reading preferences. `nameKey` and `styleKey` are catalogue keys of the display texts.
struct Reciter {
    QString id;
    QString nameKey;
    QString styleKey;

    bool operator==(const Reciter&) const = default;

    /// The folder of the reciter's timing export: "recitation-" + id.
    QString sourceFolderName() const;

    /// The four reciters in display order; the first is the default.
    static const std::vector<Reciter>& all();
    static const Reciter& defaultReciter() { return qariAMurattal(); }
    static const Reciter& qariAMurattal() { return all()[0]; }
    static const Reciter& qariAMuallim() { return all()[1]; }
    static const Reciter& qariBMurattal() { return all()[2]; }
    static const Reciter& qariCMurattal() { return all()[3]; }

    /// The built-in reciter with exactly this identifier (case-sensitive), else none.
    static std::optional<Reciter> reciter(const QString& id);
};

inline size_t qHash(const Reciter& reciter, size_t seed = 0) noexcept {
    return qHashMulti(seed, reciter.id, reciter.nameKey, reciter.styleKey);
}

} // namespace tarvilo
