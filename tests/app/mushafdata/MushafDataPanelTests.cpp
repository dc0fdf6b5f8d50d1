/*
 * The data-source credits are checked at three levels: the text blocks a static function builds,
 * the collapsible view that shows them, and the panel that holds the view. Expected strings are
 * composed from the same translation ids the widgets use, so a catalogue has to be installed
 * before either side is built. The installed language is state of the whole process: the suite
 * starts in "id", and tests that switch it install "id" again as their last language. Other tests
 * read the translation sources directly, or render the panel to images and measure what was drawn.
 */
#include "data/mushaf/MushafDataLicenses.h"
#include "design/TarviloFontLicenses.h"
#include "design/TarviloTheme.h"
#include "design/components/TarviloLabel.h"
#include "mushafdata/DataSourcesView.h"
#include "mushafdata/MushafDataPanel.h"
#include "platform/Localization.h"
#include "support/RenderOutput.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <QXmlStreamReader>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace tarvilo;

namespace {

class MushafDataPanelTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. Without a catalogue qtTrId() returns the bare
    // id, and comparisons of two such texts would prove nothing.
    static void SetUpTestSuite() {
        Localization::install(*QCoreApplication::instance(), QStringLiteral("id"));
    }
};

TEST_F(MushafDataPanelTest, CreditsListEveryLicenceBlockThenTheFontsWithoutAnyURL) {
    // The second record has empty coverage, to fix what a block looks like when that field is
    // missing.
    const std::vector<MushafDataLicense> licenses{
        {u"Sumber A"_qs, u"Penyedia A"_qs, u"https://a.example/data"_qs, u"teks dan tata letak"_qs,
         u"terbuka"_qs, u"syarat A"_qs},
        {u"Sumber B"_qs, u"Penyedia B"_qs, u"https://b.example"_qs, QString(), u"belum jelas"_qs,
         u"syarat B"_qs},
    };
    const std::vector<TarviloFontLicense> fonts{
        {u"Keluarga Satu"_qs, u"satu.ttf"_qs, u"(c)"_qs, u"SIL OFL 1.1"_qs, u"OFL.txt"_qs,
         u"https://f.example"_qs},
        {u"Keluarga Dua"_qs, u"dua.ttf"_qs, u"(c)"_qs, u"Apache 2.0"_qs, u"LICENSE"_qs,
         u"https://g.example"_qs},
    };
    const QString status = qtTrId("data.sources.licenseStatus");
    // A block is name, provider and coverage joined by a line break, status, terms. The break
    // stays when coverage is empty, hence "Penyedia B\n". Of a font only the family and the
    // licence name are used.
    const DataSourcesView::Credits expected{
        {{u"Sumber A"_qs, u"Penyedia A\nteks dan tata letak"_qs, status.arg(u"terbuka"_qs), u"syarat A"_qs},
         {u"Sumber B"_qs, u"Penyedia B\n"_qs, status.arg(u"belum jelas"_qs), u"syarat B"_qs}},
        qtTrId("data.sources.fonts"),
        {u"Keluarga Satu: SIL OFL 1.1"_qs, u"Keluarga Dua: Apache 2.0"_qs},
    };
    EXPECT_EQ(DataSourcesView::credits(licenses, fonts), expected);
    // Guards the comparison above: with a missing translation both sides would hold the same bare
    // id and still be equal.
    EXPECT_NE(status, u"data.sources.licenseStatus"_qs) << "the catalogue is installed";

    // The view shows exactly these texts, in this order, and no address.
    DataSourcesView view(licenses, fonts);
    // Two blocks of four texts, the heading and two font lines make eleven entries in display
    // order.
    QStringList flat;
    for (const auto& block : expected.licenceBlocks) {
        flat << block[0] << block[1] << block[2] << block[3];
    }
    flat << expected.fontsHeading << expected.fontLines[0] << expected.fontLines[1];
    EXPECT_EQ(view.creditTexts(), flat);
    for (const QString& text : view.creditTexts()) {
        // Each sample address contains "example" and no other sample field does, so this one
        // substring finds a leak from a licence or a font.
        EXPECT_FALSE(text.contains(u"example"_qs)) << text.toStdString();
    }
}

TEST_F(MushafDataPanelTest, TheLibrarysOwnRecordIsShownAsStoredInEveryInterfaceLanguage) {
    // The record's coverage, status and terms are its source's own words (the terms a legal text in one
    // wording): in every interface language they stand as stored, and only the status label is translated.
    const MushafDataLicense& qul = MushafDataLicenses::qul();
    // A set drops duplicates, so its size reaches the number of languages only if no two of them
    // share a label.
    std::set<QString> statusLabels;
    for (const QString& language : Localization::supportedLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(Localization::install(*QCoreApplication::instance(), language));
        // Kept with its placeholder unfilled, so the set compares the translated wording and not
        // the record's status.
        const QString status = qtTrId("data.sources.licenseStatus");
        ASSERT_NE(status, u"data.sources.licenseStatus"_qs) << "the catalogue is installed";
        statusLabels.insert(status);
        // The empty font list leaves just the licence blocks to compare.
        const DataSourcesView::Credits credits = DataSourcesView::credits(MushafDataLicenses::all(), {});
        // Must stop the test on failure, because front() below is undefined on an empty vector.
        ASSERT_EQ(credits.licenceBlocks.size(), 1u);
        const std::array<QString, 4> expected{qul.name, qul.provider + u"\n"_qs + qul.covers,
                                              status.arg(qul.licenseStatus), qul.terms};
        EXPECT_EQ(credits.licenceBlocks.front(), expected);

        // Built after the language is installed, so its label comes from that catalogue. The first
        // four texts are the record's block; the font heading and lines follow and are cut off by
        // mid().
        DataSourcesView view;
        EXPECT_EQ(view.creditTexts().mid(0, 4), QStringList(expected.begin(), expected.end()));
    }
    Localization::install(*QCoreApplication::instance(), QStringLiteral("id"));
    EXPECT_EQ(statusLabels.size(), static_cast<std::size_t>(Localization::supportedLanguages().size()))
        << "each language labels the status in its own words";
}

TEST_F(MushafDataPanelTest, TheCreditsStartCollapsedAndTheButtonOpensAndClosesThem) {
    MushafDataPanel panel(nullptr, true);
    panel.resize(640, 600);
    // isVisible() is true only when all ancestors are shown too, so the visibility checks below
    // depend on this call.
    panel.show();
    DataSourcesView* sources = panel.sources();
    EXPECT_FALSE(sources->isExpanded());
    // findChildren() also returns hidden widgets, which is why the labels can be fetched while the
    // credits are still collapsed.
    const auto labels = sources->findChildren<TarviloLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_FALSE(labels.front()->isVisible());
    // The texts are available while collapsed: four for each licence, one heading, one for each
    // font.
    EXPECT_EQ(sources->creditTexts().size(), static_cast<qsizetype>(MushafDataLicenses::all().size() * 4 + 1 +
                                                                    TarviloFontLicenses::all().size()));

    sources->disclosureButton()->click();
    EXPECT_TRUE(sources->isExpanded());
    EXPECT_TRUE(labels.front()->isVisible());
    sources->disclosureButton()->click();
    EXPECT_FALSE(labels.front()->isVisible());

    ASSERT_NE(panel.unavailableLabel(), nullptr);
    EXPECT_EQ(panel.unavailableLabel()->text(), qtTrId("mushaf.data.unavailable"));
    // The second constructor argument decides whether the unavailable label exists. With false the
    // accessor gives null, so callers have to check it, while the missing label is there all the
    // same.
    MushafDataPanel quiet(nullptr, false);
    EXPECT_EQ(quiet.unavailableLabel(), nullptr);
    EXPECT_EQ(quiet.missingLabel()->text(), qtTrId("data.bundle.missing"));
}

TEST_F(MushafDataPanelTest, EveryCatalogueGivesTheLicenceStatusExactlyOnePlaceholder) {
    // Matches the forms Qt substitutes: %1, the localised %L1 and the plural %n.
    const QRegularExpression placeholder(u"%(\\d+|L\\d+|n)"_qs);
    for (const QString& language : Localization::supportedLanguages()) {
        // Reads the .ts source from the source tree, not the installed catalogue, so each language
        // can be checked without switching to it.
        QFile file(QStringLiteral(TARVILO_SOURCE_DIR "/resources/translations/data_%1.ts").arg(language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QXmlStreamReader xml(&file);
        QString id;
        // Stays empty when the message is absent, which keeps that case apart from a translation
        // that is present but blank.
        std::optional<QString> found;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("message")) {
                // The id is an attribute of the enclosing message, so it is remembered until the
                // translation element inside it arrives.
                id = xml.attributes().value(QLatin1String("id")).toString();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("translation") &&
                       id == u"data.sources.licenseStatus"_qs) {
                found = xml.readElementText();
            }
        }
        ASSERT_TRUE(found) << language.toStdString();
        // arg() fills the lowest-numbered placeholder. With none the status would be lost, and
        // with "%1 %2" the second would stay in the visible text.
        const auto matches = placeholder.globalMatch(*found);
        QStringList names;
        for (const auto& match : matches) {
            names.append(match.captured(0));
        }
        // Comparing the whole list rejects no placeholder, a repeated %1, and other forms such as
        // %2 or %L1.
        EXPECT_EQ(names, QStringList{u"%1"_qs}) << language.toStdString();
    }
}

TEST_F(MushafDataPanelTest, RendersCollapsedAndExpandedInEveryTheme) {
    for (const TarviloTheme theme : {TarviloTheme::light, TarviloTheme::sepia, TarviloTheme::dark}) {
        for (const bool expanded : {false, true}) {
            MushafDataPanel panel(nullptr, true);
            TarviloTheme::set(panel, theme);
            panel.sources()->setExpanded(expanded);
            // The size hint is read after the credits are opened or closed, since the height
            // depends on that state.
            const int height = std::max(480, panel.sizeHint().height() + 40);
            panel.resize(720, height);
            panel.show();
            // Lets pending layout and paint events run before geometry is read and the image is
            // taken.
            QApplication::processEvents();

            // The same colour goes to the renderer as background and to the ink search as the
            // colour to ignore.
            const QColor paper = theme.color(TarviloColorToken::paper);
            const QImage image = test::renderWidget(panel, paper);
            const QString name = u"app/data/panel-%1-%2"_qs.arg(theme.id.rawValue(),
                                                                expanded ? u"expanded"_qs : u"collapsed"_qs);
            EXPECT_FALSE(test::writeRender(image, name).isEmpty());

            // The column is at most 480 wide and centred; the texts take the theme's colours.
            const QRect column = panel.column()->geometry();
            EXPECT_LE(column.width(), MushafDataPanel::maximumColumnWidth);
            // The tolerance absorbs integer rounding: a 480 wide column in a 720 wide panel spans
            // 120 to 599, so its centre is 359 against 360.
            EXPECT_NEAR(column.center().x(), panel.width() / 2, 2);
            const QRect ink = test::inkBounds(image, paper);
            EXPECT_TRUE(column.contains(ink)) << name.toStdString();
            EXPECT_EQ(panel.unavailableLabel()->palette().color(QPalette::WindowText),
                      theme.color(TarviloColorToken::text));
            EXPECT_EQ(panel.missingLabel()->palette().color(QPalette::WindowText),
                      theme.color(TarviloColorToken::textMuted));
            EXPECT_EQ(panel.sources()->creditTexts().isEmpty(), false);
        }
    }

    // The English and Arabic interfaces, the record in its own words inside them.
    for (const QString& language : {u"en"_qs, u"ar"_qs}) {
        ASSERT_TRUE(Localization::install(*QCoreApplication::instance(), language));
        MushafDataPanel panel(nullptr, true);
        // Set on the panel, from which its child widgets inherit the direction.
        panel.setLayoutDirection(language == u"ar"_qs ? Qt::RightToLeft : Qt::LeftToRight);
        panel.sources()->setExpanded(true);
        panel.resize(720, std::max(480, panel.sizeHint().height() + 40));
        panel.show();
        QApplication::processEvents();
        const QColor paper = TarviloTheme::light.color(TarviloColorToken::paper);
        EXPECT_FALSE(test::writeRender(test::renderWidget(panel, paper),
                                       u"app/data/panel-"_qs + language + u"-expanded"_qs)
                         .isEmpty());
    }
    Localization::install(*QCoreApplication::instance(), QStringLiteral("id"));
}

TEST_F(MushafDataPanelTest, TheSourcesStandAtTheRightInTheArabicInterface) {
    ASSERT_TRUE(Localization::install(*qApp, u"ar"_qs));
    {
        // The inner scope destroys the panel before the language is switched back below.
        MushafDataPanel panel(nullptr, true);
        panel.setLayoutDirection(Qt::RightToLeft);
        TarviloTheme::set(panel, TarviloTheme::light);
        panel.sources()->setExpanded(true);
        panel.resize(720, std::max(480, panel.sizeHint().height() + 40));
        panel.show();
        QApplication::processEvents();
        const QColor paper = TarviloTheme::light.color(TarviloColorToken::paper);
        EXPECT_FALSE(test::writeRender(test::renderWidget(panel, paper), u"app/data/panel-arabic-expanded"_qs)
                         .isEmpty());
        // Every line of the credits, the Latin ones too, ends at the column's right edge.
        int checked = 0;
        for (TarviloLabel* label : panel.sources()->findChildren<TarviloLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) {
                continue;
            }
            // Each label is rendered alone, so image coordinates start at the label's own left
            // edge.
            const QImage image = test::renderWidget(*label, paper);
            const QRect ink = test::inkBounds(image, paper);
            // A line that nearly fills its label says little about alignment. In a 400 wide image,
            // ink 300 wide is measured and ink 301 wide is skipped.
            if (ink.isEmpty() || ink.width() > image.width() * 3 / 4) {
                continue;
            }
            ++checked;
            // right() is the last inked column, so this counts the blank columns after it. At
            // width 400, ink ending in column 397 leaves 2 and passes; ending in 395 leaves 4 and
            // fails.
            EXPECT_LT(image.width() - 1 - ink.right(), 4) << label->text().toStdString();
        }
        // Without this the test would pass when every label had been skipped.
        EXPECT_GT(checked, 0);
    }
    Localization::install(*qApp, u"id"_qs);
}

} // namespace
