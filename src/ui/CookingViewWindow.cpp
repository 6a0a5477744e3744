// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CookingViewWindow.h"

#include "pages/RecipePage.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "platform/SystemSpeechEngine.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The dark colour of both the window and the page behind the text.
const QColor Background(0x1e, 0x1e, 0x1e);

// Uses the given engine; otherwise a system engine is made and owned through own. It runs in the
// member initializer list for m_view, so m_ownEngine has to be declared before m_view to exist by
// then.
SpeechEngine &engineOrSystem(SpeechEngine *given, std::unique_ptr<SpeechEngine> &own)
{
    if (given)
        return *given;
    own = std::make_unique<SystemSpeechEngine>();
    return *own;
}

// The page, with its pictures decoded once per recipe: every step marked
// anew builds the page again, and a large picture takes long to decode.
class PageBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    void forgetPictures() { m_pictures.clear(); }
    // Only images are cached, keyed by URL; other resources pass straight through.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QTextBrowser::loadResource(type, name);
        const auto cached = m_pictures.constFind(name);
        if (cached != m_pictures.constEnd())
            return cached.value();
        QVariant loaded = QTextBrowser::loadResource(type, name);
        // Raw bytes are decoded once; a failed decode yields a null image, which is cached like
        // any other.
        if (loaded.userType() == QMetaType::QByteArray)
            loaded = QImage::fromData(loaded.toByteArray());
        m_pictures.insert(name, loaded);
        return loaded;
    }

protected:
    // Lines of a readable length on a wide screen: the page keeps to the
    // middle. (The viewport's resizes come here too: the browser's own
    // width decides.)
    void resizeEvent(QResizeEvent *event) override
    {
        // A 2000-pixel-wide browser gets margins of (2000 - 1400) / 2 = 300 on each side; one 1000
        // wide gives a negative value, held at 0.
        const int side = std::max(0, (width() - MaximumPageWidth) / 2);
        // Margins are set only on a change, since setting them resizes the viewport again.
        if (viewportMargins().left() != side)
            setViewportMargins(side, 0, side, 0);
        QTextBrowser::resizeEvent(event);
    }

private:
    static constexpr int MaximumPageWidth = 1400;
    QHash<QUrl, QVariant> m_pictures;
};

// A text-only button with a 16-point font; with TabFocus it is reached by Tab but does not take
// focus on a click.
QToolButton *bigButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAccessibleName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::TabFocus);
    QFont font = button->font();
    font.setPointSizeF(16);
    button->setFont(font);
    return button;
}
} // namespace

// A frameless top-level window without a parent, so it can cover a whole screen on its own.
CookingViewWindow::CookingViewWindow(Defaults &defaults, NotificationCenter &center,
                                     SpeechEngine *speech, QWidget *mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_view(defaults, center, engineOrSystem(speech, m_ownEngine))
    , m_center(center)
    , m_mainWindow(mainWindow)
    , m_page(new PageBrowser(this))
    , m_speechButton(bigButton(tr("Read Aloud"), tr("Read directions aloud"), this))
    , m_closeButton(bigButton(tr("Close"), tr("Close cooking view"), this))
{
    setObjectName(QStringLiteral("cookingView"));
    setWindowTitle(tr("Cooking View"));
    setAccessibleName(tr("Cooking View"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Background);
    colours.setColor(QPalette::Base, Background);
    colours.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    colours.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    colours.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    // Buttons and the scroll bar stay dark on the dark page.
    colours.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    colours.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4a));
    colours.setColor(QPalette::Midlight, QColor(0x3c, 0x3c, 0x3c));
    colours.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    colours.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    colours.setColor(QPalette::Highlight, QColor(0xff, 0x9a, 0x2e));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    setPalette(colours);
    setAutoFillBackground(true);

    m_page->setObjectName(QStringLiteral("cookingPage"));
    m_page->setAccessibleName(tr("Recipe"));
    m_page->setFrameShape(QFrame::NoFrame);
    m_page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The arrow keys move between the steps, not the text's cursor.
    m_page->setFocusPolicy(Qt::NoFocus);
    m_page->setOpenLinks(false);

    m_speechButton->setObjectName(QStringLiteral("speechButton"));
    m_speechButton->setCheckable(true);
    m_closeButton->setObjectName(QStringLiteral("closeCookingViewButton"));
    m_closeButton->setToolTip(tr("Back to the library (Escape)"));
    // The checked state drives speechButton; updateSpeechButton blocks the button's signals while
    // it sets that state, so its changes are not sent back here.
    connect(m_speechButton, &QToolButton::toggled, &m_view, &MJCookingView::speechButton);
    // The button and Escape only post ExitCookingView; this window fades out when the view calls
    // the dismiss hook.
    connect(m_closeButton, &QToolButton::clicked, this,
            [this] { m_center.post(Notifications::ExitCookingView); });

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 0);
    bar->addStretch();
    bar->addWidget(m_speechButton);
    bar->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_page, 1);

    // Window-wide shortcuts: both arrow pairs step through the directions, and the page keys
    // scroll by a screenful.
    const struct
    {
        QKeySequence key;
        std::function<void()> action;
    } keys[] = {
        {QKeySequence(Qt::Key_Escape), [this] { m_center.post(Notifications::ExitCookingView); }},
        {QKeySequence(Qt::Key_Right), [this] { m_view.nextStep(); }},
        {QKeySequence(Qt::Key_Down), [this] { m_view.nextStep(); }},
        {QKeySequence(Qt::Key_Left), [this] { m_view.previousStep(); }},
        {QKeySequence(Qt::Key_Up), [this] { m_view.previousStep(); }},
        {QKeySequence(Qt::Key_PageDown),
         [this] {
             m_page->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
         }},
        {QKeySequence(Qt::Key_PageUp),
         [this] {
             m_page->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
         }},
    };
    for (const auto &key : keys) {
        auto *shortcut = new QShortcut(key.key, this);
        connect(shortcut, &QShortcut::activated, this, key.action);
    }

    // Only a starting value; fade() sets the duration anew for each fade.
    m_fade.setDuration(FadeMilliseconds);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOpacity(value.toDouble()); });
    // A finished fade-in marks the window fully shown; a finished fade-out hides it, deletes the
    // covers, gives activation back to the main window and emits hidden.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_fadingIn) {
            m_fullyShown = true;
            Q_EMIT shown();
            return;
        }
        hide();
        qDeleteAll(m_covers);
        m_covers.clear();
        if (m_mainWindow)
            m_mainWindow->activateWindow();
        Q_EMIT hidden();
    });

    connect(&m_view, &MJCookingView::pageChanged, this, &CookingViewWindow::showPage);
    connect(&m_view, &MJCookingView::currentStepChanged, this,
            &CookingViewWindow::scrollToCurrentStep);
    // The button follows both the speaking state and the engine's availability; the call below
    // sets it right away.
    connect(&m_view.speech(), &MJSpeechController::speakingChanged, this,
            &CookingViewWindow::updateSpeechButton);
    connect(&m_view.speech().engine(), &SpeechEngine::availabilityChanged, this,
            &CookingViewWindow::updateSpeechButton);
    updateSpeechButton();

    // Through these hooks MJCookingView shows, hides, refuses or informs without touching widgets
    // itself.
    MJCookingView::Hooks hooks;
    hooks.present = [this] { present(); };
    hooks.dismiss = [this] { dismiss(); };
    hooks.refuse = [] { QApplication::beep(); };
    hooks.showInformation = [this](const QString &title, const QString &text,
                                   std::function<void()> done) {
        // Parented to the main window and window-modal; done runs whichever way the box is closed,
        // after which the box deletes itself.
        auto *box =
            new QMessageBox(QMessageBox::Information, title, title, QMessageBox::Ok, m_mainWindow);
        box->setObjectName(QStringLiteral("cookingViewInformation"));
        box->setInformativeText(text);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        connect(box, &QMessageBox::finished, this, [done = std::move(done)] { done(); });
        box->open();
    };
    m_view.setHooks(std::move(hooks));
}

// The covers are parentless top-level windows, so they are not deleted with this widget and must
// be deleted here.
CookingViewWindow::~CookingViewWindow()
{
    qDeleteAll(m_covers);
}

void CookingViewWindow::enterCookingView(const std::function<QList<MJRecipePtr>()> &selectedRecipes)
{
    // The width is passed before entering so the view can size its page for the screen it will
    // fill.
    if (QScreen *screen = targetScreen())
        m_view.setScreenWidth(screen->geometry().width());
    // Cached pictures are dropped only when the view is not running, so entering again while it
    // runs keeps them.
    if (!m_view.isRunning())
        static_cast<PageBrowser *>(m_page)->forgetPictures();
    m_view.enterCookingView(selectedRecipes);
}

QString CookingViewWindow::pageText() const
{
    return m_page->toPlainText();
}

QScreen *CookingViewWindow::targetScreen() const
{
    if (m_mainWindow && m_mainWindow->screen())
        return m_mainWindow->screen();
    return QGuiApplication::primaryScreen();
}

// Each other screen gets a black cover starting fully transparent and fading along with the view;
// old covers go first so repeated presents do not stack them.
void CookingViewWindow::present()
{
    QScreen *screen = targetScreen();
    qDeleteAll(m_covers);
    m_covers.clear();
    for (QScreen *other : QGuiApplication::screens()) {
        if (other == screen)
            continue;
        auto *cover = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        cover->setObjectName(QStringLiteral("cookingViewCover"));
        cover->setAccessibleName(tr("Cooking view backdrop"));
        QPalette black = cover->palette();
        black.setColor(QPalette::Window, Qt::black);
        cover->setPalette(black);
        cover->setAutoFillBackground(true);
        cover->setScreen(other);
        cover->setGeometry(other->geometry());
        cover->setWindowOpacity(0);
        cover->showFullScreen();
        m_covers.append(cover);
    }
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
    m_screenSaver.inhibit(tr("Showing a recipe while cooking"));
    // Opacity drops to 0 only when hidden, so a present during a fade-out turns back from the
    // current opacity instead of flashing.
    if (!isVisible())
        setOpacity(0);
    showFullScreen();
    raise();
    activateWindow();
    setFocus();
    fade(true);
}

void CookingViewWindow::dismiss()
{
    // The screen saver is released and the shown state cleared at once, before the fade-out even
    // starts.
    m_screenSaver.release();
    m_fullyShown = false;
    fade(false);
}

void CookingViewWindow::fade(bool in)
{
    // Read before stop, so a turned fade starts from where the last one left the window.
    const double from = m_opacity;
    m_fade.stop();
    m_fadingIn = in;
    m_fade.setStartValue(from);
    m_fade.setEndValue(in ? 1.0 : 0.0);
    // A fade turned round midway takes only the way back.
    m_fade.setDuration(int(FadeMilliseconds * (in ? 1.0 - from : from)) + 1);
    // Fading out from 0.25 takes a quarter of the full time plus 1 ms; the extra millisecond keeps
    // the duration above zero when the fade starts at its target.
    m_fade.start();
}

void CookingViewWindow::setOpacity(double opacity)
{
    // Platforms without window opacity (offscreen, minimal) warn at every
    // step of the fade; there the view simply appears once it is done.
    static const bool canFade = !QGuiApplication::platformName().startsWith(u"offscreen") &&
                                QGuiApplication::platformName() != u"minimal";
    // Stored even where windows cannot fade, so fade() still starts from the right value.
    m_opacity = opacity;
    if (!canFade)
        return;
    setWindowOpacity(opacity);
    for (QWidget *cover : std::as_const(m_covers))
        cover->setWindowOpacity(opacity);
}

void CookingViewWindow::showPage()
{
    const PageDocument &page = m_view.page();
    // setHtml returns the page to its top, so the scroll position is saved and restored; the base
    // URL is set before the HTML so relative picture paths resolve.
    const int scrolled = m_page->verticalScrollBar()->value();
    m_page->document()->setBaseUrl(page.baseUrl);
    m_page->setHtml(page.html);
    m_page->document()->setDocumentMargin(32);
    m_page->verticalScrollBar()->setValue(scrolled);
    setWindowTitle(m_view.recipe().name());
}

void CookingViewWindow::scrollToCurrentStep()
{
    const int step = m_view.currentStep();
    QScrollBar *bar = m_page->verticalScrollBar();
    // With no current step the page returns to the top.
    if (step == MJCookingView::NoStep) {
        bar->setValue(0);
        return;
    }
    m_page->scrollToAnchor(CookingPage::stepAnchor(step));
    // A little of the step before stays in sight.
    bar->setValue(bar->value() - m_page->viewport()->height() / 5);
}

void CookingViewWindow::updateSpeechButton()
{
    const SpeechEngine &engine = m_view.speech().engine();
    // Blocks toggled while setting the state, so speechButton is not called again and speech is
    // not started or stopped by this update.
    const QSignalBlocker blocker(m_speechButton);
    m_speechButton->setChecked(m_view.speech().isSpeaking());
    m_speechButton->setEnabled(engine.isAvailable());
    // When speech is unavailable, the tooltip gives the engine's reason and the button is
    // disabled.
    m_speechButton->setToolTip(engine.isAvailable()
                                   ? tr("Read the directions aloud, one after another")
                                   : engine.unavailableReason());
}
