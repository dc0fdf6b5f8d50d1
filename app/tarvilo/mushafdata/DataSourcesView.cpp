/*
 * Turns licence and font records into plain strings first, then into labels under a disclosure
 * button. The constructor makes every label once and keeps them in display order, and the shown
 * texts are read back from that list. Expanding only shows or hides the content widget that holds
 * them, and theme events recolour the button here.
 */
#include "mushafdata/DataSourcesView.h"

#include "data/mushaf/MushafDataLicenses.h"
#include "design/TarviloFontLicenses.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloLabel.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvilo {

namespace {

constexpr int kContentSpacing = 16;
constexpr int kBlockSpacing = 4;
constexpr int kContentTopPadding = 8;

} // namespace

DataSourcesView::Credits DataSourcesView::credits(const std::vector<MushafDataLicense>& licenses,
                                                  const std::vector<TarviloFontLicense>& fonts) {
    Credits made;
    // A record is shown as it stands, in the words of its source, whatever the interface language: its terms
    // are a legal text kept in one wording. Only the label around the status is the interface's.
    for (const MushafDataLicense& license : licenses) {
        // The order matters: the constructor draws element 0 as the strong heading and elements 1
        // to 3 as captions below it.
        made.licenceBlocks.push_back({license.name, license.provider + QLatin1Char('\n') + license.covers,
                                      qtTrId("data.sources.licenseStatus").arg(license.licenseStatus),
                                      license.terms});
    }
    made.fontsHeading = qtTrId("data.sources.fonts");
    for (const TarviloFontLicense& font : fonts) {
        made.fontLines.push_back(font.family + QStringLiteral(": ") + font.licenseName);
    }
    return made;
}

DataSourcesView::DataSourcesView(QWidget* parent)
    : DataSourcesView(MushafDataLicenses::all(), TarviloFontLicenses::all(), parent) {}

DataSourcesView::DataSourcesView(const std::vector<MushafDataLicense>& licenses,
                                 const std::vector<TarviloFontLicense>& fonts, QWidget* parent)
    : QWidget(parent), disclosure_(new QToolButton(this)), content_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    disclosure_->setText(qtTrId("data.sources.title"));
    disclosure_->setAutoRaise(true);
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
    layout->addWidget(disclosure_, 0, Qt::AlignLeading);

    auto* contentLayout = new QVBoxLayout(content_);
    contentLayout->setContentsMargins(0, kContentTopPadding, 0, 0);
    contentLayout->setSpacing(kContentSpacing);
    // Each credit label must be made through this helper: it also enters the label in labels_, and
    // creditTexts() would miss one added any other way.
    const auto addLabel = [this](QVBoxLayout* into, const QString& text, TarviloTextStyle style) {
        auto* label = new TarviloLabel(text, style, TarviloColorToken::textMuted);
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        into->addWidget(label);
        labels_.push_back(label);
    };
    const Credits texts = credits(licenses, fonts);
    for (const auto& block : texts.licenceBlocks) {
        auto* blockLayout = new QVBoxLayout;
        blockLayout->setSpacing(kBlockSpacing);
        addLabel(blockLayout, block[0], TarviloTextStyle::bodyStrong);
        for (size_t i = 1; i < block.size(); ++i) {
            addLabel(blockLayout, block[i], TarviloTextStyle::caption);
        }
        // The block's labels have no parent until this call, which hands them to the content
        // widget; from then on it owns them.
        contentLayout->addLayout(blockLayout);
    }
    addLabel(contentLayout, texts.fontsHeading, TarviloTextStyle::label);
    for (const QString& line : texts.fontLines) {
        addLabel(contentLayout, line, TarviloTextStyle::caption);
    }
    layout->addWidget(content_);
    // Matches expanded_, which starts false. An explicitly hidden child also stays hidden when the
    // view itself is shown.
    content_->setVisible(false);

    // A click goes through setExpanded(), so the flag, the arrow and the content change together
    // whether a user or code toggles the view.
    connect(disclosure_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    applyTheme();
}

bool DataSourcesView::isExpanded() const {
    return expanded_;
}

void DataSourcesView::setExpanded(bool expanded) {
    expanded_ = expanded;
    disclosure_->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    // Hidden, not merely not shown: a collapsed view takes no room.
    content_->setHidden(!expanded);
    // Tells the enclosing layout that the size hint has changed, so it can give back or make room.
    updateGeometry();
}

QStringList DataSourcesView::creditTexts() const {
    QStringList texts;
    for (const QLabel* label : labels_) {
        texts.append(label->text());
    }
    return texts;
}

bool DataSourcesView::event(QEvent* event) {
    // The colour is looked up for this widget, so it is taken again when the theme changes, when
    // the view moves to another parent and when it is polished before being shown.
    if (event->type() == TarviloTheme::changedEventType() || event->type() == QEvent::ParentChange ||
        event->type() == QEvent::Polish) {
        applyTheme();
    }
    return QWidget::event(event);
}

void DataSourcesView::applyTheme() {
    // Starts from the button's current palette, so only the two text roles change.
    QPalette colors = disclosure_->palette();
    const QColor muted = TarviloTheme::of(this).color(TarviloColorToken::textMuted);
    colors.setColor(QPalette::ButtonText, muted);
    colors.setColor(QPalette::WindowText, muted);
    disclosure_->setPalette(colors);
}

} // namespace tarvilo
