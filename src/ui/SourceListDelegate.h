// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws the source list's rows with the icon each kind of row has: the
// library, the online catalogue, a playlist, a smart playlist. The icons
// come from the desktop's icon theme, with the style's own as fallback.
class SourceListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
