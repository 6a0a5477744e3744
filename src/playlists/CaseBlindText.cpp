// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/CaseBlindText.h"

#include <algorithm>

namespace {

// What a text's character folds to, as far as an ASCII term can tell: any
// character that folds outside ASCII becomes a value no term holds.
inline char16_t asciiFold(char16_t c)
{
    // ASCII capitals map to lower case by adding 32, for example 'K' (0x4B) to 'k' (0x6B); other
    // ASCII units pass unchanged.
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    if (c == 0x212A) // KELVIN SIGN
        return u'k';
    if (c == 0x017F) // LATIN SMALL LETTER LONG S
        return u's';
    // Every other unit, surrogate halves included, cannot equal a unit of an ASCII term, so 0xFFFF
    // makes the comparison fail.
    return 0xFFFF;
}

} // namespace

CaseBlindText::CaseBlindText(const QString &term)
    : m_term(term)
{
    // m_ascii picks the route for every later comparison; a non-ASCII term uses QString's own
    // case-blind calls and leaves m_folded empty.
    m_ascii = std::all_of(term.cbegin(), term.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (m_ascii)
        m_folded = term.toLower();
}

bool CaseBlindText::matchesAt(QStringView text, qsizetype at) const
{
    // Callers must ensure that at + m_folded.size() <= text.size(), because the loop reads that
    // many units without checking.
    const char16_t *units = text.utf16() + at;
    const char16_t *term = QStringView(m_folded).utf16();
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (asciiFold(units[i]) != term[i])
            return false;
    }
    return true;
}

bool CaseBlindText::equals(QStringView text) const
{
    if (!m_ascii)
        return text.compare(m_term, Qt::CaseInsensitive) == 0;
    // On this route each text unit folds to at most one term unit, so equal texts need equal
    // lengths.
    return text.size() == m_folded.size() && matchesAt(text, 0);
}

bool CaseBlindText::isContainedIn(QStringView text) const
{
    if (m_term.isEmpty())
        return false;
    if (!m_ascii)
        return text.contains(m_term, Qt::CaseInsensitive);
    // last is negative when the text is shorter than the term, for example text "ab" and term
    // "abc" give -1, so the loop never runs.
    const qsizetype last = text.size() - m_folded.size();
    const char16_t first = m_folded.at(0).unicode();
    const char16_t *units = text.utf16();
    for (qsizetype at = 0; at <= last; ++at) {
        // The first unit is tested inline before calling matchesAt, which tests it again.
        if (asciiFold(units[at]) == first && matchesAt(text, at))
            return true;
    }
    return false;
}

bool CaseBlindText::begins(QStringView text) const
{
    if (m_term.isEmpty())
        return false;
    if (!m_ascii)
        return text.startsWith(m_term, Qt::CaseInsensitive);
    return text.size() >= m_folded.size() && matchesAt(text, 0);
}

bool CaseBlindText::ends(QStringView text) const
{
    if (m_term.isEmpty())
        return false;
    if (!m_ascii)
        return text.endsWith(m_term, Qt::CaseInsensitive);
    // Only the tail is compared: with text "Butter" and term "ER" (folded "er"), matching starts
    // at 6 - 2 = 4.
    return text.size() >= m_folded.size() && matchesAt(text, text.size() - m_folded.size());
}
