// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

// Why the unit table refused an edit: the Units pane shows the description
// and keeps the old value.
struct MJUnitError
{
    // The codes of both domains; callers match on them, so a value never changes.
    enum Code {
        EmptyName = 1,
        NameTaken = 2,
        ConvertsToItself = 3, // only in the measurement-unit domain
    };

    QString domain;
    int code = 0;
    QString description;

    static QString measurementUnitDomain()
    {
        return QStringLiteral("MJMeasurementUnitErrorDomain");
    }
    static QString unitStringDomain() { return QStringLiteral("MJUnitStringErrorDomain"); }

    static MJUnitError make(const QString &domain, Code code)
    {
        switch (code) {
        case EmptyName:
            return {domain, code,
                    QCoreApplication::translate("MJMeasurementController",
                                                "The unit name must not be empty.")};
        case NameTaken:
            return {domain, code,
                    QCoreApplication::translate("MJMeasurementController",
                                                "A unit with that name already exists.")};
        case ConvertsToItself:
            break;
        }
        return {domain, code,
                QCoreApplication::translate(
                    "MJMeasurementController",
                    "The converted unit cannot be the same as the unit itself")};
    }
};
