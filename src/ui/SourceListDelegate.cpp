// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SourceListDelegate.h"

#include "playlists/SourceListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace {

// Each image name maps to a theme icon, with a standard style icon as fallback. Any unrecognised
// name gets a plain folder icon.
QIcon iconFor(const QString &image)
{
    QStyle *style = QApplication::style();
    if (image == QLatin1String("small_group_all"))
        return QIcon::fromTheme(QStringLiteral("folder-documents"),
                                style->standardIcon(QStyle::SP_DirHomeIcon));
    if (image == QLatin1String("small_online"))
        return QIcon::fromTheme(QStringLiteral("folder-remote"),
                                style->standardIcon(QStyle::SP_DriveNetIcon));
    if (image == QLatin1String("small_group_smart"))
        return QIcon::fromTheme(QStringLiteral("folder-saved-search"),
                                style->standardIcon(QStyle::SP_FileDialogContentsView));
    return QIcon::fromTheme(QStringLiteral("folder"), style->standardIcon(QStyle::SP_DirIcon));
}

} // namespace

SourceListDelegate::SourceListDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    // The spinner takes one step every 80 ms, so twelve steps make a full turn in about 960 ms.
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, &SourceListDelegate::turn);
}

// The timer stops when no top-level row is reloading. The step still advances and the viewport
// repaints once more, so the last spinner is cleared.
void SourceListDelegate::turn()
{
    const QAbstractItemModel *model = m_view->model();
    bool busy = false;
    for (int row = 0; model && row < model->rowCount(); ++row)
        busy = busy || model->index(row, 0).data(SourceListModel::ReloadingRole).toBool();
    if (!busy)
        m_timer.stop();
    // The step cycles from 0 to 11.
    m_step = (m_step + 1) % 12;
    m_view->viewport()->update();
}

void SourceListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const bool busy = index.data(SourceListModel::ReloadingRole).toBool();
    QStyleOptionViewItem room = option;
    // The spinner's side is at most 16 px. For example, a 20 px row gives 14.
    const int side = std::min(option.rect.height() - 6, 16);
    if (busy)
        room.rect.setRight(room.rect.right() - side - 6);
    QStyledItemDelegate::paint(painter, room, index);
    if (!busy)
        return;
    // The timer is started from paint, the first time a busy row is drawn.
    if (!m_timer.isActive())
        m_timer.start();
    // Twelve spokes, the leading one darkest, turning a step each tick.
    const QRectF circle(option.rect.right() - side - 3, option.rect.center().y() - side / 2.0, side,
                        side);
    const QColor ink = option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(circle.center());
    for (int spoke = 0; spoke < 12; ++spoke) {
        QColor color = ink;
        // Opacity ranges from 0.15 to 1.0. With m_step 3, spoke 3 is the faintest at 0.15, and
        // spoke 2 is fully opaque because (2−3+12)%12 gives 11.
        color.setAlphaF(0.15 + 0.85 * ((spoke - m_step + 12) % 12) / 11.0);
        painter->setPen(QPen(color, side / 8.0, Qt::SolidLine, Qt::RoundCap));
        // Each spoke runs from a quarter of the side out to just inside half the side. Twelve 30°
        // rotations complete one circle.
        painter->drawLine(QPointF(0, -side / 4.0), QPointF(0, -side / 2.0 + 1));
        painter->rotate(30);
    }
    painter->restore();
}

void SourceListDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The model's image name is replaced with a real icon.
    option->icon = iconFor(index.data(SourceListModel::ImageRole).toString());
    // HasDecoration is set so the icon is drawn even if the model provides no decoration.
    option->features |= QStyleOptionViewItem::HasDecoration;
}
