// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SourceListDelegate.h"

#include "playlists/SourceListModel.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace {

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

void SourceListDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->icon = iconFor(index.data(SourceListModel::ImageRole).toString());
    option->features |= QStyleOptionViewItem::HasDecoration;
}
