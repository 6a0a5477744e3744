// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cooking/MJSpeechController.h"
#include "library/MJRecipe.h"
#include "pages/PageTemplate.h"

#include <functional>
#include <QObject>

class Defaults;
class NotificationCenter;

// One recipe shown full screen while the user cooks: the page (with the step
// the cook is at highlighted), moving between the steps, and the directions
// read aloud. The window that shows it is reached through hooks, so the view
// can be driven and tested without one.
class MJCookingView : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // Shows the full-screen window; hides it.
        std::function<void()> present;
        std::function<void()> dismiss;
        // Several recipes were selected: a beep.
        std::function<void()> refuse;
        // The one-time explanation of the view; `done` is called once the
        // user has read it.
        std::function<void(const QString &title, const QString &text, std::function<void()> done)>
            showInformation;
        // The picture of step n (from 1); the numbered badges by default.
        std::function<QString(int)> badgePath;
    };
    // No step is current: the page is shown from its top.
    static constexpr int NoStep = -1;
    static const QString MultipleRecipesMessage;
    static const QString ShownInformationKey;

    MJCookingView(Defaults &defaults, NotificationCenter &center, SpeechEngine &engine,
                  QObject *parent = nullptr);
    ~MJCookingView() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The cooking-view command: the selected recipes (asked for after any
    // edit was saved) and, for exactly one, the view; the first time with a
    // word on how to use it.
    void enterCookingView(const std::function<QList<MJRecipePtr>()> &selectedRecipes);

    // The recipe as it is to be shown (converted to the user's system).
    void setRecipe(const MJRecipe &recipe);
    const MJRecipe &recipe() const { return m_recipe; }
    // The picture is a quarter of the screen's width high.
    void setScreenWidth(double width) { m_screenWidth = width; }

    void open();
    void close();
    bool isRunning() const { return m_running; }
    // Builds the page anew.
    void reload();
    const PageDocument &page() const { return m_page; }

    int stepCount() const { return int(m_recipe.directions().size()); }
    int currentStep() const { return m_currentStep; }
    // From NoStep to the last step; false (nothing changes) outside.
    bool setCurrentStep(int step);
    bool nextStep() { return setCurrentStep(m_currentStep + 1); }
    bool previousStep() { return setCurrentStep(m_currentStep - 1); }

    // The speech toggle: on reads the directions from the first, off stops.
    void speechButton(bool on);
    void speakSteps();
    void stopSpeakingSteps();
    MJSpeechController &speech() { return m_speech; }

Q_SIGNALS:
    void pageChanged();
    void currentStepChanged(int step);
    void runningChanged(bool running);

private:
    void showRecipe(const MJRecipe &recipe);

    Defaults &m_defaults;
    NotificationCenter &m_center;
    MJSpeechController m_speech;
    Hooks m_hooks;
    MJRecipe m_recipe;
    PageDocument m_page;
    PageTemplates m_templates;
    double m_screenWidth = 1280;
    int m_currentStep = NoStep;
    bool m_running = false;
};
