// SPDX-License-Identifier: GPL-3.0-or-later
#include "preferences/UnitTableModel.h"

#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "units/MJMeasurementController.h"

#include <QRegularExpression>

namespace {
// A conversion amount as it is typed: 250, 1/2, 1 1/2 or 0.25; nothing
// when the text is no such number. The empty text is no amount (zero).
std::optional<FractionNumber> typedAmount(const QString &text)
{
    // Empty text skips the pattern, so clearing the amount is accepted as FractionNumber(0, 0, 1).
    if (text.isEmpty())
        return FractionNumber(0, 0, 1);
    // Accepts a whole number of up to 9 digits, optionally followed by blanks and a fraction; a
    // fraction alone; or a decimal with 0 to 9 digits before the point and 1 to 9 after. A
    // denominator needs a non-zero digit: "1/0" and "1/00" fail, "1/02" passes, and ".5" passes
    // while "5." and "-1" fail.
    static const QRegularExpression number(
        QStringLiteral("^(\\d{1,9}(\\s+\\d{1,9}/0*[1-9]\\d{0,8})?|\\d{1,9}/"
                       "0*[1-9]\\d{0,8}|\\d{0,9}\\.\\d{1,9})$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // Parsing happens only after the match, so fractionNumberWithString sees only these forms.
    return FractionNumber::fractionNumberWithString(text);
}
} // namespace

UnitTableModel::UnitTableModel(MJMeasurementController &units, NotificationCenter *center,
                               QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(units)
    , m_center(center)
    , m_rows(units.measurementUnits())
{
}

QStringList UnitTableModel::systemTitles()
{
    // systemTitle and systemForTitle read this list by position (0, 1, 2), so the order cannot
    // change on its own.
    return {tr("Imperial"), tr("Metric"), tr("None")};
}

QString UnitTableModel::systemTitle(int32_t system)
{
    // Any code other than Imperial or Metric shows as "None".
    const QStringList titles = systemTitles();
    if (system == MeasurementSystem::Imperial)
        return titles.at(0);
    if (system == MeasurementSystem::Metric)
        return titles.at(1);
    return titles.at(2);
}

int32_t UnitTableModel::systemForTitle(const QString &title)
{
    // Both the translated title and the English word are read, so a pasted "Metric" works in any
    // language; any other title, the empty one included, gives NoSystem.
    const QStringList titles = systemTitles();
    if (title == titles.at(0) || title == QLatin1String("Imperial"))
        return MeasurementSystem::Imperial;
    if (title == titles.at(1) || title == QLatin1String("Metric"))
        return MeasurementSystem::Metric;
    return MeasurementSystem::NoSystem;
}

int UnitTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int UnitTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UnitTableModel::data(const QModelIndex &index, int role) const
{
    // checkIndex makes sure the row is inside m_rows before it is dereferenced.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MJMeasurementUnit &unit = *m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (Column(index.column())) {
        case NameColumn:
            return unit.unit();
        case PluralColumn:
            return unit.pluralUnit();
        case SystemColumn:
            // The editor gets the system's code to pick the pop-up entry, while the cell shows its
            // title.
            return role == Qt::EditRole ? QVariant(unit.measurementSystem())
                                        : QVariant(systemTitle(unit.measurementSystem()));
        case AmountColumn:
            return unit.convertedAmount().stringValue();
        case ConvertedUnitColumn:
            return unit.convertedUnit();
        }
    }
    // Amounts are right-aligned so fractions and decimals line up.
    if (role == Qt::TextAlignmentRole && index.column() == AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant UnitTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (Column(section)) {
    case NameColumn:
        return tr("Unit");
    case PluralColumn:
        return tr("Plural");
    case SystemColumn:
        return tr("System");
    case AmountColumn:
        return tr("Equals");
    case ConvertedUnitColumn:
        return tr("Other Unit");
    }
    // A section beyond the five columns falls through the switch and gets no title.
    return {};
}

Qt::ItemFlags UnitTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool UnitTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // As in the strings model, a refusal emits refused and returns false so the view keeps the old
    // value.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    if (const std::optional<QString> refusal = edit(index.row(), index.column(), value)) {
        Q_EMIT refused(*refusal);
        return false;
    }
    return true;
}

std::optional<QString> UnitTableModel::edit(int row, int column, const QVariant &value)
{
    // A row out of range counts as taken, with nothing written.
    const MJMeasurementUnitPtr unit = unitAt(row);
    if (!unit)
        return std::nullopt;
    // A blank typed before or after a word would make it a different key.
    const QString text = value.toString().trimmed();
    // Set only by the unit table's checks of name, plural and converted unit; refusals found here
    // return at once instead.
    std::optional<MJUnitError> error;
    switch (Column(column)) {
    case NameColumn:
        // The name is written only when valid and different, so retyping the same name writes
        // nothing to the unit.
        if (!(error = m_table.validateUnitName(*unit, text)) && text != unit->unit())
            unit->setUnit(text);
        break;
    case PluralColumn:
        if (!(error = m_table.validatePluralUnit(*unit, text)) && text != unit->pluralUnit())
            unit->setPluralUnit(text);
        break;
    case SystemColumn: {
        // The pop-up gives the code; a typed or pasted title is read too.
        const int code = value.toInt();
        // A string (typed or pasted) is read as a title; any other value is read as a code, and
        // any integer other than the Imperial or Metric code becomes NoSystem.
        const int32_t system =
            value.typeId() == QMetaType::QString ? systemForTitle(text)
            : code == MeasurementSystem::Imperial || code == MeasurementSystem::Metric
                ? code
                : MeasurementSystem::NoSystem;
        // No check applies: every system value is accepted.
        if (system != unit->measurementSystem())
            unit->setMeasurementSystem(system);
        break;
    }
    case AmountColumn: {
        // "1 1/2" passes the pattern and is written only when it differs from the unit's current
        // amount; "one" is refused here.
        const std::optional<FractionNumber> amount = typedAmount(text);
        if (!amount)
            return tr("The amount must be a number such as 250, 1/2, 1 1/2 or 0.25.");
        if (!(*amount == unit->convertedAmount()))
            unit->setConvertedAmount(*amount);
        break;
    }
    case ConvertedUnitColumn:
        // The unit table's check comes first; existence is checked only after it passes, and empty
        // text skips that lookup so the conversion can be cleared.
        if ((error = m_table.validateConvertedUnit(*unit, text)))
            break;
        // Conversion finds the target by its name or a synonym: any other
        // word would convert nothing.
        if (!text.isEmpty() && !m_table.measurementUnitForUnit(text))
            return tr("There is no unit named “%1”. Give the name or a synonym of a unit in the "
                      "table.")
                .arg(text);
        if (text != unit->convertedUnit())
            unit->setConvertedUnit(text);
        break;
    }
    // Every accepted edit, even one that left the value unchanged, reports the cell and posts
    // Refresh Units.
    if (error)
        return error->description;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed);
    edited();
    return std::nullopt;
}

MJMeasurementUnitPtr UnitTableModel::unitAt(int row) const
{
    // Null for any row outside the list, which edit() treats as nothing to do.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int UnitTableModel::addUnit()
{
    // Only one waiting placeholder is shown: when a unit with the default name is already among
    // the rows, its row is returned and nothing is inserted. If the table has one that is not in
    // m_rows, a new unit is still created.
    if (const MJMeasurementUnitPtr waiting =
            m_table.measurementUnitForUnit(MJMeasurementUnit::defaultName())) {
        if (const int row = rowOf(waiting); row >= 0)
            return row;
    }
    const MJMeasurementUnitPtr unit = MJMeasurementUnit::create();
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // The unit goes into the unit table and into m_rows inside the same insert bracket, keeping
    // row i of the view on m_rows[i].
    m_table.insertMeasurementUnits({unit});
    m_rows.append(unit);
    endInsertRows();
    edited();
    return row;
}

void UnitTableModel::removeUnits(QList<int> rows)
{
    // Rows are sorted in descending order with duplicates dropped, so each removal leaves the
    // lower rows still to be removed in place. For example, {1, 3, 3} becomes {3, 1}: row 3 goes
    // first, and row 1 still names the same unit.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    QList<MJMeasurementUnitPtr> removed;
    for (const int row : std::as_const(rows)) {
        if (row < 0 || row >= m_rows.size())
            continue;
        beginRemoveRows({}, row, row);
        removed.append(m_rows.takeAt(row));
        endRemoveRows();
    }
    // When no row was valid, the table is not called and nothing is posted.
    if (removed.isEmpty())
        return;
    // The unit table hears once, with all removed units, after the view has already dropped their
    // rows.
    m_table.removeMeasurementUnits(removed);
    edited();
}

void UnitTableModel::reload()
{
    // The whole list is replaced, so a reset rather than row signals.
    beginResetModel();
    m_rows = m_table.measurementUnits();
    endResetModel();
}

void UnitTableModel::edited()
{
    if (m_center)
        m_center->post(Notifications::RefreshUnits);
}
