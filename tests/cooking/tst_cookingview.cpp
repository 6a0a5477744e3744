// SPDX-License-Identifier: GPL-3.0-or-later
// The cooking view without its window: the page and its current step, the
// command that opens it, and the directions read aloud.
#include "cooking/MJCookingView.h"
#include "FakeSpeechEngine.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Returns a shared recipe named Shortbread with the given directions. Tests pass *recipe to
// setRecipe, or the pointer to enterCookingView's provider.
MJRecipePtr recipeWithSteps(const QStringList &steps)
{
    auto recipe = std::make_shared<MJRecipe>();
    recipe->setName(QStringLiteral("Shortbread"));
    recipe->setDirections(steps);
    return recipe;
}

// The first step contains & so that the page's HTML escaping can be checked.
const QStringList ThreeSteps{QStringLiteral("Cream the butter & sugar."),
                             QStringLiteral("Work in the flour."),
                             QStringLiteral("Bake for 20 minutes.")};

// The view with hooks that count what it asked of its window.
struct View
{
    // Members are built in declaration order, so center and speech exist before view takes
    // references to them, and they are destroyed after it.
    explicit View(Defaults &defaults)
        : view(defaults, center, speech)
    {
        MJCookingView::Hooks hooks;
        hooks.present = [this] { ++presented; };
        hooks.dismiss = [this] { ++dismissed; };
        hooks.refuse = [this] { ++refused; };
        // Stores the title and the done callback instead of showing a dialog. A test calls
        // informationDone to play the user closing it.
        hooks.showInformation = [this](const QString &title, const QString &,
                                       std::function<void()> done) {
            informationTitle = title;
            informationDone = std::move(done);
        };
        // The badge path is derived from the step number n.
        hooks.badgePath = [](int n) { return QStringLiteral("/badges/%1.tif").arg(n); };
        view.setHooks(hooks);
        // A 20 ms pause keeps the QTRY waits in readingAloud short.
        view.speech().setPauseBetweenSteps(20ms);
        // Counts SaveRecipe notifications, which entering expects the view to post before it asks
        // for recipes.
        center.addObserver(&observer, Notifications::SaveRecipe,
                           [this](const Notification &) { ++saves; });
    }

    NotificationCenter center;
    QObject observer;
    FakeSpeechEngine speech;
    MJCookingView view;
    int presented = 0, dismissed = 0, refused = 0, saves = 0;
    QString informationTitle;
    std::function<void()> informationDone;
};

// The rows of the page marked as the current step.
QStringList highlighted(const QString &html)
{
    QStringList steps;
    // Captures the text of each current cell. Cells holding a tag are skipped because the text may
    // not contain <.
    static const QRegularExpression cell(QStringLiteral("<td class=\"current\">([^<]*)</td>"));
    for (const QRegularExpressionMatch &match : cell.globalMatch(html))
        steps.append(match.captured(1));
    return steps;
}

} // namespace

class TestCookingView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The arrow keys' moves ('+' next, '-' back) from the top of the page.
    void stepping_data()
    {
        // moves is a string of '+' and '-'. step is the expected currentStep, and lastMoved is the
        // result of the last call.
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("lastMoved");
        QTest::newRow("opened at the top") << "" << -1 << true;
        QTest::newRow("first step") << "+" << 0 << true;
        QTest::newRow("back above the top stays") << "-" << -1 << false;
        QTest::newRow("back to the top") << "++--" << -1 << true;
        QTest::newRow("last step") << "+++" << 2 << true;
        QTest::newRow("past the last stays") << "++++" << 2 << false;
        // Three moves reach step 2, two more fail and stay, and - then goes to 1.
        QTest::newRow("back from the last") << "+++++-" << 1 << true;
    }
    void stepping()
    {
        QFETCH(QString, moves);
        QFETCH(int, step);
        QFETCH(bool, lastMoved);
        View v(m_env->defaults());
        v.view.setRecipe(*recipeWithSteps(ThreeSteps));
        v.view.open();
        QSignalSpy changed(&v.view, &MJCookingView::currentStepChanged);
        // Starts true, so the row with no moves compares true.
        bool moved = true;
        for (QChar move : moves)
            moved = move == u'+' ? v.view.nextStep() : v.view.previousStep();
        QCOMPARE(v.view.currentStep(), step);
        QCOMPARE(moved, lastMoved);
        // After a successful move, the last currentStepChanged signal carried the new step.
        if (!moves.isEmpty() && lastMoved)
            QCOMPARE(changed.last().first().toInt(), step);
        // Exactly the current step's row is highlighted, its text escaped.
        const QString html = v.view.page().html;
        const QStringList marked = highlighted(html);
        // -1 is above the first step, where no row is marked.
        if (step < 0) {
            QVERIFY(!html.contains(QStringLiteral("class=\"current\"")));
        } else {
            // The badge's cell and the text's.
            QCOMPARE(html.count(QStringLiteral("class=\"current\"")), 2);
            QCOMPARE(marked.size(), 1);
            QCOMPARE(
                marked.last(),
                QString(ThreeSteps.at(step)).replace(QStringLiteral("&"), QStringLiteral("&amp;")));
            // Anchors count from 1, so step 2 carries step-3.
            QVERIFY(
                v.view.page().html.contains(QStringLiteral("<a name=\"step-%1\">").arg(step + 1)));
        }
    }

    void aRecipeWithoutDirectionsHasNoSteps()
    {
        View v(m_env->defaults());
        v.view.setRecipe(*recipeWithSteps({}));
        v.view.open();
        // With no directions, nextStep fails and the view stays at -1.
        QVERIFY(!v.view.nextStep());
        QCOMPARE(v.view.currentStep(), -1);
    }

    void entering_data()
    {
        // selected is the number of recipes the provider returns. shownInfo is stored under
        // ShownInformationKey before the view is built. asksFirst says the information dialog is
        // expected, and opens says the view is expected to open.
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("shownInfo");
        QTest::addColumn<bool>("asksFirst");
        QTest::addColumn<bool>("opens");
        // Only exactly one recipe opens the view. With shownInfo 0 it shows the information first
        // and presents only after done.
        QTest::newRow("nothing selected") << 0 << 1 << false << false;
        QTest::newRow("several selected") << 2 << 1 << false << false;
        QTest::newRow("one, the first time") << 1 << 0 << true << true;
        QTest::newRow("one, seen before") << 1 << 1 << false << true;
    }
    void entering()
    {
        QFETCH(int, selected);
        QFETCH(int, shownInfo);
        QFETCH(bool, asksFirst);
        QFETCH(bool, opens);
        // Set before View is built, so the view sees it from the start.
        m_env->defaults().setValue(MJCookingView::ShownInformationKey, shownInfo);
        View v(m_env->defaults());
        QList<MJRecipePtr> recipes;
        for (int i = 0; i < selected; ++i)
            recipes.append(recipeWithSteps(ThreeSteps));
        // Collects log messages so the multiple-recipes message can be checked. Quiet keeps them
        // off the output.
        LogCapture log;
        log.setQuiet(true);
        // The provider returns recipes only after exactly one save, so a view that asked before
        // saving would get none and not open.
        v.view.enterCookingView([&recipes, &v] {
            // Asked for once the edit in progress was saved.
            return v.saves == 1 ? recipes : QList<MJRecipePtr>();
        });
        QCOMPARE(v.saves, 1);
        QCOMPARE(log.contains(MJCookingView::MultipleRecipesMessage), selected > 1);
        // The refuse hook fires only when several recipes are selected.
        QCOMPARE(v.refused, selected > 1 ? 1 : 0);
        QCOMPARE(bool(v.informationDone), asksFirst);
        if (asksFirst) {
            QCOMPARE(v.informationTitle, QStringLiteral("Cooking View Information"));
            QCOMPARE(v.presented, 0);
            // Closing the dialog stores 1 under the key and then presents the view.
            v.informationDone();
            QCOMPARE(m_env->defaults().integerForKey(MJCookingView::ShownInformationKey), 1);
        }
        QCOMPARE(v.presented, opens ? 1 : 0);
        QCOMPARE(v.view.isRunning(), opens);
        if (opens)
            QCOMPARE(v.view.recipe().name(), QStringLiteral("Shortbread"));
    }

    // A second command while the view is on screen does nothing; the exit
    // notification closes it and stops the reading.
    void runningAndClosing()
    {
        // The information counts as seen, so entering opens at once.
        m_env->defaults().setValue(MJCookingView::ShownInformationKey, 1);
        View v(m_env->defaults());
        const QList<MJRecipePtr> one{recipeWithSteps(ThreeSteps)};
        v.view.enterCookingView([&one] { return one; });
        // Starts reading, so the engine has been asked for the first step.
        v.view.speakSteps();
        // A second enter while running: no second save and no second present, as checked below.
        v.view.enterCookingView([&one] { return one; });
        QCOMPARE(v.saves, 1);
        QCOMPARE(v.presented, 1);

        v.center.post(Notifications::ExitCookingView);
        QCOMPARE(v.dismissed, 1);
        QVERIFY(!v.view.isRunning());
        QVERIFY(!v.view.speech().isSpeaking());
        // Leaving stopped the engine exactly once.
        QCOMPARE(v.speech.stops, 1);
        // The text that was cut short ends late: nothing more is read.
        v.speech.end(SpeechEngine::Ending::Finished);
        QVERIFY(!v.view.speech().isPausing());
        // Still only the first step was ever said.
        QCOMPARE(v.speech.said.size(), 1);
    }

    // Each direction in turn, a pause on a timer after each, the page
    // following the voice.
    void readingAloud()
    {
        View v(m_env->defaults());
        v.view.setRecipe(*recipeWithSteps(ThreeSteps));
        v.view.open();
        MJSpeechController &speech = v.view.speech();
        QSignalSpy speaking(&speech, &MJSpeechController::speakingChanged);
        // The button starts reading at step 0 and moves the page there.
        v.view.speechButton(true);
        QCOMPARE(v.speech.said, QStringList{ThreeSteps.first()});
        QCOMPARE(v.view.currentStep(), 0);
        // For each later step, Finished starts a timed pause, and the next text comes only once
        // the timer fires. QTRY_COMPARE waits for it.
        for (int step = 1; step < ThreeSteps.size(); ++step) {
            QVERIFY(!speech.isPausing());
            v.speech.end(SpeechEngine::Ending::Finished);
            QVERIFY(speech.isPausing());
            QCOMPARE(v.speech.said.size(), step); // not before the pause
            QTRY_COMPARE(v.speech.said.size(), step + 1);
            QCOMPARE(v.view.currentStep(), step);
        }
        QCOMPARE(v.speech.said, ThreeSteps);
        // After the last step ends there is no pause, and speaking turns off.
        v.speech.end(SpeechEngine::Ending::Finished);
        QVERIFY(!speech.isPausing());
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speaking.size(), 2); // on, then off after the last
    }

    // A text cut short by someone else, or one the engine could not speak.
    void aTextThatDidNotFinish_data()
    {
        QTest::addColumn<SpeechEngine::Ending>("ending");
        QTest::addColumn<bool>("stillSpeaking");
        // Interrupted leaves speaking on at step 0 without a pause. Failed turns the reading off.
        QTest::newRow("interrupted: waits where it is")
            << SpeechEngine::Ending::Interrupted << true;
        QTest::newRow("failed: the reading ends") << SpeechEngine::Ending::Failed << false;
    }
    void aTextThatDidNotFinish()
    {
        QFETCH(SpeechEngine::Ending, ending);
        QFETCH(bool, stillSpeaking);
        FakeSpeechEngine engine;
        MJSpeechController speech(engine);
        // A 1 ms pause means the 20 ms wait below would see a second text if a pause had started.
        speech.setPauseBetweenSteps(1ms);
        speech.setSteps(ThreeSteps);
        speech.startSpeakingText();
        engine.end(ending);
        QVERIFY(!speech.isPausing());
        QCOMPARE(speech.isSpeaking(), stillSpeaking);
        QTest::qWait(20); // no pause is running, so nothing may come of waiting
        QCOMPARE(engine.said.size(), 1);
        QCOMPARE(speech.currentStep(), 0);
    }

    void aRecipeWithoutDirectionsEndsAtOnce()
    {
        FakeSpeechEngine engine;
        MJSpeechController speech(engine);
        QSignalSpy speaking(&speech, &MJSpeechController::speakingChanged);
        speech.setSteps({});
        // With no steps, reading starts and ends at once: speakingChanged fires on, then off, and
        // nothing is said.
        speech.startSpeakingText();
        QVERIFY(!speech.isSpeaking());
        QCOMPARE(speaking.size(), 2);
        QVERIFY(engine.said.isEmpty());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestCookingView)
#include "tst_cookingview.moc"
