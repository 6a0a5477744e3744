// SPDX-License-Identifier: GPL-3.0-or-later
// Plain and smart playlists: the playlists file, the source list's rows and
// commands, drops, and removing recipes.
#include "library/DragPayloads.h"
#include "library/MJRecipeController.h"
#include "platform/Archive.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "playlists/MJBrowseController.h"
#include "playlists/MJPlaylistController.h"
#include "playlists/MJSearch.h"
#include "playlists/MJSmartRuleInterfaceController.h"
#include "playlists/SmartRuleCodes.h"
#include "playlists/SourceListModel.h"
#include "TestEnvironment.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a plain playlist whose contents are the given IDs in the given order. Duplicates are kept
// as passed, which addingAndRemovingIDs relies on when it starts "Soups" with {4, 7, 4}.
MJPlaylistPtr plain(const QString &name, const QList<qint64> &ids = {})
{
    auto playlist = std::make_shared<MJPlaylist>();
    playlist->setName(name);
    playlist->setContents(ids);
    return playlist;
}

// Builds a smart playlist with one rule: rating greater than 3. With the ratings init gives, only
// the Stew recipe passes it, which is what missingRecipesAreSkipped expects to see.
MJSmartPlaylistPtr smart(const QString &name)
{
    auto playlist = std::make_shared<MJSmartPlaylist>();
    playlist->setName(name);
    playlist->setConditions(
        QVariantList{QVariantMap{{SmartRules::SelectorKey, int(SmartRules::Rating)},
                                 {SmartRules::ModifierKey, int(SmartRules::IsGreaterThan)},
                                 {SmartRules::ValueKey, 3}}});
    return playlist;
}

// Returns the keyed-archive bytes of a playlist. In the playlists file, each playlist is stored in
// this form as the value under its own name.
QByteArray archived(const MJPlaylistPtr &playlist)
{
    return Archive::keyedData(playlist->keyedArchiveObject());
}

// An empty ID list gives an empty payload rather than an encoded empty list. This is how the "no
// recipes" drop case gets a payload of the right type with nothing in it.
std::unique_ptr<QMimeData> drag(const QString &type, const QList<qint64> &ids)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(type, ids.isEmpty() ? QByteArray() : DragPayloads::recipeIDs(ids));
    return data;
}

// The IDs are sorted so that comparisons do not depend on the order in which the browser hands
// back its recipes.
QList<qint64> idsOf(const QList<MJRecipePtr> &recipes)
{
    QList<qint64> ids;
    for (const MJRecipePtr &r : recipes)
        ids.append(r->recipeID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each slot gets fresh objects from init. The playlist controller is made only in start, so a test
// can first write whatever playlists file it needs.
class TestPlaylists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void fileRoundTripWithTextIDs();
    void missingFileIsWrittenEmpty();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void rowsAndNaming();
    void renaming();
    void deleting();
    void drops_data();
    void drops();
    void droppingOutsideTheRows();
    void addingAndRemovingIDs();
    void deletingRecipesByMode();
    void missingRecipesAreSkipped();
    void editingSmartPlaylists();
    void menuItems_data();
    void menuItems();
    void sourceListModel();

private:
    // With no playlists nothing is written, so a missing file stays missing and a hand-written one
    // is read as it stands.
    void start(const QHash<QString, MJPlaylistPtr> &playlists = {});
    // Fails the test unless the name has a row from 2 on, since rows 0 and 1 are always the
    // library and the catalogue.
    void selectPlaylist(const QString &name);

    // The environment's defaults are shared by the library, the rule editor and the playlist
    // controller, so a value set there reaches all three.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<NotificationCenter> m_center;
    std::unique_ptr<MJRecipeController> m_library;
    std::unique_ptr<MJSearch> m_search;
    std::unique_ptr<MJBrowseController> m_browser;
    std::unique_ptr<MJSmartRuleInterfaceController> m_editor;
    std::unique_ptr<MJPlaylistController> m_playlists;
    // IDs of the four recipes made in init, in the order Soup, Stew, Salad, Cake.
    QList<qint64> m_ids;
};

void TestPlaylists::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_center = std::make_unique<NotificationCenter>();
    m_library = std::make_unique<MJRecipeController>(m_env->defaults(), *m_center);
    m_ids.clear();
    // The four recipe names are fixed because later tests pick recipes by their position in m_ids.
    for (const char *name : {"Soup", "Stew", "Salad", "Cake"}) {
        const MJRecipePtr recipe = m_library->newRecipe();
        recipe->setName(QString::fromUtf8(name));
        // Only a name whose second letter is 't' gets rating 5. "Stew"[1] is 't', so it gets 5,
        // while "Soup", "Salad" and "Cake" get 1. This leaves Stew as the only recipe the smart
        // rule (rating > 3) matches.
        recipe->setRating(name[1] == 't' ? 5 : 1);
        m_ids.append(recipe->recipeID());
    }
    // The search and the browser are made here, before any controller, so that start can hand the
    // browser to each controller it makes.
    m_search = std::make_unique<MJSearch>(*m_center);
    m_browser = std::make_unique<MJBrowseController>(*m_search);
    // No measurement controller is passed, so the editor here has no units to offer; the rule
    // editor tests pass one.
    m_editor =
        std::make_unique<MJSmartRuleInterfaceController>(m_env->defaults(), *m_center, nullptr);
}

// Objects are dropped in the reverse order they were made, so each goes before the objects whose
// references it was built with.
void TestPlaylists::cleanup()
{
    m_playlists.reset();
    m_editor.reset();
    m_browser.reset();
    m_search.reset();
    m_library.reset();
    m_center.reset();
    m_env.reset();
}

// A playlists file holding these playlists, read as at start.
void TestPlaylists::start(const QHash<QString, MJPlaylistPtr> &playlists)
{
    // Each playlist is stored under its hash key. The key, not the playlist's own name, is what
    // the file is indexed by.
    if (!playlists.isEmpty()) {
        QVariantMap file;
        for (auto it = playlists.cbegin(); it != playlists.cend(); ++it)
            file.insert(it.key(), archived(it.value()));
        QVERIFY(PropertyList::writeFile(Paths::playlistsFile(), file));
    }
    // The browser and rule editor are attached before the file is read, so the controller already
    // has both when readPlaylists runs.
    m_playlists = std::make_unique<MJPlaylistController>(*m_library, m_env->defaults(), *m_center);
    m_playlists->setBrowser(m_browser.get());
    m_playlists->setRuleEditor(m_editor.get());
    m_playlists->readPlaylists();
}

void TestPlaylists::selectPlaylist(const QString &name)
{
    // A name that is not present, or a row below 2, fails through QVERIFY before any selection is
    // made.
    const int row = m_playlists->rowOfPlaylist(name);
    QVERIFY(row >= 2);
    m_playlists->selectRows({row});
}

void TestPlaylists::fileRoundTripWithTextIDs()
{
    // Older files list IDs as texts.
    QVariantMap object = Archive::keyedObject(MJPlaylist::ClassName);
    object.insert(QStringLiteral("NAME"), QStringLiteral("Favourites"));
    // These texts show how old text IDs are read. "1" gives 1, " 3" gives 3 despite the leading
    // space, and "2.9" gives 2. "soup" is dropped with a log line, and the number 0 is kept as it
    // is, so the result is {1, 3, 2, 0}.
    object.insert(QStringLiteral("CONTENTS"),
                  QVariantList{QStringLiteral("1"), QStringLiteral(" 3"), QStringLiteral("2.9"),
                               QStringLiteral("soup"), 0});
    QVariantMap file{{QStringLiteral("Favourites"), Archive::keyedData(object)},
                     {QStringLiteral("Top"), archived(smart(QStringLiteral("Top")))}};
    QVERIFY(PropertyList::writeFile(Paths::playlistsFile(), file));
    // The log is captured quietly so the expected warning about "soup" is kept for the check below
    // and is not printed.
    LogCapture log;
    log.setQuiet(true);
    start();
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Favourites"))->contents(),
             (QList<qint64>{1, 3, 2, 0}));
    QVERIFY(m_playlists->playlistNamed(QStringLiteral("Top"))->isSmart());
    QVERIFY(log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("'soup'")));

    // The next write stores numbers, and a new start reads the same.
    m_playlists->addIDToPlaylist(42, QStringLiteral("Favourites"));
    const QVariantMap written = PropertyList::readFile(Paths::playlistsFile())->toMap();
    const QVariantMap favourites =
        Archive::keyedRoot(written.value(QStringLiteral("Favourites")).toByteArray())->toMap();
    // After the rewrite, the first ID is stored as a 64-bit number instead of text.
    QCOMPARE(favourites.value(QStringLiteral("CONTENTS")).toList().first().typeId(),
             int(QMetaType::LongLong));
    // The controller is dropped and made again so the second read comes from the rewritten file
    // alone.
    m_playlists.reset();
    start();
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Favourites"))->contents(),
             (QList<qint64>{1, 3, 2, 0, 42}));
    QCOMPARE(std::dynamic_pointer_cast<MJSmartPlaylist>(
                 m_playlists->playlistNamed(QStringLiteral("Top")))
                 ->conditions(),
             smart(QStringLiteral("Top"))->conditions());
}

void TestPlaylists::missingFileIsWrittenEmpty()
{
    // This depends on a fresh environment having no playlists file yet.
    QVERIFY(!QFile::exists(Paths::playlistsFile()));
    start();
    const std::optional<QVariant> written = PropertyList::readFile(Paths::playlistsFile());
    // The file must exist and hold an empty dictionary; an absent or unreadable file would fail
    // here.
    QVERIFY(written && written->typeId() == QMetaType::QVariantMap);
    QVERIFY(written->toMap().isEmpty());
    // With no playlists there are only the two fixed rows, and the library row is selected.
    QCOMPARE(m_playlists->rowCount(), 2);
    QCOMPARE(m_playlists->selectedRows(), IndexSet{0});
}

void TestPlaylists::damagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("kept");
    // A file that is not a property list, a property list whose root is not a dictionary, and a
    // dictionary where one entry is a valid archive, one holds bytes that are not an archive, and
    // one holds text. Only "Good" survives.
    QTest::newRow("not a property list") << QByteArray("<plist><dict><key>A") << QStringList{};
    QTest::newRow("not a dictionary") << PropertyList::toXml(QVariantList{1, 2}) << QStringList{};
    QTest::newRow("one playlist unreadable")
        << PropertyList::toXml(
               QVariantMap{{QStringLiteral("Good"), archived(plain(QStringLiteral("Good"), {1}))},
                           {QStringLiteral("Bad"), QByteArray("not an archive")},
                           {QStringLiteral("Odd"), QStringLiteral("a text")}})
        << QStringList{QStringLiteral("Good")};
}

void TestPlaylists::damagedFileIsKeptAside()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, kept);
    const QString path = Paths::playlistsFile();
    // QFile does not make missing folders, so the folder of the playlists file is made first.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    LogCapture log;
    log.setQuiet(true);
    start();
    QCOMPARE(m_playlists->sortedPlaylistNames(), kept);
    // What could not be read is still there, byte for byte.
    QFile aside(path + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);
    // The library opens, and the playlists that could be read are written.
    QVERIFY(m_playlists->isWritable());
    QCOMPARE(PropertyList::readFile(path)->toMap().keys(), kept);
    QVERIFY(!log.messages().isEmpty());
}

void TestPlaylists::rowsAndNaming()
{
    start({{QStringLiteral("b plain"), plain(QStringLiteral("b plain"))},
           {QStringLiteral("A plain"), plain(QStringLiteral("A plain"))},
           {QStringLiteral("z smart"), smart(QStringLiteral("z smart"))},
           {QStringLiteral("Untitled Group"), plain(QStringLiteral("Untitled Group"))},
           {QStringLiteral("Untitled Group 1"), plain(QStringLiteral("Untitled Group 1"))}});
    // Smart playlists first, each kind by name.
    QCOMPARE(m_playlists->sortedPlaylistNames(),
             (QStringList{QStringLiteral("z smart"), QStringLiteral("A plain"),
                          QStringLiteral("b plain"), QStringLiteral("Untitled Group"),
                          QStringLiteral("Untitled Group 1")}));
    // Seven rows: the two fixed rows plus five playlists.
    QCOMPARE(m_playlists->rowCount(), 7);
    const QList<SourceListItem> items{m_playlists->itemForRow(0), m_playlists->itemForRow(1),
                                      m_playlists->itemForRow(2), m_playlists->itemForRow(3)};
    QCOMPARE(items.at(0).name, QStringLiteral("Recipe Catalogue"));
    QCOMPARE(items.at(0).image, QStringLiteral("small_group_all"));
    QCOMPARE(items.at(1).image, QStringLiteral("small_online"));
    QCOMPARE(items.at(2).image, QStringLiteral("small_group_smart"));
    QCOMPARE(items.at(3).image, QStringLiteral("small_group"));
    // The item types are library 0, catalogue 1, smart 3 and plain 2, so the smart row at row 2
    // has type 3 and the plain row at row 3 has type 2.
    QCOMPARE((QList<int>{m_playlists->itemTypeForIndex(0), m_playlists->itemTypeForIndex(1),
                         m_playlists->itemTypeForIndex(2), m_playlists->itemTypeForIndex(3)}),
             (QList<int>{0, 1, 3, 2}));

    QSignalSpy edit(m_playlists.get(), &MJPlaylistController::editRowRequested);
    // The new name takes the next free suffix: "Untitled Group" and "Untitled Group 1" are taken,
    // so it becomes "Untitled Group 2". Because playlists start at row 2, row - 2 indexes the
    // sorted name list.
    const int row = m_playlists->addPlaylistAction();
    QCOMPARE(m_playlists->sortedPlaylistNames().at(row - 2), QStringLiteral("Untitled Group 2"));
    QCOMPARE(m_playlists->selectedRows(), IndexSet{row});
    // One edit request is emitted for the new row, and the new playlist is left selected in
    // playlist mode.
    QCOMPARE(edit.size(), 1);
    QCOMPARE(m_playlists->mode(), int(MJPlaylistController::PlaylistMode));

    QSignalSpy sheet(m_playlists.get(), &MJPlaylistController::ruleEditorRequested);
    // A new smart playlist is not edited inline. It is handed to the rule editor as a new
    // playlist, and one editor request is emitted.
    const MJSmartPlaylistPtr added = m_playlists->addSmartPlaylistAction();
    QCOMPARE(added->name(), QStringLiteral("Untitled Smart Group"));
    QCOMPARE(m_editor->playlist(), added);
    QVERIFY(m_editor->isNewPlaylist());
    QCOMPARE(sheet.size(), 1);
    // Cancelled: the new playlist goes again.
    m_editor->cancel();
    QVERIFY(!m_playlists->playlistNamed(QStringLiteral("Untitled Smart Group")));
    // The cancelled playlist is gone from the file as well as from the controller.
    QVERIFY(!PropertyList::readFile(Paths::playlistsFile())
                 ->toMap()
                 .contains(QStringLiteral("Untitled Smart Group")));
}

void TestPlaylists::renaming()
{
    start({{QStringLiteral("Soups"), plain(QStringLiteral("Soups"), {m_ids.at(0)})},
           {QStringLiteral("Cakes"), plain(QStringLiteral("Cakes"))}});
    selectPlaylist(QStringLiteral("Soups"));
    QSignalSpy beeps(m_playlists.get(), &MJPlaylistController::userMistake);
    LogCapture log;
    log.setQuiet(true);
    const int row = m_playlists->rowOfPlaylist(QStringLiteral("Soups"));
    // Renaming to a name another playlist has is refused. It emits one userMistake and logs the
    // reason.
    QVERIFY(!m_playlists->renamePlaylist(row, QStringLiteral("Cakes")));
    QCOMPARE(beeps.size(), 1);
    QVERIFY(log.contains(QStringLiteral("Can't rename a playlist to one that already exists.")));
    // Renaming a playlist to its own name is not a clash and succeeds.
    QVERIFY(m_playlists->renamePlaylist(row, QStringLiteral("Soups")));
    // The library row cannot be renamed.
    QVERIFY(!m_playlists->renamePlaylist(0, QStringLiteral("Library")));

    QVERIFY(m_playlists->renamePlaylist(row, QStringLiteral("Broths")));
    QCOMPARE(m_playlists->sortedPlaylistNames(),
             (QStringList{QStringLiteral("Broths"), QStringLiteral("Cakes")}));
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Broths"))->name(),
             QStringLiteral("Broths"));
    // The selection follows the renamed playlist, and the file is keyed by the new name.
    QCOMPARE(m_playlists->selectedPlaylist(), QStringLiteral("Broths"));
    QCOMPARE(PropertyList::readFile(Paths::playlistsFile())->toMap().keys(),
             (QStringList{QStringLiteral("Broths"), QStringLiteral("Cakes")}));
    // value_or(-1) makes an empty result fail the comparison, since no playlist row is -1.
    QCOMPARE(m_playlists->renamePlaylistAction().value_or(-1),
             m_playlists->rowOfPlaylist(QStringLiteral("Broths")));
    m_playlists->selectRows({0});
    // With the library selected there is nothing to rename, so the action gives no row.
    QVERIFY(!m_playlists->renamePlaylistAction());
    m_playlists->selectRows({2, 3});
    // With two rows selected, the rename action throws instead of choosing one.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, m_playlists->renamePlaylistAction());
}

void TestPlaylists::deleting()
{
    start({{QStringLiteral("Soups"), plain(QStringLiteral("Soups"))},
           {QStringLiteral("Cakes"), plain(QStringLiteral("Cakes"))},
           {QStringLiteral("Pies"), plain(QStringLiteral("Pies"))}});
    QSignalSpy beeps(m_playlists.get(), &MJPlaylistController::userMistake);
    LogCapture log;
    log.setQuiet(true);
    // The selection includes the library row, so the whole deletion is refused, not just that row.
    m_playlists->selectRows({0, 2});
    const PlaylistDeletion refused = m_playlists->deletePlaylistAction();
    QVERIFY(refused.refused);
    QCOMPARE(beeps.size(), 1);
    QVERIFY(log.contains(QStringLiteral("Can't delete the library or online catalogue.")));
    // Confirming a refused deletion removes nothing; all three playlists remain.
    m_playlists->confirmDeletion(refused);
    QCOMPARE(m_playlists->playlists().size(), 3);

    selectPlaylist(QStringLiteral("Pies"));
    const PlaylistDeletion one = m_playlists->deletePlaylistAction();
    QCOMPARE(one.title, QStringLiteral("Deleting group"));
    QCOMPARE(one.message, QStringLiteral("Are you sure you want to delete the group Pies?"));
    QCOMPARE(one.confirmButton, QStringLiteral("Delete"));
    QCOMPARE(one.dontConfirmKey, QStringLiteral("DontConfirmDeletePlaylist"));
    // The "don't confirm" default has not been set yet, so confirmation is not skipped.
    QVERIFY(!one.skipConfirmation);

    m_env->defaults().setValue(QStringLiteral("DontConfirmDeletePlaylist"), 1);
    // Rows 2 to 4 are Cakes, Pies and Soups in name order. The message joins the names with commas
    // and a final "and".
    m_playlists->selectRows({2, 3, 4});
    const PlaylistDeletion three = m_playlists->deletePlaylistAction();
    QCOMPARE(three.message,
             QStringLiteral("Are you sure you want to delete the groups Cakes, Pies and Soups?"));
    // Setting the DontConfirmDeletePlaylist default is what makes the next deletion skip
    // confirmation.
    QVERIFY(three.skipConfirmation);
    m_playlists->confirmDeletion(three);
    // Deleting every playlist also writes an empty dictionary to the file.
    QVERIFY(m_playlists->playlists().isEmpty());
    QVERIFY(PropertyList::readFile(Paths::playlistsFile())->toMap().isEmpty());
    // The selection went with them: the library is shown.
    QCOMPARE(m_playlists->selectedRows(), IndexSet{0});
    QCOMPARE(m_playlists->mode(), int(MJPlaylistController::LibraryMode));
}

void TestPlaylists::drops_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("valid");
    const QString library = DragPayloads::RecipesType;
    const QString online = DragPayloads::OnlineRecipesType;
    // Rows: 0 library, 1 catalogue, 2 smart "Best", 3 plain "Soups".
    QTest::newRow("recipes onto a plain playlist") << library << QList<qint64>{10, 11} << 3 << true;
    // Library recipes can be dropped only onto a plain playlist; the library, the catalogue and
    // smart playlists all refuse them.
    QTest::newRow("recipes onto the library") << library << QList<qint64>{1} << 0 << false;
    QTest::newRow("recipes onto the catalogue") << library << QList<qint64>{1} << 1 << false;
    QTest::newRow("recipes onto a smart playlist") << library << QList<qint64>{1} << 2 << false;
    QTest::newRow("no recipes") << library << QList<qint64>{} << 3 << false;
    // Catalogue recipes dropped onto the library are valid, because they are imported into it.
    QTest::newRow("catalogue recipes onto the library") << online << QList<qint64>{77} << 0 << true;
    QTest::newRow("catalogue recipes onto the catalogue")
        << online << QList<qint64>{77} << 1 << false;
    QTest::newRow("catalogue recipes onto a smart playlist")
        << online << QList<qint64>{77} << 2 << false;
    QTest::newRow("catalogue recipes onto a plain playlist")
        << online << QList<qint64>{77, 78} << 3 << true;
    // A payload of any other type is refused, even when it lands on a plain playlist.
    QTest::newRow("other things") << QStringLiteral("text/plain") << QList<qint64>{1} << 3 << false;
}

void TestPlaylists::drops()
{
    QFETCH(QString, type);
    QFETCH(QList<qint64>, ids);
    QFETCH(int, row);
    QFETCH(bool, valid);
    // "Soups" starts with Stew's ID, so dropped library IDs are appended after it.
    start({{QStringLiteral("Best"), smart(QStringLiteral("Best"))},
           {QStringLiteral("Soups"), plain(QStringLiteral("Soups"), {m_ids.at(1)})}});
    QList<qint64> imported;
    // The catalogue's second member records which IDs it is asked to import. Its first member is
    // left default-constructed.
    m_playlists->setOnlineCatalogue(
        {{}, [&imported](const QList<qint64> &ids, int) { imported = ids; }});
    const auto data = drag(type, ids);
    QCOMPARE(m_playlists->validateDrop(data.get(), row), valid);
    if (!valid)
        return;
    QVERIFY(m_playlists->acceptDrop(data.get(), row));
    if (type == DragPayloads::RecipesType) {
        // Appended unless present already.
        QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Soups"))->contents(),
                 (QList<qint64>{m_ids.at(1), 10, 11}));
        // A second identical drop is still accepted but adds nothing, because 10 and 11 are
        // already present. The size stays at 3.
        QVERIFY(m_playlists->acceptDrop(data.get(), row));
        QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Soups"))->contents().size(), 3);
    } else {
        QCOMPARE(imported, ids);
        // A catalogue drop onto a plain playlist also leaves the IDs pending under that playlist's
        // name, so they can join once imported. A drop onto the library leaves nothing pending.
        QCOMPARE(m_playlists->pendingPlaylistImports().objectForKey(QStringLiteral("Soups")),
                 row == 3 ? ids : QList<qint64>{});
    }
}

void TestPlaylists::droppingOutsideTheRows()
{
    // With one playlist the valid rows are 0 to 2, so row 3 is past the end.
    start({{QStringLiteral("Soups"), plain(QStringLiteral("Soups"))}});
    const auto data = drag(DragPayloads::RecipesType, {1});
    try {
        m_playlists->validateDrop(data.get(), 3);
        QFAIL("a row past the last playlist was taken");
    } catch (const NamedError &error) {
        QCOMPARE(error.name(), QStringLiteral("MJInvalidTableSelectionException"));
        QCOMPARE(error.reason(),
                 QStringLiteral(
                     "The proposed row for dropping '3' exceeds the number of playlists '1'"));
    }
    // Dropping library recipes onto the library row throws instead of returning false.
    QVERIFY_THROWS_EXCEPTION(NamedError, m_playlists->acceptDrop(data.get(), 0));
}

void TestPlaylists::addingAndRemovingIDs()
{
    start({{QStringLiteral("Soups"), plain(QStringLiteral("Soups"), {4, 7, 4})},
           {QStringLiteral("Best"), smart(QStringLiteral("Best"))}});
    const QString soups = QStringLiteral("Soups");
    // 7 is already present, so only 9 is appended. The duplicate 4 read from the file is left as
    // it was.
    m_playlists->addIDToPlaylist(7, soups);
    m_playlists->addIDToPlaylist(9, soups);
    QCOMPARE(m_playlists->playlistNamed(soups)->contents(), (QList<qint64>{4, 7, 4, 9}));
    // Removing an ID takes out every copy of it: {4, 7, 4, 9} becomes {7, 9}.
    m_playlists->removeIDFromPlaylist(4, soups);
    QCOMPARE(m_playlists->playlistNamed(soups)->contents(), (QList<qint64>{7, 9}));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                             m_playlists->removeIDFromPlaylist(std::nullopt, soups));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError,
                             m_playlists->addIDToPlaylist(1, QStringLiteral("Nothing")));
    // Adding to or removing from a smart playlist is an internal inconsistency, not a bad
    // argument.
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError,
                             m_playlists->addIDToPlaylist(1, QStringLiteral("Best")));
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError,
                             m_playlists->removeIDsFromPlaylist({1}, QStringLiteral("Best")));
    // Adding a playlist under a name already taken is refused.
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, m_playlists->addPlaylist(plain(soups)));

    // From another thread, later, in one go.
    QThread *thread = QThread::create([this] {
        for (qint64 id : {11, 12, 11})
            m_playlists->addIDToPlaylistLater(QStringLiteral("Soups"), id);
        m_playlists->addIDToPlaylistLater(QStringLiteral("Best"), 13);
    });
    thread->start();
    thread->wait();
    delete thread;
    LogCapture log;
    log.setQuiet(true);
    // QTRY_COMPARE spins the event loop, which is when the queued adds are applied. That is why
    // the log capture, made after the thread ended, still catches the message about "Best".
    QTRY_COMPARE(m_playlists->playlistNamed(soups)->contents(), (QList<qint64>{7, 9, 11, 12}));
    QTRY_VERIFY(log.contains(QStringLiteral(
        "Recipes could not join the playlist 'Best': there is no plain playlist of that name.")));
}

void TestPlaylists::deletingRecipesByMode()
{
    const qint64 soup = m_ids.at(0);
    const qint64 stew = m_ids.at(1);
    start({{QStringLiteral("A"), plain(QStringLiteral("A"), {soup, stew})},
           {QStringLiteral("B"), plain(QStringLiteral("B"), {stew, soup})},
           {QStringLiteral("Best"), smart(QStringLiteral("Best"))}});

    // A playlist shown: the recipe leaves that playlist only.
    selectPlaylist(QStringLiteral("A"));
    // With a plain playlist shown, the recipe leaves that playlist only. The library keeps it, and
    // the browser then shows just Stew.
    m_playlists->deleteRecipes(QList<qint64>{soup});
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("A"))->contents(), QList<qint64>{stew});
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("B"))->contents(),
             (QList<qint64>{stew, soup}));
    QVERIFY(m_library->getRecipe(soup));
    QCOMPARE(idsOf(m_browser->recipes()), QList<qint64>{stew});

    // The library shown: gone from every plain playlist and the library.
    m_playlists->selectRows({0});
    // With the library shown, the recipe leaves the library and every plain playlist that held it.
    m_playlists->deleteRecipes(QList<qint64>{stew});
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("A"))->contents(), QList<qint64>{});
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("B"))->contents(), QList<qint64>{soup});
    QVERIFY(!m_library->getRecipe(stew));
    QVERIFY(!idsOf(m_browser->recipes()).contains(stew));

    // Deleting while a smart playlist or the catalogue is shown throws, and so does deleting with
    // no IDs given.
    selectPlaylist(QStringLiteral("Best"));
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError,
                             m_playlists->deleteRecipes(QList<qint64>{soup}));
    m_playlists->selectRows({1});
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError,
                             m_playlists->deleteRecipes(QList<qint64>{soup}));
    QVERIFY_THROWS_EXCEPTION(InvalidArgumentError, m_playlists->deleteRecipes(std::nullopt));
    // The library's background work is waited for before cleanup destroys the library.
    m_library->waitForBackgroundWork();
}

void TestPlaylists::missingRecipesAreSkipped()
{
    m_library->readRecipes(); // loaded: a missing recipe is worth a log line
    start({{QStringLiteral("Mixed"),
            plain(QStringLiteral("Mixed"), {m_ids.at(2), 999, m_ids.at(0)})}});
    LogCapture log;
    log.setQuiet(true);
    selectPlaylist(QStringLiteral("Mixed"));
    // Soup and Salad are shown, while 999 has no recipe and is logged and skipped.
    QCOMPARE(idsOf(m_browser->recipes()), (QList<qint64>{m_ids.at(0), m_ids.at(2)}));
    QVERIFY(log.contains(
        QStringLiteral("The recipe with ID (999) was nil; the playlist 'Mixed' skips it.")));
    // The ID stays: the recipe may come back (a library still loading).
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Mixed"))->contents().size(), 3);

    // A smart playlist shows the library's recipes that pass.
    m_playlists->addPlaylist(smart(QStringLiteral("Best")));
    selectPlaylist(QStringLiteral("Best"));
    QCOMPARE(m_playlists->mode(), int(MJPlaylistController::SmartPlaylistMode));
    // Only Stew is rated above 3, so the browser shows it alone in smart playlist mode.
    QCOMPARE(idsOf(m_browser->recipes()), (QList<qint64>{m_ids.at(1)}));
}

void TestPlaylists::editingSmartPlaylists()
{
    start({{QStringLiteral("Best"), smart(QStringLiteral("Best"))},
           {QStringLiteral("Soups"), plain(QStringLiteral("Soups"))},
           {QStringLiteral("Top"), smart(QStringLiteral("Top"))}});
    m_playlists->selectRows({0});
    // Editing a smart playlist throws while the library or a plain playlist is selected.
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError, m_playlists->editSmartPlaylistAction());
    selectPlaylist(QStringLiteral("Soups"));
    QVERIFY_THROWS_EXCEPTION(InternalInconsistencyError, m_playlists->editSmartPlaylistAction());
    QSignalSpy beeps(m_playlists.get(), &MJPlaylistController::userMistake);
    LogCapture log;
    log.setQuiet(true);
    // Rows 2 and 3 are the two smart playlists. Selecting both makes editing fail with one
    // userMistake instead of throwing.
    m_playlists->selectRows({2, 3});
    QVERIFY(!m_playlists->editSmartPlaylistAction());
    QCOMPARE(beeps.size(), 1);
    selectPlaylist(QStringLiteral("Top"));
    // With one smart playlist selected, it is loaded into the editor as an existing playlist, not
    // a new one.
    QVERIFY(m_playlists->editSmartPlaylistAction());
    QCOMPARE(m_editor->playlist()->name(), QStringLiteral("Top"));
    QVERIFY(!m_editor->isNewPlaylist());
}

void TestPlaylists::menuItems_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<bool>>("tags"); // tags 0, 1, 4, 7
    // Tag 7 is enabled on every row, and tag 4 only on a smart playlist. Tags 0 and 1 are enabled
    // on both kinds of playlist but not on the fixed rows.
    QTest::newRow("library") << 0 << QList<bool>{false, false, false, true};
    QTest::newRow("catalogue") << 1 << QList<bool>{false, false, false, true};
    QTest::newRow("smart playlist") << 2 << QList<bool>{true, true, true, true};
    QTest::newRow("plain playlist") << 3 << QList<bool>{true, true, false, true};
}

void TestPlaylists::menuItems()
{
    QFETCH(int, row);
    QFETCH(QList<bool>, tags);
    start({{QStringLiteral("Best"), smart(QStringLiteral("Best"))},
           {QStringLiteral("Soups"), plain(QStringLiteral("Soups"))}});
    m_playlists->selectRows({row});
    QCOMPARE((QList<bool>{m_playlists->validateMenuItem(0), m_playlists->validateMenuItem(1),
                          m_playlists->validateMenuItem(4), m_playlists->validateMenuItem(7)}),
             tags);
}

void TestPlaylists::sourceListModel()
{
    start({{QStringLiteral("Best"), smart(QStringLiteral("Best"))},
           {QStringLiteral("Soups"), plain(QStringLiteral("Soups"))}});
    // The tester checks that the model stays consistent through every change made below.
    SourceListModel model(*m_playlists);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Four rows: library, catalogue, "Best" and "Soups".
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(3).data().toString(), QStringLiteral("Soups"));
    QCOMPARE(model.index(2).data(SourceListModel::ImageRole).toString(),
             QStringLiteral("small_group_smart"));
    // The library row cannot be edited, and playlist rows cannot be dragged.
    QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsEditable));
    QVERIFY(!(model.flags(model.index(3)) & Qt::ItemIsDragEnabled));
    // setData on a playlist row renames that playlist through the controller.
    QVERIFY(model.setData(model.index(3), QStringLiteral("Broths")));
    QCOMPARE(model.index(3).data().toString(), QStringLiteral("Broths"));
    const auto data = drag(DragPayloads::RecipesType, {1});
    // Dropping onto a row's index is allowed. Dropping between rows, given as a row number with an
    // invalid parent, is refused.
    QVERIFY(model.canDropMimeData(data.get(), Qt::CopyAction, -1, 0, model.index(3)));
    QVERIFY(
        !model.canDropMimeData(data.get(), Qt::CopyAction, 3, 0, QModelIndex())); // between rows
    QVERIFY(model.dropMimeData(data.get(), Qt::CopyAction, -1, 0, model.index(3)));
    QCOMPARE(m_playlists->playlistNamed(QStringLiteral("Broths"))->contents(), QList<qint64>{1});
    // A playlist added through the controller shows up in the model's row count.
    m_playlists->addPlaylistAction();
    QCOMPARE(model.rowCount(), 5);
    // The catalogue row's indicator follows "Set Busy Notification".
    m_center->post(Notifications::SetBusy, true);
    QVERIFY(model.index(1).data(SourceListModel::ReloadingRole).toBool());
}

QTEST_GUILESS_MAIN(TestPlaylists)
#include "tst_playlists.moc"
