// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/RecipeIndex.h"
#include "platform/PropertyList.h"

#include <QRandomGenerator>
#include <QtTest>

class TestRecipeIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editsKeepTheTextInStepWithTheEntries();
    void textIsAPropertyList();
};

void TestRecipeIndex::editsKeepTheTextInStepWithTheEntries()
{
    // Whatever the order of changes, the kept text equals the text of the
    // same entries written from scratch.
    QRandomGenerator random(7);
    RecipeIndex index;
    QHash<qint64, QString> expected;
    for (int step = 0; step < 3000; ++step) {
        const qint64 id = random.bounded(400);
        switch (random.bounded(3)) {
        case 0:
        case 1: {
            const QString path =
                QStringLiteral("/r/Recipe %1 & <%2>.recipe").arg(id).arg(random.bounded(5));
            index.insert(id, path);
            expected.insert(id, path);
            break;
        }
        default:
            QCOMPARE(index.remove(id), expected.remove(id) > 0);
        }
        if (step % 500 == 0) {
            RecipeIndex fresh;
            fresh.assign(expected);
            QCOMPARE(index.serialized(), fresh.serialized());
        }
    }
    RecipeIndex fresh;
    fresh.assign(expected);
    QCOMPARE(index.serialized(), fresh.serialized());
    QCOMPARE(index.entries(), expected);
}

void TestRecipeIndex::textIsAPropertyList()
{
    RecipeIndex index;
    index.assign({{3, QStringLiteral("/r/Crêpes & Co.recipe")},
                  {12, QStringLiteral("/r/A\x01"
                                      "B.recipe")}});
    index.insert(7, QStringLiteral("/r/<Soup>.recipe"));
    const std::optional<QVariant> read = PropertyList::fromData(index.serialized());
    QVERIFY(read.has_value());
    QCOMPARE(read->toMap(),
             (QVariantMap{{QStringLiteral("3"), QStringLiteral("/r/Crêpes & Co.recipe")},
                          {QStringLiteral("7"), QStringLiteral("/r/<Soup>.recipe")},
                          {QStringLiteral("12"), QStringLiteral("/r/AB.recipe")}}));
}

QTEST_GUILESS_MAIN(TestRecipeIndex)
#include "tst_recipeindex.moc"
