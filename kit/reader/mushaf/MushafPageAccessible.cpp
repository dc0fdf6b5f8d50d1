/*
 * Exposes a painted page to assistive technology as a widget with one child per scene element. A
 * factory creates the page interface, which lists the scene's elements as kind and index pairs and
 * makes a child from a pair on request. The page's list and its children are tied to the view's
 * scene generation: the page rebuilds its list when that number changes, and older children then
 * report themselves invalid. Children read text, geometry and actions from the live scene, and
 * pass presses back to the view.
 */
#include "reader/mushaf/MushafPageAccessible.h"

#include "design/components/TarviloAccessibleElement.h"
#include "reader/mushaf/MushafPageView.h"

#include <QAccessible>
#include <mutex>

namespace tarvilo {

namespace {

using Element = MushafPageAccessible::Element;

// Qt calls a factory with the class names along an object's inheritance chain, so a null result
// lets it go on to other factories or the base class.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("tarvilo::MushafPageView")) {
        if (auto* view = qobject_cast<MushafPageView*>(object)) {
            return new MushafPageAccessible(view);
        }
    }
    return nullptr;
}

/// One element of a page's scene; valid while the page shows the scene it was made from.
class ElementAccessible : public TarviloAccessibleElement {
public:
    ElementAccessible(MushafPageView* view, quint64 generation, Element element)
        : TarviloAccessibleElement(view), view_(view), generation_(generation), element_(element) {}

    // The view is tested first because generation() dereferences it.
    bool isValid() const override { return view_ && generation() == generation_; }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) {
            return {};
        }
        const MushafPageScene& scene = view_->scene();
        // The index is used without a bounds check. It relies on isValid() above and on the view
        // changing its generation whenever the scene's lists change.
        const auto index = static_cast<std::size_t>(element_.index);
        switch (element_.kind) {
        case Element::Kind::word:
            return scene.words[index].word.text;
        case Element::Kind::surahFrame:
            return scene.surahFrames[index].name.text;
        case Element::Kind::cover:
            return scene.covers[index].accessibleLabel;
        case Element::Kind::bookmarkDot:
            return scene.bookmarkLabel;
        }
        return {};
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const MushafPageScene& scene = view_->scene();
        const auto index = static_cast<std::size_t>(element_.index);
        QRectF local;
        switch (element_.kind) {
        case Element::Kind::word:
            local = scene.words[index].rect;
            break;
        case Element::Kind::surahFrame:
            local = scene.surahFrames[index].rect;
            break;
        case Element::Kind::cover:
            // A cover reports the area that takes taps, which is held apart from its other
            // geometry.
            local = scene.covers[index].hitRect;
            break;
        case Element::Kind::bookmarkDot:
            local = scene.bookmarkDots[index].rect;
            break;
        }
        // Scene rectangles are relative to the page origin, so they are moved into widget
        // coordinates first and then to the screen. Position and size are rounded separately: left
        // 10.4 and width 20.6 become 10 and 21.
        local.translate(view_->pageOrigin());
        return QRect(view_->mapToGlobal(local.topLeft().toPoint()), local.size().toSize());
    }

    QAccessible::Role role() const override {
        // Once the scene is gone isButton() is false, so a stale word, surah name or cover reports
        // static text.
        return isButton() ? QAccessible::Button
                          : (element_.kind == Element::Kind::bookmarkDot ? QAccessible::Graphic
                                                                         : QAccessible::StaticText);
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid();
        state.focusable = isButton();
        return state;
    }

    QStringList actionNames() const override {
        if (!isValid() || !isButton()) {
            return {};
        }
        // The reveal name replaces the standard press action instead of joining it, so doAction()
        // then accepts only the reveal name for a cover.
        if (element_.kind == Element::Kind::cover && !view_->scene().revealActionName.isEmpty()) {
            return {view_->scene().revealActionName};
        }
        return {pressAction()};
    }

    void doAction(const QString& actionName) override {
        // Stale elements and those that are not buttons have an empty action list, so this check
        // also stops them before the scene is used.
        if (!actionNames().contains(actionName)) {
            return;
        }
        MushafPageScene::Hit hit;
        hit.index = element_.index;
        switch (element_.kind) {
        case Element::Kind::word:
            hit.kind = MushafPageScene::Hit::Kind::word;
            break;
        case Element::Kind::surahFrame:
            hit.kind = MushafPageScene::Hit::Kind::surahFrame;
            break;
        case Element::Kind::cover:
            hit.kind = MushafPageScene::Hit::Kind::cover;
            break;
        case Element::Kind::bookmarkDot:
            // Dots are never buttons, so the check above has already returned for them; the case
            // completes the switch.
            return;
        }
        view_->activate(hit);
    }

private:
    quint64 generation() const { return view_->sceneGeneration(); }

    // Role, focusability and actions all rest on this answer, which keeps them consistent with
    // each other.
    bool isButton() const {
        if (!isValid()) {
            return false;
        }
        const MushafPageScene& scene = view_->scene();
        switch (element_.kind) {
        case Element::Kind::word:
            return scene.words[static_cast<std::size_t>(element_.index)].tappable();
        case Element::Kind::surahFrame:
            return scene.surahFrames[static_cast<std::size_t>(element_.index)].tappable;
        case Element::Kind::cover:
            return true;
        case Element::Kind::bookmarkDot:
            return false;
        }
        return false;
    }

    // Clears itself when the widget is destroyed, since a client may hold on to the child for
    // longer.
    QPointer<MushafPageView> view_;
    quint64 generation_;
    Element element_;
};

} // namespace

void MushafPageAccessible::install() {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(&createInterface); });
}

MushafPageAccessible::MushafPageAccessible(MushafPageView* view)
    : QAccessibleWidget(view, QAccessible::Grouping) {}

MushafPageAccessible::~MushafPageAccessible() = default;

MushafPageView* MushafPageAccessible::view() const {
    // The cast relies on the constructor, which takes nothing but a MushafPageView.
    return static_cast<MushafPageView*>(widget());
}

QString MushafPageAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Name) {
        return view()->scene().accessibleName;
    }
    return QAccessibleWidget::text(type);
}

// Each method that deals with children calls this first, directly or through another, so they all
// see the current scene. The built_ flag is needed because generation_ starts at 0, and a first
// scene numbered 0 would otherwise pass for one already listed.
void MushafPageAccessible::refresh() const {
    const quint64 generation = view()->sceneGeneration();
    if (built_ && generation == generation_) {
        return;
    }
    elements_.clear();
    built_ = true;
    generation_ = generation;
    const MushafPageScene& scene = view()->scene();
    // Covers come first because childAt() returns the first match, so a cover wins over a word or
    // surah name at the same point.
    for (std::size_t index = 0; index < scene.covers.size(); ++index) {
        elements_.push_back({Element::Kind::cover, static_cast<int>(index)});
    }
    for (std::size_t index = 0; index < scene.words.size(); ++index) {
        const MushafPageScene::Word& word = scene.words[index];
        // Covered words get no child, so their text is not exposed. The stored index remains the
        // position in scene.words: with one cover and the middle of three words covered, children
        // 1 and 2 are words 0 and 2.
        if (word.role != MushafPageScene::Word::Role::covered) {
            elements_.push_back({Element::Kind::word, static_cast<int>(index)});
        }
    }
    for (std::size_t index = 0; index < scene.surahFrames.size(); ++index) {
        elements_.push_back({Element::Kind::surahFrame, static_cast<int>(index)});
    }
    if (!scene.bookmarkLabel.isEmpty()) {
        for (std::size_t index = 0; index < scene.bookmarkDots.size(); ++index) {
            elements_.push_back({Element::Kind::bookmarkDot, static_cast<int>(index)});
        }
    }
    // Keeps children_ as long as elements_, since child() uses one position for both.
    children_.reset(elements_.size());
}

int MushafPageAccessible::childCount() const {
    refresh();
    return static_cast<int>(elements_.size());
}

QAccessibleInterface* MushafPageAccessible::child(int index) const {
    refresh();
    return children_.child(index, [this](std::size_t position) {
        // The child carries the generation just refreshed, so it becomes invalid as soon as the
        // view moves to another scene.
        return new ElementAccessible(view(), generation_, elements_[position]);
    });
}

int MushafPageAccessible::indexOfChild(const QAccessibleInterface* child) const {
    refresh();
    return children_.indexOf(child);
}

// Takes screen coordinates, matching what rect() returns, and gives null when the point hits no
// element.
QAccessibleInterface* MushafPageAccessible::childAt(int x, int y) const {
    const int count = childCount();
    for (int index = 0; index < count; ++index) {
        QAccessibleInterface* element = child(index);
        if (element != nullptr && element->rect().contains(x, y)) {
            return element;
        }
    }
    return nullptr;
}

} // namespace tarvilo
