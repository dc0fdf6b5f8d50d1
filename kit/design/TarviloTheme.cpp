/*
 * Stores a theme as a dynamic property on a widget, and of() finds it by walking up the parents,
 * so the nearest widget that sets one wins. set() and clear() write the property and the palette
 * together, then call notifySubtree() to send an event and a repaint down the tree. A theme holds
 * just its id: colours are resolved from id and token at each call.
 */
#include "design/TarviloTheme.h"

#include "design/tokens/TarviloColor.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace tarvilo {

namespace {

constexpr const char* kThemeProperty = "tarviloTheme";

/// Tells `widget` and every descendant that follows it that its theme changed.
void notifySubtree(QWidget& widget) {
    // sendEvent() delivers synchronously and takes no ownership, so the event can live on the
    // stack. The property must already be updated, because handlers may call of() straight away.
    QEvent event(TarviloTheme::changedEventType());
    QCoreApplication::sendEvent(&widget, &event);
    widget.update();
    for (QObject* child : widget.children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // A child with its own theme is skipped along with everything below it, since those
        // widgets resolve to that theme and see no change.
        if (childWidget != nullptr && !TarviloTheme::isSetOn(*childWidget)) {
            notifySubtree(*childWidget);
        }
    }
}

} // namespace

// The constexpr constructor makes these three constant-initialized, so static initializers
// elsewhere can use them.
const TarviloTheme TarviloTheme::light{TarviloThemeID::light};
const TarviloTheme TarviloTheme::sepia{TarviloThemeID::sepia};
const TarviloTheme TarviloTheme::dark{TarviloThemeID::dark};

QColor TarviloTheme::color(TarviloColorToken token) const {
    return TarviloColor::fromHex(token.hex(id));
}

QString TarviloTheme::colorName(TarviloColorToken token) const {
    return color(token).name(QColor::HexRgb);
}

QColor TarviloTheme::color(TarviloBookmarkFolderToken folder) const {
    return color(folder.resolved(id));
}

QPalette TarviloTheme::palette() const {
    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, TarviloColorToken token) {
        // setColor() without a colour group writes the active, inactive and disabled groups alike,
        // so disabled widgets get the same colours.
        palette.setColor(role, color(token));
    };
    set(QPalette::Window, TarviloColorToken::paper);
    set(QPalette::WindowText, TarviloColorToken::text);
    set(QPalette::Base, TarviloColorToken::paperRaised);
    set(QPalette::AlternateBase, TarviloColorToken::cream);
    set(QPalette::Text, TarviloColorToken::text);
    set(QPalette::PlaceholderText, TarviloColorToken::textMuted);
    set(QPalette::Button, TarviloColorToken::paperRaised);
    set(QPalette::ButtonText, TarviloColorToken::text);
    set(QPalette::BrightText, TarviloColorToken::onToolbar);
    set(QPalette::Highlight, TarviloColorToken::sage);
    set(QPalette::HighlightedText, TarviloColorToken::onSage);
    set(QPalette::Link, TarviloColorToken::sageInk);
    set(QPalette::LinkVisited, TarviloColorToken::sageInk);
    set(QPalette::ToolTipBase, TarviloColorToken::toolbar);
    set(QPalette::ToolTipText, TarviloColorToken::onToolbar);
    set(QPalette::Light, TarviloColorToken::paperRaised);
    set(QPalette::Midlight, TarviloColorToken::borderSoft);
    set(QPalette::Mid, TarviloColorToken::border);
    set(QPalette::Dark, TarviloColorToken::textMuted);
    set(QPalette::Shadow, TarviloColorToken::toolbar);
    return palette;
}

TarviloTheme TarviloTheme::of(const QWidget* widget) {
    // The walk follows parentWidget() across window borders, so a dialog takes the theme of its
    // parent. A null `widget` skips the loop and gives light.
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant value = current->property(kThemeProperty);
        // Tests for validity, not for a non-zero value: light is stored as 0, and setting it
        // explicitly must still override a dark ancestor.
        if (value.isValid()) {
            return TarviloTheme(static_cast<TarviloThemeID::Value>(value.toInt()));
        }
    }
    return light;
}

void TarviloTheme::set(QWidget& widget, TarviloTheme theme) {
    // Must be worked out before the property is written. A first set() counts as a change even if
    // the inherited theme was the same: light set on a widget that already fell back to light
    // still notifies.
    const bool changed = !isSetOn(widget) || of(&widget) != theme;
    widget.setProperty(kThemeProperty, static_cast<int>(theme.id.index()));
    widget.setPalette(theme.palette());
    if (changed) {
        notifySubtree(widget);
    }
}

void TarviloTheme::clear(QWidget& widget) {
    if (!isSetOn(widget)) {
        return;
    }
    const TarviloTheme before = of(&widget);
    // An invalid QVariant removes the dynamic property, so isSetOn() turns false and of() moves on
    // to the ancestors.
    widget.setProperty(kThemeProperty, QVariant());
    // A default-constructed palette drops the widget's own colours and lets it inherit its
    // parent's again.
    widget.setPalette(QPalette());
    // Clearing dark under a dark ancestor leaves the effective theme as it was, so nothing is
    // sent.
    if (of(&widget) != before) {
        notifySubtree(widget);
    }
}

bool TarviloTheme::isSetOn(const QWidget& widget) {
    return widget.property(kThemeProperty).isValid();
}

QEvent::Type TarviloTheme::changedEventType() {
    // registerEventType() hands out a new number at each call, so the first result is kept for
    // senders and receivers to agree on.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace tarvilo
