// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

class Defaults;
class NotificationCenter;

// The main toolbar's items: what each is called and shows, what a click on
// it does (a named notification, or the calculator), which are on in the
// window's current state, and the user's arrangement of them. No widget here:
// the window builds its toolbar from these answers.
class VMToolbarController
{
public:
    inline static const QString ToolbarIdentifier = QStringLiteral("main");
    // The settings key that keeps the user's arrangement, a list of item
    // identifiers.
    inline static const QString ArrangementKey = QStringLiteral("ToolbarConfiguration main");
    // The desktop's own items, placed like the others.
    inline static const QString PrintItem = QStringLiteral("print");
    inline static const QString Separator = QStringLiteral("separator");
    inline static const QString FlexibleSpace = QStringLiteral("flexibleSpace");
    inline static const QString SearchItem = QStringLiteral("search");

    struct Item
    {
        QString identifier;
        QString label;
        // The application's picture name (the window maps it to an icon).
        QString image;
        QString toolTip;
        // Posted on a click; empty for the search field and the calculator.
        QString notification;
    };

    // What the enabling rules look at.
    struct State
    {
        // The window exists and shows this toolbar.
        bool mainToolbarShown = true;
        // The source list's mode (library, catalogue, playlist, smart playlist).
        int mode = 0;
        // Recipes the list shows.
        int listedCount = 0;
    };

    VMToolbarController(Defaults &defaults, NotificationCenter &center);

    static QStringList defaultItemIdentifiers();
    static QStringList allowedItemIdentifiers();
    // The item of an identifier; none for separators, spaces and unknown ones.
    static std::optional<Item> itemForIdentifier(const QString &identifier);
    static bool isEnabled(const QString &identifier, const State &state);

    // The user's arrangement, else the default one. Identifiers we do not
    // know are dropped; the search field appears at most once.
    QStringList arrangement() const;
    void setArrangement(const QStringList &identifiers);
    void resetArrangement();

    // A click: posts the item's notification, or shows the calculator.
    void click(const QString &identifier) const;
    void setShowCalculator(std::function<void()> show) { m_showCalculator = std::move(show); }

private:
    static QStringList cleaned(const QStringList &identifiers);

    Defaults &m_defaults;
    NotificationCenter &m_center;
    std::function<void()> m_showCalculator;
};
