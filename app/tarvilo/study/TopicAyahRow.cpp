/*
 * Builds a clickable card for one ayah, with its reference made at construction and its Arabic
 * text fetched by lookUp. Each lookup replaces the stored text and creates, updates or removes the
 * text block to match.
 */
#include "study/TopicAyahRow.h"

#include "design/components/ArabicTextBlock.h"
#include "design/components/RefBadge.h"
#include "design/components/TarviloLabel.h"
#include "reader/tafsir/TopicAyahList.h"

#include <QBoxLayout>

namespace tarvilo {

// The base class is initialised before item_, so its title is formatted from the parameter, which
// is moved from afterwards; reference() would read a member that is not constructed yet.
TopicAyahRow::TopicAyahRow(TopicAyahItem item, std::shared_ptr<MushafStore> store,
                           std::function<void(const MushafAyahKey&)> onOpen, QWidget* parent)
    : StudyLinkCard(RefBadge::format(item.surahName, RefBadge::AyahRange::single(static_cast<int>(item.ayah.ayah))),
                    spacing, parent),
      item_(std::move(item)), store_(std::move(store)) {
    reference_ = new TarviloLabel(reference(), TarviloTextStyle::bodyStrong, TarviloColorToken::text, this);
    addPart(reference_);
    connect(this, &QAbstractButton::clicked, this, [this, onOpen = std::move(onOpen)] {
        if (onOpen) {
            onOpen(item_.ayah);
        }
    });
}

QString TopicAyahRow::reference() const {
    return RefBadge::format(item_.surahName, RefBadge::AyahRange::single(static_cast<int>(item_.ayah.ayah)));
}

void TopicAyahRow::lookUp() {
    // A null store counts as no text.
    std::optional<QString> text = store_ ? TopicAyahList::arabicText(item_.ayah, *store_) : std::nullopt;
    arabic_ = std::move(text);
    if (!arabic_) {
        delete arabicBlock_;
        arabicBlock_ = nullptr;
        return;
    }
    // The block is made on the first success and reused by later ones.
    if (!arabicBlock_) {
        arabicBlock_ = new ArabicTextBlock(QString(), TarviloTextStyle::quranPage, true, this);
        arabicBlock_->setColorToken(TarviloColorToken::inkQuran);
        addPart(arabicBlock_);
    }
    arabicBlock_->setText(*arabic_);
}

} // namespace tarvilo
