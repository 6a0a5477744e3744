// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportDestinations.h"

#include <functional>

class QWidget;

// The window's side of exports and printing: folder and file choosers, the
// iPod choice, alerts, and the print dialog with its preview. Each sheet
// belongs to the main window or the shopping list's window.
class ExportDialogs : public ExportDestinations, public PrintViews
{
public:
    // The window a sheet goes on; the shopping list's may be missing.
    using WindowOf = std::function<QWidget *(ExportWindow)>;
    explicit ExportDialogs(WindowOf windowOf);

    void chooseFolder(const FolderRequest &request, Answer answer) override;
    void chooseSaveFile(const SaveFileRequest &request, Answer answer) override;
    void choosePod(ExportWindow window, const QStringList &names, Answer answer) override;
    void showAlert(const ExportAlert &alert) override;

    void printRecipe(const MJRecipe &recipe) override;
    void printShoppingList(const QList<MJIngredient> &ingredients) override;

private:
    WindowOf m_windowOf;
};
