/*
 * Builds a tab of themes, topics and similar ayahs as a widget tree made from a snapshot of the
 * panel's state. refresh() compares a new snapshot with the one last shown and, when they differ,
 * rebuild() replaces the whole content with either the theme and similar blocks or the detail of
 * one open topic. Clicks do not touch the widgets: they change the panel's state or ask the panel
 * to open an ayah or the settings, and the widgets follow on the next refresh(). The lists of
 * parts are plain pointers into the current content, so they are cleared before new content is
 * built.
 */
#include "study/RelatedTabView.h"

#include "design/TarviloTheme.h"
#include "design/components/ChipFlowLayout.h"
#include "design/components/RefBadge.h"
#include "design/components/RowAppearance.h"
#include "design/components/TarviloButton.h"
#include "design/components/TarviloLabel.h"
#include "design/components/TarviloShapePainter.h"
#include "design/components/TarviloSymbol.h"
#include "library/LibraryTextButton.h"
#include "study/StudyLinkCard.h"
#include "study/TadabburPanel.h"
#include "study/TopicAyahRow.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <cmath>

namespace tarvilo {

namespace {

constexpr qreal kRelatedChipPaddingH = 12;
constexpr qreal kRelatedChipPaddingV = 6;
constexpr qreal kRelatedChipRadius = 26;

/// A topic chip: the topic's name and its Arabic name (when there is one) in a "cream" capsule with a
/// "border" line; the whole capsule is the button.
class TopicChip : public QAbstractButton {
public:
    // The order matters: both blocks are laid out before setFixedSize, because sizeHint measures
    // them. The parameter is moved into topic_, so the body reads only the member.
    TopicChip(TopicItem topic, QWidget* parent) : QAbstractButton(parent), topic_(std::move(topic)) {
        setAccessibleName(RelatedTabView::chipLabel(topic_));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        const TarviloTextFormat name = TarviloTextStyle(TarviloTextStyle::label).format();
        name_ = TarviloTextBlock(topic_.name, name);
        // Rounding up and adding a pixel keeps the line from being laid out narrower than its
        // text: a natural width of 40.3 gives a layout width of 42.
        name_.layout(std::ceil(name_.naturalWidth()) + 1, false);
        if (topic_.arabicName) {
            arabic_ = TarviloTextBlock(*topic_.arabicName, TarviloTextStyle(TarviloTextStyle::quranLabel).format(),
                                       Qt::AlignLeading, Qt::RightToLeft);
            arabic_.layout(std::ceil(arabic_.naturalWidth()) + 1, false);
        }
        setFixedSize(sizeHint());
    }

    // Padding goes on both sides and the taller text sets the height. A name of 40 by 16 without
    // Arabic gives 64 by 28; with an Arabic name of 30 by 20 the width grows by 30 plus
    // itemSpacing and the height becomes 32. paintEvent walks the same distances, so a change here
    // needs one there.
    QSize sizeHint() const override {
        qreal width = kRelatedChipPaddingH * 2 + name_.size().width();
        qreal height = name_.size().height();
        if (topic_.arabicName) {
            width += RelatedTabView::itemSpacing + arabic_.size().width();
            height = std::max(height, arabic_.size().height());
        }
        return {static_cast<int>(std::ceil(width)),
                static_cast<int>(std::ceil(height + kRelatedChipPaddingV * 2))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const TarviloTheme theme = TarviloTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF shape(rect());
        // The cap at half the height keeps the ends round: a chip 28 high gets a radius of 14, and
        // the full 26 applies only from a height of 52.
        const qreal radius = std::min(kRelatedChipRadius, shape.height() / 2);
        // The opacity is set before any drawing, so a pressed chip fades its fill, border and both
        // names together.
        if (isDown()) {
            painter.setOpacity(0.7);
        }
        TarviloShapePainter::fill(painter, shape, radius, theme.color(TarviloColorToken::cream));
        TarviloShapePainter::strokeInside(painter, shape, radius, theme.color(TarviloColorToken::border), 1);
        const QColor ink = theme.color(TarviloColorToken::text);
        const qreal middle = shape.height() / 2;
        qreal x = kRelatedChipPaddingH;
        name_.draw(painter, QPointF(x, middle - name_.size().height() / 2), ink);
        if (topic_.arabicName) {
            x += name_.size().width() + RelatedTabView::itemSpacing;
            // The block lays its line out at the right edge of its (wide) layout width.
            const qreal offset = arabic_.layoutWidth() - arabic_.size().width();
            // Moving the block left by its unused width makes the visible text start at x. With a
            // layout width of 42 and a line of 40.3 the block is drawn 1.7 to the left of x.
            arabic_.draw(painter, QPointF(x - offset, middle - arabic_.size().height() / 2), ink);
        }
    }

private:
    TopicItem topic_;
    TarviloTextBlock name_;
    // Stays a default block when the topic has no Arabic name, so sizeHint and paintEvent check
    // topic_.arabicName before they use it.
    TarviloTextBlock arabic_;
};

/// The topic detail's back control: a chevron and "tadabbur.theme.back" in "text-muted".
class BackButton : public QAbstractButton {
public:
    explicit BackButton(QWidget* parent) : QAbstractButton(parent) {
        setText(qtTrId("tadabbur.theme.back"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setFont(TarviloTextStyle(TarviloTextStyle::label).format().font);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The 12 is the side of the chevron's square and must match the one in paintEvent. The height
    // never falls below it, so a small font does not cut the chevron; the 2 leaves the text a
    // little spare width.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return {static_cast<int>(std::ceil(12 + RelatedTabView::itemSpacing + metrics.horizontalAdvance(text()))) + 2,
                static_cast<int>(std::ceil(std::max<qreal>(12, metrics.height())))};
    }

protected:
    // The mirroring is done by hand, since the chevron is painted at fixed coordinates. In a
    // right-to-left layout 100 wide, the chevron points right and fills 88 to 100, and the text's
    // rectangle ends itemSpacing before 88; otherwise the chevron starts at 0 and the text follows
    // it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = TarviloTheme::of(this).color(TarviloColorToken::textMuted);
        if (isDown()) {
            color.setAlphaF(0.6);
        }
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        const qreal middle = height() / 2.0;
        const QRectF chevron(rightToLeft ? width() - 12 : 0, middle - 6, 12, 12);
        TarviloSymbol::paint(painter, rightToLeft ? QStringLiteral("chevron.right") : QStringLiteral("chevron.left"),
                             chevron, color);
        painter.setPen(color);
        painter.setFont(font());
        const QRectF textRect = rightToLeft ? QRectF(0, 0, width() - 12 - RelatedTabView::itemSpacing, height())
                                            : QRectF(12 + RelatedTabView::itemSpacing, 0, width(), height());
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, text());
    }
};

// Clears the margins because a new layout takes them from the style, which would add to the
// spacing at each level of nested blocks. The layout belongs to the owner, and widgets added to it
// become the owner's children, which is why the blocks below are created without a parent.
QVBoxLayout* stack(QWidget* owner, int spacing) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

// Joins the words with single spaces and records each match as a start and an end position, the
// end being one past its last character. For "ab", a matching "cd" and "ef" the text is "ab cd ef"
// with the mark 3 to 5. The space is added before the start is taken, so a mark never covers it,
// and two matches side by side stay two marks.
RelatedTabView::MarkedText RelatedTabView::similarArabic(const SimilarAyahItem& item) {
    MarkedText marked;
    for (std::size_t index = 0; index < item.words.size(); ++index) {
        const SimilarAyahWord& word = item.words[index];
        if (index > 0) {
            marked.text += QLatin1Char(' ');
        }
        const qsizetype start = marked.text.size();
        marked.text += word.text;
        if (word.isMatch) {
            marked.marks.push_back({start, marked.text.size()});
        }
    }
    return marked;
}

// Also serves as the chip's accessible name, since the chip paints its texts itself and sets no
// button text.
QString RelatedTabView::chipLabel(const TopicItem& topic) {
    return topic.arabicName ? topic.name + QStringLiteral(", ") + *topic.arabicName : topic.name;
}

// The number is written by the language's own locale, so digits and grouping follow the interface
// language passed in.
QString RelatedTabView::ayahCountText(qint64 count, AppLanguage language) {
    return qtTrId("tadabbur.theme.ayahs").arg(language.locale().toString(count));
}

QString RelatedTabView::matchedWordsText(qint64 count, AppLanguage language) {
    return qtTrId("tadabbur.similar.words").arg(language.locale().toString(count));
}

// The count is that of all topics, not of the hidden ones. At exactly initialTopicLimit there is
// nothing to unfold, so there is no text and topicsBlock adds no button.
std::optional<QString> RelatedTabView::showAllText(std::size_t topicCount, bool expanded) {
    if (topicCount <= static_cast<std::size_t>(SameThemeContent::initialTopicLimit)) {
        return std::nullopt;
    }
    return expanded ? qtTrId("tadabbur.theme.showLess")
                    : qtTrId("tadabbur.theme.showAll").arg(QString::number(topicCount));
}

// The layout has to exist before refresh(), because rebuild() adds the content through layout().
RelatedTabView::RelatedTabView(TadabburPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    stack(this, 0);
    refresh();
}

// Makes up for the calls that refresh() skipped while the tab was hidden. If nothing changed
// meanwhile, this costs one comparison.
void RelatedTabView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

std::vector<QString> RelatedTabView::headings() const {
    std::vector<QString> texts;
    for (QLabel* label : headings_) {
        texts.push_back(label->text());
    }
    return texts;
}

std::vector<QString> RelatedTabView::messages() const {
    std::vector<QString> texts;
    for (QLabel* label : messages_) {
        texts.push_back(label->text());
    }
    return texts;
}

void RelatedTabView::refresh() {
    // A hidden tab catches up when it is shown: its similar ayahs are long Arabic texts to lay out.
    if (!isVisibleTo(parentWidget())) {
        // shown_ is left as it was, so the later call from showEvent still finds the difference
        // and rebuilds.
        return;
    }
    const TadabburPanelState& state = panel_.state();
    // A state change that is not part of this snapshot causes no rebuild. Whatever new state the
    // blocks come to depend on has to be added to Shown as well.
    Shown now{state.themeContent, state.similarContent, state.topicsExpanded, state.openTopic,
              state.topicList,    panel_.inputs().uiLanguage};
    // Equal snapshots keep the present widgets, and with them the keyboard focus, when the panel
    // changed something this tab does not show.
    if (shown_ && *shown_ == now) {
        return;
    }
    shown_ = now;
    rebuild(now);
}

// Only forgets the pointers; the widgets belong to the old content and are deleted with it. A part
// that the next build does not create stays null or empty, as showAll_ does in the topic detail. A
// new part pointer must be reset here too, or it would outlive its widget.
void RelatedTabView::clearParts() {
    headings_.clear();
    messages_.clear();
    themeRows_.clear();
    topicChips_.clear();
    showAll_ = nullptr;
    similarRows_.clear();
    similarArabic_.clear();
    back_ = nullptr;
    topicCount_ = nullptr;
    progress_ = nullptr;
    topicRows_.clear();
    settings_ = nullptr;
}

// Replaces everything instead of patching it. An open topic takes the place of both blocks, so
// closing it builds them anew from the snapshot.
void RelatedTabView::rebuild(const Shown& shown) {
    // The old content goes once control is back in the event loop: the click being handled may be its own.
    if (content_) {
        // Deletion is put off, so hiding is what takes the old content out of the layout at once;
        // otherwise both contents would share the space until then.
        content_->hide();
        content_->deleteLater();
    }
    clearParts();
    auto* content = new QWidget(this);
    QVBoxLayout* column = stack(content, shown.openTopic ? detailSpacing : spacing);
    if (shown.openTopic) {
        addTopicDetail(*column, shown);
    } else {
        addThemeBlock(*column, shown);
        addSimilarBlock(*column, shown);
    }
    content_ = content;
    layout()->addWidget(content);
    // A child created while its parent is already visible starts hidden, so it has to be shown
    // explicitly.
    content->show();
}

// The label is recorded in the order of creation, which is the order messages() returns. It has no
// parent until the caller adds it to a layout.
QLabel* RelatedTabView::message(const QString& text) {
    auto* label = new TarviloLabel(text, TarviloTextStyle::body, TarviloColorToken::textMuted);
    messages_.push_back(label);
    return label;
}

// Only titles made here are listed by headings(); labels created directly, such as the small
// titles over themes and topics, are not.
QLabel* RelatedTabView::heading(const QString& text) {
    auto* label = new TarviloLabel(text, TarviloTextStyle::bodyStrong, TarviloColorToken::text);
    headings_.push_back(label);
    return label;
}

// Adds nothing while the panel has no theme content yet. After that the section has a heading, one
// of three bodies (not installed, none, items) and a footer that appears with each of them.
void RelatedTabView::addThemeBlock(QVBoxLayout& column, const Shown& shown) {
    if (!shown.themes) {
        return;
    }
    const SameThemeContent::Body& body = shown.themes->body;
    // Without any study data the similar block's notice alone speaks for both.
    if (body.isNotInstalled() && shown.similar && shown.similar->body.isNotInstalled()) {
        // This needs both contents to be present and not installed. While the similar content is
        // still absent, the theme block shows its own notice.
        return;
    }
    auto* section = new QWidget;
    QVBoxLayout* rows = stack(section, sectionSpacing);
    rows->addWidget(heading(qtTrId("tadabbur.theme.heading")));
    if (body.isNotInstalled()) {
        rows->addWidget(message(qtTrId("tadabbur.theme.notInstalled")));
    } else if (body.isNone()) {
        rows->addWidget(message(qtTrId("tadabbur.theme.empty")));
    } else {
        // The value is dereferenced without a check because the two branches above have ruled out
        // the cases without items.
        const SameThemeContent::Body::Items& items = *body.itemsValue();
        auto* parts = new QWidget;
        QVBoxLayout* partColumn = stack(parts, detailSpacing);
        // Themes and topics are tested separately, so an ayah with topics but no themes gets no
        // empty themes title.
        if (!items.themes.empty()) {
            auto* themes = new QWidget;
            QVBoxLayout* themeColumn = stack(themes, itemSpacing);
            themeColumn->addWidget(new TarviloLabel(qtTrId("tadabbur.theme.themes"), TarviloTextStyle::label,
                                                    TarviloColorToken::textMuted));
            for (const ThemeItem& theme : items.themes) {
                themeColumn->addWidget(themeRow(theme));
            }
            partColumn->addWidget(themes);
        }
        if (!items.topics.empty()) {
            partColumn->addWidget(topicsBlock(items.topics, shown.topicsExpanded));
        }
        rows->addWidget(parts);
    }
    auto* footer = new QWidget;
    QVBoxLayout* footerColumn = stack(footer, 0);
    footerColumn->addWidget(
        new TarviloLabel(qtTrId("tadabbur.theme.note"), TarviloTextStyle::caption, TarviloColorToken::textMuted));
    footerColumn->addWidget(new TarviloLabel(qtTrId("tadabbur.theme.attribution"), TarviloTextStyle::caption,
                                             TarviloColorToken::textMuted));
    rows->addWidget(footer);
    column.addWidget(section);
}

QWidget* RelatedTabView::themeRow(const ThemeItem& theme) {
    const QString reference = RefBadge::format(theme.surahName, theme.ayahRange());
    auto* card = new StudyLinkCard(reference, 4);
    card->addPart(new TarviloLabel(theme.title, TarviloTextStyle::body, TarviloColorToken::text));
    card->addPart(new TarviloLabel(reference, TarviloTextStyle::caption, TarviloColorToken::textMuted));
    // The first ayah is copied into the handler, which can run long after the content it came from
    // was replaced. A theme over several ayahs opens at its first one.
    connect(card, &QAbstractButton::clicked, this, [this, first = theme.first] { panel_.openLink(first); });
    themeRows_.push_back(card);
    return card;
}

QWidget* RelatedTabView::topicsBlock(const std::vector<TopicItem>& topics, bool expanded) {
    auto* block = new QWidget;
    QVBoxLayout* column = stack(block, itemSpacing);
    column->addWidget(
        new TarviloLabel(qtTrId("tadabbur.theme.topics"), TarviloTextStyle::label, TarviloColorToken::textMuted));
    auto* chips = new QWidget;
    auto* flow = new ChipFlowLayout(chipSpacing, chips);
    for (const TopicItem& topic : SameThemeContent::visibleTopics(topics, expanded)) {
        auto* chip = new TopicChip(topic, chips);
        // The handler keeps its own copy of the topic, as the loop's reference is gone by the time
        // of a click. The inner function refers to that copy, which lives as long as the chip; the
        // deferred deletion in rebuild() keeps the chip alive while its click is handled.
        connect(chip, &QAbstractButton::clicked, this, [this, topic] {
            panel_.update([&topic](TadabburPanelState& state) { state.openTopic = topic; });
        });
        flow->addWidget(chip);
        topicChips_.push_back(chip);
    }
    column->addWidget(chips);
    // Passes the size of the full list, not the number of chips just made, so the decision stays
    // the same whether the list is folded or open.
    if (const std::optional<QString> text = showAllText(topics.size(), expanded)) {
        auto* button = new LibraryTextButton(*text, TarviloTextStyle::label, TarviloColorToken::sageInk);
        connect(button, &QAbstractButton::clicked, this, [this] {
            // Flips the value found in the state at the time of the click, so the handler does not
            // depend on the value this button was built with.
            panel_.update([](TadabburPanelState& state) { state.topicsExpanded = !state.topicsExpanded; });
        });
        column->addWidget(button, 0, Qt::AlignLeading);
        showAll_ = button;
    }
    return block;
}

// Like the theme block, adds nothing until its content is present. The not-installed case returns
// early and so has no attribution line.
void RelatedTabView::addSimilarBlock(QVBoxLayout& column, const Shown& shown) {
    if (!shown.similar) {
        return;
    }
    const SimilarAyahContent::Body& body = shown.similar->body;
    auto* section = new QWidget;
    QVBoxLayout* rows = stack(section, sectionSpacing);
    if (body.isNotInstalled()) {
        // Made directly and not through heading(), so headings() does not include this title,
        // while the text under it is part of messages().
        rows->addWidget(new TarviloLabel(qtTrId("tadabbur.similar.notInstalled.title"), TarviloTextStyle::bodyStrong,
                                         TarviloColorToken::text));
        rows->addWidget(message(qtTrId("tadabbur.similar.notInstalled.body")));
        // Without a callback the button would do nothing, so it is left out and settings_ stays
        // null from clearParts().
        if (panel_.callbacks().openSettings) {
            settings_ = new TarviloButton(qtTrId("surahinfo.missing.action"), TarviloButtonKind::secondary);
            settings_->setMaximumWidth(settingsButtonMaximumWidth);
            connect(settings_, &QAbstractButton::clicked, this, [this] { panel_.openSettings(); });
            rows->addWidget(settings_, 0, Qt::AlignHCenter);
        }
        column.addWidget(section);
        return;
    }
    rows->addWidget(heading(qtTrId("tadabbur.similar.heading")));
    if (body.isNone()) {
        rows->addWidget(message(qtTrId("tadabbur.similar.empty")));
    } else {
        auto* list = new QWidget;
        QVBoxLayout* listColumn = stack(list, itemSpacing);
        for (const SimilarAyahItem& item : *body.itemsValue()) {
            listColumn->addWidget(similarRow(item, shown.language));
        }
        rows->addWidget(list);
    }
    rows->addWidget(new TarviloLabel(qtTrId("tadabbur.similar.attribution"), TarviloTextStyle::caption,
                                     TarviloColorToken::textMuted));
    column.addWidget(section);
}

// Builds a card with the reference and the matched word count on one line and the ayah's Arabic
// text below, its matching words marked. The card and its text block are recorded together, so the
// same index in similarRows_ and similarArabic_ means the same ayah.
QWidget* RelatedTabView::similarRow(const SimilarAyahItem& item, AppLanguage language) {
    const QString reference =
        RefBadge::format(item.surahName, RefBadge::AyahRange::single(static_cast<int>(item.ayah.ayah)));
    auto* card = new StudyLinkCard(reference, itemSpacing);
    auto* top = new QWidget;
    auto* line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    // The two labels differ in text style, so they are aligned by baseline; the stretch between
    // them pushes the count to the far end.
    line->addWidget(new TarviloLabel(reference, TarviloTextStyle::bodyStrong, TarviloColorToken::text), 0,
                    Qt::AlignBaseline);
    line->addStretch(1);
    line->addWidget(new TarviloLabel(matchedWordsText(item.matchedWordsCount, language), TarviloTextStyle::caption,
                                     TarviloColorToken::textMuted),
                    0, Qt::AlignBaseline);
    card->addPart(top);
    const MarkedText marked = similarArabic(item);
    auto* arabic = new ArabicTextBlock(marked.text, TarviloTextStyle::quranPage, true);
    arabic->setColorToken(TarviloColorToken::inkQuran);
    // The marks are positions in marked.text, so they fit only the text from the same
    // similarArabic() call.
    arabic->setMarks(marked.marks, TarviloColorToken::hlWord);
    card->addPart(arabic);
    connect(card, &QAbstractButton::clicked, this, [this, ayah = item.ayah] { panel_.openLink(ayah); });
    similarRows_.push_back(card);
    similarArabic_.push_back(arabic);
    return card;
}

// Requires an open topic, which rebuild() has checked. The name and count come from the topic
// itself and appear at once; the ayahs may arrive later in topicList.
void RelatedTabView::addTopicDetail(QVBoxLayout& column, const Shown& shown) {
    const TopicItem& topic = *shown.openTopic;
    auto* back = new BackButton(nullptr);
    connect(back, &QAbstractButton::clicked, this, [this] {
        // Both fields are cleared together: a list left behind would make the next opened topic
        // show these ayahs instead of the progress bar. topicsExpanded is not touched, so the
        // chips come back folded or unfolded as they were.
        panel_.update([](TadabburPanelState& state) {
            state.openTopic.reset();
            state.topicList.reset();
        });
    });
    back_ = back;
    column.addWidget(back, 0, Qt::AlignLeading);

    auto* header = new QWidget;
    QVBoxLayout* headerColumn = stack(header, 4);
    // Has no owner yet; the labels added to it get their parent when addLayout joins it to the
    // header's column.
    auto* names = new QHBoxLayout;
    names->setSpacing(itemSpacing);
    names->addWidget(new TarviloLabel(topic.name, TarviloTextStyle::bodyStrong, TarviloColorToken::text), 0,
                     Qt::AlignBaseline);
    if (topic.arabicName) {
        auto* arabic = new ArabicTextBlock(*topic.arabicName, TarviloTextStyle::quranLabel, false);
        arabic->setColorToken(TarviloColorToken::inkQuran);
        names->addWidget(arabic, 0, Qt::AlignVCenter);
    }
    names->addStretch(1);
    headerColumn->addLayout(names);
    topicCount_ = new TarviloLabel(ayahCountText(topic.ayahCount, shown.language), TarviloTextStyle::caption,
                                   TarviloColorToken::textMuted);
    headerColumn->addWidget(topicCount_);
    column.addWidget(header);

    // A missing list means it is still awaited and shows the progress bar; a present but empty one
    // shows a message. Mixing up the two would leave a topic without ayahs looking busy forever.
    if (!shown.topicList) {
        auto* busy = new QProgressBar;
        // An equal minimum and maximum of 0 makes QProgressBar show a busy indicator without a
        // percentage.
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedSize(96, 6);
        progress_ = busy;
        column.addWidget(busy, 0, Qt::AlignLeading);
    } else if (shown.topicList->items.empty()) {
        column.addWidget(message(qtTrId("tadabbur.theme.topicEmpty")));
    } else {
        auto* list = new QWidget;
        QVBoxLayout* rows = stack(list, itemSpacing);
        for (const TopicAyahItem& item : shown.topicList->items) {
            auto* row = new TopicAyahRow(item, panel_.inputs().store,
                                         [this](const MushafAyahKey& ayah) { panel_.openLink(ayah); });
            rows->addWidget(row);
            topicRows_.push_back(row);
        }
        column.addWidget(list);
        // Each row reads its Arabic words whenever it comes into view.
        for (TopicAyahRow* row : topicRows_) {
            // Rows are not looked up while the list is built, so a long topic does not read all
            // its ayahs at once. Leaving view does nothing, and a row that returns calls lookUp()
            // again.
            panel_.rowAppearance().watch(*row, [row](bool shownNow) {
                if (shownNow) {
                    row->lookUp();
                }
            });
        }
    }
    // Added after all three outcomes, so the attribution is there while the list is still awaited
    // as well.
    column.addWidget(new TarviloLabel(qtTrId("tadabbur.theme.attribution"), TarviloTextStyle::caption,
                                      TarviloColorToken::textMuted));
}

} // namespace tarvilo
