// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/RecipeArchive.h"
#include "TarEntries.h"
#include "TestEnvironment.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Tests RecipeArchive's packing and unpacking: a packed folder comes back unchanged, hostile or
// broken tar data made with TarEntries.h is refused whole and leaves nothing behind, a cut
// compressed archive is refused, and safeRelativePath keeps entry names inside the target.
// everythingUnder lists every entry below a folder, hidden and system ones included, as sorted
// paths relative to it, so a whole tree can be compared, or checked empty, in one QCOMPARE. Each
// hostile row unpacks into its own sandbox folder named by its data tag.
QStringList everythingUnder(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next().mid(folder.size() + 1));
    found.sort();
    return found;
}

} // namespace

// Catalogue archives come from the network: only files and folders inside
// the target are ever written, and an archive that tries anything else is
// refused whole.
class TestRecipeArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packedFolderUnpacksAsItWas()
    {
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("Pea Soup.recipe"));
        QDir().mkpath(package + QStringLiteral("/inner"));
        QFile info(package + QStringLiteral("/Info.xml"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write("<recipe/>");
        info.close();
        QFile picture(package + QStringLiteral("/inner/image.tiff"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(100000, '\x7f'));
        picture.close();

        // The archive keeps the package folder itself as its top entry, so it unpacks as a folder
        // inside the target.
        const QByteArray archive = RecipeArchive::packFolder(package);
        QVERIFY(!archive.isEmpty());
        const QString target = dir.filePath(QStringLiteral("out"));
        const RecipeArchive::Result result = RecipeArchive::unpackData(archive, target);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(everythingUnder(target),
                 (QStringList{QStringLiteral("Pea Soup.recipe"),
                              QStringLiteral("Pea Soup.recipe/Info.xml"),
                              QStringLiteral("Pea Soup.recipe/inner"),
                              QStringLiteral("Pea Soup.recipe/inner/image.tiff")}));
        QFile copy(target + QStringLiteral("/Pea Soup.recipe/inner/image.tiff"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray(100000, '\x7f'));
    }

    void hostileArchivesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<qint64>("byteLimit");
        const QByteArray file = tarEntry("Soup.recipe/Info.xml", '0', "<recipe/>");
        // The default byte limit, so only the "more bytes than allowed" row is cut off by its size
        // limit.
        const qint64 noLimit = RecipeArchive::Limits().maximumBytes;
        // A good file comes first, yet the whole archive is refused and the good file is not kept.
        QTest::newRow("../escape") << tar(file + tarEntry("../escape", '0', "x")) << noLimit;
        QTest::newRow("escape inside a path")
            << tar(tarEntry("Soup.recipe/../../escape", '0', "x")) << noLimit;
        QTest::newRow("absolute path")
            << tar(tarEntry(absoluteTarget().toUtf8(), '0', "x")) << noLimit;
        // The link entry has no data and a declared size of 0, with the link target in the link
        // field.
        QTest::newRow("symlink") << tar(tarEntry("Soup.recipe/link", '2', {}, 0, "/etc") + file)
                                 << noLimit;
        QTest::newRow("hard link")
            << tar(file + tarEntry("Soup.recipe/again", '1', {}, 0, "Soup.recipe/Info.xml"))
            << noLimit;
        QTest::newRow("fifo") << tar(tarEntry("Soup.recipe/pipe", '6')) << noLimit;
        QTest::newRow("2 GiB-declared entry")
            << tar(tarEntry("Soup.recipe/huge", '0', {}, 2147483648LL)) << noLimit;
        // n runs from 0 to maximumEntries inclusive, one entry past the limit.
        QByteArray many;
        for (int n = 0; n <= RecipeArchive::Limits().maximumEntries; ++n)
            many += tarEntry("Soup.recipe/" + QByteArray::number(n), '0');
        QTest::newRow("too many entries") << tar(many) << noLimit;
        // A 3000-byte file against a 2000-byte limit.
        QTest::newRow("more bytes than allowed")
            << tar(tarEntry("Soup.recipe/a", '0', QByteArray(3000, 'a'))) << qint64(2000);
        const QByteArray packed = tar(file);
        // The archive is 2048 bytes: a header, one padded data block and two empty end blocks; 700
        // keeps the header and 188 bytes of the data block.
        QTest::newRow("truncated") << packed.left(700) << noLimit;
        QTest::newRow("garbage") << QByteArray("this is not an archive at all, not even close")
                                 << noLimit;
        QTest::newRow("empty") << QByteArray() << noLimit;
    }
    void hostileArchivesAreRefused()
    {
        QFETCH(QByteArray, archive);
        QFETCH(qint64, byteLimit);
        // Each row gets its own folder, so what one row leaves behind cannot be mistaken for
        // another's.
        const QString sandbox = m_sandbox.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(sandbox));
        RecipeArchive::Limits limits;
        limits.maximumBytes = byteLimit;
        const RecipeArchive::Result result =
            RecipeArchive::unpackData(archive, sandbox + QStringLiteral("/out"), limits);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        // Nothing stays: not the target, nothing beside it, nothing elsewhere.
        QCOMPARE(everythingUnder(sandbox), QStringList());
        // The absolute-path row's target lies beside the row folders, so it is checked apart from
        // the sandbox.
        QVERIFY(!QFileInfo::exists(absoluteTarget()));
    }

    // A real archive is packed and cut in half, so the failure comes from the compressed stream,
    // not from a hand-made tar.
    void truncatedCompressedArchiveIsRefused()
    {
        QTemporaryDir dir;
        const QString package = dir.filePath(QStringLiteral("Stew.recipe"));
        QDir().mkpath(package);
        QFile info(package + QStringLiteral("/Info.xml"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        // Data that does not compress, so the cut falls inside the file.
        QByteArray noise(200000, '\0');
        for (qsizetype i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919 + (i >> 3) * 104729) & 0xff);
        info.write(noise);
        info.close();
        const QByteArray archive = RecipeArchive::packFolder(package);
        // Half the bytes, so the cut falls inside the file's data.
        const RecipeArchive::Result result = RecipeArchive::unpackData(
            archive.left(archive.size() / 2), dir.filePath(QStringLiteral("out")));
        QVERIFY(!result.ok);
        // A refused archive does not even leave the target folder.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("out"))));
    }

    void namesAreKeptInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << QStringLiteral("a/b") << QStringLiteral("a/b");
        QTest::newRow("dot steps") << QStringLiteral("./a/./b/") << QStringLiteral("a/b");
        // The archive's own top folder maps to an empty path, the target itself.
        QTest::newRow("top folder") << QStringLiteral("./") << QString();
        // Only whole ".." steps are refused; dots inside a name are kept.
        QTest::newRow("dots in a name") << QStringLiteral("a..b/..c") << QStringLiteral("a..b/..c");
    }
    void namesAreKeptInside()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        // Each row is an accepted name, so the result must hold the expected path.
        QCOMPARE(RecipeArchive::safeRelativePath(name), std::optional<QString>(path));
    }

private:
    // Inside m_sandbox, so a file that escaped would still be removed with the temporary folder.
    QString absoluteTarget() const { return m_sandbox.filePath(QStringLiteral("absolute-escape")); }

    TestEnvironment m_environment;
    QTemporaryDir m_sandbox;
};

QTEST_GUILESS_MAIN(TestRecipeArchive)
#include "tst_recipearchive.moc"
