// The simulation picture in the real window: what it shows of the back buffer, and F2.
#include "FrameFixture.h"

#include "mainwindow/SimPicture.h"
#include "platform/widgets/RichTextBox.h"
#include "simulation/Graphics.h"

#include <QApplication>
#include <QKeyEvent>

TEST_F(Frame, F2RepaintsThePictureFromTheBackBufferWhateverHasTheFocus)
{
    Start();
    frmMain& w = *window;
    QApplication::setActiveWindow(&w);
    for (QWidget* target : std::initializer_list<QWidget*>{w.TextEditor, w.picSim}) {
        target->setFocus();
        // Drawn into the back buffer but not yet shown.
        w.graphics().DrawBillet(150, 40);
        ASSERT_NE(w.picSim->Image(), w.graphics().SimDC());

        int seen = 0;
        struct Counter : QObject
        {
            int* n;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2)
                    ++*n;
                return false;
            }
        } counter;
        counter.n = &seen;
        target->installEventFilter(&counter);

        QTest::keyRelease(target, Qt::Key_F3);
        EXPECT_NE(w.picSim->Image(), w.graphics().SimDC());
        QTest::keyRelease(target, Qt::Key_F2, Qt::ShiftModifier);
        EXPECT_EQ(w.picSim->Image(), w.graphics().SimDC()) << target->objectName().toStdString();
        EXPECT_EQ(seen, 1); // the key still reaches the control
        target->removeEventFilter(&counter);
        w.graphics().ClearSimBuffer();
        w.graphics().RefreshSimulation();
    }
}

TEST_F(Frame, ThePictureShowsExactlyTheBackBuffer)
{
    Start();
    frmMain& w = *window;
    const QRect inner = w.picSim->contentsRect();
    const QImage shown = w.picSim->grab(inner).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, w.graphics().SimDC().convertToFormat(QImage::Format_RGB32));
}

TEST(SimPicture, CopiesTheChangedPartAndRepaintsIt)
{
    SimPicture picture;
    picture.resize(60, 50);
    QImage buffer(40, 30, QImage::Format_RGB32);
    buffer.fill(Qt::white);
    picture.Show(buffer, buffer.rect());
    // A new cut in one corner, reported as the dirty part.
    for (int y = 3; y < 9; ++y)
        for (int x = 20; x < 27; ++x)
            buffer.setPixel(x, y, qRgb(0, 0, 255));
    picture.Show(buffer, QRect(20, 3, 7, 6));
    EXPECT_EQ(picture.Image(), buffer);
    const QRect inner = picture.contentsRect();
    const QImage screen = picture.grab(QRect(inner.topLeft(), buffer.size())).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, buffer);
    // A buffer of another size replaces the picture whole.
    QImage bigger(50, 40, QImage::Format_RGB32);
    bigger.fill(Qt::black);
    picture.Show(bigger, QRect(0, 0, 1, 1));
    EXPECT_EQ(picture.Image(), bigger);
}
