#include "PreviewVoice.h"

#include "Accessibility.h"
#include "ColorRules.h"
#include "TPanel.h"
#include "TScrollBar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolTip>

TPreviewVoice::TPreviewVoice(TPanel *preview, TScrollBar *red, TScrollBar *green, TScrollBar *blue)
    : QObject(preview->parentWidget()), // not the preview's child: each refresh sets its palette, which visits them all
      preview(preview),
      channels{red, green, blue}
{
    for (TScrollBar *bar : channels) {
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar] { lastMoved = bar; });
        connect(bar, &TScrollBar::tooltipWanted, this, [this, bar](QPoint at) { ShowContrast(at, bar); });
    }
    // Keys on the preview, where every move leaves the focus, go on moving the bar moved last.
    connect(preview, &TPanel::stepKeyPressed, this,
            [this](QKeyEvent *key) { QCoreApplication::sendEvent(lastMoved ? lastMoved : channels[0], key); });
    connect(preview, &TPanel::tooltipWanted, this, [this, preview](QPoint at) { ShowContrast(at, preview); });
    preview->SetSpeech([this] { return Speech(); });
}

// From the bars' positions, which during a user's action are already where the action puts
// them: the refresh that action runs first, with the old values, gives the focus to the
// preview, and a screen reader then speaks of the colour as it is about to be, once.
QString TPreviewVoice::Speech() const
{
    const auto &[red, green, blue] = channels;
    const TColor moved = RGB(std::uint8_t(red->sliderPosition()), std::uint8_t(green->sliderPosition()),
                             std::uint8_t(blue->sliderPosition()));
    const bool textColoured = preview->ColouredPart() == QPalette::WindowText;
    const auto [word, background] = preview->Shown();
    return PreviewSpeech(lastMoved ? lastMoved->accessibleName() : QString(), lastMoved ? lastMoved->sliderPosition() : 0,
                         textColoured ? moved : word, textColoured ? background : moved, textColoured);
}

// Worked out when asked, from the two colours the preview shows right now.
void TPreviewVoice::ShowContrast(QPoint globalPos, QWidget *over) const
{
    const auto [word, background] = preview->Shown();
    QToolTip::showText(globalPos, ContrastText(word, background, preview->ColouredPart() == QPalette::WindowText),
                       over);
    AnnounceShownToolTip();
}
