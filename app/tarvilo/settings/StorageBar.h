#pragma once

#include "data/settings/StorageUsage.h"
#include "design/TarviloTheme.h"

#include <QColor>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarvilo {

/// The stacked bar of the storage card: one segment per category, in category order, each as wide as its
/// share of the total, on a capsule of the border colour 6 high. Without a usage, or with a total of 0, only
/// the capsule shows. Decoration only: the legend says the same in words.
class StorageBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 6;

    struct Segment {
        StorageUsage::Category::Value category;
        QRectF rect;
        QColor color;
        bool operator==(const Segment&) const = default;
    };
    struct Scene {
        QRectF track;
        QColor trackColor;
        /// Only segments wider than nothing.
        std::vector<Segment> segments;
        bool operator==(const Scene&) const = default;
    };
    static Scene scene(qreal width, const std::optional<StorageUsage>& usage, const TarviloTheme& theme);
    /// The colour of a category in the bar and in the legend.
    static TarviloColorToken colorToken(StorageUsage::Category category);

    explicit StorageBar(QWidget* parent = nullptr);

    void setUsage(const std::optional<StorageUsage>& usage);
    Scene currentScene() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<StorageUsage> usage_;
};

} // namespace tarvilo
