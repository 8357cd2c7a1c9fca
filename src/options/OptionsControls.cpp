/*
 * Builds the Options dialog's shared controls and reads values back from them. PickList,
 * FontFrame, CheckBox and Button each create a named widget under a given parent, so that widget
 * can be found by its object name. FontFrame lays its two PickList boxes and their labels on a
 * two-row grid and hands the boxes and the grid back through its reference arguments. SelectText
 * picks a combo entry and first inserts the entry in sorted place if it is missing.
 */
#include "options/OptionsControls.h"

#include "platform/VbNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace options {

namespace {

const QStringList FontNames{QStringLiteral("Arial"), QStringLiteral("Courier"), QStringLiteral("Courier New"),
                            QStringLiteral("Tahoma"), QStringLiteral("Times New Roman"), QStringLiteral("Vardana")};

} // namespace

QComboBox* PickList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    // The blocker keeps filling and clearing the list from emitting any change signal.
    const QSignalBlocker quiet(box);
    box->addItems(items);
    box->setCurrentIndex(-1); // no selection until the dialog fills it
    return box;
}

QGroupBox* FontFrame(QWidget* page, const FontFrameNames& names, QComboBox*& fonts, QComboBox*& sizes,
                     QGridLayout*& grid)
{
    auto* frame = new QGroupBox(QStringLiteral("Font"), page);
    grid = new QGridLayout(frame);
    auto* fontLabel = new QLabel(QStringLiteral("Font:"), frame);
    fontLabel->setObjectName(QLatin1String(names.fontLabel));
    fonts = PickList(frame, names.fonts, FontNames);
    auto* sizeLabel = new QLabel(QStringLiteral("Size:"), frame);
    sizeLabel->setObjectName(QLatin1String(names.sizeLabel));
    sizes = PickList(frame, names.sizes);
    grid->addWidget(fontLabel, 0, 0);
    grid->addWidget(fonts, 0, 1);
    grid->addWidget(sizeLabel, 1, 0);
    grid->addWidget(sizes, 1, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void SelectText(QComboBox* box, const QString& text, bool numeric)
{
    int index = box->findText(text);
    if (index < 0) {
        index = 0;
        // Walks to the first entry that sorts after the text. Example: sizes 8, 10, 12 and text 11
        // stop at index 2, so 11 goes between 10 and 12. A text that does not parse as a number
        // counts as 0.
        while (index < box->count()) {
            const QString other = box->itemText(index);
            const bool after = numeric ? platform::vb::ParseNumber(other).value_or(0) > platform::vb::ParseNumber(text).value_or(0)
                                       : QString::compare(other, text, Qt::CaseInsensitive) > 0;
            if (after)
                break;
            ++index;
        }
        const QSignalBlocker quiet(box);
        box->insertItem(index, text);
        // Inserting can shift the current index without a signal. Clearing it here, still
        // silenced, means the unblocked selection below is always a change and runs the box's
        // handlers.
        box->setCurrentIndex(-1);
    }
    box->setCurrentIndex(index);
}

int Flag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

QString Decimal(qint32 value)
{
    return QString::number(value);
}

} // namespace options
