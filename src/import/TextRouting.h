// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// Hands text that another reader understands better to that reader, in
// memory. The free-text reader asks here first; the readers are tried in a
// fixed order (MacGourmet, MasterCook, MealMaster, RecipeML, Yum) and the
// first that recognises the text reads it.
namespace TextRouting {

struct Route
{
    QString name; // for log lines and tests
    std::function<bool(const QString &text)> recognises;
    std::function<QList<MJRecipe>(const QString &text)> read;
};

// The real readers, in the order they are tried.
QList<Route> defaultRoutes();

// What the first reader that recognises the text yields (possibly an empty
// list); nullopt when no reader recognises it.
std::optional<QList<MJRecipe>> route(const QString &text);

// Readers that take bytes get the text as UTF-8. An XML declaration that
// names another encoding would make them misread it, so it is rewritten to
// name UTF-8.
QByteArray utf8Document(const QString &text);

// Replaces the readers while alive (tests); nests.
class ScopedRoutes
{
public:
    explicit ScopedRoutes(QList<Route> routes);
    ~ScopedRoutes();
    ScopedRoutes(const ScopedRoutes &) = delete;
    ScopedRoutes &operator=(const ScopedRoutes &) = delete;

private:
    std::optional<QList<Route>> m_previous;
};

} // namespace TextRouting
