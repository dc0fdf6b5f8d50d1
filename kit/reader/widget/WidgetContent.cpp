/*
 * Builds the scene of one widget from its snapshot, day and appearance. layout resolves the theme,
 * shrinks the area by the inset, has the view for the widget's kind fill it, then moves the result
 * into place and adds the background. A missing snapshot takes the same path, with empty optionals
 * handed to the views. link and layout look the day's ayah up through the same method, so the
 * click target matches the ayah drawn.
 */
#include "reader/widget/WidgetContent.h"

#include "reader/widget/ContinueWidgetView.h"
#include "reader/widget/DailyAyahWidgetView.h"
#include "reader/widget/KhatamWidgetView.h"
#include "reader/widget/WidgetArabic.h"
#include "reader/widget/WidgetTheme.h"

#include <algorithm>

namespace tarvilo {

TarviloTheme WidgetContent::theme() const {
    return WidgetTheme::resolve(snapshot ? snapshot->theme : std::nullopt, colorScheme);
}

TarviloColorToken WidgetContent::surface() const {
    switch (kind) {
    case WidgetKind::continueReading:
        return WidgetTheme::continueSurface;
    case WidgetKind::dailyAyah:
        return WidgetTheme::dailySurface;
    case WidgetKind::khatam:
        return WidgetTheme::khatamSurface;
    }
    // Reached only if the kind holds a value outside the three cases.
    return WidgetTheme::continueSurface;
}

std::optional<WidgetSnapshot::DailyAyah> WidgetContent::dailyAyah() const {
    return snapshot ? snapshot->dailyAyah(day) : std::nullopt;
}

std::optional<WidgetLink> WidgetContent::link() const {
    if (kind == WidgetKind::dailyAyah) {
        const std::optional<WidgetSnapshot::DailyAyah> ayah = dailyAyah();
        return ayah ? std::optional(WidgetLink::ayah(ayah->surah, ayah->ayah)) : std::nullopt;
    }
    // The khatam widget depends on lastRead too: a khatam in progress without a last-read summary
    // gives no link.
    return snapshot && snapshot->lastRead ? std::optional(WidgetLink::continueReading()) : std::nullopt;
}

WidgetScene WidgetContent::layout() const {
    return layout(family.size());
}

WidgetScene WidgetContent::layout(const QSizeF& size) const {
    const TarviloTheme look = theme();
    // A 170 × 170 widget leaves 146 × 146 for its content. The floor of 1 keeps both sides
    // positive when the widget is 24 or less across.
    const QSizeF inner(std::max<qreal>(1, size.width() - 2 * inset), std::max<qreal>(1, size.height() - 2 * inset));
    WidgetScene content;
    switch (kind) {
    case WidgetKind::continueReading:
        content = ContinueWidgetView{snapshot ? snapshot->lastRead : std::nullopt, labels}.layout(inner, look,
                                                                                                  layoutDirection);
        break;
    case WidgetKind::dailyAyah: {
        const std::optional<WidgetSnapshot::DailyAyah> ayah = dailyAyah();
        std::optional<WidgetArabic> arabic;
        if (ayah) {
            // Resolved only for an ayah that exists, so the view gets an Arabic form exactly when
            // it gets an ayah.
            arabic = WidgetArabic::resolve(*ayah, fonts);
        }
        content = DailyAyahWidgetView{ayah, arabic, labels, family != WidgetFamily::large}.layout(inner, look,
                                                                                                   layoutDirection);
        break;
    }
    case WidgetKind::khatam:
        content = KhatamWidgetView{snapshot ? snapshot->khatam : std::nullopt, labels, locale}.layout(inner, look,
                                                                                                      layoutDirection);
        break;
    }
    // This has to come before the background is added: translate moves every shape, and the
    // background would start at (12, 12) instead of the corner.
    content.translate(QPointF(inset, inset));

    WidgetScene scene = std::move(content);
    scene.size = size;
    // Shapes are painted in list order, so the background goes first; at the end it would cover
    // the content's own shapes.
    scene.shapes.insert(scene.shapes.begin(), WidgetScene::Shape{WidgetScene::ShapeRole::background,
                                                                 QRectF(QPointF(0, 0), size), 0, look.color(surface())});
    return scene;
}

} // namespace tarvilo
