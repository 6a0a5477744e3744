// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a library over and over until it is killed: renames, edits, single
// saves and background saves of everything, as a user's session would, with
// the snapshot of the records written meanwhile.
#include "app/DefaultSettings.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Paths::setDataDirectoryOverride(QString::fromLocal8Bit(argv[1]));
    Defaults defaults(Paths::defaultsFile());
    Defaults::setSharedInstance(&defaults);
    DefaultSettings::registerWith(defaults);
    NotificationCenter center;
    MJRecipeController library(defaults, center);
    library.readRecipes();

    for (int round = 0;; ++round) {
        const QList<MJRecipePtr> recipes = library.getAllRecipes();
        for (const MJRecipePtr &recipe : recipes) {
            recipe->setNote(QStringLiteral("round %1").arg(round));
            if (recipe->recipeID() % 5 == round % 5) {
                const QString name = recipe->name();
                recipe->setName(name.endsWith(QLatin1String(" (v2)"))
                                    ? name.chopped(5)
                                    : name + QStringLiteral(" (v2)"));
            }
        }
        library.saveRecipe(recipes.at(round % recipes.size()));
        library.saveAllChangedRecipes();
        library.writeSnapshot();
        library.updatePlist();
    }
}
