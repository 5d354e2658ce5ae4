// A generated, realistic Danish postings file for the benchmarks and make_postings.
#pragma once

#include <string>

// A realistic Danish postings file in Windows-1252: heading
// "Konto;Navn;Dato;Beløb;Tekst;Bilag", amounts like 1.234,56, about 2.5 postings
// per voucher, dates over one year. The same count always gives the same bytes.
std::string GeneratePostingsCsv(int postings);
