// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UnitPreferencesPane.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "preferences/UnitStringsModel.h"
#include "preferences/UnitTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The system column is chosen from a pop-up, not typed.
class SystemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Pairs the first three systemTitles() entries with Imperial, Metric and NoSystem, so that
    // list must hold at least three entries. Each entry carries its enum value as item data, and
    // that value, not the title, goes to the model.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setAccessibleName(UnitTableModel::tr("System"));
        const QStringList titles = UnitTableModel::systemTitles();
        box->addItem(titles.at(0), MeasurementSystem::Imperial);
        box->addItem(titles.at(1), MeasurementSystem::Metric);
        box->addItem(titles.at(2), MeasurementSystem::NoSystem);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *box = static_cast<QComboBox *>(editor);
        // findData returns -1 for a value the box does not hold; qMax turns that into the first
        // entry.
        box->setCurrentIndex(qMax(0, box->findData(index.data(Qt::EditRole).toInt())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // currentData() is the enum value that createEditor stored with the chosen entry.
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }
};

} // namespace

// The models and the proxy are parented to the pane. The table gets its parent when it is added to
// the content layout.
UnitPreferencesPane::UnitPreferencesPane(MJMeasurementController &units, NotificationCenter &center,
                                         QWidget *parent)
    : PreferencesPane(parent)
    , m_center(center)
    , m_model(new UnitTableModel(units, &center, this))
    , m_sorted(new QSortFilterProxyModel(this))
    , m_synonyms(new UnitStringsModel(UnitStringsModel::List::Synonyms, units, &center, this))
    , m_abbreviations(
          new UnitStringsModel(UnitStringsModel::List::Abbreviations, units, &center, this))
    , m_table(new QTableView)
    , m_remove(listButton(QStringLiteral("−"), tr("Remove unit")))
{
    setObjectName(QStringLiteral("unitsPane"));
    // Sorting happens only in the proxy. Every row taken from the view must be mapped with
    // mapToSource before it reaches m_model, as removeUnits() and unitChosen() do.
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_sorted->setSortLocaleAware(true);
    // The dynamic sort re-sorts after each edit or new unit, so an edited unit can move to another
    // row.
    m_sorted->setDynamicSortFilter(true);
    m_table->setObjectName(QStringLiteral("unitTable"));
    m_table->setAccessibleName(tr("Units"));
    m_table->setModel(m_sorted);
    m_table->setItemDelegateForColumn(UnitTableModel::SystemColumn, new SystemDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table instead of moving between cells, so focus can reach the buttons and
    // lists.
    m_table->setTabKeyNavigation(false);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(UnitTableModel::NameColumn, Qt::AscendingOrder);
    m_table->verticalHeader()->hide();
    // Rows are the font height plus 8 pixels; for example, a 17-pixel font gives 25-pixel rows.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    m_table->setWordWrap(false);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    // Columns are first fitted to their contents. Then name and plural are widened to at least 150
    // pixels: a name column measuring 90 becomes 150, while one of 200 stays 200.
    m_table->resizeColumnsToContents();
    header->resizeSection(UnitTableModel::NameColumn,
                          qMax(header->sectionSize(UnitTableModel::NameColumn), 150));
    header->resizeSection(UnitTableModel::PluralColumn,
                          qMax(header->sectionSize(UnitTableModel::PluralColumn), 150));
    m_table->setMinimumHeight(200);
    auto *removeShortcut = new QAction(tr("Remove Unit"), m_table);
    removeShortcut->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut, Delete acts only while the table has focus, so it does not clash with
    // the Delete actions of the two lists.
    removeShortcut->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(removeShortcut);
    connect(removeShortcut, &QAction::triggered, this, &UnitPreferencesPane::removeUnits);

    auto *add = listButton(QStringLiteral("+"), tr("Add unit"));
    connect(add, &QToolButton::clicked, this, &UnitPreferencesPane::addUnit);
    connect(m_remove, &QToolButton::clicked, this, &UnitPreferencesPane::removeUnits);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);

    auto *lists = new QHBoxLayout;
    lists->addWidget(buildList(m_synonyms, tr("S&ynonyms of the chosen unit:"), tr("Add synonym"),
                               tr("Remove synonym"), &m_synonymList));
    lists->addWidget(buildList(m_abbreviations, tr("A&bbreviations (the first is shown):"),
                               tr("Add abbreviation"), tr("Remove abbreviation"),
                               &m_abbreviationList));

    auto *label = new QLabel(tr("&Units, and what each converts to in the other system:"));
    label->setBuddy(m_table);
    content()->addWidget(label);
    content()->addWidget(m_table, 3);
    content()->addLayout(buttons);
    content()->addLayout(lists, 1);

    // A change accepted by any of the three models clears the message left by an earlier refusal.
    for (QAbstractItemModel *model :
         {static_cast<QAbstractItemModel *>(m_model), static_cast<QAbstractItemModel *>(m_synonyms),
          static_cast<QAbstractItemModel *>(m_abbreviations)}) {
        connect(model, &QAbstractItemModel::dataChanged, this, &PreferencesPane::clearMessage);
    }
    connect(m_model, &UnitTableModel::refused, this, [this](const QString &message) {
        refuse(message);
        // The cell is typed again.
        const QModelIndex current = m_table->currentIndex();
        // Editing reopens on the next turn of the event loop, after the refused editor has closed.
        // The saved index is checked first, because it may no longer be valid by then.
        QTimer::singleShot(0, m_table, [this, current] {
            if (current.isValid())
                m_table->edit(current);
        });
    });
    connect(m_synonyms, &UnitStringsModel::refused, this, &UnitPreferencesPane::refuse);
    connect(m_abbreviations, &UnitStringsModel::refused, this, &UnitPreferencesPane::refuse);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UnitPreferencesPane::unitChosen);
    // After a model reset, the lists and the Remove button follow whatever the table now selects.
    connect(m_sorted, &QAbstractItemModel::modelReset, this, &UnitPreferencesPane::unitChosen);
    center.addObserver(this, Notifications::RefreshUnitPreferences,
                       [this](const Notification &) { reload(); });
    setFirstControl(m_table);
    // Run once so the lists and the Remove button match the table's starting selection.
    unitChosen();
}

UnitPreferencesPane::~UnitPreferencesPane()
{
    // The observer's callback captures this pane, so it is removed here before the pane goes away.
    m_center.removeObserver(this);
}

// Builds one label, list and +/− group. The list is written to *view, and both buttons and the
// Delete shortcut act on the given model.
QWidget *UnitPreferencesPane::buildList(UnitStringsModel *model, const QString &title,
                                        const QString &addName, const QString &removeName,
                                        QListView **view)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QListView;
    *view = list;
    list->setModel(model);
    // The accessible name is the title without mnemonic and colon: "S&ynonyms of the chosen unit:"
    // becomes "Synonyms of the chosen unit".
    list->setAccessibleName(QString(title).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    auto *label = new QLabel(title);
    label->setBuddy(list);
    auto *add = listButton(QStringLiteral("+"), addName);
    auto *remove = listButton(QStringLiteral("−"), removeName);
    connect(add, &QToolButton::clicked, this, [this, model, list] {
        const int row = model->addRow();
        // A negative row means the model added nothing; the message asks for a unit to be chosen
        // first.
        if (row < 0) {
            refuse(tr("Choose a unit in the table first."));
            return;
        }
        list->setFocus();
        list->setCurrentIndex(model->index(row));
        // The new row is made current and opened for typing at once.
        list->edit(model->index(row));
    });
    // The button and the Delete shortcut share this. It removes only the list's current row, not
    // every selected one.
    const auto removeRow = [model, list] { model->removeRow(list->currentIndex().row()); };
    connect(remove, &QToolButton::clicked, this, removeRow);
    auto *removeShortcut = new QAction(removeName, list);
    removeShortcut->setShortcut(QKeySequence::Delete);
    removeShortcut->setShortcutContext(Qt::WidgetShortcut);
    list->addAction(removeShortcut);
    connect(removeShortcut, &QAction::triggered, this, removeRow);
    // A refused text is typed again in its row.
    connect(model, &UnitStringsModel::refused, list, [list] {
        const QModelIndex current = list->currentIndex();
        // The same deferred re-edit as the table's: the refused row is opened again once its
        // editor has closed.
        QTimer::singleShot(0, list, [list, current] {
            if (current.isValid())
                list->edit(current);
        });
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    return box;
}

void UnitPreferencesPane::reload()
{
    // After the reload only the amount column is refitted, and any earlier refusal message is
    // cleared.
    m_model->reload();
    m_table->resizeColumnToContents(UnitTableModel::AmountColumn);
    clearMessage();
}

void UnitPreferencesPane::addUnit()
{
    const int row = m_model->addUnit();
    // The model returns a source row. It is mapped through the proxy because the sort may have
    // placed the new unit anywhere in the view.
    const QModelIndex index = m_sorted->mapFromSource(m_model->index(row, 0));
    m_table->setFocus();
    m_table->selectRow(index.row());
    m_table->scrollTo(index);
    // The new unit is selected, scrolled into view and opened for editing in one step.
    m_table->edit(index);
}

void UnitPreferencesPane::removeUnits()
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(m_sorted->mapToSource(index).row());
    // With nothing selected, the pane refuses and says why instead of removing anything.
    if (rows.isEmpty()) {
        refuse(tr("Choose the units to remove in the table first."));
        return;
    }
    m_model->removeUnits(rows);
    clearMessage();
}

void UnitPreferencesPane::unitChosen()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // The two lists show a unit only when exactly one row is selected; with none or several, they
    // get nullptr. Remove is enabled for any non-empty selection.
    const MJMeasurementUnitPtr unit =
        rows.size() == 1 ? m_model->unitAt(m_sorted->mapToSource(rows.first()).row()) : nullptr;
    m_synonyms->setUnit(unit);
    m_abbreviations->setUnit(unit);
    m_remove->setEnabled(!rows.isEmpty());
}
