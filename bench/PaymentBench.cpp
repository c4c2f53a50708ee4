// The payment SDK: enciphering a request plaintext of about 1 KB into its body fields (padding, AES,
// upper-case hex) against the same fields made by hand around one libtomcrypt ECB pass; and filling and
// laying out 50 promotion cells per orientation against measuring their texts with FreeType directly.
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "sdk/payment/BaseHttp.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"

#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <tomcrypt.h>
#undef byte

#include <cstddef>
#include <string>
#include <vector>

namespace PaymentBenches {

const char* const kPaymentBenchKey = "PayKey0123456789";

// A request's plaintext that is not a whole number of cipher blocks, so the padding runs too.
constexpr std::size_t kPaymentBenchText = 1000;

void BM_PaymentEncToReqBody(benchmark::State& state) {
    const std::string text(kPaymentBenchText, 'p');
    for (auto _ : state) {
        std::string fields = BasePostHttp::encipheredFields(text, kPaymentBenchKey);
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPaymentBenchText));
}
BENCHMARK(BM_PaymentEncToReqBody);

// The same fields by hand: the text copied and padded with 'a' to whole blocks, one libtomcrypt ECB pass
// into a fresh output, upper-case hex, and the two fields written out.
std::string PlainEncipheredFields(const std::string& text, const char* key) {
    std::string padded = text;
    padded.append((16 - padded.size() % 16) % 16, 'a');
    std::string sealed(padded.size(), '\0');
    symmetric_ECB ecb;
    if (ecb_start(find_cipher("aes"), reinterpret_cast<const unsigned char*>(key), 16, 0, &ecb) != CRYPT_OK) {
        return "";
    }
    const int status = ecb_encrypt(reinterpret_cast<const unsigned char*>(padded.data()),
                                   reinterpret_cast<unsigned char*>(sealed.data()), padded.size(), &ecb);
    ecb_done(&ecb);
    if (status != CRYPT_OK) {
        return "";
    }
    static const char kDigits[] = "0123456789ABCDEF";
    std::string fields = "&msg_len=" + std::to_string(text.size()) + "&encrypt_msg=";
    fields.reserve(fields.size() + sealed.size() * 2);
    for (const unsigned char byte : sealed) {
        fields.push_back(kDigits[byte >> 4]);
        fields.push_back(kDigits[byte & 15]);
    }
    return fields;
}

void BM_PaymentFieldsByHand(benchmark::State& state) {
    const std::string text(kPaymentBenchText, 'p');
    if (find_cipher("aes") < 0) {
        register_cipher(&aes_desc);
    }
    std::string fields;
    for (auto _ : state) {
        fields = PlainEncipheredFields(text, kPaymentBenchKey);
        benchmark::DoNotOptimize(fields.data());
    }
    if (fields != BasePostHttp::encipheredFields(text, kPaymentBenchKey)) {
        state.SkipWithError("the fields differ from the SDK's");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPaymentBenchText));
}
BENCHMARK(BM_PaymentFieldsByHand);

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

} // namespace PaymentBenches
