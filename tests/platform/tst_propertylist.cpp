// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Archive.h"
#include "platform/FlatPlistReader.h"
#include "platform/PropertyList.h"

#include <plist/plist.h>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

namespace {

// Binary property lists made by hand: object 0 is the root, references take
// `refSize` bytes.
QByteArray bigEndian(quint64 value, int size)
{
    // Fills from the last byte backwards, shifting right by 8 each step. For example,
    // bigEndian(0x0102, 4) gives 00 00 01 02, and higher bytes beyond `size` are dropped.
    QByteArray out(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
    return out;
}

QByteArray arrayObject(const QList<quint64> &refs, int refSize)
{
    // Below 15 references, the count is packed into the marker byte as 0xA0 | n. From 15 up, a
    // fixed two-byte prefix is followed by the count in eight bytes. For example, arrayObject({1},
    // 2) is A1 00 01.
    QByteArray out = refs.size() < 15 ? QByteArray(1, char(0xA0 | refs.size()))
                                      : QByteArray("\xAF\x13", 2) + bigEndian(refs.size(), 8);
    for (quint64 ref : refs)
        out += bigEndian(ref, refSize);
    return out;
}

QByteArray binaryList(const QList<QByteArray> &objects, int refSize)
{
    // Header, then the objects in order with their offsets recorded, then a table of 4-byte
    // offsets. Last comes a 32-byte trailer: six zero bytes, the offset width 4, refSize, then the
    // object count, root index 0 and table offset in eight bytes each.
    QByteArray out("bplist00");
    QList<quint64> offsets;
    for (const QByteArray &object : objects) {
        offsets.append(out.size());
        out += object;
    }
    const quint64 table = out.size();
    for (quint64 offset : offsets)
        out += bigEndian(offset, 4);
    out += QByteArray(6, '\0') + char(4) + char(refSize) + bigEndian(objects.size(), 8) +
           bigEndian(0, 8) + bigEndian(table, 8);
    return out;
}

// `levels` arrays, each holding the next.
QByteArray nestedBinary(int levels)
{
    QList<QByteArray> objects;
    // Object i refers to object i + 1, and the last is an empty array. nestedBinary(3) is
    // therefore [[[]]], nested three deep.
    for (int i = 0; i + 1 < levels; ++i)
        objects.append(arrayObject({quint64(i + 1)}, 2));
    objects.append(arrayObject({}, 2));
    return binaryList(objects, 2);
}

// `levels` arrays, each referring twice to the next: 2^levels values.
QByteArray sharedBinary(int levels)
{
    QList<QByteArray> objects;
    // Object i refers twice to object i + 1, ending in one leaf. sharedBinary(20) holds 21 objects
    // but expands to 1,048,576 leaves.
    for (int i = 0; i < levels; ++i)
        objects.append(arrayObject({quint64(i + 1), quint64(i + 1)}, 1));
    objects.append("\x51x");
    return binaryList(objects, 1);
}

QByteArray nestedXml(int levels)
{
    // nestedXml(2) is <array><array></array></array> inside the plist element, so the depth equals
    // `levels`.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" +
           QByteArray("<array>").repeated(levels) + QByteArray("</array>").repeated(levels) +
           "</plist>";
}

} // namespace

// Covers the XML writer, reading XML and binary input, atomic file writes, the two archive forms,
// the quick flat-dictionary reader, and the size and depth limits of parse().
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
    void hostileListsAreRefused_data();
    void hostileListsAreRefused();
    void longListsAreReadInFull();
};

void TestPropertyList::roundTripsEveryType_data()
{
    // The rows include XML-special characters, an empty string, an integer beyond 32 bits, dates
    // on both sides of 2001, raw bytes including zero, and nested containers.
    QTest::addColumn<QVariant>("value");
    QTest::newRow("string") << QVariant(QStringLiteral("Crème brûlée <&> \"x\""));
    QTest::newRow("empty string") << QVariant(QString(""));
    QTest::newRow("integer") << QVariant(qlonglong(42));
    QTest::newRow("negative integer") << QVariant(qlonglong(-1));
    QTest::newRow("large integer") << QVariant(qlonglong(9000000000LL));
    QTest::newRow("real") << QVariant(0.1);
    QTest::newRow("true") << QVariant(true);
    QTest::newRow("false") << QVariant(false);
    QTest::newRow("date") << QVariant(
        QDateTime(QDate(2026, 12, 12), QTime(14, 5, 7), QTimeZone::utc()));
    QTest::newRow("date before 2001")
        << QVariant(QDateTime(QDate(1999, 5, 1), QTime(8, 0), QTimeZone::utc()));
    QTest::newRow("data") << QVariant(QByteArray("\x00\x01\xff binary", 10));
    QTest::newRow("array") << QVariant(QVariantList{1LL, QStringLiteral("two"), QVariantList{3.5}});
    QTest::newRow("dictionary") << QVariant(
        QVariantMap{{QStringLiteral("a"), 1LL},
                    {QStringLiteral("nested"), QVariantMap{{QStringLiteral("b"), true}}}});
    QTest::newRow("empty dictionary") << QVariant(QVariantMap());
}

void TestPropertyList::roundTripsEveryType()
{
    QFETCH(QVariant, value);
    // The output must be XML, and reading it back must give a QVariant equal to the input.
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
    // fromData accepts binary input as well as the XML the writer produces.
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
    // Empty, garbage and both truncated forms must give an empty optional, not a partial value.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("this is not a plist \x01\x02", 22);
    QTest::newRow("truncated xml")
        << QByteArray("<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    QTest::newRow("truncated binary") << QByteArray("bplist00\xd1\x01\x02", 11);
}

void TestPropertyList::refusesWhatIsNotAPropertyList()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!PropertyList::fromData(bytes).has_value());
}

void TestPropertyList::refusesValuesItCannotWrite()
{
    // A list holding one invalid QVariant is refused as a whole, and toXml returns empty bytes
    // rather than partial output when any nested value is refused.
    QVERIFY(!PropertyList::isPropertyListValue(QVariant(QPoint(1, 2))));
    QVERIFY(!PropertyList::isPropertyListValue(QVariantList{1, QVariant()}));
    QVERIFY(PropertyList::toXml(QVariantMap{{QStringLiteral("p"), QPoint(1, 2)}}).isEmpty());
}

void TestPropertyList::writesFilesAtomically()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep/folder/Test.plist"));
    // writeFile creates the missing "deep/folder" folders, and the second call replaces the first
    // value.
    QVERIFY(PropertyList::writeFile(path, QVariantMap{{QStringLiteral("v"), 1}}));
    QVERIFY(PropertyList::writeFile(path, QVariantMap{{QStringLiteral("v"), 2}}));
    QCOMPARE(PropertyList::readFile(path)->toMap().value(QStringLiteral("v")).toInt(), 2);
    // A value that cannot be written leaves the old file whole.
    QVERIFY(!PropertyList::writeFile(path, QVariant(QPoint())));
    QCOMPARE(PropertyList::readFile(path)->toMap().value(QStringLiteral("v")).toInt(), 2);
    // Only Test.plist remains, so neither the successful writes nor the refused one left a
    // temporary file behind.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("deep/folder"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Test.plist")});
}

void TestPropertyList::archivesRoundTripAndCheckTheirKind()
{
    // keyedObject starts a map tagged with a class name, and isKeyedObject checks that tag against
    // the name asked for.
    QVariantMap object = Archive::keyedObject(QStringLiteral("Thing"));
    object.insert(QStringLiteral("size"), 3);
    const QByteArray keyed = Archive::keyedData(QVariantList{object});
    const std::optional<QVariant> root = Archive::keyedRoot(keyed);
    QVERIFY(root.has_value());
    QVERIFY(Archive::isKeyedObject(root->toList().first(), QStringLiteral("Thing")));
    QVERIFY(!Archive::isKeyedObject(root->toList().first(), QStringLiteral("Other")));

    const QByteArray sequential =
        Archive::sequentialData(QStringLiteral("Thing"), {1, QStringLiteral("a")});
    const auto values = Archive::sequentialValues(sequential);
    QVERIFY(values.has_value());
    QCOMPARE(values->className, QStringLiteral("Thing"));
    QCOMPARE(values->values, (QVariantList{1LL, QStringLiteral("a")}));

    // Each reader refuses the other's archives and plain property lists.
    QVERIFY(!Archive::keyedRoot(sequential).has_value());
    QVERIFY(!Archive::sequentialValues(keyed).has_value());
    // A plain dictionary that merely has a "$root" key is still not taken as a keyed archive.
    QVERIFY(!Archive::keyedRoot(PropertyList::toXml(QVariantMap{{QStringLiteral("$root"), 1}}))
                 .has_value());
}

void TestPropertyList::quickReaderAgreesOnFlatDictionaries()
{
    // Only the types the quick reader handles: strings with XML-special characters and a newline,
    // an empty string, integers beyond 32 bits, booleans and a date, plus a key containing "&".
    const QVariantMap flat{
        {QStringLiteral("AUTHOR"), QStringLiteral("Zoë <Chef> & \"Co\" 'x'")},
        {QStringLiteral("EMPTY"), QString()},
        {QStringLiteral("ID"), qlonglong(-42)},
        {QStringLiteral("BIG"), qlonglong(9000000000LL)},
        {QStringLiteral("COOKED"), true},
        {QStringLiteral("ONLINE"), false},
        {QStringLiteral("DATE"),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58), QTimeZone::utc())},
        {QStringLiteral("K&Y"), QStringLiteral("line\nbreak")},
    };
    const std::optional<QVariantMap> quick = FlatPlistReader::read(PropertyList::toXml(flat));
    QVERIFY(quick.has_value());
    QCOMPARE(*quick, flat);
    // The quick result must equal the input, equal what the general parser builds from the same
    // bytes, and keep each value's type id.
    QCOMPARE(QVariant(*quick), *PropertyList::fromDataGeneral(PropertyList::toXml(flat)));
    for (auto it = flat.cbegin(); it != flat.cend(); ++it)
        QCOMPARE(quick->value(it.key()).typeId(), it.value().typeId());

    // Anything else is left to the general parser.
    QVERIFY(!FlatPlistReader::read(PropertyList::toXml(QVariantMap{{QStringLiteral("R"), 0.5}})));
    // Nested lists, an array root and non-plist bytes likewise get no answer from the quick
    // reader, just like a real number does.
    QVERIFY(!FlatPlistReader::read(
        PropertyList::toXml(QVariantMap{{QStringLiteral("L"), QVariantList{1}}})));
    QVERIFY(!FlatPlistReader::read(PropertyList::toXml(QVariantList{1})));
    QVERIFY(!FlatPlistReader::read("garbage"));

    // Inputs the fuzzer found: whenever the quick reader answers, the
    // general parser agrees.
    const QDir findings(QStringLiteral(MARJOLEN_TEST_DATA "/library/fuzz"));
    // Every findings file is read, but a comparison is made only where the quick reader returns a
    // map. It may refuse any input, but must not disagree with the general parser.
    for (const QString &name : findings.entryList(QDir::Files)) {
        QFile file(findings.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (const auto flat = FlatPlistReader::read(bytes))
            QCOMPARE(QVariant(*flat), *PropertyList::fromDataGeneral(bytes));
    }
}

void TestPropertyList::hostileListsAreRefused_data()
{
    using Error = PropertyList::Error;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<PropertyList::Limits>("limits");
    QTest::addColumn<Error>("error");

    QFile shared(QStringLiteral(MARJOLEN_TEST_DATA "/platform/shared-references.bplist"));
    QVERIFY(shared.open(QIODevice::ReadOnly));
    // 142 bytes whose arrays refer twice to the array below, 24 levels down:
    // 2^24 values once expanded.
    QTest::newRow("binary: shared references")
        << shared.readAll() << PropertyList::Limits() << Error::TooLarge;
    // Far below the four million values any list may hold, but far more than
    // its 130 bytes can honestly stand for.
    QTest::newRow("binary: shared references, a million values")
        << sharedBinary(20) << PropertyList::Limits() << Error::TooLarge;
    // A single short text referenced 100,000 times, with 1-byte references, is expected to parse
    // under the default limits.
    QTest::newRow("binary: one text in 100,000 places")
        << binaryList({arrayObject(QList<quint64>(100000, 1), 1), "\x57Unfiled"}, 1)
        << PropertyList::Limits() << Error::None;
    // One 1 MB text, referred to 300 times.
    const QByteArray text = "\x5F\x12" + bigEndian(1 << 20, 4) + QByteArray(1 << 20, 'x');
    // 300 × 1,048,576 = 314,572,800 bytes of text once the references are expanded, from about 1
    // MiB of input. The default limits must refuse it as TooLarge.
    QTest::newRow("binary: one long text many times")
        << binaryList({arrayObject(QList<quint64>(300, 1), 1), text}, 1) << PropertyList::Limits()
        << Error::TooLarge;
    // 512 levels pass and 513 fail with TooDeep, the same bound the XML rows below use.
    QTest::newRow("binary: nested 512 levels")
        << nestedBinary(512) << PropertyList::Limits() << Error::None;
    QTest::newRow("binary: nested 513 levels")
        << nestedBinary(513) << PropertyList::Limits() << Error::TooDeep;
    // Two arrays referring to each other form a cycle, which is refused as malformed, not as too
    // deep.
    QTest::newRow("binary: a circle") << binaryList({arrayObject({1}, 1), arrayObject({0}, 1)}, 1)
                                      << PropertyList::Limits() << Error::NotAPropertyList;
    // A count of 2^60 items that the data cannot possibly hold is refused as malformed rather than
    // as too large.
    QTest::newRow("binary: an array claiming 2^60 items")
        << binaryList({"\xAF\x13" + bigEndian(quint64(1) << 60, 8)}, 1) << PropertyList::Limits()
        << Error::NotAPropertyList;
    QTest::newRow("xml: nested 512 levels")
        << nestedXml(512) << PropertyList::Limits() << Error::None;
    QTest::newRow("xml: nested 513 levels")
        << nestedXml(513) << PropertyList::Limits() << Error::TooDeep;
    // Deep enough to overflow the stack when taken apart recursively.
    QTest::newRow("xml: nested 400,000 levels")
        << nestedXml(400000) << PropertyList::Limits() << Error::TooDeep;
    // Tight limits of 100 values and 1000 text bytes. The 100-item row below fails and the 99-item
    // row passes, so the boundary lies between them.
    PropertyList::Limits small;
    small.values = 100;
    small.bytes = 1000;
    const QByteArray head = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    QTest::newRow("xml: more values than allowed")
        << head + "<array>" + QByteArray("<true/>").repeated(100) + "</array></plist>" << small
        << Error::TooLarge;
    // 1001 characters in one string is one more than the 1000-byte limit.
    QTest::newRow("xml: more text than allowed")
        << head + "<array><string>" + QByteArray(1001, 'x') + "</string></array></plist>" << small
        << Error::TooLarge;
    // Only the text limit is tightened. The long string comes before the deep nesting, and the
    // expected error is TooLarge, so parsing stops at the first limit crossed.
    PropertyList::Limits littleText;
    littleText.bytes = 1000;
    QTest::newRow("xml: too much text before 400,000 levels")
        << head + "<array><string>" + QByteArray(1001, 'x') + "</string>" +
               QByteArray("<array>").repeated(400000) + QByteArray("</array>").repeated(400000) +
               "</array></plist>"
        << littleText << Error::TooLarge;
    QTest::newRow("xml: within the limits")
        << head + "<array>" + QByteArray("<true/>").repeated(99) + "</array></plist>" << small
        << Error::None;
}

void TestPropertyList::hostileListsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(PropertyList::Limits, limits);
    QFETCH(PropertyList::Error, error);
    // parse reports an error code alongside the value. The value is valid only when the error is
    // None, and size and depth failures both give text starting "too large".
    const PropertyList::Parsed parsed = PropertyList::parse(bytes, limits);
    QCOMPARE(parsed.error, error);
    QCOMPARE(parsed.value.isValid(), error == PropertyList::Error::None);
    if (error == PropertyList::Error::TooLarge || error == PropertyList::Error::TooDeep)
        QVERIFY2(parsed.errorText().startsWith(QStringLiteral("too large")),
                 qPrintable(parsed.errorText()));
}

void TestPropertyList::longListsAreReadInFull()
{
    // Read item by item, a list of 100,000 texts once took 40 seconds.
    plist_t array = plist_new_array();
    // libplist builds the 100,000 strings and writes them as a binary list, so the reader gets
    // input from another implementation.
    for (int i = 0; i < 100000; ++i)
        plist_array_append_item(array, plist_new_string(QByteArray::number(i).constData()));
    char *bytes = nullptr;
    uint32_t length = 0;
    // plist_to_bin allocates the output buffer. It is copied into a QByteArray and then released
    // with plist_to_bin_free, after the tree itself has been freed.
    plist_to_bin(array, &bytes, &length);
    plist_free(array);
    const QByteArray binary(bytes, qsizetype(length));
    plist_to_bin_free(bytes);

    const std::optional<QVariant> value = PropertyList::fromData(binary);
    QVERIFY(value.has_value());
    const QVariantList list = value->toList();
    QCOMPARE(list.size(), 100000);
    // The first and last strings show that the whole list arrived in order.
    QCOMPARE(list.first().toString(), QStringLiteral("0"));
    QCOMPARE(list.last().toString(), QStringLiteral("99999"));
}

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
