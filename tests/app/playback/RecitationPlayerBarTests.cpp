/*
 * Checks the recitation bar in two layers over a PlaybackRig. The content tests make a
 * RecitationPlayerBarContent from the controller's state and compare its texts and flags, with no
 * widget involved. The bar tests put a real RecitationPlayerBar into a shown host through BarRig,
 * click its controls and look at what reached the controller and what the view shows afterwards.
 * The reader's visible pages, the audio files on disk and an optional downloads object are the
 * outside state both layers depend on, and the helpers at the top set them up.
 */
#include "PlaybackRig.h"
#include "audio/ReciterDownloads.h"
#include "playback/MenuBarPlayerContent.h"
#include "playback/PlayerSceneProgress.h"
#include "playback/PlayerSceneText.h"
#include "playback/PlayerText.h"
#include "playback/RecitationPlayerBar.h"
#include "playback/RecitationPlayerBarContent.h"
#include "playback/RecitationPlayerBarView.h"
#include "support/FakeMotionPreference.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <gtest/gtest.h>
#include <map>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

using Control = PlayerScene::Control;
using State = RecitationPlayer::State;

/// The audio of the given reciters on disk: a whole surah list of 1 and 2 for every reciter, with the
/// files of `surahsOnDisk` of each reciter written.
/// Reciter names with hyphens, over the installed catalogue.
class HyphenatedNames : public QTranslator {
public:
    // A null string makes Qt ask the translators installed earlier, so only these two names change
    // and other texts still come from the catalogue.
    QString translate(const char*, const char* key, const char*, int) const override {
        if (qstrcmp(key, "reciter.qariA.name") == 0) {
            return u"Abu-Bakr"_qs;
        }
        if (qstrcmp(key, "reciter.qariC.name") == 0) {
            return u"Al-Minshawi-Jr"_qs;
        }
        return {};
    }
    // With no file loaded the base class reports itself empty, and installTranslator() would then
    // return false.
    bool isEmpty() const override { return false; }
};

// The expected line goes through the same joining function as the bar's own, so these comparisons
// check which reciter is named. How the parts are joined is checked against a written-out text in
// the hyphen test.
QString displayName(const Reciter& reciter) {
    return MenuBarPlayerContent::reciterLine(qtTrId(reciter.nameKey.toUtf8().constData()),
                                             qtTrId(reciter.styleKey.toUtf8().constData()));
}

// Without downloads the content is that of a program that cannot download audio: no reciter
// choices, and notices that say the audio is unavailable.
RecitationPlayerBarContent contentOf(const PlaybackRig& rig, const ReciterDownloads* downloads = nullptr) {
    return RecitationPlayerBarContent::make(*rig.controller, rig.store.get(), downloads);
}

/// The reader turns to `page` and shows it, as its view reports.
void showPage(PlaybackRig& rig, qint64 page) {
    // The position and the visible pages are separate state. No reader view exists here to report
    // the pages after a jump, and the return chip would be judged by the old ones.
    rig.reader->jump(page);
    rig.reader->setVisiblePages(PageRange::single(rig.reader->page()));
}

// Removes the surah for each built-in reciter, so a test need not care which one is in use. A file
// that was not there is no error.
void removeSurahAudio(PlaybackRig& rig, int surah) {
    const ReciterAudioStorage storage(rig.audio.path());
    for (const Reciter& reciter : Reciter::all()) {
        QFile::remove(storage.filePath(reciter, surah));
    }
}

TEST(PlayerTextTest, SpeedHasAtMostTwoFractionDigitsInTheLocale) {
    struct Case {
        double rate;
        const char* locale;
        QString expected;
    };
    // Trailing zeros are dropped, so 1.5 is not written 1.50, and 1.3333 is cut to two digits. The
    // Indonesian rows have a decimal comma.
    const Case cases[] = {
        {1.0, "en", u"1×"_qs},       {1.25, "en", u"1.25×"_qs}, {0.75, "en", u"0.75×"_qs},
        {0.75, "id", u"0,75×"_qs},   {1.5, "id", u"1,5×"_qs},   {1.0, "id", u"1×"_qs},
        {1.3333, "en", u"1.33×"_qs}, {2.0, "en", u"2×"_qs},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerText::speedTitle(c.rate, QLocale(QString::fromLatin1(c.locale))), c.expected)
            << c.rate << " " << c.locale;
    }
}

TEST(RecitationPlayerBarContentTest, RepeatAndSpeedFollowTheController) {
    PlaybackRig rig;
    rig.play({1, 2});
    const char* const cycle[] = {"player.repeat.once", "player.repeat.three", "player.repeat.endless",
                                 "player.repeat.once"};
    // The content is read before each step: the first entry is the state a new controller starts
    // in, and the repeated first key at the end shows that the cycle closes.
    for (const char* key : cycle) {
        const RecitationPlayerBarContent content = contentOf(rig);
        EXPECT_EQ(content.repeatTitle, qtTrId(key));
        EXPECT_EQ(content.repeatLabel, qtTrId("player.repeat.label").arg(qtTrId(key)));
        rig.controller->cycleRepeat();
    }
    const QLocale english(u"en"_qs);
    // After 1.5 the cycle goes on with the slow speed, 0.75. The locale is passed in so that the
    // decimal point does not depend on the machine's settings.
    const QString speeds[] = {u"1×"_qs, u"1.25×"_qs, u"1.5×"_qs, u"0.75×"_qs};
    for (const QString& speed : speeds) {
        const RecitationPlayerBarContent content =
            RecitationPlayerBarContent::make(*rig.controller, rig.store.get(), nullptr, english);
        EXPECT_EQ(content.speedTitle, speed);
        EXPECT_EQ(content.speedLabel, qtTrId("player.speed.label").arg(speed));
        rig.controller->cycleSpeed();
    }
}

TEST(RecitationPlayerBarContentTest, RecitedAyahReferenceProgressAndReturn) {
    PlaybackRig rig;
    // Nothing recited: the reciter in use, no reference, no progress, no return.
    const RecitationPlayerBarContent idle = contentOf(rig);
    EXPECT_EQ(idle.reciterName, displayName(Reciter::defaultReciter()));
    EXPECT_EQ(idle.reference, std::nullopt);
    EXPECT_EQ(idle.progress, std::nullopt);
    EXPECT_FALSE(idle.isPlaying);
    EXPECT_FALSE(idle.showsReturn);

    rig.play({2, 6});
    // Page 3 holds 2:6 in the rig's edition, so the reader is where the recitation is and no
    // return is offered.
    showPage(rig, 3);
    RecitationPlayerBarContent playing = contentOf(rig);
    EXPECT_EQ(playing.reference, std::optional<QString>(u"QS. Al-Baqarah: 6"_qs));
    ASSERT_TRUE(playing.progress.has_value());
    // Progress counts ayahs, not time: 2:6 is the sixth of the seven ayahs the rig has in surah 2.
    EXPECT_DOUBLE_EQ(*playing.progress, 6.0 / 7.0);
    EXPECT_TRUE(playing.isPlaying);
    EXPECT_FALSE(playing.showsReturn);
    EXPECT_EQ(playing.notice, std::nullopt);

    showPage(rig, 1);
    EXPECT_TRUE(contentOf(rig).showsReturn);
    rig.controller->returnToPlayback();
    // returnToPlayback() moves the reader's position; the visible pages still have to be reported
    // for the page it went to before the return disappears.
    showPage(rig, rig.reader->page());
    EXPECT_FALSE(contentOf(rig).showsReturn);
}

TEST(RecitationPlayerBarContentTest, NoticeFaces) {
    struct Case {
        const char* name;
        std::function<void(PlaybackRig&)> cause;
        /// The program downloads reciters' audio.
        bool downloadsAudio;
        const char* key;
        bool offersDownloads;
    };
    const auto surahWithoutAudio = [](PlaybackRig& rig) {
        removeSurahAudio(rig, 2);
        rig.controller->play({2, 1});
    };
    const auto nextSurahWithoutAudio = [](PlaybackRig& rig) {
        // The files must go before the step: 1:7 is the last ayah of its surah, so nextAyah() has
        // to enter surah 2 and finds no audio there.
        removeSurahAudio(rig, 2);
        rig.play({1, 7});
        rig.controller->nextAyah();
    };
    const auto audioWithoutTiming = [](PlaybackRig& rig) {
        // The file only has to exist. Its five bytes are no recording, but they take the
        // controller past the check for missing audio, so that the missing timing of surah 3 is
        // what the notice reports.
        const QString path = ReciterAudioStorage(rig.audio.path()).filePath(Reciter::defaultReciter(), 3);
        QFile file(path);
        // The assertion leaves only this lambda, which therefore has to return nothing; the loop
        // over the cases goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("audio");
        file.close();
        rig.controller->play({3, 1});
    };
    const Case cases[] = {
        {"surah without audio", surahWithoutAudio, true, "player.notice.notDownloaded", true},
        {"next surah without audio", nextSurahWithoutAudio, true, "player.notice.nextSurah", true},
        {"audio without timing", audioWithoutTiming, true, "player.notice.noTiming", false},
        // A build without reciter downloads says the audio is not there to be had, and offers nothing.
        {"surah without audio, no downloads", surahWithoutAudio, false, "player.notice.unavailable", false},
        {"next surah without audio, no downloads", nextSurahWithoutAudio, false,
         "player.notice.nextSurah.unavailable", false},
        {"audio without timing, no downloads", audioWithoutTiming, false, "player.notice.noTiming", false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, since the causes delete or add files in its audio folder.
        PlaybackRig rig;
        // An empty set of audio, wanted only for its downloads object. The rig plays from a folder
        // of its own.
        const AudioOnDisk audio(OnDisk{});
        c.cause(rig);
        // Moves the reader away from the ayah, where the controls face could offer a return; its
        // absence is then due to the notice.
        rig.reader->jump(1);
        const RecitationPlayerBarContent content =
            contentOf(rig, c.downloadsAudio ? audio.downloads.get() : nullptr);
        EXPECT_EQ(content.notice, std::optional<QString>(qtTrId(c.key))) << c.name;
        EXPECT_EQ(content.noticeOffersDownloads, c.offersDownloads) << c.name;
        EXPECT_FALSE(content.showsReturn) << c.name << ": the notice face has no return chip";
    }
}

TEST(RecitationPlayerBarContentTest, ReciterChoicesListTheReciterAudioOnDisk) {
    const Reciter& a = Reciter::qariAMurattal();
    const Reciter& b = Reciter::qariBMurattal();
    const Reciter& c = Reciter::qariCMurattal();
    PlaybackRig rig;

    EXPECT_TRUE(contentOf(rig).reciterChoices.empty()) << "without downloads nothing is listed";

    // The choices come from the audio known to the downloads object, not from the files the rig
    // plays.
    const AudioOnDisk one(OnDisk{{a.id, {1}}});
    EXPECT_EQ(contentOf(rig, one.downloads.get()).reciterChoices,
              (std::vector<PlayerReciterChoice>{{a.id, displayName(a), true}}));

    // Two reciters (one partial, one complete) in built-in order, whatever the order on disk.
    const AudioOnDisk two(OnDisk{{c.id, {1, 2}}, {a.id, {2}}});
    EXPECT_EQ(contentOf(rig, two.downloads.get()).reciterChoices,
              (std::vector<PlayerReciterChoice>{{a.id, displayName(a), true}, {c.id, displayName(c), false}}));

    // The reciter in use without audio on disk is named but not listed.
    rig.controller->setPreferredReciterID(b.id);
    const RecitationPlayerBarContent preferred = contentOf(rig, two.downloads.get());
    EXPECT_EQ(preferred.reciterName, displayName(b));
    EXPECT_EQ(preferred.reciterChoices,
              (std::vector<PlayerReciterChoice>{{a.id, displayName(a), false}, {c.id, displayName(c), false}}));

    // Hyphenated names keep their halves together, in the name and in the entries.
    HyphenatedNames names;
    // The names are looked up while the content is made, so the translator is needed for that one
    // call only and is taken out before the comparisons.
    QCoreApplication::installTranslator(&names);
    rig.controller->setPreferredReciterID(c.id);
    const RecitationPlayerBarContent hyphenated = contentOf(rig, two.downloads.get());
    QCoreApplication::removeTranslator(&names);
    // U+2060 after a hyphen forbids a line break there, and U+00A0 on both sides of the dot keeps
    // the name and the style together. The two hyphens of this name give two joiners.
    const QString joined = u"Al-\u2060Minshawi-\u2060Jr\u00A0\u00B7\u00A0"_qs + qtTrId("reciter.style.murattal");
    EXPECT_EQ(hyphenated.reciterName, joined);
    ASSERT_EQ(hyphenated.reciterChoices.size(), 2u);
    EXPECT_TRUE(hyphenated.reciterChoices[0].title.startsWith(u"Abu-\u2060Bakr\u00A0\u00B7\u00A0"_qs));
    EXPECT_EQ(hyphenated.reciterChoices[1], (PlayerReciterChoice{c.id, joined, true}));
}

/// A window's bar over a rig's controller in a shown host, without fades.
struct BarRig {
    // The bar comes last because members are made in the order of their declaration, and its
    // constructor takes the host, the motion preference and the downloads.
    PlaybackRig rig;
    QWidget host;
    FakeMotionPreference motion{true};
    std::unique_ptr<AudioOnDisk> audio;
    RecitationPlayerBar* bar;

    // Without audio the bar gets no downloads object, as in a program that downloads none.
    explicit BarRig(std::unique_ptr<AudioOnDisk> onDisk = nullptr)
        : audio(std::move(onDisk)),
          bar(new RecitationPlayerBar(audio ? audio->downloads.get() : nullptr, &motion, host)) {
        host.resize(1100, 200);
        // Connected before the store and the playback are set, so that no layout change they cause
        // goes by without the bar being placed.
        QObject::connect(bar, &RecitationPlayerBar::layoutChanged, &host,
                         [this] { bar->place(host.width(), host.height()); });
        bar->setStore(rig.store);
        bar->setPlayback(rig.controller.get());
        host.show();
        // The clicks and the visibility checks of the tests need a host that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    RecitationPlayerBarView& view() const { return *bar->view(); }

    // The control is looked up for each click, since a control such as the return chip exists only
    // in some states. A failed assertion ends this function, not the test that called it.
    void click(Control control) const {
        QWidget* element = view().control(control);
        ASSERT_NE(element, nullptr) << "no control " << static_cast<int>(control);
        ASSERT_TRUE(element->isVisible());
        QTest::mouseClick(element, Qt::LeftButton);
    }
};

TEST(RecitationPlayerBarTest, EachControlReachesTheController) {
    BarRig made;
    PlaybackRig& rig = made.rig;
    EXPECT_FALSE(made.bar->isShown());
    EXPECT_TRUE(made.view().isHidden());

    rig.play({2, 3});
    // Puts the reader on the recited page, so that the chip is absent at first and its later
    // appearance comes from turning away.
    showPage(rig, 2);
    ASSERT_TRUE(made.bar->isShown());
    EXPECT_TRUE(made.view().isVisible());
    // One control does both: it pauses a playing recitation and resumes a paused one.
    made.click(Control::play);
    EXPECT_EQ(rig.controller->player().state(), State::paused);
    made.click(Control::play);
    EXPECT_EQ(rig.controller->player().state(), State::playing);
    made.click(Control::next);
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{2, 4}));
    made.click(Control::previous);
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{2, 3}));
    made.click(Control::repeat);
    EXPECT_EQ(rig.controller->repeatMode(), AyahRepeatMode::three);
    made.click(Control::speed);
    EXPECT_EQ(rig.controller->speed(), 1.25);

    // The return chip shows while the reader is away, and brings it back.
    EXPECT_EQ(made.view().control(Control::returnChip), nullptr);
    showPage(rig, 1);
    made.click(Control::returnChip);
    EXPECT_EQ(rig.reader->page(), rig.controller->playingPage());
    // The chip goes only once the reader has reported the page it was brought back to.
    showPage(rig, rig.reader->page());
    EXPECT_EQ(made.view().control(Control::returnChip), nullptr);

    // Close stops the recitation and the bar goes.
    made.click(Control::close);
    EXPECT_EQ(rig.controller->player().state(), State::idle);
    EXPECT_FALSE(made.bar->isShown());
    // Hidden at once, with no wait, because this bar has no fades.
    EXPECT_TRUE(made.view().isHidden());
}

TEST(RecitationPlayerBarTest, TheReciterMenuChoosesOnlyBuiltInReciters) {
    const Reciter& a = Reciter::qariAMurattal();
    const Reciter& c = Reciter::qariCMurattal();
    BarRig made(std::make_unique<AudioOnDisk>(OnDisk{{a.id, {1, 2}}, {c.id, {1, 2}}}));
    made.rig.play({1, 2});
    ASSERT_NE(made.view().control(Control::reciter), nullptr);
    QMenu* menu = made.view().reciterMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), displayName(a));
    EXPECT_FALSE(menu->actions()[0]->icon().isNull()) << "the reciter in use has the check mark";
    EXPECT_TRUE(menu->actions()[1]->icon().isNull());
    // The menu opens on a press of the button itself, with no separate arrow and no long press.
    EXPECT_EQ(made.view().reciterButton()->popupMode(), QToolButton::InstantPopup);

    // trigger() runs the entry without opening the menu, so no popup holds up the test.
    menu->actions()[1]->trigger();
    EXPECT_EQ(made.rig.controller->reciter(), c);
    EXPECT_EQ(made.rig.controller->player().state(), State::playing);
    // The entries are read from the menu again, as the choice may have changed them.
    EXPECT_FALSE(menu->actions()[1]->icon().isNull()) << "the check mark moved";

    // An id that belongs to no built-in reciter leaves the reciter in use as it was.
    made.bar->chooseReciter(u"nobody"_qs);
    made.bar->chooseReciter(QString());
    EXPECT_EQ(made.rig.controller->reciter(), c);

    // With one reciter on disk the name is plain text.
    BarRig single(std::make_unique<AudioOnDisk>(OnDisk{{a.id, {1, 2}}}));
    single.rig.play({1, 2});
    EXPECT_EQ(single.view().control(Control::reciter), nullptr);
    EXPECT_TRUE(single.view().reciterButton()->isHidden());
}

TEST(RecitationPlayerBarTest, TheNoticeFaceOffersDownloadsOnlyWhereTheyCanBeHad) {
    struct Case {
        const char* name;
        bool downloadsAudio;
        bool opensDownloads;
        const char* notice;
        bool offers;
    };
    // The button needs both a downloads object and a way to open it. The wording depends on the
    // first alone, so the second row keeps the text of the first but has no button.
    const Case cases[] = {
        {"reciter downloads and a way to open them", true, true, "player.notice.notDownloaded", true},
        {"reciter downloads, nothing opens them", true, false, "player.notice.notDownloaded", false},
        {"no reciter downloads in this build", false, true, "player.notice.unavailable", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The downloads object is there but has no audio at all, which still counts as a program
        // that can download.
        BarRig made(c.downloadsAudio ? std::make_unique<AudioOnDisk>(OnDisk{}) : nullptr);
        int opened = 0;
        if (c.opensDownloads) {
            made.bar->setOpenDownloads([&] { ++opened; });
        }
        removeSurahAudio(made.rig, 2);
        made.rig.controller->play({2, 1});
        ASSERT_TRUE(made.bar->isShown());
        EXPECT_EQ(made.view().control(Control::play), nullptr) << "no play button on the notice face";
        std::vector<QString> texts;
        for (const PlayerSceneText* text : made.view().textElements()) {
            texts.push_back(text->accessibleName());
        }
        // The notice is the only text: the reciter's name and the ayah reference of the controls
        // face are gone.
        EXPECT_EQ(texts, std::vector<QString>{qtTrId(c.notice)});
        QWidget* open = made.view().control(Control::openDownloads);
        EXPECT_EQ(open != nullptr, c.offers);
        if (open != nullptr) {
            EXPECT_EQ(open->accessibleName(), qtTrId("player.notice.openDownloads"));
            made.click(Control::openDownloads);
            EXPECT_EQ(opened, 1);
        }
        // Nothing is being recited here, yet close works the same way: it clears the notice, and
        // with it the reason for the bar to be shown.
        made.click(Control::close);
        EXPECT_FALSE(made.bar->isShown());
        EXPECT_EQ(made.rig.controller->notice(), std::nullopt);
    }
}

TEST(RecitationPlayerBarTest, ProgressAndAccessibleNames) {
    BarRig made;
    made.rig.play({2, 3});
    made.rig.controller->nextAyah(); // 2:4 of 7
    const RecitationPlayerBarView& view = made.view();

    struct Named {
        Control control;
        QString name;
    };
    // The play control is named for what a click would do, so during a recitation its name is
    // pause.
    const Named named[] = {
        {Control::play, qtTrId("player.pause")},
        {Control::previous, qtTrId("player.previous")},
        {Control::next, qtTrId("player.next")},
        {Control::repeat, qtTrId("player.repeat.label").arg(qtTrId("player.repeat.once"))},
        {Control::speed, qtTrId("player.speed.label").arg(PlayerText::speedTitle(1.0, QLocale()))},
        {Control::close, qtTrId("player.close")},
    };
    for (const Named& n : named) {
        QWidget* element = view.control(n.control);
        ASSERT_NE(element, nullptr);
        // Asked through the accessibility interface, as a screen reader would, so the role and the
        // name are those it is given.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(element);
        EXPECT_EQ(accessible->text(QAccessible::Name), n.name);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&made.view())->text(QAccessible::Name), qtTrId("player.label"));
    QStringList texts;
    for (PlayerSceneText* text : view.textElements()) {
        texts << QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
    }
    // The order counts as well: the reciter's name is read before the ayah reference.
    EXPECT_EQ(texts, (QStringList{displayName(Reciter::defaultReciter()), u"QS. Al-Baqarah: 4"_qs}));

    // A progress of one half fills 60 of the 120-point track and reads fifty percent; none reads zero.
    const struct {
        std::optional<double> fraction;
        qreal filled;
        // 1.5 would fill 180 of the track's 120 points; it is held at the full track and reads as
        // one hundred percent.
        QString value;
    } progress[] = {{0.5, 60, u"50%"_qs}, {1.0, 120, u"100%"_qs}, {std::nullopt, 0, u"0%"_qs}, {1.5, 120, u"100%"_qs}};
    for (const auto& p : progress) {
        // Starts from the content on show and changes only its progress. Setting it on the view
        // directly reaches fractions the rig's recitation does not produce.
        RecitationPlayerBarContent content = view.content();
        content.progress = p.fraction;
        made.view().setContent(content);
        EXPECT_EQ(made.view().scene().progressTrack.width(), 120);
        EXPECT_EQ(made.view().scene().progressFill()->width(), p.filled);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(made.view().progressElement());
        EXPECT_EQ(accessible->role(), QAccessible::ProgressBar);
        EXPECT_EQ(accessible->text(QAccessible::Name), qtTrId("player.progress"));
        EXPECT_EQ(accessible->text(QAccessible::Value), p.value);
    }
}

/// Counts the paint events of a widget.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        // The event is only counted; returning false passes it on, so the widget still paints.
        return false;
    }
};

TEST(RecitationPlayerBarTest, RecitedWordsNeitherRebuildNorRepaint) {
    BarRig made;
    PlaybackRig& rig = made.rig;
    rig.play({2, 3});
    // Lets the paints caused by starting the recitation happen before counting begins.
    QCoreApplication::processEvents();
    PaintCounter paints;
    made.view().installEventFilter(&paints);
    std::vector<qint64> words;
    // Through ayah 2:3 (2000 to 3000 ms), word by word.
    for (qint64 ms = 2000; ms < 3000; ms += 50) {
        // The fake output's clock is set by hand and refresh() makes the player read it. Twenty
        // steps, from 2000 to 2950 ms, stay within the ayah.
        rig.backends.last().timeMs = ms;
        rig.controller->player().refresh();
        // Handled at each step, so a repaint that was asked for would happen and be counted.
        QCoreApplication::processEvents();
        // Keeps a word only when it differs from the last one kept; several steps fall within one
        // word.
        if (const std::optional<qint64> word = rig.reader->currentWordId(); word && (words.empty() || words.back() != *word)) {
            words.push_back(*word);
        }
    }
    // Without this the count of zero below could pass simply because no word had changed.
    ASSERT_GE(words.size(), 2u) << "the ayah's words were not recited one by one";
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{2, 3}));
    EXPECT_EQ(paints.count, 0);

    // The next ayah repaints.
    rig.backends.last().timeMs = 3100;
    rig.controller->player().refresh();
    EXPECT_EQ(rig.controller->playingAyah(), (MushafAyahKey{2, 4}));
    // Paints arrive later through the event loop and may be merged, so the test waits for at least
    // one and not for an exact number.
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count >= 1; }, 5000));
}

} // namespace
