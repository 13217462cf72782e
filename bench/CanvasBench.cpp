// Drawing costs behind a window repaint: a full 800 x 600 frame of 150 captioned picture
// buttons, and the scaling and mask-region work done when a dialog is set up.
#include "platform/gfx/Canvas.h"
#include "platform/gfx/MaskRegion.h"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Backdrop for the painted frame and for the picture to shrink: a dark 800 x 600 fill with a
// lighter band starting every 40 rows, 15 bands in all.
Bitmap face_picture() {
    Bitmap face(800, 600, rgb(40, 44, 52));
    Canvas canvas(face);
    for (int y = 0; y < 600; y += 40) {
        canvas.fill({0, y, 800, y + 20}, rgb(60, 66, 80));
    }
    return face;
}

void BM_PaintButtonsWithCaptions(benchmark::State& state) {
    Bitmap background = face_picture();
    Bitmap face = background.cropped({0, 0, 96, 30});
    Bitmap frame(800, 600);
    const Font font{u"Meiryo UI", 14, 500};
    for (auto _ : state) {
        Canvas canvas(frame);
        canvas.copy(background, {0, 0});
        for (int i = 0; i < 150; ++i) {
            Canvas::Saved saved(canvas);
            // Eight buttons a row on a 98 x 31 pitch: button 149 lands in column 5, row 18, at
            // (498, 566), so its 30-row cell still ends inside the 600-row frame.
            canvas.translate(8 + (i % 8) * 98, 8 + (i / 8) * 31);
            canvas.clip({0, 0, 96, 30});
            canvas.copy(face, {0, 0});
            // Captions cycle through A to Z, so button 27 reads "Profile B".
            canvas.draw_text(u"Profile " + std::u16string(1, u'A' + i % 26), {4, 0, 92, 30}, font,
                             rgb(255, 255, 255), {TextAlign::center, true});
        }
        benchmark::DoNotOptimize(frame.pixels().data());
    }
}
BENCHMARK(BM_PaintButtonsWithCaptions)->Unit(benchmark::kMillisecond);

void BM_StretchPictureDown(benchmark::State& state) {
    Bitmap picture = face_picture();
    Bitmap target(120, 90);
    for (auto _ : state) {
        // Shrinks 800 x 600 to 120 x 90, the same 4:3 shape made 20/3 times smaller each way.
        Canvas(target).stretch(picture, picture.bounds(), target.bounds());
        benchmark::DoNotOptimize(target.pixels().data());
    }
}
BENCHMARK(BM_StretchPictureDown)->Unit(benchmark::kMillisecond);

void BM_RegionFromRingMask(benchmark::State& state) {
    Bitmap mask(800, 600, rgb(255, 255, 255));
    Canvas canvas(mask);
    canvas.fill({0, 0, 800, 600}, rgb(0, 0, 0));
    for (int y = 100; y < 500; ++y) {
        // half equals y up to row 300 and 600 - y after it, so row 100 spans x 300..500, row 300
        // spans 100..700 and row 499 spans 299..501: a white diamond on black.
        int half = 300 - std::abs(300 - y);
        canvas.fill({400 - half, y, 400 + half, y + 1}, rgb(255, 255, 255));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(region_from_mask(mask));
    }
}
BENCHMARK(BM_RegionFromRingMask)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
