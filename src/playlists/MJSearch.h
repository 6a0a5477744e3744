// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QObject>
#include <QString>
#include <QTimer>

class NotificationCenter;

// The search field's terms. A change of the field's text takes effect 0.2 s
// after the last one; terms of exactly one character are kept but change
// nothing shown; any other terms (none included) make the browser narrow
// again ("Reload Outline Notification").
class MJSearch : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMilliseconds = 200;

    explicit MJSearch(NotificationCenter &center, QObject *parent = nullptr);
    ~MJSearch() override;
    static MJSearch *sharedInstance();

    QString searchFieldTerms() const { return m_terms; }
    // No text at all is an InvalidArgumentError.
    void setSearchFieldTerms(const std::optional<QString> &terms);

    // What the search field shows.
    QString fieldText() const { return m_fieldText; }
    // The field's text changed (controlTextDidChange).
    void controlTextDidChange(const QString &text);
    bool isTimerPending() const { return m_timer.isActive(); }

Q_SIGNALS:
    // The field must show this text ("Set Search Terms Notification").
    void fieldTextSet(const QString &text);

private:
    void handleSetSearchTerms(const QString &terms);

    NotificationCenter &m_center;
    QString m_terms;
    QString m_fieldText;
    QTimer m_timer;
};
