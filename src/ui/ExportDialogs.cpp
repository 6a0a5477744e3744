// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExportDialogs.h"

#include "library/MJRecipe.h"
#include "pages/DisplayListPainter.h"
#include "pages/PrintLayout.h"
#include "ui/WarningAlert.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>

namespace {
// The print dialog with its preview; the pages are painted from the display
// list each time the preview or the printer asks.
void print(QWidget *parent, const QString &title, const DisplayList &list)
{
    // HighResolution sets the printer to the device's resolution. A full page puts the painting
    // origin at the paper's corner instead of the printable area's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCreator(QCoreApplication::applicationName());
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("ExportDialogs", "Print %1").arg(title));
    dialog.setAccessibleName(dialog.windowTitle());
    // The lambda keeps a reference to list. exec() below blocks until the dialog closes, so the
    // list outlives every paint. Each repaint stamps the current time, so the preview and the
    // printout can show different times.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&list](QPrinter *device) {
                         DisplayListPainter::print(list, *device, QDateTime::currentDateTime());
                     });
    // The result of exec() is ignored; printing is started from inside the preview dialog.
    dialog.exec();
}
} // namespace

// The window is looked up through m_windowOf each time a dialog opens, not stored at construction.
ExportDialogs::ExportDialogs(WindowOf windowOf)
    : m_windowOf(std::move(windowOf))
{
}

void ExportDialogs::chooseFolder(const FolderRequest &request, Answer answer)
{
    // Folder choosers always go on the main window, whatever the request.
    QFileDialog dialog(m_windowOf(ExportWindow::Main), request.title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept,
                        QCoreApplication::translate("ExportDialogs", "Choose"));
    // A message is shown in the title after a dash, for example "Export — Pick a folder".
    if (!request.message.isEmpty())
        dialog.setWindowTitle(request.title + QStringLiteral(" — ") + request.message);
    // The answer is the first selected path, or an empty string for Cancel or for an empty
    // selection. Each path calls answer exactly once.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    answer(chosen ? dialog.selectedFiles().constFirst() : QString());
}

void ExportDialogs::chooseSaveFile(const SaveFileRequest &request, Answer answer)
{
    // An empty directory falls back to the home folder. The proposed name is joined with '/', so
    // "Recipes" and "Soup.pdf" give "Recipes/Soup.pdf".
    const QString directory = request.directory.isEmpty() ? QDir::homePath() : request.directory;
    QFileDialog dialog(m_windowOf(request.window), request.title,
                       directory + QLatin1Char('/') + request.proposedName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix is added when the user types no extension. With fileType "pdf", the
    // filter reads "PDF files (*.pdf)".
    dialog.setDefaultSuffix(request.fileType);
    dialog.setNameFilter(QCoreApplication::translate("ExportDialogs", "%1 files (*.%2)")
                             .arg(request.fileType.toUpper(), request.fileType));
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    answer(chosen ? dialog.selectedFiles().constFirst() : QString());
}

void ExportDialogs::choosePod(ExportWindow window, const QStringList &names, Answer answer)
{
    bool chosen = false;
    // The first name is preselected, and editable false limits the choice to the listed names.
    // chosen is false on Cancel, which gives an empty answer.
    const QString name = QInputDialog::getItem(
        m_windowOf(window), QCoreApplication::translate("ExportDialogs", "Choose an iPod"),
        QCoreApplication::translate("ExportDialogs", "Export to:"), names, 0, false, &chosen);
    answer(chosen ? name : QString());
}

void ExportDialogs::showAlert(const ExportAlert &alert)
{
    showWarningAlert(m_windowOf(alert.window), alert.message, alert.informativeText, alert.button);
}

void ExportDialogs::printRecipe(const MJRecipe &recipe)
{
    // The recipe's name serves as both the preview's title and the printed document's name.
    print(m_windowOf(ExportWindow::Main), recipe.name(), PrintLayout::recipe(recipe));
}

void ExportDialogs::printShoppingList(const QList<MJIngredient> &ingredients)
{
    print(m_windowOf(ExportWindow::Shopping),
          QCoreApplication::translate("ExportDialogs", "Shopping List"),
          PrintLayout::shoppingList(ingredients));
}
