/*
 * Shows the program's real message box in a test and checks that its whole text is visible.
 * WithMessageBoxesShown removes the recording hook, installs the dialog boxes, and polls every 10
 * ms for an active modal QMessageBox, which it hands to look and then closes. ExpectTextShownWhole
 * finds the document that paints the box text, checks where the box, the text widget, the buttons
 * and the scroll bar lie, and returns the lines as laid out.
 */
#include "ShownMessageBox.h"

#include "platform/Hook.h"
#include "platform/MessageBox.h"
#include "platform/widgets/MessageBoxDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

namespace {
std::string RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}
} // namespace

void WithMessageBoxesShown(const std::function<void()>& run, const std::function<void(QMessageBox&)>& look)
{
    // For the whole call the message-box hook is empty, so MsgBox reaches the real dialog and not
    // a recorder.
    const platform::ScopedHook restored(platform::SetMsgBoxHook, {});
    platform::InstallDialogMessageBoxes();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polling is needed because the box is modal: run() blocks in the box's event loop, and
        // this timer fires from inside that loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            look(*box);
            // When look has already closed the box, done is skipped.
            if (box->isVisible())
                box->done(QMessageBox::Ok);
        }
    });
    poll.start(10);
    run();
}

ShownText ExpectTextShownWhole(QMessageBox& box)
{
    (void)box.grab(); // laid out as it is painted: a label lays its text out anew when painted
    // The document that draws the text, whichever widget draws it.
    const QTextDocument* document = nullptr;
    QWidget* widget = nullptr;
    // Only a document whose nearest widget ancestor is visible and whose plain text equals the box
    // text counts; when several match, the last one found wins.
    for (const QTextDocument* d : box.findChildren<QTextDocument*>()) {
        QObject* owner = d->parent();
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        if (owner && static_cast<QWidget*>(owner)->isVisible() && d->toPlainText() == box.text()) {
            document = d;
            widget = static_cast<QWidget*>(owner);
        }
    }
    if (!document) {
        ADD_FAILURE() << "no widget shows the text";
        return {};
    }
    const QRect screen = box.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box.frameGeometry())) << RectText(box.frameGeometry()) << " on " << RectText(screen);
    const QRect drawn(widget->mapTo(&box, QPoint(0, 0)), widget->size());
    EXPECT_TRUE(box.rect().contains(drawn)) << RectText(drawn) << " in " << RectText(box.rect());
    for (const QAbstractButton* button : box.buttons()) {
        const QRect r(button->mapTo(&box, QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->isVisible() && box.rect().contains(r)) << button->text().toStdString() << " at " << RectText(r);
    }
    // A text taller than its room is seen by scrolling to its end.
    const auto* scrolled = qobject_cast<const QAbstractScrollArea*>(widget);
    // In a scroll area the room for the text is its viewport, not the frame around it.
    const QWidget* room = scrolled ? scrolled->viewport() : widget;
    EXPECT_LE(document->textWidth(), room->width());
    // The rounded-up document height minus the room's height: a document 130.2 pixels high in a
    // 100-pixel viewport gives 31 hidden pixels.
    const int hidden = qCeil(document->size().height()) - room->height();
    if (hidden > 0) {
        const QScrollBar* bar = scrolled ? scrolled->verticalScrollBar() : nullptr;
        EXPECT_TRUE(bar && bar->isVisible() && bar->maximum() >= hidden)
            << hidden << " pixels of the text lie below its room, and no scroll bar reaches them";
        if (bar) {
            const QRect barRect(bar->mapTo(&box, QPoint(0, 0)), bar->size());
            EXPECT_TRUE(box.rect().contains(barRect)) << RectText(barRect) << " in " << RectText(box.rect());
        }
    }
    ShownText shown{widget, {}};
    QStringList& lines = shown.lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Each visual line is cut from its block's text, so a space at a wrap stays at the end
            // of the line before it.
            lines << block.text().mid(line.textStart(), line.textLength());
            // Each line must fit in the width the document wraps at.
            EXPECT_LE(line.naturalTextWidth(), document->textWidth()) << lines.last().toStdString();
        }
    }
    return shown;
}
