// The payment SDK: enciphering a 1 KB request plaintext into its body fields (padding, AES, upper-case hex)
// against one libtomcrypt ECB pass over the same bytes; and filling and laying out 50 promotion cells per
// orientation against measuring their texts with FreeType directly.
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "sdk/payment/BaseHttp.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <tomcrypt.h>
#undef byte

#include <string>
#include <vector>

namespace {

const char* const kPaymentBenchKey = "PayKey0123456789";

void BM_PaymentEncToReqBody(benchmark::State& state) {
    const std::string text(1024, 'p');
    for (auto _ : state) {
        std::string fields = BasePostHttp::encipheredFields(text, kPaymentBenchKey);
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_PaymentEncToReqBody);

void BM_PaymentEcbPassOnly(benchmark::State& state) {
    const std::string text(1024, 'p');
    std::string out(text.size(), '\0');
    if (find_cipher("aes") < 0) {
        register_cipher(&aes_desc);
    }
    for (auto _ : state) {
        symmetric_ECB ecb;
        ecb_start(find_cipher("aes"), reinterpret_cast<const unsigned char*>(kPaymentBenchKey), 16, 0, &ecb);
        ecb_encrypt(reinterpret_cast<const unsigned char*>(text.data()),
                    reinterpret_cast<unsigned char*>(out.data()), text.size(), &ecb);
        ecb_done(&ecb);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_PaymentEcbPassOnly);

// Fills and lays out 50 cells: coins, bonus, price, label and two gifts each. Arg: the orientation.
void BM_PaymentPromotionCells(benchmark::State& state) {
    const long orientation = state.range(0);
    Platform::ScreenFacts::GetInstance().SetSystemVersion("9.3");
    const std::vector<std::string> gifts = {"Diamond×10", "Sword×1"};
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            auto cell = UIGameCoinPromotionItemView::create(nullptr, orientation);
            cell->setFrame({0.0, 0.0, 375.0, 50.0});
            cell->setCoinCount(std::to_string(60 + i), std::to_string(i));
            cell->setRealCurrencyPrice(std::to_string(600 + i * 100));
            cell->setSendExt(i % 2 == 0 ? "hot" : "");
            cell->setGameProperty(gifts);
            cell->layoutIfNeeded();
            benchmark::DoNotOptimize(cell->frame());
        }
    }
}
BENCHMARK(BM_PaymentPromotionCells)->Arg(1)->Arg(3);

// The same texts measured with FreeType alone: one face, advances summed per glyph.
void BM_PaymentCellTextsWithFreeType(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, Platform::TextMeasure::kDefaultFontPath, 0, &face) != 0) {
        state.SkipWithError("no font");
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, 16);
    const std::vector<std::string> gifts = {"Diamond×10", "Sword×1"};
    for (auto _ : state) {
        double total = 0.0;
        for (int i = 0; i < 50; ++i) {
            const std::string texts[] = {
                std::to_string(60 + i), "+" + std::to_string(i), "￥6.00", "hot", gifts[0], gifts[1]};
            for (const std::string& text : texts) {
                for (const char32_t code : Platform::TextMeasure::DecodeUtf8(text)) {
                    if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
                        total += face->glyph->advance.x / 64.0;
                    }
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_PaymentCellTextsWithFreeType);

} // namespace
