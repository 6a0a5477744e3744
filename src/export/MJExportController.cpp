// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/MJExportController.h"

#include "export/ExportFiles.h"
#include "export/JsonLdOutput.h"
#include "export/MJHandyShopperOutput.h"
#include "export/MJHTMLOutput.h"
#include "export/MJSplashShopperOutput.h"
#include "export/MJTextOutput.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "units/MJRecipeConverter.h"
#include "units/MJShoppingList.h"

#include <atomic>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The controller reached through sharedInstance. Only a controller that is the shared one clears
// it, when that controller is destroyed.
std::atomic<MJExportController *> sharedController{nullptr};

// The context our translations of this file's texts are filed under.
struct Texts
{
    // Texts::tr files strings under the MJExportController context, the same context the
    // QT_TRANSLATE_NOOP texts below are looked up in.
    Q_DECLARE_TR_FUNCTIONS(MJExportController)
};

QString packagePath(const MJRecipe &recipe)
{
    // A recipe with no stored package path falls back to its recipe path. This path is both the
    // package that gets copied and the mail attachment.
    return recipe.storedPackagePath().isEmpty() ? recipe.recipePath() : recipe.storedPackagePath();
}

void logFailure(const MJRecipe &recipe)
{
    mjLog(QStringLiteral("Export of '%1' failed.").arg(recipe.safeName()));
}

} // namespace

MJExportController::MJExportController(NotificationCenter &center, Sources sources,
                                       ExportDestinations &destinations, DesktopHandoff &desktop,
                                       PrintViews &prints, QObject *parent)
    : QObject(parent)
    , m_center(center)
    , m_sources(std::move(sources))
    , m_destinations(destinations)
    , m_desktop(desktop)
    , m_prints(prints)
{
    // convert and mountedPods get defaults here, so later code calls them unchecked. Every other
    // source is checked at each use.
    if (!m_sources.convert)
        m_sources.convert = [](const MJRecipe &recipe) {
            return MJRecipeConverter::convertRecipe(recipe);
        };
    if (!m_sources.mountedPods)
        m_sources.mountedPods = VMMountedPods;
    const std::pair<QString, void (MJExportController::*)()> observed[] = {
        {Notifications::ExportShoppingListToiPod, &MJExportController::exportShoppingListToiPod},
        {Notifications::ExportShoppingListToHandyShopper,
         &MJExportController::exportShoppingListToHandyShopper},
        {Notifications::ExportShoppingListToSplashShopper,
         &MJExportController::exportShoppingListToSplashShopper},
        {Notifications::ExportShoppingListToText, &MJExportController::exportShoppingListToText},
        {Notifications::PrintShoppingList, &MJExportController::printShoppingList},
        {Notifications::PrintRecipe, &MJExportController::printRecipe},
    };
    for (const auto &[name, command] : observed)
        m_center.addObserver(
            this, name, [this, command = command](const Notification &) { (this->*command)(); });
}

MJExportController::~MJExportController()
{
    // Observers are removed first, so no notification reaches an object that is being destroyed.
    m_center.removeObserver(this);
    MJExportController *self = this;
    // The shared pointer is cleared only if it still points here, so destroying another controller
    // leaves the shared one in place.
    sharedController.compare_exchange_strong(self, nullptr);
}

MJExportController *MJExportController::sharedInstance()
{
    return sharedController.load();
}

void MJExportController::setSharedInstance(MJExportController *controller)
{
    sharedController.store(controller);
}

// Recipes

QList<MJRecipePtr> MJExportController::selection() const
{
    // While the online catalogue is shown, every recipe command sees an empty selection. Null
    // entries from the source are dropped.
    if (!recipesExportable() || !m_sources.selectedRecipes)
        return {};
    QList<MJRecipePtr> recipes;
    for (const MJRecipePtr &recipe : m_sources.selectedRecipes()) {
        if (recipe)
            recipes.append(recipe);
    }
    return recipes;
}

QList<MJRecipe> MJExportController::convertedSelection() const
{
    QList<MJRecipe> converted;
    for (const MJRecipePtr &recipe : selection())
        converted.append(m_sources.convert(*recipe));
    return converted;
}

bool MJExportController::recipesExportable() const
{
    return !(m_sources.showsOnlineCatalogue && m_sources.showsOnlineCatalogue());
}

void MJExportController::mainWindow()
{
    if (m_sources.bringMainWindowForward)
        m_sources.bringMainWindowForward();
}

void MJExportController::exportRecipe()
{
    exportToFolder(FolderFormat::Package);
}

void MJExportController::exportText()
{
    exportToFolder(FolderFormat::Text);
}

void MJExportController::exportJsonLd()
{
    exportToFolder(FolderFormat::JsonLd);
}

void MJExportController::exportToFolder(FolderFormat format)
{
    mainWindow();
    // The selection is checked before beginSheet, so an empty selection never marks a sheet as
    // open.
    if (selection().isEmpty() || !beginSheet())
        return;
    // Posting SaveRecipe has the library commit the editor and write the recipe before the folder
    // is chosen.
    m_center.post(Notifications::SaveRecipe);
    m_destinations.chooseFolder(
        FolderRequest{Texts::tr("Export"), Texts::tr("Choose which directory to export to")},
        endSheet([this, format](const QString &folder) { writeToFolder(format, folder); }));
}

void MJExportController::writeToFolder(FolderFormat format, const QString &folder)
{
    // The selection is read again at answer time, so the recipes written are those selected when
    // the folder is chosen.
    const QList<MJRecipePtr> recipes = selection();
    if (recipes.isEmpty())
        return;
    qsizetype failed = 0;
    for (const MJRecipePtr &record : recipes) {
        bool written = false;
        if (format == FolderFormat::Package) {
            const QString target =
                QDir(folder).filePath(ExportFiles::fileName(*record, QStringLiteral("recipe")));
            // copyPackage refuses an existing target, so exporting a package twice into one folder
            // counts as a failure. Text and JSON files are replaced instead.
            written = ExportFiles::copyPackage(packagePath(*record), target);
        } else {
            const MJRecipe recipe = m_sources.convert(*record);
            const bool text = format == FolderFormat::Text;
            const QByteArray bytes = text ? MJTextOutput::stringOutputWithRecipe(recipe).toUtf8()
                                          : JsonLdOutput::documentForRecipe(recipe);
            // An empty text writes nothing (and is no failure).
            const QString name = ExportFiles::fileName(recipe, text ? QStringLiteral("txt")
                                                                    : QStringLiteral("json"));
            written =
                bytes.isEmpty() || ExportFiles::writeReplacing(QDir(folder).filePath(name), bytes);
        }
        if (!written) {
            logFailure(*record);
            ++failed;
        }
    }
    if (failed == 0) {
        status(Texts::tr("Recipe export completed"));
    } else {
        // With 3 selected and 1 failed, the status reads "1 of 3 recipes could not be written".
        status(Texts::tr("Recipe export failed: %1 of %2 recipes could not be written")
                   .arg(QString::number(failed), QString::number(recipes.size())));
    }
    // The folder opens if at least one recipe was written: it opens when 1 of 3 fails and stays
    // shut when all 3 fail.
    if (failed < recipes.size())
        m_desktop.openInFileBrowser(folder);
}

void MJExportController::exportHTML()
{
    mainWindow();
    const QList<MJRecipePtr> recipes = selection();
    if (recipes.isEmpty())
        return;
    m_center.post(Notifications::SaveRecipe);
    // SaveRecipe is posted even for several recipes, but only a single recipe gets the save panel.
    if (recipes.size() != 1 || !beginSheet())
        return;
    const SaveFileRequest request{
        ExportWindow::Main, Texts::tr("Choose where to export the recipe"), QStringLiteral("html"),
        QDir::homePath(), ExportFiles::fileName(*recipes.first())};
    m_destinations.chooseSaveFile(request,
                                  endSheet([this](const QString &path) { writeHTML(path); }));
}

void MJExportController::writeHTML(const QString &path)
{
    const QList<MJRecipePtr> recipes = selection();
    // If the selection no longer holds exactly one recipe when the panel answers, nothing is
    // written and no status is posted.
    if (recipes.size() != 1)
        return;
    const QByteArray page = MJHTMLOutput::dataOutputWithRecipe(m_sources.convert(*recipes.first()));
    if (ExportFiles::writeReplacing(path, page)) {
        status(Texts::tr("Recipe export to HTML successful"));
        m_desktop.openInFileBrowser(path);
    } else {
        status(Texts::tr("Recipe export to HTML failed"));
    }
}

void MJExportController::exportiPod()
{
    mainWindow();
    if (selection().isEmpty())
        return;
    // Here SaveRecipe is posted only after a pod is chosen, inside writeRecipesToPod.
    choosePod(ExportWindow::Main, [this](const MountedPod &pod) { writeRecipesToPod(pod); });
}

void MJExportController::writeRecipesToPod(const MountedPod &pod)
{
    m_center.post(Notifications::SaveRecipe);
    const QString folder = QDir(pod.root).filePath(QStringLiteral("Notes/Recipes"));
    // Only the recipe folder is made: an iPod without notes takes none.
    if (!QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    bool allWritten = true;
    for (const MJRecipe &recipe : convertedSelection()) {
        const QString path = QDir(folder).filePath(ExportFiles::fileName(recipe));
        // Each recipe becomes a note without an extension, replacing one of the same name. If the
        // folder could not be made, writeReplacing finds no folder and every recipe fails.
        if (!ExportFiles::writeReplacing(path,
                                         MJTextOutput::stringOutputWithRecipe(recipe).toUtf8())) {
            logFailure(recipe);
            allWritten = false;
        }
    }
    status(allWritten ? Texts::tr("Export to iPod successful.")
                      : Texts::tr("Export to iPod failed."));
}

void MJExportController::exportMail()
{
    const QList<MJRecipePtr> recipes = selection();
    // Mail needs exactly one recipe. It opens no sheet, so an open sheet does not block it.
    if (recipes.size() != 1)
        return;
    const MJRecipe recipe = m_sources.convert(*recipes.first());
    m_desktop.composeMail(Texts::tr("Marjolen: %1").arg(recipe.name()),
                          MJTextOutput::stringOutputWithRecipe(recipe),
                          packagePath(*recipes.first()));
}

void MJExportController::printRecipe()
{
    const QList<MJRecipePtr> recipes = selection();
    // Only the first selected recipe is printed.
    if (!recipes.isEmpty())
        m_prints.printRecipe(m_sources.convert(*recipes.first()));
}

// The shopping list

void MJExportController::exportShoppingListToText()
{
    exportShoppingListToFile(ShoppingFormat::Text);
}

void MJExportController::exportShoppingListToHandyShopper()
{
    exportShoppingListToFile(ShoppingFormat::HandyShopper);
}

void MJExportController::exportShoppingListToSplashShopper()
{
    exportShoppingListToFile(ShoppingFormat::SplashShopper);
}

void MJExportController::exportShoppingListToFile(ShoppingFormat format)
{
    // ShoppingList is posted before beginSheet, so it goes out even when another sheet is open and
    // the panel is refused.
    m_center.post(Notifications::ShoppingList);
    if (!beginSheet())
        return;
    // SplashShopper proposes a csv file and the other two formats a txt file, all named
    // "shoppingList" in the home folder.
    const SaveFileRequest request{
        ExportWindow::Shopping, Texts::tr("Choose where to export the shopping list"),
        format == ShoppingFormat::SplashShopper ? QStringLiteral("csv") : QStringLiteral("txt"),
        QDir::homePath(), QStringLiteral("shoppingList")};
    m_destinations.chooseSaveFile(request, endSheet([this, format](const QString &path) {
                                      writeShoppingList(format, path);
                                  }));
}

void MJExportController::writeShoppingList(ShoppingFormat format, const QString &path)
{
    // The list is read when the panel answers, and it is empty when there is no source.
    const QList<MJIngredient> list =
        m_sources.shoppingList ? m_sources.shoppingList() : QList<MJIngredient>();
    QString text;
    // The texts stay untranslated until the outcome is known; the noop marks only file them for
    // translation.
    const char *success = nullptr;
    const char *failure = nullptr;
    switch (format) {
    case ShoppingFormat::Text:
        text = MJShoppingList::shoppingListText(list);
        success = QT_TRANSLATE_NOOP("MJExportController", "The export to text was successful");
        failure = QT_TRANSLATE_NOOP("MJExportController", "The export to text was unsuccessful");
        break;
    case ShoppingFormat::HandyShopper:
        text = MJHandyShopperOutput::stringOutputWithArray(list);
        success = QT_TRANSLATE_NOOP("MJExportController",
                                    "The export to HandyShopper format was successful");
        failure = QT_TRANSLATE_NOOP("MJExportController",
                                    "The export to HandyShopper format was unsuccessful");
        break;
    case ShoppingFormat::SplashShopper:
        text = MJSplashShopperOutput::stringOutputWithArray(list);
        success = QT_TRANSLATE_NOOP("MJExportController",
                                    "The export to SplashShopper format was successful");
        failure = QT_TRANSLATE_NOOP("MJExportController",
                                    "The export to SplashShopper format was unsuccessful");
        break;
    }
    // The handheld formats write nothing for an empty list; plain text
    // writes an empty file.
    if (format != ShoppingFormat::Text && text.isEmpty())
        return;
    const QString close = Texts::tr("Close");
    if (ExportFiles::writeReplacing(path, text.toUtf8())) {
        const QString message = QCoreApplication::translate("MJExportController", success);
        m_destinations.showAlert(
            {ExportWindow::Shopping, Texts::tr("Export successful"), message, close});
        m_desktop.openInFileBrowser(path);
    } else {
        const QString message = QCoreApplication::translate("MJExportController", failure);
        m_destinations.showAlert(
            {ExportWindow::Shopping, Texts::tr("Export unsuccessful"), message, close});
    }
}

void MJExportController::exportShoppingListToiPod()
{
    m_center.post(Notifications::ShoppingList);
    choosePod(ExportWindow::Shopping,
              [this](const MountedPod &pod) { writeShoppingListToPod(pod); });
}

void MJExportController::writeShoppingListToPod(const MountedPod &pod)
{
    const QList<MJIngredient> list =
        m_sources.shoppingList ? m_sources.shoppingList() : QList<MJIngredient>();
    // The Notes folder is the iPod's own: it is not made here.
    const QString path = QDir(pod.root).filePath(QStringLiteral("Notes/Shopping List.txt"));
    // This writes even an empty list, and the file browser is not opened.
    if (ExportFiles::writeReplacing(path, MJShoppingList::shoppingListText(list).toUtf8())) {
        m_destinations.showAlert(
            {ExportWindow::Shopping, Texts::tr("Export successful"),
             Texts::tr(
                 "The export to an iPod was successful. The shopping list can be found in the "
                 "\"Notes\" folder on the iPod accessible via the \"Extras\" menu."),
             Texts::tr("Close")});
    } else {
        m_destinations.showAlert({ExportWindow::Shopping, Texts::tr("Export unsuccessful"),
                                  Texts::tr("The export to an iPod was unsuccessful"),
                                  Texts::tr("Close")});
    }
}

void MJExportController::printShoppingList()
{
    m_prints.printShoppingList(m_sources.shoppingList ? m_sources.shoppingList()
                                                      : QList<MJIngredient>());
}

// Shared steps

void MJExportController::choosePod(ExportWindow window,
                                   std::function<void(const MountedPod &)> chosen)
{
    const QList<MountedPod> pods = m_sources.mountedPods();
    // With no pod, only an alert appears. No sheet was begun, so none has to be released.
    if (pods.isEmpty()) {
        m_destinations.showAlert({window, Texts::tr("No iPods mounted; please connect one."),
                                  QString(), Texts::tr("Close")});
        return;
    }
    if (pods.size() == 1) {
        // A single pod is used at once, without asking.
        chosen(pods.first());
        return;
    }
    if (!beginSheet())
        return;
    QStringList names;
    for (const MountedPod &pod : pods)
        names.append(pod.name);
    // The pods are captured by value, so the answer is matched against the list as it was when
    // asked. A name matching no pod does nothing, and when names repeat the first match is used.
    m_destinations.choosePod(window, names,
                             endSheet([pods, chosen = std::move(chosen)](const QString &name) {
                                 for (const MountedPod &pod : pods) {
                                     if (pod.name == name) {
                                         chosen(pod);
                                         return;
                                     }
                                 }
                             }));
}

bool MJExportController::validateMenuItem(int tag) const
{
    // While the catalogue is shown, every item is disabled, including untagged ones.
    if (!recipesExportable())
        return false;
    // This is computed before the switch, so the shoppingList source is called for every tag.
    const bool shoppingListFilled = m_sources.shoppingList && !m_sources.shoppingList().isEmpty();
    switch (tag) {
    case RecipesTag:
    case MoreRecipesTag:
        // Recipe items need at least one listed recipe, and a missing count source disables them.
        return m_sources.listedRecipeCount && m_sources.listedRecipeCount() > 0;
    case KeyShoppingListTag:
        return m_sources.shoppingWindowIsKey && m_sources.shoppingWindowIsKey() &&
               shoppingListFilled;
    case ShoppingListTag:
        return shoppingListFilled;
    default:
        return true;
    }
}

void MJExportController::status(const QString &text)
{
    m_center.post(Notifications::UpdateStatusBar, text);
}

bool MJExportController::beginSheet()
{
    // One sheet at a time across all commands. The flag is set here and cleared only by the answer
    // that endSheet wraps.
    if (m_sheetOpen)
        return false;
    m_sheetOpen = true;
    return true;
}

ExportDestinations::Answer MJExportController::endSheet(std::function<void(const QString &)> then)
{
    return
        [self = QPointer<MJExportController>(this), then = std::move(then)](const QString &answer) {
            // An answer arriving after the controller is gone does nothing.
            if (!self)
                return;
            // The flag is cleared before "then" runs, so "then" may begin a new sheet. An empty
            // answer (a cancel) only clears it.
            self->m_sheetOpen = false;
            if (!answer.isEmpty())
                then(answer);
        };
}
