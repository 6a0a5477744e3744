// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "platform/Paths.h"
#include "support/FractionNumber.h"
#include "support/TextHelpers.h"
#include "units/MJMeasurementController.h"
#include "units/MJMeasurementConverter.h"

#include <algorithm>
#include <charconv>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Any value other than Imperial or Metric is labelled "None", in both the JSON and the one-line
// output.
QString systemName(int32_t system)
{
    switch (system) {
    case MeasurementSystem::Imperial:
        return QStringLiteral("Imperial");
    case MeasurementSystem::Metric:
        return QStringLiteral("Metric");
    default:
        return QStringLiteral("None");
    }
}

// The shortest text that reads back as the same float: 568.2612, 2000, 0.5.
QString floatText(float value)
{
    // With fixed format and no precision, to_chars writes the shortest round-tripping digits
    // without an exponent, so 2000.0f prints as "2000" rather than "2e+03".
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no terminator; result.ptr marks the end of the digits, so the length comes
    // from it.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Each unit becomes one JSON entry; "convertsTo" is added only when the unit names a target unit,
// so units without a conversion leave the key out rather than carrying an empty one.
QJsonObject unitObject(const MJMeasurementUnit &unit)
{
    QJsonObject object{
        {QStringLiteral("name"), unit.unit()},
        {QStringLiteral("plural"), unit.pluralUnit()},
        {QStringLiteral("system"), systemName(unit.measurementSystem())},
        {QStringLiteral("abbreviations"), QJsonArray::fromStringList(unit.abbreviationTexts())},
        {QStringLiteral("synonyms"), QJsonArray::fromStringList(unit.synonymTexts())},
    };
    if (!unit.convertedUnit().isEmpty()) {
        object.insert(
            QStringLiteral("convertsTo"),
            QJsonObject{{QStringLiteral("amount"), double(unit.convertedAmount().floatValue())},
                        {QStringLiteral("unit"), unit.convertedUnit()}});
    }
    return object;
}

// The name comes first; plural, abbreviations, synonyms and conversion appear only when present,
// and the system label always appears. Everything is joined with "; ", e.g. "cup; plural: cups;
// Imperial; abbreviations: c; 1 = 0.5 Pints".
QString unitLine(const MJMeasurementUnit &unit)
{
    QStringList parts{unit.unit()};
    if (!unit.pluralUnit().isEmpty())
        parts.append(QStringLiteral("plural: ") + unit.pluralUnit());
    parts.append(systemName(unit.measurementSystem()));
    if (!unit.abbreviatedUnits().isEmpty())
        parts.append(QStringLiteral("abbreviations: ") +
                     unit.abbreviationTexts().join(QStringLiteral(", ")));
    if (!unit.unitSynonyms().isEmpty())
        parts.append(QStringLiteral("synonyms: ") + unit.synonymTexts().join(QStringLiteral(", ")));
    if (!unit.convertedUnit().isEmpty())
        parts.append(
            QStringLiteral("1 = %1 %2")
                .arg(floatText(unit.convertedAmount().floatValue()), unit.convertedUnit()));
    return parts.join(QStringLiteral("; "));
}

// The only accepted argument is --json, and repeating it is harmless. Any other argument,
// positional or not, ends the command with a usage error before the table is opened.
int units(const QStringList &arguments, CliIo &io)
{
    bool json = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--json"))
            json = true;
        else
            return io.usageError(CliText::tr("units: unknown argument '%1'").arg(argument));
    }
    MJMeasurementController::Options options;
    options.unitsFile = Paths::unitsFile();
    // The command only reads the table, so the controller is opened read-only on the units file.
    options.readOnly = true;
    const MJMeasurementController table(options);
    QList<MJMeasurementUnitPtr> list = table.measurementUnits();
    // Units are ordered by name ignoring case; with the stable sort, names differing only in case
    // keep the controller's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const MJMeasurementUnitPtr &a, const MJMeasurementUnitPtr &b) {
                         return a->unit().compare(b->unit(), Qt::CaseInsensitive) < 0;
                     });
    // JSON mode prints one indented array; text mode prints one line per unit.
    if (json) {
        QJsonArray array;
        for (const MJMeasurementUnitPtr &unit : list)
            array.append(unitObject(*unit));
        io.out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
    } else {
        for (const MJMeasurementUnitPtr &unit : list)
            io.out << Text::singleLine(unitLine(*unit)) << '\n';
    }
    io.out.flush();
    return CliSuccess;
}

// The calculator's name for a unit, however it was capitalised.
std::optional<QString> calculatorUnit(const QString &text)
{
    // Linear scan where the first name equal ignoring case wins. The name is returned in the
    // converter's own spelling, so "cups" yields "Cups". Unknown text gives no value, which
    // convert reports.
    for (const QString &name : MJMeasurementConverter::availableUnits()) {
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

// "2", "0.5", "-1.25", "3/4", "1 1/2".
std::optional<float> amount(const QString &text)
{
    bool ok = false;
    // The C locale always reads '.' as the decimal point whatever the user's locale, so "0.5" and
    // "-1.25" parse the same everywhere.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return float(value);
    // Tried only when plain parsing fails: a whole number or a whole number plus fraction, with an
    // optional leading minus, such as "3/4", "1 1/2" or "-3/4". "1.5/2" does not match and gives
    // no value.
    static const QRegularExpression fraction(QStringLiteral("^\\s*-?\\d+(\\s+\\d+)?/\\d+\\s*$"));
    if (fraction.match(text).hasMatch())
        return FractionNumber::fractionNumberWithString(text).floatValue();
    return std::nullopt;
}

// Checks run in order: exactly three arguments, a readable VALUE, then FROM, then TO. The first
// failure is the one reported.
int convert(const QStringList &arguments, CliIo &io)
{
    if (arguments.size() != 3)
        return io.usageError(CliText::tr("convert needs VALUE FROM TO (see --help)"));
    const std::optional<float> value = amount(arguments.at(0));
    if (!value)
        return io.usageError(CliText::tr("convert: '%1' is not a number").arg(arguments.at(0)));
    const std::optional<QString> from = calculatorUnit(arguments.at(1));
    const std::optional<QString> to = calculatorUnit(arguments.at(2));
    // Both names are looked up first; the loop then reports FROM before TO, and each message lists
    // every unit the converter knows.
    for (const auto &[name, text] :
         {std::pair{from, arguments.at(1)}, std::pair{to, arguments.at(2)}}) {
        if (!name)
            return io.usageError(CliText::tr("convert: unknown unit '%1' (one of: %2)")
                                     .arg(text, MJMeasurementConverter::availableUnits().join(
                                                    QStringLiteral(", "))));
    }
    // For the same unit twice, the argument is echoed as typed, so "3/4" stays "3/4" rather than
    // becoming 0.75, and the converter is never called.
    if (*from == *to) {
        io.out << arguments.at(0) << Qt::endl;
        return CliSuccess;
    }
    const float result = MJMeasurementConverter::convertUnit(*from, *to, *value);
    // The NoResult sentinel marks a pair the converter cannot relate; it becomes a usage error,
    // not a printed number.
    if (result == MJMeasurementConverter::NoResult)
        return io.usageError(
            CliText::tr("convert: %1 and %2 measure different things (volume and weight)")
                .arg(*from, *to));
    io.out << floatText(result) << Qt::endl;
    return CliSuccess;
}

} // namespace

// Each entry holds a name, a usage synopsis, a summary and a handler. The summary is only marked
// with QT_TRANSLATE_NOOP in the "CliCommand" context, so printHelp can translate the stored
// English text when it prints it.
QList<CliCommand> unitCommands()
{
    return {
        {QStringLiteral("units"), QStringLiteral("[--json]"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "List the unit table: names, plurals, systems, abbreviations, synonyms.")),
         units},
        {QStringLiteral("convert"), QStringLiteral("VALUE FROM TO"),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "Convert with the calculator's units (\"Cups\", \"Millilitres\", \"Pints "
             "(British)\"...).")),
         convert},
    };
}
