// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Controller.h"
#include "app/DataDirectoryOption.h"
#include "app/DefaultSettings.h"
#include "app/MJImportServiceProvider.h"
#include "app/PlaylistServices.h"
#include "app/ServiceUrlOption.h"
#include "app/SingleInstance.h"
#include "app/Translations.h"
#include "import/MJImportRecipeController.h"
#include "import/MJURLImport.h"
#include "library/MJRecipeController.h"
#include "online/MJOnline.h"
#include "online/MJOnlineImport.h"
#include "online/MJShare.h"
#include "platform/Alerts.h"
#include "platform/DataDirectoryLock.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/Paths.h"
#include "platform/QuitOnSignals.h"
#include "reporting/ExceptionCatchingApplication.h"
#include "reporting/FatalSignalHandler.h"
#include "reporting/VMExceptionHandler.h"
#include "ui/ApplicationIcons.h"
#include "ui/ColorScheme.h"
#include "ui/CrashReportPanel.h"
#include "ui/ImportProgressSheet.h"
#include "ui/LibraryWindow.h"
#include "ui/Screenshots.h"
#include "ui/TextImportWindow.h"
#include "units/MJIngredientConverter.h"
#include "units/MJMeasurementController.h"
#include "units/MJShoppingList.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

// Shown when the Qt libraries found at run time are older than we support.
int refuseOldQt()
{
    QMessageBox box(QMessageBox::Critical, Controller::versionErrorTitle(),
                    Controller::versionErrorText());
    box.addButton(QMessageBox::Ok);
    QPushButton *get = box.addButton(QApplication::translate("Controller", "Get %1 or later")
                                         .arg(Controller::minimumQtVersion().toString()),
                                     QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == get)
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.qt.io/download")));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // An exception that escapes an event handler is reported, not fatal.
    ExceptionCatchingApplication<QApplication> app(argc, argv);
    // From here on, SIGTERM and SIGINT end the application as its Quit
    // command does, even while start-up still runs.
    installQuitOnSignals();
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Marjolen"));
    QApplication::setApplicationVersion(QStringLiteral(MARJOLEN_VERSION));
    // In the desktop's language from the first text on (--help included).
    Translations::install(QLocale());
    useFallbackIconTheme();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("main", "Marjolen, the recipe manager."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(DataDirectoryOption::option());
    parser.addOption(ServiceUrlOption::option());
    // For the documentation's pictures: the window is drawn into a PNG file
    // once the library is in, and Marjolen quits.
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QApplication::translate("main", "Draw the main window into FILE once loaded, then quit."),
        QStringLiteral("FILE"));
    parser.addOption(screenshotOption);
    const QCommandLineOption screenshotWindowOption(
        QStringLiteral("screenshot-window"),
        QApplication::translate("main", "The window --screenshot draws: %1.")
            .arg(Screenshots::windowNames().join(QStringLiteral(", "))),
        QStringLiteral("NAME"), QStringLiteral("main"));
    parser.addOption(screenshotWindowOption);
    const QCommandLineOption colorSchemeOption(
        QStringLiteral("color-scheme"),
        QApplication::translate("main",
                                "The window's colours: system (the default), light or dark."),
        QStringLiteral("SCHEME"), QStringLiteral("system"));
    parser.addOption(colorSchemeOption);
    parser.addPositionalArgument(
        QStringLiteral("files"),
        QApplication::translate("main", "Recipe files or web addresses to import."),
        QStringLiteral("[FILE|URL...]"));
    parser.process(app);
    DataDirectoryOption::apply(parser);
    if (!applyColorScheme(parser.value(colorSchemeOption))) {
        mjLog(QStringLiteral("--color-scheme: system, light or dark"));
        return 2;
    }
    QString serviceError;
    if (!ServiceUrlOption::apply(parser, &serviceError)) {
        mjLog(QStringLiteral("--service-url: %1").arg(serviceError));
        return 2;
    }

    // One Marjolen per library: a later start hands its files to the running one.
    SingleInstance instance(Paths::dataDirectory());
    if (const std::optional<int> status = instance.handOver(parser.positionalArguments()))
        return *status;

    // A crash leaves a report in the data directory, offered at the next start.
    FatalSignalHandler::install(Paths::crashReportsFolder());

    Defaults defaults(Paths::defaultsFile());
    Defaults::setSharedInstance(&defaults);
    Controller::initialize(defaults);
    DefaultSettings::attachLibrary(defaults);
    // From here on an exception caught in an event handler is offered as a
    // report (its panel shows once the main window is there).
    VMExceptionHandler crashReports(defaults, Paths::crashReportsFolder());

    if (!Controller::isSupportedQtVersion(
            QVersionNumber::fromString(QString::fromLatin1(qVersion()))))
        return refuseOldQt();

    DataDirectoryLock lock(Paths::dataDirectory());
    if (!lock.tryLock()) {
        mjLog(lock.failureMessage());
        QMessageBox::critical(nullptr, QApplication::translate("main", "Marjolen"),
                              lock.failureMessage());
        return 1;
    }
    instance.listen();
    instance.openLater(parser.positionalArguments());
    defaults.moveLibraryValues();

    NotificationCenter &center = NotificationCenter::defaultCenter();
    MJRecipeController library(defaults, center);
    MJMeasurementController units;
    MJMeasurementController::setSharedInstance(&units);
    // A unit renamed in the table is renamed in every recipe.
    units.setRenameCallback([&library](const QString &oldUnit, const QString &newUnit) {
        library.renameUnit(oldUnit, newUnit);
    });
    PlaylistServices playlists(library, defaults, center, &units);
    MJShoppingList shoppingList(defaults, center);
    shoppingList.setConverter([](const QList<MJIngredient> &ingredients) {
        return MJIngredientConverter::convertIngredients(ingredients);
    });
    shoppingList.setRecipeIngredients([&library](qint64 recipeID) {
        const MJRecipePtr recipe = library.getRecipe(recipeID);
        return recipe ? recipe->ingredients() : QList<MJIngredient>();
    });
    // The online catalogue's list and its downloads; the window binds the
    // catalogue's row and alerts.
    MJOnline online(defaults, center);
    MJOnlineImport onlineImport(defaults, center);
    MJShare sharing(defaults);
    LibraryWindow libraryWindow({defaults, center, library, playlists, &shoppingList, &online,
                                 &onlineImport, &units, nullptr, &sharing});
    MainWindow &window = libraryWindow.window();
    new CrashReportPanel(crashReports, &window);
    MJImportRecipeController importer(library, defaults, center);
    ImportProgressSheet importProgress(&window);
    importer.setProgress(&importProgress);
    // The library's alerts, on the main window.
    Alerts::setPresenter([&libraryWindow](const Alert &alert, std::function<void()> dismissed) {
        libraryWindow.presentAlert(alert.messageText, alert.informativeText, alert.buttonTitle);
        dismissed();
    });
    // A save or a move to the trash that failed is said, never only logged.
    QObject::connect(
        &library, &MJRecipeController::problem, &window,
        [&window](const QString &message) {
            QMessageBox::warning(&window, QApplication::translate("main", "Marjolen"), message);
        },
        Qt::QueuedConnection);
    ControllerHooks hooks;
    hooks.centerMainWindow = [&window] { window.centerOnScreen(); };
    hooks.displayMainWindow = [&window] {
        window.show();
        window.raise();
    };
    hooks.saveWindowLayout = [&libraryWindow] { libraryWindow.saveLayout(); };
    hooks.browsedRecipeCount = [&playlists] { return int(playlists.browser().recipes().size()); };
    Controller controller(defaults, center, hooks);
    controller.setLibrary(&library);
    controller.setMeasurementController(&units);
    controller.setImporter(&importer);
    controller.setPlaylists(&playlists.playlists());
    QObject::connect(&controller.statusLine(), &StatusLine::textChanged, &window,
                     &MainWindow::setStatusText);

    // Bringing recipes in: files chosen or dropped, web addresses dropped
    // (downloaded, then imported), and text dropped or pasted.
    MJURLImport downloads(center);
    TextImportWindow textImport(&window);
    const MJImportServiceProvider service(
        [&controller](const QString &text) { return controller.handleTextImport(text); });
    const auto importText = [&service, &window](const QString &text) {
        if (service.importText(text) == 0)
            QMessageBox::information(
                &window, QApplication::translate("main", "Import Text"),
                QApplication::translate("main", "No recipe was found in the text."));
    };
    QObject::connect(
        &window, &MainWindow::importFilesChosen, &importer,
        [&importer](const QStringList &paths) { importer.importRecipesFromDisk(paths); });
    QObject::connect(&window, &MainWindow::contentDropped, &importer,
                     [&importer, &downloads, &importText](const DroppedContent &content) {
                         if (!content.files.isEmpty())
                             importer.importRecipesFromDisk(content.files);
                         for (const QString &address : content.addresses)
                             downloads.importURL(address);
                         if (content.files.isEmpty() && content.addresses.isEmpty())
                             importText(content.text);
                     });
    QObject::connect(&window, &MainWindow::importTextRequested, &textImport, [&textImport] {
        textImport.show();
        textImport.raise();
    });
    QObject::connect(&textImport, &TextImportWindow::importRequested, &window, importText);

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &controller,
                     [&controller] { controller.applicationWillTerminate(); });

    if (parser.isSet(screenshotOption) &&
        !Screenshots::schedule(parser.value(screenshotWindowOption), parser.value(screenshotOption),
                               libraryWindow, playlists, library, importer)) {
        mjLog(QStringLiteral("--screenshot-window: one of %1")
                  .arg(Screenshots::windowNames().join(QStringLiteral(", "))));
        return 2;
    }

    // Files and web addresses opened from the desktop: given to this start, or
    // handed over by a later one.
    QObject::connect(&instance, &SingleInstance::openRequested, &controller,
                     [&controller, &downloads](const SingleInstance::Request &request) {
                         controller.openFiles(request.files);
                         for (const QString &address : request.addresses)
                             downloads.importURL(address);
                     });

    window.show();
    controller.launch();
    center.post(Notifications::DisplayMainWindow);
    // A report left by a crash of an earlier run is offered once the window is up.
    QTimer::singleShot(0, &crashReports, [&crashReports] { crashReports.offerPendingReports(); });

    const int status = app.exec();
    Alerts::setPresenter({});
    Defaults::setSharedInstance(nullptr);
    return status;
}
