// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IndexSet.h"

#include <QtTest>

class TestIndexSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void arrayWithIndexSet_data();
    void arrayWithIndexSet();
    void noIndexSet();
    void returnItems();
};

void TestIndexSet::arrayWithIndexSet_data()
{
    QTest::addColumn<QList<qsizetype>>("indexes");
    QTest::addColumn<QStringList>("expected");
    // Indexes arrive unsorted, and the result follows increasing index order: {3, 0, 2} gives a,
    // c, d. Negative and past-the-end indexes are skipped without error, so only index 1 survives
    // from -1, 1, 4, 99.
    QTest::newRow("in increasing order whatever the insertion order")
        << QList<qsizetype>{3, 0, 2}
        << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")};
    QTest::newRow("empty set") << QList<qsizetype>{} << QStringList{};
    QTest::newRow("rows that have gone are skipped")
        << QList<qsizetype>{-1, 1, 4, 99} << QStringList{QStringLiteral("b")};
}

void TestIndexSet::arrayWithIndexSet()
{
    QFETCH(QList<qsizetype>, indexes);
    QFETCH(QStringList, expected);
    const QStringList list{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d")};
    QCOMPARE(Lists::arrayWithIndexSet(list, IndexSet(indexes.cbegin(), indexes.cend())), expected);
}

void TestIndexSet::noIndexSet()
{
    // A missing set, unlike an empty one, throws InvalidArgumentError. QFAIL runs only if the call
    // returns normally.
    try {
        Lists::arrayWithIndexSet(QStringList{QStringLiteral("a")}, std::nullopt);
        QFAIL("no error");
    } catch (const InvalidArgumentError &error) {
        QCOMPARE(error.reason(), QStringLiteral("A nil index set was passed in."));
    }
}

void TestIndexSet::returnItems()
{
    // The set's members come back in ascending order, whatever order they were given in.
    QCOMPARE(Lists::returnItems(IndexSet{7, 2, 5}), (QList<qsizetype>{2, 5, 7}));
    QCOMPARE(Lists::returnItems(IndexSet{}), QList<qsizetype>{});
}

QTEST_GUILESS_MAIN(TestIndexSet)
#include "tst_indexset.moc"
