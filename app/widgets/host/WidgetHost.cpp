/*
 * Owns the widget windows and keeps the stored layout in step with them. start() restores the
 * saved frames, and from then on each addition, move, resize or removal writes the whole layout
 * again. Frames only send requests; the handlers connected in make() carry them out. Timeline and
 * appearance changes go the other way, through refresh() to every frame.
 */
#include "host/WidgetHost.h"

#include "host/WidgetPlacement.h"
#include "host/WidgetTimelineModel.h"
#include "platform/ColorSchemePreference.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tarvilo {

namespace {

/// How far from the widget whose menu asked a new widget appears.
constexpr int kNewWidgetOffset = 24;

} // namespace

WidgetHost::WidgetHost(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    connect(&services_.timeline, &WidgetTimelineModel::entryChanged, this, &WidgetHost::refresh);
    connect(&services_.colorScheme, &ColorSchemePreference::prefersDarkChanged, this, &WidgetHost::refresh);
}

// Frames are made without a parent, so they are deleted here. A removed frame may still await its
// deferred deletion; its QPointer is null once that has happened, and deleting null does nothing.
WidgetHost::~WidgetHost() {
    for (WidgetFrame* frame : frames_) {
        delete frame;
    }
    for (const QPointer<WidgetFrame>& frame : removed_) {
        delete frame.data();
    }
}

void WidgetHost::start() {
    for (const WidgetLayout::Placement& placement : WidgetLayout::load(services_.defaults, services_.origin).widgets) {
        make(placement)->show();
    }
    // Set only after the loop, because a frame shown early can report a move while later ones do
    // not exist yet, and saving then would store a partial layout.
    started_ = true;
    save();
}

WidgetLayout WidgetHost::layout() const {
    WidgetLayout layout;
    for (const WidgetFrame* frame : frames_) {
        layout.widgets.push_back({frame->kind(), frame->family(), frame->pos()});
    }
    return layout;
}

WidgetFrame* WidgetHost::make(const WidgetLayout::Placement& placement) {
    auto* frame = new WidgetFrame(placement.kind, placement.family, services_.openLink, services_.makeContent);
    frame->setEntry(services_.timeline.entry(), services_.colorScheme.prefersDark());
    // Placed before the signals are connected, so this first move does not trigger a save.
    frame->move(placement.position);
    frames_.push_back(frame);
    connect(frame, &WidgetFrame::addRequested, this, [this, frame](WidgetKind kind, WidgetFamily family) {
        add(kind, family, frame->pos() + QPoint(kNewWidgetOffset, kNewWidgetOffset));
    });
    connect(frame, &WidgetFrame::familyRequested, this, [this, frame](WidgetFamily family) { resize(frame, family); });
    connect(frame, &WidgetFrame::removeRequested, this, [this, frame] { remove(frame); });
    connect(frame, &WidgetFrame::moved, this, &WidgetHost::save);
    return frame;
}

WidgetFrame* WidgetHost::add(WidgetKind kind, WidgetFamily family, QPoint near) {
    // An unsupported size falls back to the first one the kind offers.
    if (!kind.supports(family)) {
        family = kind.families().front();
    }
    WidgetFrame* frame = make({kind, family, near});
    frame->show();
    save();
    return frame;
}

void WidgetHost::resize(WidgetFrame* frame, WidgetFamily family) {
    if (std::find(frames_.begin(), frames_.end(), frame) == frames_.end() ||
        !frame->kind().supports(family) || frame->family() == family) {
        return;
    }
    // The widget grows or shrinks clear of the others, on the desktop it stands on.
    std::vector<QRect> others;
    for (const WidgetFrame* other : frames_) {
        if (other != frame) {
            others.emplace_back(other->pos(), other->size());
        }
    }
    const QScreen* screen = frame->screen();
    // The place is computed while the frame still has its old geometry, which the calculation
    // takes as its starting point. Without a screen an empty rectangle stands for the available
    // area.
    const QPoint place = WidgetPlacement::resized(QRect(frame->pos(), frame->size()), family.size().toSize(),
                                                  others, screen ? screen->availableGeometry() : QRect(),
                                                  QGuiApplication::layoutDirection());
    frame->setFamily(family);
    frame->move(place);
    // Needed although moving saves too: if the place is unchanged, no move is reported and the new
    // family would not be stored.
    save();
}

void WidgetHost::remove(WidgetFrame* frame) {
    const auto found = std::find(frames_.begin(), frames_.end(), frame);
    if (found == frames_.end()) {
        return;
    }
    // Taken out of the list before save(), so the stored layout no longer contains it; a second
    // request for the same frame then finds nothing and returns.
    frames_.erase(found);
    frame->hide();
    // The request may come from the frame's own menu: it goes once that has returned.
    frame->deleteLater();
    // Remembered in case the host is destroyed before the event loop carries out the deletion.
    removed_.emplace_back(frame);
    save();
    if (frames_.empty()) {
        Q_EMIT emptied();
    }
}

void WidgetHost::refresh() {
    for (WidgetFrame* frame : frames_) {
        frame->setEntry(services_.timeline.entry(), services_.colorScheme.prefersDark());
    }
}

void WidgetHost::save() {
    // Moves reach this directly, so a drag that this program performs itself saves at each step.
    if (started_) {
        layout().save(services_.defaults);
    }
}

} // namespace tarvilo
