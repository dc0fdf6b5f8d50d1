#pragma once

#include "design/components/TarviloChip.h"

namespace tarvilo {

/// One action of an ayah row's action row: its title in a capsule padded 12 by 6. The prominent one (share)
/// is set in the "label" style, "on-yellow" on "yellow"; the others in the "caption" style, "text" on
/// "paper-raised" with a 1-point "border" edge. A disabled button is drawn at half opacity.
class AyahRowActionButton : public TarviloChip {
    Q_OBJECT
public:
    static constexpr qreal verticalPadding = 6;

    AyahRowActionButton(const QString& id, const QString& title, bool isProminent, QWidget* parent = nullptr);

    /// The action's raw value.
    const QString& id() const { return id_; }
    bool isProminent() const { return prominent_; }
    void setTitle(const QString& title);

protected:
    Look look() const override;

private:
    QString id_;
    bool prominent_;
};

} // namespace tarvilo
