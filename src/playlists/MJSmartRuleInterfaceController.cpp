// SPDX-License-Identifier: GPL-3.0-or-later
#include "playlists/MJSmartRuleInterfaceController.h"

#include "platform/Errors.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"

#include <atomic>

namespace {
// This holds the most recently constructed editor. It is atomic, so a reader on another thread
// gets a whole pointer.
std::atomic<MJSmartRuleInterfaceController *> sharedEditor{nullptr};
}

MJSmartRuleInterfaceController::MJSmartRuleInterfaceController(Defaults &defaults,
                                                               NotificationCenter &center,
                                                               const MJMeasurementController *units,
                                                               QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_center(center)
    , m_units(units)
{
    using namespace Notifications;
    // Every row posts its button presses through this shared center, with its tag as the object.
    // The tag is read back as the row index.
    m_center.addObserver(this, SmartRuleAddButton,
                         [this](const Notification &n) { insertRowAfter(n.object.toInt()); });
    m_center.addObserver(this, SmartRuleRemoveButton,
                         [this](const Notification &n) { removeRow(n.object.toInt()); });
    // A later editor replaces an earlier one as the shared instance.
    sharedEditor.store(this);
}

MJSmartRuleInterfaceController::~MJSmartRuleInterfaceController()
{
    m_center.removeObserver(this);
    MJSmartRuleInterfaceController *self = this;
    // The pointer is cleared only if it still points here, so destroying an older editor leaves a
    // newer one registered.
    sharedEditor.compare_exchange_strong(self, nullptr);
}

MJSmartRuleInterfaceController *MJSmartRuleInterfaceController::sharedInstance()
{
    return sharedEditor.load();
}

MJSmartRule *MJSmartRuleInterfaceController::makeRow()
{
    // The row has no Qt parent; the unique_ptr in m_rows owns it.
    return new MJSmartRule(m_defaults, m_center, m_units);
}

MJSmartRule *MJSmartRuleInterfaceController::row(int index) const
{
    // An index outside the rows gives null rather than failing.
    return index >= 0 && index < rowCount() ? m_rows[size_t(index)].get() : nullptr;
}

void MJSmartRuleInterfaceController::newPlaylist(const MJSmartPlaylistPtr &playlist)
{
    m_isNew = true;
    loadPlaylist(playlist);
}

void MJSmartRuleInterfaceController::loadPlaylist(const MJSmartPlaylistPtr &playlist)
{
    m_playlist = playlist;
    m_rows.clear();
    const QVariantList conditions = playlist ? playlist->conditions() : QVariantList();
    for (const QVariant &condition : conditions) {
        m_rows.emplace_back(makeRow());
        m_rows.back()->setConditions(condition.toMap());
    }
    // The editor always shows at least one row, so an empty or missing playlist opens with a
    // single default row.
    if (m_rows.empty())
        m_rows.emplace_back(makeRow());
    // Any nonzero mode shows as "any" (1), mode 0 as "all" (0).
    m_matchIndex = playlist && playlist->mode() != 0 ? 1 : 0;
    afterRowsChanged(0);
}

void MJSmartRuleInterfaceController::insertRowAfter(int index)
{
    // Example: with 3 rows, index 2 gives 3 (appended), index 10 is clamped to 3, and index -1
    // inserts at the front.
    const int at = std::clamp(index + 1, 0, rowCount());
    m_rows.emplace(m_rows.begin() + at, makeRow());
    afterRowsChanged(at);
}

void MJSmartRuleInterfaceController::removeRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    m_rows.erase(m_rows.begin() + index);
    // The rows after index moved down by one, so tags are renewed from index on.
    afterRowsChanged(index);
}

void MJSmartRuleInterfaceController::afterRowsChanged(int fromIndex)
{
    // Rows before fromIndex kept their places, so their tags are already right.
    for (int i = std::max(0, fromIndex); i < rowCount(); ++i)
        m_rows[size_t(i)]->setTag(i);
    // A single row cannot be removed; with more, every row can.
    if (rowCount() == 1)
        m_rows.front()->enableRemoveButton(false);
    else if (rowCount() > 1)
        m_rows.front()->enableRemoveButton(true);
    Q_EMIT rowsChanged();
}

QVariantList MJSmartRuleInterfaceController::allConditions() const
{
    QVariantList conditions;
    for (const auto &row : m_rows)
        conditions.append(row->conditions());
    return conditions;
}

int MJSmartRuleInterfaceController::rowBottom(int index, int areaHeight, int rowHeight)
{
    // Example: area 200, row height 36: row 0's bottom is 200 - 36 - 4 = 160, row 1's is 124.
    return areaHeight - (index + 1) * rowHeight - 4;
}

int MJSmartRuleInterfaceController::sheetHeight(int rows)
{
    // Example: 3 rows give 54 + 108 + 63 = 225. With 1 row or none the height is 54 + 36 + 63 =
    // 153, the minimum itself.
    return std::max(MinimumSheetHeight, 54 + std::max(rows, 1) * RowPitch + 63);
}

const MJSmartRuleInterfaceController::Delegate &
MJSmartRuleInterfaceController::requireDelegate() const
{
    // Both callbacks are required, even though save() uses only one and cancel() only the other.
    if (!m_delegate.writePlaylists || !m_delegate.removePlaylistsWithNames)
        throw InternalInconsistencyError(QStringLiteral(
            "Attempted to write an updated playlist to disk, but the delegate was nil."));
    return m_delegate;
}

void MJSmartRuleInterfaceController::save()
{
    // This is emitted first, so the sheet closes even when the delegate check below throws. Unlike
    // cancel(), save() keeps the rows.
    Q_EMIT sheetClosed();
    if (m_playlist) {
        m_playlist->setConditions(allConditions());
        m_playlist->setMode(m_matchIndex);
    }
    requireDelegate().writePlaylists();
    // After a save, a later cancel no longer removes the playlist.
    m_isNew = false;
    m_center.post(Notifications::ReloadOutline);
}

void MJSmartRuleInterfaceController::cancel()
{
    Q_EMIT sheetClosed();
    // Only a playlist made by newPlaylist() and not saved since is removed, and it is removed by
    // name.
    if (m_isNew && m_playlist) {
        requireDelegate().removePlaylistsWithNames({m_playlist->name()});
        m_isNew = false;
    }
    removeAllRows();
}

void MJSmartRuleInterfaceController::removeAllRows()
{
    // This leaves no rows at all, unlike loadPlaylist(), which keeps at least one.
    m_rows.clear();
    Q_EMIT rowsChanged();
}

QUrl MJSmartRuleInterfaceController::helpUrl(const QUrl &site)
{
    // Resolution follows relative-reference rules: a site path that does not end in a slash loses
    // its last segment.
    return site.resolved(QUrl(QStringLiteral("help/other.php")));
}
