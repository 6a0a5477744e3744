// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

// Each test gets a fresh temporary directory from init(), and path() puts the defaults file two
// folders deep inside it. Several tests build sibling paths from path(), such as the ".corrupt"
// copies and the library files.
class TestDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void storedValuesOverRegisteredOnes();
    void everyTypeSurvivesARestart();
    void missingFileStartsEmpty();
    void unreadableFileIsKeptAsideAndRegisteredValuesApply_data();
    void unreadableFileIsKeptAsideAndRegisteredValuesApply();
    void failedWriteKeepsTheFileWhole();
    void refusesValuesThatAreNotPropertyLists();
    void libraryValuesLiveWithTheirLibrary();

private:
    // Replaced in init(). Resetting the unique_ptr destroys the previous QTemporaryDir, which
    // removes its folder, so no state carries over between tests or between data rows.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const
    {
        return m_dir->filePath(QStringLiteral("config/Velmora/Marjolen.plist"));
    }
};

// QtTest calls init() before every test function and before every data row, so each row also
// starts with an empty directory.
void TestDefaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestDefaults::storedValuesOverRegisteredOnes()
{
    Defaults defaults(path());
    // Registered values act only as fallbacks: integerForKey returns -1, yet hasStoredValue is
    // still false for the key.
    defaults.registerDefaults({{QStringLiteral("MaxID"), -1}, {QStringLiteral("MEASURE"), 0}});
    QCOMPARE(defaults.integerForKey(QStringLiteral("MaxID")), -1);
    QVERIFY(!defaults.hasStoredValue(QStringLiteral("MaxID")));
    // A stored value shadows the registered one. Removing it brings the registered -1 back rather
    // than an invalid value.
    QVERIFY(defaults.setValue(QStringLiteral("MaxID"), 12));
    QCOMPARE(defaults.integerForKey(QStringLiteral("MaxID")), 12);
    QVERIFY(defaults.removeValue(QStringLiteral("MaxID")));
    QCOMPARE(defaults.integerForKey(QStringLiteral("MaxID")), -1);
    // A key that is neither registered nor stored gives an invalid QVariant. readFile below can be
    // dereferenced because setValue and removeValue have written the file by now.
    QVERIFY(!defaults.value(QStringLiteral("Unknown")).isValid());
    // Registered values are never written to the file.
    QVERIFY(!PropertyList::readFile(path())->toMap().contains(QStringLiteral("MEASURE")));
}

void TestDefaults::everyTypeSurvivesARestart()
{
    // Each value is given in the type the reader returns, such as qlonglong for integers and a UTC
    // date, so the whole-map comparison after the restart can hold.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    const QVariantMap values{
        {QStringLiteral("string"), QStringLiteral("Soup")},
        {QStringLiteral("integer"), qlonglong(-3)},
        {QStringLiteral("real"), 2.5},
        {QStringLiteral("boolean"), true},
        {QStringLiteral("date"), when},
        {QStringLiteral("data"), QByteArray("\x00\x01", 2)},
        {QStringLiteral("array"), QVariantList{QStringLiteral("a"), QVariantList{qlonglong(1)}}},
        {QStringLiteral("dictionary"), QVariantMap{{QStringLiteral("12"), 1.5}}},
    };
    {
        // The inner scope destroys the writer before the reread, so `reread` sees only what
        // reached the file.
        Defaults defaults(path());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY(defaults.setValue(it.key(), it.value()));
    }
    Defaults reread(path());
    QCOMPARE(reread.storedValues(), values);
    QCOMPARE(reread.stringForKey(QStringLiteral("string")), QStringLiteral("Soup"));
    // Dictionary keys stay strings even when they look like numbers: "12" is looked up as text.
    QCOMPARE(reread.dictionaryForKey(QStringLiteral("dictionary"))
                 .value(QStringLiteral("12"))
                 .toDouble(),
             1.5);
    // The stored array also holds a nested list. stringListForKey is expected to return only the
    // string element "a" and leave the nested list out.
    QCOMPARE(reread.stringListForKey(QStringLiteral("array")), QStringList{QStringLiteral("a")});
}

void TestDefaults::missingFileStartsEmpty()
{
    LogCapture log;
    // The file is absent, and the test expects no log message, no values, and no file created just
    // by constructing Defaults.
    Defaults defaults(path());
    QVERIFY(defaults.storedValues().isEmpty());
    QVERIFY(log.messages().isEmpty());
    QVERIFY(!QFile::exists(path()));
}

// Three ways a file can fail to give a dictionary: unparseable bytes, zero bytes, and a valid
// property list whose root is an array.
void TestDefaults::unreadableFileIsKeptAsideAndRegisteredValuesApply_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("garbage") << QByteArray("\x13\x37 not a property list at all");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("array instead of dictionary") << PropertyList::toXml(QVariantList{1, 2});
}

void TestDefaults::unreadableFileIsKeptAsideAndRegisteredValuesApply()
{
    QFETCH(QByteArray, contents);
    // The folders are created by hand, because nothing has created them inside the fresh temporary
    // directory.
    QVERIFY(QDir().mkpath(QFileInfo(path()).absolutePath()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    LogCapture log;
    log.setQuiet(true);
    Defaults defaults(path());
    defaults.registerDefaults({{QStringLiteral("MaxID"), -1}});
    // Exactly one message is expected for the unreadable file, and the registered fallback still
    // applies afterwards.
    QCOMPARE(log.messages().size(), 1);
    QCOMPARE(defaults.integerForKey(QStringLiteral("MaxID")), -1);

    // The damaged bytes must sit unchanged at path() + ".corrupt", so the user's old data is not
    // lost.
    QFile aside(path() + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), contents);
    // With the damaged file set aside, setValue writes a fresh file at the original path that
    // reads back as a dictionary.
    QVERIFY(defaults.setValue(QStringLiteral("MaxID"), 4));
    QCOMPARE(PropertyList::readFile(path())->toMap().value(QStringLiteral("MaxID")).toInt(), 4);

    // A second damaged file does not replace the first one kept aside.
    QFile again(path());
    QVERIFY(again.open(QIODevice::WriteOnly));
    again.write("broken again");
    again.close();
    // A second damaged file is expected at ".corrupt.1". `aside` is still open, so it is rewound
    // and reread to show that the first copy kept its original bytes.
    Defaults second(path());
    QVERIFY(QFile::exists(path() + QStringLiteral(".corrupt.1")));
    aside.seek(0);
    QCOMPARE(aside.readAll(), contents);
}

void TestDefaults::failedWriteKeepsTheFileWhole()
{
    // Root ignores folder permissions, so the write below would succeed and the check would mean
    // nothing.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root");
    Defaults defaults(path());
    QVERIFY(defaults.setValue(QStringLiteral("kept"), 1));
    const QString folder = QFileInfo(path()).absolutePath();
    // With the folder read-only for its owner, the test expects the next setValue to fail and to
    // log exactly one message.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    LogCapture log;
    log.setQuiet(true);
    QVERIFY(!defaults.setValue(QStringLiteral("lost"), 2));
    // Permissions are restored before any check. A failing QCOMPARE returns at once and would
    // otherwise leave a folder the temporary directory cannot clean up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(log.messages().size(), 1);
    QCOMPARE(defaults.integerForKey(QStringLiteral("lost")), 2); // kept for this run
    // The file on disk still holds only the earlier "kept" value, which shows the failed write did
    // not truncate or replace it.
    QCOMPARE(PropertyList::readFile(path())->toMap(),
             (QVariantMap{{QStringLiteral("kept"), qlonglong(1)}}));
}

void TestDefaults::refusesValuesThatAreNotPropertyLists()
{
    Defaults defaults(path());
    // A QPoint is not a property-list value: setValue throws InvalidArgumentError rather than
    // returning false, and nothing is stored.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                             defaults.setValue(QStringLiteral("p"), QPoint(1, 1)));
    QVERIFY(!defaults.hasStoredValue(QStringLiteral("p")));
}

void TestDefaults::libraryValuesLiveWithTheirLibrary()
{
    // Two library files in sibling folders under the defaults file's folder. Each test starts in a
    // fresh directory, so neither exists yet.
    const QString first = QFileInfo(path()).absolutePath() + QStringLiteral("/first/Library.plist");
    const QString second =
        QFileInfo(path()).absolutePath() + QStringLiteral("/second/Library.plist");
    // Only these keys are tied to a library. MEASURE is not among them and stays in the shared
    // defaults file throughout.
    const QStringList keys{QStringLiteral("ScaledRecipes"), QStringLiteral("MaxID")};
    const QVariantMap scaled{{QStringLiteral("7"), 2.0}};
    {
        // Values written before libraries kept their own.
        Defaults old(path());
        old.setValue(QStringLiteral("ScaledRecipes"), scaled);
        old.setValue(QStringLiteral("MEASURE"), 1);
    }
    {
        // A reader sees the old values without moving them.
        Defaults reader(path());
        reader.attachLibraryFile(first, keys);
        // Attaching alone reads the listed keys from the shared file and does not create the
        // library file.
        QCOMPARE(reader.dictionaryForKey(QStringLiteral("ScaledRecipes")), scaled);
        QVERIFY(!QFileInfo::exists(first));
    }
    Defaults defaults(path());
    defaults.attachLibraryFile(first, keys);
    // moveLibraryValues copies the listed keys into the library file and removes them from the
    // shared file, as the next two checks show.
    defaults.moveLibraryValues();
    QCOMPARE(PropertyList::readFile(first)->toMap().value(QStringLiteral("ScaledRecipes")).toMap(),
             scaled);
    QVERIFY(!PropertyList::readFile(path())->toMap().contains(QStringLiteral("ScaledRecipes")));
    // Once attached, a listed key written later goes to the library file rather than the shared
    // one.
    defaults.setValue(QStringLiteral("MaxID"), 12);
    QVERIFY(PropertyList::readFile(first)->toMap().contains(QStringLiteral("MaxID")));

    // Another library starts with its own, empty values; shared settings
    // stay shared.
    Defaults other(path());
    other.attachLibraryFile(second, keys);
    other.moveLibraryValues();
    // The second library's file starts empty, so values moved into the first library don't show
    // through. The unlisted MEASURE still does.
    QVERIFY(!other.hasStoredValue(QStringLiteral("ScaledRecipes")));
    QVERIFY(!other.hasStoredValue(QStringLiteral("MaxID")));
    QCOMPARE(other.integerForKey(QStringLiteral("MEASURE")), 1);
    other.setValue(QStringLiteral("ScaledRecipes"), QVariantMap{{QStringLiteral("7"), 0.5}});
    // Writing through `other` changes only the second library, and `defaults` still reports the
    // first library's map.
    QCOMPARE(defaults.dictionaryForKey(QStringLiteral("ScaledRecipes")), scaled);
}

// Runs the tests under QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
