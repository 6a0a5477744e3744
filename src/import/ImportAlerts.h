// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

// An alert a reader raises while it imports (a MacGourmet wine or note that
// cannot be imported). Readers run on the import thread and must never block
// on the user, so they post the alert here and go on.
struct ImportAlert
{
    QString messageText;
    QString informativeText;
    QString buttonTitle;

    friend bool operator==(const ImportAlert &, const ImportAlert &) = default;
};

// Where import alerts go. The user interface installs a presenter at start;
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
namespace ImportAlerts {

using Presenter = std::function<void(const ImportAlert &alert, std::function<void()> dismissed)>;

// Installs (or, with an empty function, removes) the presenter. Alerts still
// queued when it is removed are logged instead when their turn comes.
void setPresenter(Presenter presenter);
bool hasPresenter();

// Thread-safe; never waits for the user.
void post(const ImportAlert &alert);

// Alerts posted but not yet handed to the presenter.
int pendingCount();

} // namespace ImportAlerts
