// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A window to paste or type a recipe into; "Import" hands the text on.
class TextImportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TextImportWindow(QWidget *parent = nullptr);

Q_SIGNALS:
    void importRequested(const QString &text);

private:
    QPlainTextEdit *m_text;
    QPushButton *m_import;
};
