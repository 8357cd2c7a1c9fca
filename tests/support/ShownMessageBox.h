#pragma once
// The program's real message box, shown and answered without a person, and what of its text
// a user sees in it.

#include <QStringList>
#include <functional>

class QMessageBox;
class QWidget;

// Runs `run` with MsgBox showing the real dialog; each box, once it is on the screen, is
// handed to `look` and then closed with OK, unless `look` closed it.
void WithMessageBoxesShown(const std::function<void()>& run, const std::function<void(QMessageBox&)>& look);

struct ShownText
{
    QWidget* widget = nullptr; // the one that draws the text
    QStringList lines;         // as they stand in the text: a line broken at a space ends with it
};

// The lines the shown box lays its text out in, and where. Fails the test where the user does
// not see them all: a line wider than the width the text is laid out in, text below the
// widget that draws it that no scroll bar reaches, that widget or a button outside the box,
// or the box outside the screen's available area.
ShownText ExpectTextShownWhole(QMessageBox& box);
