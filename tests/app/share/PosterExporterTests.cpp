/*
 * These tests follow poster pages through PosterExporter: page() builds a model, pngPages() turns
 * models into PNG bytes, and those bytes are decoded by images(), written by save() or offered in
 * a menu by share(). FakeFileChooser takes the place of the file panels, answering with the path
 * or folder a test has set, and a temporary folder receives the files. One page is saved to a
 * chosen file, several go into a chosen folder under numbered names.
 */
#include "reader/share/PosterMeasurer.h"
#include "share/PosterExporter.h"
#include "support/FakeFileChooser.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// No Arabic words are set, so the translation is the text on the card and no mushaf page font has
// to be supplied.
PosterModel page(PosterFormat format, PosterBackground background = PosterBackground::sage) {
    PosterModel model;
    model.format = format;
    model.background = background;
    model.surahName = QStringLiteral("Al-Baqarah");
    model.ayah = 255;
    model.translation = QStringLiteral("Allah, tidak ada tuhan selain Dia.");
    model.fontSizes = PosterFontSizes::at(1);
    model.labels = {QStringLiteral("Al-Qur'an"), QStringLiteral("Tarvilo"), QStringLiteral("tarvilo.app"),
                    QStringLiteral("Poster")};
    return model;
}

// The count must be at least 1: pngPages() gives nothing for an empty list, and value() would then
// throw.
std::vector<QByteArray> pngs(int count) {
    std::vector<PosterModel> pages(std::size_t(count), page(PosterFormat::square));
    return PosterExporter::pngPages(pages, PosterMeasurer::glyphs()).value();
}

// A file that cannot be opened reads as empty bytes, so comparing it with a real PNG fails instead
// of crashing.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PosterExporterTest, PagesBecomePngsOfTheExportSize) {
    EXPECT_FALSE(PosterExporter::pngPages({}, PosterMeasurer::glyphs()).has_value());
    struct Case {
        PosterFormat format;
        PosterBackground background;
        QSize pixels;
        QRgb canvas;
    };
    const Case cases[] = {
        {PosterFormat::square, PosterBackground::sage, {1080, 1080}, 0x5E7B64},
        {PosterFormat::portrait, PosterBackground::frame, {1080, 1350}, 0x7A5A2E},
        {PosterFormat::story, PosterBackground::night, {1080, 1920}, 0x24302A},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format.rawValue().toStdString());
        const std::optional<std::vector<QByteArray>> data =
            PosterExporter::pngPages({page(test.format, test.background)}, PosterMeasurer::glyphs());
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->size(), 1u);
        // These are the first four bytes of the PNG signature. The hex escape ends before P, which
        // is not a hex digit.
        EXPECT_TRUE(data->front().startsWith("\x89PNG"));
        const std::vector<QImage> images = PosterExporter::images(*data);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].size(), test.pixels);
        // pixel() returns alpha in the top byte; the mask drops it so that only red, green and
        // blue are compared.
        EXPECT_EQ(images[0].pixel(1, 1) & 0xFFFFFF, test.canvas);
        EXPECT_EQ(images[0].pixel(images[0].width() - 2, images[0].height() - 2) & 0xFFFFFF, test.canvas);
        // Inside the card, left of its centred text: cream.
        EXPECT_EQ(images[0].pixel(2 * 64, images[0].height() / 2) & 0xFFFFFF, 0xF6F3EAu);
    }
}

TEST(PosterExporterTest, ImagesLeaveOutWhatDoesNotDecode) {
    const std::vector<QByteArray> data{pngs(1).front(), QByteArray("not a png")};
    // Bytes that do not decode are skipped without failing the call, so the result can be shorter
    // than the input and its indexes need not match.
    EXPECT_EQ(PosterExporter::images(data).size(), 1u);
}

TEST(PosterExporterTest, SavesOneFileOrSeveralIntoAFolder) {
    const QString base = QStringLiteral("QS-Al-Baqarah-255");
    QTemporaryDir folder;
    const QDir dir(folder.path());

    // A cancelled panel writes nothing.
    FakeFileChooser cancelled;
    // A chooser with no saveFile set answers like a panel the user dismissed. The name is still
    // suggested, with the extension added to the base.
    EXPECT_EQ(PosterExporter::save(pngs(1), base, cancelled), PosterExporter::SaveResult::cancelled);
    EXPECT_EQ(cancelled.suggestedNames, QStringList{base + QStringLiteral(".png")});
    EXPECT_TRUE(dir.entryList(QDir::Files).isEmpty());

    // One file, then saved again over itself.
    FakeFileChooser one;
    one.saveFile = dir.filePath(QStringLiteral("poster.png"));
    // Creates an empty file first, so the save has to replace one that exists. The temporary QFile
    // closes it again at the end of the statement.
    ASSERT_TRUE(QFile(*one.saveFile).open(QIODevice::WriteOnly));
    const std::vector<QByteArray> single = pngs(1);
    EXPECT_EQ(PosterExporter::save(single, base, one), PosterExporter::SaveResult::written);
    EXPECT_EQ(read(*one.saveFile), single.front());

    // Three files into a folder, in order.
    FakeFileChooser three;
    three.folder = dir.filePath(QStringLiteral("three"));
    ASSERT_TRUE(dir.mkdir(QStringLiteral("three")));
    const std::vector<QByteArray> pages = pngs(3);
    EXPECT_EQ(PosterExporter::save(pages, base, three), PosterExporter::SaveResult::written);
    EXPECT_EQ(three.folderMessages, QStringList{qtTrId("poster.save.folder.message")});
    EXPECT_EQ(three.folderPrompts, QStringList{qtTrId("poster.save.folder.prompt")});
    // File numbers start at 1 and vector indexes at 0, so QS-Al-Baqarah-255-1.png holds pages[0].
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(read(QDir(*three.folder).filePath(QStringLiteral("%1-%2.png").arg(base).arg(n))),
                  pages[std::size_t(n - 1)]);
    }

    // The second write fails (a folder holds its name): the first stays, the third is not written.
    FakeFileChooser failing;
    failing.folder = dir.filePath(QStringLiteral("failing"));
    // mkpath makes a directory with the second file's name, which cannot be opened for writing.
    // Saving stops there and does not remove what it has already written.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("failing/") + base + QStringLiteral("-2.png")));
    EXPECT_EQ(PosterExporter::save(pages, base, failing), PosterExporter::SaveResult::failed);
    const QDir failed(*failing.folder);
    EXPECT_TRUE(failed.exists(base + QStringLiteral("-1.png")));
    EXPECT_FALSE(failed.exists(base + QStringLiteral("-3.png")));

    // A folder panel that is cancelled.
    FakeFileChooser noFolder;
    EXPECT_EQ(PosterExporter::save(pages, base, noFolder), PosterExporter::SaveResult::cancelled);
}

TEST(PosterExporterTest, ShareShowsTheMenuOnlyForImagesThatDecode) {
    QWidget anchor;
    anchor.resize(120, 32);
    int saves = 0;
    QPointer<QMenu> menu;
    // Bytes without a decodable image are refused before any menu exists. The next call shows that
    // a missing anchor is refused too, even with a good image.
    EXPECT_FALSE(PosterExporter::share({QByteArray("broken")}, &anchor, [&] { ++saves; }, [] {}, &menu));
    EXPECT_TRUE(menu.isNull());
    EXPECT_FALSE(PosterExporter::share(pngs(1), nullptr, [&] { ++saves; }, [] {}, &menu));

    // The call returns while the menu is still open, which is what lets the test inspect its
    // actions and trigger one by hand.
    ASSERT_TRUE(PosterExporter::share(pngs(2), &anchor, [&] { ++saves; }, [] {}, &menu));
    ASSERT_FALSE(menu.isNull());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), qtTrId("poster.share.save"));
    EXPECT_EQ(menu->actions()[1]->text(), qtTrId("poster.share.copy"));
    menu->actions()[0]->trigger();
    // The counter is shared with the two refused calls, so exactly 1 also shows that neither of
    // them ran the save callback.
    EXPECT_EQ(saves, 1);
    menu->close();
}
