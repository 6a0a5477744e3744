// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playlists/MJSmartPlaylist.h"
#include "playlists/MJSmartRule.h"

#include <functional>
#include <memory>
#include <QObject>
#include <QUrl>
#include <vector>

class Defaults;
class MJMeasurementController;
class NotificationCenter;

// The rule editor of a smart playlist, as data: one MJSmartRule per rule,
// the all/any choice, where the sheet puts each row and how tall it is, and
// saving or cancelling. A sheet widget shows this and adds nothing but
// painting and input.
class MJSmartRuleInterfaceController : public QObject
{
    Q_OBJECT
public:
    // What the editor asks of the playlists (their controller).
    struct Delegate
    {
        std::function<bool()> writePlaylists;
        std::function<void(const QStringList &)> removePlaylistsWithNames;
    };

    // Sheet layout, in points.
    static constexpr int MinimumSheetHeight = 153;
    static constexpr int RowPitch = 36;

    MJSmartRuleInterfaceController(Defaults &defaults, NotificationCenter &center,
                                   const MJMeasurementController *units, QObject *parent = nullptr);
    ~MJSmartRuleInterfaceController() override;
    static MJSmartRuleInterfaceController *sharedInstance();

    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    // A smart playlist just made (already in the playlists file): a cancel
    // removes it again.
    void newPlaylist(const MJSmartPlaylistPtr &playlist);
    void loadPlaylist(const MJSmartPlaylistPtr &playlist);
    MJSmartPlaylistPtr playlist() const { return m_playlist; }
    bool isNewPlaylist() const { return m_isNew; }

    int rowCount() const { return int(m_rows.size()); }
    MJSmartRule *row(int index) const;
    // A default row after the given one (its add button); removing a row
    // (its remove button).
    void insertRowAfter(int index);
    void removeRow(int index);
    // The rule dictionaries of all rows, in order.
    QVariantList allConditions() const;

    // 0: the condition area shows no all/any choice (fewer than two rows);
    // 1: it shows the all/any pop-up.
    int matchTab() const { return rowCount() < 2 ? 0 : 1; }
    // The all/any pop-up: 0 all, 1 any.
    int matchIndex() const { return m_matchIndex; }
    void setMatchIndex(int index) { m_matchIndex = index; }

    // Where row i's lower edge goes in a rules area of height areaHeight
    // (origin at the bottom), for rows of rowHeight.
    static int rowBottom(int index, int areaHeight, int rowHeight);
    // The sheet's height for n rows (its top edge stays in place).
    static int sheetHeight(int rows);
    int sheetHeight() const { return sheetHeight(rowCount()); }

    // Stores the rules and the all/any choice in the playlist, has the
    // delegate write the playlists, posts "Reload Outline Notification".
    void save();
    // Closes without storing; a new playlist is removed again.
    void cancel();

    // The help page on the product's site.
    static QUrl helpUrl(const QUrl &site);

Q_SIGNALS:
    // Rows were added, removed, re-tagged or laid out again.
    void rowsChanged();
    void sheetClosed();

private:
    MJSmartRule *makeRow();
    void afterRowsChanged(int fromIndex);
    void removeAllRows();
    const Delegate &requireDelegate() const;

    Defaults &m_defaults;
    NotificationCenter &m_center;
    const MJMeasurementController *m_units;
    Delegate m_delegate;
    MJSmartPlaylistPtr m_playlist;
    bool m_isNew = false;
    std::vector<std::unique_ptr<MJSmartRule>> m_rows;
    int m_matchIndex = 0;
};
