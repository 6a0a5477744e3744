// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class MJMeasurementController;

// The entries of a unit menu (the editor's yield unit, the smart-rule
// editor), as data: the widget shows the title, the prompt, a separator and
// then the entries, none with an action.
struct UnitMenu
{
    QString title;  // "Unit Menu"
    QString prompt; // "Select Unit"
    QStringList entries;
};

namespace MJUnitMenuController {

// One entry per unit, its plural when it has one, else its name, in the
// alphabetical order of the unit table's names and synonyms.
QStringList populateMenu(const MJMeasurementController &units);
UnitMenu refreshUnitMenu(const MJMeasurementController &units);

} // namespace MJUnitMenuController
