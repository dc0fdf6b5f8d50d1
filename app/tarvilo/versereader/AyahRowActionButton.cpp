/*
 * Draws one action of a selected row as a chip, its text style and colours chosen by whether it is
 * prominent.
 */
#include "versereader/AyahRowActionButton.h"

namespace tarvilo {

AyahRowActionButton::AyahRowActionButton(const QString& id, const QString& title, bool isProminent,
                                         QWidget* parent)
    : TarviloChip(Plain{}, title, verticalPadding, TarviloColorToken::paperRaised, parent), id_(id),
      prominent_(isProminent) {}

void AyahRowActionButton::setTitle(const QString& title) {
    // The row sets titles on every update of its inputs; an unchanged title asks for no new
    // geometry.
    if (title != text()) {
        setText(title);
        setAccessibleName(title);
        updateGeometry();
    }
}

TarviloChip::Look AyahRowActionButton::look() const {
    if (prominent_) {
        return {TarviloTextStyle::label, TarviloColorToken::onYellow, TarviloColorToken::yellow,
                std::nullopt};
    }
    return {TarviloTextStyle::caption, TarviloColorToken::text, TarviloColorToken::paperRaised,
            TarviloColorToken::border};
}

} // namespace tarvilo
