// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyntheticRecipes.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

// A recipe name takes one entry from each of these three lists, joined by spaces, such as "Smoky
// Lentil Stew".
const char *const Adjectives[] = {
    "Spicy",   "Creamy",  "Classic",        "Grandma's", "Quick",   "Rustic",  "Smoky",
    "Crispy",  "Golden",  "Hearty",         "Lemony",    "Garlic",  "Herbed",  "Slow-Cooked",
    "Roasted", "Braised", "Sweet and Sour", "Honey",     "Summer",  "Winter",  "Easy",
    "Country", "Chunky",  "Zesty",          "Baked",     "Grilled", "Stuffed", "Old-Fashioned"};
const char *const Mains[] = {
    "Chicken",  "Beef",   "Pork",       "Lamb",    "Salmon",  "Shrimp",   "Tofu",     "Lentil",
    "Mushroom", "Potato", "Pumpkin",    "Tomato",  "Spinach", "Chickpea", "Eggplant", "Zucchini",
    "Apple",    "Banana", "Chocolate",  "Cheddar", "Rice",    "Noodle",   "Carrot",   "Cabbage",
    "Turkey",   "Cod",    "Black Bean", "Corn",    "Pear",    "Almond"};
const char *const Dishes[] = {"Curry",    "Stew",     "Soup",      "Casserole", "Pie",   "Salad",
                              "Stir-Fry", "Bake",     "Risotto",   "Tacos",     "Chili", "Gratin",
                              "Muffins",  "Bread",    "Cake",      "Cookies",   "Pasta", "Frittata",
                              "Burgers",  "Skewers",  "Dumplings", "Loaf",      "Tart",  "Pancakes",
                              "Crumble",  "Fritters", "Chowder",   "Roast",     "Pilaf", "Slaw"};
// A recipe gets one to three distinct entries from this list as its categories.
const char *const Cuisines[] = {"Italian",    "Mexican",  "Chinese",   "Thai",       "Indian",
                                "French",     "Greek",    "Japanese",  "American",   "Cajun",
                                "German",     "Moroccan", "Spanish",   "Vietnamese", "Korean",
                                "Lebanese",   "Cakes",    "Desserts",  "Soups",      "Breads",
                                "Vegetarian", "Low-Fat",  "Microwave", "Holiday",    "Unfiled"};
const char *const Courses[] = {"Breakfast",     "Morning Tea", "Brunch",         "Lunch",
                               "Afternoon Tea", "Appetizer",   "Side Dish",      "Dinner",
                               "Dessert",       "Supper",      "Midnight Snack", "N/A"};
// One kind of ingredient, with the range its amount is drawn from, in its unit.
struct IngredientKind
{
    // The ingredient name as it appears on the recipe.
    const char *name;
    // An empty unit leaves the amount as a bare count, as for eggs or onions.
    const char *unit;
    // The lower bound of the drawn amount, before it is rounded to a quarter.
    double low;
    // The upper bound of the drawn amount; rounding can land exactly on it.
    double high;
};
const IngredientKind Ingredients[] = {{"all-purpose flour", "cup", 0.5, 4},
                                      {"sugar", "cup", 0.25, 2},
                                      {"brown sugar", "cup", 0.25, 1},
                                      {"butter", "tbsp", 1, 8},
                                      {"eggs", "", 1, 4},
                                      {"milk", "cup", 0.25, 2},
                                      {"salt", "tsp", 0.25, 2},
                                      {"black pepper", "tsp", 0.125, 1},
                                      {"olive oil", "tbsp", 1, 4},
                                      {"garlic", "clove", 1, 6},
                                      {"onion", "", 1, 3},
                                      {"chicken stock", "cup", 1, 6},
                                      {"baking powder", "tsp", 0.5, 3},
                                      {"baking soda", "tsp", 0.25, 1},
                                      {"vanilla extract", "tsp", 0.5, 2},
                                      {"ground cinnamon", "tsp", 0.25, 2},
                                      {"ground cumin", "tsp", 0.5, 2},
                                      {"paprika", "tsp", 0.5, 2},
                                      {"canned tomatoes", "can", 1, 2},
                                      {"tomato paste", "tbsp", 1, 3},
                                      {"heavy cream", "cup", 0.25, 1},
                                      {"cheddar cheese", "oz", 2, 8},
                                      {"parmesan", "cup", 0.25, 1},
                                      {"lemon juice", "tbsp", 1, 4},
                                      {"fresh parsley", "tbsp", 1, 4},
                                      {"fresh basil", "cup", 0.25, 1},
                                      {"carrots", "", 1, 4},
                                      {"celery", "stalk", 1, 3},
                                      {"potatoes", "lb", 0.5, 3},
                                      {"rice", "cup", 0.5, 2},
                                      {"chicken breast", "lb", 0.5, 2},
                                      {"ground beef", "lb", 0.5, 2},
                                      {"soy sauce", "tbsp", 1, 4},
                                      {"honey", "tbsp", 1, 4},
                                      {"ginger", "tsp", 0.5, 2},
                                      {"chili powder", "tsp", 0.5, 3},
                                      {"water", "cup", 0.5, 4},
                                      {"red wine", "cup", 0.25, 1},
                                      {"mushrooms", "oz", 4, 16},
                                      {"spinach", "cup", 1, 4},
                                      {"walnuts", "cup", 0.25, 1},
                                      {"chocolate chips", "cup", 0.5, 2},
                                      {"yogurt", "cup", 0.5, 1},
                                      {"oats", "cup", 0.5, 3},
                                      {"green onions", "", 2, 6},
                                      {"bell pepper", "", 1, 3},
                                      {"zucchini", "", 1, 3},
                                      {"coconut milk", "can", 1, 2},
                                      {"lime", "", 1, 2},
                                      {"cornstarch", "tbsp", 1, 3},
                                      {"dried oregano", "tsp", 0.5, 2},
                                      {"bay leaves", "", 1, 3},
                                      {"nutmeg", "pinch", 1, 2},
                                      {"breadcrumbs", "cup", 0.25, 1}};
// Three of the 18 entries are empty, so about one ingredient in six gets no note.
const char *const Notes[] = {"",
                             "",
                             "",
                             "chopped",
                             "diced",
                             "minced",
                             "softened",
                             "melted",
                             "sifted",
                             "finely grated",
                             "thinly sliced",
                             "at room temperature",
                             "divided",
                             "packed",
                             "to taste",
                             "beaten",
                             "rinsed and drained",
                             "cut into 1-inch pieces"};
// Directions are drawn from this list independently, so one recipe may repeat a step.
const char *const Steps[] = {
    "Preheat the oven to 350 F and grease a baking dish.",
    "In a large bowl, whisk together the dry ingredients until evenly combined.",
    "Heat the oil in a heavy pan over medium heat and cook the onion until soft and golden, about "
    "8 minutes.",
    "Add the garlic and spices and stir for one minute, until fragrant.",
    "Stir in the remaining ingredients, bring to a simmer and cook, partly covered, for 25 "
    "minutes.",
    "Beat the butter and sugar until light and fluffy, then add the eggs one at a time.",
    "Fold the wet ingredients into the dry ones with a spatula; do not overmix.",
    "Pour into the prepared dish and bake for 35 to 40 minutes, until a skewer comes out clean.",
    "Season with salt and pepper to taste, and adjust the thickness with a little water if needed.",
    "Let rest for 10 minutes before slicing and serving.",
    "Toss everything together in a large bowl and chill for at least one hour.",
    "Serve hot, garnished with the fresh herbs.",
    "Cover and refrigerate leftovers for up to three days.",
    "Grill over medium-high heat for 4 to 5 minutes per side, turning once.",
    "Purée half of the soup in a blender and return it to the pot."};
// Two of the seven entries are empty, so about two recipes in seven have no description.
const char *const Descriptions[] = {"",
                                    "",
                                    "A family favourite that comes together on a weeknight.",
                                    "Rich and comforting; even better the next day.",
                                    "Light, bright and ready in under half an hour.",
                                    "Adapted from a community cookbook.",
                                    "Good for a crowd; doubles easily."};

// Draws a uniform index in [0, N), with N taken from the array's own type. Entries can be added to
// a list without changing any count, but the argument must be a real array and not a pointer.
template<typename T, size_t N> const T &pick(QRandomGenerator &random, const T (&items)[N])
{
    return items[random.bounded(quint32(N))];
}

double roundToQuarter(double value)
{
    return std::max(0.125, std::round(value * 4) / 4);
}

} // namespace

// Every field is drawn from m_random in a fixed order. The same seed and the same sequence of
// calls therefore give the same recipes, and reordering or adding a draw changes every recipe that
// follows.
MJRecipe SyntheticRecipes::next(qint64 recipeID)
{
    QRandomGenerator &r = m_random;
    MJRecipe recipe;
    // The ID comes from the caller; the generator never draws it.
    recipe.setRecipeID(recipeID);
    // The author is always left empty.
    recipe.setAuthor(QString());
    recipe.setName(QStringLiteral("%1 %2 %3")
                       .arg(QString::fromUtf8(pick(r, Adjectives)),
                            QString::fromUtf8(pick(r, Mains)), QString::fromUtf8(pick(r, Dishes))));
    QStringList cuisines;
    // bounded(3) gives 0 to 2, so each recipe has 1 to 3 cuisines.
    const int cuisineCount = 1 + int(r.bounded(3));
    // Duplicate picks are drawn again. The loop ends because the list has far more than three
    // distinct entries, but the number of draws it uses varies, and that shifts every later value.
    while (cuisines.size() < cuisineCount) {
        const QString cuisine = QString::fromUtf8(pick(r, Cuisines));
        if (!cuisines.contains(cuisine))
            cuisines.append(cuisine);
    }
    recipe.setCategories(cuisines);
    recipe.setCourse(QString::fromUtf8(pick(r, Courses)));
    // About one recipe in four gets a source.
    recipe.setSource(r.bounded(4) == 0 ? QStringLiteral("Collected from a club newsletter")
                                       : QString());
    // bounded(12) gives 0 to 11, so preparation takes 5 to 60 minutes in steps of 5. Cooking below
    // takes 10 to 180 minutes in steps of 10.
    recipe.setPrepTime({QString::number(5 * (1 + r.bounded(12))), QStringLiteral("minutes")});
    recipe.setCookTime({QString::number(10 * (1 + r.bounded(18))), QStringLiteral("minutes")});
    // bounded(10) gives 0 to 9, so the yield is 2 to 11 servings.
    recipe.setYield(
        MJYield::yieldWithAmount(QString::number(2 + r.bounded(10)), QStringLiteral("servings")));

    QList<MJIngredient> ingredients;
    // Between 5 and 20 ingredients. Kinds are picked independently, so the same kind can appear
    // more than once.
    const int ingredientCount = 5 + int(r.bounded(16));
    for (int i = 0; i < ingredientCount; ++i) {
        const IngredientKind &kind = pick(r, Ingredients);
        MJIngredient ingredient;
        // The amount is drawn uniformly between low and high, then rounded. For flour (0.5 to 4),
        // a draw of 0.5 gives 0.5 + 3.5 * 0.5 = 2.25, which stays 2.25.
        ingredient.setAmount(
            roundToQuarter(kind.low + (kind.high - kind.low) * r.generateDouble()));
        ingredient.setUnit(QString::fromUtf8(kind.unit));
        ingredient.setName(QString::fromUtf8(kind.name));
        ingredient.setNote(QString::fromUtf8(pick(r, Notes)));
        ingredients.append(ingredient);
    }
    recipe.setBaseIngredients(ingredients);

    QStringList directions;
    // Between 3 and 10 directions.
    const int stepCount = 3 + int(r.bounded(8));
    for (int i = 0; i < stepCount; ++i)
        directions.append(QString::fromUtf8(pick(r, Steps)));
    recipe.setDirections(directions);
    recipe.setRecipeDescription(QString::fromUtf8(pick(r, Descriptions)));
    // The rating runs from 0 to 5, the difficulty from 0 to 3, and about one recipe in three is
    // marked as cooked.
    recipe.setRating(int(r.bounded(6)));
    recipe.setDifficulty(int(r.bounded(4)));
    recipe.setCooked(r.bounded(3) == 0);
    const QDateTime start(QDate(2005, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The added date falls 0 to 7299 whole days after the fixed UTC start, plus 0 to 86399 seconds
    // into that day. The qint64 cast keeps the product in 64-bit arithmetic.
    recipe.setAddedDate(start.addSecs(qint64(r.bounded(20 * 365)) * 86400 + r.bounded(86400)));
    return recipe;
}
