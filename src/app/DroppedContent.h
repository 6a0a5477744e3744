// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// What a drop on the main window brings to the importer: files on this
// computer, web addresses to download, or text to read as a recipe.
struct DroppedContent
{
    // Local files the importer takes (by extension), in the order dropped.
    QStringList files;
    // http, https and ftp addresses.
    QStringList addresses;
    // Plain text, when the drop carries no addresses of any kind.
    QString text;

    bool isEmpty() const
    {
        return files.isEmpty() && addresses.isEmpty() && text.trimmed().isEmpty();
    }

    static DroppedContent fromMimeData(const QMimeData &data);
};
