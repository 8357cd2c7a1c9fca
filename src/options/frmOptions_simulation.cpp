// The Simulation page: the three colours of the simulation picture and its sample.
#include "options/frmOptions.h"

#include "options/OptionsControls.h"
#include "platform/EventLoop.h"
#include "platform/Twips.h"
#include "platform/widgets/DrawnPictures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using options::Button;

// Builds the page from three parts: a grid of caption and swatch rows, a fixed-height sample
// group, and the defaults button at the bottom right. The sample group holds the picture box and a
// tool picture, placed in twips converted to pixels. The clicks of the swatches and the button are
// connected to the handlers below.
QWidget* frmOptions::buildSimulationPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* window = new QGroupBox(QStringLiteral("Simulation Window"), page);
    auto* grid = new QGridLayout(window);
    // Each row puts its caption in column 0 and its swatch in column 1. The swatch is returned so
    // that it can be stored in the form's field.
    const auto swatch = [&](int row, const char* labelName, const QString& caption, const char* name) {
        auto* label = new QLabel(caption, window);
        label->setObjectName(QLatin1String(labelName));
        auto* s = new ColourSwatch(window);
        s->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 0);
        grid->addWidget(s, row, 1);
        return s;
    };
    lblWPColor = swatch(0, "Label7", QStringLiteral("Workpiece Colour:"), "lblWPColor");
    lblBackColor = swatch(1, "Label8", QStringLiteral("Background Colour:"), "lblBackColor");
    lblEffectColor = swatch(2, "Label6", QStringLiteral("Effect Colour:"), "lblEffectColor");
    // Column 2 takes all spare width, so the swatches keep their own size instead of stretching
    // across the group.
    grid->setColumnStretch(2, 1);

    const auto px = platform::TwipsToPixelsTruncated;
    auto* sample = new QGroupBox(QStringLiteral("Sample"), page);
    // Tall enough for the picture box's top offset (360 twips) plus its height (2595 twips), with
    // 12 pixels more below it.
    sample->setFixedHeight(px(360 + 2595) + 12);
    picSample = new PictureBox(sample);
    picSample->setObjectName(QStringLiteral("picSample"));
    picSample->setGeometry(px(225), px(360), px(3675), px(2595));
    Image1 = new QLabel(sample);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(platform::OptionsToolPicture());
    Image1->setGeometry(px(3015), px(45), px(510), px(765));
    Image1->raise(); // its lower part lies over the sample's upper right corner

    cmdSimDefaults = Button(page, "cmdSimDefaults", QStringLiteral("Simulation's Defaults"));

    layout->addWidget(window);
    layout->addWidget(sample);
    layout->addStretch(1);
    layout->addWidget(cmdSimDefaults, 0, Qt::AlignRight);

    connect(lblWPColor, &ColourSwatch::Click, this, &frmOptions::lblWPColor_Click);
    connect(lblBackColor, &ColourSwatch::Click, this, &frmOptions::lblBackColor_Click);
    connect(lblEffectColor, &ColourSwatch::Click, this, &frmOptions::lblEffectColor_Click);
    connect(cmdSimDefaults, &QPushButton::clicked, this, &frmOptions::cmdSimDefaults_Click);
    return page;
}

// Paints the background swatch's colour over the whole picture. It then fills each box from
// SimSampleBoxes, sized by the picture's ScaleHeight: WorkPiece boxes get the workpiece colour and
// every other box gets the effect colour.
void frmOptions::DrawSimSample()
{
    picSample->SetBackColor(lblBackColor->BackColor());
    for (const options::SimBox& box : options::SimSampleBoxes(picSample->ScaleHeight()))
        picSample->FillBox(box.x1, box.y1, box.x2, box.y2,
                           box.part == options::SimBox::WorkPiece ? lblWPColor->BackColor() : lblEffectColor->BackColor());
}

void frmOptions::lblWPColor_Click()
{
    pickColour(lblWPColor);
    // Pending events are processed after the colour is picked and before the sample is redrawn
    // with the swatch's colour.
    platform::DoEvents();
    DrawSimSample();
}

void frmOptions::lblBackColor_Click()
{
    pickColour(lblBackColor);
    platform::DoEvents();
    DrawSimSample();
}

void frmOptions::lblEffectColor_Click()
{
    pickColour(lblEffectColor);
    platform::DoEvents();
    DrawSimSample();
}

void frmOptions::cmdSimDefaults_Click()
{
    // showDefaults is handed this button's member. The sample is redrawn afterwards because the
    // swatches' colours may have changed.
    showDefaults(&frmOptions::cmdSimDefaults);
    DrawSimSample();
}
