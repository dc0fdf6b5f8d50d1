#pragma once

#include "reader/widget/WidgetContent.h"

#include <QWidget>

namespace tarvilo {

/// Paints one desktop widget's content (`WidgetContent`) at the view's size. It has no interaction of its
/// own; the window around it opens the widget's link. Its accessible name is the widget's first text (its
/// title) and its description the texts after it, as `WidgetScene::spokenTexts` gives them.
class WidgetContentView : public QWidget {
    Q_OBJECT
public:
    explicit WidgetContentView(WidgetContent content = {}, QWidget* parent = nullptr);

    const WidgetContent& content() const { return content_; }
    /// Replaces what the view shows and repaints it.
    void setContent(WidgetContent content);

    /// The content laid out at the view's size.
    WidgetScene scene() const;

    /// The family's size.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateAccessibleTexts();

    WidgetContent content_;
};

} // namespace tarvilo
