// A full repaint through the window layer: an 800 x 600 top-level window holding 150 picture
// buttons with captions, painted into its frame in z-order (the headless display keeps it).
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/Canvas.h"
#include "platform/window/Button.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// A button whose face is a picture with its caption drawn over it.
class PictureButton : public Button {
public:
    explicit PictureButton(const Bitmap& face) : face_(face) {}
    void draw(Canvas& canvas, const State&) override {
        canvas.copy(face_, {0, 0});
        canvas.draw_text(title(), client_rect().inflated(-4, 0), font_, rgb(255, 255, 255),
                         {TextAlign::center, true});
    }

private:
    const Bitmap& face_;
    Font font_{u"Meiryo UI", 14, 500};
};

class Page : public Window {
public:
    explicit Page(const Bitmap& background) : background_(background) {}
    void paint(Canvas& canvas) override { canvas.copy(background_, {0, 0}); }

private:
    const Bitmap& background_;
};

void BM_RepaintWindowOf150PictureButtons(benchmark::State& state) {
    HeadlessDisplay display;
    Bitmap background(800, 600, rgb(40, 44, 52));
    const Bitmap face(96, 30, rgb(60, 66, 80));
    Page page(background);
    page.create(nullptr, u"bench", Rect::from_xywh(0, 0, 800, 600), true);
    std::vector<std::unique_ptr<PictureButton>> buttons;
    for (int i = 0; i < 150; ++i) {
        auto button = std::make_unique<PictureButton>(face);
        button->make(&page, 1000 + i, u"Profile " + std::u16string(1, u'A' + i % 26),
                     Rect::from_xywh(8 + (i % 8) * 98, 8 + (i / 8) * 31, 96, 30));
        buttons.push_back(std::move(button));
    }
    page.update();
    for (auto _ : state) {
        page.invalidate();
        page.update();
        benchmark::DoNotOptimize(display.pointer());
    }
}
BENCHMARK(BM_RepaintWindowOf150PictureButtons)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
