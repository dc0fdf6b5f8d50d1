/*
 * Checks how a bookmark folder is presented: the name shown for it and the marker token an ayah
 * gets from its bookmark. The first test passes folder values straight to `displayName`, with no
 * store involved. The second fills a library file in a temporary folder, partly through a second
 * connection, and builds the `BookmarkLibrary` only after the last write, so the markers are read
 * from the finished file.
 */
#include "data/library/SQLiteLibraryStore.h"
#include "library/BookmarkFolderDisplay.h"
#include "reader/library/BookmarkLibrary.h"
#include "support/LibraryDatabaseFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvilo;

TEST(BookmarkFolderDisplayTest, BuiltInFoldersAreNamedByTheInterfaceAndCustomOnesByTheUser) {
    for (const BookmarkFolderPreset preset : BookmarkFolderPreset::allCases()) {
        // The expected text id is the common prefix plus the preset's raw value, so the raw values
        // and the translation ids have to stay in step.
        const QString key = QStringLiteral("bookmark.folder.") + preset.rawValue();
        // The preset folder is given a stored name on purpose: the name must lose to the preset's
        // own text.
        const QString name =
            displayName(BookmarkFolder{1, preset, QStringLiteral("diabaikan"), preset.seedColor()});
        EXPECT_EQ(name, qtTrId(key.toUtf8().constData()));
        EXPECT_NE(name, QStringLiteral("diabaikan"));
    }
    EXPECT_EQ(
        displayName(BookmarkFolder{4, std::nullopt, QStringLiteral("Kajian"), BookmarkFolderColor::gold}),
        QStringLiteral("Kajian"));
    // With neither a preset nor a name the result is an empty string.
    EXPECT_EQ(displayName(BookmarkFolder{5, std::nullopt, std::nullopt, BookmarkFolderColor::gold}),
              QString());
}

TEST(BookmarkFolderDisplayTest, MarkersFollowTheFolderColourNotThePreset) {
    QTemporaryDir folder;
    const auto store =
        std::make_shared<SQLiteLibraryStore>(folder.filePath(QStringLiteral("library.sqlite")));
    const BookmarkFolder gold = store->addFolder(QStringLiteral("Emas"), BookmarkFolderColor::gold);
    const BookmarkFolder muted = store->addFolder(QStringLiteral("Redup"), BookmarkFolderColor::textMuted);
    store->addBookmark(1, 1, std::nullopt, 1.0);
    store->addBookmark(1, 2, gold.id, 1.0);
    store->addBookmark(1, 3, muted.id, 1.0);
    store->addBookmark(1, 4, 1, 1.0); // memorization: sage
    store->addBookmark(1, 5, 3, 1.0); // review: ribbon
    // A folder id that names no folder, as a file written elsewhere may hold (this connection does not
    // enforce the foreign key).
    test::LibraryDatabaseFile(folder.filePath(QStringLiteral("library.sqlite")))
        .execute(QStringLiteral(
            "INSERT INTO bookmark (surah, ayah, folder_id, created_at) VALUES (1, 6, 77, 1.0)"));
    const BookmarkLibrary library(store);

    using Token = TarviloBookmarkFolderToken;
    struct Case {
        MushafAyahKey ayah;
        std::optional<TarviloBookmarkFolderToken> token;
    };
    // 1:7 has no bookmark and so no token, while 1:1 has a bookmark without a folder and gets the
    // custom token. That token is also the fallback for the muted colour and for the unknown
    // folder 77. Gold gives the reflection token although the user made that folder.
    const Case cases[] = {
        {{1, 7}, std::nullopt},
        {{1, 1}, Token::bookmarkFolderCustom},
        {{1, 2}, Token::bookmarkFolderReflection},
        {{1, 3}, Token::bookmarkFolderCustom},
        {{1, 4}, Token::bookmarkFolderMemorization},
        {{1, 5}, Token::bookmarkFolderReview},
        {{1, 6}, Token::bookmarkFolderCustom},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markerToken(library, c.ayah), c.token) << c.ayah.surah << ":" << c.ayah.ayah;
    }
}
