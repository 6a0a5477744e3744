// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QAbstractListModel>
#include <QStringList>

class Defaults;
class NotificationCenter;

// The list behind the cuisine and course panes: the index's sorted names,
// where a name is added, renamed across every recipe or removed. The names
// of the settings' list ("CATEGORIES", "COURSES") join the index when the
// list is loaded, and the settings follow every rename and removal so that
// the recipe editor offers what the pane shows.
//
// A name typed over another is committed through setData(); a refusal keeps
// the old name, beeps and says why (refused), and asks for the row to be
// edited again.
class GroupNamePreferences : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Services
    {
        Defaults &defaults;
        NotificationCenter &center;
        // Saves the recipes a rename or removal changed (none: the library's
        // next save does).
        std::function<void()> saveChangedRecipes;
    };
    enum class Rename { Unchanged, Renamed, Refused };

    ~GroupNamePreferences() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    QStringList names() const { return m_names; }
    // Adds the settings' names to the index again and shows the index's
    // names; a pending request of the editor is forgotten.
    void reload();
    // Shows the index's names as they are now (recipes filed since).
    void refresh() { show(m_family.names()); }
    // The placeholder ("New Cuisine"), added when the list lacks it; its row
    // is asked to be edited. Returns the row.
    int add();
    Rename rename(int row, const QString &newName);
    // False when nothing was removed (no such row, or a name that stays).
    bool remove(int row);
    bool canRemove() const { return !m_names.isEmpty(); }
    // The recipe editor asked for a new name; the rename that follows is
    // chosen in the editor.
    bool editorRequested() const { return m_editorRequested; }

Q_SIGNALS:
    void editRequested(int row);
    // The row to select after a rename.
    void selectRequested(int row);
    // A name was refused: the pane beeps and shows the message.
    void refused(const QString &message);

protected:
    // What sets the cuisine and the course lists apart.
    struct Family
    {
        QString placeholder;
        QString defaultsKey;
        QString refreshPreferencesNotification;
        QString addFromEditorNotification;
        QString selectInEditorNotification;
        QString refreshNotification;
        // The course list also reloads the source list when it is written.
        bool reloadOutlineOnWrite = false;
        // A name that is never removed ("N/A" for courses); empty for none.
        QString keptName;
        std::function<QStringList()> names;
        std::function<void(const QString &)> addName;
        std::function<void(const QString &, const QString &)> renameName;
        std::function<void(const QString &)> removeName;
        // Messages: the name taken, an empty name, the kept name.
        std::function<QString(const QString &)> takenMessage;
        QString emptyMessage;
        QString keptMessage;
    };
    GroupNamePreferences(Family family, const Services &services, QObject *parent);

private:
    void show(const QStringList &names);
    void writeDefaults();
    void changedRecipes();

    Family m_family;
    Services m_services;
    QStringList m_names;
    bool m_editorRequested = false;
};

// The cuisine pane's list over the library's cuisine index.
class MJCuisineController;
class MJCategoryPreferences : public GroupNamePreferences
{
    Q_OBJECT
public:
    MJCategoryPreferences(const Services &services, MJCuisineController &cuisines,
                          QObject *parent = nullptr);
};

// The course pane's list over the library's course index.
class MJCourseController;
class MJCoursePreferences : public GroupNamePreferences
{
    Q_OBJECT
public:
    MJCoursePreferences(const Services &services, MJCourseController &courses,
                        QObject *parent = nullptr);
};
