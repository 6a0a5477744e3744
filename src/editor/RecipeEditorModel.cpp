// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/RecipeEditorModel.h"

#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/ServiceAddress.h"
#include "units/MJIngredientConverter.h"
#include "units/MJMeasurementController.h"
#include "units/Scaling.h"

#include <cmath>
#include <QPointer>

namespace {
// The tolerance is relative to the larger magnitude, at least 1. For 1000 and 1000.0000005 the
// allowance is 1e-6 and the difference 5e-7, so they count as the same. Below 1 the allowance is a
// flat 1e-9.
bool sameAmount(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Rows are compared in order, one by one. Amounts use the tolerance; unit, name and note must
// match exactly.
bool sameRows(const QList<MJIngredient> &a, const QList<MJIngredient> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameAmount(a[i].amount(), b[i].amount()) || a[i].unit() != b[i].unit() ||
            a[i].name() != b[i].name() || a[i].note() != b[i].note())
            return false;
    }
    return true;
}
} // namespace

// The picture is not part of a snapshot; hasChanges checks pictureChange separately. Rows are
// compared through sameRows, not with ==.
bool RecipeEditorModel::Snapshot::operator==(const Snapshot &o) const
{
    return fields == o.fields && cuisine == o.cuisine && course == o.course &&
           prepUnit == o.prepUnit && cookUnit == o.cookUnit && servingsUnit == o.servingsUnit &&
           servings == o.servings && position == o.position && cooked == o.cooked &&
           dontConvert == o.dontConvert && steps == o.steps && sameRows(baseRows, o.baseRows);
}

// The details model gets the library's cuisine and course controllers. Its second scale hook reads
// the servings unit chosen in m_details itself.
RecipeEditorModel::RecipeEditorModel(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_details({services.defaults, services.center, &services.library.cuisineController(),
                 &services.library.courseController(), services.units},
                {{}, [this] { return m_details.servingsUnit().chosen; }})
{
    // Each edited ingredient is converted with preferences read from the defaults at that moment,
    // so a changed preference applies to the next edit. Without any unit table, the row stays as
    // typed.
    m_ingredients.setConverter([this](const MJIngredient &ingredient) {
        const MJMeasurementController *units =
            m_services.units ? m_services.units : MJMeasurementController::sharedInstance();
        if (!units)
            return ingredient;
        return MJIngredientConverter::convertIngredient(
            ingredient, *units, ConversionPreferences::fromDefaults(m_services.defaults));
    });
    // The delete command's enabled state depends on row counts (ingredients > 0, directions
    // removable), so any insert, removal or reset of either model re-announces the commands.
    for (QAbstractItemModel *model :
         std::initializer_list<QAbstractItemModel *>{&m_ingredients, &m_directions}) {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &RecipeEditorModel::announceCommands);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &RecipeEditorModel::announceCommands);
        connect(model, &QAbstractItemModel::modelReset, this, &RecipeEditorModel::announceCommands);
    }
    // A unit-table refresh updates only the unit completion words; the name words are set in
    // loadRecipe.
    const auto refreshWords = [this] {
        const MJMeasurementController *units =
            m_services.units ? m_services.units : MJMeasurementController::sharedInstance();
        m_ingredients.unitCompletion().setContents(units ? units->measurementUnitKeys()
                                                         : QStringList());
    };
    m_services.center.addObserver(this, Notifications::RefreshUnits,
                                  [refreshWords](const Notification &) { refreshWords(); });
    // The application's add and delete commands, when they name this editor.
    m_services.center.addObserver(this, Notifications::UniversalAdd,
                                  [this](const Notification &) { universalAdd(); });
    m_services.center.addObserver(this, Notifications::UniversalDelete,
                                  [this](const Notification &) { universalDelete(); });
}

RecipeEditorModel::~RecipeEditorModel() = default;

// The relative path is resolved against the base by URL rules, so the base's last path segment is
// replaced unless it ends with a slash.
QUrl RecipeEditorModel::helpPage()
{
    return QUrl(ServiceAddress::base()).resolved(QUrl(QStringLiteral("help/editing.php")));
}

LibraryHooks RecipeEditorModel::libraryHooks(std::function<void()> show,
                                             std::function<void()> close)
{
    // The hooks hold a QPointer, so each becomes a no-op once this model is destroyed, instead of
    // touching freed memory.
    const QPointer<RecipeEditorModel> self(this);
    LibraryHooks hooks;
    // The editor is shown only when loadRecipe accepts the recipe; a refused or null recipe leaves
    // it as it was.
    hooks.editRecipe = [self, show](const MJRecipePtr &recipe, bool isNew) {
        if (self && self->loadRecipe(recipe, isNew)) {
            self->setShown(true);
            show();
        }
    };
    hooks.editedRecipe = [self] { return self ? self->recipe() : MJRecipePtr(); };
    hooks.editedRecipeIsNew = [self] { return self && self->isNew(); };
    hooks.commitEditor = [self, close] {
        if (!self)
            return;
        self->commit();
        self->setShown(false);
        close();
    };
    hooks.clearEditor = [self] {
        if (self)
            self->clear();
    };
    return hooks;
}

bool RecipeEditorModel::loadRecipe(const MJRecipePtr &recipe, bool isNew)
{
    // While the editor is shown with a recipe, a different one is refused so the edits in progress
    // stay. Reloading the same recipe is allowed.
    if (m_shown && m_recipe && recipe != m_recipe)
        return false;
    m_recipe = recipe;
    m_isNew = isNew;
    if (!recipe) {
        clear();
        return false;
    }
    m_changedAtLoading = recipe->isChanged();
    m_yieldAtLoading = recipe->yield();
    m_cooked = recipe->cooked();
    m_dontConvert = recipe->dontConvert();
    m_details.load(recipe);
    // Read after m_details.load has opened the scale control, so it is the stored factor as that
    // control left it. cancel() restores this value.
    m_factorAtLoading = Scaling::storedFactor(recipe->recipeID());
    // The rows at the factor the scale control settled on.
    m_ingredients.setRows(recipe->ingredients());
    m_directions.setSteps(recipe->directions());

    const MJMeasurementController *units =
        m_services.units ? m_services.units : MJMeasurementController::sharedInstance();
    m_ingredients.unitCompletion().setContents(units ? units->measurementUnitKeys()
                                                     : QStringList());
    m_ingredients.nameCompletion().setContents(
        m_services.library.ingredientController().ingredients());
    // Both completions follow the same AUTOCOMPLETE setting; any nonzero value enables them.
    const bool complete = m_services.defaults.integerForKey(QStringLiteral("AUTOCOMPLETE")) != 0;
    m_ingredients.unitCompletion().setEnabled(complete);
    m_ingredients.nameCompletion().setEnabled(complete);

    m_tab = DetailsTab;
    m_selectedRow = -1;
    m_currentStep = 0;
    // The baseline is taken after every model is filled and before any signal, so hasChanges
    // starts false.
    m_loaded = snapshot();
    announceCommands();
    Q_EMIT loaded();
    return true;
}

// The shown rows are passed with the stored factor to unscaledIngredients, so snapshots compare
// the rows that function returns rather than the rows as scaled on screen.
QList<MJIngredient> RecipeEditorModel::baseRows() const
{
    if (!m_recipe)
        return m_ingredients.rows();
    return MJRecipe::unscaledIngredients(m_ingredients.rows(),
                                         Scaling::storedFactor(m_recipe->recipeID()));
}

RecipeEditorModel::Snapshot RecipeEditorModel::snapshot() const
{
    Snapshot s;
    s.fields = m_details.fields();
    s.cuisine = m_details.cuisine().chosen;
    s.course = m_details.course().chosen;
    s.prepUnit = m_details.prepTimeUnit().chosen;
    s.cookUnit = m_details.cookTimeUnit().chosen;
    s.servingsUnit = m_details.servingsUnit().chosen;
    s.servings = m_details.scale().servingsText();
    s.position = m_details.scale().position();
    s.cooked = m_cooked;
    s.dontConvert = m_dontConvert;
    s.baseRows = baseRows();
    s.steps = m_directions.steps();
    return s;
}

// Without a recipe there is nothing to change. Any picture change counts, even setting an image
// equal to the old one.
bool RecipeEditorModel::hasChanges() const
{
    if (!m_recipe)
        return false;
    return m_details.pictureChange() != RecipeDetailsModel::Picture::Unchanged ||
           !(snapshot() == m_loaded);
}

// Cooked first, then the details (which file cuisine and course), directions, texts, dontConvert
// and ingredients. Empty steps are written as they are.
void RecipeEditorModel::commit()
{
    if (!m_recipe)
        return;
    MJRecipe &recipe = *m_recipe;
    recipe.setCooked(m_cooked);
    m_details.commit(m_recipe);
    recipe.setDirections(m_directions.steps());
    recipe.setRecipeDescription(m_details.fields().description);
    recipe.setSource(m_details.fields().source);
    recipe.setDontConvert(m_dontConvert);
    // A row left entirely empty holds no ingredient.
    QList<MJIngredient> rows = m_ingredients.rows();
    // The empty rows are dropped only from the copy written to the recipe; the table keeps them.
    rows.removeIf(&IngredientRowsModel::isEmptyRow);
    recipe.setIngredients(rows);
}

// Only posts SaveRecipe; it does not call commit().
void RecipeEditorModel::save()
{
    if (m_recipe)
        m_services.center.post(Notifications::SaveRecipe);
}

// m_shown is cleared first, because clear() does nothing while shown. A new recipe is deleted from
// the library. For an existing one, a changed stored factor is restored, and ConvertToMetric is
// posted, only when a factor existed at loading.
void RecipeEditorModel::cancel()
{
    const MJRecipePtr recipe = m_recipe;
    const bool isNew = m_isNew;
    m_shown = false;
    if (recipe) {
        const qint64 id = recipe->recipeID();
        if (isNew) {
            clear();
            m_services.library.deleteRecipeForID(id);
            return;
        }
        const std::optional<double> now = Scaling::storedFactor(id);
        if (m_factorAtLoading && now != m_factorAtLoading) {
            Scaling::storeFactor(id, *m_factorAtLoading);
            m_services.center.post(Notifications::ConvertToMetric);
        }
        // Servings the scale control took over from the field go back.
        if (!(recipe->yield() == m_yieldAtLoading)) {
            recipe->setYield(m_yieldAtLoading);
            recipe->setChanged(m_changedAtLoading);
        }
    }
    clear();
}

void RecipeEditorModel::clear()
{
    // While shown, the editor keeps its contents.
    if (m_shown)
        return;
    m_details.clear();
    m_ingredients.setRows({});
    m_directions.setSteps({});
    m_recipe.reset();
    m_isNew = false;
    m_cooked = false;
    m_dontConvert = false;
    m_tab = DetailsTab;
    m_loaded = {};
    m_services.center.post(Notifications::DisableUniversalAdd);
    m_services.center.post(Notifications::DisableUniversalDelete);
    // Resetting the announced commands to their defaults makes the next announceCommands post
    // afresh instead of matching stale state.
    m_announcedAdd = {};
    m_announcedDelete = {};
    Q_EMIT commandsChanged();
    Q_EMIT cleared();
}

void RecipeEditorModel::moveScaleTo(int position)
{
    if (!m_recipe)
        return;
    const qint64 id = m_recipe->recipeID();
    // Trailing blank rows are dropped first, so they are not carried through unscaling and
    // rescaling.
    m_ingredients.removeTrailingEmptyRows();
    const std::optional<double> before = Scaling::storedFactor(id);
    const QList<MJIngredient> base = MJRecipe::unscaledIngredients(m_ingredients.rows(), before);
    m_details.scale().moveTo(position);
    const std::optional<double> after = Scaling::storedFactor(id);
    // Rows are rebuilt from the base taken at the old factor only when the stored factor actually
    // changed. A move that leaves the factor alone keeps the rows, and any edits in them, as they
    // are.
    if (after != before)
        m_ingredients.setRows(MJRecipe::scaledIngredients(base, after));
    Q_EMIT scaleChanged();
}

bool RecipeEditorModel::hasPrevious() const
{
    // Navigation needs a loaded recipe that is not new and a has callback; the callback gets the
    // recipe's ID and -1 or 1.
    return m_recipe && !m_isNew && m_navigation.has && m_navigation.has(m_recipe->recipeID(), -1);
}

bool RecipeEditorModel::hasNext() const
{
    return m_recipe && !m_isNew && m_navigation.has && m_navigation.has(m_recipe->recipeID(), 1);
}

bool RecipeEditorModel::previous()
{
    return step(-1);
}

bool RecipeEditorModel::next()
{
    return step(1);
}

bool RecipeEditorModel::step(int direction)
{
    if (!(direction < 0 ? hasPrevious() : hasNext()) || !m_navigation.select) {
        mjLog(direction < 0 ? QStringLiteral("There is no previous recipe.")
                            : QStringLiteral("There is no next recipe."));
        return false;
    }
    const MJRecipePtr current = m_recipe;
    // What was edited is kept: committed and written, as a save would.
    if (hasChanges()) {
        commit();
        m_services.library.saveRecipe(current);
    }
    const MJRecipePtr neighbour = m_navigation.select(current->recipeID(), direction);
    if (!neighbour)
        return false;
    // m_shown is lowered around clear() and loadRecipe(), which both hold back while shown, then
    // restored, so the editor stays open on the neighbour.
    const bool shown = m_shown;
    m_shown = false;
    clear();
    loadRecipe(neighbour, false);
    m_shown = shown;
    return true;
}

void RecipeEditorModel::setCurrentTab(Tab tab)
{
    m_tab = tab;
    announceCommands();
}

RecipeEditorModel::Command RecipeEditorModel::addCommand() const
{
    // The details tab and an empty editor give an empty, disabled command. Add is always enabled
    // on the ingredients and directions tabs.
    if (!m_recipe)
        return {};
    if (m_tab == IngredientsTab)
        return {tr("Add Ingredient"), true, IngredientsTag};
    if (m_tab == DirectionsTab)
        return {tr("Add Direction"), true, DirectionsTag};
    return {};
}

RecipeEditorModel::Command RecipeEditorModel::deleteCommand() const
{
    if (!m_recipe)
        return {};
    if (m_tab == IngredientsTab)
        return {tr("Delete Ingredient"), m_ingredients.rowCount() > 0, IngredientsTag};
    if (m_tab == DirectionsTab)
        return {tr("Delete Direction"), m_directions.canRemove(), DirectionsTag};
    return {};
}

void RecipeEditorModel::announceCommands()
{
    using namespace Notifications;
    const Command add = addCommand();
    const Command remove = deleteCommand();
    // Nothing is posted when both commands equal the last ones announced, so repeated row signals
    // do not flood the notification center.
    if (add == m_announcedAdd && remove == m_announcedDelete)
        return;
    NotificationCenter &center = m_services.center;
    // A rename is posted only for a non-empty title; the enable notification carries the tag
    // naming the tab.
    if (!add.title.isEmpty())
        center.post(RenameUniversalAdd, add.title);
    if (add.enabled)
        center.post(EnableUniversalAdd, add.tag);
    else
        center.post(DisableUniversalAdd);
    if (!remove.title.isEmpty())
        center.post(RenameUniversalDelete, remove.title);
    if (remove.enabled)
        center.post(EnableUniversalDelete, remove.tag);
    else
        center.post(DisableUniversalDelete);
    m_announcedAdd = add;
    m_announcedDelete = remove;
    Q_EMIT commandsChanged();
}

void RecipeEditorModel::universalAdd()
{
    if (!m_recipe)
        return;
    // The new ingredient row becomes the selected one, so a following delete removes it.
    if (m_tab == IngredientsTab) {
        const int row = m_ingredients.addRow();
        m_selectedRow = row;
        Q_EMIT ingredientRowAdded(row);
    } else if (m_tab == DirectionsTab) {
        addStep();
    }
}

void RecipeEditorModel::universalDelete()
{
    if (!m_recipe)
        return;
    if (m_tab == IngredientsTab) {
        if (m_selectedRow >= 0 && m_selectedRow < m_ingredients.rowCount())
            m_ingredients.removeRows(m_selectedRow, 1);
        // The selection is clamped to the last row: with 3 rows, deleting row 2 leaves 2 rows and
        // selects row 1. Deleting the only row leaves -1.
        m_selectedRow = qMin(m_selectedRow, m_ingredients.rowCount() - 1);
    } else if (m_tab == DirectionsTab) {
        removeStep(m_currentStep);
    }
}

void RecipeEditorModel::addStep(int after)
{
    // With the default -1 the step is appended. The new row becomes current, so a following delete
    // removes it.
    const int row = m_directions.addStep(after);
    m_currentStep = row;
    Q_EMIT stepFocusRequested(row);
}

void RecipeEditorModel::removeStep(int row)
{
    const int next = m_directions.removeStep(row);
    // -1 means nothing was removed (the only step stays), so focus and the current step do not
    // move.
    if (next < 0)
        return;
    m_currentStep = next;
    Q_EMIT stepFocusRequested(next);
}
