#include "TNotice.h"

#include "Accessibility.h"

#include <QTimer>

using namespace std::chrono_literals;

TNotice::TNotice(QWidget *parent)
    : QLabel(parent),
      hiding(new QTimer(this))
{
    ReportTNoticeAsNotification();
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents); // a click goes to what is below
    hide();
    hiding->setSingleShot(true);
    hiding->setInterval(3s);
    connect(hiding, &QTimer::timeout, this, &QWidget::hide);
}

// Qt tells a screen reader of a notification when it shows; one already shown is hidden first,
// so that each thing told is heard.
void TNotice::Tell(const QString &text)
{
    hide();
    setText(text);
    show();
    raise();
    hiding->start();
}
