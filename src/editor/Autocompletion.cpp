// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/Autocompletion.h"

#include "support/ListHelpers.h"

void Autocompletion::setContents(const QStringList &words)
{
    m_words = Lists::sortArray(words);
}

std::optional<Autocompletion::Result> Autocompletion::textChanged(const QString &typed)
{
    // m_previous changes only after these checks pass, so ignored input does not count as the
    // previous text.
    if (!m_enabled || m_words.isEmpty() || typed.size() < 2 || typed == m_previous)
        return std::nullopt;
    m_previous = typed;
    // The first match in sorted order wins. For "Su" over "salt" and "sugar", the result is
    // "Sugar", selecting 3 characters from 2.
    for (const QString &word : std::as_const(m_words)) {
        if (word.size() < typed.size() || !word.startsWith(typed, Qt::CaseInsensitive))
            continue;
        // An exact, case-sensitive match needs no completion.
        if (word == typed)
            return std::nullopt;
        return Result{typed + word.mid(typed.size()), typed.size(), word.size() - typed.size()};
    }
    return std::nullopt;
}
