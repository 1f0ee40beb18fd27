#pragma once

#include <QLineEdit>

// A read-only line edit drawn with a plain one-pixel border in the text colour instead
// of the style's sunken frame. Painted by hand: a style sheet would do the
// same at a few milliseconds of start-up. Assistive tools may read and
// select its text but not edit it.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    TEdit(const QString &text, QWidget *parent);

    // Where the character at offset is drawn, in the field's coordinates.
    QRect CharacterRect(int offset) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
