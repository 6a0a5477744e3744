// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/GeneralPreferencesPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The controls are created without a parent and are parented once the form is added to the pane's
// content.
GeneralPreferencesPane::GeneralPreferencesPane(Defaults &defaults, NotificationCenter &center,
                                               QWidget *parent)
    : PreferencesPane(parent)
    , m_preferences(defaults, center)
    , m_system(new QComboBox)
    , m_abbreviate(new QCheckBox(tr("&Abbreviate unit words (2 c rather than 2 cups)")))
    , m_doubleClick(new QComboBox)
    , m_email(new QLineEdit)
    , m_service(new QLineEdit)
{
    setObjectName(QStringLiteral("generalPane"));
    // In the order of the stored codes: 0 Imperial, 1 Metric.
    m_system->addItems({tr("Imperial"), tr("Metric")});
    m_system->setObjectName(QStringLiteral("measurementSystem"));
    m_system->setAccessibleName(tr("Measurement system"));
    m_abbreviate->setObjectName(QStringLiteral("abbreviateUnits"));
    m_abbreviate->setAccessibleName(tr("Abbreviate unit words"));
    // Each item stores the action's enum value as data, so the list's order need not match the
    // enum. load() finds the item with findData.
    m_doubleClick->addItem(tr("Shows it in a recipe window"),
                           int(MJGeneralPreferences::ShowsRecipe));
    m_doubleClick->addItem(tr("Opens it in the editor"), int(MJGeneralPreferences::EditsRecipe));
    m_doubleClick->setObjectName(QStringLiteral("doubleClickAction"));
    m_doubleClick->setAccessibleName(tr("Opening a recipe"));
    m_email->setObjectName(QStringLiteral("sharedEmail"));
    m_email->setAccessibleName(tr("E-mail address for sharing"));
    m_email->setPlaceholderText(tr("you@example.org"));
    m_email->setClearButtonEnabled(true);
    m_service->setObjectName(QStringLiteral("serviceAddress"));
    m_service->setAccessibleName(tr("Online catalogue address"));
    m_service->setPlaceholderText(tr("https://catalogue.example.org/"));
    m_service->setClearButtonEnabled(true);

    auto *form = new QFormLayout;
    // ExpandingFieldsGrow widens the address fields with the pane.
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Show amounts in the &system:"), m_system);
    form->addRow(tr("Unit words:"), m_abbreviate);
    form->addRow(tr("&Double-clicking a recipe:"), m_doubleClick);
    form->addRow(tr("Share recipes as (&e-mail):"), m_email);
    form->addRow(tr("Online &catalogue:"), m_service);
    auto *hint = new QLabel(tr("The catalogue is the address of a Marjolen catalogue service. "
                               "Leave it empty to keep the catalogue off."));
    hint->setWordWrap(true);
    hint->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The placeholder colour dims the hint so it reads as help, not as a setting.
    hint->setForegroundRole(QPalette::PlaceholderText);
    // An empty label puts the hint in the field column, under the address fields.
    form->addRow(QString(), hint);
    content()->addLayout(form);
    content()->addStretch(1);
    setFirstControl(m_system);

    // activated fires only on a user's choice, so the setCurrentIndex in load() writes nothing
    // back. The index is the stored code itself: 0 Imperial, 1 Metric.
    connect(m_system, &QComboBox::activated, this,
            [this](int index) { m_preferences.setMeasurementSystem(index); });
    // toggled also fires on setChecked, which is why load() blocks this box's signals.
    connect(m_abbreviate, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setAbbreviatesUnits(on); });
    // The item's data, not its row, is converted back to the enum.
    connect(m_doubleClick, &QComboBox::activated, this, [this](int index) {
        m_preferences.setDoubleClickAction(
            MJGeneralPreferences::DoubleClickAction(m_doubleClick->itemData(index).toInt()));
    });
    // editingFinished fires on Return or when the field loses focus; that is when a typed address
    // is committed.
    connect(m_email, &QLineEdit::editingFinished, this,
            [this] { commitAddress(m_email, &MJGeneralPreferences::setSharedEmail); });
    connect(m_service, &QLineEdit::editingFinished, this,
            [this] { commitAddress(m_service, &MJGeneralPreferences::setServiceAddress); });
    load();
}

void GeneralPreferencesPane::load()
{
    // Only the checkbox needs blocking. The combo boxes use activated, and the line edits use
    // editingFinished, which setText does not emit.
    const QSignalBlocker abbreviate(m_abbreviate);
    m_system->setCurrentIndex(m_preferences.measurementSystem());
    m_abbreviate->setChecked(m_preferences.abbreviatesUnits());
    // If the stored action matches no item, findData gives -1 and the combo shows no selection.
    m_doubleClick->setCurrentIndex(m_doubleClick->findData(int(m_preferences.doubleClickAction())));
    m_email->setText(m_preferences.sharedEmail());
    m_service->setText(m_preferences.serviceAddress());
    // Any refusal left from an earlier edit is cleared with the fresh values.
    clearMessage();
}

void GeneralPreferencesPane::commitAddress(
    QLineEdit *field, std::optional<QString> (MJGeneralPreferences::*set)(const QString &))
{
    // The setter returns refusal text, or nothing when it accepts. The member pointer lets both
    // address fields share this path. On refusal, the text is selected so the user can type over
    // it.
    if (const std::optional<QString> refusal = (m_preferences.*set)(field->text())) {
        refuse(*refusal);
        field->selectAll();
        return;
    }
    field->setText(field->text().trimmed());
    clearMessage();
}
