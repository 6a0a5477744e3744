// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PropertyList.h"
#include "platform/PropertyListGuard.h"

#include <QFile>
#include <QtTest>

namespace {

// Reads a test file from the fuzz import folder under MARJOLEN_TEST_DATA. If the file cannot be
// opened, the result is an empty array, and nulCharactersAreReplaced rejects that with its first
// check.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(MARJOLEN_TEST_DATA "/import/fuzz/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every text of the tree, keys included.
void collectTexts(const QVariant &value, QStringList &texts)
{
    // Strings are added as they are. Lists and maps are walked recursively, and each map key is
    // added before its value. Numbers, dates, data and any other type add nothing.
    if (value.typeId() == QMetaType::QString) {
        texts.append(value.toString());
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant &item : value.toList())
            collectTexts(item, texts);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            texts.append(it.key());
            collectTexts(it.value(), texts);
        }
    }
}

} // namespace

class TestPropertyListGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nulCharactersAreReplaced_data();
    void nulCharactersAreReplaced();
    void otherBytesAreLeftAlone();
};

void TestPropertyListGuard::nulCharactersAreReplaced_data()
{
    // "bytes" holds the raw list. "replaced" is how many U+FFFD characters the parsed texts must
    // hold in total.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("replaced");
    // Each of these once aborted the process inside libplist.
    QTest::newRow("binary, UTF-16 strings and key") << fixture("macgourmet-utf16-nul.bplist") << 3;
    QTest::newRow("XML, raw NUL bytes in a string and a key")
        << fixture("macgourmet-xml-nul.plist") << 2;
}

void TestPropertyListGuard::nulCharactersAreReplaced()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, replaced);
    // An empty array means the fixture could not be read, so the row fails here rather than
    // passing for lack of text.
    QVERIFY(!bytes.isEmpty());
    const auto value = PropertyList::fromData(bytes);
    QVERIFY(value.has_value());
    QStringList texts;
    collectTexts(*value, texts);
    // One joined string lets a single search cover every key and value. The '|' separator is
    // neither NUL nor U+FFFD, so it changes neither count.
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY(!all.contains(QChar(0)));
    QCOMPARE(int(all.count(QChar(0xFFFD))), replaced);
}

void TestPropertyListGuard::otherBytesAreLeftAlone()
{
    // A list without NUL is handed on as it is; so is a binary list whose
    // offset table lies beyond its end (libplist refuses it on its own).
    const QByteArray plain = PropertyList::toXml(QVariantList{QStringLiteral("a"), 1});
    // Comparing the data pointers, not the contents, checks that the very same buffer comes back
    // untouched.
    QCOMPARE(PropertyListGuard::withoutNulCharacters(plain).constData(), plain.constData());
    QByteArray broken = fixture("macgourmet-utf16-nul.bplist");
    // In the binary format, the last eight bytes of the trailer give the offset table's position.
    // Filling them with 0x7F puts that position far past the end of the data.
    broken.replace(broken.size() - 8, 8, QByteArray(8, char(0x7F)));
    QCOMPARE(PropertyListGuard::withoutNulCharacters(broken), broken);
    QVERIFY(!PropertyList::fromData(broken).has_value());
    // A bare header with no objects and no trailer must also be refused.
    QVERIFY(!PropertyList::fromData(QByteArray("bplist00")).has_value());
}

QTEST_GUILESS_MAIN(TestPropertyListGuard)
#include "tst_propertylistguard.moc"
