/*
 * Draws a text button as an underlined link and passes its address to the opener on each click.
 * The title is stored as the button's text, which both the size hint and the painting read.
 * address() is a separate filter for turning text into a web address; the constructor takes its
 * address as given.
 */
#include "settings/SettingsLink.h"

#include "design/TarviloTheme.h"
#include "platform/UrlOpener.h"
#include "settings/SettingsAccessibility.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace tarvilo {

SettingsLink::SettingsLink(QUrl url, const QString& title, UrlOpener& opener, TarviloTextStyle style,
                           QWidget* parent)
    : QAbstractButton(parent), url_(std::move(url)), style_(style), opener_(opener) {
    SettingsAccessibility::install();
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The opener is held by reference and used at click time, so it must outlive the link.
    connect(this, &QAbstractButton::clicked, this, [this] { opener_.open(url_); });
}

std::optional<QUrl> SettingsLink::address(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Text without a scheme fails here, as does a mail address with its scheme; an https address
    // with nothing between the slashes fails on the empty host.
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

QFont SettingsLink::linkFont() const {
    QFont font = style_.format().font;
    font.setUnderline(true);
    return font;
}

QSize SettingsLink::sizeHint() const {
    const QFontMetricsF metrics(linkFont());
    // Rounded up so that the text is not cut: an advance of 80.3 gives 81 + 2 = 83.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2,
            static_cast<int>(std::ceil(style_.format().linePitch()))};
}

void SettingsLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(linkFont());
    painter.setPen(TarviloTheme::of(this).color(TarviloColorToken::sageInk));
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QPen ring(TarviloTheme::of(this).color(TarviloColorToken::sage));
        ring.setStyle(Qt::DashLine);
        painter.setPen(ring);
        // A one-wide outline reaches one pixel past the rectangle's width and height, so both
        // shrink by 1 to keep it inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tarvilo
