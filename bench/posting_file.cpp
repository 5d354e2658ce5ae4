// The generated postings file: its accounts, texts, dates, amounts and vouchers.
#include "bench/posting_file.h"

#include <array>
#include <cstdio>

namespace {

struct Account {
    const char* number;
    const char* name;
};

// Names with æ, ø, å as Windows-1252 bytes.
constexpr std::array<Account, 8> kAccounts = {{
    {"1000", "Kasse"},
    {"5820", "Bank N\xF8rresundby"},
    {"7000", "Husleje"},
    {"3000", "Salg af varer"},
    {"6800", "Kontorartikler"},
    {"2210", "K\xF8"
             "b af r\xE5varer"},
    {"7300", "Tr\xE6kvarer"},
    {"6100", "L\xF8n og gager"},
}};

// Some literals are split after a hex escape because the escape takes every hex digit that
// follows: in "K\xF8b" the b would be read as part of it.
constexpr std::array<const char*, 6> kTexts = {
    "Husleje januar",
    "Salg",
    "Faktura 1234",
    "K\xF8"
    "b hos \xC5"
    "se",
    "Gr\xF8ntsager",
    "L\xF8n",
};

// Writes 1.234,56-style amounts from a value in hundredths.
int FormatAmount(char* out, long long hundredths)
{
    // The sign is kept apart because the whole part of a small negative amount is 0 and would lose
    // it: -5 gives "-0,05", -123456 gives "-1.234,56". One dot is enough, as the amounts generated
    // here stay below a million.
    const bool negative = hundredths < 0;
    const long long value = negative ? -hundredths : hundredths;
    const long long whole = value / 100;
    const char* sign = negative ? "-" : "";
    if (whole >= 1000)
        return std::sprintf(out, "%s%lld.%03lld,%02lld", sign, whole / 1000, whole % 1000, value % 100);
    return std::sprintf(out, "%s%lld,%02lld", sign, whole, value % 100);
}

}  // namespace

std::string GeneratePostingsCsv(int postings)
{
    std::string csv = "Konto;Navn;Dato;Bel\xF8"
                      "b;Tekst;Bilag\r\n";
    csv.reserve(static_cast<std::size_t>(postings) * 56 + 64);
    unsigned state = 12345;
    int voucher = 1;
    long long balance = 0;
    char line[160];
    char amount[32];
    for (int i = 0; i < postings; ++i) {
        // Unsigned arithmetic wraps by definition, so the fixed seed gives the same sequence on
        // every run.
        state = state * 1103515245u + 12345u;
        const Account& account = kAccounts[(state >> 16) % kAccounts.size()];
        // Vouchers alternate between two and three postings. The closing one negates the running
        // balance, so the voucher sums to zero; a count such as 3 leaves the last voucher open.
        const bool closesVoucher = (i % 5 == 1) || (i % 5 == 4);
        const long long hundredths = closesVoucher ? -balance : static_cast<long long>((state >> 8) % 500000) - 100000;
        balance = closesVoucher ? 0 : balance + hundredths;
        FormatAmount(amount, hundredths);
        // Days stay within 1 to 28, valid in every month: voucher 1 gets 02-01-2021, voucher 28
        // gets 01-02-2021.
        const int day = 1 + voucher % 28;
        const int month = 1 + (voucher / 28) % 12;
        // snprintf returns the length the whole line needs, so the append below relies on it
        // fitting in the buffer; longer names or texts need a larger one.
        const int length = std::snprintf(line, sizeof line, "%s;%s;%02d-%02d-2021;%s;%s;%d\r\n", account.number,
                                         account.name, day, month, amount, kTexts[state % kTexts.size()], voucher);
        csv.append(line, static_cast<std::size_t>(length));
        if (closesVoucher)
            ++voucher;
    }
    return csv;
}
