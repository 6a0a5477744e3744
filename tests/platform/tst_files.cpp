// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostileFiles.h"
#include "MountedFolder.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QtTest>
#include <unistd.h>

// Each test builds a TestEnvironment and takes its paths from env.path(), env.dataHome() and
// Paths. Trash locations are checked against the Trash/files and Trash/info layout under the data
// home.
class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trashKeepsTheItemInTheUsersTrash();
    void trashWorksWhenTheDataFolderDoesNotExistYet();
    void trashingSomethingMissingFails();
    void trashRecordsWhereEachItemCameFrom();
    void aTrashThatCannotBeMadeLeavesTheItemWhereItWas();
    void itemsOnAnotherVolumeGoToThatVolumesTrash();
    void removeContentsKeepsTheFolder();
    void dataDirectoryFollowsTheOverride();
    void readsOnlyRegularFilesWithinTheLimit_data();
    void readsOnlyRegularFilesWithinTheLimit();
};

// A QVERIFY inside this helper returns only from the helper, so the calling test goes on running
// even when the write fails.
static void makeFile(const QString &path, const QByteArray &contents)
{
    QVERIFY(Files::writeAtomically(path, contents));
}

void TestFiles::trashKeepsTheItemInTheUsersTrash()
{
    TestEnvironment env;
    // A recipe package is a folder. It must move into the trash as a whole, with its Info.xml
    // inside, and the out-parameter gets its new location.
    const QString package = Paths::recipesFolder() + QStringLiteral("/Soup.recipe");
    makeFile(package + QStringLiteral("/Info.xml"), "<recipeml/>");
    QString trashed;
    QVERIFY(Files::moveToTrash(package, &trashed));
    QVERIFY(!QFileInfo::exists(package));
    QVERIFY2(trashed.startsWith(env.dataHome() + QStringLiteral("/Trash/files/")),
             qPrintable(trashed));
    QVERIFY(QFileInfo::exists(trashed + QStringLiteral("/Info.xml")));
}

void TestFiles::trashWorksWhenTheDataFolderDoesNotExistYet()
{
    // Qt 6.4 "trashes" into the current directory when the data home is
    // missing; the item must end in the real trash instead.
    TestEnvironment env;
    const QString elsewhere = env.path() + QStringLiteral("/elsewhere");
    // The data directory points elsewhere, so the setup never creates env.dataHome(), as the next
    // check confirms.
    Paths::setDataDirectoryOverride(elsewhere);
    makeFile(elsewhere + QStringLiteral("/old.txt"), "x");
    QVERIFY(!QFileInfo::exists(env.dataHome()));
    const QString workingDirectory = QDir::currentPath();
    // The current directory is moved into the test environment, so a misplaced move would land
    // there and not wherever the run started.
    QVERIFY(QDir::setCurrent(env.path()));
    QString trashed;
    const bool moved = Files::moveToTrash(elsewhere + QStringLiteral("/old.txt"), &trashed);
    // The working directory and the override are restored before checking. A failing QVERIFY
    // returns at once and would leave both changed for later tests.
    QDir::setCurrent(workingDirectory);
    Paths::setDataDirectoryOverride(QString());
    QVERIFY(moved);
    QVERIFY2(trashed.startsWith(env.dataHome() + QStringLiteral("/Trash/files/")),
             qPrintable(trashed));
}

void TestFiles::trashingSomethingMissingFails()
{
    TestEnvironment env;
    // Trashing a path that does not exist returns false.
    QVERIFY(!Files::moveToTrash(env.path() + QStringLiteral("/nothing-here")));
}

void TestFiles::trashRecordsWhereEachItemCameFrom()
{
    // Two items of one name: both in the trash, each with its own record, so
    // the file manager can put either back.
    TestEnvironment env;
    const QString first = env.path() + QStringLiteral("/a/Soup & Bread.recipe");
    const QString second = env.path() + QStringLiteral("/b/Soup & Bread.recipe");
    makeFile(first + QStringLiteral("/Info.xml"), "1");
    makeFile(second + QStringLiteral("/Info.xml"), "2");
    QString trashedFirst;
    QString trashedSecond;
    QVERIFY(Files::moveToTrash(first, &trashedFirst));
    QVERIFY(Files::moveToTrash(second, &trashedSecond));
    // Two items of the same name must get distinct names in the trash, so neither overwrites the
    // other.
    QVERIFY(trashedFirst != trashedSecond);
    for (const auto &[original, trashed] :
         {std::pair{first, trashedFirst}, std::pair{second, trashedSecond}}) {
        const QString name = QFileInfo(trashed).fileName();
        // Each record is named after the trashed item's file name plus ".trashinfo", in Trash/info
        // next to Trash/files.
        QFile record(env.dataHome() + QStringLiteral("/Trash/info/") + name +
                     QStringLiteral(".trashinfo"));
        QVERIFY2(record.open(QIODevice::ReadOnly), qPrintable(record.fileName()));
        const QByteArray text = record.readAll();
        QVERIFY(text.startsWith("[Trash Info]\nPath="));
        // Path= holds the original absolute path, percent-encoded with "/" left as is, so the
        // space and "&" in "Soup & Bread" appear encoded.
        QVERIFY2(text.contains(QByteArray("Path=" + QUrl::toPercentEncoding(original, "/") + "\n")),
                 text.constData());
        QVERIFY(text.contains("\nDeletionDate="));
    }
}

void TestFiles::aTrashThatCannotBeMadeLeavesTheItemWhereItWas()
{
    // A new user's "Trash" that is a file: the package stays where it was,
    // nothing lands in the working folder, and the failure says why.
    TestEnvironment env;
    // A regular file named Trash sits where the trash folder would have to be created.
    makeFile(env.dataHome() + QStringLiteral("/Trash"), "not a folder");
    const QString package = Paths::recipesFolder() + QStringLiteral("/Soup.recipe");
    makeFile(package + QStringLiteral("/Info.xml"), "x");
    const QString working = env.path() + QStringLiteral("/working");
    QVERIFY(QDir().mkpath(working));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));
    QString error;
    // The trashed-path out-parameter may be null. The error string receives the reason for the
    // failure.
    const bool moved = Files::moveToTrash(package, nullptr, &error);
    QDir::setCurrent(previous);
    QVERIFY(!moved);
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo::exists(package + QStringLiteral("/Info.xml")));
    // The working folder must stay empty, hidden entries included, so nothing fell back to being
    // moved there.
    QVERIFY(QDir(working).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFiles::itemsOnAnotherVolumeGoToThatVolumesTrash()
{
    TestEnvironment env;
    MountedFolder volume(env.path() + QStringLiteral("/volume"), QStringLiteral("1m"));
    if (!volume.mounted())
        QSKIP("mounting a small file system needs privileges this run does not have");
    const QString package = volume.path() + QStringLiteral("/Recipes/Soup.recipe");
    makeFile(package + QStringLiteral("/Info.xml"), "x");
    QString trashed;
    QVERIFY(Files::moveToTrash(package, &trashed));
    // On another volume, the trash is ".Trash-" plus the numeric user id at the volume's top,
    // following the freedesktop trash layout.
    const QString volumeTrash = volume.path() + QStringLiteral("/.Trash-%1").arg(::getuid());
    // The item keeps its plain name, since this volume's trash starts empty.
    QCOMPARE(trashed, volumeTrash + QStringLiteral("/files/Soup.recipe"));
    QFile record(volumeTrash + QStringLiteral("/info/Soup.recipe.trashinfo"));
    QVERIFY(record.open(QIODevice::ReadOnly));
    // Records in a volume's trash name the item from the volume's top.
    QVERIFY(record.readAll().contains("\nPath=Recipes/Soup.recipe\n"));
}

void TestFiles::removeContentsKeepsTheFolder()
{
    TestEnvironment env;
    const QString temp = Paths::tempFolder();
    // Nested folders and a hidden file both have to go, while the temp folder itself remains a
    // folder.
    makeFile(temp + QStringLiteral("/archive/Soup.recipe/Info.xml"), "x");
    makeFile(temp + QStringLiteral("/.hidden"), "x");
    QVERIFY(Files::removeContents(temp));
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFiles::dataDirectoryFollowsTheOverride()
{
    TestEnvironment env;
    // Without an override, the data directory is under the data home, while the defaults file
    // lives under the environment's config folder.
    QCOMPARE(Paths::dataDirectory(), env.dataHome() + QStringLiteral("/Velmora/Marjolen"));
    QCOMPARE(Paths::defaultsFile(), env.path() + QStringLiteral("/config/Velmora/Marjolen.plist"));
    // The override is given with a trailing slash, and recipesFolder is expected without a doubled
    // slash. The defaults file does not follow the override.
    Paths::setDataDirectoryOverride(env.path() + QStringLiteral("/other/"));
    QCOMPARE(Paths::recipesFolder(), env.path() + QStringLiteral("/other/Recipes"));
    QCOMPARE(Paths::defaultsFile(), env.path() + QStringLiteral("/config/Velmora/Marjolen.plist"));
    // Clearing the override returns Paths to its default for later tests.
    Paths::setDataDirectoryOverride(QString());
}

// Each kind of path, paired with the ReadError that both the check and the read must report under
// a 100-byte limit.
void TestFiles::readsOnlyRegularFilesWithinTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Files::ReadError>("error");
    QTest::newRow("regular file") << QStringLiteral("file") << Files::ReadError::None;
    QTest::newRow("link to a regular file") << QStringLiteral("link") << Files::ReadError::None;
    QTest::newRow("missing") << QStringLiteral("missing") << Files::ReadError::Missing;
    QTest::newRow("folder") << QStringLiteral("folder") << Files::ReadError::NotARegularFile;
    QTest::newRow("named pipe") << QStringLiteral("pipe") << Files::ReadError::NotARegularFile;
    QTest::newRow("link to /dev/zero")
        << QStringLiteral("zero") << Files::ReadError::NotARegularFile;
    // 101 bytes is one byte over the 100-byte limit used below.
    QTest::newRow("larger than the limit") << QStringLiteral("large") << Files::ReadError::TooLarge;
}

void TestFiles::readsOnlyRegularFilesWithinTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(Files::ReadError, error);
    TestEnvironment env;
    const QString path = env.path() + QStringLiteral("/input.txt");
    const QByteArray text = "Leek soup";
    // Only the setup for this row's kind runs. "missing" creates nothing at all.
    if (kind == QLatin1String("file") || kind == QLatin1String("large"))
        makeFile(path, kind == QLatin1String("file") ? text : QByteArray(101, 'x'));
    if (kind == QLatin1String("link")) {
        makeFile(env.path() + QStringLiteral("/target.txt"), text);
        QVERIFY(QFile::link(env.path() + QStringLiteral("/target.txt"), path));
    }
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    // The HostileFiles helpers report false where the platform cannot make the item, and the row
    // is skipped rather than failed.
    if (kind == QLatin1String("pipe") && !HostileFiles::makePipe(path))
        QSKIP("no named pipes here");
    if (kind == QLatin1String("zero") && !HostileFiles::makeEndlessLink(path))
        QSKIP("no /dev/zero here");

    // Both answer at once: nothing waits on the pipe, nothing reads the device.
    const Files::ReadResult checked = Files::checkRegularFile(path, 100);
    const Files::ReadResult read = Files::readRegularFile(path, 100);
    QCOMPARE(checked.error, error);
    QCOMPARE(read.error, error);
    // Bytes come back only on success. Every error row expects an empty QByteArray.
    QCOMPARE(read.bytes, error == Files::ReadError::None ? text : QByteArray());
    // errorText is empty exactly when there is no error.
    QCOMPARE(read.errorText().isEmpty(), error == Files::ReadError::None);
    // For TooLarge, size reports the file's real size, 101, not the limit.
    if (error == Files::ReadError::TooLarge)
        QCOMPARE(read.size, 101);
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
