// The companion client's data files in the Documents folder, and whether it delivered.
#pragma once

#include <array>
#include <string>

inline constexpr const char* kPostingsFile = "ZTPostings.csv";
inline constexpr const char* kBalanceFile = "ZTSaldo.csv";
inline constexpr const char* kCompanyFile = "ZTCompany.csv";
inline constexpr const char* kOpeningBalanceFile = "ZTib.csv";
// All four, in the order they are cleared out before a run.
inline constexpr std::array<const char*, 4> kClientFiles = {kPostingsFile, kBalanceFile, kCompanyFile,
                                                            kOpeningBalanceFile};

// The client delivered when one of its three main files is in Documents; opening
// balances alone are no delivery.
bool AnyDataDelivered(const std::string& Documents);
// All four files are in Documents: a client that no longer runs has nothing more to deliver.
bool AllDataDelivered(const std::string& Documents);
