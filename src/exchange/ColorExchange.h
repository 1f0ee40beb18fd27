// The window's colour exchange with other programs: the copy and paste keys, drops on the window, drags from the preview.
#pragma once

#include "ColorRef.h"

#include <QObject>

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

signals:
    // Nothing when the clipboard holds no colour.
    void pasted(std::optional<TColor> color);
    void dropped(TColor color);
    // The text a copy key put on the clipboard.
    void copied(const QString &text);

protected:
    // Only what reads as a colour is taken, so the pointer shows at once whether a drop would work.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Copy(bool withHash);

    std::function<TColor()> current;
    std::function<QString(TColor)> code;
};
