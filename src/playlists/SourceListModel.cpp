// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/SourceListModel.h"

#include "playlists/MJPlaylistController.h"

SourceListModel::SourceListModel(MJPlaylistController &playlists, QObject *parent)
    : QAbstractListModel(parent)
    , m_playlists(playlists)
{
    // The controller has changed its rows when it says so.
    connect(&playlists, &MJPlaylistController::outlineReloaded, this, [this] {
        // The model holds no rows of its own and reads every row from the controller on each call,
        // so an empty reset is enough to make views re-read everything.
        beginResetModel();
        endResetModel();
    });
}

int SourceListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_playlists.rowCount();
}

QVariant SourceListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex rejects indexes from other models and child indexes before the controller is
    // asked for a row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SourceListItem item = m_playlists.itemForRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.name;
    case ImageRole:
        return item.image;
    case KindRole:
        return item.kind;
    case ReloadingRole:
        return item.reloading;
    default:
        return {};
    }
}

bool SourceListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The controller decides whether the rename takes, and its answer is returned to the view.
    return m_playlists.renamePlaylist(index.row(), value.toString());
}

Qt::ItemFlags SourceListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    // The first two rows can be selected and take drops but are never renamed; rows from 2 on are
    // editable.
    if (index.row() >= 2)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QHash<int, QByteArray> SourceListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ImageRole, "image");
    names.insert(KindRole, "kind");
    names.insert(ReloadingRole, "reloading");
    return names;
}

QStringList SourceListModel::mimeTypes() const
{
    return MJPlaylistController::dropTypes();
}

Qt::DropActions SourceListModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool SourceListModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                      const QModelIndex &parent) const
{
    // Onto a row only, never between rows.
    if (row != -1 || !parent.isValid() || parent.row() >= m_playlists.rowCount())
        return false;
    // Which dragged data fits which row is decided by the controller.
    return m_playlists.validateDrop(data, parent.row());
}

bool SourceListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                   int column, const QModelIndex &parent)
{
    // The check is repeated because a view may call dropMimeData without first asking
    // canDropMimeData.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    return m_playlists.acceptDrop(data, parent.row());
}
