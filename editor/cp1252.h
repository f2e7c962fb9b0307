// Cell texts are bytes read as Windows-1252; Qt shows Unicode. Both directions
// keep every byte 0..255 distinct so nothing typed or shown corrupts a cell.
#pragma once

#include <QString>
#include <string>

namespace fieldwright {

QString FromCp1252(const std::string& bytes);
// Characters Windows-1252 cannot hold become '?'.
std::string ToCp1252(const QString& text);

}  // namespace fieldwright
