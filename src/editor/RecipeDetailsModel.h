// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/ChoiceList.h"
#include "library/MJRecipe.h"
#include "units/ScaleControl.h"

#include <QImage>
#include <QObject>

class Defaults;
class MJCourseController;
class MJCuisineController;
class MJMeasurementController;
class NotificationCenter;

// The texts of the editor's details and extended details tabs.
struct RecipeDetailsFields
{
    QString name;
    QString subtitle;
    QString prepTime;
    QString cookTime;
    QString description;
    QString source;
    friend bool operator==(const RecipeDetailsFields &, const RecipeDetailsFields &) = default;
};

// The recipe editor's details and extended details: the picture, the texts,
// the cuisine, course, time-unit and servings-unit menus, and the scale
// control. Loads them from a recipe and writes them back. The cuisine and
// course menus offer the names of the settings "CATEGORIES" and "COURSES"
// together with those the library's recipes use.
class RecipeDetailsModel : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        Defaults &defaults;
        NotificationCenter &center;
        MJCuisineController *cuisines = nullptr;
        MJCourseController *courses = nullptr;
        // The unit table of the servings-unit menu (none: the shared one).
        MJMeasurementController *units = nullptr;
    };
    enum class Picture { Unchanged, Set, Removed };

    RecipeDetailsModel(const Services &services, ScaleControl::Hooks scaleHooks,
                       QObject *parent = nullptr);

    void load(const MJRecipePtr &recipe);
    // Copies the fields into the recipe and files it under the chosen cuisine
    // (its only category) and course.
    void commit(const MJRecipePtr &recipe);
    void clear();

    RecipeDetailsFields &fields() { return m_fields; }
    const RecipeDetailsFields &fields() const { return m_fields; }

    QImage image() const { return m_image; }
    Picture pictureChange() const { return m_picture; }
    // A null image removes the picture.
    void setImage(const QImage &image);

    const ChoiceList &cuisine() const { return m_cuisine; }
    const ChoiceList &course() const { return m_course; }
    const ChoiceList &prepTimeUnit() const { return m_prepUnit; }
    const ChoiceList &cookTimeUnit() const { return m_cookUnit; }
    const ChoiceList &servingsUnit() const { return m_servingsUnit; }
    void chooseCuisine(const QString &title) { m_cuisine.choose(title); }
    void chooseCourse(const QString &title) { m_course.choose(title); }
    void choosePrepTimeUnit(const QString &title) { m_prepUnit.choose(title); }
    void chooseCookTimeUnit(const QString &title) { m_cookUnit.choose(title); }
    void chooseServingsUnit(const QString &title) { m_servingsUnit.choose(title); }
    // A new name the user gave: added to the settings' list (sorted) and
    // chosen. Empty names and the menus' own titles are refused (false).
    bool addCuisine(const QString &name);
    bool addCourse(const QString &name);
    // A servings unit for this recipe (the unit table is left alone).
    bool addServingsUnit(const QString &name);

    ScaleControl &scale() { return m_scale; }
    const ScaleControl &scale() const { return m_scale; }

    // The menus' titles.
    static QString selectCuisine();
    static QString selectCourse();
    static QString selectUnit();
    static QString addCuisineTitle();
    static QString addCourseTitle();
    static QString addUnitTitle();
    // The cuisine of a recipe without one.
    static QString unfiled();

Q_SIGNALS:
    // The menus' entries or choices changed (a refresh from the preferences).
    void choicesChanged();

private:
    void observeNotifications();
    QStringList cuisineEntries() const;
    QStringList courseEntries() const;
    QStringList servingsUnitEntries() const;
    bool addToSetting(const QString &key, const QString &name, const QStringList &refused);

    Services m_services;
    RecipeDetailsFields m_fields;
    QImage m_image;
    Picture m_picture = Picture::Unchanged;
    ChoiceList m_cuisine;
    ChoiceList m_course;
    ChoiceList m_prepUnit;
    ChoiceList m_cookUnit;
    ChoiceList m_servingsUnit;
    ScaleControl m_scale;
    bool m_loaded = false;
};
