// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cooking/MJCookingView.h"
#include "platform/ScreenSaverInhibitor.h"

#include <functional>
#include <memory>
#include <QList>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class NotificationCenter;
class QTextBrowser;
class QToolButton;

// The cooking view on screen: the recipe's page full screen, without a frame,
// on the screen of the main window, the other screens covered in black. It
// fades in and out, keeps the screen awake while open, steps with the arrow
// keys and closes with Escape.
class CookingViewWindow : public QWidget
{
    Q_OBJECT
public:
    // The fade, each way.
    static constexpr int FadeMilliseconds = 250;

    // speech: the engine that reads the directions aloud; none for the
    // system's. mainWindow: whose screen the view takes, and where the first
    // start's explanation shows.
    CookingViewWindow(Defaults &defaults, NotificationCenter &center, SpeechEngine *speech,
                      QWidget *mainWindow);
    ~CookingViewWindow() override;

    MJCookingView &view() { return m_view; }
    // The cooking-view command, for the recipes selected at that moment.
    void enterCookingView(const std::function<QList<MJRecipePtr>()> &selectedRecipes);
    // The page's text, as a screen reader or a test reads it.
    QString pageText() const;
    QTextBrowser *page() const { return m_page; }
    QToolButton *speechButton() const { return m_speechButton; }
    // Fully shown (faded in) or on its way out.
    bool isFullyShown() const { return m_fullyShown; }

Q_SIGNALS:
    // Faded in; faded out and hidden.
    void shown();
    void hidden();

private:
    void present();
    void dismiss();
    void showPage();
    void scrollToCurrentStep();
    void fade(bool in);
    void setOpacity(double opacity);
    void updateSpeechButton();
    QScreen *targetScreen() const;

    std::unique_ptr<SpeechEngine> m_ownEngine;
    MJCookingView m_view;
    NotificationCenter &m_center;
    QPointer<QWidget> m_mainWindow;
    ScreenSaverInhibitor m_screenSaver;
    QTextBrowser *m_page;
    QToolButton *m_speechButton;
    QToolButton *m_closeButton;
    // Black windows over the other screens.
    QList<QWidget *> m_covers;
    QVariantAnimation m_fade;
    double m_opacity = 0;
    bool m_fadingIn = false;
    bool m_fullyShown = false;
};
