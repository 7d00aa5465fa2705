#pragma once

#include <string>
#include <vector>

namespace msapprox {

// A file type that a window's save dialog offers: its extension without the dot ("csv") and the
// filter text the dialog lists ("Таблица CSV (*.csv)").
struct TSaveFileType {
  std::string Suffix;
  std::string Filter;
};

// What a window's save dialog offers: its caption, the file types in the order listed (the first
// one chosen at first) and the file name proposed.
struct TSaveOffer {
  std::string Caption;
  std::vector<TSaveFileType> Types;
  std::string DefaultName;
};

}  // namespace msapprox
