// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM and SIGINT end the application the way its Quit command does: the
// event loop returns and the normal termination work runs. Call once, after
// the QCoreApplication exists.
void installQuitOnSignals();
