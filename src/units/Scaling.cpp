// SPDX-License-Identifier: GPL-3.0-or-later
#include "units/Scaling.h"

#include "library/MJRecipe.h"
#include "platform/Defaults.h"
#include "platform/Errors.h"
#include "support/TextHelpers.h"

#include <QCoreApplication>

namespace {
// Indexed by control position, so position 3 reads 1.5 and position 6 reads 4; slot 0 holds 0 only
// so the positions can index the table directly.
constexpr double Factors[] = {0, 0.5, 1, 1.5, 2, 3, 4};

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(Scaling)
};
} // namespace

namespace Scaling {

double factorForPosition(int position)
{
    // Keeps the index inside the seven-entry table: position 7 or -1 gives 0 instead of reading
    // past either end.
    if (position < MinimumPosition || position > MaximumPosition)
        return 0;
    return Factors[position];
}

int positionForFactor(double factor)
{
    for (int position = MinimumPosition; position <= MaximumPosition; ++position) {
        // Compares at single precision because storeFactor keeps factors as floats, so a
        // float-rounded value still finds its position. The loop starts at MinimumPosition, so
        // slot 0 never matches.
        if (float(Factors[position]) == float(factor))
            return position;
    }
    // No offered factor matched, for example 2.5 or 0.
    return 0;
}

bool isOfferedFactor(double factor)
{
    // Because positionForFactor skips slot 0, a factor of 0 is never offered.
    return positionForFactor(factor) != 0;
}

QString factorText(double factor)
{
    // "%f" prints six decimals, for example 1.500000 or 2.000000, and the helper strips the zeroes
    // to give the header's 1.5 and 2.
    return Text::stringByStrippingDecimalZeroes(QString::asprintf("%f", factor));
}

QString note(Display display, std::optional<double> factor)
{
    // An exact 1.0 means the recipe is unscaled, so no display shows a note.
    if (!factor || *factor == 1.0)
        return QString();
    const QString f = factorText(*factor);
    switch (display) {
    case Display::PlainText:
        return Texts::tr("Note:  Recipe ingredients have been scaled by %1\n").arg(f);
    case Display::Html:
        return Texts::tr("Note:  Recipe ingredients have been scaled by %1").arg(f);
    case Display::RecipeView:
        return Texts::tr("<br />\n<strong>Note:</strong> Recipe ingredients have been scaled by %1")
            .arg(f);
    case Display::CookingView:
        return Texts::tr("<br />\nNote: Recipe ingredients have been scaled by %1").arg(f);
    case Display::Print:
        return Texts::tr("Note: Recipe ingredients have been scaled by %1").arg(f);
    case Display::Editor:
        return Texts::tr("Ingredients have been scaled by %1").arg(f);
    }
    // Reached only for a Display value outside the six enumerators.
    return QString();
}

std::optional<double> storedFactor(qint64 recipeID)
{
    return MJRecipe::scaleFactorForRecipeID(recipeID);
}

void storeFactor(qint64 recipeID, double factor)
{
    // The check runs before Defaults is touched, so an unoffered factor throws even when no shared
    // settings exist.
    if (!isOfferedFactor(factor))
        throw InvalidArgumentError(
            QStringLiteral("A recipe can only be scaled by 0.5, 1, 1.5, 2, 3 or 4."));
    Defaults *defaults = Defaults::sharedInstance();
    // Without shared settings the factor is dropped without an error.
    if (!defaults)
        return;
    // The whole map is read, changed and written back, keyed by the recipe ID as text. Other
    // recipes' entries are kept, and this recipe's earlier entry is replaced.
    QVariantMap scaled = defaults->dictionaryForKey(QStringLiteral("ScaledRecipes"));
    // Stored at single precision, as the scale control hands it over.
    scaled.insert(QString::number(recipeID), double(float(factor)));
    defaults->setValue(QStringLiteral("ScaledRecipes"), scaled);
}

} // namespace Scaling
