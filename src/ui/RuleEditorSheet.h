// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class MJSmartRule;
class MJSmartRuleInterfaceController;
class QComboBox;
class QVBoxLayout;

// The smart playlist's rule editor: one row of controls per rule (field,
// comparison, value and unit, add and remove), the all/any choice, save and
// cancel. Everything it shows and stores lives in the controller; a row's
// controls are built again whenever the rule behind it changes shape.
class RuleEditorSheet : public QDialog
{
    Q_OBJECT
public:
    RuleEditorSheet(MJSmartRuleInterfaceController &editor, QWidget *parent = nullptr);

    // Shows the rules of the playlist the controller holds.
    void showRules();

protected:
    void done(int result) override;

private:
    void rebuildRows();
    QWidget *rowWidget(int index, MJSmartRule *rule);

    MJSmartRuleInterfaceController &m_editor;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_matchArea = nullptr;
    QComboBox *m_match = nullptr;
    bool m_rebuilding = false;
};
