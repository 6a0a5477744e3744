// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// The conversion calculator: an amount in one unit, the same in another.
// Made once and brought forward each time it is asked for.
class ConversionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ConversionWindow(QWidget *parent = nullptr);

    // Shows the window, in front.
    void display();

private:
    void recompute();

    QLineEdit *m_amount = nullptr;
    QComboBox *m_from = nullptr;
    QComboBox *m_to = nullptr;
    QLineEdit *m_result = nullptr;
};
