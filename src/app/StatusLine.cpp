// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusLine.h"

#include <QCoreApplication>
#include <QMetaObject>

StatusLine::StatusLine(std::function<int()> recipeCount, int clearAfterMs, QObject *parent)
    : QObject(parent)
    , m_recipeCount(std::move(recipeCount))
{
    // Single-shot, and updateStatus restarts it each time, so the recipe count comes back
    // clearAfterMs (3000 by default) after the latest message rather than after the first one.
    m_clearTimer.setSingleShot(true);
    m_clearTimer.setInterval(clearAfterMs);
    connect(&m_clearTimer, &QTimer::timeout, this, &StatusLine::clearStatusBar);
}

void StatusLine::postUpdate(const QString &text)
{
    // The lambda is queued to the thread that owns this object and runs from its event loop, so
    // setText and the timer are only touched there; text is captured by value because the caller's
    // reference may be gone by then.
    QMetaObject::invokeMethod(
        this, [this, text] { updateStatus(text); }, Qt::QueuedConnection);
}

void StatusLine::postUpdateNoClear(const QString &text)
{
    QMetaObject::invokeMethod(
        this, [this, text] { updateStatusNoClear(text); }, Qt::QueuedConnection);
}

void StatusLine::postClear()
{
    QMetaObject::invokeMethod(
        this, [this] { clearStatusBar(); }, Qt::QueuedConnection);
}

void StatusLine::updateStatus(const QString &text)
{
    setText(text);
    m_clearTimer.start();
}

void StatusLine::updateStatusNoClear(const QString &text)
{
    setText(text);
    // Stopping the timer keeps a message posted earlier from later replacing this text with the
    // count.
    m_clearTimer.stop();
}

void StatusLine::clearStatusBar()
{
    // With no counter given the count is 0, which takes the plural text.
    setText(recipeCountText(m_recipeCount ? m_recipeCount() : 0));
}

QString StatusLine::recipeCountText(int count)
{
    // Two texts, so that English reads right without a catalogue; the plural
    // one has every plural form a language needs.
    return count == 1 ? QCoreApplication::translate("StatusLine", "1 Recipe")
                      : QCoreApplication::translate("StatusLine", "%n Recipes", nullptr, count);
}

void StatusLine::setText(const QString &text)
{
    // An unchanged text emits nothing, so repeated clears do not signal.
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}
