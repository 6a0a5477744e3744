// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VariantJson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

QJsonValue variantToJson(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        // A default-constructed QVariant, which has no type, becomes JSON null.
        return QJsonValue::Null;
    case QMetaType::QDateTime:
        // Converted to UTC first, so the text is the same whatever time zone the machine uses.
        return value.toDateTime().toUTC().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray().toBase64());
    case QMetaType::QStringList:
    // Lists and maps are walked here instead of going to fromVariant, so dates and byte arrays
    // nested in them are converted the same way.
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &item : value.toList())
            array.append(variantToJson(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object.insert(it.key(), variantToJson(it.value()));
        return object;
    }
    default:
        // Every other type, QVariantHash included, takes Qt's own conversion.
        return QJsonValue::fromVariant(value);
    }
}
