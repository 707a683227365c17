// The catalogue reader of the builds without gettext (Windows, the web pages): a small
// catalogue in either byte order, with Polish's three plural forms; damaged catalogues refused;
// every text of the German catalogue the builds carry found again; the plural rules of
// gettext's headers; and the choice of a catalogue from the languages a user gives.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues_for_tests.h"
#include "message_catalogue.h"

namespace {

std::vector<unsigned char> Bytes(const unsigned char *bytes, size_t size) { return {bytes, bytes + size}; }

MessageCatalogue Read(const std::vector<unsigned char> &bytes)
{
    MessageCatalogue c;
    EXPECT_TRUE(ReadCatalogue(bytes.data(), bytes.size(), &c));
    return c;
}

struct Order {
    const char *name;
    const unsigned char *bytes;
    size_t size;
};

class SmallCatalogue : public testing::TestWithParam<Order> {};

TEST_P(SmallCatalogue, TextsAndPluralForms)
{
    std::vector<unsigned char> bytes = Bytes(GetParam().bytes, GetParam().size);
    MessageCatalogue c = Read(bytes);
    EXPECT_STREQ(CatalogueText(c, "Apple"), "Jab\xc5\x82ko");
    EXPECT_STREQ(CatalogueText(c, "Mmm"), "Mniam");
    EXPECT_STREQ(CatalogueText(c, "Zebra"), "Zebra");
    // Not in it: before the first, between two, after the last; fuzzy and untranslated ones
    // msgfmt leaves out; and the empty text, which is the header's key.
    for (const char *absent : {"Aardvark", "Banana", "Zzz", "Unsure", "Untranslated", ""})
        EXPECT_EQ(CatalogueText(c, absent), nullptr) << absent;
    const struct {
        unsigned long n;
        const char *form;
    } counts[] = {{1, "%d plik"}, {2, "%d pliki"}, {4, "%d pliki"}, {5, "%d plik\xc3\xb3w"}, {12, "%d plik\xc3\xb3w"},
                  {22, "%d pliki"}, {0, "%d plik\xc3\xb3w"}};
    for (const auto &count : counts)
        EXPECT_STREQ(CataloguePluralText(c, "%d file", count.n), count.form) << count.n;
    EXPECT_EQ(CataloguePluralText(c, "%d folder", 2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, SmallCatalogue,
                         testing::Values(Order{"Little", TestCatalogueLittle, TestCatalogueLittleSize},
                                         Order{"Big", TestCatalogueBig, TestCatalogueBigSize}),
                         [](const testing::TestParamInfo<Order> &info) { return std::string(info.param.name); });

// Little-endian 32-bit words, as msgfmt writes them here.
uint32_t WordAt(const std::vector<unsigned char> &b, size_t at)
{
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

void PutWord(std::vector<unsigned char> *b, size_t at, uint32_t word)
{
    for (int i = 0; i < 4; i++) (*b)[at + i] = (unsigned char)(word >> (8 * i));
}

// Each damage done to the small catalogue; none of them may be read, nor read past its end
// (the sanitized build would say so).
TEST(DamagedCatalogue, IsRefused)
{
    const std::vector<unsigned char> good = Bytes(TestCatalogueLittle, TestCatalogueLittleSize);
    const size_t originals = WordAt(good, 12), translations = WordAt(good, 16);
    const struct {
        const char *name;
        void (*damage)(std::vector<unsigned char> *b, size_t originals, size_t translations);
    } damages[] = {
        {"Empty", [](std::vector<unsigned char> *b, size_t, size_t) { b->clear(); }},
        {"HeaderCut", [](std::vector<unsigned char> *b, size_t, size_t) { b->resize(20); }},
        {"OtherMagic", [](std::vector<unsigned char> *b, size_t, size_t) { (*b)[0] ^= 1; }},
        {"LaterRevision", [](std::vector<unsigned char> *b, size_t, size_t) { PutWord(b, 4, 2u << 16); }},
        {"TooManyTexts", [](std::vector<unsigned char> *b, size_t, size_t) { PutWord(b, 8, 0x10000000); }},
        {"TablePastTheEnd", [](std::vector<unsigned char> *b, size_t, size_t) { PutWord(b, 16, (uint32_t)b->size() - 4); }},
        {"TextPastTheEnd", [](std::vector<unsigned char> *b, size_t o, size_t) { PutWord(b, o + 12, (uint32_t)b->size()); }},
        {"LengthPastTheEnd", [](std::vector<unsigned char> *b, size_t, size_t t) { PutWord(b, t + 8, 0xfffffff0); }},
        {"NoClosingNul",
         [](std::vector<unsigned char> *b, size_t o, size_t) {
             (*b)[WordAt(*b, o + 12) + WordAt(*b, o + 8)] = 'x';
         }},
        {"CutInItsTexts", [](std::vector<unsigned char> *b, size_t, size_t) { b->erase(b->end() - 3, b->end()); }},
    };
    for (const auto &d : damages) {
        std::vector<unsigned char> bytes = good;
        d.damage(&bytes, originals, translations);
        // A copy of exactly its size, so that a read past its end is one past the heap block.
        std::vector<unsigned char> exact(bytes.begin(), bytes.end());
        MessageCatalogue c;
        EXPECT_FALSE(ReadCatalogue(exact.empty() ? nullptr : exact.data(), exact.size(), &c)) << d.name;
    }
}

// Every text of the German catalogue, as msgfmt made it from po/de.po, is found again with
// its own translation: the binary search agrees with the order msgfmt sorts in, umlauts, "×"
// and all; a text with plural forms gives its first form for one.
TEST(GermanCatalogue, EveryTextIsFound)
{
    const std::vector<unsigned char> bytes = Bytes(GermanCatalogue, GermanCatalogueSize);
    MessageCatalogue c = Read(bytes);
    const uint32_t count = WordAt(bytes, 8), originals = WordAt(bytes, 12), translations = WordAt(bytes, 16);
    ASSERT_GT(count, 100u);
    EXPECT_EQ(c.plural, "(n != 1)");
    for (uint32_t i = 1; i < count; i++) {  // 0 is the header
        const char *english = (const char *)bytes.data() + WordAt(bytes, originals + 8 * i + 4);
        const char *german = (const char *)bytes.data() + WordAt(bytes, translations + 8 * i + 4);
        bool plural = std::strlen(english) < WordAt(bytes, originals + 8 * i);
        EXPECT_EQ(plural ? CataloguePluralText(c, english, 1) : CatalogueText(c, english), german) << english;
    }
    EXPECT_STREQ(CatalogueText(c, "SCREENSHOT FAILED"), "BILDSCHIRMFOTO FEHLGESCHLAGEN");
    EXPECT_STREQ(CataloguePluralText(c, "a screenshot", 3), "%d Bildschirmfotos");
}

struct Rule {
    const char *rule;
    std::vector<std::pair<unsigned long, long>> forms;  // n, the form; -1: the rule cannot be read
};

TEST(PluralRules, FormOfEachCount)
{
    const Rule rules[] = {
        {"n != 1", {{0, 1}, {1, 0}, {2, 1}}},
        {"(n != 1)", {{1, 0}, {7, 1}}},
        {"n>1", {{0, 0}, {1, 0}, {2, 1}}},  // French
        {"0", {{1, 0}, {5, 0}}},            // Japanese
        {"n==1 ? 0 : n==2 ? 1 : 2", {{1, 0}, {2, 1}, {3, 2}}},
        {"(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)",  // Russian
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {24, 1}, {5, 2}, {111, 2}}},
        {"n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5",  // Arabic
         {{0, 0}, {1, 1}, {2, 2}, {5, 3}, {50, 4}, {100, 5}, {102, 5}}},
        {"!(n - 1)", {{1, 1}, {2, 0}}},
        {"n*2/3 + 1 - 1", {{3, 2}, {4, 2}, {5, 3}}},
        {"", {{1, -1}}},
        {"n / 0", {{1, -1}}},
        {"n % (n - n)", {{4, -1}}},
        {"(n != 1", {{1, -1}}},
        {"n = 1", {{1, -1}}},
        {"n != 1 x", {{1, -1}}},
        {"n ? 1", {{1, -1}}},
        {"m", {{1, -1}}},
        {"n > 1 ? 1001 : 0", {{2, -1}, {1, 0}}},  // more forms than any language has
    };
    for (const Rule &r : rules)
        for (const auto &[n, form] : r.forms) EXPECT_EQ(PluralForm(r.rule, n), form) << "'" << r.rule << "' for " << n;
}

struct Choice {
    const char *wanted;
    int chosen;  // in {"de", "pt_BR", "pt"}; -1: English
};

class ChosenCatalogue : public testing::TestWithParam<Choice> {};

TEST_P(ChosenCatalogue, FromTheUsersLanguages)
{
    EXPECT_EQ(ChooseCatalogue(GetParam().wanted, {"de", "pt_BR", "pt"}), GetParam().chosen) << GetParam().wanted;
}

INSTANTIATE_TEST_SUITE_P(Lists, ChosenCatalogue, testing::Values(
    Choice{"de", 0}, Choice{"de_DE.UTF-8", 0}, Choice{"de_AT@euro", 0}, Choice{"de-CH", 0}, Choice{"DE-de", 0},
    Choice{"fr:de", 0},          // LANGUAGE's list: French has none, German comes next
    Choice{":de_DE.UTF-8", 0},   // no LANGUAGE, then the locale (as messages_windows.cpp joins them)
    Choice{"fr-FR,de", 0},       // a browser's list
    Choice{"en:de", -1}, Choice{"en_GB.UTF-8", -1}, Choice{"en-US,de", -1},  // English first: English
    Choice{"C", -1}, Choice{"C.UTF-8:de", -1}, Choice{"POSIX", -1},
    Choice{"pt-BR", 1}, Choice{"pt_PT", 2}, Choice{"pt", 2},
    Choice{"", -1}, Choice{"fr", -1}, Choice{"::", -1}, Choice{"d", -1}, Choice{"deu", -1}));

}  // namespace
