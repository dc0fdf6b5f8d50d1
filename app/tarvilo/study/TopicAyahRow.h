#pragma once

#include "data/mushaf/MushafStore.h"
#include "reader/tafsir/TopicAyahItem.h"
#include "study/StudyLinkCard.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarvilo {

class ArabicTextBlock;
class TarviloLabel;

/// One ayah of an opened topic: a link card with the ayah's reference and, once looked up, its Arabic words.
/// The words are read from the edition each time the row comes into view (`lookUp`); until then, or when the
/// edition cannot give them, the reference stands alone. Activating the row opens its ayah.
class TopicAyahRow : public StudyLinkCard {
    Q_OBJECT
public:
    static constexpr int spacing = 8;

    TopicAyahRow(TopicAyahItem item, std::shared_ptr<MushafStore> store,
                 std::function<void(const MushafAyahKey&)> onOpen, QWidget* parent = nullptr);

    const TopicAyahItem& item() const { return item_; }
    /// "QS. <surah name>: <ayah>".
    QString reference() const;
    /// The Arabic text; none before the first lookup or when the ayah cannot be read.
    const std::optional<QString>& arabic() const { return arabic_; }
    /// Reads the ayah's words again; the result replaces what was shown.
    void lookUp();

    TarviloLabel* referenceLabel() const { return reference_; }
    /// Null while there is no Arabic text.
    ArabicTextBlock* arabicBlock() const { return arabicBlock_; }

private:
    TopicAyahItem item_;
    std::shared_ptr<MushafStore> store_;
    std::optional<QString> arabic_;
    TarviloLabel* reference_ = nullptr;
    ArabicTextBlock* arabicBlock_ = nullptr;
};

} // namespace tarvilo
