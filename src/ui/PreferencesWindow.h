// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QDialog>

class Defaults;
class GeneralPreferencesPane;
class MJCategoryPreferences;
class MJCourseController;
class MJCoursePreferences;
class MJCuisineController;
class MJMeasurementController;
class NameListPreferencesPane;
class NotificationCenter;
class QActionGroup;
class QStackedWidget;
class QToolBar;
class UnitPreferencesPane;

// The preferences window: four panes chosen from its toolbar (General,
// Units, Cuisine, Courses), each with the window's title naming it. Made
// hidden with the main window, so that the recipe editor's requests for a
// new cuisine or course find its lists.
class PreferencesWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Pane { General, Units, Cuisine, Courses };
    struct Services
    {
        Defaults &defaults;
        NotificationCenter &center;
        // None: the Units pane has nothing to show.
        MJMeasurementController *units = nullptr;
        MJCuisineController &cuisines;
        MJCourseController &courses;
        // Saves the recipes a rename or removal changed.
        std::function<void()> saveChangedRecipes;
    };
    PreferencesWindow(const Services &services, QWidget *parent = nullptr);
    ~PreferencesWindow() override;

    // Shows the window with the pane, in front.
    void display(Pane pane);
    void showPane(Pane pane);
    Pane pane() const;

    QToolBar *toolBar() const { return m_toolBar; }
    GeneralPreferencesPane *generalPane() const { return m_general; }
    UnitPreferencesPane *unitsPane() const { return m_units; }
    NameListPreferencesPane *cuisinePane() const { return m_cuisine; }
    NameListPreferencesPane *coursesPane() const { return m_courses; }

    static QString title(Pane pane);

private:
    void addPaneAction(Pane pane, const QString &text, const QString &name);

    MJCategoryPreferences *m_cuisineNames;
    MJCoursePreferences *m_courseNames;
    QToolBar *m_toolBar;
    QActionGroup *m_paneActions;
    QStackedWidget *m_stack;
    GeneralPreferencesPane *m_general;
    UnitPreferencesPane *m_units = nullptr;
    NameListPreferencesPane *m_cuisine;
    NameListPreferencesPane *m_courses;
};
