/*
 * These tests check how a PosterPresenter ties one window's share request to its sheet and model.
 * share() with a source set makes a request and opens the editor; closing the editor, clearing the
 * request or changing the source takes both away. PresenterRig wires up the chooser, the
 * translation callback and the source before a test calls share().
 */
#include "PosterRig.h"
#include "design/components/TarviloIconButton.h"
#include "design/components/TarviloSheet.h"
#include "share/PosterEditorModel.h"
#include "share/PosterPresenter.h"
#include "share/PosterSheet.h"
#include "support/FakeClipboard.h"
#include "support/FakeFileChooser.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

// Member order matters: the presenter takes the window and clipboard by reference, so both are
// declared before it and destroyed after it. The callback reads the translation field when called,
// so a test can change the field later.
struct PresenterRig {
    PresenterRig() {
        window.resize(1000, 800);
        presenter.setFileChooser(std::make_unique<FakeFileChooser>());
        presenter.translation = [this] { return translation; };
        presenter.setSource(rig.source());
    }
    PosterRig rig;
    QWidget window;
    FakeClipboard clipboard;
    PosterPresenter presenter{window, clipboard};
    IndonesianTranslation translation = IndonesianTranslation::sabiq;
};

} // namespace

TEST(PosterPresenterTest, ARequestOpensTheEditorAndClosingClearsIt) {
    PresenterRig rig;
    // Both translations cover the same ayah with different texts, so the text on the page tells
    // which one was used.
    rig.rig.translations->install(IndonesianTranslation::kemenag, {{1, 1, QStringLiteral("Kemenag."), QString()}});
    rig.rig.translations->install(IndonesianTranslation::sabiq, {{1, 1, QStringLiteral("Sabiq."), QString()}});
    rig.presenter.share({1, 1});
    ASSERT_TRUE(rig.presenter.request());
    ASSERT_NE(rig.presenter.sheet(), nullptr);
    EXPECT_TRUE(rig.presenter.sheet()->isVisible());
    EXPECT_EQ(rig.presenter.sheet()->size(), QSize(PosterSheet::minimumWidth, PosterSheet::minimumHeight));
    EXPECT_EQ(rig.presenter.model()->ayah(), MushafAyahKey(1, 1));
    // The translation the window shows.
    EXPECT_EQ(rig.presenter.model()->pages().front().translation, QStringLiteral("Sabiq."));

    QPointer<PosterEditorModel> first = rig.presenter.model();
    QTest::mouseClick(rig.presenter.editor()->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(rig.presenter.request());
    EXPECT_EQ(rig.presenter.sheet(), nullptr);
    // The request and sheet are gone right after the click, but the model may be deleted later, so
    // this runs the event loop until the pointer clears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000));

    // The same ayah again: a new request and a new model.
    rig.presenter.share({1, 1});
    ASSERT_NE(rig.presenter.model(), nullptr);
    rig.presenter.setRequest(std::nullopt);
}

TEST(PosterPresenterTest, ANewOrLostSourceClearsTheRequest) {
    PresenterRig rig;
    rig.presenter.share({1, 1});
    ASSERT_TRUE(rig.presenter.request());
    // The same source again changes nothing.
    rig.presenter.setSource(rig.rig.source());
    EXPECT_TRUE(rig.presenter.request());

    // Declared after the presenter's rig and so destroyed before it; the source is reset to
    // nothing below, before that happens.
    PosterRig next;
    rig.presenter.setSource(next.source());
    EXPECT_FALSE(rig.presenter.request());
    EXPECT_EQ(rig.presenter.sheet(), nullptr);

    rig.presenter.setSource(std::nullopt);
    rig.presenter.share({1, 1});
    // Without a source, share() leaves no request behind.
    EXPECT_FALSE(rig.presenter.request());
}

TEST(PosterPresenterTest, EachWindowHasItsOwnRequest) {
    PresenterRig one;
    PresenterRig two;
    one.presenter.share({1, 2});
    EXPECT_TRUE(one.presenter.request());
    EXPECT_FALSE(two.presenter.request());
    EXPECT_EQ(two.presenter.sheet(), nullptr);
    one.presenter.setRequest(std::nullopt);
}
