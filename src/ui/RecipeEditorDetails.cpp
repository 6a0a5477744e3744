// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeEditorDetails.h"

#include "editor/RecipeEditorModel.h"
#include "ui/RecipeEditorPicture.h"
#include "units/Scaling.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Items of a menu: the prompt (no data), the entries (their titles), and
// the add item.
constexpr int AddRole = Qt::UserRole + 1;

// Builds a parented line edit with only an accessible name set; the form label supplies the
// visible text.
QLineEdit *field(const QString &accessibleName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setAccessibleName(accessibleName);
    return edit;
}

// AdjustToContents lets each menu widen to its longest entry, so added cuisines or units stay
// readable.
QComboBox *menu(const QString &accessibleName, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setAccessibleName(accessibleName);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// A time or servings field with its unit menu beside it.
QWidget *pair(QWidget *first, QWidget *second)
{
    // The row has no parent until the form adds it; stretch factors 1 and 2 give the field one
    // third and the unit menu two thirds of the spare width.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    layout->addWidget(second, 2);
    return row;
}
} // namespace

// m_extended is created without a parent and gets one when the dialog adds it as a tab; the
// description and source edits are its children.
RecipeEditorDetails::RecipeEditorDetails(RecipeEditorModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_picture(new RecipeEditorPicture(this))
    , m_name(field(tr("Name"), this))
    , m_subtitle(field(tr("Subtitle"), this))
    , m_cuisine(menu(tr("Cuisine"), this))
    , m_course(menu(tr("Course"), this))
    , m_prepTime(field(tr("Preparation time"), this))
    , m_prepUnit(menu(tr("Preparation time unit"), this))
    , m_cookTime(field(tr("Cooking time"), this))
    , m_cookUnit(menu(tr("Cooking time unit"), this))
    , m_servings(field(tr("Servings"), this))
    , m_servingsUnit(menu(tr("Servings unit"), this))
    , m_extended(new QWidget)
    , m_description(new QPlainTextEdit(m_extended))
    , m_source(field(tr("Source"), m_extended))
{
    setObjectName(QStringLiteral("detailsTab"));
    // The lambdas below capture this reference, so the model's details object must outlive this
    // widget.
    RecipeDetailsModel &details = m_model.details();

    auto *pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_picture);
    auto *choose = new QPushButton(tr("Choose Picture…"), this);
    choose->setAccessibleName(tr("Choose picture"));
    auto *remove = new QPushButton(tr("Remove Picture"), this);
    remove->setAccessibleName(tr("Remove picture"));
    pictureColumn->addWidget(choose);
    pictureColumn->addWidget(remove);
    pictureColumn->addStretch();
    connect(choose, &QPushButton::clicked, m_picture, &RecipeEditorPicture::choosePicture);
    connect(remove, &QPushButton::clicked, this, [this, &details] {
        // An empty QImage both clears the preview and removes the image from the model.
        m_picture->showImage({});
        details.setImage({});
    });
    connect(m_picture, &RecipeEditorPicture::imageChosen, this,
            [&details](const QImage &image) { details.setImage(image); });

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(tr("&Name:"), m_name);
    form->addRow(tr("Su&btitle:"), m_subtitle);
    form->addRow(tr("C&uisine:"), m_cuisine);
    form->addRow(tr("C&ourse:"), m_course);
    form->addRow(tr("Prepara&tion time:"), pair(m_prepTime, m_prepUnit));
    form->addRow(tr("Cookin&g time:"), pair(m_cookTime, m_cookUnit));
    form->addRow(tr("Ser&vings:"), pair(m_servings, m_servingsUnit));
    // buildScale() must run before the next row is added, because it is what creates m_scaleNote.
    form->addRow(tr("Sc&ale:"), buildScale());
    form->addRow(QString(), m_scaleNote);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(pictureColumn);
    layout->addSpacing(12);
    layout->addLayout(form, 1);

    // Every change but our own loading counts: typed, pasted, or set by an
    // assistive technology through the accessibility interface.
    const auto text = [this](QLineEdit *edit, QString RecipeDetailsFields::*member) {
        // A pointer to member of RecipeDetailsFields lets one helper bind each line edit to its
        // own field; for example text(m_name, &RecipeDetailsFields::name) writes every edit of the
        // name box into fields().name.
        connect(edit, &QLineEdit::textChanged, this, [this, member](const QString &value) {
            if (!m_loading)
                m_model.details().fields().*member = value;
        });
    };
    text(m_name, &RecipeDetailsFields::name);
    text(m_subtitle, &RecipeDetailsFields::subtitle);
    text(m_prepTime, &RecipeDetailsFields::prepTime);
    text(m_cookTime, &RecipeDetailsFields::cookTime);
    text(m_source, &RecipeDetailsFields::source);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_model.details().fields().description = m_description->toPlainText();
    });
    // Servings are not a plain field: the text goes to the scale, and showScale() then refreshes
    // the slider, its factor and the note, which may depend on it.
    connect(m_servings, &QLineEdit::textChanged, this, [this](const QString &value) {
        if (m_loading)
            return;
        m_model.details().scale().setServingsText(value);
        showScale();
    });

    // Cuisine and course menus end with an add item; its title comes from the model and is also
    // the prompt dialog's title source.
    bindMenu(
        m_cuisine, [&details]() -> const ChoiceList & { return details.cuisine(); },
        [&details](const QString &title) { details.chooseCuisine(title); },
        [&details](const QString &name) { return details.addCuisine(name); },
        RecipeDetailsModel::addCuisineTitle());
    bindMenu(
        m_course, [&details]() -> const ChoiceList & { return details.course(); },
        [&details](const QString &title) { details.chooseCourse(title); },
        [&details](const QString &name) { return details.addCourse(name); },
        RecipeDetailsModel::addCourseTitle());
    // Time units get empty add functions and prompts, so their menus have no add item and only
    // offer the model's entries.
    bindMenu(
        m_prepUnit, [&details]() -> const ChoiceList & { return details.prepTimeUnit(); },
        [&details](const QString &title) { details.choosePrepTimeUnit(title); }, {}, {});
    bindMenu(
        m_cookUnit, [&details]() -> const ChoiceList & { return details.cookTimeUnit(); },
        [&details](const QString &title) { details.chooseCookTimeUnit(title); }, {}, {});
    bindMenu(
        m_servingsUnit, [&details]() -> const ChoiceList & { return details.servingsUnit(); },
        [&details](const QString &title) { details.chooseServingsUnit(title); },
        [&details](const QString &name) { return details.addServingsUnit(name); },
        RecipeDetailsModel::addUnitTitle());
    // Any change to the model's choices, such as a newly added cuisine, refills every menu rather
    // than just the one affected.
    connect(&details, &RecipeDetailsModel::choicesChanged, this, &RecipeEditorDetails::fillMenus);
    connect(&m_model, &RecipeEditorModel::scaleChanged, this, &RecipeEditorDetails::showScale);

    // Extended details.
    m_extended->setObjectName(QStringLiteral("extendedDetailsTab"));
    m_description->setAccessibleName(tr("Description"));
    // Tab moves focus on to the source field instead of inserting a tab character.
    m_description->setTabChangesFocus(true);
    auto *extended = new QFormLayout(m_extended);
    extended->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    extended->addRow(tr("Descrip&tion:"), m_description);
    extended->addRow(tr("S&ource:"), m_source);
}

// Builds the slider with its factor label and creates the note label used by showScale(); the
// slider's range runs between Scaling::MinimumPosition and Scaling::MaximumPosition.
QWidget *RecipeEditorDetails::buildScale()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scale = new QSlider(Qt::Horizontal, row);
    m_scale->setAccessibleName(tr("Scale"));
    m_scale->setRange(Scaling::MinimumPosition, Scaling::MaximumPosition);
    // A page step of 1 makes PageUp and PageDown move one notch, the same as the arrow keys.
    m_scale->setPageStep(1);
    m_scale->setTickPosition(QSlider::TicksBelow);
    m_scale->setTickInterval(1);
    m_scale->setMinimumWidth(160);
    m_scaleValue = new QLabel(row);
    m_scaleValue->setMinimumWidth(48);
    layout->addWidget(m_scale, 1);
    layout->addWidget(m_scaleValue);
    m_scaleNote = new QLabel(this);
    m_scaleNote->setAccessibleName(tr("Scale note"));
    // User moves go to the model, which emits scaleChanged; showScale() then redraws with the
    // slider's signals blocked, so the round trip does not loop.
    connect(m_scale, &QSlider::valueChanged, this, [this](int position) {
        if (!m_loading)
            m_model.moveScaleTo(position);
    });
    return row;
}

void RecipeEditorDetails::showScale()
{
    // Everything shown here is read back from the model's scale, so the slider, label, servings
    // field and note always agree with it.
    const ScaleControl &scale = m_model.details().scale();
    // Blocking stops setValue from emitting valueChanged, which would call moveScaleTo again.
    const QSignalBlocker blocker(m_scale);
    m_scale->setValue(scale.position());
    m_scale->setEnabled(scale.controlEnabled());
    const QString factor = Scaling::factorText(Scaling::factorForPosition(scale.position()));
    // The label shows "× " followed by the factor for the slider's current position.
    m_scaleValue->setText(QStringLiteral("× ") + factor);
    m_scale->setAccessibleDescription(tr("Scaled by %1").arg(factor));
    // The text is rewritten only when it differs, so while the user types in the servings field
    // the round trip through the scale leaves it alone and the cursor stays in place.
    if (m_servings->text() != scale.servingsText()) {
        const QSignalBlocker servingsBlocker(m_servings);
        m_servings->setText(scale.servingsText());
    }
    m_servings->setEnabled(scale.servingsEditable());
    m_scaleNote->setText(scale.noteText());
}

// Registers a refill for one menu and handles picks from it. Items are laid out as prompt,
// separator, entries, and, when add is set, a second separator and the add item. For entries A and
// B with add, that is prompt 0, separator 1, A 2, B 3, separator 4, add 5.
void RecipeEditorDetails::bindMenu(QComboBox *box, const std::function<const ChoiceList &()> &list,
                                   const std::function<void(const QString &)> &choose,
                                   const std::function<bool(const QString &)> &add,
                                   const QString &addPrompt)
{
    const auto fill = [box, list, add, addPrompt] {
        const ChoiceList &choices = list();
        // Blocking keeps the clear and refill from emitting the box's index-change signals.
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItem(choices.prompt);
        box->insertSeparator(box->count());
        for (const QString &entry : choices.entries)
            box->addItem(entry, entry);
        if (add) {
            box->insertSeparator(box->count());
            box->addItem(addPrompt);
            // Only the add item carries AddRole, which marks it apart from the entries in the
            // activated handler.
            box->setItemData(box->count() - 1, true, AddRole);
        }
        const int chosen = choices.hasChoice() ? box->findData(choices.chosen) : 0;
        // With no choice, or a chosen title missing from the entries, findData gives -1 or the
        // prompt's index 0 is taken, and qMax turns either into the prompt.
        box->setCurrentIndex(qMax(0, chosen));
    };
    // The refill is stored so fillMenus() can run it again on load and on choicesChanged.
    m_menuFills.append(fill);
    // activated fires only for user picks, not for the setCurrentIndex in the refill; picking the
    // prompt passes an empty string to choose(), since the prompt has no data.
    connect(box, &QComboBox::activated, this, [this, box, choose, add, fill, addPrompt](int index) {
        if (box->itemData(index, AddRole).toBool()) {
            bool ok = false;
            // chopped(1) drops the last character of the add item's title to make the dialog
            // title.
            const QString name = QInputDialog::getText(this, addPrompt.chopped(1), tr("Name:"),
                                                       QLineEdit::Normal, QString(), &ok);
            if (!ok || !add(name))
                fill(); // back to the former choice
            return;
        }
        choose(box->itemData(index).toString());
    });
}

// Runs every stored refill in the order the menus were bound.
void RecipeEditorDetails::fillMenus()
{
    for (const auto &fill : std::as_const(m_menuFills))
        fill();
}

void RecipeEditorDetails::load()
{
    // The flag covers the whole fill, so setText and setPlainText here do not write back into the
    // model; the menus and scale are also protected by their own signal blockers.
    m_loading = true;
    const RecipeDetailsModel &details = m_model.details();
    const RecipeDetailsFields &fields = details.fields();
    m_picture->showImage(details.image());
    m_name->setText(fields.name);
    m_subtitle->setText(fields.subtitle);
    m_prepTime->setText(fields.prepTime);
    m_cookTime->setText(fields.cookTime);
    m_description->setPlainText(fields.description);
    m_source->setText(fields.source);
    fillMenus();
    // The servings field is filled here from the scale, not from the text fields.
    showScale();
    m_loading = false;
}
