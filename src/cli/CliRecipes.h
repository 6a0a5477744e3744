// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliCommand.h"
#include "library/MJRecipe.h"
#include "units/MJMeasurementController.h"

#include <optional>

// What several commands share: reading recipe IDs and recipes, and the
// user's unit table.

// A recipe ID: a whole number from 0.
std::optional<qint64> parseRecipeID(const QString &text);

// The recipe with that ID, read from its package through the index, or by
// looking at every package when the index is behind the folder. Nothing on
// disk changes.
std::optional<MJRecipe> readRecipe(qint64 id);

// The user's unit table, read without changing the disk, and installed as
// the shared table while it lives: conversions and the rounding of shown
// amounts use it.
class CliUnitTable
{
public:
    CliUnitTable();
    ~CliUnitTable();
    CliUnitTable(const CliUnitTable &) = delete;
    CliUnitTable &operator=(const CliUnitTable &) = delete;
    const MJMeasurementController &table() const { return m_table; }

private:
    MJMeasurementController m_table;
    MJMeasurementController *m_previous;
};
