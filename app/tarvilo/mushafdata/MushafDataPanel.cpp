/*
 * Builds a fixed column of centred labels and data source credits entirely in the constructor; the
 * model pointer is only stored for the accessor.
 */
#include "mushafdata/MushafDataPanel.h"

#include "mushafdata/DataSourcesView.h"
#include "mushafdata/MushafDataModel.h"
#include "design/components/TarviloLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

constexpr int kSpacing = 24;
constexpr int kPadding = 32;

} // namespace

MushafDataPanel::MushafDataPanel(MushafDataModel* model, bool showsMissingMessage, QWidget* parent)
    : QWidget(parent), model_(model), column_(new QWidget(this)) {
    setAutoFillBackground(true);

    auto* columnLayout = new QVBoxLayout(column_);
    columnLayout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    columnLayout->setSpacing(kSpacing);
    if (showsMissingMessage) {
        unavailable_ = new TarviloLabel(qtTrId("mushaf.data.unavailable"), TarviloTextStyle::heading,
                                        TarviloColorToken::text);
        unavailable_->setAlignment(Qt::AlignHCenter);
        columnLayout->addWidget(unavailable_);
    }
    missing_ =
        new TarviloLabel(qtTrId("data.bundle.missing"), TarviloTextStyle::body, TarviloColorToken::textMuted);
    missing_->setAlignment(Qt::AlignHCenter);
    columnLayout->addWidget(missing_);
    // Created without a parent: adding it to the layout installed on the column makes the column
    // its owner, as with the labels above.
    sources_ = new DataSourcesView;
    columnLayout->addWidget(sources_);
    // The cap includes the padding, so at full width the content gets 480 - 2 * 32 = 416 pixels.
    column_->setMaximumWidth(maximumColumnWidth);

    // The column is centred both ways in whatever room the window gives.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addStretch(1);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // The stretch of 100 against 1 on each side gives the column nearly all the width until it
    // reaches its cap, after which the side stretches share the rest: in a panel 1000 wide, the
    // column takes 480 and each side 260.
    centred->addWidget(column_, 100);
    centred->addStretch(1);
    rows->addLayout(centred);
    rows->addStretch(1);
}

} // namespace tarvilo
