// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class ChoiceList;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class RecipeEditorModel;
class RecipeEditorPicture;

// The editor's details tab (picture, name, subtitle, cuisine, course, times,
// servings and the scale) and its extended details tab (description and
// source), bound to the editor's model.
class RecipeEditorDetails : public QWidget
{
    Q_OBJECT
public:
    RecipeEditorDetails(RecipeEditorModel &model, QWidget *parent = nullptr);

    // The second tab's page.
    QWidget *extendedPage() const { return m_extended; }
    QLineEdit *nameField() const { return m_name; }

    // Shows what the model holds.
    void load();

private:
    QWidget *buildScale();
    void bindMenu(QComboBox *box, const std::function<const ChoiceList &()> &list,
                  const std::function<void(const QString &)> &choose,
                  const std::function<bool(const QString &)> &add, const QString &addPrompt);
    void fillMenus();
    void showScale();

    RecipeEditorModel &m_model;
    bool m_loading = false;
    RecipeEditorPicture *m_picture;
    QLineEdit *m_name;
    QLineEdit *m_subtitle;
    QComboBox *m_cuisine;
    QComboBox *m_course;
    QLineEdit *m_prepTime;
    QComboBox *m_prepUnit;
    QLineEdit *m_cookTime;
    QComboBox *m_cookUnit;
    QLineEdit *m_servings;
    QComboBox *m_servingsUnit;
    QSlider *m_scale = nullptr;
    QLabel *m_scaleValue = nullptr;
    QLabel *m_scaleNote = nullptr;
    QWidget *m_extended;
    QPlainTextEdit *m_description;
    QLineEdit *m_source;
    // Each menu's refill, run on load and when the model's choices change.
    QList<std::function<void()>> m_menuFills;
};
