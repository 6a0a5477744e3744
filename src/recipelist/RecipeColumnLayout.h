// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "recipelist/RecipeColumns.h"

#include <QHash>
#include <QList>
#include <QStringList>

class Defaults;

// The columns the user chose for the recipe table, in their order and at
// their widths, kept in the settings: "Columns1" (identifier to 1 shown or
// 0 hidden), "ColumnOrder1" (the order) and "ColumnSizes" (identifier to
// width). The table view builds its columns from columns() and reports
// moves and resizes through save().
class RecipeColumnLayout
{
public:
    explicit RecipeColumnLayout(Defaults &defaults)
        : m_defaults(defaults)
    {
    }

    struct Shown
    {
        RecipeColumn column;
        int width = 0;
    };
    // The shown columns of the stored order, each at its stored width (or
    // its default one). An identifier no column has raises an
    // InternalInconsistencyError.
    QList<Shown> columns() const;

    struct MenuEntry
    {
        QString identifier;
        QString title;
        bool checked = false;
    };
    // The column chooser's entries, by identifier in sorted order, checked
    // when shown; "Reset to Default" follows them in the menu.
    QList<MenuEntry> menu() const;

    // Shows a hidden column (at the right end) or hides a shown one; true
    // when it is shown now. The order and widths follow at the next save().
    bool toggle(const QString &identifier);
    // Back to the registered columns and order; the widths stay.
    void reset();
    // The table's columns in their present order and widths; widths of
    // hidden columns stay as they were.
    void save(const QStringList &order, const QHash<QString, int> &widths);

    static QString resetTitle();
    static QString chooserToolTip();

private:
    bool isShown(const QString &identifier) const;

    Defaults &m_defaults;
};
