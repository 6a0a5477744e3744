// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class QMimeData;
class QWidget;

// Pictures the user gives a recipe: chosen in a file dialog or dropped.
namespace PictureFiles {

// The picture in the file, turned upright as its camera recorded; null
// when it cannot be read.
QImage read(const QString &path);
// The picture a drop carries: image data, else the first local file that
// reads as a picture; null when there is none.
QImage fromDrop(const QMimeData &data);
// Asks for a picture file; empty when the user cancelled.
QString choose(QWidget *parent);

} // namespace PictureFiles
