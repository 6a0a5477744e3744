// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecipeDetailsModel.h"

#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "support/ListHelpers.h"
#include "units/MJMeasurementController.h"
#include "units/MJUnitMenuController.h"

namespace {
// Keys into Defaults. The cuisine menu's names live under CATEGORIES.
const QString CategoriesKey = QStringLiteral("CATEGORIES");
const QString CoursesKey = QStringLiteral("COURSES");
const QString TimeUnitsKey = QStringLiteral("TIMEUNITS");

// The setting's names and the index's, once each, sorted.
QStringList merged(QStringList names, const QStringList &more)
{
    // Only names from more are checked against the list; the setting's own entries are taken as
    // they stand, and empty names from more are dropped.
    for (const QString &name : more) {
        if (!name.isEmpty() && !Lists::containsStringEqualTo(names, name))
            names.append(name);
    }
    Lists::sortMutableArray(names);
    return names;
}
} // namespace

// Sets the prompt of all five menus, then registers the notification observers, which refill and
// choose in those same menus.
RecipeDetailsModel::RecipeDetailsModel(const Services &services, ScaleControl::Hooks scaleHooks,
                                       QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_scale(services.center, std::move(scaleHooks))
{
    m_cuisine.prompt = selectCuisine();
    m_course.prompt = selectCourse();
    m_prepUnit.prompt = selectUnit();
    m_cookUnit.prompt = selectUnit();
    m_servingsUnit.prompt = selectUnit();
    observeNotifications();
}

// The menu titles go through tr(), so they follow the interface language. The add methods refuse
// input equal to these titles, so a typed title never becomes an entry.
QString RecipeDetailsModel::selectCuisine()
{
    return tr("Select Cuisine");
}
QString RecipeDetailsModel::selectCourse()
{
    return tr("Select Course");
}
QString RecipeDetailsModel::selectUnit()
{
    return tr("Select Unit");
}
QString RecipeDetailsModel::addCuisineTitle()
{
    return tr("Add Cuisine…");
}
QString RecipeDetailsModel::addCourseTitle()
{
    return tr("Add Course…");
}
QString RecipeDetailsModel::addUnitTitle()
{
    return tr("Add Unit…");
}
QString RecipeDetailsModel::unfiled()
{
    return tr("Unfiled");
}

// Refresh notifications rebuild a menu's entries whether or not a recipe is loaded. Select
// notifications act only after load() has set m_loaded, and they signal only when choose() reports
// a match.
void RecipeDetailsModel::observeNotifications()
{
    using namespace Notifications;
    NotificationCenter &center = m_services.center;
    const auto refresh = [this](ChoiceList &list, QStringList entries) {
        list.setEntries(entries);
        Q_EMIT choicesChanged();
    };
    center.addObserver(this, RefreshCategories, [this, refresh](const Notification &) {
        refresh(m_cuisine, cuisineEntries());
    });
    center.addObserver(this, RefreshCourses, [this, refresh](const Notification &) {
        refresh(m_course, courseEntries());
    });
    center.addObserver(this, RefreshUnits, [this, refresh](const Notification &) {
        QStringList entries = servingsUnitEntries();
        // A unit the table no longer lists, for example one removed in the preferences, stays in
        // the menu while the recipe has it chosen.
        if (m_servingsUnit.hasChoice() && !entries.contains(m_servingsUnit.chosen))
            entries.append(m_servingsUnit.chosen); // the recipe's own unit stays
        refresh(m_servingsUnit, entries);
    });
    const auto select = [this](ChoiceList &list, const Notification &n) {
        if (m_loaded && list.choose(n.object.toString()))
            Q_EMIT choicesChanged();
    };
    center.addObserver(this, EditRecipeSelectCuisine,
                       [this, select](const Notification &n) { select(m_cuisine, n); });
    center.addObserver(this, EditRecipeSelectCourse,
                       [this, select](const Notification &n) { select(m_course, n); });
    center.addObserver(this, EditRecipeSelectYieldUnit,
                       [this, select](const Notification &n) { select(m_servingsUnit, n); });
}

// Without a cuisine controller, only the setting's names are offered.
QStringList RecipeDetailsModel::cuisineEntries() const
{
    return merged(m_services.defaults.stringListForKey(CategoriesKey),
                  m_services.cuisines ? m_services.cuisines->cuisines() : QStringList());
}

QStringList RecipeDetailsModel::courseEntries() const
{
    return merged(m_services.defaults.stringListForKey(CoursesKey),
                  m_services.courses ? m_services.courses->courses() : QStringList());
}

// An explicit unit table wins, then the shared one. With neither, the servings menu is empty.
QStringList RecipeDetailsModel::servingsUnitEntries() const
{
    const MJMeasurementController *units =
        m_services.units ? m_services.units : MJMeasurementController::sharedInstance();
    return units ? MJUnitMenuController::refreshUnitMenu(*units).entries : QStringList();
}

// Returns true also when the name is already in the setting; only a new name is written, and then
// the whole list is stored sorted. False only for empty names and the refused titles.
bool RecipeDetailsModel::addToSetting(const QString &key, const QString &name,
                                      const QStringList &refused)
{
    if (name.isEmpty() || refused.contains(name))
        return false;
    QStringList names = m_services.defaults.stringListForKey(key);
    if (!Lists::containsStringEqualTo(names, name)) {
        names.append(name);
        Lists::sortMutableArray(names);
        m_services.defaults.setValue(key, names);
    }
    return true;
}

// The name is trimmed first, so "  Thai " is stored and chosen as "Thai". Entries are rebuilt from
// the updated setting before the choice is made.
bool RecipeDetailsModel::addCuisine(const QString &name)
{
    const QString cuisine = name.trimmed();
    if (!addToSetting(CategoriesKey, cuisine, {selectCuisine(), addCuisineTitle()}))
        return false;
    m_cuisine.setEntries(cuisineEntries());
    m_cuisine.chooseAdding(cuisine);
    Q_EMIT choicesChanged();
    return true;
}

bool RecipeDetailsModel::addCourse(const QString &name)
{
    const QString course = name.trimmed();
    if (!addToSetting(CoursesKey, course, {selectCourse(), addCourseTitle()}))
        return false;
    m_course.setEntries(courseEntries());
    m_course.chooseAdding(course);
    Q_EMIT choicesChanged();
    return true;
}

// Unlike cuisine and course, nothing is written to a setting. The unit exists only in this menu,
// for this recipe.
bool RecipeDetailsModel::addServingsUnit(const QString &name)
{
    const QString unit = name.trimmed();
    if (unit.isEmpty() || unit == selectUnit() || unit == addUnitTitle())
        return false;
    m_servingsUnit.chooseAdding(unit);
    Q_EMIT choicesChanged();
    return true;
}

// m_picture records what commit() must do. A null image marks a removal even when the recipe has
// no picture; commit() checks hasImage before clearing.
void RecipeDetailsModel::setImage(const QImage &image)
{
    m_image = image;
    m_picture = image.isNull() ? Picture::Removed : Picture::Set;
}

void RecipeDetailsModel::load(const MJRecipePtr &recipe)
{
    // Clearing first means a null recipe leaves every menu empty and m_loaded false, so select
    // notifications are ignored.
    clear();
    if (!recipe)
        return;
    m_loaded = true;
    m_image = recipe->image();
    m_fields = {recipe->name(),          recipe->subtitle(),          recipe->prepTime().time,
                recipe->cookTime().time, recipe->recipeDescription(), recipe->source()};

    QStringList categories = recipe->categories();
    // A recipe without categories shows "Unfiled", and that name is added to the CATEGORIES
    // setting. Only the first category is offered for the menu.
    if (categories.isEmpty())
        categories = {unfiled()};
    addToSetting(CategoriesKey, categories.first(), {selectCuisine(), addCuisineTitle()});
    m_cuisine.setEntries(cuisineEntries());
    m_cuisine.chooseAdding(categories.first());

    // An empty course is refused by addToSetting, so nothing reaches the setting; it is still
    // passed to chooseAdding.
    addToSetting(CoursesKey, recipe->course(), {selectCourse(), addCourseTitle()});
    m_course.setEntries(courseEntries());
    m_course.chooseAdding(recipe->course());

    // A unit the menus do not offer is added, so saving never loses it.
    const QStringList timeUnits = m_services.defaults.stringListForKey(TimeUnitsKey);
    m_prepUnit.setEntries(timeUnits);
    m_prepUnit.chooseAdding(recipe->prepTime().unit);
    m_cookUnit.setEntries(timeUnits);
    m_cookUnit.chooseAdding(recipe->cookTime().unit);
    m_servingsUnit.setEntries(servingsUnitEntries());
    m_servingsUnit.chooseAdding(recipe->yield().unit());

    // The scale control is opened after the servings unit is chosen, so a hook reading that choice
    // sees this recipe's unit.
    m_scale.open(recipe);
    Q_EMIT choicesChanged();
}

void RecipeDetailsModel::commit(const MJRecipePtr &recipe)
{
    if (!recipe)
        return;
    // The picture is written only when it changed. A removal clears the image only if the recipe
    // has one, so an absent picture is left untouched.
    if (m_picture == Picture::Set)
        recipe->setImage(m_image);
    else if (m_picture == Picture::Removed && recipe->hasImage())
        recipe->setImage(QImage());
    recipe->setName(m_fields.name);
    recipe->setSubtitle(m_fields.subtitle);
    // A recipe saved from the editor has exactly the one cuisine chosen.
    const QString cuisine = m_cuisine.hasChoice() ? m_cuisine.chosen : unfiled();
    // With a controller, filing goes through syncRecipe. Without one, the setter runs only when
    // the value differs, so an unchanged recipe is not touched.
    if (m_services.cuisines)
        m_services.cuisines->syncRecipe(recipe, {cuisine});
    else if (recipe->categories() != QStringList{cuisine})
        recipe->setCategories({cuisine});
    const QString course = m_course.chosen;
    if (m_services.courses)
        m_services.courses->syncRecipe(recipe, course);
    else if (recipe->course() != course)
        recipe->setCourse(course);
    recipe->setPrepTime({m_fields.prepTime, m_prepUnit.chosen});
    recipe->setCookTime({m_fields.cookTime, m_cookUnit.chosen});
    // The servings come from the scale control's servingsToStore, paired with the chosen unit.
    recipe->setYield(MJYield::yieldWithAmount(m_scale.servingsToStore(), m_servingsUnit.chosen));
}

void RecipeDetailsModel::clear()
{
    m_loaded = false;
    m_fields = {};
    m_image = QImage();
    m_picture = Picture::Unchanged;
    // Only entries and choices are cleared; the prompts set in the constructor stay. The scale
    // control is then detached with nullptr.
    for (ChoiceList *list : {&m_cuisine, &m_course, &m_prepUnit, &m_cookUnit, &m_servingsUnit}) {
        list->entries.clear();
        list->chosen.clear();
    }
    m_scale.open(nullptr);
}
