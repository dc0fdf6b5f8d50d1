#pragma once

#include "data/mushaf/MushafDataLicense.h"
#include "design/TarviloFontLicense.h"

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QToolButton;

namespace tarvilo {

/// The collapsible credits of the data sources and fonts: a disclosure button, collapsed when the view is
/// made, over every data licence block, then a fonts heading and one line per font. Texts from the records
/// are shown as plain text, verbatim, except that the data library's own record (the QUL record) speaks the
/// interface language through the catalogues; a licence's `url` is never shown.
class DataSourcesView : public QWidget {
    Q_OBJECT

public:
    /// The texts of the credits, in the order shown.
    struct Credits {
        /// Per data licence: the name; the provider, a line break and what it covers; the localized licence
        /// status; the terms.
        std::vector<std::array<QString, 4>> licenceBlocks;
        QString fontsHeading;
        /// Per font: "family: licence name".
        std::vector<QString> fontLines;

        bool operator==(const Credits&) const = default;
    };

    /// The credits of the given records.
    static Credits credits(const std::vector<MushafDataLicense>& licenses,
                           const std::vector<TarviloFontLicense>& fonts);

    /// Shows the credits of every data source and every shipped font.
    explicit DataSourcesView(QWidget* parent = nullptr);
    /// Shows the credits of the given records.
    DataSourcesView(const std::vector<MushafDataLicense>& licenses,
                    const std::vector<TarviloFontLicense>& fonts, QWidget* parent = nullptr);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    QToolButton* disclosureButton() const { return disclosure_; }

    /// The texts of the credit labels, top to bottom (the disclosure title not included).
    QStringList creditTexts() const;

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    QToolButton* disclosure_;
    QWidget* content_;
    std::vector<QLabel*> labels_;
    bool expanded_ = false;
};

} // namespace tarvilo
