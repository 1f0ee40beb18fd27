#pragma once

#include <QLineEdit>

// A read-only line edit drawn with a plain one-pixel border in the text colour instead
// of the style's sunken frame. Painted by hand: a style sheet would do the
// same at a few milliseconds of start-up. Assistive tools may read and
// select its text but not edit it. Copy with nothing selected is left to the
// window, which copies the whole code. The selection that the focus brings and
// takes is not told to assistive tools, which say it with the focus: Orca
// otherwise spoke the code twice on the way in and "Text unselected" on the way
// out, over the next control.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Empty, made with its parent's font as the application's, see WithApplicationFont.
    static TEdit *Create(QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit TEdit(QWidget *parent);
};
