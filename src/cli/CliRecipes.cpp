// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliRecipes.h"

#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

namespace {

// Builds the options for the unit table that CliUnitTable installs: the user's units file, with
// readOnly set, so that reading units leaves the disk as it is.
MJMeasurementController::Options readOnlyUnits()
{
    MJMeasurementController::Options options;
    options.unitsFile = Paths::unitsFile();
    options.readOnly = true;
    return options;
}

} // namespace

std::optional<qint64> parseRecipeID(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id >= 0 ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<MJRecipe> readRecipe(qint64 id)
{
    // The index path reads a single package. Only when the index has no such ID does the call fall
    // through to reading every package in the folder.
    if (std::optional<MJRecipe> recipe = MJRecipeController::readStoredRecipe(id))
        return recipe;
    // The index may be behind the folder (a crash, a package copied in):
    // look at every package, without changing anything.
    MJRecipeController library(*Defaults::sharedInstance(), NotificationCenter::defaultCenter());
    // This library exists only for this call. Indexing is off and its records are left at exit, so
    // the scan leaves the disk unchanged, as the header promises.
    library.setIndexing(false);
    library.leaveRecordsAtExit();
    library.readRecipes(true);
    if (const MJRecipePtr found = library.getRecipe(id))
        return *found;
    return std::nullopt;
}

// The table in use before is saved here and put back by the destructor, so instances nested in one
// scope restore in reverse order. Copying is deleted so that the restore happens exactly once.
CliUnitTable::CliUnitTable()
    : m_table(readOnlyUnits())
    , m_previous(MJMeasurementController::sharedInstance())
{
    MJMeasurementController::setSharedInstance(&m_table);
}

CliUnitTable::~CliUnitTable()
{
    MJMeasurementController::setSharedInstance(m_previous);
}
