// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QString>

class Defaults;
class QWidget;

// Asks before a destructive command, with a box for not asking again. When
// the user asked never to be asked (the setting under silencingKey is on),
// the work runs on the next turn of the event loop without a question; a
// cancelled question leaves the setting as it was.
struct ConfirmationSheet
{
    QString silencingKey;
    QString title;
    QString message;
    QString okTitle;
    bool canCancel = true;

    void confirm(QWidget *parent, Defaults &defaults, std::function<void()> work) const;
};
