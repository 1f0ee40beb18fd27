// The colour in every written form, a menu entry each that copies it.
#pragma once

#include "ColorRef.h"

#include <QMenu>

#include <functional>

// Calls show, with a point in control's coordinates, on a right click on control,
// or on the Menu key or Shift+F10 while it has the focus.
void OnMenuRequest(QWidget *control, QObject *context, const std::function<void(QPoint)> &show);

class TFormsMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TFormsMenu(QWidget *parent);

    // Shows the forms of color at globalPos. With controlMenu, a control's own menu,
    // shows that one with the forms after its entries, and deletes it once closed.
    void Popup(TColor color, QPoint globalPos, QMenu *controlMenu = nullptr);

private:
    TColor shown = 0;
};
