// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ValueTransformers.h"

#include "platform/Errors.h"
#include "support/TextHelpers.h"
#include "support/TextScanner.h"

#include <QHash>
#include <QMutex>

namespace {
// Both registration and lookup lock this mutex, so the registry may be used from several threads.
QMutex registryMutex;
QHash<QString, ValueTransformer> &registry()
{
    // A function-local static, constructed on first use.
    static QHash<QString, ValueTransformer> transformers;
    return transformers;
}

QVariant trimmed(const QVariant &value)
{
    // Non-text values pass through unchanged, which lets the same function serve as both the
    // forward and the reverse transform.
    if (value.typeId() != QMetaType::QString)
        return value;
    return Text::trimWhitespaceAndNewlines(value.toString());
}
} // namespace

namespace ValueTransformers {

void registerTransformer(const QString &name, const ValueTransformer &transformer)
{
    QMutexLocker lock(&registryMutex);
    // A second registration under the same name replaces the first.
    registry().insert(name, transformer);
}

std::optional<ValueTransformer> transformer(const QString &name)
{
    QMutexLocker lock(&registryMutex);
    auto it = registry().constFind(name);
    if (it == registry().cend())
        return std::nullopt;
    // A copy of the pair of functions is returned, so the caller can use it after the lock is
    // released.
    return it.value();
}

void registerStandardTransformers()
{
    registerTransformer(QStringLiteral("MJMeasurementSystemValueTransformer"),
                        {measurementSystemName, measurementSystemCode});
    registerTransformer(QStringLiteral("MJWhitespaceTrimmingValueTransformer"), {trimmed, trimmed});
}

QVariant measurementSystemName(const QVariant &code)
{
    if (!code.isValid())
        return {};
    int value = 0;
    bool ok = false;
    if (code.typeId() == QMetaType::QString) {
        // Texts read their leading integer, and 0 when there is none.
        TextScanner(code.toString()).scanInt(&value);
        // Every text is accepted, so a text never throws: "2 cups" gives 2, shown as "None".
        ok = true;
    } else if (code.canConvert<int>() && code.typeId() != QMetaType::QVariantList &&
               code.typeId() != QMetaType::QVariantMap) {
        value = code.toInt(&ok);
    }
    if (!ok)
        throw InternalInconsistencyError(QStringLiteral("Value (%1) does not respond to -intValue.")
                                             .arg(QString::fromLatin1(code.typeName())));
    switch (value) {
    case 0:
        return QStringLiteral("Imperial");
    case 1:
        return QStringLiteral("Metric");
    default:
        return QStringLiteral("None");
    }
}

QVariant measurementSystemCode(const QVariant &name)
{
    if (!name.isValid())
        return {};
    const QString text = name.toString();
    // The comparison is case-sensitive: "metric" or "None" gives "3". The code is returned as
    // text, the form measurementSystemName also reads.
    int code = 3;
    if (text == QLatin1String("Imperial"))
        code = 0;
    else if (text == QLatin1String("Metric"))
        code = 1;
    return QString::number(code);
}

} // namespace ValueTransformers
