// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportProgress.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The import's progress as a sheet on the main window, and its results as an
// alert there.
class ImportProgressSheet : public ImportProgress
{
public:
    explicit ImportProgressSheet(QWidget *window);
    ~ImportProgressSheet() override;

    void setText(const QString &text) override;
    void startIndeterminateAnimation() override;
    void startDeterminateAnimation(double minimum, double maximum) override;
    void setValue(double value) override;
    void stopAnimation() override;
    void closeSheet() override;
    void showResults(const QString &message, const QString &informativeText) override;

private:
    QProgressDialog &dialog();

    QWidget *m_window;
    QPointer<QProgressDialog> m_dialog;
};
