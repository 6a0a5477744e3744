// SPDX-License-Identifier: GPL-3.0-or-later
#include "cooking/MJCookingView.h"

#include "pages/RecipePage.h"
#include "platform/Defaults.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "units/MJRecipeConverter.h"

const QString MJCookingView::MultipleRecipesMessage =
    QStringLiteral("Can't display multiple recipes in the cooking view");
const QString MJCookingView::ShownInformationKey = QStringLiteral("ShownCookingViewInfo");

MJCookingView::MJCookingView(Defaults &defaults, NotificationCenter &center, SpeechEngine &engine,
                             QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_speech(engine)
    , m_templates(PageTemplates::cookingView())
{
    // An exit notification closes the view. The observer is removed in the destructor so the
    // center never calls into a destroyed view.
    m_center.addObserver(this, Notifications::ExitCookingView,
                         [this](const Notification &) { close(); });
    // The page follows the voice.
    connect(&m_speech, &MJSpeechController::stepStarted, this, [this](int step) {
        if (m_running)
            setCurrentStep(step);
    });
}

MJCookingView::~MJCookingView()
{
    m_center.removeObserver(this);
}

void MJCookingView::enterCookingView(const std::function<QList<MJRecipePtr>()> &selectedRecipes)
{
    // A second request while the view is open is ignored.
    if (m_running)
        return;
    m_center.post(Notifications::SaveRecipe);
    const QList<MJRecipePtr> recipes = selectedRecipes ? selectedRecipes() : QList<MJRecipePtr>();
    // An empty selection, or no selection callback, does nothing. More than one recipe is logged
    // and passed to the refuse hook.
    if (recipes.isEmpty())
        return;
    if (recipes.size() > 1) {
        mjLog(MultipleRecipesMessage);
        if (m_hooks.refuse)
            m_hooks.refuse();
        return;
    }
    // The converted copy is what is shown and read aloud; the selected recipe is not changed.
    const MJRecipe recipe = MJRecipeConverter::convertRecipe(*recipes.first());
    // The explanation is skipped once the stored key is nonzero, or when no hook exists to show
    // it.
    if (m_defaults.integerForKey(ShownInformationKey) != 0 || !m_hooks.showInformation) {
        showRecipe(recipe);
        return;
    }
    m_hooks.showInformation(
        tr("Cooking View Information"),
        tr("You are about to launch the cooking view. This will display the ingredients and "
           "directions for the selected recipe in a fullscreen window.\nTo move between steps, "
           "use the left or right arrow keys. To exit the cooking view, hit escape."),
        [this, recipe] {
            // The key is stored only after the user has read the explanation. If the view opened
            // meanwhile, the captured recipe is not shown over it.
            m_defaults.setValue(ShownInformationKey, 1);
            if (!m_running)
                showRecipe(recipe);
        });
}

void MJCookingView::showRecipe(const MJRecipe &recipe)
{
    setRecipe(recipe);
    open();
}

void MJCookingView::setRecipe(const MJRecipe &recipe)
{
    // Any reading of the previous recipe's directions stops, and the page goes back to its top.
    // The page is rebuilt here only while open, because open() rebuilds it anyway.
    m_speech.stopSpeakingText();
    m_recipe = recipe;
    m_currentStep = NoStep;
    if (m_running)
        reload();
}

void MJCookingView::open()
{
    // The page is built before the running flag and signal, so listeners and the present hook see
    // the new page. open() does not check whether the view is already running.
    reload();
    m_running = true;
    Q_EMIT runningChanged(true);
    if (m_hooks.present)
        m_hooks.present();
}

void MJCookingView::close()
{
    if (!m_running)
        return;
    // The window is hidden first; then the state changes, reading stops and listeners are told.
    if (m_hooks.dismiss)
        m_hooks.dismiss();
    m_running = false;
    m_speech.stopSpeakingText();
    Q_EMIT runningChanged(false);
}

void MJCookingView::reload()
{
    CookingPage::Options options;
    options.packagePath = m_recipe.recipePath();
    options.screenWidth = m_screenWidth;
    options.badgePath = m_hooks.badgePath;
    // The current step goes into the page so that step is highlighted. NoStep shows the page from
    // its top.
    options.currentStep = m_currentStep;
    m_page = CookingPage::build(m_recipe, options, m_templates);
    Q_EMIT pageChanged();
}

bool MJCookingView::setCurrentStep(int step)
{
    // With 3 directions the valid range is -1 to 2, so nextStep from 2 asks for 3 and returns
    // false. Asking for the current step also returns false and does not rebuild the page.
    if (step == m_currentStep || step < NoStep || step >= stepCount())
        return false;
    m_currentStep = step;
    reload();
    Q_EMIT currentStepChanged(step);
    return true;
}

void MJCookingView::speechButton(bool on)
{
    if (on)
        speakSteps();
    else
        stopSpeakingSteps();
}

void MJCookingView::speakSteps()
{
    // The directions are handed over on every start, so reading always begins again from the
    // first.
    m_speech.setSteps(m_recipe.directions());
    m_speech.startSpeakingText();
}

void MJCookingView::stopSpeakingSteps()
{
    m_speech.stopSpeakingText();
}
