#pragma once
// The font-order files dat\FontAr.dat (GB order table) and dat\FontAr_BIG5.dat (Big5 order table) of
// the script converter. Each line is scrambled byte by byte with the font-order key of the shared
// settings; unscrambled it reads "<decimal position>,<hexadecimal code>".
#include <string>
#include <string_view>

// Fills both order tables from the data folder. Problems are written to the error log and never stop the
// start-up: missing files load nothing, a refused or unreadable line is skipped.
void LoadFontOrderTables();
std::string UnscrambleFontOrderLine(std::string_view line);
