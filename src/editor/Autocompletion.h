// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// Completes a word as it is typed into a cell: the rest of the first known
// word that begins with the typed text is added and selected, so typing on
// replaces it. The typed characters keep their case.
class Autocompletion
{
public:
    struct Result
    {
        QString text;
        qsizetype selectionStart = 0;
        qsizetype selectionLength = 0;
        friend bool operator==(const Result &, const Result &) = default;
    };

    // The known words, kept sorted.
    void setContents(const QStringList &words);
    QStringList contents() const { return m_words; }
    // Off: nothing is completed (the setting "AUTOCOMPLETE" is 0).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Forgets the text of the previous change (a new cell is being edited).
    void reset() { m_previous.clear(); }

    // The text the field should show after the user changed it to typed, or
    // none when the field keeps what was typed. No completion for one
    // character, nor when the text is what it was at the previous change (the
    // user deleted the completed part).
    std::optional<Result> textChanged(const QString &typed);

private:
    QStringList m_words;
    QString m_previous;
    bool m_enabled = true;
};
