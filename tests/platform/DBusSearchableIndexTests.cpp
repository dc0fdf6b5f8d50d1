/*
 * Checks a desktop search index in two ways: by calling its own methods on a connection that was
 * never made, and by sending D-Bus calls to it over a private bus. Both start from the same three
 * sample items and a plain substring matcher. The handlers write what they are told into a
 * Recorded value, which the tests read to see whether a call had an effect. In the bus tests the
 * fixture first makes sure the index is serving and then fills it, so every test body starts with
 * the items in place.
 */
#include "platform/DBusSearchableIndex.h"
#include "support/PrivateBusConnections.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

using namespace tarvilo;
using namespace tarvilo::test;

namespace {

const QString kSearchObjectPath = QString::fromLatin1(DBusSearchableIndex::objectPath);
const QString interface = QString::fromLatin1(DBusSearchableIndex::interfaceName);

// The matcher handed to the index. QString::contains finds an empty string in any text, so an
// empty term is refused here, or it would match every item.
bool containsIgnoringCase(const QString& term, const QString& text) {
    return !term.isEmpty() && text.contains(term, Qt::CaseInsensitive);
}

// The title also fills the display name, and the single alternate name becomes a list of one.
SearchableItem item(const QString& id, const QString& domain, const QString& title, const QString& alternate,
                    const QStringList& keywords, const QString& description = {}) {
    SearchableItem made;
    made.uniqueIdentifier = id;
    made.domainIdentifier = domain;
    made.title = title;
    made.displayName = title;
    made.alternateNames = {alternate};
    made.keywords = keywords;
    made.contentDescription = description;
    return made;
}

/// Three items of two domains: each field (title, alternate name, keyword) finds something of its own.
std::vector<SearchableItem> sampleItems() {
    // Two items share the domain "s." and one has "o.", so deleting the first domain must leave
    // exactly one item.
    return {item(u"s.1"_qs, u"s."_qs, u"Al-Fatihah"_qs, u"Opening"_qs, {u"one"_qs}, u"first"_qs),
            item(u"s.2"_qs, u"s."_qs, u"Al-Baqarah"_qs, u"Cow"_qs, {u"two"_qs}, u"second"_qs),
            item(u"o.1"_qs, u"o."_qs, u"Other"_qs, u"Elsewhere"_qs, {u"three"_qs})};
}

struct Recorded {
    std::vector<QString> continued;
    int launches = 0;
};

// Both handlers hold a reference to `recorded`, so it must outlive the index that keeps them.
SearchableIndexHandlers recordingHandlers(Recorded& recorded) {
    return {[&recorded](const QString& identifier) { recorded.continued.push_back(identifier); },
            [&recorded] { ++recorded.launches; }};
}

TEST(DBusSearchableIndexTest, KeepsItemsByIdentifierAndDeletesWholeDomainsWithoutABus) {
    Recorded recorded;
    DBusSearchableIndex index(QDBusConnection(u"not-connected"_qs), &containsIgnoringCase,
                              recordingHandlers(recorded));
    EXPECT_FALSE(index.isServing());

    std::vector<std::optional<SearchableIndexError>> completions;
    // Collects the outcome of each request. The test runs no event loop of its own, so the
    // completions must have been called by the time the list is compared.
    const auto record = [&](const std::optional<SearchableIndexError>& error) {
        completions.push_back(error);
    };
    index.indexSearchableItems(sampleItems(), record);
    // Indexing an identifier again replaces the item in its place.
    SearchableItem renamed = sampleItems()[0];
    renamed.title = u"Pembukaan"_qs;
    index.indexSearchableItems({renamed}, record);
    ASSERT_EQ(index.items().size(), 3u);
    EXPECT_EQ(index.items()[0].title, u"Pembukaan"_qs);
    // The renamed copy still has "Al-Fatihah" as its display name, so this hit comes from the new
    // title.
    EXPECT_EQ(index.initialResultSet({u"pembuka"_qs}), QStringList{u"s.1"_qs});

    index.deleteSearchableItems({u"s."_qs}, record);
    ASSERT_EQ(index.items().size(), 1u);
    EXPECT_EQ(index.items()[0].uniqueIdentifier, u"o.1"_qs);
    // Two indexing requests and one deletion give three completions, each without an error.
    EXPECT_EQ(completions, (std::vector<std::optional<SearchableIndexError>>(3, std::nullopt)));
}

class DBusSearchableIndexBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a private bus the skip returns before the index is made, and GoogleTest then
        // does not run the test body, which would use a null index.
        if (bus_.skipReason()) {
            GTEST_SKIP() << "skipped: " << bus_.skipReason()->toStdString();
        }
        index_ = std::make_unique<DBusSearchableIndex>(bus_.server(), &containsIgnoringCase,
                                                       recordingHandlers(recorded_));
        ASSERT_TRUE(index_->isServing());
        index_->indexSearchableItems(sampleItems(), {});
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments) {
        return bus_.call(kSearchObjectPath, interface, method, arguments);
    }

    // A failed call also yields an empty list, so the reply type is checked here to tell a refused
    // call from a search that found nothing.
    QStringList results(const QString& method, const QVariantList& arguments) {
        const QDBusMessage reply = call(method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().isEmpty() ? QStringList() : reply.arguments().first().toStringList();
    }

    // Members are destroyed in reverse order: the index goes first, while the record its handlers
    // refer to and the bus it is served on still exist.
    PrivateBusConnections bus_;
    Recorded recorded_;
    std::unique_ptr<DBusSearchableIndex> index_;
};

// "AL" fits both surah titles but "baq" only the second, which leaves s.2. In the subsearch for
// "a", "nope" is unknown, o.1 has no "a" in its title, alternate name or keyword, and the second
// s.2 is a repeat, so s.2 and s.1 remain.
TEST_F(DBusSearchableIndexBusTest, EveryTermMustOccurInTheTitleAnAlternateNameOrAKeyword) {
    struct Case {
        QStringList terms;
        QStringList expected;
    };
    const Case cases[] = {
        {{u"al"_qs}, {u"s.1"_qs, u"s.2"_qs}},
        {{u"AL"_qs, u"baq"_qs}, {u"s.2"_qs}},
        {{u"cow"_qs}, {u"s.2"_qs}},
        {{u"three"_qs}, {u"o.1"_qs}},
        {{u"al"_qs, u"three"_qs}, {}},
        // Descriptions are not searched.
        {{u"second"_qs}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(results(u"GetInitialResultSet"_qs, {c.terms}), c.expected)
            << c.terms.join(u' ').toStdString();
    }

    // A subsearch keeps the given order, drops unknown and repeated identifiers and what the terms miss.
    EXPECT_EQ(
        results(u"GetSubsearchResultSet"_qs,
                {QStringList{u"s.2"_qs, u"nope"_qs, u"o.1"_qs, u"s.1"_qs, u"s.2"_qs}, QStringList{u"a"_qs}}),
        (QStringList{u"s.2"_qs, u"s.1"_qs}));
}

// The unknown identifier is left out without an error, so three requested identifiers give two
// maps, in the order asked for.
TEST_F(DBusSearchableIndexBusTest, MetasGiveIdentifierTitleAndDescriptionOfIndexedItemsOnly) {
    const QDBusMessage reply = call(u"GetResultMetas"_qs, {QStringList{u"s.2"_qs, u"missing"_qs, u"s.1"_qs}});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.signature(), u"aa{sv}"_qs);
    const QList<QVariantMap> metas = dictionaryList(reply);
    ASSERT_EQ(metas.size(), 2);
    EXPECT_EQ(metas[0],
              (QVariantMap{
                  {u"id"_qs, u"s.2"_qs}, {u"name"_qs, u"Al-Baqarah"_qs}, {u"description"_qs, u"second"_qs}}));
    EXPECT_EQ(metas[1].value(u"id"_qs), u"s.1"_qs);
}

TEST_F(DBusSearchableIndexBusTest, ActivationAndLaunchReachTheHandlers) {
    EXPECT_EQ(call(u"ActivateResult"_qs, {u"s.2"_qs, QStringList{u"cow"_qs}, 7u}).type(),
              QDBusMessage::ReplyMessage);
    // An unknown identifier still gets a normal reply, but it must not reach the handler: only s.2
    // is recorded.
    EXPECT_EQ(call(u"ActivateResult"_qs, {u"s.99"_qs, QStringList{}, 7u}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(recorded_.continued, std::vector<QString>{u"s.2"_qs});

    EXPECT_EQ(call(u"LaunchSearch"_qs, {QStringList{u"al"_qs}, 7u}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(recorded_.launches, 1);
}

TEST_F(DBusSearchableIndexBusTest, OversizedOrMistypedInputFindsNothingAndMovesNothing) {
    const QString longTerm(DBusSearchableIndex::maxTermLength + 1, u'a');
    QStringList manyTerms;
    // The inclusive bound makes each list one longer than its limit, so dropping one element with
    // mid(1) gives exactly the longest list allowed.
    for (qsizetype i = 0; i <= DBusSearchableIndex::maxTerms; ++i) {
        manyTerms.append(u"a"_qs);
    }
    QStringList manyIdentifiers;
    for (qsizetype i = 0; i <= DBusSearchableIndex::maxIdentifiers; ++i) {
        manyIdentifiers.append(u"s.1"_qs);
    }
    EXPECT_TRUE(results(u"GetInitialResultSet"_qs, {QStringList{u"al"_qs, longTerm}}).isEmpty());
    // Every term is "a", which two items contain, so only the length of the list can make this
    // answer empty.
    EXPECT_TRUE(results(u"GetInitialResultSet"_qs, {manyTerms}).isEmpty());
    // The same lists one shorter are answered.
    EXPECT_FALSE(results(u"GetInitialResultSet"_qs, {manyTerms.mid(1)}).isEmpty());
    EXPECT_TRUE(results(u"GetSubsearchResultSet"_qs, {manyIdentifiers, QStringList{u"al"_qs}}).isEmpty());
    EXPECT_TRUE(dictionaryList(call(u"GetResultMetas"_qs, {manyIdentifiers})).isEmpty());
    // Repeats are kept here, unlike in a subsearch: each "s.1" gets a map of its own.
    EXPECT_EQ(dictionaryList(call(u"GetResultMetas"_qs, {manyIdentifiers.mid(1)})).size(),
              DBusSearchableIndex::maxIdentifiers);

    // Arguments of other types are refused by the bus layer.
    struct Mistyped {
        QString method;
        QVariantList arguments;
    };
    // Each row has a missing argument or one of the wrong type, such as a string in place of a
    // list or "7" in place of an unsigned number.
    const Mistyped mistyped[] = {
        {u"GetInitialResultSet"_qs, {u"al"_qs}},
        {u"GetSubsearchResultSet"_qs, {QStringList{u"s.1"_qs}}},
        {u"GetResultMetas"_qs, {42}},
        {u"ActivateResult"_qs, {u"s.1"_qs}},
        {u"ActivateResult"_qs, {QStringList{u"s.1"_qs}, QStringList{}, 7u}},
        {u"ActivateResult"_qs, {u"s.1"_qs, QStringList{}, u"7"_qs}},
        {u"LaunchSearch"_qs, {7u}},
    };
    for (const Mistyped& m : mistyped) {
        // Uses the raw call, since the results helper would count an error reply as a test
        // failure.
        EXPECT_EQ(call(m.method, m.arguments).type(), QDBusMessage::ErrorMessage) << m.method.toStdString();
    }
    // The rows above include three activations and one launch, so a refused call that still ran
    // its handler would show here.
    EXPECT_TRUE(recorded_.continued.empty());
    EXPECT_EQ(recorded_.launches, 0);
}

TEST_F(DBusSearchableIndexBusTest, TheObjectLeavesTheBusWithTheIndex) {
    // Only the index is destroyed. The fixture's bus object stays, so the error comes from the
    // object having gone.
    index_.reset();
    EXPECT_EQ(call(u"GetInitialResultSet"_qs, {QStringList{u"al"_qs}}).type(), QDBusMessage::ErrorMessage);
}

} // namespace
