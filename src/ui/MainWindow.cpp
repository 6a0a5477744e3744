// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindow.h"

#include "import/ImportReaders.h"
#include "library/DragPayloads.h"
#include "platform/Defaults.h"
#include "ui/PictureFiles.h"
#include "ui/RatingDelegate.h"
#include "ui/RecipeTableView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Settings keys of the three splitters' layouts.
const QString PlaylistSplitKey = QStringLiteral("SplitViewLayout playlistSplitView");
const QString BrowseSplitKey = QStringLiteral("SplitViewLayout browseSplitView");
const QString ImageSplitKey = QStringLiteral("SplitViewLayout imageSplitView");

// The parent is given for ownership only; QSplitter::addWidget in buildViews reparents each column
// into the browse splitter.
QListView *makeBrowseColumn(const QString &name, const QString &accessibleName, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setObjectName(name);
    view->setAccessibleName(accessibleName);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return view;
}
} // namespace

MainWindow::MainWindow(Defaults &defaults, QWidget *parent)
    : QMainWindow(parent)
    , m_defaults(defaults)
{
    setObjectName(QStringLiteral("window"));
    setWindowTitle(QStringLiteral("Marjolen"));
    resize(1100, 720);
    // The order matters. File comes first on the menu bar, and the splitters must exist before
    // restoreLayout. Window and Help are added last so they end the bar. addMenuBeforeWindow uses
    // m_windowMenu, which only that last step sets, so it works only after construction.
    buildMenus();
    buildViews();
    buildSearchField();
    restoreLayout();
    buildWindowAndHelpMenus();
    setAcceptDrops(true);
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    m_fileMenu = file;
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *import = file->addAction(tr("&Import..."));
    import->setObjectName(QStringLiteral("importAction"));
    import->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(import, &QAction::triggered, this, [this] {
        // The filter lists one wildcard per import type; types x and y give "Recipe files (*.x
        // *.y);;All files (*)".
        QStringList patterns;
        for (const QString &type : ImportReaders::types())
            patterns.append(QStringLiteral("*.") + type);
        const QStringList paths = QFileDialog::getOpenFileNames(
            this, tr("Import Recipes"), QString(),
            tr("Recipe files (%1);;All files (*)").arg(patterns.join(QLatin1Char(' '))));
        // A cancelled dialog gives an empty list and no signal.
        if (!paths.isEmpty())
            Q_EMIT importFilesChosen(paths);
    });
    QAction *importText = file->addAction(tr("Import &Text..."));
    importText->setObjectName(QStringLiteral("importTextAction"));
    connect(importText, &QAction::triggered, this, &MainWindow::importTextRequested);
    file->addSeparator();
    QAction *quit = file->addAction(tr("&Quit Marjolen"));
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
    // The connection is queued, so quitting waits until the menu's trigger has finished and
    // control is back in the event loop.
    connect(quit, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
}

QMenu *MainWindow::addMenuBeforeWindow(const QString &title)
{
    auto *menu = new QMenu(title, this);
    // Each menu goes just before the Window menu, so menus added in turn keep their order between
    // the others and Window.
    menuBar()->insertMenu(m_windowMenu->menuAction(), menu);
    return menu;
}

void MainWindow::buildWindowAndHelpMenus()
{
    QMenu *windows = menuBar()->addMenu(tr("&Window"));
    m_windowMenu = windows;
    windows->setObjectName(QStringLiteral("windowMenu"));
    QAction *minimize = windows->addAction(tr("Mi&nimize"));
    minimize->setObjectName(QStringLiteral("minimizeAction"));
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(minimize, &QAction::triggered, this, &QWidget::showMinimized);
    QAction *main = windows->addAction(tr("&Main Window"));
    main->setObjectName(QStringLiteral("mainWindowAction"));
    // showNormal undoes a minimise; raise and activateWindow then bring the window to the front
    // and give it focus.
    connect(main, &QAction::triggered, this, [this] {
        showNormal();
        raise();
        activateWindow();
    });

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *about = help->addAction(tr("&About Marjolen"));
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(
            this, tr("About Marjolen"),
            tr("<h3>Marjolen %1</h3><p>Your recipe collection on your own disk: browse, search, "
               "scale, convert, shop and cook.</p><p>Free software under the GNU General Public "
               "License, version 3 or later.</p>")
                .arg(QStringLiteral(MARJOLEN_VERSION)));
    });
    QAction *aboutQt = help->addAction(tr("About &Qt"));
    aboutQt->setObjectName(QStringLiteral("aboutQtAction"));
    aboutQt->setMenuRole(QAction::AboutQtRole);
    connect(aboutQt, &QAction::triggered, qApp, &QApplication::aboutQt);
}

// Nesting from outside in: playlist splitter (source list | image splitter (browse splitter
// (browse columns above the recipe table) | picture pane)). The three splitters' object names
// match the settings keys above.
void MainWindow::buildViews()
{
    m_sourceList = new QTreeView;
    m_sourceList->setObjectName(QStringLiteral("sourceList"));
    m_sourceList->setHeaderHidden(true);

    m_sourceList->setAccessibleName(tr("Source list"));
    m_cuisineColumn = makeBrowseColumn(QStringLiteral("cuisineColumn"), tr("Cuisines"), this);
    m_courseColumn = makeBrowseColumn(QStringLiteral("courseColumn"), tr("Courses"), this);
    m_ingredientColumn =
        makeBrowseColumn(QStringLiteral("ingredientColumn"), tr("Ingredients"), this);
    auto *browseTables = new QSplitter(Qt::Horizontal);
    browseTables->setObjectName(QStringLiteral("browseTables"));
    browseTables->addWidget(m_cuisineColumn);
    browseTables->addWidget(m_courseColumn);
    browseTables->addWidget(m_ingredientColumn);

    m_recipeTable = new RecipeTableView;
    m_recipeTable->setItemDelegate(new RatingDelegate(m_recipeTable));
    m_recipeTable->setObjectName(QStringLiteral("recipeTable"));
    m_recipeTable->setAccessibleName(tr("Recipes"));
    m_recipeTable->setAlternatingRowColors(true);
    m_recipeTable->setShowGrid(false);
    m_recipeTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_recipeTable->setSortingEnabled(true);
    m_recipeTable->verticalHeader()->hide();

    m_browseSplitter = new QSplitter(Qt::Vertical);
    m_browseSplitter->setObjectName(QStringLiteral("browseSplitView"));
    m_browseSplitter->addWidget(browseTables);
    m_browseSplitter->addWidget(m_recipeTable);
    // A stretch factor on the table alone favours it over the browse columns when the height
    // grows.
    m_browseSplitter->setStretchFactor(1, 3);

    m_picturePane = new QLabel;
    m_picturePane->setObjectName(QStringLiteral("ImageBox"));
    m_picturePane->setAccessibleName(tr("Recipe picture"));
    m_picturePane->setAlignment(Qt::AlignCenter);
    m_picturePane->setMinimumWidth(120);
    m_picturePane->setFrameShape(QFrame::StyledPanel);
    m_picturePane->setForegroundRole(QPalette::PlaceholderText);
    m_picturePane->setText(tr("No Picture"));
    m_picturePane->setToolTip(tr("Drop a picture here to give it to the selected recipe."));
    m_picturePane->setAcceptDrops(true);
    // Drags and drops on the pane go through eventFilter below rather than through a label
    // subclass.
    m_picturePane->installEventFilter(this);

    m_imageSplitter = new QSplitter(Qt::Horizontal);
    m_imageSplitter->setObjectName(QStringLiteral("imageSplitView"));
    m_imageSplitter->addWidget(m_browseSplitter);
    m_imageSplitter->addWidget(m_picturePane);
    m_imageSplitter->setStretchFactor(0, 4);

    m_playlistSplitter = new QSplitter(Qt::Horizontal);
    m_playlistSplitter->setObjectName(QStringLiteral("playlistSplitView"));
    m_playlistSplitter->addWidget(m_sourceList);
    m_playlistSplitter->addWidget(m_imageSplitter);
    m_playlistSplitter->setStretchFactor(1, 4);
    setCentralWidget(m_playlistSplitter);

    m_statusField = new QLabel;
    m_statusField->setObjectName(QStringLiteral("statusField"));
    m_statusField->setAccessibleName(tr("Status"));
    // A stretch of 1 lets the label take the status bar's free width.
    statusBar()->addWidget(m_statusField, 1);
}

void MainWindow::buildSearchField()
{
    // The toolbar holds it (see MainToolBar).
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setAccessibleName(tr("Search"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setMinimumWidth(121);
    m_searchField->setMaximumWidth(200);
    auto *find = new QAction(tr("Find"), this);
    find->setObjectName(QStringLiteral("findAction"));
    find->setShortcut(QKeySequence::Find);
    // The Find action is added to the window so its shortcut works wherever focus is. Selecting
    // all lets typing replace the last query.
    connect(find, &QAction::triggered, m_searchField, [this] {
        m_searchField->setFocus(Qt::ShortcutFocusReason);
        m_searchField->selectAll();
    });
    addAction(find);
}

QListView *MainWindow::browseColumn(int column) const
{
    // Any column other than 0 or 1, negative ones too, gives the ingredient column.
    switch (column) {
    case 0:
        return m_cuisineColumn;
    case 1:
        return m_courseColumn;
    default:
        return m_ingredientColumn;
    }
}

void MainWindow::setStatusText(const QString &text)
{
    m_statusField->setText(text);
}

void MainWindow::centerOnScreen()
{
    // If the window has no screen yet, the primary screen is used; with no screen at all the
    // window stays where it is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    // Example: a 1100×720 frame on an available area of 1920×1080 at the origin ends with its
    // top-left at (410, 180).
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::saveLayout()
{
    m_defaults.setValue(PlaylistSplitKey, m_playlistSplitter->saveState());
    m_defaults.setValue(BrowseSplitKey, m_browseSplitter->saveState());
    m_defaults.setValue(ImageSplitKey, m_imageSplitter->saveState());
}

void MainWindow::restoreLayout()
{
    // A first start: a narrow source list, the browse columns a third of
    // the height, a picture pane that leaves the list most of the width.
    m_playlistSplitter->setSizes({190, 910});
    m_browseSplitter->setSizes({200, 460});
    m_imageSplitter->setSizes({720, 190});
    m_playlistSplitter->restoreState(m_defaults.value(PlaylistSplitKey).toByteArray());
    m_browseSplitter->restoreState(m_defaults.value(BrowseSplitKey).toByteArray());
    m_imageSplitter->restoreState(m_defaults.value(ImageSplitKey).toByteArray());
}

void MainWindow::showPicture(const QImage &picture)
{
    // setText also clears any pixmap shown, so the pane goes back to its placeholder.
    if (picture.isNull()) {
        m_picturePane->setText(tr("No Picture"));
        m_picturePane->setToolTip(tr("Drop a picture here to give it to the selected recipe."));
        m_picturePane->setAcceptDrops(true);
        m_picturePane->installEventFilter(this);
        return;
    }
    // This leaves a 6-pixel margin on each side. The image is scaled in device pixels and then
    // marked with the ratio, so it shows at logical size without blur. Example: a 200×300 pane at
    // ratio 2 gives room 188×288, and the image fits within 376×576 pixels.
    const QSize room = m_picturePane->size() - QSize(12, 12);
    QPixmap pixmap = QPixmap::fromImage(
        picture.scaled(room * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_picturePane->setPixmap(pixmap);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only the picture pane's events are intercepted; the base handles everything else.
    if (watched != m_picturePane)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter) {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        // Images and URLs are accepted here; whether they hold a picture is settled on drop.
        // Returning true keeps the event from the label and the window's own drag handlers.
        if (enter->mimeData()->hasImage() || enter->mimeData()->hasUrls())
            enter->acceptProposedAction();
        else
            enter->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QImage picture = PictureFiles::fromDrop(*drop->mimeData());
        // A drop that yields no picture is still consumed, but it is neither accepted nor
        // signalled.
        if (!picture.isNull()) {
            drop->acceptProposedAction();
            Q_EMIT pictureDropped(picture);
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {
// Our own recipes dragged about the window: never imported again.
bool carriesOurRecipes(const QMimeData &data)
{
    // Recipes dragged from the window's own lists carry these formats, so the window refuses them
    // rather than importing them again.
    return data.hasFormat(DragPayloads::RecipesType) ||
           data.hasFormat(DragPayloads::OnlineRecipesType);
}
} // namespace

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Quitting happens only if the close is still accepted after the base handler. The queue lets
    // the close finish first.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Returning without accepting refuses the drag, so the drop never arrives.
    if (carriesOurRecipes(*event->mimeData()))
        return;
    // What the drop holds is sorted out when it lands.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (carriesOurRecipes(*event->mimeData()))
        return;
    const DroppedContent content = DroppedContent::fromMimeData(*event->mimeData());
    // Empty content is left unaccepted, so the drag source sees the drop refused.
    if (content.isEmpty())
        return;
    event->acceptProposedAction();
    Q_EMIT contentDropped(content);
}
