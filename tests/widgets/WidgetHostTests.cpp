/*
 * Runs a real WidgetHost with its frames against fake or temporary services. A snapshot is written
 * to a file, the timeline model reads it on reload, and the frames then show the new entry; clicks
 * come back as recorded links. Changes to the layout are checked twice, in the host and in the
 * user defaults it saves to. Most tests call reload themselves after a write, while one connects a
 * folder watcher to do it. Language and layout direction belong to the whole process, so the test
 * that changes them puts them back.
 */
#include "host/SnapshotFolderWatcher.h"
#include "host/WidgetFrameContent.h"
#include "host/WidgetHost.h"
#include "host/WidgetTimelineModel.h"
#include "platform/Localization.h"
#include "platform/QtUserDefaults.h"
#include "reader/widget/ContinueWidgetView.h"
#include "reader/widget/WidgetContentView.h"
#include "reader/widget/WidgetSnapshotFile.h"
#include "support/FakeColorSchemePreference.h"
#include "support/FakeUserDefaults.h"
#include "support/RenderOutput.h"
#include "widgets/SnapshotFixtures.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

/// A host over a snapshot file in a temporary container, with the links it opens recorded.
struct HostWorld {
    // The order of the members matters: container and file are initialised from root, and the host
    // is destroyed before the timeline and colour scheme it was given.
    QTemporaryDir root;
    QString container = root.filePath(QStringLiteral("group"));
    WidgetSnapshotFile file = WidgetSnapshotFile::inDirectory(container);
    FakeColorSchemePreference colorScheme;
    std::vector<QUrl> opened;
    std::unique_ptr<WidgetTimelineModel> timeline;
    std::unique_ptr<WidgetHost> host;

    explicit HostWorld(UserDefaults& defaults) {
        // The provider captures a copy of the file, so it does not depend on this object.
        const WidgetSnapshotFile source = file;
        timeline = std::make_unique<WidgetTimelineModel>(SnapshotProvider([source] { return source.read(); }));
        // Links are recorded in opened instead of being launched. The point (30, 40) is where the
        // first layout starts when the defaults hold none.
        host = std::make_unique<WidgetHost>(WidgetHost::Services{
            defaults, colorScheme, *timeline, [this](const QUrl& url) { opened.push_back(url); }, WidgetFrameContent::make,
            QPoint(30, 40)});
    }

    // Returns the first frame of the kind, or null if there is none. With two daily ayah widgets,
    // the one that comes first in the host's order is found.
    WidgetFrame* frame(WidgetKind kind) const {
        for (WidgetFrame* frame : host->frames()) {
            if (frame->kind() == kind) {
                return frame;
            }
        }
        return nullptr;
    }
};

void mouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    // The global point is worked out from the widget's position at the moment of the call, so once
    // a window has moved, the same local point lies elsewhere on the desktop.
    const QPoint global = widget.mapToGlobal(local);
    QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers at once, so callers can check the effect as soon as this returns.
    QApplication::sendEvent(&widget, &event);
}

/// The lines a screen reader finds in a widget's window: the name and the description, line by line, of the
/// window's accessible object and of every object below it.
QStringList accessibleLines(QWidget& frame) {
    QStringList lines;
    // Walks the tree with an explicit stack, so the lines come out in no useful order; callers
    // should only ask whether a line is contained. Qt owns the interfaces, so nothing is deleted
    // here.
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(&frame)};
    while (!pending.empty()) {
        QAccessibleInterface* face = pending.back();
        pending.pop_back();
        if (face == nullptr) {
            continue;
        }
        lines << face->text(QAccessible::Name) << face->text(QAccessible::Description).split(u'\n');
        for (int index = 0; index < face->childCount(); ++index) {
            pending.push_back(face->child(index));
        }
    }
    return lines;
}

// Finds an action by its object name, which is the contract with makeMenu: "add:" with the kind's
// raw value and the family, "size:" with the family, or "remove". A missing action is reported as
// a failure.
QAction* action(QMenu& menu, const QString& name) {
    QAction* found = menu.findChild<QAction*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

TEST(WidgetHostTest, AClickOpensTheWidgetsLinkAndADragMovesItInstead) {
    FakeUserDefaults defaults;
    HostWorld world(defaults);
    ASSERT_TRUE(world.file.write(snapshotCovering(QDate::currentDate(), {0})));
    // No watcher is connected in this world, so each write needs a reload before the frames can
    // show it.
    world.timeline->reload();
    world.host->start();
    WidgetFrame* daily = world.frame(WidgetKind::dailyAyah);
    ASSERT_NE(daily, nullptr);

    const QPoint centre = daily->rect().center();
    // A press and release at the same point count as a click. The fixture's ayah for today is
    // 2:255, which is what the link must name.
    mouse(*daily, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(*daily, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    ASSERT_EQ(world.opened.size(), 1u);
    EXPECT_EQ(world.opened.front(), QUrl(QStringLiteral("tarvilo://ayah/2/255")));

    const QPoint start = daily->pos();
    mouse(*daily, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    mouse(*daily, QEvent::MouseMove, centre + QPoint(40, 25), Qt::LeftButton);
    mouse(*daily, QEvent::MouseButtonRelease, centre + QPoint(40, 25), Qt::NoButton);
    // The one link still recorded is the one from the click above.
    EXPECT_EQ(world.opened.size(), 1u) << "a drag opened the link";
    EXPECT_EQ(daily->pos(), start + QPoint(40, 25));
    // A finished drag must also be saved, or the widget would be back in its old place after a
    // restart.
    EXPECT_EQ(WidgetLayout::decode(*defaults.data(WidgetLayout::defaultsKey)), world.host->layout());

    // Without a last-read position the continue widget has nothing to open.
    world.opened.clear();
    WidgetSnapshot unread = snapshotCovering(QDate::currentDate(), {0});
    unread.lastRead.reset();
    ASSERT_TRUE(world.file.write(unread));
    world.timeline->reload();
    WidgetFrame* continueReading = world.frame(WidgetKind::continueReading);
    mouse(*continueReading, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(*continueReading, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    EXPECT_TRUE(world.opened.empty());
}

TEST(WidgetHostTest, WhatTheWidgetsShowIsReadableAndFollowsTheEntry) {
    FakeUserDefaults defaults;
    HostWorld world(defaults);
    world.host->start();
    WidgetFrame* continueReading = world.frame(WidgetKind::continueReading);
    WidgetFrame* daily = world.frame(WidgetKind::dailyAyah);
    ASSERT_NE(continueReading, nullptr);
    ASSERT_NE(daily, nullptr);
    // The widget shows the surah name in its unbreakable form, so the expected line is built with
    // the same helper; the plain name would not match.
    const auto position = [](const QString& surahName, qint64 page) {
        return qtTrId("widget.continue.from")
            .arg(ContinueWidgetView::unbreakable(surahName), QString::number(page));
    };

    // Without a snapshot each widget reads out its empty text.
    EXPECT_TRUE(accessibleLines(*continueReading).contains(qtTrId("widget.continue.empty")));
    EXPECT_TRUE(accessibleLines(*daily).contains(qtTrId("widget.daily.empty")));

    struct Case {
        qint64 page;
        QString surahName;
        qint64 ayah;
        QString translation;
    };
    // The two cases differ in each value, so a text left over from the first one would be noticed
    // after the second.
    const Case cases[] = {
        {50, QStringLiteral("Ali 'Imran"), 255, QStringLiteral("Allah, tidak ada tuhan selain Dia.")},
        {77, QStringLiteral("An-Nisa'"), 256, QStringLiteral("Tidak ada paksaan dalam agama.")},
    };
    for (const Case& shown : cases) {
        // No days are asked of the fixture, which leaves the ayah pushed below as the one for
        // today.
        WidgetSnapshot snapshot = snapshotCovering(QDate::currentDate(), {});
        snapshot.lastRead->page = shown.page;
        snapshot.lastRead->surahName = shown.surahName;
        WidgetSnapshot::DailyAyah ayah = dailyAyahOn(QDate::currentDate(), shown.ayah);
        ayah.translation = shown.translation;
        snapshot.dailyAyahs.push_back(ayah);
        ASSERT_TRUE(world.file.write(snapshot));
        world.timeline->reload();

        const QStringList continueLines = accessibleLines(*continueReading);
        EXPECT_TRUE(continueLines.contains(position(shown.surahName, shown.page)))
            << continueLines.join(u'|').toStdString();
        EXPECT_FALSE(continueLines.contains(qtTrId("widget.continue.empty")));
        const QStringList dailyLines = accessibleLines(*daily);
        EXPECT_TRUE(dailyLines.contains(ayah.reference())) << dailyLines.join(u'|').toStdString();
        EXPECT_TRUE(dailyLines.contains(shown.translation)) << dailyLines.join(u'|').toStdString();
    }
    // The earlier entry's texts are gone.
    EXPECT_FALSE(accessibleLines(*continueReading).contains(position(cases[0].surahName, cases[0].page)));
    EXPECT_FALSE(
        accessibleLines(*daily).contains(dailyAyahOn(QDate::currentDate(), cases[0].ayah).reference()));
}

TEST(WidgetHostTest, TheMenuAddsResizesAndRemovesWidgets) {
    FakeUserDefaults defaults;
    HostWorld world(defaults);
    world.host->start();
    ASSERT_EQ(world.host->frames().size(), 3u);
    const auto stored = [&defaults] { return WidgetLayout::decode(*defaults.data(WidgetLayout::defaultsKey)); };
    // Starting with empty defaults already saves the first layout, before the user changes
    // anything.
    EXPECT_EQ(stored(), world.host->layout());

    WidgetFrame* khatam = world.frame(WidgetKind::khatam);
    // The menu is made without a parent, so the test owns it.
    std::unique_ptr<QMenu> menu(khatam->makeMenu(nullptr));
    QAction* addLarge = action(*menu, QStringLiteral("add:com.brenmoor.tarvilo.widget.daily:large"));
    EXPECT_EQ(addLarge->text(), qtTrId("widget.host.family.large"));
    EXPECT_EQ(addLarge->toolTip(), qtTrId("widget.daily.description"));
    // The daily ayah comes in several sizes, so its entries are labelled by size; khatam has one,
    // so its entry carries the widget's name.
    EXPECT_EQ(action(*menu, QStringLiteral("add:com.brenmoor.tarvilo.widget.khatam:small"))->text(),
              qtTrId("widget.khatam.name"));
    // The khatam widget comes in one size only.
    EXPECT_EQ(menu->findChildren<QAction*>(QRegularExpression(QStringLiteral("^size:"))).size(), 1);
    addLarge->trigger();
    ASSERT_EQ(world.host->frames().size(), 4u);
    WidgetFrame* added = world.host->frames().back();
    EXPECT_EQ(added->kind(), WidgetKind::dailyAyah);
    EXPECT_EQ(added->family(), WidgetFamily::large);
    EXPECT_EQ(added->size(), QSize(364, 382));
    EXPECT_TRUE(added->isVisible());
    // A new widget goes 24 to the right of and 24 below the frame whose menu was used. With khatam
    // at (596, 40) that is (620, 64), which overlaps it: adding does not look for a free place.
    EXPECT_EQ(added->pos(), khatam->pos() + QPoint(24, 24));
    EXPECT_EQ(stored(), world.host->layout());

    WidgetFrame* continueReading = world.frame(WidgetKind::continueReading);
    std::unique_ptr<QMenu> continueMenu(continueReading->makeMenu(nullptr));
    EXPECT_TRUE(action(*continueMenu, QStringLiteral("size:small"))->isChecked());
    action(*continueMenu, QStringLiteral("size:medium"))->trigger();
    // Resizing keeps the same frame object, so the pointer taken before still shows the new family
    // and size.
    EXPECT_EQ(continueReading->family(), WidgetFamily::medium);
    EXPECT_EQ(continueReading->size(), QSize(364, 170));
    EXPECT_EQ(continueReading->view()->geometry(), QRect(0, 0, 364, 170));
    EXPECT_EQ(continueReading->view()->content().family, WidgetFamily::medium);
    EXPECT_EQ(stored().widgets.front().family, WidgetFamily::medium);

    // This menu was made for the khatam frame, so that is the widget removed. Of the four,
    // continue reading and the two daily ayah widgets remain.
    action(*menu, QStringLiteral("remove"))->trigger();
    EXPECT_EQ(world.host->frames().size(), 3u);
    EXPECT_EQ(world.frame(WidgetKind::khatam), nullptr);
    EXPECT_EQ(stored(), world.host->layout());

    QSignalSpy emptied(world.host.get(), &WidgetHost::emptied);
    while (!world.host->frames().empty()) {
        // The list is fetched again on each turn because remove changes it. The signal must come
        // once, with the last widget, and not for each removal.
        world.host->remove(world.host->frames().front());
    }
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_TRUE(stored().widgets.empty());
}

/// The desktop the host's frames stand on, each frame drawn at its place.
QImage desktopRender(const WidgetHost& host) {
    // Joins the rectangles of the frames; a null rectangle joined with the first one gives that
    // one. Subtracting the area's corner then turns desktop positions into image positions: with
    // the 16 margin, a frame at the area's upper left is drawn at (16, 16).
    QRect area;
    for (const WidgetFrame* frame : host.frames()) {
        area |= QRect(frame->pos(), frame->size());
    }
    area.adjust(-16, -16, 16, 16);
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x6b, 0x73, 0x80));
    QPainter painter(&image);
    for (WidgetFrame* frame : host.frames()) {
        painter.drawImage(frame->pos() - area.topLeft(), renderWidget(*frame, Qt::magenta));
    }
    return image;
}

TEST(WidgetHostTest, AResizedWidgetKeepsClearOfTheOthers) {
    // Growing to medium needs 364 of width, but the daily ayah starts at x 216. Growing to the
    // left would put continue reading at 30 + 170 - 364 = -164, off the desktop, so it goes below
    // its old place: 40 + 170 + 16 = 226. The daily ayah has nothing beneath it and grows
    // downwards where it stands.
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        bool dark;
        WidgetKind kind;
        WidgetFamily family;
        /// Where the widget stands before it is resized, when not where the first layout puts it.
        std::optional<QPoint> from;
        /// Where it then stands; none where it must only keep clear.
        std::optional<QPoint> to;
    };
    // The first layout sets the three widgets side by side from (30, 40), 16 apart: continue reading (small)
    // at x 30, the daily ayah (medium) at x 216, khatam (small) at x 596.
    const Case cases[] = {
        {"light",
         Qt::LeftToRight,
         false,
         WidgetKind::continueReading,
         WidgetFamily::medium,
         {},
         QPoint(30, 226)},
        {"dark",
         Qt::LeftToRight,
         true,
         WidgetKind::continueReading,
         WidgetFamily::medium,
         {},
         QPoint(30, 226)},
        {"arabic", Qt::RightToLeft, false, WidgetKind::continueReading, WidgetFamily::medium, {}, {}},
        {"room-below",
         Qt::LeftToRight,
         false,
         WidgetKind::dailyAyah,
         WidgetFamily::large,
         {},
         QPoint(216, 40)},
        {"room on the left, right to left", Qt::RightToLeft, false, WidgetKind::continueReading,
         WidgetFamily::medium, QPoint(400, 300), QPoint(206, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the last case the widget starts at x 400 and is 170 wide. Right to left it keeps its
        // right edge at 570, which puts it at 570 - 364 = 206.
        const bool arabic = c.direction == Qt::RightToLeft;
        if (arabic) {
            ASSERT_TRUE(Localization::install(*qApp, QStringLiteral("ar")));
        }
        // Language, direction and appearance are set before the host starts, so the frames are
        // first shown with them.
        QGuiApplication::setLayoutDirection(c.direction);
        FakeUserDefaults defaults;
        HostWorld world(defaults);
        world.colorScheme.set(c.dark);
        world.host->start();
        WidgetFrame* frame = world.frame(c.kind);
        ASSERT_NE(frame, nullptr);
        if (c.from) {
            frame->move(*c.from);
        }
        std::unique_ptr<QMenu> menu(frame->makeMenu(nullptr));
        action(*menu, QStringLiteral("size:") + c.family.rawValue())->trigger();
        EXPECT_EQ(frame->family(), c.family);
        if (c.to) {
            EXPECT_EQ(frame->pos(), *c.to);
        }
        // The test needs a screen with enough room: in the first layout khatam alone reaches to x
        // 766.
        const QRect desktop = frame->screen()->availableGeometry();
        for (const WidgetFrame* one : world.host->frames()) {
            const QRect placed(one->pos(), one->size());
            EXPECT_TRUE(desktop.contains(placed)) << one->kind().rawValue().toStdString();
            // Only overlap is checked here; the distance of 16 is covered by the exact positions
            // in the table.
            for (const WidgetFrame* other : world.host->frames()) {
                EXPECT_TRUE(one == other || !placed.intersects(QRect(other->pos(), other->size())))
                    << one->kind().rawValue().toStdString() << " lies under "
                    << other->kind().rawValue().toStdString();
            }
        }
        EXPECT_EQ(WidgetLayout::decode(*defaults.data(WidgetLayout::defaultsKey)), world.host->layout());
        // Only cases that start from the first layout are drawn. Their names become part of the
        // render's name, so they contain no spaces.
        if (!c.from) {
            writeRender(desktopRender(*world.host),
                        QStringLiteral("widget-host-resized-") + QLatin1String(c.name));
        }
        // Later tests expect left to right and Indonesian texts, so both are restored before the
        // next case.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        if (arabic) {
            Localization::install(*qApp, QStringLiteral("id"));
        }
    }
}

TEST(WidgetHostTest, TheLayoutSurvivesARestart) {
    const QTemporaryDir settings;
    const QString path = settings.filePath(QStringLiteral("tarvilo-widgets.conf"));
    WidgetLayout before;
    {
        // The first host and its defaults live in an inner scope, so they are gone before the
        // second host opens the same settings file.
        QtUserDefaults defaults(path);
        HostWorld world(defaults);
        world.host->start();
        world.frame(WidgetKind::khatam)->move(500, 600);
        world.host->add(WidgetKind::continueReading, WidgetFamily::medium, QPoint(7, 9));
        // The widget added at (7, 9) is 364 wide and reaches over the daily ayah at x 216, so this
        // resize may also move it. Its size is checked below, and its place through the whole
        // layout.
        world.host->resize(world.frame(WidgetKind::dailyAyah), WidgetFamily::large);
        before = world.host->layout();
        // Writes the settings to disk, where the second instance reads them.
        defaults.sync();
    }
    QtUserDefaults defaults(path);
    // This world has a new temporary container, so the layout is the one thing carried over.
    HostWorld world(defaults);
    world.host->start();
    EXPECT_EQ(world.host->layout(), before);
    EXPECT_EQ(before.widgets.size(), 4u);
    EXPECT_EQ(world.frame(WidgetKind::khatam)->pos(), QPoint(500, 600));
    EXPECT_EQ(world.frame(WidgetKind::dailyAyah)->size(), QSize(364, 382));
}

TEST(WidgetHostTest, ASnapshotWrittenIntoTheContainerShowsWithinASecond) {
    FakeUserDefaults defaults;
    HostWorld world(defaults);
    SnapshotFolderWatcher watcher(world.container);
    // Here the watcher calls reload, so the test never does. It is declared after the world and is
    // destroyed before the timeline it is connected to.
    QObject::connect(&watcher, &SnapshotFolderWatcher::changed, world.timeline.get(), &WidgetTimelineModel::reload);
    world.host->start();
    WidgetFrame* khatam = world.frame(WidgetKind::khatam);
    ASSERT_FALSE(khatam->entry().snapshot);

    // The container does not exist yet: the first write creates it.
    WidgetSnapshot snapshot = snapshotCovering(QDate::currentDate(), {0});
    ASSERT_TRUE(world.file.write(snapshot));
    // File notifications arrive through the event loop, which this macro keeps running while it
    // waits, for up to 1000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(khatam->entry().snapshot == snapshot, 1000);
    EXPECT_TRUE(khatam->content().link());

    // Each later write renames a new file over the old one.
    for (const qint64 readPages : {121, 300}) {
        // The value must change each time, or the comparison would hold before the write was
        // noticed. The second round shows that watching goes on after a file has been replaced.
        snapshot.khatam->readPages = readPages;
        ASSERT_TRUE(world.file.write(snapshot));
        QTRY_VERIFY_WITH_TIMEOUT(khatam->entry().snapshot == snapshot, 1000);
    }

    // Deleting the file takes the widget back to having no snapshot, and so no link.
    ASSERT_TRUE(QFile::remove(world.file.url));
    QTRY_VERIFY_WITH_TIMEOUT(!khatam->entry().snapshot, 1000);
    EXPECT_FALSE(khatam->content().link());
}

TEST(WidgetHostTest, FramesFollowTheDesktopAppearance) {
    FakeUserDefaults defaults;
    HostWorld world(defaults);
    world.host->start();
    for (WidgetFrame* frame : world.host->frames()) {
        EXPECT_EQ(frame->content().theme(), TarviloTheme::light);
    }
    // The frames are already standing, so the change must reach them without a restart or a
    // reload.
    world.colorScheme.set(true);
    for (WidgetFrame* frame : world.host->frames()) {
        EXPECT_EQ(frame->content().theme(), TarviloTheme::dark);
        EXPECT_EQ(TarviloTheme::of(frame->view()), TarviloTheme::dark);
    }
}

} // namespace
