#pragma once

#include "design/TarviloThemeID.h"
#include "design/tokens/TarviloBookmarkFolderToken.h"
#include "design/tokens/TarviloColorToken.h"

#include <QColor>
#include <QEvent>
#include <QPalette>

class QWidget;

namespace tarvilo {

/// The theme a widget subtree is drawn in.
///
/// A widget finds its theme with `TarviloTheme::of(this)`: the theme set on the widget itself or on its
/// nearest ancestor, light when none sets one. `TarviloTheme::set(widget, theme)` gives a subtree its theme
/// and its palette, then sends `changedEventType()` to every widget of the subtree that follows it and
/// schedules their repaint.
class TarviloTheme {
public:
    TarviloThemeID id;

    constexpr TarviloTheme(TarviloThemeID themeId = TarviloThemeID::light) : id(themeId) {}
    bool operator==(const TarviloTheme&) const = default;

    static const TarviloTheme light;
    static const TarviloTheme sepia;
    static const TarviloTheme dark;

    /// The opaque sRGB colour of `token` in this theme.
    QColor color(TarviloColorToken token) const;
    /// The colour of `token` as "#rrggbb", for style sheets.
    QString colorName(TarviloColorToken token) const;
    /// The colour of the token the folder name resolves to in this theme.
    QColor color(TarviloBookmarkFolderToken folder) const;

    TarviloColorScheme colorScheme() const { return id.colorScheme(); }
    /// The palette of a subtree in this theme (window, text, base, button and highlight roles from tokens).
    QPalette palette() const;

    /// The theme of `widget`: set on it or on its nearest ancestor; light when none is set.
    static TarviloTheme of(const QWidget* widget);
    /// Sets the theme of `widget` and its subtree (except subtrees that set their own), with its palette.
    static void set(QWidget& widget, TarviloTheme theme);
    /// Removes the theme set on `widget`, which then follows its ancestors again.
    static void clear(QWidget& widget);
    /// True when `widget` sets a theme itself.
    static bool isSetOn(const QWidget& widget);

    /// The event sent to a widget whose theme changed (it is repainted as well).
    static QEvent::Type changedEventType();
};

} // namespace tarvilo
