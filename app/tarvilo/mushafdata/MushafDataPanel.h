#pragma once

#include <QWidget>

class QLabel;

namespace tarvilo {

class DataSourcesView;
class MushafDataModel;

/// Shown in place of the readers while the data model has no page source: why there is nothing to read,
/// and the credits of the data sources. It has no buttons and changes nothing; the root view replaces it as
/// soon as the model publishes a source.
class MushafDataPanel : public QWidget {
    Q_OBJECT

public:
    /// The panel reads nothing of `model`. With `showsMissingMessage` false the first message is left out.
    MushafDataPanel(MushafDataModel* model, bool showsMissingMessage, QWidget* parent = nullptr);

    /// The largest width of the panel's column.
    static constexpr int maximumColumnWidth = 480;

    MushafDataModel* model() const { return model_; }
    /// The first message; null when it is not shown.
    QLabel* unavailableLabel() const { return unavailable_; }
    QLabel* missingLabel() const { return missing_; }
    DataSourcesView* sources() const { return sources_; }
    QWidget* column() const { return column_; }

private:
    MushafDataModel* model_;
    QWidget* column_;
    QLabel* unavailable_ = nullptr;
    QLabel* missing_;
    DataSourcesView* sources_;
};

} // namespace tarvilo
