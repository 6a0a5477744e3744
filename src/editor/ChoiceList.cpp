// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ChoiceList.h"

bool ChoiceList::choose(const QString &title)
{
    // A failed choice also clears the current one, so the prompt shows.
    if (title.isEmpty() || !entries.contains(title)) {
        chosen.clear();
        return false;
    }
    chosen = title;
    return true;
}

void ChoiceList::setEntries(const QStringList &newEntries)
{
    entries = newEntries;
    if (!entries.contains(chosen))
        chosen.clear();
}

void ChoiceList::chooseAdding(const QString &title)
{
    // The prompt or empty text chooses nothing and adds nothing. Titles already in the list are
    // not duplicated.
    if (title.isEmpty() || title == prompt) {
        chosen.clear();
        return;
    }
    if (!entries.contains(title))
        entries.append(title);
    chosen = title;
}
