// SPDX-License-Identifier: GPL-3.0-or-later
// Every export command with fake destinations: files written, texts posted,
// nothing written on cancel, and the catalogue turning exports off.
#include "export/MJExportController.h"
#include "ExportFixtures.h"
#include "library/RecipePackage.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "TestEnvironment.h"

#include <QtTest>

namespace {

// The sheets, answered at once with what the test chose ("" cancels).
struct FakeDestinations : ExportDestinations
{
    // Handed to every chooser callback; an empty string is taken as a cancel.
    QString answer;
    // One line per chooser shown, in order, for checking both which choosers appeared and how
    // many.
    QStringList requests;
    // Keeps each save request whole, so title, file type, window and proposed name can be checked.
    QList<SaveFileRequest> savePanels;
    // The names offered by the last pod chooser; the answer is read as one of these names.
    QStringList podNames;
    QList<ExportAlert> alerts;

    // The callback runs before this returns, so the export command has finished by the time the
    // test checks its results.
    void chooseFolder(const FolderRequest &request, Answer done) override
    {
        requests.append(QStringLiteral("folder: ") + request.title + QStringLiteral(" / ") +
                        request.message);
        done(answer);
    }
    void chooseSaveFile(const SaveFileRequest &request, Answer done) override
    {
        requests.append(QStringLiteral("save: ") + request.fileType);
        savePanels.append(request);
        done(answer);
    }
    void choosePod(ExportWindow, const QStringList &names, Answer done) override
    {
        requests.append(QStringLiteral("pod"));
        podNames = names;
        done(answer);
    }
    void showAlert(const ExportAlert &alert) override { alerts.append(alert); }
};

// Records the paths to open and the mail to compose; nothing is shown.
struct FakeDesktop : DesktopHandoff
{
    QStringList opened;
    QStringList mail;
    void openInFileBrowser(const QString &path) override { opened.append(path); }
    void composeMail(const QString &subject, const QString &body,
                     const QString &attachment) override
    {
        // Stored as subject, body, attachment. Tests read these with value(i), which gives an
        // empty string when no mail was composed.
        mail = {subject, body, attachment};
    }
};

// Records recipe names and shopping-list sizes, one entry per print call.
struct FakePrints : PrintViews
{
    QStringList printed;
    void printRecipe(const MJRecipe &recipe) override { printed.append(recipe.name()); }
    void printShoppingList(const QList<MJIngredient> &ingredients) override
    {
        printed.append(QStringLiteral("shopping list of %1").arg(ingredients.size()));
    }
};

// "(missing)" tells an absent or unreadable file apart from an empty one, which reads as an empty
// QByteArray.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// init runs before and cleanup after every test function, resetting all the members below.
class TestExportController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textFilesIntoAFolder();
    void cancelWritesNothing();
    void packagesAreNeverReplaced();
    void htmlNeedsExactlyOneRecipe();
    void mailHandsOverTextAndPackage();
    void recipesToAnIPod();
    void failedIPodWriteIsReported();
    void shoppingListFiles_data();
    void shoppingListFiles();
    void shoppingListToAnIPod();
    void notificationsRouteCommands();
    void menuValidation_data();
    void menuValidation();
    void catalogueTurnsRecipeExportsOff();

private:
    // Each call builds a new controller over the same members; the sources read the members
    // through lambdas, so changes made after construction are seen by the next command.
    std::unique_ptr<MJExportController> controller();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MJMeasurementController> m_units;
    // The centre outlives single tests; the observers added in init are removed in cleanup.
    NotificationCenter m_center;
    FakeDestinations m_destinations;
    FakeDesktop m_desktop;
    FakePrints m_prints;
    QList<MJRecipePtr> m_selection;
    QList<MJIngredient> m_shopping;
    QList<MountedPod> m_pods;
    bool m_catalogue = false;
    bool m_shoppingKey = false;
    // Names of SaveRecipe and ShoppingList posts and the texts of status-bar updates, in the order
    // they were posted.
    QStringList m_posted;
    QString m_folder;
};

void TestExportController::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_units = ExportFixtures::defaultUnitTable(m_env->path());
    // Stores the factors again for each test, so the scaled recipes export at their fixed scale.
    ExportFixtures::storeFactors();
    // The recording objects are reset by assigning fresh ones, because the controller keeps
    // references to these members.
    m_destinations = FakeDestinations();
    m_desktop = FakeDesktop();
    m_prints = FakePrints();
    m_selection.clear();
    m_shopping.clear();
    m_pods.clear();
    m_catalogue = false;
    m_shoppingKey = false;
    m_posted.clear();
    m_folder = m_env->path() + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(m_folder));
    // Without the removal in cleanup, each test would add another observer and record every post
    // more than once.
    for (const QString &name : {Notifications::SaveRecipe, Notifications::ShoppingList})
        m_center.addObserver(this, name,
                             [this](const Notification &n) { m_posted.append(n.name); });
    m_center.addObserver(this, Notifications::UpdateStatusBar,
                         [this](const Notification &n) { m_posted.append(n.object.toString()); });
}

void TestExportController::cleanup()
{
    // The shared unit pointer is cleared before the table is destroyed, and the environment folder
    // goes last.
    m_center.removeObserver(this);
    MJMeasurementController::setSharedInstance(nullptr);
    m_units.reset();
    m_env.reset();
}

std::unique_ptr<MJExportController> TestExportController::controller()
{
    MJExportController::Sources sources;
    sources.selectedRecipes = [this] { return m_selection; };
    // The listed count is simply the selection size.
    sources.listedRecipeCount = [this] { return int(m_selection.size()); };
    sources.showsOnlineCatalogue = [this] { return m_catalogue; };
    sources.shoppingList = [this] { return m_shopping; };
    sources.shoppingWindowIsKey = [this] { return m_shoppingKey; };
    sources.mountedPods = [this] { return m_pods; };
    return std::make_unique<MJExportController>(m_center, sources, m_destinations, m_desktop,
                                                m_prints);
}

void TestExportController::textFilesIntoAFolder()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes()),
                   std::make_shared<MJRecipe>(ExportFixtures::scaled()),
                   std::make_shared<MJRecipe>(ExportFixtures::markup())};
    MJRecipe slashed = ExportFixtures::nonLatin();
    // Slashes in the name must not become folders under the export folder.
    slashed.setName(QStringLiteral("../Борщ/2"));
    m_selection.append(std::make_shared<MJRecipe>(slashed));
    m_destinations.answer = m_folder;
    // The capture collects log lines and keeps them out of the test output.
    LogCapture log; // the name with slashes is logged
    log.setQuiet(true);
    controller()->exportText();

    // One folder chooser serves all four recipes.
    QCOMPARE(m_destinations.requests,
             QStringList{QStringLiteral("folder: Export / Choose which directory to export to")});
    QCOMPARE(m_posted,
             (QStringList{Notifications::SaveRecipe, QStringLiteral("Recipe export completed")}));
    // Each slash in a file name becomes a colon, while &, <, > and quotes are kept.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("..:Борщ:2.txt"),
                          QStringLiteral("Fish & Chips <Deluxe> \"Special\".txt"),
                          QStringLiteral("Pancakes.txt"), QStringLiteral("Shortbread.txt")}));
    // The butter's 250 grams, scaled by the stored 1.5 to 375, is expected in ounces as 13 1/4.
    QVERIFY(contents(m_folder + QStringLiteral("/Shortbread.txt"))
                .contains("  13 1/4 ounces butter soft\n"));
    // Inside the file the recipe keeps its name with the slashes.
    QVERIFY(contents(m_folder + QStringLiteral("/..:Борщ:2.txt")).startsWith("Name: ../Борщ/2\n"));
    QCOMPARE(m_desktop.opened, QStringList{m_folder});

    // The same into schema.org files.
    controller()->exportJsonLd();
    QVERIFY(QFileInfo::exists(m_folder + QStringLiteral("/Pancakes.json")));
}

void TestExportController::cancelWritesNothing()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    m_shopping = {ExportFixtures::ingredient(2, QString(), QStringLiteral("eggs"))};
    // Two pods make each pod command ask through the chooser instead of writing at once.
    m_pods = {{QStringLiteral("One"), m_env->path()}, {QStringLiteral("Two"), m_env->path()}};
    m_destinations.answer.clear();
    const auto exports = controller();
    exports->exportText();
    exports->exportRecipe();
    exports->exportHTML();
    exports->exportiPod();
    exports->exportShoppingListToText();
    exports->exportShoppingListToHandyShopper();
    exports->exportShoppingListToiPod();
    // Each of the seven commands asks once and stops at the empty answer.
    QCOMPARE(m_destinations.requests.size(), 7);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
    // A cancelled pod export creates no Notes folder in the pod path.
    QVERIFY(!QFileInfo::exists(m_env->path() + QStringLiteral("/Notes")));
    QVERIFY(m_desktop.opened.isEmpty());
    QVERIFY(m_destinations.alerts.isEmpty());
    QVERIFY(!m_posted.contains(QStringLiteral("Recipe export completed")));
}

void TestExportController::packagesAreNeverReplaced()
{
    // Points the library at the test folder, so stored packages are written and read there.
    Paths::setDataDirectoryOverride(m_env->path() + QStringLiteral("/library"));
    MJRecipe pancakes = ExportFixtures::pancakes();
    MJRecipe scaled = ExportFixtures::scaled();
    // exportRecipe exports these stored packages, so they must be written first.
    QVERIFY(RecipePackage::writeToFile(pancakes));
    QVERIFY(RecipePackage::writeToFile(scaled));
    m_selection = {std::make_shared<MJRecipe>(pancakes), std::make_shared<MJRecipe>(scaled)};
    // One package of that name is there already.
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/Shortbread.recipe")));
    m_destinations.answer = m_folder;
    LogCapture log;
    log.setQuiet(true);
    controller()->exportRecipe();
    QVERIFY(QFileInfo(m_folder + QStringLiteral("/Pancakes.recipe/Info.xml")).isFile());
    // The existing package is left as it was, still empty.
    QVERIFY(QDir(m_folder + QStringLiteral("/Shortbread.recipe")).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Export of 'Shortbread' failed.")));
    QCOMPARE(m_posted.last(),
             QStringLiteral("Recipe export failed: 1 of 2 recipes could not be written"));
    QCOMPARE(RecipePackage::readFromFile(m_folder + QStringLiteral("/Pancakes.recipe"))->name(),
             QStringLiteral("Pancakes"));
    // The override is static, so it is cleared for later tests.
    Paths::setDataDirectoryOverride(QString());
}

void TestExportController::htmlNeedsExactlyOneRecipe()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes()),
                   std::make_shared<MJRecipe>(ExportFixtures::scaled())};
    m_destinations.answer = m_folder + QStringLiteral("/page.html");
    const auto exports = controller();
    exports->exportHTML();
    // With two recipes selected no save panel appears; only SaveRecipe is posted.
    QVERIFY(m_destinations.requests.isEmpty());
    QCOMPARE(m_posted, QStringList{Notifications::SaveRecipe});

    m_selection.removeLast();
    exports->exportHTML();
    QCOMPARE(m_destinations.savePanels.size(), 1);
    QCOMPARE(m_destinations.savePanels.first().title,
             QStringLiteral("Choose where to export the recipe"));
    QCOMPARE(m_destinations.savePanels.first().proposedName, QStringLiteral("Pancakes"));
    // The page title carries the recipe name.
    QVERIFY(contents(m_destinations.answer).contains("<title>Pancakes - Marjolen</title>"));
    QCOMPARE(m_posted.last(), QStringLiteral("Recipe export to HTML successful"));
    QCOMPARE(m_desktop.opened, QStringList{m_destinations.answer});

    // The missing folder makes the write fail, and only the status text reports it.
    m_destinations.answer = m_folder + QStringLiteral("/no such folder/page.html");
    exports->exportHTML();
    QCOMPARE(m_posted.last(), QStringLiteral("Recipe export to HTML failed"));
}

void TestExportController::mailHandsOverTextAndPackage()
{
    MJRecipe recipe = ExportFixtures::markup();
    // The stored package path is handed on as the mail attachment.
    recipe.setStoredPackagePath(QStringLiteral("/library/Recipes/Fish.recipe"));
    m_selection = {std::make_shared<MJRecipe>(recipe)};
    controller()->exportMail();
    // The subject is a fixed prefix followed by the recipe name, special characters unchanged.
    QCOMPARE(m_desktop.mail.value(0),
             QStringLiteral("Marjolen: Fish & Chips <Deluxe> \"Special\""));
    // Handed over as it is: no quoting for a script.
    QVERIFY(m_desktop.mail.value(1).startsWith(
        QStringLiteral("Name: Fish & Chips <Deluxe> \"Special\"\n")));
    QCOMPARE(m_desktop.mail.value(2), QStringLiteral("/library/Recipes/Fish.recipe"));
    // Mail writes no files, so SaveRecipe is not posted.
    QVERIFY(!m_posted.contains(Notifications::SaveRecipe));
}

void TestExportController::recipesToAnIPod()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    const auto exports = controller();
    // With no pods there is an alert and no chooser.
    exports->exportiPod();
    QCOMPARE(m_destinations.alerts.size(), 1);
    QCOMPARE(m_destinations.alerts.first().message,
             QStringLiteral("No iPods mounted; please connect one."));
    QCOMPARE(m_destinations.alerts.first().button, QStringLiteral("Close"));

    // One iPod: written at once, without the chooser, named by the safe name.
    const QString pod = m_env->path() + QStringLiteral("/POD");
    // Pod exports need the Notes folder to exist already.
    QVERIFY(QDir().mkpath(pod + QStringLiteral("/Notes")));
    m_pods = {{QStringLiteral("POD"), pod}};
    MJRecipe slashed = ExportFixtures::bare();
    slashed.setName(QStringLiteral("Half/Half"));
    LogCapture log;
    log.setQuiet(true);
    m_selection.append(std::make_shared<MJRecipe>(slashed));
    exports->exportiPod();
    QVERIFY(m_destinations.requests.isEmpty());
    QVERIFY(
        contents(pod + QStringLiteral("/Notes/Recipes/Pancakes")).startsWith("Name: Pancakes\n"));
    // As with text files, the slash becomes a colon; pod files have no extension.
    QVERIFY(QFileInfo::exists(pod + QStringLiteral("/Notes/Recipes/Half:Half")));
    QCOMPARE(m_posted.last(), QStringLiteral("Export to iPod successful."));

    // Two: the user picks one.
    const QString other = m_env->path() + QStringLiteral("/OTHER");
    QVERIFY(QDir().mkpath(other + QStringLiteral("/Notes")));
    m_pods.append({QStringLiteral("OTHER"), other});
    // The answer names the chosen pod.
    m_destinations.answer = QStringLiteral("OTHER");
    exports->exportiPod();
    // The chooser lists the pods in mount order.
    QCOMPARE(m_destinations.podNames,
             (QStringList{QStringLiteral("POD"), QStringLiteral("OTHER")}));
    QVERIFY(QFileInfo::exists(other + QStringLiteral("/Notes/Recipes/Pancakes")));
}

void TestExportController::failedIPodWriteIsReported()
{
    // An iPod without its Notes folder takes no notes.
    m_pods = {{QStringLiteral("POD"), m_env->path() + QStringLiteral("/POD")}};
    // Only the pod root is created.
    QVERIFY(QDir().mkpath(m_pods.first().root));
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    LogCapture log;
    log.setQuiet(true);
    controller()->exportiPod();
    QCOMPARE(m_posted.last(), QStringLiteral("Export to iPod failed."));
    QVERIFY(log.contains(QStringLiteral("Export of 'Pancakes' failed.")));
}

// The format indexes the command array in shoppingListFiles. The written column holds the expected
// file bytes, "(missing)" meaning no file, and an empty informative text means no alert.
void TestExportController::shoppingListFiles_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("informative");
    // The text format shows 1.5 as a fraction and rounds 473.176 to a whole 473.
    QTest::newRow("text") << 0 << false << "txt"
                          << QByteArray("1 1/2 cup flour\n473 millilitres milk\n")
                          << "The export to text was successful";
    QTest::newRow("empty text: an empty file")
        << 0 << true << "txt" << QByteArray() << "The export to text was successful";
    // This format writes decimals instead, 473.176 rounded to 473.18, with the unit after "u:".
    QTest::newRow("HandyShopper") << 1 << false << "txt"
                                  << QByteArray(
                                         "- 1.5@ u:cup flour\n- 473.18@ u:millilitres milk\n")
                                  << "The export to HandyShopper format was successful";
    // An empty list in this format writes no file and shows no alert, while the text format writes
    // an empty file.
    QTest::newRow("empty HandyShopper: nothing")
        << 1 << true << "txt" << QByteArray("(missing)") << "";
    // The csv format writes its header line even for an empty list.
    QTest::newRow("SplashShopper")
        << 2 << true << "csv" << QByteArray("SplashShopper Export File\n")
        << "The export to SplashShopper format was successful";
}

void TestExportController::shoppingListFiles()
{
    QFETCH(int, format);
    QFETCH(bool, empty);
    QFETCH(QString, fileType);
    QFETCH(QByteArray, written);
    QFETCH(QString, informative);
    if (!empty)
        m_shopping = {
            ExportFixtures::ingredient(1.5, QStringLiteral("cup"), QStringLiteral("flour")),
            ExportFixtures::ingredient(473.176, QStringLiteral("millilitres"),
                                       QStringLiteral("milk"))};
    m_destinations.answer = m_folder + QStringLiteral("/list.") + fileType;
    const auto exports = controller();
    const std::function<void()> commands[] = {
        [&] { exports->exportShoppingListToText(); },
        [&] { exports->exportShoppingListToHandyShopper(); },
        [&] { exports->exportShoppingListToSplashShopper(); }};
    commands[format]();
    // ShoppingList is posted before the panel is shown.
    QCOMPARE(m_posted.first(), Notifications::ShoppingList);
    const SaveFileRequest panel = m_destinations.savePanels.value(0);
    // The panel belongs to the shopping window.
    QCOMPARE(panel.window, ExportWindow::Shopping);
    QCOMPARE(panel.fileType, fileType);
    QCOMPARE(panel.proposedName, QStringLiteral("shoppingList"));
    QCOMPARE(panel.title, QStringLiteral("Choose where to export the shopping list"));
    QCOMPARE(contents(m_destinations.answer), written);
    if (informative.isEmpty()) {
        QVERIFY(m_destinations.alerts.isEmpty());
        return;
    }
    QCOMPARE(m_destinations.alerts.size(), 1);
    QCOMPARE(m_destinations.alerts.first().message, QStringLiteral("Export successful"));
    QCOMPARE(m_destinations.alerts.first().informativeText, informative);
    QCOMPARE(m_desktop.opened, QStringList{m_destinations.answer});
}

void TestExportController::shoppingListToAnIPod()
{
    m_shopping = {ExportFixtures::ingredient(2, QString(), QStringLiteral("eggs"))};
    const QString pod = m_env->path() + QStringLiteral("/POD");
    m_pods = {{QStringLiteral("POD"), pod}};
    QVERIFY(QDir().mkpath(pod));
    const auto exports = controller();
    // The Notes folder is the iPod's: without it the export fails.
    exports->exportShoppingListToiPod();
    QCOMPARE(m_destinations.alerts.last().message, QStringLiteral("Export unsuccessful"));
    QCOMPARE(m_destinations.alerts.last().informativeText,
             QStringLiteral("The export to an iPod was unsuccessful"));
    QVERIFY(QDir().mkpath(pod + QStringLiteral("/Notes")));
    exports->exportShoppingListToiPod();
    // With no unit, amount and name are separated by two spaces.
    QCOMPARE(contents(pod + QStringLiteral("/Notes/Shopping List.txt")), QByteArray("2  eggs\n"));
    QCOMPARE(m_destinations.alerts.last().message, QStringLiteral("Export successful"));
    QVERIFY(
        m_destinations.alerts.last().informativeText.contains(QStringLiteral("\"Notes\" folder")));
    // The alert belongs to the shopping window.
    QCOMPARE(m_destinations.alerts.last().window, ExportWindow::Shopping);
}

void TestExportController::notificationsRouteCommands()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    m_shopping = {ExportFixtures::ingredient(2, QString(), QStringLiteral("eggs"))};
    const auto exports = controller();
    // Print notifications reach the print views without any chooser.
    m_center.post(Notifications::PrintRecipe);
    m_center.post(Notifications::PrintShoppingList);
    QCOMPARE(m_prints.printed,
             (QStringList{QStringLiteral("Pancakes"), QStringLiteral("shopping list of 1")}));
    m_center.post(Notifications::ExportShoppingListToText);
    m_center.post(Notifications::ExportShoppingListToHandyShopper);
    m_center.post(Notifications::ExportShoppingListToSplashShopper);
    m_center.post(Notifications::ExportShoppingListToiPod);
    // Only the three file formats ask for a save panel; the pod export has no mounted pod and
    // raises an alert instead.
    QCOMPARE(m_destinations.requests,
             (QStringList{QStringLiteral("save: txt"), QStringLiteral("save: txt"),
                          QStringLiteral("save: csv")}));
    QCOMPARE(m_destinations.alerts.last().message,
             QStringLiteral("No iPods mounted; please connect one."));
}

void TestExportController::menuValidation_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("recipes");
    QTest::addColumn<bool>("shopping");
    QTest::addColumn<bool>("shoppingKey");
    QTest::addColumn<bool>("enabled");
    // Tags 8 and 11 need a selected recipe. Tag 9 needs a filled list with the shopping window
    // key. Tag 10 needs only a filled list. Any other tag is on.
    QTest::newRow("8 with recipes") << 8 << true << false << false << true;
    QTest::newRow("8 without") << 8 << false << true << true << false;
    QTest::newRow("11 with recipes") << 11 << true << false << false << true;
    QTest::newRow("9 key and filled") << 9 << false << true << true << true;
    QTest::newRow("9 filled, not key") << 9 << false << true << false << false;
    QTest::newRow("9 key, empty") << 9 << false << false << true << false;
    QTest::newRow("10 filled") << 10 << false << true << false << true;
    // An empty list turns tag 10 off even with recipes selected and the shopping window key.
    QTest::newRow("10 empty") << 10 << true << false << true << false;
    QTest::newRow("other tags") << 3 << false << false << false << true;
}

void TestExportController::menuValidation()
{
    QFETCH(int, tag);
    QFETCH(bool, recipes);
    QFETCH(bool, shopping);
    QFETCH(bool, shoppingKey);
    QFETCH(bool, enabled);
    if (recipes)
        m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    if (shopping)
        m_shopping = {ExportFixtures::ingredient(2, QString(), QStringLiteral("eggs"))};
    m_shoppingKey = shoppingKey;
    const auto exports = controller();
    QCOMPARE(exports->validateMenuItem(tag), enabled);
    // The online catalogue turns every export item off.
    m_catalogue = true;
    // This includes tag 3, which is otherwise always on.
    QCOMPARE(exports->validateMenuItem(tag), false);
}

void TestExportController::catalogueTurnsRecipeExportsOff()
{
    m_selection = {std::make_shared<MJRecipe>(ExportFixtures::pancakes())};
    m_catalogue = true;
    m_destinations.answer = m_folder;
    const auto exports = controller();
    exports->exportText();
    exports->exportRecipe();
    exports->exportHTML();
    exports->exportiPod();
    exports->exportMail();
    exports->printRecipe();
    // In catalogue mode no recipe command asks, alerts, mails, prints or posts anything.
    QVERIFY(m_destinations.requests.isEmpty());
    QVERIFY(m_destinations.alerts.isEmpty());
    QVERIFY(m_desktop.mail.isEmpty());
    QVERIFY(m_prints.printed.isEmpty());
    QVERIFY(m_posted.isEmpty());
}

QTEST_GUILESS_MAIN(TestExportController)
#include "tst_exportcontroller.moc"
