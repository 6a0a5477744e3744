// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A pop-up menu's items as data: the prompt ("Select Cuisine") stands first
// and means that nothing is chosen; the entries follow.
struct ChoiceList
{
    QString prompt;
    QStringList entries;
    QString chosen; // an entry, or empty for the prompt

    // Chooses the entry titled so; the prompt (or anything else) chooses
    // nothing. False when the title is not an entry.
    bool choose(const QString &title);
    // New entries: the chosen title stays when it is still there, otherwise
    // the prompt is chosen.
    void setEntries(const QStringList &newEntries);
    // Makes sure the title is an entry (appended when missing) and chooses it.
    void chooseAdding(const QString &title);
    QString chosenTitle() const { return chosen.isEmpty() ? prompt : chosen; }
    bool hasChoice() const { return !chosen.isEmpty(); }
};
