#pragma once

#include "design/TarviloTheme.h"
#include "design/tokens/TarviloColorToken.h"
#include "design/tokens/TarviloTextFormat.h"
#include "design/tokens/TarviloTextStyle.h"

#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace tarvilo {

/// What a painted player view (the window's player bar, the tray's player) draws and where its controls
/// lie, laid out left to right in the view's own coordinates; a right-to-left view mirrors every rectangle
/// with `visual`. Views paint it with `paint` and put one accessible element on each control and readable
/// text.
struct PlayerScene {
    enum class Control {
        play,
        previous,
        next,
        reciter,
        returnChip,
        repeat,
        speed,
        openDownloads,
        close,
        openPage,
        settings,
        quit,
    };

    /// A rounded fill: a capsule, a chip, a circle, the progress track and its filled part.
    struct Fill {
        QRectF rect;
        qreal radius = 0;
        TarviloColorToken color = TarviloColorToken::paperRaised;
        bool operator==(const Fill&) const = default;
    };
    /// One text, elided to its rectangle unless it wraps.
    struct Text {
        QRectF rect;
        QString text;
        TarviloTextStyle style = TarviloTextStyle::label;
        TarviloColorToken color = TarviloColorToken::text;
        bool wraps = false;
        /// Assistive technologies read it as static text (a control's own title is read as the control).
        bool readable = false;
        bool operator==(const Text&) const = default;
    };
    struct Symbol {
        QRectF rect;
        QString name;
        TarviloColorToken color = TarviloColorToken::text;
        bool operator==(const Symbol&) const = default;
    };
    /// Where a control takes clicks and what it is called.
    struct Hit {
        Control control = Control::close;
        QRectF rect;
        QString accessibleName;
        QString toolTip;
        bool operator==(const Hit&) const = default;
    };

    QSizeF size;
    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Symbol> symbols;
    std::vector<Hit> hits;
    /// The progress bar's track; its filled part is a fill of its own.
    QRectF progressTrack;
    std::optional<double> progress;

    bool operator==(const PlayerScene&) const = default;

    /// The control's hit, if the scene has it.
    const Hit* hit(Control control) const;
    /// The fill whose rectangle starts where the progress track does and is coloured sage.
    std::optional<QRectF> progressFill() const;

    /// `rect` as it lies in a view of this scene's width laid out in `direction`.
    QRectF visual(Qt::LayoutDirection direction, const QRectF& rect) const;

    /// The text format of a style, made once per process (the shipped fonts do not change while it runs).
    static const TarviloTextFormat& format(TarviloTextStyle style);
    /// The height of one line of a style's text.
    static qreal lineHeight(TarviloTextStyle style);
    /// The advance of `text` in a style.
    static qreal width(TarviloTextStyle style, const QString& text);

    /// Adds the progress bar of `fraction` (none reads as 0; clamped to 0...1) on `track`: a `border` capsule
    /// and a `sage` one of the track's width × fraction.
    void addProgress(const QRectF& track, std::optional<double> fraction);

    /// Paints fills, texts and symbols in `theme` in a view laid out in `direction`, each shifted by
    /// `origin`, with a focus ring around `focused`.
    void paint(QPainter& painter, TarviloTheme theme, Qt::LayoutDirection direction, const QPointF& origin,
               std::optional<Control> focused) const;
};

} // namespace tarvilo
