// The window's colour exchange with other programs: the copy and paste keys, drops on the window, drags from the preview.
#pragma once

#include "ColorMime.h"
#include "ColorRef.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TPanel;
class QWidget;

class TColorExchange : public QObject
{
    Q_OBJECT
public:
    // current is the colour shown, which code writes as "#RRGGBB". Ctrl+C copies it, Ctrl+Shift+C
    // without the "#", Ctrl+V pastes; a drag from preview carries it; the window takes drops.
    TColorExchange(QWidget *window, TPanel *preview, std::function<TColor()> current,
                   std::function<QString(TColor)> code);

    // What a refused paste or drop tells the user: the text it brought, its first 40 characters
    // on one line, or that it brought none, and what Tintrex reads.
    static QString Refusal(const std::optional<QString> &text);

signals:
    void pasted(TColor color);
    void dropped(TColor color);
    // The text a copy key put on the clipboard.
    void copied(const QString &text);
    // A paste or a drop that reads as no colour, with what to tell the user.
    void refused(const QString &why);

protected:
    // A drop is taken when it reads as a colour or brings text, which, when it reads as none,
    // is refused with a word on why; anything else is not taken, which the pointer shows at once.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Copy(bool withHash);
    void Take(const TMimeColor &brought, void (TColorExchange::*taken)(TColor));

    std::function<TColor()> current;
    std::function<QString(TColor)> code;
};
