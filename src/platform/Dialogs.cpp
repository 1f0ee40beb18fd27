#include "Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

constexpr int InputMaxLength = 255;

// Shows the dialog modally with its free space above at 1/divisor of the
// screen's free height, centred across. Its owner takes the focus back after,
// even where no window manager hands it back.
int ExecuteAt(QDialog &dialog, int divisor)
{
    dialog.ensurePolished();
    dialog.adjustSize();
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const QSize size = dialog.size();
    dialog.move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / divisor);
    const int result = dialog.exec();
    if (QWidget *owner = dialog.parentWidget())
        owner->activateWindow();
    return result;
}

} // namespace

std::optional<QString> InputBox(QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &defaultText)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.findChild<QLabel *>()->setWordWrap(true);
    auto *edit = dialog.findChild<QLineEdit *>();
    edit->setMaxLength(InputMaxLength);
    edit->selectAll();
    dialog.setFixedSize(dialog.sizeHint());
    if (ExecuteAt(dialog, 2) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void ShowMessage(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, owner);
    ExecuteAt(box, 2);
}

TColorDialog *TColorDialog::Create(QWidget *parent)
{
    // Qt's colour dialog reads and writes the custom colours of every Qt program
    // in the user's QtProject.conf, over the system's. This program keeps nothing
    // between runs, so its settings point where no file can be read or made.
    static const bool inMemoryOnly = [] {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, u"/dev/null"_s);
        return true;
    }();
    Q_UNUSED(inMemoryOnly);
    return new TColorDialog(parent);
}

TColorDialog::TColorDialog(QWidget *parent)
    : QColorDialog(parent)
{
    setOption(QColorDialog::DontUseNativeDialog);
}

bool TColorDialog::Execute()
{
    QList<QColor> customColors;
    for (int i = 0; i < customCount(); ++i)
        customColors.append(customColor(i));

    if (ExecuteAt(*this, 3) == QDialog::Accepted)
        return true;

    for (int i = 0; i < customCount(); ++i)
        setCustomColor(i, customColors[i]);
    return false;
}
