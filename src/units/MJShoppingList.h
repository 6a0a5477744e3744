// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJIngredient.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class Defaults;
class NotificationCenter;

// The shopping list without its window: one list of ingredients gathered
// from recipes, dropped rows and typing. A line naming the same ingredient in
// the same unit as an existing line is added into it. The list survives
// restarts in the setting "SHOPPING" and is converted with the rest of the
// application when the measurement system changes. Main thread only.
class MJShoppingList : public QObject
{
    Q_OBJECT
public:
    // Table columns, by identifier.
    inline static const QString AmountColumn = QStringLiteral("AMOUNT");
    inline static const QString UnitColumn = QStringLiteral("UNIT");
    inline static const QString NameColumn = QStringLiteral("NAME");

    using Converter = std::function<QList<MJIngredient>(const QList<MJIngredient> &)>;
    using RecipeIngredients = std::function<QList<MJIngredient>(qint64 recipeID)>;

    // Reads the stored list.
    MJShoppingList(Defaults &defaults, NotificationCenter &center, QObject *parent = nullptr);
    ~MJShoppingList() override;
    static MJShoppingList *sharedInstance();

    // The measurement-system conversion (unit table) and the library's
    // (scaled) ingredients of a recipe, which sit above this list.
    void setConverter(Converter converter) { m_converter = std::move(converter); }
    void setRecipeIngredients(RecipeIngredients ingredients)
    {
        m_recipeIngredients = std::move(ingredients);
    }

    QList<MJIngredient> getIngredients() const { return m_ingredients; }
    int rowCount() const { return int(m_ingredients.size()); }
    QList<int> selectedRows() const { return m_selection; }
    void setSelectedRows(const QList<int> &rows);
    bool removeEnabled() const { return !m_ingredients.isEmpty(); }

    // Merges the ingredients in; with select, exactly the rows that received
    // them end selected.
    void addIngredients(const QList<MJIngredient> &ingredients, bool select);
    // The selected recipes' (scaled) ingredients, in order, merged in with
    // selection; the status line tells how many arrived.
    void addRecipes(const QList<qint64> &recipeIDs);
    // A new empty row at the end, selected; the table starts editing it.
    int add();
    void removeSelectedRows();
    void clear();
    // Replaces the list by its conversion to the preferred system.
    void convert();

    // What a cell shows, and an edit of it.
    QVariant cellValue(int row, const QString &column) const;
    void setCellValue(int row, const QString &column, const QVariant &value);

    // A drop above `row` of one of the three drag payloads; false when refused.
    bool drop(const QString &type, const QByteArray &data, int row);
    // The selected rows as plain text, for the clipboard.
    QString copyText() const;

    // The application-wide add and delete commands follow the window.
    void windowBecameKey();
    void windowResignedKey();

    // The list as the plain-text and iPod exports write it.
    static QString shoppingListText(const QList<MJIngredient> &ingredients);

Q_SIGNALS:
    void listChanged();
    void selectionChanged();
    void editRequested(int row, const QString &column);

private:
    void load();
    void write();
    void merge(const QList<MJIngredient> &ingredients, QList<int> *touched);
    void updateDeleteCommand();
    void listDidChange();

    Defaults &m_defaults;
    NotificationCenter &m_center;
    Converter m_converter;
    RecipeIngredients m_recipeIngredients;
    QList<MJIngredient> m_ingredients;
    QList<int> m_selection;
};
