// Date layouts as the import window shows them: "å" where the converter's layouts have "y".
#pragma once

#include <QString>

#include <string>

// "dd-mm-yyyy" is shown "dd-mm-åååå".
QString ShownLayout(const std::string& Layout);
// The shown layout back as the converter's DateFormat.
std::string ConverterLayout(const QString& Shown);
// The layout the export reads dates in, shown: the order of DateFormat (month first when
// it is empty) with the separator DateSep, e.g. "dd.mm.yyyy" with "/" is "dd/mm/åååå".
QString ShownReadingLayout(const std::string& DateFormat, const std::string& DateSep);
