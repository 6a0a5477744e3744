// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureFiles.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace PictureFiles {

QImage read(const QString &path)
{
    // With auto-transform on, the reader applies the orientation the file records, so a photo
    // taken sideways comes back upright; a file that cannot be read gives a null image.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

QImage fromDrop(const QMimeData &data)
{
    // Image data carried by the drop comes first; only when it is absent or null are the URLs
    // tried, in order, skipping any that are not local files.
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            return image;
    }
    for (const QUrl &url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QImage image = read(url.toLocalFile());
        if (!image.isNull())
            return image;
    }
    return {};
}

QString choose(QWidget *parent)
{
    QStringList patterns;
    // Each format the reader supports becomes one glob in the dialog's filter; for example, "png"
    // gives "*.png".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("PictureFiles", "Choose a Picture"), QString(),
        QCoreApplication::translate("PictureFiles", "Pictures (%1)")
            .arg(patterns.join(QLatin1Char(' '))));
}

} // namespace PictureFiles
