// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportProgress.h"
#include "library/MJRecipe.h"

#include <QObject>
#include <QPointer>

class MJShare;
class QDialog;
class QLabel;
class QMessageBox;
class QProgressBar;
class QPushButton;
class QWidget;

// Sharing's sheets on a window: the question before anything is sent, then
// the post's progress and its outcome. A success is shown for a moment and
// the sheet goes by itself; a failure stays until the user closes it, so
// it is read and not only heard.
class ShareSheet : public QObject, private ImportProgress
{
    Q_OBJECT
public:
    ShareSheet(MJShare &share, QWidget *window);
    ~ShareSheet() override;

    // Asks about sharing the recipes (as the user sees them: converted).
    void share(const QList<MJRecipe> &recipes);

    // The question while it is asked, else none.
    QMessageBox *question() const;
    // The progress sheet, once something was sent.
    QDialog *progressSheet() const { return m_sheet; }
    QString progressText() const;

    // How long a success stays on screen.
    static constexpr int SuccessShownMilliseconds = 1500;

private:
    void showOutcome(bool succeeded);
    void buildSheet();

    void setText(const QString &text) override;
    void startIndeterminateAnimation() override;
    void startDeterminateAnimation(double minimum, double maximum) override;
    void setValue(double value) override;
    void stopAnimation() override;
    void closeSheet() override;
    void showResults(const QString &, const QString &) override {}

    MJShare &m_share;
    QWidget *m_window;
    QPointer<QMessageBox> m_question;
    QDialog *m_sheet = nullptr;
    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_close = nullptr;
};
