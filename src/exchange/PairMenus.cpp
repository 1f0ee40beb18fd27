#include "PairMenus.h"

#include "ColorMime.h"
#include "ColorNames.h"
#include "Contrast.h"
#include "Describe.h"
#include "MenuAccessibility.h"
#include "Swatch.h"
#include "Swatches.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

using namespace Qt::StringLiterals;

TPairMenus::Titles TPairMenus::FixedTitles()
{
    return {tr("Make readable"), tr("Apply a shade"), tr("Apply a harmony"), tr("Colour vision views…")};
}

TPairMenus::TPairMenus(QMenu *menu)
    : QObject(menu),
      copyName(new QAction(menu)),
      // The window's, as the menu is: screen readers are told of the window's menus, with
      // their entries' spoken names, and a menu's own children are not among them.
      readable(new QMenu(menu->parentWidget())),
      shades(new QMenu(menu->parentWidget())),
      harmonies(new QMenu(menu->parentWidget()))
{
    const Titles titles = FixedTitles();
    readable->setTitle(titles.readable);
    shades->setTitle(titles.shades);
    harmonies->setTitle(titles.harmonies);
    connect(copyName, &QAction::triggered, this, [this] {
        const QString name = copyName->data().toString();
        QApplication::clipboard()->setMimeData(ColorMimeData(pair.color, name));
        emit copied(name);
    });
    separator = menu->addSeparator();
    menu->addMenu(readable);
    menu->addMenu(shades);
    menu->addMenu(harmonies);
    connect(menu->addAction(titles.vision), &QAction::triggered, this, &TPairMenus::visionWanted);
    for (QMenu *submenu : {readable, shades, harmonies})
        submenu->setWindowIcon(QIcon()); // shown nowhere, and made ready for the window system if taken
    connect(readable, &QMenu::aboutToShow, this, &TPairMenus::FillReadable);
    connect(shades, &QMenu::aboutToShow, this, &TPairMenus::FillShades);
    connect(harmonies, &QMenu::aboutToShow, this, &TPairMenus::FillHarmonies);
}

void TPairMenus::Show(const MenuPair &shownPair)
{
    pair = shownPair;
    const NearestNamed name = NearestName(ToRgb8(pair.color));
    // In the menu only when exact: a hidden entry would still be among those a screen reader walks.
    auto *menu = static_cast<QMenu *>(parent());
    if (name.deltaE != 0) {
        menu->removeAction(copyName);
        return;
    }
    const QString named = QString::fromLatin1(name.name);
    copyName->setData(named);
    copyName->setText(tr("Copy name: %1").arg(named));
    menu->insertAction(separator, copyName);
}

// Shown as what it is and its code, heard as what choosing it does.
void TPairMenus::AddSwatch(QMenu *submenu, const QString &what, Rgb8 color)
{
    QAction *entry = submenu->addAction(Swatch(submenu, FromRgb8(color)), tr("%1: %2").arg(what, CodeOf(color)));
    SpeakAs(entry, tr("Apply %1, %2").arg(CodeOf(color), what));
    connect(entry, &QAction::triggered, this, [this, color] { emit chosen(FromRgb8(color)); });
}

// Worked out as the submenu opens: each search walks the line of lightness.
void TPairMenus::FillReadable()
{
    readable->clear();
    for (const auto &[ratio, level] : {std::pair{4.5, u"AA"_s}, std::pair{7.0, u"AAA"_s}}) {
        const QString target = u"%1:1 (%2)"_s.arg(QString::number(ratio), level);
        const QString part = pair.wordColoured ? tr("Word") : tr("Background");
        const std::optional<Readable> found = NearestReadable(ToRgb8(pair.color), ToRgb8(pair.other), ratio);
        if (!found) {
            readable->addAction(tr("No colour reaches %1 against %2").arg(target, CodeOf(ToRgb8(pair.other))))->setEnabled(false);
        } else if (found->color == ToRgb8(pair.color)) {
            readable->addAction(tr("%1 already reaches %2").arg(part, target))->setEnabled(false);
        } else {
            AddSwatch(readable, tr("%1 to %2").arg(part, target), found->color);
        }
    }
}

void TPairMenus::FillShades()
{
    shades->clear();
    const std::array<Rgb8, 9> steps = Shades(ToRgb8(pair.color));
    for (std::size_t i = 0; i < steps.size(); ++i)
        AddSwatch(shades, tr("Lightness %1%").arg((i + 1) * 10), steps[i]);
}

void TPairMenus::FillHarmonies()
{
    harmonies->clear();
    for (const HarmonyColor &h : Harmonies(ToRgb8(pair.color))) {
        const QString turn = (h.turn < 0 ? u"\u2212"_s : u"+"_s) + QString::number(std::abs(h.turn)) + u'°';
        const QString kind = h.harmony == Harmony::Complement                                         ? tr("Complement")
                             : h.harmony == Harmony::TriadFirst || h.harmony == Harmony::TriadSecond ? tr("Triad %1").arg(turn)
                                                                                                     : tr("Analogous %1").arg(turn);
        AddSwatch(harmonies, kind, h.color);
    }
}
