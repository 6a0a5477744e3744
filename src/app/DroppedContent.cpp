// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DroppedContent.h"

#include "import/ImportReaders.h"
#include "platform/Log.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

// URLs take precedence over text. Once the data carries URLs, its text is never read, even if
// every URL is rejected and the result ends up empty.
DroppedContent DroppedContent::fromMimeData(const QMimeData &data)
{
    DroppedContent content;
    if (data.hasUrls()) {
        for (const QUrl &url : data.urls()) {
            if (url.isLocalFile()) {
                const QString path = url.toLocalFile();
                // Files are filtered by ImportReaders::isImportType; a rejected one logs only its
                // suffix, so "notes.xyz" logs 'xyz'.
                if (ImportReaders::isImportType(path))
                    content.files.append(path);
                else
                    mjLog(QStringLiteral("Files of type '%1' are not supported.")
                              .arg(QFileInfo(path).suffix()));
            } else if (const QString scheme = url.scheme().toLower();
                       scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                       scheme == QLatin1String("ftp")) {
                content.addresses.append(url.toString());
            }
        }
        // A file manager puts the files' paths in the text too: never read
        // those as a recipe.
        return content;
    }
    // This is reached only when the data carries no URLs at all.
    if (data.hasText())
        content.text = data.text();
    return content;
}
