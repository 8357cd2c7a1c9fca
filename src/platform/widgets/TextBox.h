#pragma once
// A one-line text box whose keys are reported as the rich text box reports them: the character
// about to be typed, which the owner may change or swallow, and each released key with its
// Windows key code.

#include <QLineEdit>

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    // The character about to be typed; changed, it is typed instead; 0 types nothing.
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16 KeyCode, qint16 Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
