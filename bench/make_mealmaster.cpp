// SPDX-License-Identifier: GPL-3.0-or-later
// make-mealmaster N FILE [--seed S]: writes N plausible MealMaster recipes to
// FILE, the way real archives look: the three header styles with their own
// end markers, one- and two-column ingredient lists, unit codes,
// continuation lines, section headings, notes and wrapped directions. The
// same seed gives the same file.
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

// Titles are put together from one adjective, one main and one dish, for example "Spicy Chicken
// Soup".
const char *const Adjectives[] = {"Spicy",  "Creamy",  "Classic",      "Grandma's", "Quick",
                                  "Rustic", "Smoky",   "Crispy",       "Golden",    "Hearty",
                                  "Lemony", "Garlic",  "Herbed",       "Baked",     "Country",
                                  "Easy",   "Stuffed", "Old-Fashioned"};
const char *const Mains[] = {"Chicken", "Beef",     "Pork",   "Lamb",      "Salmon",
                             "Shrimp",  "Lentil",   "Potato", "Apple",     "Pumpkin",
                             "Tomato",  "Spinach",  "Cheese", "Rice",      "Noodle",
                             "Corn",    "Chickpea", "Banana", "Chocolate", "Black Bean"};
const char *const Dishes[] = {"Soup",  "Stew",  "Casserole", "Pie",     "Salad",   "Bake",
                              "Chili", "Bread", "Cake",      "Cookies", "Muffins", "Tart",
                              "Pilaf", "Curry", "Loaf",      "Chowder"};
// One to three categories are picked for each recipe, one draw at a time, so the same category can
// appear twice.
const char *const Categories[] = {"Soups",      "Main dish",  "Desserts", "Breads", "Cakes",
                                  "Vegetables", "Poultry",    "Beef",     "Pasta",  "Mexican",
                                  "Greek",      "German",     "Italian",  "Salads", "Cookies",
                                  "Microwave",  "Appetizers", "Sauces"};
struct Ingredient
{
    const char *name;
    // Always two characters, padded with a space or made of two spaces for none, so the ingredient
    // name starts at the same column on every line.
    const char *unit; // MealMaster's two-letter code
};
const Ingredient Ingredients[] = {{"All-purpose flour", "c "},
                                  {"Sugar", "c "},
                                  {"Brown sugar, packed", "c "},
                                  {"Butter", "tb"},
                                  {"Eggs", "  "},
                                  {"Milk", "c "},
                                  {"Salt", "ts"},
                                  {"Pepper", "ts"},
                                  {"Olive oil", "tb"},
                                  {"Garlic cloves", "  "},
                                  {"Onion", "md"},
                                  {"Chicken broth", "c "},
                                  {"Baking powder", "ts"},
                                  {"Baking soda", "ts"},
                                  {"Vanilla extract", "ts"},
                                  {"Cinnamon", "ts"},
                                  {"Ground cumin", "ts"},
                                  {"Paprika", "ts"},
                                  {"Tomatoes", "cn"},
                                  {"Tomato paste", "tb"},
                                  {"Heavy cream", "c "},
                                  {"Cheddar cheese", "oz"},
                                  {"Parmesan cheese", "c "},
                                  {"Lemon juice", "tb"},
                                  {"Parsley", "tb"},
                                  {"Carrots", "lg"},
                                  {"Celery stalks", "  "},
                                  {"Potatoes", "lb"},
                                  {"Long-grain rice", "c "},
                                  {"Ground beef", "lb"},
                                  {"Soy sauce", "tb"},
                                  {"Honey", "tb"},
                                  {"Water", "c "},
                                  {"Red wine", "c "},
                                  {"Mushrooms", "oz"},
                                  {"Walnuts", "c "},
                                  {"Yogurt", "c "},
                                  {"Oats", "c "},
                                  {"Green onions", "  "},
                                  {"Bell pepper", "sm"},
                                  {"Cornstarch", "tb"},
                                  {"Oregano", "ts"},
                                  {"Bay leaves", "ea"},
                                  {"Nutmeg", "pn"},
                                  {"Bread crumbs", "c "},
                                  {"Yeast", "pk"},
                                  {"Bacon", "sl"},
                                  {"Flour tortillas", "  "}};
const char *const Notes[] = {"chopped",       "diced",         "minced",
                             "softened",      "melted",        "sifted",
                             "finely grated", "thinly sliced", "at room temperature",
                             "divided",       "packed",        "to taste",
                             "beaten"};
// Each is printed on its own line under an ingredient, after 11 spaces and a hyphen.
const char *const Continuations[] = {"(or more to taste)", "cut into 1-inch pieces",
                                     "drained and rinsed", "peeled and seeded", "about 2 medium"};
const char *const Sections[] = {"TOPPING", "SAUCE",    "FILLING", "DOUGH",
                                "GARNISH", "DRESSING", "GLAZE"};
// The last, empty entry gives an ingredient with no amount: right-justified to seven, it becomes
// seven spaces.
const char *const Amounts[] = {"1",   "2",   "3",   "4",     "6",     "8",   "1/2", "1/4",
                               "3/4", "1/3", "2/3", "1 1/2", "2 1/2", "1/8", ""};
const char *const Sentences[] = {
    "Preheat the oven to 350 degrees F and grease a baking dish.",
    "In a large bowl, whisk together the dry ingredients until evenly combined.",
    "Heat the oil in a heavy pan over medium heat and cook the onion until soft, about 8 minutes.",
    "Add the garlic and spices and stir for one minute.",
    "Stir in the remaining ingredients, bring to a simmer and cook, partly covered, for 25 "
    "minutes.",
    "Beat the butter and sugar until light, then add the eggs one at a time.",
    "Fold the wet ingredients into the dry ones; do not overmix.",
    "Pour into the prepared dish and bake for 35 to 40 minutes.",
    "Season with salt and pepper to taste.",
    "Let stand 10 minutes before serving.",
    "Chill for at least one hour.",
    "Serve hot, garnished with parsley."};

// N comes from the array's type, so bounded(N) yields 0 to N - 1 and the index always stays inside
// the array.
template<typename T, size_t N> const T &pick(QRandomGenerator &random, const T (&items)[N])
{
    return items[random.bounded(quint32(N))];
}

// recipe() turns the draw 0, 1 or 2 into these in this order; each style has its own first line,
// header fields, section heading and end marker.
enum class Style { Mmmmm, Hyphens, Extracted };

QString column(QRandomGenerator &r, const Ingredient &ingredient, bool withNote)
{
    // Amount right-justified to seven, a space, the unit, a space, the name: "1/2" with Sugar
    // gives "    1/2 c  Sugar", so the name starts at column 11, where continuation lines put
    // their hyphen.
    QString line = QString::fromLatin1(pick(r, Amounts)).rightJustified(7) + QLatin1Char(' ') +
                   QString::fromLatin1(ingredient.unit) + QLatin1Char(' ') +
                   QString::fromLatin1(ingredient.name);
    if (withNote)
        line += QLatin1String("; ") + QString::fromLatin1(pick(r, Notes));
    return line;
}

// One column's lines: ingredients, some with a note, some continued.
QStringList columnLines(QRandomGenerator &r, int count, int width)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // About one line in four gets a note, and about one in eight is followed by a continuation
        // line; the draws happen in a fixed order, so a seed fixes the result.
        QString line = column(r, pick(r, Ingredients), r.bounded(4) == 0);
        // Cut to the column width: 72 for a single column, 39 for each of two.
        lines.append(line.left(width));
        if (r.bounded(8) == 0)
            lines.append(QString(11, QLatin1Char(' ')) + QLatin1Char('-') +
                         QString::fromLatin1(pick(r, Continuations)));
    }
    return lines;
}

QStringList ingredientBlock(QRandomGenerator &r, bool twoColumns)
{
    // Between 5 and 18 ingredients.
    const int count = 5 + int(r.bounded(14));
    if (!twoColumns)
        return columnLines(r, count, 72);
    // MealMaster fills the left column first.
    const QStringList left = columnLines(r, (count + 1) / 2, 39);
    const QStringList right = columnLines(r, count / 2, 39);
    QStringList lines;
    // Rows pair the columns by index; value(i) gives an empty string past the end of the shorter
    // list.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = left.value(i);
        const QString rightText = right.value(i);
        // With no right text the left line stands as it is; otherwise the left is padded to 41 so
        // the right column starts at column 41, and a row with only right text starts with 41
        // spaces.
        lines.append(rightText.isEmpty() ? l : l.leftJustified(41) + rightText);
    }
    return lines;
}

QString heading(Style style, const char *name)
{
    const QString word = QString::fromLatin1(name);
    // "MMMMM", 20 hyphens, the word, and hyphens up to a width of 65: "SAUCE" gets 35 after it.
    // The longest section, "DRESSING", keeps both counts positive.
    if (style == Style::Mmmmm)
        return QLatin1String("MMMMM") + QString(20, QLatin1Char('-')) + word +
               QString(40 - word.size(), QLatin1Char('-'));
    // The other styles use 30 hyphens, the word, and hyphens up to 75.
    return QString(30, QLatin1Char('-')) + word + QString(45 - word.size(), QLatin1Char('-'));
}

QStringList directions(QRandomGenerator &r)
{
    QStringList lines;
    // One to four paragraphs, each of two to six sentences.
    const int paragraphs = 1 + int(r.bounded(4));
    for (int p = 0; p < paragraphs; ++p) {
        if (p > 0)
            lines.append(r.bounded(2) ? QStringLiteral(" ") : QString());
        QString paragraph;
        const int sentences = 2 + int(r.bounded(5));
        for (int s = 0; s < sentences; ++s)
            paragraph +=
                (s ? QStringLiteral("  ") : QString()) + QString::fromLatin1(pick(r, Sentences));
        // Wrapped at 72 columns, indented by two.
        while (!paragraph.isEmpty()) {
            // A paragraph of at most 70 characters goes out whole; a longer one is cut at the last
            // space at or before index 70.
            qsizetype cut = paragraph.size() <= 70 ? paragraph.size()
                                                   : paragraph.lastIndexOf(QLatin1Char(' '), 70);
            // lastIndexOf gives -1 when there is no such space and 0 when the only one is at the
            // start; a hard cut at 70 then keeps the loop moving forward.
            if (cut <= 0)
                cut = std::min<qsizetype>(70, paragraph.size());
            // The trimmed piece is at most 70 characters, so with the two-space indent no line
            // passes 72.
            lines.append(QStringLiteral("  ") + paragraph.left(cut).trimmed());
            // Trimming drops the space at the cut; the loop ends when nothing is left.
            paragraph = paragraph.mid(cut).trimmed();
        }
    }
    return lines;
}

QString recipe(QRandomGenerator &r)
{
    // Each of the three styles is equally likely.
    const Style style = Style(r.bounded(3));
    QStringList lines;
    switch (style) {
    case Style::Mmmmm:
        lines << QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05")
              << QStringLiteral(" ");
        break;
    case Style::Hyphens:
        lines << QStringLiteral("---------- Recipe via Meal-Master (tm) v8.05")
              << QStringLiteral(" ");
        break;
    case Style::Extracted:
        lines << QStringLiteral(
                     "------------- Recipe Extracted from Meal-Master (tm) Database --------------")
              << QString();
        break;
    }
    const QString title =
        QStringLiteral("%1 %2 %3")
            .arg(QString::fromLatin1(pick(r, Adjectives)), QString::fromLatin1(pick(r, Mains)),
                 QString::fromLatin1(pick(r, Dishes)));
    QStringList categories;
    const int categoryCount = 1 + int(r.bounded(3));
    for (int i = 0; i < categoryCount; ++i)
        categories.append(QString::fromLatin1(pick(r, Categories)));
    const int serves = 2 + int(r.bounded(10));
    // The extracted style right-aligns its labels, joins categories with spaces and
    // right-justifies servings to two places; the others join with ", " and pick Yield or Servings
    // at random.
    if (style == Style::Extracted) {
        lines << QStringLiteral("     Title: ") + title
              << QStringLiteral("Categories: ") + categories.join(u' ')
              << QStringLiteral("  Servings: %1").arg(serves, 2);
    } else {
        lines << QStringLiteral("      Title: ") + title
              << QStringLiteral(" Categories: ") + categories.join(u", ");
        if (r.bounded(2))
            lines << QStringLiteral("      Yield: %1 servings").arg(serves);
        else
            lines << QStringLiteral("   Servings: %1").arg(serves);
    }
    lines << QStringLiteral(" ");

    // One recipe in three uses two columns; the extra block after a section heading, added in one
    // of four, uses two columns only when the first block does and a second coin flip agrees.
    const bool twoColumns = r.bounded(3) == 0;
    lines << ingredientBlock(r, twoColumns);
    if (r.bounded(4) == 0) {
        lines << heading(style, pick(r, Sections));
        lines << ingredientBlock(r, twoColumns && r.bounded(2));
    }
    lines << QStringLiteral(" ") << directions(r) << QStringLiteral(" ");
    switch (style) {
    case Style::Mmmmm:
        lines << QStringLiteral("MMMMM");
        break;
    case Style::Hyphens:
        lines << QStringLiteral("-----");
        break;
    case Style::Extracted:
        // The extracted style ends with 77 hyphens.
        lines << QString(77, QLatin1Char('-'));
        break;
    }
    // The empty last entry, together with the newline added after the join, leaves a blank line
    // after the end marker, so each recipe ends in "\n\n".
    lines << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    quint32 seed = 1;
    const qsizetype seedAt = arguments.indexOf(QStringLiteral("--seed"));
    // "--seed S" is taken out wherever it stands, so the two remaining positions are N and FILE.
    if (seedAt >= 0 && seedAt + 1 < arguments.size()) {
        seed = arguments.at(seedAt + 1).toUInt();
        arguments.remove(seedAt, 2);
    }
    bool ok = false;
    const int count = arguments.value(0).toInt(&ok);
    if (arguments.size() != 2 || !ok || count < 0) {
        QTextStream(stderr) << "usage: make-mealmaster N FILE [--seed S]" << Qt::endl;
        return 2;
    }
    QFile file(arguments.at(1));
    // Truncate replaces whatever the file held before.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << arguments.at(1) << Qt::endl;
        return 1;
    }
    // One generator, seeded once, is drawn from recipe after recipe, so the same seed always gives
    // the same bytes, and a larger N starts with the same recipes as a smaller one.
    QRandomGenerator random(seed);
    for (int i = 0; i < count; ++i)
        file.write(recipe(random).toLatin1());
    QTextStream(stdout) << "wrote " << count << " recipes (" << file.size() << " bytes) to "
                        << arguments.at(1) << Qt::endl;
    return 0;
}
