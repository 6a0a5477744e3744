// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <QObject>
#include <QString>
#include <QTimer>

// The text of the main window's status line. A status message stays for three
// seconds and then gives way to the count of recipes the browser lists
// ("12 Recipes", "1 Recipe"). Texts may be posted from any thread; the line
// changes on the thread that owns this object.
class StatusLine : public QObject
{
    Q_OBJECT
public:
    explicit StatusLine(std::function<int()> recipeCount, int clearAfterMs = 3000,
                        QObject *parent = nullptr);

    QString text() const { return m_text; }

    // Thread-safe: hand a text over without waiting.
    void postUpdate(const QString &text);
    void postUpdateNoClear(const QString &text);
    void postClear();

    void updateStatus(const QString &text);
    void updateStatusNoClear(const QString &text);
    void clearStatusBar();

    static QString recipeCountText(int count);

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    void setText(const QString &text);

    std::function<int()> m_recipeCount;
    QTimer m_clearTimer;
    QString m_text;
};
