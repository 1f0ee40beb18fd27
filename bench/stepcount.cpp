// Takes refresh steps on the main window (offscreen) inside CountedSteps, so that
// callgrind can count their instructions alone (bench/callgrind.sh):
//   stepcount logic|painted STEPS
// logic: the window is shown but never exposed, so nothing is painted; painted:
// each step is followed by what the event loop runs, its painting among it.
#include "uMain.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Not inlined or cloned, so that callgrind finds it by its name.
__attribute__((noipa)) void CountedSteps(QScrollBar *bar, int steps, bool painted)
{
    for (int i = 0; i < steps; ++i) {
        bar->triggerAction(i % 2 == 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        if (painted)
            QCoreApplication::processEvents();
    }
}

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "logic") != 0 && std::strcmp(argv[1], "painted") != 0)) {
        std::fprintf(stderr, "usage: stepcount logic|painted STEPS\n");
        return 2;
    }
    const bool painted = std::strcmp(argv[1], "painted") == 0;
    const int steps = std::atoi(argv[2]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TfrmMain window;
    frmMain = &window;
    window.show();
    if (painted && !QTest::qWaitForWindowExposed(&window))
        return 1;
    CountedSteps(window.sbRED, 100, painted); // the first steps fill caches, and are not counted
    CountedSteps(window.sbRED, steps, painted);
    frmMain = nullptr;
    return 0;
}
