// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Archive.h"
#include "platform/FlatPlistReader.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

class TestPropertyList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryType_data();
    void roundTripsEveryType();
    void readsBinaryPropertyLists();
    void refusesWhatIsNotAPropertyList_data();
    void refusesWhatIsNotAPropertyList();
    void refusesValuesItCannotWrite();
    void writesFilesAtomically();
    void archivesRoundTripAndCheckTheirKind();
    void quickReaderAgreesOnFlatDictionaries();
};

void TestPropertyList::roundTripsEveryType_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("string") << QVariant(QStringLiteral("Crème brûlée <&> \"x\""));
    QTest::newRow("empty string") << QVariant(QString(""));
    QTest::newRow("integer") << QVariant(qlonglong(42));
    QTest::newRow("negative integer") << QVariant(qlonglong(-1));
    QTest::newRow("large integer") << QVariant(qlonglong(9000000000LL));
    QTest::newRow("real") << QVariant(0.1);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 12, 12), QTime(14, 5, 7), QTimeZone::utc()));
    QTest::newRow("date before 2001") << QVariant(QDateTime(QDate(1999, 5, 1), QTime(8, 0), QTimeZone::utc()));
    QTest::newRow("data") << QVariant(QByteArray("\x00\x01\xff binary", 10));
    QTest::newRow("array") << QVariant(QVariantList{1LL, QStringLiteral("two"), QVariantList{3.5}});
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("a"), 1LL},
                                                        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("b"), true}}}});
    QTest::newRow("empty dictionary") << QVariant(QVariantMap());
}

void TestPropertyList::roundTripsEveryType()
{
    QFETCH(QVariant, value);
    const QByteArray xml = PropertyList::toXml(value);
    QVERIFY(xml.startsWith("<?xml"));
    const std::optional<QVariant> back = PropertyList::fromData(xml);
    QVERIFY(back.has_value());
    QCOMPARE(*back, value);
}

void TestPropertyList::readsBinaryPropertyLists()
{
    // {"List": [1.5, true], "MaxID": 7, "Name": "Soup", "When": 2020-01-02 03:04:05 UTC}
    // as a binary property list written by another program.
    const QByteArray binary = QByteArray::fromHex(
        "62706c6973743030d4010203040508090a544c697374554d61784944544e616d65545768656ea20607233ff8"
        "00000000000009100754536f75703341c1deca928000000811161c2126293233353a00000000000001010000"
        "00000000000b00000000000000000000000000000043");
    const std::optional<QVariant> value = PropertyList::fromData(binary);
    QVERIFY(value.has_value());
    const QVariantMap map = value->toMap();
    QCOMPARE(map.value(QStringLiteral("MaxID")).toInt(), 7);
    QCOMPARE(map.value(QStringLiteral("Name")).toString(), QStringLiteral("Soup"));
    QCOMPARE(map.value(QStringLiteral("List")).toList(), (QVariantList{1.5, true}));
    QCOMPARE(map.value(QStringLiteral("When")).toDateTime(),
             QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
}

void TestPropertyList::refusesWhatIsNotAPropertyList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("this is not a plist \x01\x02", 22);
    QTest::newRow("truncated xml") << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    QTest::newRow("truncated binary") << QByteArray("bplist00\xd1\x01\x02", 11);
}

void TestPropertyList::refusesWhatIsNotAPropertyList()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!PropertyList::fromData(bytes).has_value());
}

void TestPropertyList::refusesValuesItCannotWrite()
{
    QVERIFY(!PropertyList::isPropertyListValue(QVariant(QPoint(1, 2))));
    QVERIFY(!PropertyList::isPropertyListValue(QVariantList{1, QVariant()}));
    QVERIFY(PropertyList::toXml(QVariantMap{{QStringLiteral("p"), QPoint(1, 2)}}).isEmpty());
}

void TestPropertyList::writesFilesAtomically()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep/folder/Test.plist"));
    QVERIFY(PropertyList::writeFile(path, QVariantMap{{QStringLiteral("v"), 1}}));
    QVERIFY(PropertyList::writeFile(path, QVariantMap{{QStringLiteral("v"), 2}}));
    QCOMPARE(PropertyList::readFile(path)->toMap().value(QStringLiteral("v")).toInt(), 2);
    // A value that cannot be written leaves the old file whole.
    QVERIFY(!PropertyList::writeFile(path, QVariant(QPoint())));
    QCOMPARE(PropertyList::readFile(path)->toMap().value(QStringLiteral("v")).toInt(), 2);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("deep/folder"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Test.plist")});
}

void TestPropertyList::archivesRoundTripAndCheckTheirKind()
{
    QVariantMap object = Archive::keyedObject(QStringLiteral("Thing"));
    object.insert(QStringLiteral("size"), 3);
    const QByteArray keyed = Archive::keyedData(QVariantList{object});
    const std::optional<QVariant> root = Archive::keyedRoot(keyed);
    QVERIFY(root.has_value());
    QVERIFY(Archive::isKeyedObject(root->toList().first(), QStringLiteral("Thing")));
    QVERIFY(!Archive::isKeyedObject(root->toList().first(), QStringLiteral("Other")));

    const QByteArray sequential = Archive::sequentialData(QStringLiteral("Thing"), {1, QStringLiteral("a")});
    const auto values = Archive::sequentialValues(sequential);
    QVERIFY(values.has_value());
    QCOMPARE(values->className, QStringLiteral("Thing"));
    QCOMPARE(values->values, (QVariantList{1LL, QStringLiteral("a")}));

    // Each reader refuses the other's archives and plain property lists.
    QVERIFY(!Archive::keyedRoot(sequential).has_value());
    QVERIFY(!Archive::sequentialValues(keyed).has_value());
    QVERIFY(!Archive::keyedRoot(PropertyList::toXml(QVariantMap{{QStringLiteral("$root"), 1}})).has_value());
}

void TestPropertyList::quickReaderAgreesOnFlatDictionaries()
{
    const QVariantMap flat{
        {QStringLiteral("AUTHOR"), QStringLiteral("Zoë <Chef> & \"Co\" 'x'")},
        {QStringLiteral("EMPTY"), QString()},
        {QStringLiteral("ID"), qlonglong(-42)},
        {QStringLiteral("BIG"), qlonglong(9000000000LL)},
        {QStringLiteral("COOKED"), true},
        {QStringLiteral("ONLINE"), false},
        {QStringLiteral("DATE"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58), QTimeZone::utc())},
        {QStringLiteral("K&Y"), QStringLiteral("line\nbreak")},
    };
    const std::optional<QVariantMap> quick = FlatPlistReader::read(PropertyList::toXml(flat));
    QVERIFY(quick.has_value());
    QCOMPARE(*quick, flat);
    QCOMPARE(QVariant(*quick), *PropertyList::fromDataGeneral(PropertyList::toXml(flat)));
    for (auto it = flat.cbegin(); it != flat.cend(); ++it)
        QCOMPARE(quick->value(it.key()).typeId(), it.value().typeId());

    // Anything else is left to the general parser.
    QVERIFY(!FlatPlistReader::read(PropertyList::toXml(QVariantMap{{QStringLiteral("R"), 0.5}})));
    QVERIFY(!FlatPlistReader::read(PropertyList::toXml(QVariantMap{{QStringLiteral("L"), QVariantList{1}}})));
    QVERIFY(!FlatPlistReader::read(PropertyList::toXml(QVariantList{1})));
    QVERIFY(!FlatPlistReader::read("garbage"));

    // Inputs the fuzzer found: whenever the quick reader answers, the
    // general parser agrees.
    const QDir findings(QStringLiteral(MARJOLEN_TEST_DATA "/library/fuzz"));
    for (const QString &name : findings.entryList(QDir::Files)) {
        QFile file(findings.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (const auto flat = FlatPlistReader::read(bytes))
            QCOMPARE(QVariant(*flat), *PropertyList::fromDataGeneral(bytes));
    }
}

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
