#include "platform/MessageBox.h"

#include "ShownMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

TEST(MessageBoxDialog, IsWideEnoughForItsWholeTitle)
{
    const struct { QString text, title; } cases[] = {
        {"x", QString()}, // the application's title
        {"Billet Size Not Found", "A title far longer than the text it stands over, as some are"},
    };
    for (const auto& c : cases) {
        int width = 0;
        QString shownTitle;
        int answer = 0;
        WithMessageBoxesShown([&] { answer = platform::MsgBox(c.text, platform::vbCritical, c.title); },
                              [&](QMessageBox& box) {
                                  width = box.width();
                                  shownTitle = box.windowTitle();
                              });
        EXPECT_EQ(answer, platform::vbOK);
        const QString title = c.title.isEmpty() ? platform::AppTitle : c.title;
        EXPECT_EQ(shownTitle, title);
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        // The title, the bar's icon and its three buttons.
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(title) + 3 * 24 + 24) << title.toStdString();
    }
}

TEST(MessageBoxDialog, BreaksInsideAWordOnlyWhereTheWordIsWiderThanTheBox)
{
    const QString words = "The billet line must give a diameter and a length, for example [BILLET X20 Z40.";
    const QString wide(120, u'W');
    const QString texts[] = {
        words + " " + words + " " + words, // wraps at its spaces, as it always did
        words + " \"" + wide + "\" " + words,
    };
    for (const QString& text : texts) {
        QStringList lines;
        QString kept, copied;
        WithMessageBoxesShown([&] { platform::MsgBox(text, platform::vbCritical); },
                              [&](QMessageBox& box) {
                                  const ShownText shown = ExpectTextShownWhole(box);
                                  lines = shown.lines;
                                  kept = box.text();
                                  if (!shown.widget)
                                      return;
                                  // All of it selected with the mouse, then Ctrl+C.
                                  QGuiApplication::clipboard()->clear();
                                  QWindow* window = box.windowHandle();
                                  const QRect drawn(shown.widget->mapTo(&box, QPoint(0, 0)), shown.widget->size());
                                  QTest::mousePress(window, Qt::LeftButton, {}, drawn.topLeft() + QPoint(1, 1));
                                  QTest::mouseMove(window, drawn.bottomRight() - QPoint(1, 1));
                                  QTest::mouseRelease(window, Qt::LeftButton, {}, drawn.bottomRight() - QPoint(1, 1));
                                  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
                                  copied = QGuiApplication::clipboard()->text();
                              });
        EXPECT_EQ(lines.join(QString()), text);
        ASSERT_GT(lines.size(), 2);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].endsWith(u' ')) {
                EXPECT_TRUE(lines[i].endsWith(u'W') && lines[i + 1].startsWith(u'W'))
                    << lines[i].toStdString() << " | " << lines[i + 1].toStdString();
            }
        }
        // The text itself is left as it is, and copied so.
        EXPECT_EQ(kept, text);
        EXPECT_EQ(copied, text);
    }
}

TEST(MessageBoxDialog, ShowsTheTextAsWrittenEvenWhereItLooksLikeMarkup)
{
    const QString text = "The billet line \"[BILLET <b>X20</b> Z40 &amp;<br>\" is not valid.";
    QStringList lines;
    WithMessageBoxesShown([&] { platform::MsgBox(text, platform::vbCritical); },
                          [&](QMessageBox& box) { lines = ExpectTextShownWhole(box).lines; });
    EXPECT_EQ(lines.join(QString()), text);
}
