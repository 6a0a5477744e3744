// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/IndexJournal.h"
#include "library/RecipeIndex.h"
#include "LibraryFixtures.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <functional>
#include <QRandomGenerator>
#include <QtTest>

// Qt Test runs each private slot as a test function, and a slot whose name ends in _data supplies
// the rows that QFETCH reads in the slot of the same name.
class TestRecipeIndex : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editsKeepTheTextInStepWithTheEntries();
    void textIsAPropertyList();
    void anIndexReadsBackAsWritten_data();
    void anIndexReadsBackAsWritten();
    void theJournalIsReadOverTheIndexUpToItsDamage_data();
    void theJournalIsReadOverTheIndexUpToItsDamage();
};

using Entries = QHash<qint64, QString>;
using Damage = std::function<void(const QString &indexPath, const QString &journalPath)>;
// Registering Damage as a metatype lets it serve as a QTest column type; a default-constructed
// Damage is empty and tells the test to leave the files untouched.
Q_DECLARE_METATYPE(Damage)

void TestRecipeIndex::editsKeepTheTextInStepWithTheEntries()
{
    // Whatever the order of changes, the kept text equals the text of the
    // same entries written from scratch.
    QRandomGenerator random(7);
    RecipeIndex index;
    QHash<qint64, QString> expected;
    // The generator is seeded with 7, so each run takes the same 3000 steps and any failure
    // repeats exactly.
    for (int step = 0; step < 3000; ++step) {
        // Ids fall in 0 to 399, so over 3000 steps the same id is hit many times, covering
        // replacement of a present entry and removal of both present and absent ids.
        const qint64 id = random.bounded(400);
        // Cases 0 and 1 both insert, so inserts come about twice as often as removals and the
        // index keeps growing instead of emptying out.
        switch (random.bounded(3)) {
        case 0:
        case 1: {
            // The path carries '&', '<' and '>' so the serialized text must escape them, and the
            // second number (0 to 4) lets a later insert of the same id change its path.
            const QString path =
                QStringLiteral("/r/Recipe %1 & <%2>.recipe").arg(id).arg(random.bounded(5));
            index.insert(id, path);
            expected.insert(id, path);
            break;
        }
        default:
            // QHash::remove returns how many entries it dropped (0 or 1), so index.remove must
            // report true exactly when the id was present, and must accept an absent id.
            QCOMPARE(index.remove(id), expected.remove(id) > 0);
        }
        // Comparing at steps 0, 500, 1000 and so on up to 2500 catches drift in the middle of the
        // run, not just at its end.
        if (step % 500 == 0) {
            RecipeIndex fresh;
            fresh.assign(expected);
            QCOMPARE(index.serialized(), fresh.serialized());
        }
    }
    // Step 2999 is not a multiple of 500, so the final state gets its own check after the loop.
    RecipeIndex fresh;
    fresh.assign(expected);
    QCOMPARE(index.serialized(), fresh.serialized());
    // Matching text alone would not prove the entries themselves are right, so the map is compared
    // too.
    QCOMPARE(index.entries(), expected);
}

void TestRecipeIndex::textIsAPropertyList()
{
    RecipeIndex index;
    // The literal is split so that the hex escape ends after \x01 instead of swallowing the 'B';
    // the control character is expected to be gone in the text that is read back.
    index.assign({{3, QStringLiteral("/r/Crêpes & Co.recipe")},
                  {12, QStringLiteral("/r/A\x01"
                                      "B.recipe")}});
    index.insert(7, QStringLiteral("/r/<Soup>.recipe"));
    // Reading the serialized bytes with the general property-list reader shows they are a
    // standalone property list, not a format that only RecipeIndex can parse.
    const std::optional<QVariant> read = PropertyList::fromData(index.serialized());
    QVERIFY(read.has_value());
    // Keys come back as decimal strings of the ids, and the escaped characters in the paths come
    // back unchanged.
    QCOMPARE(read->toMap(),
             (QVariantMap{{QStringLiteral("3"), QStringLiteral("/r/Crêpes & Co.recipe")},
                          {QStringLiteral("7"), QStringLiteral("/r/<Soup>.recipe")},
                          {QStringLiteral("12"), QStringLiteral("/r/AB.recipe")}}));
}

void TestRecipeIndex::anIndexReadsBackAsWritten_data()
{
    QTest::addColumn<Entries>("written");
    QTest::addColumn<bool>("ours"); // written by RecipeIndex, else by a general writer
    QTest::addColumn<Entries>("read");
    const Entries plain{{0, QStringLiteral("Soup.recipe")},
                        {12, QStringLiteral("Crêpes 2.recipe")},
                        {-3, QString()}};
    const Entries odd{{1, QStringLiteral("Mac & Cheese.recipe")},
                      {2, QStringLiteral("<Soup>.recipe")},
                      {3, QStringLiteral("Ann's \"Best\".recipe")}};
    // An index that stores absolute paths reads back as bare file names, as the stew entries show,
    // for example ".../Recipes/Stew.recipe" becomes "Stew.recipe".
    const Entries legacy{{4, QStringLiteral("/home/ann/Library/Recipes/Stew.recipe")}};
    const Entries stew{{4, QStringLiteral("Stew.recipe")}};
    QTest::newRow("plain names") << plain << true << plain;
    QTest::newRow("names that need escaping") << odd << true << odd;
    QTest::newRow("an older index of absolute paths") << legacy << true << stew;
    // With ours false the file is written as a plain property list of decimal-string keys, so read
    // must accept that layout as well as the one RecipeIndex writes.
    QTest::newRow("another program's layout") << plain << false << plain;
    QTest::newRow("another program's older index") << legacy << false << stew;
}

void TestRecipeIndex::anIndexReadsBackAsWritten()
{
    QFETCH(Entries, written);
    QFETCH(bool, ours);
    QFETCH(Entries, read);
    // QTemporaryDir deletes the folder and its files when it goes out of scope at the end of each
    // row.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Recipes.plist"));
    if (ours) {
        QVERIFY(RecipeIndex::write(path, written));
    } else {
        QVariantMap map;
        for (auto it = written.cbegin(); it != written.cend(); ++it)
            map.insert(QString::number(it.key()), it.value());
        QVERIFY(PropertyList::writeFile(path, map));
    }
    Entries entries;
    // read fills the map through the pointer and reports how it went; only the Read result counts
    // as success here.
    QCOMPARE(RecipeIndex::read(path, &entries), RecipeIndex::LoadResult::Read);
    QCOMPARE(entries, read);
}

void TestRecipeIndex::theJournalIsReadOverTheIndexUpToItsDamage_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<Entries>("expected");
    QTest::addColumn<bool>("damaged");
    // The expected results are the base index {1: A, 2: B} with the journal replayed: the first
    // record adds 3 and removes 1 through its null path, and the second renames 2, so all is {2:
    // "B 2", 3: C}, and withoutLast stops after the first record.
    const Entries all{{2, QStringLiteral("B 2.recipe")}, {3, QStringLiteral("C.recipe")}};
    const Entries withoutLast{{2, QStringLiteral("B.recipe")}, {3, QStringLiteral("C.recipe")}};
    // The empty Damage is skipped by the test, so this row checks a clean replay with no damage
    // flagged.
    QTest::newRow("intact") << Damage() << all << false;
    QTest::newRow("a crash cut the last record short")
        << Damage([](const QString &, const QString &journal) {
               // Cutting three bytes leaves the final record incomplete, so it is dropped while
               // the complete first record still applies.
               changeFile(journal, [](QByteArray &bytes) { bytes.chop(3); });
           })
        << withoutLast << true;
    QTest::newRow("the last record's bytes changed")
        << Damage([](const QString &, const QString &journal) {
               // The row expects a record whose last byte was overwritten to be rejected just like
               // a truncated one, with the record before it kept.
               changeFile(journal, [](QByteArray &bytes) { bytes[bytes.size() - 1] = 'X'; });
           })
        << withoutLast << true;
    QTest::newRow("a crash left the start of a record")
        << Damage([](const QString &, const QString &journal) {
               // Two stray bytes after the last full record change no entry, since both records
               // still apply, but replay must still report damage.
               changeFile(journal, [](QByteArray &bytes) { bytes.append("\x20\0", 2); });
           })
        << all << true;
    // Written after the journal (by an older version, or by hand): the
    // journal does not continue it.
    QTest::newRow("the index was replaced") << Damage([](const QString &index, const QString &) {
        // Rewriting the index after the journal was appended means the journal no longer continues
        // it, so none of its records apply and only {9: Z} is read, with damage reported.
        RecipeIndex replaced;
        replaced.assign({{9, QStringLiteral("Z.recipe")}});
        QVERIFY(Files::writeAtomically(index, replaced.serialized()));
    }) << Entries{{9, QStringLiteral("Z.recipe")}}
                                            << true;
}

void TestRecipeIndex::theJournalIsReadOverTheIndexUpToItsDamage()
{
    QFETCH(Damage, damage);
    QFETCH(Entries, expected);
    QFETCH(bool, damaged);
    // The damaged rows make the reader log; capturing the log quietly keeps that output out of the
    // test run.
    LogCapture log;
    log.setQuiet(true);
    QTemporaryDir folder;
    const QString index = folder.filePath(QStringLiteral("Recipes.plist"));
    const QString journal = IndexJournal::pathFor(index);
    // The journal sits next to the index, with the index name and the extension .journal.
    QCOMPARE(journal, folder.filePath(QStringLiteral("Recipes.journal")));
    QVERIFY(RecipeIndex::write(index,
                               {{1, QStringLiteral("A.recipe")}, {2, QStringLiteral("B.recipe")}}));
    // A null path in a journal record removes that id; append returns a value greater than 0 on
    // success.
    QVERIFY(IndexJournal::append(index, {{3, QStringLiteral("C.recipe")}, {1, QString()}}) > 0);
    QVERIFY(IndexJournal::append(index, {{2, QStringLiteral("B 2.recipe")}}) > 0);
    // Damage is applied only after both records are on disk, so each row damages the same
    // two-record journal.
    if (damage)
        damage(index, journal);

    Entries entries;
    IndexJournal::Replay replay;
    // The Replay out-parameter reports whether the end of the journal had to be discarded.
    QCOMPARE(RecipeIndex::read(index, &entries, &replay), RecipeIndex::LoadResult::Read);
    QCOMPARE(entries, expected);
    QCOMPARE(replay.damaged, damaged);

    // What comes after a damaged end is read: the damage is dropped first.
    QVERIFY(IndexJournal::append(index, {{4, QStringLiteral("D.recipe")}}) > 0);
    // In the replaced-index row, the new record applies over {9: Z}, giving {9: Z, 4: D}.
    expected.insert(4, QStringLiteral("D.recipe"));
    // A second read with no damage flagged shows that the discarded tail no longer hides the new
    // record.
    QCOMPARE(RecipeIndex::read(index, &entries, &replay), RecipeIndex::LoadResult::Read);
    QCOMPARE(entries, expected);
    QVERIFY(!replay.damaged);

    // Writing the index whole spends the journal.
    QVERIFY(RecipeIndex::write(index, expected));
    // After a whole write the journal file is gone, so its records are not applied a second time.
    QVERIFY(!QFileInfo::exists(journal));
    // Reading without a Replay pointer is also allowed, and it yields the same entries straight
    // from the rewritten index.
    QCOMPARE(RecipeIndex::read(index, &entries), RecipeIndex::LoadResult::Read);
    QCOMPARE(entries, expected);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecipeIndex)
#include "tst_recipeindex.moc"
