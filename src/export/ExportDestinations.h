// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

class MJRecipe;

// The window a sheet of an export belongs to.
enum class ExportWindow { Main, Shopping };

// A folder chooser: one directory, which the user may create.
struct FolderRequest
{
    QString title;
    QString message;
};

// A save panel that requires one file type and does not hide it.
struct SaveFileRequest
{
    ExportWindow window = ExportWindow::Main;
    QString title;
    QString fileType; // "html", "txt", "csv"
    QString directory;
    QString proposedName;
};

struct ExportAlert
{
    ExportWindow window = ExportWindow::Main;
    QString message;
    QString informativeText;
    QString button;
};

// Where exports go: the sheets the window shows. Each chooser answers once,
// on the main thread, with the chosen path or name, or an empty text when the
// user cancelled. The window fills this in; tests fake it.
class ExportDestinations
{
public:
    virtual ~ExportDestinations() = default;
    using Answer = std::function<void(const QString &)>;
    virtual void chooseFolder(const FolderRequest &request, Answer answer) = 0;
    virtual void chooseSaveFile(const SaveFileRequest &request, Answer answer) = 0;
    // Two or more iPods: the user picks one by name.
    virtual void choosePod(ExportWindow window, const QStringList &names, Answer answer) = 0;
    virtual void showAlert(const ExportAlert &alert) = 0;
};

// What the desktop does with a finished export.
class DesktopHandoff
{
public:
    virtual ~DesktopHandoff() = default;
    // A folder is shown in the file browser, a file opened with its program.
    virtual void openInFileBrowser(const QString &path) = 0;
    // A new mail message with the text as its body and the file attached.
    virtual void composeMail(const QString &subject, const QString &body,
                             const QString &attachment) = 0;
};

// The print views of the window: a recipe (already converted) and the
// shopping list.
class PrintViews
{
public:
    virtual ~PrintViews() = default;
    virtual void printRecipe(const MJRecipe &recipe) = 0;
    virtual void printShoppingList(const QList<MJIngredient> &ingredients) = 0;
};
