// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How an import shows its progress and results: the user interface's
// progress sheet and results alert, or the command-line tool's terminal.
// The importer calls these on the main thread only, unless the progress says
// it may be called from any thread (a terminal, whose main thread waits).
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;
    virtual bool callableFromAnyThread() const { return false; }
    virtual void setText(const QString &text) = 0;
    virtual void startIndeterminateAnimation() = 0;
    virtual void startDeterminateAnimation(double minimum, double maximum) = 0;
    virtual void setValue(double value) = 0;
    virtual void stopAnimation() = 0;
    virtual void closeSheet() = 0;
    // "Import Results" and what happened.
    virtual void showResults(const QString &message, const QString &informativeText) = 0;
};
