// The colour rules, and scrolling on the real window (offscreen): the refresh
// logic alone, and a step with the painting it causes. Control's code never
// changes, so a slower machine shows in its figure and not as a regression.
#include "ColorMime.h"
#include "ColorRules.h"
#include "uMain.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>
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

// A paste: one text of each notation in turn, then the same values as copied
// from a style sheet.
void ReadingPastedTexts(benchmark::State &state, std::initializer_list<const char16_t *> texts)
{
    std::vector<QString> pasted;
    pasted.reserve(texts.size());
    for (const char16_t *text : texts)
        pasted.push_back(QString::fromUtf16(text));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadPastedCode(pasted[next]));
        next = next + 1 == pasted.size() ? 0 : next + 1;
    }
}
BENCHMARK_CAPTURE(ReadingPastedTexts, Notations,
                  {u"#1E88E5", u"1E88E5", u"dodgerblue", u"rgb(30 136 229)", u"rgba(30, 136, 229, 0.5)",
                   u"hsl(208 79.3% 50.8%)", u"hwb(208 11.8% 10.2%)", u"lab(55.5% -2.3 -52.6)",
                   u"oklch(61.8% 0.167 250.9)", u"color(display-p3 0.25 0.53 0.87)", u"30, 136, 229"});
BENCHMARK_CAPTURE(ReadingPastedTexts, Declarations,
                  {u"color: #1E88E5;", u"background-color: rgb(30 136 229) !important;",
                   u"--brand: 30 136 229", u"fill: hsl(208 79.3% 50.8%);", u"border-color:oklch(61.8% 0.167 250.9)"});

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
