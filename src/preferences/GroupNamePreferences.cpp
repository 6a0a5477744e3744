// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/GroupNamePreferences.h"

#include "library/MJCourseController.h"
#include "library/MJCuisineController.h"
#include "platform/Defaults.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "support/ListHelpers.h"

GroupNamePreferences::GroupNamePreferences(Family family, const Services &services, QObject *parent)
    : QAbstractListModel(parent)
    , m_family(std::move(family))
    , m_services(services)
{
    // Rows are filled before the observers are added, so the first notification finds a populated
    // model.
    reload();
    m_services.center.addObserver(this, m_family.refreshPreferencesNotification,
                                  [this](const Notification &) { reload(); });
    m_services.center.addObserver(this, m_family.addFromEditorNotification,
                                  [this](const Notification &) {
                                      // Marks that the next successful rename should be sent on to
                                      // the recipe editor.
                                      m_editorRequested = true;
                                      add();
                                  });
}

GroupNamePreferences::~GroupNamePreferences()
{
    // Without this, later notifications would call the lambdas on a destroyed object.
    m_services.center.removeObserver(this);
}

int GroupNamePreferences::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant GroupNamePreferences::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_names.at(index.row());
    return {};
}

Qt::ItemFlags GroupNamePreferences::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool GroupNamePreferences::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // Only Refused fails the edit; an unchanged name or a stale row still counts as accepted.
    return rename(index.row(), value.toString()) != Rename::Refused;
}

void GroupNamePreferences::reload()
{
    // Names stored in defaults are added to the family before the rows are built. A reload also
    // drops any pending editor request.
    for (const QString &name : m_services.defaults.stringListForKey(m_family.defaultsKey))
        m_family.addName(name);
    show(m_family.names());
    m_editorRequested = false;
}

int GroupNamePreferences::add()
{
    // The placeholder is added only once, so a second add reopens the editor on the existing
    // placeholder row.
    if (!m_names.contains(m_family.placeholder))
        m_family.addName(m_family.placeholder);
    show(m_family.names());
    const int row = int(m_names.indexOf(m_family.placeholder));
    Q_EMIT editRequested(row);
    return row;
}

GroupNamePreferences::Rename GroupNamePreferences::rename(int row, const QString &typed)
{
    // A row outside the list counts as Unchanged, not Refused, so no refusal message is shown.
    if (row < 0 || row >= m_names.size())
        return Rename::Unchanged;
    const QString oldName = m_names.at(row);
    // Gone from the index meanwhile (a recipe re-filed): nothing to rename.
    if (!m_family.names().contains(oldName)) {
        show(m_family.names());
        return Rename::Unchanged;
    }
    // The indexes keep names trimmed; compared as they will be stored.
    const QString newName = typed.trimmed();
    if (newName == oldName)
        return Rename::Unchanged;
    // An empty name would take the name off every recipe: removing is the
    // remove button's job, asked for on purpose.
    const QString refusal = newName.isEmpty() ? m_family.emptyMessage
                            : Lists::containsStringEqualTo(m_names, newName)
                                ? m_family.takenMessage(newName)
                                : QString();
    // After a refusal the editor reopens on the same row so another name can be typed; nothing is
    // stored.
    if (!refusal.isEmpty()) {
        Q_EMIT refused(refusal);
        Q_EMIT editRequested(row);
        return Rename::Refused;
    }
    // The family is renamed before show() because show() reads the new names. The selection comes
    // after show(), since only then does the new name have a row.
    m_family.renameName(oldName, newName);
    writeDefaults();
    changedRecipes();
    show(m_family.names());
    Q_EMIT selectRequested(int(m_names.indexOf(newName)));
    if (m_editorRequested) {
        // Chosen once: a later rename is not the editor's business.
        m_editorRequested = false;
        m_services.center.post(m_family.selectInEditorNotification, newName);
    }
    // The outline reloads after every rename, whatever reloadOutlineOnWrite says.
    m_services.center.post(Notifications::ReloadOutline);
    return Rename::Renamed;
}

bool GroupNamePreferences::remove(int row)
{
    if (row < 0 || row >= m_names.size())
        return false;
    const QString name = m_names.at(row);
    // Only a family with a non-empty kept name protects a row; for cuisines that name is empty.
    if (!m_family.keptName.isEmpty() && name == m_family.keptName) {
        Q_EMIT refused(m_family.keptMessage);
        return false;
    }
    m_family.removeName(name);
    show(m_family.names());
    writeDefaults();
    changedRecipes();
    return true;
}

void GroupNamePreferences::writeDefaults()
{
    // The placeholder is a row to type over, not a name the user chose.
    QStringList names = m_family.names();
    // The placeholder is removed from the stored list, so an unnamed row is never saved.
    names.removeAll(m_family.placeholder);
    m_services.defaults.setValue(m_family.defaultsKey, names);
    m_services.center.post(m_family.refreshNotification);
    if (m_family.reloadOutlineOnWrite)
        m_services.center.post(Notifications::ReloadOutline);
}

void GroupNamePreferences::changedRecipes()
{
    // The function is optional, and an empty one is skipped.
    if (m_services.saveChangedRecipes)
        m_services.saveChangedRecipes();
}

// Brings the rows to the new names by removing and inserting rows, never by
// a reset: a rename is committed from inside the row's editor, which a
// reset would pull away. Both lists are in the index's order.
void GroupNamePreferences::show(const QStringList &names)
{
    // Removing from the end keeps the indexes of rows not yet visited valid. Example: rows [A, B,
    // C] with names [A, D, C] drop B to give [A, C]; then row 1, C, differs from D, so D is
    // inserted and the rows become [A, D, C].
    for (int row = int(m_names.size()) - 1; row >= 0; --row) {
        if (names.contains(m_names.at(row)))
            continue;
        beginRemoveRows({}, row, row);
        m_names.removeAt(row);
        endRemoveRows();
    }
    for (int row = 0; row < names.size(); ++row) {
        if (row < m_names.size() && m_names.at(row) == names.at(row))
            continue;
        beginInsertRows({}, row, row);
        m_names.insert(row, names.at(row));
        endInsertRows();
    }
}

// Cuisines have no kept name, so any of them can be removed, and writing the list does not reload
// the outline.
MJCategoryPreferences::MJCategoryPreferences(const Services &services,
                                             MJCuisineController &cuisines, QObject *parent)
    : GroupNamePreferences(
          Family{MJCuisineController::newCuisinePlaceholder(), QStringLiteral("CATEGORIES"),
                 Notifications::RefreshCategoryPreferences, Notifications::AddPrefCategory,
                 Notifications::EditRecipeSelectCuisine, Notifications::RefreshCategories, false,
                 QString(), [&cuisines] { return cuisines.cuisines(); },
                 [&cuisines](const QString &name) { cuisines.addCuisine(name); },
                 [&cuisines](const QString &from, const QString &to) {
                     cuisines.renameCuisine(from, to);
                 },
                 [&cuisines](const QString &name) { cuisines.removeCuisine(name); },
                 [](const QString &name) {
                     return tr("There is already a cuisine named “%1”.").arg(name);
                 },
                 tr("A cuisine needs a name. To take it off every recipe, remove it."), QString()},
          services, parent)
{
}

// Courses keep noCourse(), which remove() refuses, and each write of the list also reloads the
// outline.
MJCoursePreferences::MJCoursePreferences(const Services &services, MJCourseController &courses,
                                         QObject *parent)
    : GroupNamePreferences(
          Family{MJCourseController::newCoursePlaceholder(), QStringLiteral("COURSES"),
                 Notifications::RefreshCoursesPreferences, Notifications::AddPrefCourse,
                 Notifications::EditRecipeSelectCourse, Notifications::RefreshCourses, true,
                 MJCourseController::noCourse(), [&courses] { return courses.courses(); },
                 [&courses](const QString &name) { courses.addCourse(name); },
                 [&courses](const QString &from, const QString &to) {
                     courses.renameCourse(from, to);
                 },
                 [&courses](const QString &name) { courses.removeCourse(name); },
                 [](const QString &name) {
                     return tr("There is already a course named “%1”.").arg(name);
                 },
                 tr("A course needs a name. To move its recipes to “N/A”, remove it."),
                 tr("“N/A” is the course of recipes that have none; it cannot be removed.")},
          services, parent)
{
}
