// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

// Something the user must hear of that comes up away from any window: a
// reader's word while it imports (a MacGourmet wine or note that cannot be
// imported), a unit table that could not be saved. Such work may run on a
// background thread and must never block on the user, so it posts the alert
// here and goes on.
struct Alert
{
    QString messageText;
    QString informativeText;
    QString buttonTitle;

    friend bool operator==(const Alert &, const Alert &) = default;
};

// Where alerts go. The user interface installs a presenter at start;
// without one (the command-line tool, tests, fuzzers) each alert is logged as
// one line with mjLog.
//
// With a presenter, post() only queues the alert (from any thread) and
// returns. The alerts are handed to the presenter on the main thread, through
// the application's event loop, in the order they were posted and one at a
// time: the next alert is presented only after the presenter called the
// `dismissed` function it was given for the current one. A presenter that
// runs a modal dialog may simply call `dismissed` when the dialog returns; one
// that opens a window-modal sheet calls it when the sheet closes. Calling
// `dismissed` more than once has no further effect.
//
// An alert equal to one still waiting for its turn is not queued again: a
// thousand files that raise the same alert show it once.
namespace Alerts {

using Presenter = std::function<void(const Alert &alert, std::function<void()> dismissed)>;

// Installs (or, with an empty function, removes) the presenter. Alerts still
// queued when it is removed are logged instead when their turn comes.
void setPresenter(Presenter presenter);
bool hasPresenter();

// Thread-safe; never waits for the user.
void post(const Alert &alert);

// Alerts posted but not yet handed to the presenter.
int pendingCount();

} // namespace Alerts
