// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Files.h"
#include "platform/Paths.h"

#include "TestEnvironment.h"

#include <QtTest>

class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void trashKeepsTheItemInTheUsersTrash();
    void trashWorksWhenTheDataFolderDoesNotExistYet();
    void trashingSomethingMissingFails();
    void removeContentsKeepsTheFolder();
    void dataDirectoryFollowsTheOverride();
};

static void makeFile(const QString &path, const QByteArray &contents)
{
    QVERIFY(Files::writeAtomically(path, contents));
}

void TestFiles::trashKeepsTheItemInTheUsersTrash()
{
    TestEnvironment env;
    const QString package = Paths::recipesFolder() + QStringLiteral("/Soup.recipe");
    makeFile(package + QStringLiteral("/Info.xml"), "<recipeml/>");
    QString trashed;
    QVERIFY(Files::moveToTrash(package, &trashed));
    QVERIFY(!QFileInfo::exists(package));
    QVERIFY2(trashed.startsWith(env.dataHome() + QStringLiteral("/Trash/files/")), qPrintable(trashed));
    QVERIFY(QFileInfo::exists(trashed + QStringLiteral("/Info.xml")));
}

void TestFiles::trashWorksWhenTheDataFolderDoesNotExistYet()
{
    // Qt 6.4 "trashes" into the current directory when the data home is
    // missing; the item must end in the real trash instead.
    TestEnvironment env;
    const QString elsewhere = env.path() + QStringLiteral("/elsewhere");
    Paths::setDataDirectoryOverride(elsewhere);
    makeFile(elsewhere + QStringLiteral("/old.txt"), "x");
    QVERIFY(!QFileInfo::exists(env.dataHome()));
    const QString workingDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(env.path()));
    QString trashed;
    const bool moved = Files::moveToTrash(elsewhere + QStringLiteral("/old.txt"), &trashed);
    QDir::setCurrent(workingDirectory);
    Paths::setDataDirectoryOverride(QString());
    QVERIFY(moved);
    QVERIFY2(trashed.startsWith(env.dataHome() + QStringLiteral("/Trash/files/")), qPrintable(trashed));
}

void TestFiles::trashingSomethingMissingFails()
{
    TestEnvironment env;
    QVERIFY(!Files::moveToTrash(env.path() + QStringLiteral("/nothing-here")));
}

void TestFiles::removeContentsKeepsTheFolder()
{
    TestEnvironment env;
    const QString temp = Paths::tempFolder();
    makeFile(temp + QStringLiteral("/archive/Soup.recipe/Info.xml"), "x");
    makeFile(temp + QStringLiteral("/.hidden"), "x");
    QVERIFY(Files::removeContents(temp));
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFiles::dataDirectoryFollowsTheOverride()
{
    TestEnvironment env;
    QCOMPARE(Paths::dataDirectory(), env.dataHome() + QStringLiteral("/Velmora/Marjolen"));
    QCOMPARE(Paths::defaultsFile(), env.path() + QStringLiteral("/config/Velmora/Marjolen.plist"));
    Paths::setDataDirectoryOverride(env.path() + QStringLiteral("/other/"));
    QCOMPARE(Paths::recipesFolder(), env.path() + QStringLiteral("/other/Recipes"));
    QCOMPARE(Paths::defaultsFile(), env.path() + QStringLiteral("/config/Velmora/Marjolen.plist"));
    Paths::setDataDirectoryOverride(QString());
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
