/*
 * Shows real message boxes through MsgBox and inspects them while they are open:
 * WithMessageBoxesShown runs the call in its first argument and hands each box that appears to its
 * second. The tests check that the box is wide enough for its title, wraps text only where it
 * must, and shows the text literally. They also check that it fits on the screen, with a scrolling
 * view for text too tall, and that it closes with OK. One test reruns another in a child process
 * on virtual X screens of two sizes.
 */
#include "platform/MessageBox.h"
#include "platform/ProgramFile.h"

#include "ShownMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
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
        // An empty title makes MsgBox use AppTitle, so that title is both the one expected on the
        // box and the one measured.
        const QString title = c.title.isEmpty() ? platform::AppTitle : c.title;
        EXPECT_EQ(shownTitle, title);
        // The width needed is the title in the bold font Qt gives QMdiSubWindowTitleBar, plus 24
        // pixels each for the icon and three buttons: a title 300 pixels wide needs at least 396.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        // The title, the bar's icon and its three buttons.
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(title) + 3 * 24 + 24) << title.toStdString();
    }
}

TEST(MessageBoxDialog, BreaksInsideAWordOnlyWhereTheWordIsWiderThanTheBox)
{
    const QString words = "The billet line must give a diameter and a length, for example [BILLET X20 Z40.";
    // 120 W characters with no space among them, so the second text can only be broken inside this
    // word.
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
                                  // The text widget's rectangle in the box's coordinates. The drag
                                  // runs from one pixel inside its top left to one pixel inside
                                  // its bottom right, selecting the whole text before Ctrl+C.
                                  const QRect drawn(shown.widget->mapTo(&box, QPoint(0, 0)), shown.widget->size());
                                  QTest::mousePress(window, Qt::LeftButton, {}, drawn.topLeft() + QPoint(1, 1));
                                  QTest::mouseMove(window, drawn.bottomRight() - QPoint(1, 1));
                                  QTest::mouseRelease(window, Qt::LeftButton, {}, drawn.bottomRight() - QPoint(1, 1));
                                  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
                                  copied = QGuiApplication::clipboard()->text();
                              });
        // The joined lines equal the text, so wrapping neither adds nor drops a character.
        EXPECT_EQ(lines.join(QString()), text);
        ASSERT_GT(lines.size(), 2);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            // A line that does not end in a space was broken inside a word, which is allowed only
            // within the run of W's, so both sides of the break must be W.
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

namespace {
// The message about a program file that is not there, for a path of `length` characters.
QString MissingFileMessage(int length)
{
    // Appends segments of up to 99 'd' until the length is reached. For 200, "/nowhere" (8) plus
    // "/" and 99 d makes 108, then "/" and 91 d makes exactly 200. left() covers lengths shorter
    // than "/nowhere", and reading the missing file yields its error message.
    QString path = QStringLiteral("/nowhere");
    while (path.size() < length)
        path += u'/' + QString(qMin(99, int(length - path.size() - 1)), u'd');
    return platform::ReadProgramFile(path.left(length)).error;
}
} // namespace

TEST(MessageBoxDialog, StaysOnTheScreenWhateverItsTextAndScrollsWhatDoesNotFit)
{
    const QString words = "The billet line must give a diameter and a length, for example [BILLET X20 Z40. ";
    // `scrolls`: taller than any screen it is shown on here, as the box first made it.
    const struct { const char* name; QString text; bool scrolls; } cases[] = {
        {"path of 4029", MissingFileMessage(4029), true},
        {"path of 1500", MissingFileMessage(1500), false},
        {"short words", words.repeated(80).trimmed(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        bool scrolled = false, closed = false;
        int answer = 0;
        WithMessageBoxesShown([&] { answer = platform::MsgBox(c.text, platform::vbCritical); },
                              [&](QMessageBox& box) {
                                  lines = ExpectTextShownWhole(box).lines;
                                  const auto* view = box.findChild<QTextEdit*>();
                                  // Counts as scrolled only when the text sits in a visible
                                  // QTextEdit whose vertical scroll bar shows.
                                  scrolled = view && view->isVisible() && view->verticalScrollBar()->isVisible();
                                  QAbstractButton* ok = box.button(QMessageBox::Ok);
                                  ASSERT_TRUE(ok);
                                  // Clicking OK must both hide the box and make MsgBox return
                                  // vbOK.
                                  QTest::mouseClick(ok, Qt::LeftButton);
                                  closed = !box.isVisible();
                              });
        EXPECT_EQ(lines.join(QString()), c.text);
        // Cases not marked to scroll may still scroll on a small screen; only those marked must.
        EXPECT_TRUE(scrolled || !c.scrolls);
        EXPECT_TRUE(closed);
        EXPECT_EQ(answer, platform::vbOK);
    }
}

namespace {
// Runs one test of this program again, on an X server of its own whose screen is `size`:
// whether it passed, and what it printed.
std::pair<bool, QString> RunOnScreenOfSize(const QString& test, const QString& size)
{
    QProcess server;
    // -displayfd 1 makes Xvfb print its display number on standard output once it is ready. The
    // loop reads until the newline, or until ten seconds pass without output. The screen size is
    // given a depth of 24.
    server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"});
    QByteArray display;
    while (!display.endsWith('\n') && server.waitForReadyRead(10000))
        display += server.readAllStandardOutput();
    if (display.trimmed().isEmpty())
        return {false, "no X server: " + QString::fromLocal8Bit(server.readAllStandardError())};
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test binary, limited by --gtest_filter to the one test, with standard
    // output and error merged.
    run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    const bool finished = run.waitForFinished(60000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    server.terminate();
    server.waitForFinished();
    // Passing needs the child to finish within a minute, exit normally with code 0 and report one
    // passed test, so a filter that matches no test does not count as a pass.
    return {finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."),
            output};
}
} // namespace

TEST(MessageBoxDialog, StaysOnSmallAndLargeScreens)
{
    // A small and a large screen, each in an X server of its own.
    for (const QString size : {"640x480", "1280x1024"}) {
        const auto [passed, output] =
            RunOnScreenOfSize("MessageBoxDialog.StaysOnTheScreenWhateverItsTextAndScrollsWhatDoesNotFit", size);
        EXPECT_TRUE(passed) << size.toStdString() << ":\n" << output.toStdString();
    }
}
