// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PreferencesWindow.h"

#include "preferences/GroupNamePreferences.h"
#include "ui/GeneralPreferencesPane.h"
#include "ui/NameListPreferencesPane.h"
#include "ui/UnitPreferencesPane.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

// Both name-preference objects are declared before the panes, so they exist when the two name-list
// panes below take references to them. They are owned by this window.
PreferencesWindow::PreferencesWindow(const Services &services, QWidget *parent)
    : QDialog(parent)
    , m_cuisineNames(new MJCategoryPreferences(
          {services.defaults, services.center, services.saveChangedRecipes}, services.cuisines,
          this))
    , m_courseNames(
          new MJCoursePreferences({services.defaults, services.center, services.saveChangedRecipes},
                                  services.courses, this))
    , m_toolBar(new QToolBar)
    , m_paneActions(new QActionGroup(this))
    , m_stack(new QStackedWidget)
    , m_general(new GeneralPreferencesPane(services.defaults, services.center))
    , m_cuisine(new NameListPreferencesPane(
          *m_cuisineNames,
          {tr("C&uisines to choose from:"), tr("Add cuisine"), tr("Remove cuisine"),
           tr("A cuisine renamed here is renamed in every recipe; a cuisine removed is taken "
              "off every recipe.")}))
    , m_courses(new NameListPreferencesPane(
          *m_courseNames,
          {tr("C&ourses to choose from:"), tr("Add course"), tr("Remove course"),
           tr("A course renamed here is renamed in every recipe; the recipes of a course "
              "removed get the course “N/A”.")}))
{
    setObjectName(QStringLiteral("preferencesWindow"));

    m_toolBar->setObjectName(QStringLiteral("preferencesToolbar"));
    m_toolBar->setAccessibleName(tr("Preference panes"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setMovable(false);
    m_cuisine->setObjectName(QStringLiteral("cuisinePane"));
    m_courses->setObjectName(QStringLiteral("coursesPane"));

    // The stack's index must equal int(Pane): General 0, Units 1, Cuisine 2, Courses 3. showPane
    // and pane() convert between the two directly. For that reason the Units slot is always
    // filled, with a plain label when there is no unit table.
    m_stack->addWidget(m_general);
    if (services.units) {
        m_units = new UnitPreferencesPane(*services.units, services.center);
        m_stack->addWidget(m_units);
    } else {
        auto *none = new QLabel(tr("No unit table is loaded."));
        none->setAlignment(Qt::AlignCenter);
        m_stack->addWidget(none);
    }
    m_stack->addWidget(m_cuisine);
    m_stack->addWidget(m_courses);

    // The actions are added in the same order as the stack, so
    // m_paneActions->actions().at(int(pane)) finds the matching action.
    addPaneAction(Pane::General, tr("General"), QStringLiteral("general"));
    addPaneAction(Pane::Units, tr("Units"), QStringLiteral("units"));
    addPaneAction(Pane::Cuisine, tr("Cuisine"), QStringLiteral("categories"));
    addPaneAction(Pane::Courses, tr("Courses"), QStringLiteral("courses"));

    auto *close = new QAction(tr("Close"), this);
    // Both the platform's Close key and Escape close the window; the action is added to the window
    // so its shortcuts work.
    close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->addWidget(m_stack, 1);
    layout->addLayout(body, 1);
    resize(720, 520);
    // The window is not yet visible here, so showPane selects General without moving the focus.
    showPane(Pane::General);
}

PreferencesWindow::~PreferencesWindow() = default;

// Courses breaks out of the switch to the final return, so any Pane value not matched above also
// gets the Courses title.
QString PreferencesWindow::title(Pane pane)
{
    switch (pane) {
    case Pane::General:
        return tr("Marjolen : General");
    case Pane::Units:
        return tr("Marjolen : Units");
    case Pane::Cuisine:
        return tr("Marjolen : Cuisine");
    case Pane::Courses:
        break;
    }
    return tr("Marjolen : Courses");
}

void PreferencesWindow::addPaneAction(Pane pane, const QString &text, const QString &name)
{
    QAction *action = m_toolBar->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    action->setData(int(pane));
    // Ctrl+1 to Ctrl+4, in the toolbar's order.
    action->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + int(pane))));
    action->setToolTip(
        tr("%1 (%2)").arg(text, action->shortcut().toString(QKeySequence::NativeText)));
    m_paneActions->addAction(action);
    // The action also goes into the window's own actions, as well as the toolbar and the exclusive
    // group.
    addAction(action);
    connect(action, &QAction::triggered, this, [this, pane] { showPane(pane); });
}

void PreferencesWindow::showPane(Pane pane)
{
    m_stack->setCurrentIndex(int(pane));
    // In the exclusive group, checking this action unchecks the previously checked pane.
    m_paneActions->actions().at(int(pane))->setChecked(true);
    setWindowTitle(title(pane));
    // The General pane reloads its values from the defaults each time it is shown.
    if (pane == Pane::General)
        m_general->load();
    // The focus moves only while the window is visible; display() sets the focus again after
    // show() for the hidden case.
    if (auto *shown = qobject_cast<PreferencesPane *>(m_stack->currentWidget());
        shown && shown->firstControl() && isVisible())
        shown->firstControl()->setFocus(Qt::OtherFocusReason);
}

PreferencesWindow::Pane PreferencesWindow::pane() const
{
    // This relies on the stack index matching the Pane order.
    return Pane(m_stack->currentIndex());
}

void PreferencesWindow::display(Pane pane)
{
    // Brought up again: the panes show what changed while it was away
    // (recipes loaded or imported, a unit added by the editor).
    if (!isVisible()) {
        // The lists are refreshed only when the window comes back from hidden; a window already
        // showing keeps what it has.
        if (m_units)
            m_units->reload();
        m_cuisineNames->refresh();
        m_courseNames->refresh();
    }
    showPane(pane);
    // Show, raise and activate bring an already open window to the front as well.
    show();
    raise();
    activateWindow();
    // This is repeated after show(), because showPane skipped the focus while the window was still
    // hidden.
    if (auto *shown = qobject_cast<PreferencesPane *>(m_stack->currentWidget());
        shown && shown->firstControl())
        shown->firstControl()->setFocus(Qt::OtherFocusReason);
}
