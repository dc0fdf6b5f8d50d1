#pragma once

#include "design/components/TarviloLabel.h"

namespace tarvilo {

/// A small label for a version or the not-installed mark: the text in the caption style and the sage ink
/// colour, inset by 8 at the sides and 4 above and below, on a capsule of the soft sage colour.
class VersionBadge : public TarviloLabel {
    Q_OBJECT

public:
    static constexpr int horizontalInset = 8;
    static constexpr int verticalInset = 4;

    explicit VersionBadge(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvilo
