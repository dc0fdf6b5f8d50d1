#pragma once

// The small fonts of tests/fixtures/fonts (written by its make_test_fonts.py) and the system's colour font.
// Header only: it needs TARVILO_SOURCE_DIR, which only the test executables define.

#include <QDir>
#include <QFile>
#include <QString>

namespace tarvilo::test {

struct TestFonts {
    /// The fixture font `fileName` ("p1.ttf" .. "p3.ttf", "colour1.ttf" .. "colour3.ttf").
    static QString path(const QString& fileName) {
        return QStringLiteral(TARVILO_SOURCE_DIR "/tests/fixtures/fonts/") + fileName;
    }
    static QString pageFont(int page) { return path(QStringLiteral("p%1.ttf").arg(page)); }
    static QString pagePostScriptName(int page) {
        return QStringLiteral("TarviloTestPage%1-Regular").arg(page);
    }
    static QString pageFamily(int page) { return QStringLiteral("Tarvilo Test Page %1").arg(page); }
    static QString colourFont(int number) { return path(QStringLiteral("colour%1.ttf").arg(number)); }
    static QString colourPostScriptName(int number) {
        return QStringLiteral("TarviloTestColour%1-Regular").arg(number);
    }

    /// Copies the fixture page fonts p1..p3 into `folder` under their own names; false on any failure.
    static bool copyPageFonts(const QString& folder) {
        for (int page = 1; page <= 3; ++page) {
            if (!QFile::copy(pageFont(page), QDir(folder).filePath(QStringLiteral("p%1.ttf").arg(page)))) {
                return false;
            }
        }
        return true;
    }

    /// Debian's fonts-hosny-amiri Quran font; may be missing.
    static QString amiriQuran() {
        return QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf");
    }
    /// Debian's fonts-hosny-amiri colour font (COLR version 0, CPAL version 0); may be missing.
    static QString amiriQuranColored() {
        return QStringLiteral("/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuranColored.ttf");
    }
};

} // namespace tarvilo::test
