// The colour rules, and scrolling on the real window (offscreen) with the
// repaint each step causes.
#include "ColorRules.h"
#include "uMain.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

void DisplayCodeOfAChannelTriple(benchmark::State &state)
{
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DisplayCode(value & 255, (value >> 3) & 255, (value >> 5) & 255));
        ++value;
    }
}
BENCHMARK(DisplayCodeOfAChannelTriple);

void ReadingATypedCode(benchmark::State &state)
{
    const QString code = QStringLiteral("acac96");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadHtmlCode(code));
}
BENCHMARK(ReadingATypedCode);

// One arrow click's worth: the action, both refreshes, and the window repainted.
void OneScrollStepWithRepaint(benchmark::State &state)
{
    TfrmMain window;
    frmMain = &window;
    window.show();
    QScrollBar *red = window.sbRED;
    bool up = true;
    for (auto _ : state) {
        red->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        window.repaint();
        up = !up;
    }
    frmMain = nullptr;
}
BENCHMARK(OneScrollStepWithRepaint)->Unit(benchmark::kMicrosecond);

// Dragging the red thumb from 0 to 255, one position at a time, repainting each.
void FullDragOfOneBar(benchmark::State &state)
{
    TfrmMain window;
    frmMain = &window;
    window.show();
    QScrollBar *red = window.sbRED;
    for (auto _ : state) {
        red->setValue(0);
        red->setSliderDown(true);
        for (int position = 1; position <= 255; ++position) {
            red->setSliderPosition(position);
            window.repaint();
        }
        red->setSliderDown(false);
    }
    frmMain = nullptr;
}
BENCHMARK(FullDragOfOneBar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
