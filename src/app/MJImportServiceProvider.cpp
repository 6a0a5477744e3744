// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MJImportServiceProvider.h"

#include "platform/Log.h"
#include "support/TextHelpers.h"

#include <QCoreApplication>

// The callback may be empty, and importText then returns 0.
MJImportServiceProvider::MJImportServiceProvider(
    std::function<int(const QString &)> handleTextImport)
    : m_handleTextImport(std::move(handleTextImport))
{
}

int MJImportServiceProvider::importText(const std::optional<QString> &text, QString *error) const
{
    if (!text) {
        // The error text is written only when the caller passed a pointer.
        if (error)
            *error = QCoreApplication::translate("MJImportServiceProvider",
                                                 "Error: Pasteboard doesn't contain a string.");
        return 0;
    }
    // Any text containing "~/" or "/Users" anywhere counts as a path, including a recipe that
    // merely mentions one. It is logged and returns 0 without setting an error.
    if (text->contains(QLatin1String("~/")) || text->contains(QLatin1String("/Users"))) {
        mjLog(QStringLiteral("Path = %1").arg(*text));
        return 0;
    }
    // Escaped Unicode is turned into characters before the text reaches the import.
    return m_handleTextImport ? m_handleTextImport(Text::replaceEscapedUnicode(*text)) : 0;
}
