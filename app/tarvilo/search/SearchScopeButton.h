#pragma once

#include "design/TarviloTheme.h"
#include "design/components/TarviloTextBlock.h"
#include "reader/search/SearchScope.h"

#include <QAbstractButton>

namespace tarvilo {

/// One scope button of the search panel: its title padded 12 by 8 inside a capsule, which is also its hit
/// area. The selected one is filled with "sage-soft", outlined with "sage" and titled in the label style in
/// "sage-ink"; the others are filled with "paper-raised", outlined with "border" and titled in the caption
/// style in "text". To assistive technologies it is a button that reports the selected state.
class SearchScopeButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Scene {
        QSizeF size;
        QColor fill;
        QColor border;
        QColor titleColor;
        QRectF title;
    };
    static Scene layout(TarviloTextBlock& title, bool isSelected, TarviloTheme theme);
    static TarviloTextBlock titleText(const QString& title, bool isSelected);

    SearchScopeButton(const QString& title, SearchScope scope, QWidget* parent = nullptr);

    SearchScope scope() const { return scope_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);
    Scene scene() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    SearchScope scope_;
    bool isSelected_ = false;
};

} // namespace tarvilo
