/*
 * Checks the parts of the update feature that need no network: decoding the JSON feed into an
 * AppRelease, deciding which download addresses are trusted, and parsing and ordering versions.
 * Most checks are tables of cases. The decoding cases change one member of a valid feed, so a
 * failing row points at that member, and thrown errors are turned into optional values that a
 * row's predicate can judge. Optional members that cannot be used are dropped, while a required
 * member that cannot be used makes decoding fail.
 */
#include "data/appupdate/AppRelease.h"
#include "data/appupdate/AppReleaseDecoding.h"
#include "data/appupdate/AppUpdateError.h"
#include "data/appupdate/AppVersion.h"
#include "support/ReleaseFeeds.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;
using namespace Qt::StringLiterals;

namespace {

/// The feed with `name` set to `value` (removed when undefined).
QByteArray feedWith(const QString& name, const QJsonValue& value) {
    // Null and undefined are different inputs: null is written into the document as a JSON null,
    // undefined takes the member out. "build null" and "build missing" rely on this.
    QJsonObject feed = ReleaseFeeds::feed();
    if (value.isUndefined()) {
        feed.remove(name);
    } else {
        feed.insert(name, value);
    }
    return ReleaseFeeds::document(feed);
}

// Empty means that the body was decoded. An exception of another type is not caught here and fails
// the test.
std::optional<AppUpdateError> decodingError(const QByteArray& body) {
    try {
        AppReleaseDecoding::release(body);
    } catch (const AppUpdateError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(AppReleaseDecodingTest, AcceptsTheFeedAndNormalisesItsOptionalFields) {
    QJsonObject feed = ReleaseFeeds::feed(u" 1.5"_s);
    feed.insert(u"channel"_s, u"stable"_s);
    feed.insert(u"build"_s, 57);
    feed.insert(u"notes"_s, u"\n  Perbaikan kecil.\t \n"_s);
    // The build number 57 becomes text and the notes lose their outer whitespace, but the version
    // keeps its leading space, since trimming it is left to AppVersion::parse. The extra "channel"
    // member is ignored.
    EXPECT_EQ(AppReleaseDecoding::release(ReleaseFeeds::document(feed)),
              (AppRelease{u" 1.5"_s, u"57"_s, 48000000, QUrl(ReleaseFeeds::downloadURL()),
                          u"Perbaikan kecil."_s, QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC)}));

    struct Case {
        const char* name;
        QString member;
        QJsonValue value;
        std::function<bool(const AppRelease&)> holds;
    };
    // An unusable optional value leaves its field empty instead of failing the whole release. A
    // bare date means midnight UTC, and 10:00 at +02:00 is compared as 08:00 UTC. Fractions of a
    // second are not accepted, so that time is dropped.
    const Case cases[] = {
        {"size 0", u"size"_s, 0, [](const AppRelease& r) { return !r.size; }},
        {"size -1", u"size"_s, -1, [](const AppRelease& r) { return !r.size; }},
        {"size null", u"size"_s, QJsonValue::Null, [](const AppRelease& r) { return !r.size; }},
        {"blank notes", u"notes"_s, u" \n\t "_s, [](const AppRelease& r) { return !r.notes; }},
        {"no notes", u"notes"_s, QJsonValue::Undefined, [](const AppRelease& r) { return !r.notes; }},
        {"a date", u"releasedAt"_s, u"2024-05-01"_s,
         [](const AppRelease& r) {
             return r.releasedAt == QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::UTC);
         }},
        {"an offset", u"releasedAt"_s, u"2024-05-01T10:00:00+02:00"_s,
         [](const AppRelease& r) {
             return r.releasedAt == QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
         }},
        {"fractions", u"releasedAt"_s, u"2024-05-01T08:00:00.5Z"_s,
         [](const AppRelease& r) { return !r.releasedAt; }},
        {"not a date", u"releasedAt"_s, u"kemarin"_s, [](const AppRelease& r) { return !r.releasedAt; }},
        {"month 13", u"releasedAt"_s, u"2024-13-01"_s, [](const AppRelease& r) { return !r.releasedAt; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.holds(AppReleaseDecoding::release(feedWith(c.member, c.value)))) << c.name;
    }
}

TEST(AppReleaseDecodingTest, RefusesWhatItCannotUse) {
    const auto shape = [](const std::optional<AppUpdateError>& error) {
        return error && error->kind == AppUpdateError::Kind::malformedResponse &&
               error->detail.startsWith(u"latest.json: "_s);
    };
    // Comparing an empty optional with an error gives false, so a body that decodes by mistake
    // fails its row. The exact detail also separates an unreadable version from a wrongly shaped
    // document.
    const auto version = [](const std::optional<AppUpdateError>& error) {
        return error == AppUpdateError::malformedResponse(u"versi tidak terbaca"_s);
    };
    const auto untrusted = [](const std::optional<AppUpdateError>& error) {
        return error == AppUpdateError::untrustedURL();
    };
    struct Case {
        const char* name;
        QByteArray body;
        std::function<bool(const std::optional<AppUpdateError>&)> expected;
    };
    // A size of the wrong type is refused, although 0, -1 and null merely leave it empty. In "past
    // 2^63-1" the second component is 9223372036854775808, one more than a qint64 can hold. The
    // http row uses the right host, so the scheme alone causes the refusal.
    const Case cases[] = {
        {"not JSON", "<html>", shape},
        {"an array", "[]", shape},
        {"build null", feedWith(u"build"_s, QJsonValue::Null), shape},
        {"build missing", feedWith(u"build"_s, QJsonValue::Undefined), shape},
        {"build 5.5", feedWith(u"build"_s, 5.5), shape},
        {"size as text", feedWith(u"size"_s, u"12"_s), shape},
        {"version as number", feedWith(u"version"_s, 1.5), shape},
        {"url missing", feedWith(u"url"_s, QJsonValue::Undefined), shape},
        {"1.2-beta", feedWith(u"version"_s, u"1.2-beta"_s), version},
        {"1..2", feedWith(u"version"_s, u"1..2"_s), version},
        {"1.2.", feedWith(u"version"_s, u"1.2."_s), version},
        {"empty", feedWith(u"version"_s, u""_s), version},
        {"v1.2", feedWith(u"version"_s, u"v1.2"_s), version},
        {"+1.2", feedWith(u"version"_s, u"+1.2"_s), version},
        {"past 2^63-1", feedWith(u"version"_s, u"1.9223372036854775808"_s), version},
        {"url not a URL", feedWith(u"url"_s, u"https://exa mple/"_s), untrusted},
        {"url on http", feedWith(u"url"_s, u"http://"_s + AppRelease::trustedHost() + u"/a"_s), untrusted},
    };
    for (const Case& c : cases) {
        const std::optional<AppUpdateError> error = decodingError(c.body);
        EXPECT_TRUE(c.expected(error)) << c.name << ": " << (error ? error->what() : "decoded");
    }
}

TEST(AppReleaseTest, TrustsOnlyHttpsOnTheReleaseHost) {
    const QString host = AppRelease::trustedHost();
    struct Case {
        QString url;
        bool trusted;
    };
    // Scheme and host ignore case, and :443 is the https default, so these rows stay trusted. A
    // user name or a password alone is enough to refuse, as are a subdomain and a trailing dot. In
    // the "@evil.example" row the release host is just the user name; the real host is the part
    // after the @.
    const Case cases[] = {
        {u"https://"_s + host + u"/a.tar.gz"_s, true},
        {u"HTTPS://"_s + host.toUpper() + u"/a.tar.gz"_s, true},
        {u"https://"_s + host + u":443/a.tar.gz"_s, true},
        {u"http://"_s + host + u"/a.tar.gz"_s, false},
        {u"https://user@"_s + host + u"/a"_s, false},
        {u"https://user:secret@"_s + host + u"/a"_s, false},
        {u"https://:secret@"_s + host + u"/a"_s, false},
        {u"https://"_s + host + u":8443/a"_s, false},
        {u"https://example.com/a"_s, false},
        {u"https://cdn."_s + host + u"/a"_s, false},
        {u"https://"_s + host + u"./a"_s, false},
        {u"https://"_s + host + u".evil.example/a"_s, false},
        {u"https://"_s + host + u"@evil.example/"_s, false},
        {u"ftp://"_s + host + u"/a"_s, false},
    };
    for (const Case& c : cases) {
        // Strict mode keeps QUrl from repairing a malformed address before the rule sees it.
        EXPECT_EQ(AppRelease::isTrusted(QUrl(c.url, QUrl::StrictMode)), c.trusted) << c.url.toStdString();
    }
    EXPECT_EQ(AppRelease::defaultURL().toString(), u"https://"_s + host + u"/latest.json"_s);
}

TEST(AppVersionTest, ParsesStrictlyAndOrdersByPaddedComponentsThenBuild) {
    // The views passed to parse point into `build`, which lives until the call is over. If parsing
    // fails, the expectation records it and an empty version lets the test go on.
    const auto version = [](const QString& text, std::optional<QString> build = std::nullopt) {
        const auto parsed = AppVersion::parse(text, build ? std::optional<QStringView>(*build)
                                                          : std::optional<QStringView>());
        EXPECT_TRUE(parsed) << text.toStdString();
        return parsed.value_or(AppVersion{});
    };
    // Tab, space and no-break space are trimmed and a leading zero is harmless, yet a trailing
    // newline makes the text unreadable.
    EXPECT_EQ(version(u"\t 01.2\u00A0"_s).components, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(AppVersion::parse(u"1.2\n"_s), std::nullopt);
    // A build is read more loosely than a version: a sign is allowed, and text that is not a
    // number counts as no build, not as an error.
    EXPECT_EQ(version(u"1"_s, u" +42 "_s).build, 42);
    EXPECT_EQ(version(u"1"_s, u"-3"_s).build, -3);
    EXPECT_EQ(version(u"1"_s, u"abc"_s).build, std::nullopt);
    EXPECT_EQ(version(u"1"_s, u"  "_s).build, std::nullopt);

    // Shorter versions are padded with zeros, so 1.2 equals 1.2.0, and components compare as
    // numbers, so 1.10 is above 1.9.
    EXPECT_TRUE(version(u"1.2"_s) == version(u"1.2.0"_s));
    EXPECT_TRUE(version(u"1.10"_s) > version(u"1.9"_s));
    EXPECT_TRUE(version(u"1.2"_s, u"41"_s) < version(u"1.2"_s, u"42"_s));
    // A build counts only when both sides have one: 1.2 with build 42 equals plain 1.2, so a
    // missing build does not make a version older. Components come first, so 1.3 beats 1.2 with
    // build 999.
    EXPECT_TRUE(version(u"1.2"_s, u"42"_s) == version(u"1.2"_s));
    EXPECT_FALSE(version(u"1.2"_s) < version(u"1.2"_s, u"42"_s));
    EXPECT_TRUE(version(u"1.3"_s) > version(u"1.2"_s, u"999"_s));
}

} // namespace
