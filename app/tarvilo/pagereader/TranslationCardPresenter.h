#pragma once

#include "data/translation/IndonesianTranslation.h"
#include "reader/mushaf/MushafPageSource.h"
#include "reader/navigation/MushafAyahKey.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvilo {

class Clipboard;
class ReaderPosition;
class ReadingSettings;
class TranslationCardView;

/// The page reader's translation card: shown while an ayah is selected and the reading position's card is
/// open on that same ayah, with the ayah's reference and its card in the window's displayed translation; a
/// chip choice becomes the window's override. The card is rebuilt only when its ayah or translation changes
/// and is placed beside the selected words in one pass, measured before it shows. A card that opens fades in
/// and one that closes fades out while `animates` says so; one card taking another's place does so at once.
class TranslationCardPresenter : public QObject {
    Q_OBJECT
public:
    /// The card is made as a child of `host`, over the pages.
    TranslationCardPresenter(ReaderPosition& position, ReadingSettings& settings, MushafPageSource source,
                             QWidget& host);
    ~TranslationCardPresenter() override;

    void setClipboard(Clipboard* clipboard);
    /// Whether the card fades in and out now; none: never.
    std::function<bool()> animates;
    /// The interface's layout direction, which the card is laid out in (the pages beneath keep theirs).
    void setLayoutDirection(Qt::LayoutDirection direction);
    /// Places the card in `area` of the host beside `anchors` (host coordinates), keeping `reservedBottom`
    /// free; hides it when it cannot be placed.
    void place(const QRectF& area, qreal reservedBottom, const std::vector<QRectF>& anchors);

    /// The card while it is open; null otherwise.
    TranslationCardView* view() const { return view_; }
    /// Open and placed.
    bool isShown() const;

Q_SIGNALS:
    /// The card was made or removed: the host lays out again.
    void changed();

private:
    void refresh();

    QPointer<ReaderPosition> position_;
    ReadingSettings& settings_;
    MushafPageSource source_;
    QWidget& host_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
    Clipboard* clipboard_ = nullptr;
    QPointer<TranslationCardView> view_;
    /// What the card shows: its ayah in its translation.
    std::optional<std::pair<MushafAyahKey, IndonesianTranslation>> shown_;
    /// The card's measured size for the area width it was measured in.
    std::optional<std::pair<qreal, QSize>> measured_;
    /// The card was made where none was open: it fades in when it is first placed.
    bool entering_ = false;
};

} // namespace tarvilo
