#include "platform/widgets/MessageBoxDialog.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace platform {

namespace {
// The title bar's icon and its three buttons, with some air.
constexpr int TitleBarExtras = 160;

// QMessageBox wraps its text at word boundaries only: a word wider than the widest box it
// makes (a quoted line without a space) runs off the box's edge, and with it the end of the
// quote. And it makes the box as tall as the wrapped text, however far that reaches below the
// screen, with OK under it. Such a text is shown instead, in the room the box gave its label,
// by a view that breaks a word only where the word alone is wider than a line, and that
// scrolls where the text is taller than the screen leaves room for. The label keeps the text
// as the box's own, and the view holds the same string, so what is selected copies unchanged.
class Box : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        const bool placed = event->spontaneous() || testAttribute(Qt::WA_Moved);
        QMessageBox::showEvent(event); // sizes the box to its label, then centres it
        QTextEdit* view = ShowTextInView();
        if (!view)
            return;
        Relayout(); // sized again, to the view
        const int overflow = FramedHeight() - screen()->availableGeometry().height();
        if (overflow > 0) {
            // The wrap width leaves room for the scroll bar, so no line runs under it.
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            view->setLineWrapColumnOrWidth(view->width() - view->verticalScrollBar()->sizeHint().width());
            view->setFixedHeight(qMax(view->height() - overflow, view->fontMetrics().lineSpacing()));
            Relayout();
        }
        if (!placed) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false);
        }
    }

private:
    void Relayout()
    {
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &relayout);
    }

    // The box's height with its frame. Before the box is on the screen its frame has no known
    // size: the frames of the program's windows on the screen stand in for it, or, where none
    // has one (no window manager, or no window shown yet), a title bar of the style.
    int FramedHeight() const
    {
        int frame = 0;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                frame = qMax(frame, w->frameGeometry().height() - w->height());
        if (frame == 0)
            frame = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        return height() + frame;
    }

    QTextEdit* ShowTextInView()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"), Qt::FindDirectChildrenOnly);
        auto* grid = qobject_cast<QGridLayout*>(layout());
        const int index = grid && label ? grid->indexOf(label) : -1;
        if (index < 0 || label->isHidden())
            return nullptr;
        const QRect screen = this->screen()->availableGeometry();
        if (label->minimumSizeHint().width() <= label->width() && FramedHeight() <= screen.height())
            return nullptr;
        // On a small screen the box is as wide as the screen, its frame left out.
        const int overflow = frameGeometry().width() - screen.width();
        const int width = label->width() - qMax(overflow, 0);

        auto* view = new QTextEdit(this);
        view->setReadOnly(true);
        view->setTextInteractionFlags(label->textInteractionFlags());
        view->setFocusPolicy(label->focusPolicy());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->viewport()->setAutoFillBackground(false);
        QPalette palette = label->palette();
        palette.setBrush(QPalette::Text, palette.brush(QPalette::WindowText));
        view->setPalette(palette);
        view->setFont(label->font());
        view->document()->setDocumentMargin(0);
        view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        view->setLineWrapMode(QTextEdit::FixedPixelWidth);
        view->setLineWrapColumnOrWidth(width);
        view->setPlainText(label->text());
        view->setFixedSize(width, qCeil(view->document()->size().height()));

        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->addWidget(view, row, column, rows, columns, Qt::AlignLeft | Qt::AlignVCenter);
        label->hide();
        view->show(); // now, not when the events queued by addWidget come, so the box is sized to it
        return view;
    }
};

int showDialog(const QString& text, int flags, const QString& title)
{
    Box box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Messages quote the user's text, which may hold what looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (flags & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if ((flags & 0x0F) == 3) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A box sized to a short text cuts its own title short in the title bar; a spacer as wide
    // as the title, with room for the bar's icon and buttons, keeps it whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int width = QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarExtras;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return vbOK;
    }
}
} // namespace

void InstallDialogMessageBoxes()
{
    SetMsgBoxHook(showDialog);
}

} // namespace platform
