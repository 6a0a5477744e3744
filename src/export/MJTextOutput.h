// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class MJRecipe;

// A recipe as plain, readable text: text files, notes on an iPod, the body
// of a mail and the command line's default view. The caller passes the
// recipe already converted to the user's measurement system.
namespace MJTextOutput {

// Labelled sections ("Name: Pancakes" and an empty line), the ingredients
// at the recipe's scale factor with the scale note, and numbered directions.
// A recipe without a category shows an empty "Category" value.
QString stringOutputWithRecipe(const MJRecipe &recipe);

} // namespace MJTextOutput
