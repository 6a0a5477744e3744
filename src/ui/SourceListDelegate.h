// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>
#include <QTimer>

class QAbstractItemView;

// Draws the source list's rows with the icon each kind of row has: the
// library, the online catalogue, a playlist, a smart playlist. The icons
// come from the desktop's icon theme, with the style's own as fallback. A row
// whose content is being fetched (the catalogue) turns a busy indicator at
// its right end.
class SourceListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SourceListDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    void turn();

    QAbstractItemView *m_view;
    // Moves the busy indicator while a row is busy.
    mutable QTimer m_timer;
    int m_step = 0;
};
