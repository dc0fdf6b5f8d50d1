#pragma once

#include "design/components/TarviloAccessibleChildren.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace tarvilo {

class MushafPageView;

/// The accessible face of a mushaf page: a group named by the page number whose children come from the page's
/// scene, in drawing order: words (buttons; basmalah words as text), surah names (buttons only when surah
/// frames take taps), covered lines (buttons whose press action reveals the line, named by the page's
/// reveal label) and bookmark dots (left out when their label is empty). Children are made anew whenever
/// the scene changes.
class MushafPageAccessible : public QAccessibleWidget {
public:
    /// Installs the interface factory for MushafPageView (once per process).
    static void install();

    explicit MushafPageAccessible(MushafPageView* view);
    ~MushafPageAccessible() override;

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    /// One scene element a child stands for.
    struct Element {
        enum class Kind { word, surahFrame, cover, bookmarkDot };
        Kind kind = Kind::word;
        int index = 0;
        bool operator==(const Element&) const = default;
    };

private:
    void refresh() const;
    MushafPageView* view() const;

    mutable quint64 generation_ = 0;
    mutable bool built_ = false;
    mutable std::vector<Element> elements_;
    mutable TarviloAccessibleChildren children_;
};

} // namespace tarvilo
