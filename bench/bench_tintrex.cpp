// The colour rules, and scrolling on the real window (offscreen): the refresh
// logic alone, and a step with the painting it causes. Control's code never
// changes, so a slower machine shows in its figure and not as a regression.
#include "ColorRules.h"
#include "uMain.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Fixed work of about the refresh's size: sorting the same 256 numbers every time.
void Control(benchmark::State &state)
{
    std::array<std::uint32_t, 256> numbers {};
    for (auto _ : state) {
        std::uint32_t x = 2463534242U;
        for (std::uint32_t &n : numbers) {
            x ^= x << 13U;
            x ^= x >> 17U;
            x ^= x << 5U;
            n = x;
        }
        std::sort(numbers.begin(), numbers.end());
        benchmark::DoNotOptimize(numbers.data());
    }
}
BENCHMARK(Control);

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

// The main window as the program shows it; painted is false for one that is shown but
// never exposed, where nothing is drawn.
struct Window
{
    explicit Window(bool painted)
    {
        frmMain = &window;
        window.show();
        if (painted && !QTest::qWaitForWindowExposed(&window))
            qFatal("bench: the window was never exposed");
    }
    ~Window() { frmMain = nullptr; }

    TfrmMain window;
};

// One arrow click's worth, alternately up and down: the action and both refreshes.
void Step(QScrollBar *bar, bool up)
{
    bar->triggerAction(up ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

// Runs what the event loop runs next, the painting of what the step changed among it.
void Paint()
{
    QCoreApplication::processEvents();
}

// The refresh logic alone: the window is never exposed, so nothing is painted.
void RefreshLogicOfOneScrollStep(benchmark::State &state)
{
    Window shown(false);
    bool up = true;
    for (auto _ : state) {
        Step(shown.window.sbRED, up);
        up = !up;
    }
}
BENCHMARK(RefreshLogicOfOneScrollStep)->Unit(benchmark::kMicrosecond);

void OneScrollStepWithRepaint(benchmark::State &state)
{
    Window shown(true);
    bool up = true;
    for (auto _ : state) {
        Step(shown.window.sbRED, up);
        Paint();
        up = !up;
    }
}
BENCHMARK(OneScrollStepWithRepaint)->Unit(benchmark::kMicrosecond);

// Dragging the red thumb from 0 to 255, one position at a time, each painted.
void FullDragOfOneBar(benchmark::State &state)
{
    Window shown(true);
    QScrollBar *red = shown.window.sbRED;
    for (auto _ : state) {
        red->setValue(0);
        red->setSliderDown(true);
        for (int position = 1; position <= 255; ++position) {
            red->setSliderPosition(position);
            Paint();
        }
        red->setSliderDown(false);
    }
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
