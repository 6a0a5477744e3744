// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLabel>

class QMimeData;

// The editor's picture well: shows the recipe's picture scaled to fit, and
// takes a picture dropped on it (an image file or image data). Return,
// Space or a double click asks for a picture file instead.
class RecipeEditorPicture : public QLabel
{
    Q_OBJECT
public:
    explicit RecipeEditorPicture(QWidget *parent = nullptr);

    void showImage(const QImage &image);
    QImage image() const { return m_image; }
    // Asks for a picture file; false when none was chosen or it is unreadable.
    bool choosePicture();

    // The image a drop carries (data, or the first readable local file).
    static QImage imageFrom(const QMimeData *data);

Q_SIGNALS:
    // The user gave a new picture.
    void imageChosen(const QImage &image);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void take(const QImage &image);
    void refresh();

    QImage m_image;
};
