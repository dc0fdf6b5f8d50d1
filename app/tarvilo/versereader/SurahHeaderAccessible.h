#pragma once

#include <QAccessibleWidget>

namespace tarvilo {

class SurahHeaderView;

/// The accessible face of a surah header: one heading named by the surah's Arabic name, described by its
/// detail line, with the action that opens the surah information while the header has one.
class SurahHeaderAccessible : public QAccessibleWidget {
public:
    explicit SurahHeaderAccessible(SurahHeaderView* header);

    /// Makes surah headers use this face (once per process).
    static void install();

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

} // namespace tarvilo
