// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

class MJPlaylistController;

// The source list's rows as a model: the library, the online catalogue and
// the playlists. Playlist names are edited in place (a rename); recipes are
// dropped onto rows, never between them; rows are never dragged.
class SourceListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role : int {
        ImageRole = Qt::UserRole +
                    1, // "small_group_all", "small_online", "small_group", "small_group_smart"
        KindRole,      // the mode the row stands for
        ReloadingRole, // the catalogue row while the catalogue loads
    };

    explicit SourceListModel(MJPlaylistController &playlists, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    MJPlaylistController &m_playlists;
};
