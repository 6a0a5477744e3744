// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A term compared with many texts ignoring case, as QString does it (each
// code point case-folded), without copying the texts. Terms of ASCII
// letters and signs, nearly all that users type, take a quick road: the
// only characters that fold into ASCII from outside it are the Kelvin sign
// and the long s.
class CaseBlindText
{
public:
    CaseBlindText() = default;
    explicit CaseBlindText(const QString &term);

    const QString &term() const { return m_term; }
    bool isEmpty() const { return m_term.isEmpty(); }

    bool equals(QStringView text) const;
    // An empty term is contained in nothing, and nothing starts or ends
    // with it.
    bool isContainedIn(QStringView text) const;
    bool begins(QStringView text) const;
    bool ends(QStringView text) const;

private:
    bool matchesAt(QStringView text, qsizetype at) const;

    QString m_term;
    QString m_folded; // ASCII terms only: lower-cased
    bool m_ascii = false;
};
