// The balance files' checks: their written amounts must be numbers, and each account of
// the closing-balance file must add up with its opening balance and the postings.
#pragma once

#include "engine/account_sums.h"
#include "engine/conversion_checks.h"

class TALLOXRec;

// Reads the balance lines as the export writes them and adds BalanceNotNumber for each
// amount that is no number and BalancesOff for each account that does not add up with
// posted (the postings of the fiscal year by account). Without a closing-balance file no
// account is compared; an account with an amount that is no number, or of more than 18
// digits, among its balances or postings is not compared either.
void CheckBalances(const TALLOXRec& converter, const AccountSums& posted, ConversionFindings& findings);
