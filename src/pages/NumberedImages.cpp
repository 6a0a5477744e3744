// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NumberedImages.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>

namespace {

// Badges are square images of this many pixels a side.
constexpr int Side = 32;

// A soft shadow: the alpha of the drawn text averaged over a square of
// (2 r + 1) pixels.
QImage blurred(const QImage &image, int radius)
{
    // Each pixel is black with the mean alpha of its neighbourhood. Near the edges only the pixels
    // inside the image count: a corner with radius 2 averages 9 pixels instead of 25.
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            int sum = 0;
            int count = 0;
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    const QPoint at(x + dx, y + dy);
                    if (!image.rect().contains(at))
                        continue;
                    sum += qAlpha(image.pixel(at));
                    ++count;
                }
            }
            out.setPixel(x, y, qPremultiply(qRgba(0, 0, 0, count ? sum / count : 0)));
        }
    }
    return out;
}

} // namespace

namespace NumberedImages {

// Drawn in three layers: an orange disc, a blurred black copy of the number one pixel lower, and
// the white number on top.
QImage drawBadge(int number)
{
    const QString text = QString::number(number);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    font.setPixelSize(24);

    QImage shadow(Side, Side, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // The shadow's painter ends with this block, before the shadow image is blurred and used.
        QPainter painter(&shadow);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 1, Side, Side), Qt::AlignCenter, text);
    }

    QImage badge(Side, Side, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 128, 0));
    painter.drawEllipse(QRectF(0, 0, Side, Side));
    painter.drawImage(0, 0, blurred(shadow, 2));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, Side, Side), Qt::AlignCenter, text);
    return badge;
}

// A file already on disk is returned unchecked. Otherwise the badge is written once, and the path
// is returned even when writing failed, which is only logged.
QString pathForNumberedImage(int number)
{
    const QString folder = Paths::numberedImagesFolder();
    const QString path = QDir(folder).filePath(QString::number(number) + QStringLiteral(".tif"));
    if (QFileInfo::exists(path))
        return path;
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded into memory first, so writeAtomically gets the whole file in one call.
    // If the folder cannot be made, nothing is encoded.
    QImageWriter writer(&buffer, "tiff");
    if (!Files::createDirectoriesRecursively(folder) || !writer.write(drawBadge(number)) ||
        !Files::writeAtomically(path, tiff))
        mjLog(QStringLiteral("Could not write numbered image to disk!"));
    return path;
}

} // namespace NumberedImages
