/*
 * Computes a stacked bar as plain data, then paints it. scene turns a width, a usage and a theme
 * into a track and coloured rectangles without needing a widget; currentScene feeds it the
 * widget's own values. paintEvent asks for the scene afresh each time, so there is no stored
 * geometry to keep up to date.
 */
#include "settings/StorageBar.h"

#include "settings/SettingsAccessibility.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvilo {

StorageBar::Scene StorageBar::scene(qreal width, const std::optional<StorageUsage>& usage,
                                    const TarviloTheme& theme) {
    Scene scene;
    // A negative width counts as 0.
    scene.track = QRectF(0, 0, std::max<qreal>(0, width), barHeight);
    scene.trackColor = theme.color(TarviloColorToken::border);
    if (!usage) {
        return scene;
    }
    // Left edge of the next segment. At a width of 200 with fractions 0.5 and 0.25, the first
    // spans 0 to 100 and the second 100 to 150.
    qreal x = 0;
    for (const StorageUsage::Category category : StorageUsage::Category::allCases()) {
        const qreal segment = scene.track.width() * usage->fraction(category);
        if (segment > 0) {
            scene.segments.push_back({category, QRectF(x, 0, segment, barHeight), theme.color(colorToken(category))});
        }
        x += segment;
    }
    return scene;
}

TarviloColorToken StorageBar::colorToken(StorageUsage::Category category) {
    switch (category) {
    case StorageUsage::Category::mushaf:
        return TarviloColorToken::frame;
    case StorageUsage::Category::translations:
        return TarviloColorToken::gold;
    case StorageUsage::Category::library:
        return TarviloColorToken::sage;
    case StorageUsage::Category::searchIndex:
        return TarviloColorToken::textMuted;
    case StorageUsage::Category::audio:
        return TarviloColorToken::sageSoft;
    }
    // The switch has no default, so a compiler can warn about a category without a colour.
    return TarviloColorToken::border;
}

StorageBar::StorageBar(QWidget* parent) : QWidget(parent) {
    SettingsAccessibility::install();
    setFixedHeight(barHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void StorageBar::setUsage(const std::optional<StorageUsage>& usage) {
    if (usage == usage_) {
        return;
    }
    usage_ = usage;
    update();
}

StorageBar::Scene StorageBar::currentScene() const {
    return scene(width(), usage_, TarviloTheme::of(this));
}

QSize StorageBar::sizeHint() const {
    return {120, barHeight};
}

void StorageBar::paintEvent(QPaintEvent*) {
    const Scene look = currentScene();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(look.track, barHeight / 2.0, barHeight / 2.0);
    // The segments are square rectangles; the clip gives the bar its round ends, with a radius of
    // 3 for the height of 6.
    painter.setClipPath(capsule);
    painter.fillRect(look.track, look.trackColor);
    for (const Segment& segment : look.segments) {
        painter.fillRect(segment.rect, segment.color);
    }
}

} // namespace tarvilo
