// Reading a .mo catalogue: a header of 32-bit words, two tables of (length, offset) pairs, one
// for the English texts, sorted as strcmp sorts them, and one for their translations in the
// same order. A text with plural forms is stored as its forms one after the other, each ending
// in a NUL. The hash table msgfmt adds is not used: a binary search over a few hundred texts is
// as quick.
// SPDX-License-Identifier: Zlib
#include "message_catalogue.h"

#include <cctype>
#include <cstring>

namespace {

constexpr uint32_t Magic = 0x950412de;
constexpr size_t HeaderBytes = 28;  // magic, revision, count, the two tables' offsets, the hash table's size and offset

uint32_t WordAt(const MessageCatalogue &c, size_t at)
{
    const unsigned char *b = c.bytes + at;
    if (c.swapped) return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    return (uint32_t)b[3] << 24 | (uint32_t)b[2] << 16 | (uint32_t)b[1] << 8 | b[0];
}

struct Entry {
    uint32_t length, offset;
};

Entry EntryAt(const MessageCatalogue &c, uint32_t table, uint32_t i)
{
    return {WordAt(c, table + 8 * (size_t)i), WordAt(c, table + 8 * (size_t)i + 4)};
}

const char *TextOf(const MessageCatalogue &c, Entry e) { return (const char *)c.bytes + e.offset; }

// A table of count entries inside the file, each text inside it and ending in a NUL.
bool TableFits(const MessageCatalogue &c, uint32_t table)
{
    if (table > c.size || (c.size - table) / 8 < c.count) return false;
    for (uint32_t i = 0; i < c.count; i++) {
        Entry e = EntryAt(c, table, i);
        if (e.offset >= c.size || c.size - e.offset <= e.length || c.bytes[e.offset + e.length] != '\0') return false;
    }
    return true;
}

// The index of english in the sorted table of English texts, or -1.
long Find(const MessageCatalogue &c, const char *english)
{
    uint32_t low = 0, high = c.count;
    while (low < high) {
        uint32_t middle = low + (high - low) / 2;
        int order = std::strcmp(english, TextOf(c, EntryAt(c, c.originals, middle)));
        if (order == 0) return middle;
        if (order < 0) high = middle;
        else low = middle + 1;
    }
    return -1;
}

// The plural rule in the header's "Plural-Forms: nplurals=2; plural=(n != 1);" line, if any.
std::string PluralRuleIn(const char *header)
{
    const char *line = std::strstr(header, "Plural-Forms:");
    if (line == nullptr) return "";
    const char *end = std::strchr(line, '\n');
    std::string field(line, end != nullptr ? (size_t)(end - line) : std::strlen(line));
    size_t at = field.find("plural=");
    if (at == std::string::npos) return "";
    std::string rule = field.substr(at + 7);
    return rule.substr(0, rule.find(';'));
}

// A plural rule read by recursive descent, by C's precedence: ?: || && == != < > <= >= + - * / % !
// (each two-character operator tried before its first character alone).
struct Rule {
    const std::string &text;
    unsigned long n;
    size_t at = 0;
    bool wrong = false;

    void Blanks()
    {
        while (at < text.size() && std::isspace((unsigned char)text[at])) at++;
    }
    bool Take(const char *op)
    {
        Blanks();
        size_t length = std::strlen(op);
        if (text.compare(at, length, op) != 0) return false;
        at += length;
        return true;
    }
    unsigned long Primary()
    {
        Blanks();
        if (Take("(")) {
            unsigned long value = Choice();
            if (!Take(")")) wrong = true;
            return value;
        }
        if (at < text.size() && text[at] == 'n') {
            at++;
            return n;
        }
        if (at >= text.size() || !std::isdigit((unsigned char)text[at])) {
            wrong = true;
            return 0;
        }
        unsigned long value = 0;
        while (at < text.size() && std::isdigit((unsigned char)text[at])) value = value * 10 + (unsigned long)(text[at++] - '0');
        return value;
    }
    unsigned long Unary() { return Take("!") ? !Unary() : Primary(); }
    unsigned long Product()
    {
        unsigned long value = Unary();
        for (;;) {
            if (Take("*")) value *= Unary();
            else if (Take("/") || Take("%")) {
                bool remainder = text[at - 1] == '%';
                unsigned long by = Unary();
                if (by == 0) {
                    wrong = true;
                    return 0;
                }
                value = remainder ? value % by : value / by;
            } else return value;
        }
    }
    unsigned long Sum()
    {
        unsigned long value = Product();
        for (;;) {
            if (Take("+")) value += Product();
            else if (Take("-")) value -= Product();
            else return value;
        }
    }
    unsigned long Comparison()
    {
        unsigned long value = Sum();
        for (;;) {
            if (Take("<=")) value = value <= Sum();
            else if (Take(">=")) value = value >= Sum();
            else if (Take("<")) value = value < Sum();
            else if (Take(">")) value = value > Sum();
            else return value;
        }
    }
    unsigned long Equality()
    {
        unsigned long value = Comparison();
        for (;;) {
            if (Take("==")) value = value == Comparison();
            else if (Take("!=")) value = value != Comparison();
            else return value;
        }
    }
    // Both sides are always read, so that a wrong rule is found whatever n is.
    unsigned long And()
    {
        unsigned long value = Equality();
        while (Take("&&")) value = Equality() && value;
        return value;
    }
    unsigned long Or()
    {
        unsigned long value = And();
        while (Take("||")) value = And() || value;
        return value;
    }
    unsigned long Choice()
    {
        unsigned long condition = Or();
        if (!Take("?")) return condition;
        unsigned long yes = Choice();
        if (!Take(":")) wrong = true;
        unsigned long no = Choice();
        return condition ? yes : no;
    }
};

// "de_DE.UTF-8@euro", "de-de": the language and region alone, as "de_DE".
std::string LanguageName(std::string item)
{
    item = item.substr(0, item.find_first_of(".@"));
    for (char &c : item) c = c == '-' ? '_' : c;
    size_t underscore = item.find('_');
    for (size_t i = 0; i < item.size(); i++)
        item[i] = (char)(i < underscore ? std::tolower((unsigned char)item[i]) : std::toupper((unsigned char)item[i]));
    return item;
}

}  // namespace

bool ReadCatalogue(const unsigned char *bytes, size_t size, MessageCatalogue *catalogue)
{
    MessageCatalogue c;
    c.bytes = bytes;
    c.size = size;
    if (bytes == nullptr || size < HeaderBytes) return false;
    if (WordAt(c, 0) != Magic) {
        c.swapped = true;
        if (WordAt(c, 0) != Magic) return false;
    }
    if (WordAt(c, 4) >> 16 > 1) return false;  // a major revision this reader does not know
    c.count = WordAt(c, 8);
    c.originals = WordAt(c, 12);
    c.translations = WordAt(c, 16);
    if (!TableFits(c, c.originals) || !TableFits(c, c.translations)) return false;
    long header = Find(c, "");
    if (header >= 0) {
        std::string rule = PluralRuleIn(TextOf(c, EntryAt(c, c.translations, (uint32_t)header)));
        if (!rule.empty()) c.plural = rule;
    }
    *catalogue = c;
    return true;
}

const char *CatalogueText(const MessageCatalogue &catalogue, const char *english)
{
    if (catalogue.count == 0 || *english == '\0') return nullptr;
    long i = Find(catalogue, english);
    if (i < 0) return nullptr;
    Entry e = EntryAt(catalogue, catalogue.translations, (uint32_t)i);
    return e.length > 0 ? TextOf(catalogue, e) : nullptr;
}

const char *CataloguePluralText(const MessageCatalogue &catalogue, const char *one, unsigned long n)
{
    if (catalogue.count == 0 || *one == '\0') return nullptr;
    long i = Find(catalogue, one);
    long form = PluralForm(catalogue.plural, n);
    if (i < 0 || form < 0) return nullptr;
    Entry e = EntryAt(catalogue, catalogue.translations, (uint32_t)i);
    const char *text = TextOf(catalogue, e), *end = text + e.length;
    for (; form > 0 && text < end; form--) text += std::strlen(text) + 1;
    return text < end && *text != '\0' ? text : nullptr;
}

long PluralForm(const std::string &rule, unsigned long n)
{
    Rule r{rule, n};
    unsigned long form = r.Choice();
    r.Blanks();
    if (r.wrong || r.at != rule.size() || form > 1000) return -1;
    return (long)form;
}

int ChooseCatalogue(const std::string &wanted, const std::vector<std::string> &names)
{
    for (size_t start = 0; start <= wanted.size();) {
        size_t end = wanted.find_first_of(":,", start);
        if (end == std::string::npos) end = wanted.size();
        std::string item = LanguageName(wanted.substr(start, end - start));
        start = end + 1;
        std::string language = item.substr(0, item.find('_'));
        if (language == "en" || item == "c" || item == "posix") return -1;
        for (const std::string &tried : {item, language})
            for (size_t i = 0; i < names.size(); i++)
                if (!tried.empty() && LanguageName(names[i]) == tried) return (int)i;
    }
    return -1;
}
