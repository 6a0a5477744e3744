// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QScrollArea>

class QPlainTextEdit;
class RecipeEditorModel;

// The editor's directions tab: one numbered text box per step, each with
// buttons to add a step after it and to remove it. Up in a step's first
// line and Down in its last move to the neighbouring step.
class RecipeEditorDirections : public QScrollArea
{
    Q_OBJECT
public:
    RecipeEditorDirections(RecipeEditorModel &model, QWidget *parent = nullptr);

    QList<QPlainTextEdit *> stepEdits() const { return m_edits; }
    // Rebuilds the rows from the model.
    void load();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *stepRow(int row);
    void focusStep(int row);

    RecipeEditorModel &m_model;
    QList<QPlainTextEdit *> m_edits;
    bool m_loading = false;
};
