/*
 * Puts poster images on the system clipboard and checks both what the clipboard offers and what
 * lands on disk. A single image travels as PNG data alone, while several are also written as
 * numbered files into a poster folder that is emptied first. The remaining tests cover refused
 * input, which must keep the earlier contents, and folders with planted links, where emptying must
 * not reach outside. Every test works in its own temporary folder, but the clipboard is shared by
 * the whole process.
 */
#include "platform/QtClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

namespace {

// Encodes a plain image of one colour in memory. Real PNG bytes are needed because setImages
// refuses data that is not a PNG.
QByteArray png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

TEST(QtClipboardTest, OneImageGoesAsPng) {
    QTemporaryDir folder;
    QtClipboard clipboard(folder.filePath(QStringLiteral("posters")));
    const QByteArray image = png({30, 20}, Qt::red);
    ASSERT_TRUE(clipboard.setImages({image}, QStringLiteral("QS-Al-Fatihah-1")));
    // The bytes must come back unchanged, not decoded and encoded again.
    EXPECT_EQ(clipboard.images(), std::vector<QByteArray>{image});
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    // Stops the test before the pointer is used below.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->data(QStringLiteral("image/png")), image);
    // File links belong to the case of several images; a single one needs no file.
    EXPECT_FALSE(held->hasUrls());
}

TEST(QtClipboardTest, SeveralImagesGoAsFilesOfAFreshFolderWithTheFirstAsImage) {
    QTemporaryDir folder;
    const QString posters = folder.filePath(QStringLiteral("posters"));
    ASSERT_TRUE(QDir().mkpath(posters));
    // A leftover from an earlier copy; it must be gone after setImages.
    QFile stale(QDir(posters).filePath(QStringLiteral("old.png")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    QtClipboard clipboard(posters);
    const std::vector<QByteArray> images{png({10, 10}, Qt::red), png({10, 10}, Qt::green), png({10, 10}, Qt::blue)};
    ASSERT_TRUE(clipboard.setImages(images, QStringLiteral("QS-2-255")));
    EXPECT_EQ(clipboard.images(), images);
    // The complete listing, sorted by name, shows that old.png was removed and that numbering
    // starts at 1.
    EXPECT_EQ(QDir(posters).entryList(QDir::Files),
              (QStringList{QStringLiteral("QS-2-255-1.png"), QStringLiteral("QS-2-255-2.png"),
                           QStringLiteral("QS-2-255-3.png")}));
    // A program that accepts only one image still gets the first page.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), images.front());
}

TEST(QtClipboardTest, FailuresLeaveTheClipboardAlone) {
    QTemporaryDir folder;
    // The poster folder's place is taken by a file: the images cannot be written.
    QFile blocker(folder.filePath(QStringLiteral("posters")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The poster path is an existing file, so no folder can be created there.
    QtClipboard clipboard(blocker.fileName());
    ASSERT_TRUE(clipboard.setText(QStringLiteral("before")));
    // Two images are needed to reach the failing write, since several images go as files. The next
    // two calls fail for other reasons: an empty list, and data that is not a PNG.
    EXPECT_FALSE(clipboard.setImages({png({4, 4}, Qt::red), png({4, 4}, Qt::red)}, QStringLiteral("x")));
    EXPECT_FALSE(clipboard.setImages({}, QStringLiteral("x")));
    EXPECT_FALSE(clipboard.setImages({QByteArray("not a png")}, QStringLiteral("x")));
    // Checked once after all three failures; a clipboard cleared or replaced by any of them would
    // no longer hold this text.
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
}

TEST(QtClipboardTest, ClearingThePosterFolderNeverFollowsALink) {
    struct Case {
        const char* name;
        /// Plants links in or at the poster folder, given the poster folder and the outside folder.
        void (*plant)(const QString& posters, const QString& outside);
    };
    const Case cases[] = {
        {"the folder is a link to another folder",
         [](const QString& posters, const QString& outside) { ASSERT_TRUE(QFile::link(outside, posters)); }},
        {"the folder holds links named as poster pages",
         [](const QString& posters, const QString& outside) {
             ASSERT_TRUE(QDir().mkpath(posters));
             // This link bears the name of the first page to be written and points to a folder, so
             // clearing must remove the link itself and not the contents behind it.
             ASSERT_TRUE(QFile::link(outside, QDir(posters).filePath(QStringLiteral("QS-2-255-1.png"))));
             // This one points to a single outside file under a name that no new page uses, so
             // only the clearing step can remove it.
             ASSERT_TRUE(QFile::link(QDir(outside).filePath(QStringLiteral("page.png")),
                                     QDir(posters).filePath(QStringLiteral("old.png"))));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString outside = folder.filePath(QStringLiteral("outside"));
        ASSERT_TRUE(QDir().mkpath(outside));
        for (const char* name : {"page.png", "notes.txt"}) {
            QFile file(QDir(outside).filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const QString posters = folder.filePath(QStringLiteral("posters"));
        // The links are planted before the clipboard object exists, so it meets them from the
        // start.
        c.plant(posters, outside);

        QtClipboard clipboard(posters);
        const std::vector<QByteArray> images{png({10, 10}, Qt::red), png({10, 10}, Qt::green)};
        ASSERT_TRUE(clipboard.setImages(images, QStringLiteral("QS-2-255")));
        EXPECT_EQ(clipboard.images(), images);
        // In the first case the link itself must have been replaced by a real folder; otherwise
        // the pages would have been written into the outside folder.
        EXPECT_FALSE(QFileInfo(posters).isSymLink());
        // Lists links and folders as well as files, so a planted link that survived would show up
        // here.
        EXPECT_EQ(QDir(posters).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("QS-2-255-1.png"), QStringLiteral("QS-2-255-2.png")}));
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("notes.txt"), QStringLiteral("page.png")}))
            << "a file beyond a link went";
    }
}
